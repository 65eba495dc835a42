// The record clip tab of file management: the clips of the display's
// playback result with check boxes, 100 a page, the first picture of the
// selected clip, the totals of the checked clips and the two exports.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/common/rights.h"
#include "app/common/selection_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/search/filemanage.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/result_pictures.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr char kSection[] = "clip_export";
constexpr int kKind = kResultKindClips;
constexpr int kRows = kListPageRows;
constexpr int kPictureW = 240, kPictureH = 176;
constexpr int kSizeTextSize = 32;
constexpr int kTotalTextSize = 256;
constexpr int kCountTextSize = 32;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;

const list_column_desc kColumns[] = {
    {"sequence", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"rec_listv_time", 0, nullptr},
    {"recordsize", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
};

// The pass in which Init creates a row: the page bar is made between the two passes, so each row
// needs one of these bits to be created at all.
constexpr uint32_t kBeforeBar = 1, kAfterBar = 2;
constexpr control_row Row(control_row row, uint32_t groups) {
    row.groups = groups;
    return row;
}
constexpr control_row FootStatic(const char* key, intptr_t id) {
    control_row row{key, STATIC_CLASS_NAME, id, kVisibleChild, WEXSTYLE_TRANSPARENT};
    row.place = row_place::foot;
    return row;
}
// The channel text and the two time texts lack WSTYLE_VISIBLE and start hidden;
// clip_export_show_frame hides them again whichever clip it is called for.
constexpr control_row kControlRows[] = {
    Row(foot_button("export", kClipExportId, kButtonStyle), kBeforeBar),
    Row(foot_button("cancel", kResultCancelId, kButtonStyle), kBeforeBar),
    Row({"listv_result", LISTVIEW_CLASS_NAME, kClipListId, kListStyle}, kBeforeBar),
    Row({"rec_channel", STATIC_CLASS_NAME, kClipChannelId, WSTYLE_CHILD, WEXSTYLE_TRANSPARENT},
        kAfterBar),
    Row({"rec_starttime", STATIC_CLASS_NAME, kClipStartId, WSTYLE_CHILD, WEXSTYLE_TRANSPARENT},
        kAfterBar),
    Row({"rec_endtime", STATIC_CLASS_NAME, kClipEndId, WSTYLE_CHILD, WEXSTYLE_TRANSPARENT},
        kAfterBar),
    Row(FootStatic("totalsize", kClipTotalId), kAfterBar),
    Row({"selected_clip", STATIC_CLASS_NAME, kClipSelectedId, kVisibleChild, WEXSTYLE_TRANSPARENT},
        kAfterBar),
    Row(foot_button("export_all", kClipExportAllId, kButtonStyle), kAfterBar),
};
constexpr row_table kTable = row_table_of(kSection, kControlRows);

// The totals of the checked clips and the picture of the selected one.
struct Clips {
    int selected = 0;
    uint64_t size = 0;
    // Room for 240 * 176 = 42240 pixels, made by the first Init that gets the memory and kept for
    // later openings. Null means that no picture can be shown.
    std::unique_ptr<uint32_t[]> pixels;
    Bitmap picture{};
    bool pictureShown = false;
};
Clips g_clips;

// Keeps a negative or too large stored count out of the page arithmetic and the index checks built
// on it.
int Count(int display) {
    return std::clamp(search_state_of(display).file_count, 0, kResultMax);
}

// A key without a layout record gives an empty rectangle, which Erase tells by right not being
// greater than left.
RECT Rect(const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? RECT{r->x, r->y, r->x + r->w, r->y + r->h} : RECT{0, 0, 0, 0};
}

HWND List(HWND page) {
    return result_control(page, kClipListId);
}

void clip_export_show_totals(HWND page) {
    // The captions are the formats themselves: the total's takes one string and the count's one
    // integer, the "s" and "d" given to FormatChecked. A new caption has to keep that argument.
    // Without a caption the control's text is left alone.
    if (const ControlResource* r = layout_record(kSection, "totalsize"); r && r->caption) {
        char size[kSizeTextSize] = "";
        format_size(size, sizeof size, g_clips.size, "B");
        char text[kTotalTextSize] = "";
        FormatChecked(text, sizeof text, r->caption, "s", size);
        result_set_text(page, kClipTotalId, text);
    }
    if (const ControlResource* r = layout_record(kSection, "selected_clip"); r && r->caption) {
        char text[kCountTextSize] = "";
        FormatChecked(text, sizeof text, r->caption, "d", g_clips.selected);
        result_set_text(page, kClipSelectedId, text);
    }
}

void clip_export_fill_list(int display, HWND list) {
    if (!list) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK,
                Count(display) > 0 ? LISTVIEW_HEAD_CHECKED : LISTVIEW_HEAD_UNCHECKED, 0);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
    // Pages count from 1 and clips from 0: with 100 rows a page, page 3 starts at clip 200. Page 0
    // would give -100 and is raised to 0.
    searchresult_set_selected(kKind, std::max(0, kRows * (searchresult_get_page(kKind) - 1)));
}

