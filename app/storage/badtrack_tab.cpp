// The bad-track tab of the disk detection page: the recorder scans a disk's
// surface; the tab follows the scan every 5 s on a block map of the disk
// (green scanned, red bad sectors, yellow shielded areas) with its
// percentage, its error count and the list of the bad sectors. The scan is
// the recorder's: reopening the tab during a scan picks its disk again.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/storage/detect_tabs.h"
#include "app/storage/disk_detect.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The tab polls the recorder's scan record and turns it into texts, button states and cells of the
// shared block map. Query fetches the record, StatusDisplay shows it and advances the map,
// ButtonStates offers what fits, and InvalidateMap asks for the paint that fills the changed
// cells. For a newly shown disk the order matters: reset the map, let DiskDisplay set the bytes
// per cell, then apply the scan and the shielded areas, since both turn sectors into cells with
// that size.
constexpr intptr_t kDiskId = kBadtrackDiskId;
constexpr intptr_t kTypeId = 20113;
constexpr intptr_t kDetectId = 20114;
constexpr intptr_t kCapacityId = 20116;
constexpr intptr_t kBlockId = 20117;
constexpr intptr_t kStatusId = 20118;
constexpr intptr_t kErrorsId = 20119;
constexpr intptr_t kListId = 20120;
constexpr intptr_t kPauseId = 20121;
constexpr intptr_t kResumeId = 20122;
// The scan's cancel button uses the dialog's standard cancel id, so a command with that id lands
// in the same case as the button.
constexpr intptr_t kCancelId = DIALOG_ID_CANCEL;
// The first of a run of ids, one per legend text: three legends take 20124 to 20126.
constexpr intptr_t kLegendId = 20124;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kButtonStyle = kVisibleChild;

constexpr uint64_t kBytesPerMb = 1048576;
constexpr int kStatusTextMax = 127;
constexpr int kTextSize = 128;
// The bad-sector box: 100 sectors of up to 20 digits and two blanks, and the caption.
constexpr int kListTextSize = 4096;
// The legend's squares.
constexpr int kLegendSquare = 16;
// Measured from the legend's left edge to its text: a 16-pixel square leaves 6 pixels between
// them.
constexpr int kLegendGap = 22;
// Cells per side, so the map has 64 x 64 = 4096 cells on a main output and 32 x 32 = 1024 on an
// auxiliary one.
constexpr int kMainCells = 64;
constexpr int kAuxCells = 32;
// The map shows the detection type chosen last, while the program runs.
int g_saved_type = 2;

// The list button starts disabled and the resume button starts hidden. ButtonStates changes both
// later, and shows either pause or resume, not both.
constexpr control_row kRows[] = {
    // Made and never shown: the tab saves nothing.
    foot_button("close", kPageApplyId, kFootButtonStyle & ~WSTYLE_VISIBLE),
    foot_button("close", kPageExitId),
    {"hdd", COMBOBOX_CLASS_NAME, kDiskId, kComboStyle, 0, true},
    {"type", COMBOBOX_CLASS_NAME, kTypeId, kComboStyle},
    {"detect", BUTTON_CLASS_NAME, kDetectId, kButtonStyle},
    {"capacity", STATIC_CLASS_NAME, kCapacityId, kValueStyle, 0, true},
    {"block", STATIC_CLASS_NAME, kBlockId, kValueStyle, 0, true},
    {"status", STATIC_CLASS_NAME, kStatusId, kValueStyle, 0, true},
    {"err", STATIC_CLASS_NAME, kErrorsId, kValueStyle, 0, true},
    {"info", BUTTON_CLASS_NAME, kListId, kButtonStyle | WSTYLE_DISABLED},
    {"pause", BUTTON_CLASS_NAME, kPauseId, kButtonStyle},
    {"resume", BUTTON_CLASS_NAME, kResumeId, WSTYLE_CHILD},
    {"cancel", BUTTON_CLASS_NAME, kCancelId, kButtonStyle},
};
constexpr row_table kTable = row_table_of(kDetectSection, kRows);

