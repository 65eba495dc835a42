/*
 * Lays out a dialog's numbered disk check boxes in a grid, reads and sets their ticks, and paints
 * the frame around them. The height answered by create_raid_disk_area has to be kept by the dialog
 * and handed to paint_raid_dialog. A disk's index gives its control id, so no list of windows is
 * kept.
 */
#include "app/storage/raid_disk_boxes.h"

#include <algorithm>
#include <cstdio>

#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kTitleStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT |
                                WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// The frame stands this much taller than the boxes.
constexpr int kFrameSlack = 8;
constexpr int kBoxTextSize = 16;

// Boxes a row of the frame holds: as many as fit right of the first one.
int Columns(const ControlResource& box, const ControlResource* frame) {
    if (!frame || box.w <= 0) return 1;
    // With a frame at x 20 and 600 wide, and a first box at x 40 and 100 wide, (620 - 40) / 100
    // gives 5. The minimum of 1 keeps the caller's divisions valid.
    return std::max(1, (frame->x + frame->w - box.x) / box.w);
}

} // namespace

int create_raid_disk_area(HWND dialog, const raid_disk_area& area, int count) {
    if (const ControlResource* t = layout_record(area.section, area.title))
        CreateWindowEx(STATIC_CLASS_NAME, t->caption ? t->caption : "", kTitleStyle,
                       WEXSTYLE_TRANSPARENT, 0, t->x, t->y, t->w, t->h, dialog, 0);
    const ControlResource* box = layout_record(area.section, area.disk);
    // The -1 tells paint_raid_dialog to draw no frame.
    if (!box || count <= 0) return -1;
    const int columns = Columns(*box, layout_record(area.section, area.frame));
    for (int i = 0; i < count; ++i) {
        char caption[kBoxTextSize];
        snprintf(caption, sizeof caption, "%d", i + 1);
        // Captions count from 1, ids and indexes from 0. In 5 columns, index 7 lands in column 2
        // of row 1, both counted from 0.
        CreateWindowEx(BUTTON_CLASS_NAME, caption, kBoxStyle, 0, kRaidDiskBoxBase + i,
                       box->x + box->w * (i % columns), box->y + box->h * (i / columns), box->w,
                       box->h, dialog, 0);
    }
    // Rounds up to whole rows: 12 boxes in 5 columns give (12 + 4) / 5 = 3.
    return box->h * ((count + columns - 1) / columns);
}

bool raid_disk_ticked(HWND dialog, int index) {
    return SendDlgItemMessage(dialog, kRaidDiskBoxBase + index, BUTTON_GET_CHECK, 0, 0) ==
           BUTTON_CHECKED;
}

void tick_raid_disk(HWND dialog, int index, bool on) {
    SendDlgItemMessage(dialog, kRaidDiskBoxBase + index, BUTTON_SET_CHECK, on ? BUTTON_CHECKED : 0,
                       0);
}

int collect_raid_members(HWND dialog, int count, int max, raid_member_block* members) {
    *members = raid_member_block{};
    max = std::clamp(max, 0, SIM_RAID_MEMBER_MAX);
    int ticked = 0;
    for (int i = 0; i < count; ++i) {
        if (!raid_disk_ticked(dialog, i)) continue;
        // Ticks past max are counted but not stored, so the answer can exceed members->count. With
        // max 2 and ticks at 0, 3 and 5, the block holds 0 and 3 and the answer is 3, which lets
        // the caller notice the excess.
        if (ticked++ < max) members->disks[members->count++] = static_cast<uint16_t>(i);
    }
    return ticked;
}

void paint_raid_dialog(HWND dialog, HDC dc, const RECT* rc, const raid_disk_area& area,
                       int areaHeight) {
    paint_dialog_background(dialog, dc, rc);
    const ControlResource* frame = layout_record(area.section, area.frame);
    if (areaHeight == -1 || !frame) return;
    dialog_paint_dc paint(dialog, dc, rc);
    if (!paint.ok()) return;
    // The frame's height follows the rows of boxes, not the layout record's own height.
    const RECT box{frame->x, frame->y, frame->x + frame->w, frame->y + areaHeight + kFrameSlack};
    DrawEditFrame(paint.dc(), 0, kFrameCorners, &box, 0, TRUE,
                  WinElementColors[WEC_BKC_CONTROL_NORMAL]);
}