// The two unnamed parameters give it the signature under which searchresult_goto_page takes it.
// The list comes first because filling it resets the selected clip, whose picture is fetched next.
void clip_export_refresh(int display, HWND page, WPARAM = 0, LPARAM = 0) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    clip_export_fill_list(display, List(page));
    clip_export_show_frame(display, page, searchresult_get_selected(kKind));
    clip_export_show_totals(page);
    searchresult_page_text(page, kKind, Count(display));
    searchresult_update_page_buttons(page, kKind);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// The row within the page shown, or -1 without a list or when the list answers that none is
// selected. Absolute turns it into the clip's place in the whole result.
int SelectedRow(HWND list) {
    int value = -1;
    if (!list ||
        !SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)))
        return -1;
    return value;
}

// Row 7 on page 2, with 100 rows a page, is clip 107. The floor at 0 covers page 0, where row 5
// would come out as -95.
int Absolute(int row) {
    return std::max(0, kRows * (searchresult_get_page(kKind) - 1) + row);
}

int clip_export_list_notify(HWND list, intptr_t, int code, uintptr_t data) {
    const HWND page = GetParent(list);
    switch (code) {
        case LISTVIEW_NOTE_SEL_CHANGED:
            // With no row selected the stored clip and its picture stay as they were.
            if (const int row = SelectedRow(list); row >= 0) {
                searchresult_set_selected(kKind, Absolute(row));
                clip_export_show_frame(MainDisplayIndex, page, Absolute(row));
            }
            break;
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            // Here data carries the row within the page, so ticking or clearing a box also makes
            // its clip the selected one.
            searchresult_set_selected(kKind, Absolute(static_cast<int>(data)));
            break;
        case LISTVIEW_NOTE_ALL_CHECKED:
        case LISTVIEW_NOTE_ALL_UNCHECKED:
            if (searchresult_get_page(kKind) >= 1) clip_export_show_totals(page);
            break;
        default:
            break;
    }
    return 0;
}

// Key 155: the header box flips and every row follows it.
void clip_export_toggle_all(HWND page, HWND list) {
    SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
    if (searchresult_get_page(kKind) >= 1) clip_export_show_totals(page);
}

// Key 154: the selected row's box flips (a box turned off also turns the
// header's off).
void clip_export_toggle_check(HWND page, HWND list) {
    const int row = SelectedRow(list);
    if (row < 0) {
        show_msg_box(page, "commons", "itemselect", MSGBOX_ICON_INFO);
        return;
    }
    const bool on = SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(row), 0) == 1;
    // A ticked header stands for every row ticked, so it cannot stay once one is taken off.
    // Ticking a row leaves the header alone, even if it was the last one open.
    if (on) SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
    SendMessage(list, on ? LISTVIEW_UNCHECK_ITEM : LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row),
                0);
    searchresult_set_selected(kKind, Absolute(row));
}

// The keys act only while the list holds the page's focus.
bool OnKey(HWND page, int key) {
    const HWND list = List(page);
    if (!list || GetFocusChild(page) != list) return false;
    if (key == SCANCODE_NVR_REVERSE)
        clip_export_toggle_all(page, list);
    else if (key == SCANCODE_NVR_SWITCH)
        clip_export_toggle_check(page, list);
    else
        return false;
    return true;
}

// The backup right on every checked clip's channel; with none checked (the
// page lists no clip) the right itself. Without it the permission box.
bool MayExport(HWND page) {
    if (check_user_right(static_cast<int>(kRightLocalBackup), -1)) return true;
    show_no_permission_box(page);
    return false;
}

// Both exports: nothing to export reaches a user with the right.
void clip_export_export_selected(HWND page) {
    if (!MayExport(page)) return;
    show_msg_box(page, kSection, "export_err_nofile", MSGBOX_ICON_INFO);
}

void clip_export_export_all(HWND page) {
    if (!MayExport(page)) return;
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    show_msg_box(page, kSection, "export_err_nofile", MSGBOX_ICON_INFO);
}

bool OnCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    const int current = searchresult_get_page(kKind), pages = searchresult_get_page_count(kKind);
    switch (id) {
        case kResultCancelId:
            close_host_window(page);
            return true;
        case kPageFirstId:
        case kPagePrevId:
        case kPageNextId:
        case kPageLastId: {
            // Another note from a page button is swallowed without turning the page.
            if (HIWORD(wParam) != 0) return true;
            // 0 stands for no move. On page 3 of 5, previous gives 2, next 4 and last 5; previous
            // on page 1 and next on page 5 give 0. With no pages, last still gives 1, as pages
            // count from 1.
            const int wanted = id == kPageFirstId  ? 1
                               : id == kPageLastId ? std::max(1, pages)
                               : id == kPagePrevId ? (current >= 2 ? current - 1 : 0)
                                                   : (current < pages ? current + 1 : 0);
            if (wanted == 0) return true;
            searchresult_set_page(kKind, wanted);
            clip_export_refresh(display, page);
            return true;
        }
        case kPageGoId:
            searchresult_goto_page(display, kKind, page, wParam, lParam, clip_export_refresh);
            return true;
        case kClipExportAllId:
            clip_export_export_all(page);
            return true;
        case kClipExportId:
            clip_export_export_selected(page);
            return true;
        default:
            return false;
    }
}