struct legend {
    const char* key;
    // An index into SysPixelIndex rather than a colour; the pixel value is looked up when the
    // square is painted.
    int pixel;
};
constexpr legend kLegends[] = {{"color_success", SYSPIXEL_GREEN},
                               {"color_fail", SYSPIXEL_RED},
                               {"color_shield", SYSPIXEL_YELLOW}};

int Display() {
    return MainDisplayIndex;
}

int CellsPerSide() {
    return IsAuxOutput(MainDisplayIndex) ? kAuxCells : kMainCells;
}

// The disk the scan's record names, 2 x group + position + 1, or 0 (none)
// when a damaged record puts that number below 1 or past what an int holds
// (worked out wide, so no record overflows it).
int DiskOf(const badtrack_status& s) {
    const int64_t disk = 2 * int64_t{s.group} + s.position + 1;
    return disk >= 1 && disk <= INT32_MAX ? static_cast<int>(disk) : 0;
}

// Whether the scan's record is of the disk shown.
bool IsScanOf(int disk, const badtrack_status& s) {
    // The first test keeps a damaged record, for which DiskOf gives 0, from matching a combo index
    // of 0.
    return DiskOf(s) > 0 && disk == DiskOf(s);
}

// The combo's index is used as the disk number itself, counted from 1. Callers treat 0 and below
// as no disk, which covers the -1 given when the combo is gone.
int CurrentDisk(HWND tab) {
    const HWND combo = GetDlgItem(tab, kDiskId);
    return IsWindow(combo) ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}

badtrack_status Query() {
    badtrack_status s{};
    // A failed call may have written part of the record, so it is replaced by a blank one.
    if (detect_calls().status(&s) != 0) s = badtrack_status{};
    return s;
}

// The map's place: its x and width scaled to the display, its y as designed.
RECT Area() {
    const ControlResource* r = layout_record(kDetectSection, "area");
    // Without a layout record the map gets an empty rectangle.
    if (!r) return RECT{};
    int x = r->x, w = r->w, y = r->y, h = r->h;
    ScaleDesignX(&x, &w, Display());
    // ScaleDesignY scales a position and a height together, but only the height is wanted here.
    // The scaled position goes into this variable and is dropped, and y keeps its designed value.
    int scaledY = r->y;
    ScaleDesignY(&scaledY, &h, Display());
    return RECT{x, y, x + w, y + h};
}

void InvalidateMap(HWND tab) {
    const RECT area = Area();
    // FALSE leaves the background unerased. That is needed because badtrack_paint fills only cells
    // marked as unpainted, so an erase without new marks would lose the rest.
    InvalidateRect(tab, &area, FALSE);
}

// For when something has covered the map, such as a dropped list or a message box: the cells
// haven't changed, so they must all be marked to be filled again.
void Redraw(HWND tab) {
    badtrack_mark_all(badtrack_map());
    InvalidateMap(tab);
}

void SetText(HWND tab, intptr_t id, const char* text) {
    SetDlgItemText(tab, id, text);
}

void ShowErrors(HWND tab, int count) {
    char text[kTextSize];
    snprintf(text, sizeof text, "%d", count);
    SetText(tab, kErrorsId, text);
}

// Shows the record only if it belongs to the disk on display; otherwise the tab reads as if no
// scan existed, with an error count of 0, and the map isn't advanced.
void StatusDisplay(HWND tab, int disk, const badtrack_status& s) {
    badtrack_block_map& map = badtrack_map();
    if (IsScanOf(disk, s)) {
        char caption[kStatusTextMax + 1];
        lookup_option_caption(kDetectSection, detect_status_table, kDetectStatusRows, s.status,
                              caption, sizeof caption);
        if (s.status == SIM_BADTRACK_RUNNING) {
            const int percent = badtrack_percent(s);
            // The text is rewritten only when the percentage moves. A reset sets last_percent to
            // -1, which no real percentage equals, so the first reading after it is shown.
            if (percent != map.last_percent) {
                map.last_percent = percent;
                char text[kTextSize + kStatusTextMax];
                snprintf(text, sizeof text, "%s %d%%", caption, percent);
                SetText(tab, kStatusId, text);
            }
        } else {
            SetText(tab, kStatusId, caption);
        }
        // Compares with the count from the previous reading, so it has to come before
        // badtrack_update below, which overwrites last_errors.
        if (s.bad_count != map.last_errors) ShowErrors(tab, s.bad_count);
    } else {
        char caption[kStatusTextMax + 1];
        lookup_option_caption(kDetectSection, detect_status_table, kDetectStatusRows,
                              SIM_BADTRACK_NONE, caption, sizeof caption);
        SetText(tab, kStatusId, caption);
        ShowErrors(tab, 0);
    }
    // A cell size of 0 can't be divided by; one 512-byte sector per cell stands in until
    // DiskDisplay has worked out a size.
    if (map.bytes_per_cell == 0) map.bytes_per_cell = 512;
    if (IsScanOf(disk, s)) badtrack_update(map, s);
}

// The disk's capacity in MB, from the disk list or the adapter's records;
// false when the disk is not there.
bool Capacity(int disk, uint64_t* mb) {
    raid_ability a{};
    detect_calls().ability(&a);
    // This value of virtual_disks means that the adapter holds the disk records. They are numbered
    // from 0 while the tab counts from 1, hence disk - 1; otherwise the disk list is searched by
    // id + 1.
    if (a.virtual_disks == SIM_RAID_ADAPTER_DISKS) {
        adapter_disk_record r{};
        if (disk < 1 || disk > a.max_disks || detect_calls().adapter_disk(disk - 1, &r) != 0)
            return false;
        *mb = r.capacity_mb;
        return true;
    }
    // Bounded by kDiskMax as well as by the table's own count, so a count that is too large can't
    // lead past the array.
    for (int i = 0; i < maint_disk_table.count && i < kDiskMax; ++i) {
        if (disk_id_of(maint_disk_table.disks[i]) + 1 != disk) continue;
        *mb = maint_disk_table.disks[i].capacity_mb;
        return true;
    }
    return false;
}

void DiskDisplay(HWND tab, int disk, const badtrack_status& s) {
    if (disk <= 0) return;
    uint64_t mb = 0;
    // With an unknown capacity nothing is changed, neither the texts nor the cell size, and the
    // status isn't shown from here.
    if (!Capacity(disk, &mb)) return;
    char text[kTextSize];
    format_size(text, sizeof text, mb, "MB");
    SetText(tab, kCapacityId, text);
    badtrack_block_map& map = badtrack_map();
    // A disk of 1000000 MB on the 64-cell map gives 1000000 x 1048576 / 4096 = 256000000 bytes per
    // cell. The division rounds down, and badtrack_cell_of gives the sectors left over at the end
    // to the last cell. The side n must already be set by badtrack_reset, which keeps it at 1 or
    // more.
    map.bytes_per_cell = mb * kBytesPerMb / static_cast<uint64_t>(map.n * map.n);
    format_size(text, sizeof text, map.bytes_per_cell, "B");
    SetText(tab, kBlockId, text);
    StatusDisplay(tab, disk, s);
}

void Show(HWND tab, intptr_t id, bool shown) {
    ShowWindow(GetDlgItem(tab, id), shown ? SW_SHOW : SW_HIDE);
}

void Enable(HWND tab, intptr_t id, bool on) {
    EnableWindow(GetDlgItem(tab, id), on ? 1 : 0);
}