void Init(int display, HWND page) {
    search_kind_of(display) = kSearchKindClips;
    // Selection, page and page count are set before the refresh at the end, which reads them. The
    // totals are reset too, because g_clips outlives the page.
    searchresult_set_selected(kKind, 0);
    searchresult_set_page(kKind, 1);
    searchresult_set_page_count(kKind, result_page_count(Count(display), kRows));
    g_clips.selected = 0;
    g_clips.size = 0;
    // A failed allocation leaves the pointer null instead of throwing; clip_export_show_frame then
    // asks for no picture and the area is filled black. A later opening tries again.
    if (!g_clips.pixels) g_clips.pixels.reset(new (std::nothrow) uint32_t[kPictureW * kPictureH]());
    create_rows(page, kTable, {.groups = kBeforeBar});
    // Without the list there are no columns and no page bar, but the rest is still built:
    // clip_export_fill_list returns at once on a null list.
    if (const HWND list = List(page)) {
        SetNotificationCallback(list, clip_export_list_notify);
        add_list_columns(page, kClipListId, kSection, kColumns,
                         static_cast<int>(std::size(kColumns)), 0);
        result_create_page_bar(page, Rect("listv_result"));
    }
    create_rows(page, kTable, {.groups = kAfterBar});
    // With the focus on Cancel the two list keys do nothing until it moves to the list, since
    // OnKey asks for that.
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
    clip_export_refresh(display, page);
}

// The page background with the bar under the list and the picture frame:
// the clip's first picture, or the filled area when none came.
void Erase(HWND page, HDC dc, const RECT* rc) {
    // One DC, clipped to the erased rectangle, for the band and frame too.
    const HDC own = dc ? dc : GetClientDC(page);
    // The background goes first; the band, the frame and the picture are painted over it.
    paint_page_background(page, own, rc);
    const RECT list = Rect("listv_result");
    if (list.right > list.left) searchresult_paint_page_band(own, list);
    const RECT frame = Rect("rec_frame_pos");
    if (frame.right > frame.left) {
        SetDCAttr(own, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
        Rectangle2(own, frame.left - 1, frame.top - 1, frame.right, frame.bottom);
        // Centres the picture in the frame: a frame 260 wide and 200 high leaves 10 on the left
        // and 12 above. The outline drawn before lies just outside the frame, so the picture does
        // not cover it when it fits.
        const int x = frame.left + (frame.right - frame.left - kPictureW) / 2;
        const int y = frame.top + (frame.bottom - frame.top - kPictureH) / 2;
        if (g_clips.pictureShown && g_clips.picture.bits) {
            FillBoxWithBitmapEx(own, x, y, kPictureW, kPictureH, &g_clips.picture, 0);
        } else {
            SetDCAttr(own, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
            FillBox(own, x, y, kPictureW, kPictureH);
        }
    }
    // A DC handed in belongs to the caller; just the one taken here is released.
    if (!dc) ReleaseDC(own);
}

constexpr window_tail kTail{.kind = window_kind::page, .background = Erase, .may_leave = true};

} // namespace

extern "C" {

void clip_export_show_frame(int display, HWND page, int index) {
    for (intptr_t id : {kClipChannelId, kClipStartId, kClipEndId})
        result_show(page, id, false);
    // The order of the tests matters: without a buffer, or with an index past the result (0 on an
    // empty one), no picture is asked for. An answer other than 0 counts as no picture.
    g_clips.pictureShown = g_clips.pixels && index < Count(display) &&
                           searchresult_get_picture(kPictureKindBitmap, index, g_clips.pixels.get(),
                                                    &g_clips.picture) == 0;
    // Clears whatever an earlier or failed fetch left, so Erase finds no bits to draw.
    if (!g_clips.pictureShown) g_clips.picture = Bitmap{};
    const RECT rc = Rect("rec_frame_pos");
    // TRUE asks for an erase, and it is Erase that draws the picture; without it the previous
    // clip's picture could stay on the screen.
    InvalidateRect(page, &rc, TRUE);
}

LRESULT filemanage_clip_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            Init(display, page);
            break;
        case WMSG_KEY_DOWN:
            // A key or command handled here ends with 0. Everything else, WMSG_INIT_PAGE included,
            // goes on to result_tab_tail, which gets Erase through kTail.
            if (OnKey(page, static_cast<int>(wParam))) return 0;
            break;
        case WMSG_COMMAND:
            if (OnCommand(display, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam, kTail);
}

} // extern "C"