// For the disk's own scan, a running one allows pause and cancel, a paused one allows detect,
// resume and cancel, and any other state allows detect alone of these. For another disk's scan,
// detect is blocked while that scan runs and the other scan buttons are off.
void ButtonStates(HWND tab, int disk, const badtrack_status& s) {
    const bool own = IsScanOf(disk, s);
    const bool running = s.status == SIM_BADTRACK_RUNNING;
    const bool paused = s.status == SIM_BADTRACK_PAUSED;
    if (own) {
        const bool busy = running || paused;
        // The disk box is locked while the scan runs or is paused, which keeps the tab on the
        // scan's disk.
        enable_labelled_control(tab, kDiskId, busy ? 0 : 1);
        Enable(tab, kTypeId, !busy);
        Enable(tab, kDetectId, !running);
        Show(tab, kResumeId, paused);
        Enable(tab, kResumeId, paused);
        Show(tab, kPauseId, !paused);
        Enable(tab, kPauseId, running);
        Enable(tab, kCancelId, busy);
        Enable(tab, kListId, s.bad_count != 0);
    } else {
        Enable(tab, kDetectId, !running);
        Show(tab, kResumeId, false);
        Show(tab, kPauseId, true);
        Enable(tab, kPauseId, false);
        Enable(tab, kCancelId, false);
        Enable(tab, kListId, false);
    }
}

// Shielding overrides whatever a cell showed, red included. The scan's later progress leaves such
// a cell yellow; only a newly reported bad sector in it turns it red.
void LoadShielded(int disk) {
    if (disk <= 0) return;
    badtrack_block_map& map = badtrack_map();
    if (map.bytes_per_cell == 0) map.bytes_per_cell = 512;
    auto result = std::make_unique<disk_detect_result>();
    // Undoes the numbering of DiskOf: disk 3 is group 1, position 0, and disk 4 is group 1,
    // position 1. If the call fails, no cell is marked.
    if (detect_calls().shielded((disk - 1) / 2, (disk - 1) % 2, result.get()) != 0) return;
    badtrack_shield(map, *result);
}

// The legend texts right of their squares, centred on the font's height.
void CreateLegends(HWND tab) {
    // The text box is as high as the font and centred in its record: with a record height of 30
    // and a font of 16 it starts 7 pixels down.
    const int font = get_display_font_height(Display());
    for (int i = 0; i < static_cast<int>(std::size(kLegends)); ++i) {
        const ControlResource* r = layout_record(kDetectSection, kLegends[i].key);
        if (!r) continue;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kVisibleChild,
                       WEXSTYLE_TRANSPARENT, kLegendId + i, r->x + kLegendGap,
                       r->y + (r->h - font) / 2, r->w - kLegendGap, font, tab, 0);
    }
}

void Load(HWND tab) {
    const badtrack_status s = Query();
    const int first = fill_detect_disk_combo(tab, kDiskId);
    // No disk to offer: the type box, the texts and the button states are left as created, and no
    // timer starts.
    if (first < 1) return;
    const bool busy = s.status == SIM_BADTRACK_RUNNING || s.status == SIM_BADTRACK_PAUSED;
    // A running or paused scan brings its own disk back. If its record names no valid disk, the
    // first one in the combo is taken.
    const int disk = busy && DiskOf(s) > 0 ? DiskOf(s) : first;
    SendDlgItemMessage(tab, kDiskId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(disk), 0);
    // Emptied first so that the fill below can't add the types a second time.
    SendDlgItemMessage(tab, kTypeId, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(tab, kTypeId, detect_type_table, kDetectTypeRows, "typecfg");
    SendDlgItemMessage(tab, kTypeId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(g_saved_type), 0);
    ShowErrors(tab, 0);
    DiskDisplay(tab, disk, s);
    ButtonStates(tab, disk, s);
    // A paused scan needs no polling; the resume button starts the timer for it.
    if (s.status == SIM_BADTRACK_RUNNING) start_detect_timer(tab, kBadtrackTimer);
    // Comes after DiskDisplay, which sets the cell size that places the shielded sectors on the
    // map.
    LoadShielded(disk);
    InvalidateMap(tab);
}

// Query, show, repaint and offer what the scan's state allows.
void Refresh(HWND tab, int disk) {
    const badtrack_status s = Query();
    StatusDisplay(tab, disk, s);
    InvalidateMap(tab);
    ButtonStates(tab, disk, s);
}

void BadSectors(HWND tab, int disk) {
    const badtrack_status s = Query();
    StatusDisplay(tab, disk, s);
    InvalidateMap(tab);
    // The count is limited to the size of the record's sector array, as the loop below indexes bad
    // with it.
    const int count = s.bad_count < 0 ? 0 : std::min(s.bad_count, SIM_BADTRACK_SECTORS_MAX);
    if (count == 0) {
        const char* ok = find_caption(kDetectSection, "test_ok");
        show_msg_box_text(tab, ok ? ok : "", MSGBOX_ICON_INFO);
    } else {
        std::string list;
        for (int e = 0; e < count; ++e) {
            char piece[kTextSize];
            // The two blanks separate the numbers: sectors 12 and 345 are listed as "12  345  ".
            snprintf(piece, sizeof piece, "%" PRId64 "  ", static_cast<int64_t>(s.bad[e]));
            list += piece;
        }
        // Starts out empty, so a missing caption shows an empty box rather than stray memory.
        char text[kListTextSize] = {};
        if (const char* format = find_caption(kDetectSection, "err_info"))
            FormatChecked(text, sizeof text, format, "ss", "\n", list.c_str());
        show_msg_box_text(tab, text, MSGBOX_ICON_INFO);
    }
    // The message box lay over the page, so the cells are marked and filled again.
    Redraw(tab);
}

void Command(HWND tab, intptr_t id, int code) {
    const int disk = CurrentDisk(tab);
    switch (id) {
        case kDiskId:
            if (code == COMBO_NOTE_CHANGED && disk > 0) {
                // Clears the progress, error and percentage marks along with the cells. If the new
                // disk is the one being scanned, the next status then replays its scan from sector
                // 0 and colours the map up to the current position.
                badtrack_reset(badtrack_map(), CellsPerSide());
                const badtrack_status s = Query();
                DiskDisplay(tab, disk, s);
                ButtonStates(tab, disk, s);
                LoadShielded(disk);
                InvalidateMap(tab);
            } else if (code == COMBO_NOTE_CLOSEUP) {
                // The open list may have covered part of the map, so closing it repaints the cells
                // even if the choice stayed the same.
                Redraw(tab);
            }
            break;
        case kTypeId:
            if (code == COMBO_NOTE_CHANGED) {
                const HWND type = GetDlgItem(tab, kTypeId);
                g_saved_type = IsWindow(type)
                                   ? static_cast<int>(SendMessage(type, COMBO_GET_CUR_INDEX, 0, 0))
                                   : -1;
                Redraw(tab);
            } else if (code == COMBO_NOTE_CLOSEUP) {
                Redraw(tab);
            }
            break;
        case kDetectId:
            if (disk > 0) {
                g_saved_type =
                    static_cast<int>(SendDlgItemMessage(tab, kTypeId, COMBO_GET_CUR_INDEX, 0, 0));
                // The reset leaves bytes_per_cell alone, so the size worked out for this disk
                // still holds when the shielded areas are put back on the cleared map.
                badtrack_reset(badtrack_map(), CellsPerSide());
                LoadShielded(disk);
                InvalidateMap(tab);
            }
            break;
        case kPauseId:
        case kCancelId:
            if (disk > 0) {
                // Polling stops first; Refresh then takes one more reading, so the texts and
                // buttons show the state at that moment.
                stop_detect_timer(tab, kBadtrackTimer);
                // After a pause the next status shows its percentage again.
                if (id == kPauseId) badtrack_map().last_percent = -1;
                Refresh(tab, disk);
            }
            break;
        case kResumeId:
            if (disk > 0) {
                // The timer may still be running, and it is then left as it is.
                if (!IsTimerInstalled(tab, kBadtrackTimer)) start_detect_timer(tab, kBadtrackTimer);
                Refresh(tab, disk);
            }
            break;
        case kListId:
            if (disk > 0) BadSectors(tab, disk);
            break;
        case kPageExitId:
            // Stops only the tab's polling. The close goes to the frame that holds the tabs, not
            // to this tab.
            stop_detect_timer(tab, kBadtrackTimer);
            SendMessage(detect_frame(tab), WMSG_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

void Tick(HWND tab) {
    const int disk = CurrentDisk(tab);
    if (disk <= 0) return;
    const badtrack_status s = Query();
    StatusDisplay(tab, disk, s);
    InvalidateMap(tab);
    ButtonStates(tab, disk, s);
    // Checked after the reading has been shown, so the scan's final state reaches the screen
    // before polling ends.
    if (s.status != SIM_BADTRACK_RUNNING) stop_detect_timer(tab, kBadtrackTimer);
}

void PaintMap(HWND tab) {
    const HDC dc = BeginPaint(tab);
    if (dc == HDC_INVALID) return;
    // Fills only the cells marked as unpainted and marks them painted, so a tick that changed a
    // few cells costs a few fills plus the grid lines.
    badtrack_paint(dc, badtrack_map(), Area());
    EndPaint(tab, dc);
}

// The page's background and the legend's squares. An erase over the map
// wipes its cells, which the paint that follows fills again.
void PaintLegend(HWND tab, HDC given, const RECT* rc) {
    // The erase message may come without a device context. One fetched here must be released at
    // the end, while a given one belongs to the caller.
    const HDC dc = given ? given : GetClientDC(tab);
    if (dc == HDC_INVALID) return;
    paint_background(tab, dc, rc, std::nullopt, erase_rect::by_window);
    const RECT area = Area();
    RECT overlap{};
    // No rectangle means that the whole page was erased, so the map is marked then too. An erase
    // that misses the map leaves the marks alone.
    if (!rc || IntersectRect(&overlap, rc, &area)) badtrack_mark_all(badtrack_map());
    for (const legend& l : kLegends) {
        const ControlResource* r = layout_record(kDetectSection, l.key);
        if (!r) continue;
        // The square is centred on the record's height: 30 high puts it (30 - 16) / 2 = 7 down.
        // Scaling moves the square but doesn't resize it, as the fill uses kLegendSquare for both
        // sides.
        int x = r->x, w = r->w, y = r->y + (r->h - kLegendSquare) / 2, h = kLegendSquare;
        ScaleDesignX(&x, &w, Display());
        ScaleDesignY(&y, &h, Display());
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[l.pixel]);
        FillBox(dc, x, y, kLegendSquare, kLegendSquare);
    }
    if (!given) ReleaseDC(dc);
}

constexpr window_tail kTail{window_kind::page, nullptr, nullptr, false, true};

} // namespace

LRESULT disk_detect_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // Must come before Load: it sets the side of the map, which DiskDisplay divides by,
            // and clears what an earlier visit to the tab left in the shared map.
            badtrack_reset(badtrack_map(), CellsPerSide());
            create_rows(tab, kTable);
            CreateLegends(tab);
            Load(tab);
            break;
        case WMSG_ERASE_BACKGROUND:
            PaintLegend(tab, reinterpret_cast<HDC>(wParam), reinterpret_cast<const RECT*>(lParam));
            // Returning here keeps the message from the common tail, as the page has already
            // painted its own background.
            return 0;
        case WMSG_PAINT:
            PaintMap(tab);
            return 0;
        case WMSG_COMMAND:
            Command(tab, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WMSG_TIMER:
            if (wParam == kBadtrackTimer) Tick(tab);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, tab, message, wParam, lParam);
}
