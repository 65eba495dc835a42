// The event result window, the routines its two tabs share and its list tab.
#include "app/search/eventresult_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/core/live_view.h"
#include "app/search/export_dialog.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/result_steps.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "eventresult";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y |
                                 WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
constexpr int kPreviewW = 240, kPreviewH = 176;
constexpr int kProgressMax = 100;
constexpr int kTimeTextSize = 128;
constexpr int kColumns = 6;
// The list's notification of a click on a row's play cell (column 5).
constexpr int kPlayCellClicked = LISTVIEW_NOTE_CELL_BASE + 5;

// The position in this table is the column number used elsewhere: FillRow writes cells 0 to 5 in
// this order, and kPlayCellClicked counts on the play column being number 5. Moving a row means
// changing both.
const list_column_desc kListColumns[kColumns] = {
    {"listv_source", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"listv_chan", 0, nullptr},
    {"listv_hdd", 0, nullptr},
    {"listv_time", 0, nullptr},
    {"listv_size", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
    {"listv_play", 0, nullptr},
};

HWND g_window = HWND_INVALID;

// The open window's state; without a window, the calls (a test's, a
// benchmark's) share one record that no window touches.
eventresult_state& State() {
    static eventresult_state closed;
    if (eventresult_state* s = window_state<eventresult_state>(g_window)) return *s;
    return closed;
}

// Views double as indexes into cursor and previous, so this lets a caller check a view it was
// handed before indexing with it.
bool ValidView(int view) {
    return view == kResultViewThumbs || view == kResultViewList;
}

int PerPage(int view) {
    return view == kResultViewThumbs ? State().thumbs_per_page : kListPageRows;
}

int KindOf(int view) {
    return view == kResultViewThumbs ? kResultKindEventThumbs : kResultKindEventList;
}

// The thumbnail box and the preview's place, centred in its frame, on the
// display's screen.
void PlaceBoxes(int display) {
    // The box must be set first because the preview falls back to it when the layout has no
    // pic_frame_pos record.
    State().box = result_scaled_rect(kSection, "graph_box", display);
    const RECT around = layout_record(kSection, "pic_frame_pos")
                            ? result_scaled_rect(kSection, "pic_frame_pos", display)
                            : State().box;
    State().preview = result_preview_rect(around, display);
}

// At the close and the destruction: the loader and the preview let go of
// their pictures.
void Forget(HWND window) {
    // A close can run this twice, from Close and again from the window's tail at destruction;
    // after the first run g_window no longer matches and the second does nothing.
    if (g_window != window) return;
    eventresult_state& s = State();
    thumb_grid_close(s.grid);
    delete[] s.preview_pixels;
    s.preview_pixels = nullptr;
    // The bitmap was set up over the buffer just freed, so it is emptied too; PaintPreview then
    // finds no bits and draws nothing.
    s.preview_bitmap = Bitmap{};
    s.preview_shown = false;
    // Has to be last: State() finds the window's record through g_window, and once this is invalid
    // it would hand out the windowless record instead.
    g_window = HWND_INVALID;
}

void Close(HWND window) {
    set_idle_close_allowed(MainDisplayIndex, 1);
    reset_video_area();
    Forget(window);
    EndDialog(window, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

constexpr sheet_tab kTabs[] = {
    {"tab_eventresult_graph", eventresult_graph_proc},
    {"tab_eventresult_list", eventresult_list_proc},
};
constexpr property_sheet kSheet{kSection, "tab_eventresult", kSheetStyle};

constexpr modal_dialog kDialog{.section = kSection,
                               .key = "win_eventresult",
                               .proc = eventresult_proc,
                               .style = kDialogStyle,
                               .ex_style = kDialogExStyle,
                               .at_key = true};

// The list tab's list fills the thumbnail box.
constexpr control_row kListRows[] = {{"graph_box", LISTVIEW_CLASS_NAME, kEventListId, kListStyle}};
constexpr row_table kListTable = row_table_of(kSection, kListRows);

// The controls of both tabs: Cancel, then (below the page bar) the player's
// texts and progress bar, the transport (result_create_transport), the
// information texts and the foot's total and exports.
constexpr control_row kCancelRows[] = {foot_button("cancel", kResultCancelId, kButtonStyle)};
constexpr row_table kCancelTable = row_table_of(kSection, kCancelRows);
constexpr control_row kCommonRows[] = {
    {"percentage", STATIC_CLASS_NAME, kEventPercentId, kVisibleChild},
    {"time", STATIC_CLASS_NAME, kEventTimeId, kVisibleChild},
    {"prograss", TRACKBAR_CLASS_NAME, kEventProgressId, kVisibleChild},
};
constexpr row_table kCommonTable = row_table_of(kSection, kCommonRows);
// The five information texts start hidden, without WSTYLE_VISIBLE; eventresult_show_info shows
// each as it fills it and hides them all when a result has no record.
constexpr control_row kInfoRows[] = {
    {"info_source", STATIC_CLASS_NAME, kEventInfoSourceId, WSTYLE_CHILD},
    {"info_hdd", STATIC_CLASS_NAME, kEventInfoSourceId + 1, WSTYLE_CHILD},
    {"info_starttime", STATIC_CLASS_NAME, kEventInfoSourceId + 2, WSTYLE_CHILD},
    {"info_endtime", STATIC_CLASS_NAME, kEventInfoSourceId + 3, WSTYLE_CHILD},
    {"info_size", STATIC_CLASS_NAME, kEventInfoSourceId + 4, WSTYLE_CHILD},
    {"totalsize",
     STATIC_CLASS_NAME,
     kEventTotalSizeId,
     kVisibleChild,
     WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W | WEXSTYLE_TRANSPARENT,
     false,
     {},
     {},
     row_place::foot},
    foot_button("export_all", kEventExportAllId, kButtonStyle),
    foot_button("export", kEventExportId, kButtonStyle),
};
constexpr row_table kInfoTable = row_table_of(kSection, kInfoRows);

// Each tab keeps its state; coming back selects its first item again.
void SwitchTab(HWND window) {
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    const int active = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    const HWND page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, active, 0));
    const int display = MainDisplayIndex;
    const int view = page == State().list ? kResultViewList : kResultViewThumbs;
    const int other = view == kResultViewList ? kResultViewThumbs : kResultViewList;
    searchresult_set_current_kind(KindOf(view));
    // -2 marks the tab being left, a value no item has. When the user comes back the mark is
    // found, item 0 is selected and, if there is one, previous becomes 0 again.
    State().previous[other] = -2;
    if (State().previous[view] == -2) eventresult_select_item(display, page, view, 0);
    searchresult_page_text(page, KindOf(view), event_result_count(display));
}

// ---- The list tab.

void SelectRow(HWND page, int row) {
    SendDlgItemMessage(page, kEventListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
}

// cells is one flat buffer in which column c starts at c * kListCellTextSize. It is reused for
// each row of the page, so a cell is emptied before a step that may write nothing; otherwise a row
// without times would show the time of the row above.
void FillRow(char* cells, int index, const event_result_info& info, int eventType) {
    auto cell = [cells](int column) { return cells + kListCellTextSize * column; };
    eventresult_format_source(info, eventType, cell(0), kListCellTextSize);
    cell(1)[0] = '\0';
    format_channel_short_name(info.channel, cell(1));
    snprintf(cell(2), kListCellTextSize, "%d", info.disk + 1);
    int64_t start = 0, end = 0;
    cell(3)[0] = '\0';
    if (event_results().times(index, &start, &end) == 0)
        format_date_time(start, cell(3), kListCellTextSize);
    cell(4)[0] = '\0';
    format_size(cell(4), kListCellTextSize, info.size, "B");
    cell(5)[0] = '\0';
}

// Rebuilds the rows of the page the shared paging is on, between freeze and thaw so that the list
// isn't redrawn for each row. It doesn't set cursor or previous itself; its callers set previous
// to -1 and select an item afterwards.
void ListRefill(int display, HWND page) {
    eventresult_update_play_buttons(page);
    eventresult_update_prev_next(display, page, kResultViewList, State().previous[1]);
    if (const HWND list = result_control(page, kEventListId)) {
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        const int first = searchresult_page_offset(kResultKindEventList, kListPageRows);
        // With 250 results and a first index of 200 this gives 50 rows, if a page holds that many;
        // a page beyond the end gives a negative number, which becomes 0 rows.
        const int rows = std::clamp(event_result_count(display) - first, 0, kListPageRows);
        std::array<char, kColumns * kListCellTextSize> cells{};
        const int eventType = event_results().event_type();
        for (int i = 0; i < rows; ++i) {
            event_result_info info{};
            // A result whose record can't be read still gets a row, from an emptied record, so row
            // i goes on meaning result first + i. Clearing info again drops whatever the failed
            // call may have written.
            if (event_results().info(first + i, &info) != 0) info = event_result_info{};
            FillRow(cells.data(), first + i, info, eventType);
            add_list_rows(list, i, kColumns, cells.data());
        }
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
        // The rows of the page that were checked before stay checked.
        std::array<int32_t, kResultMax> checks{};
        searchresult_get_checks(kResultViewList, checks.data());
        // first + i stays inside the array because rows ends at event_result_count, which is never
        // above kResultMax. Should the list report these as checks, event_result_check doesn't
        // count a marked slot again.
        for (int i = 0; i < rows; ++i)
            if (checks[static_cast<size_t>(first + i)] != 0)
                SendMessage(list, LISTVIEW_CHECK_BY_VALUE, static_cast<WPARAM>(i), 0);
        SelectRow(page, 0);
    }
    searchresult_set_selected(kResultKindEventList,
                              std::max(0, searchresult_get_page(kResultKindEventList) * 100 - 100));
    searchresult_page_text(page, kResultKindEventList, event_result_count(display));
    searchresult_update_page_buttons(page, kResultKindEventList);
}

// Shows the current page from the top. The last two parameters are unused; they are there so that
// it fits searchresult_goto_page, which takes it as a callback.
void ListReload(int display, HWND page, WPARAM, LPARAM) {
    State().cursor[1] = State().previous[1] = 0;
    ListRefill(display, page);
    State().previous[1] = -1;
    eventresult_select_item(display, page, kResultViewList, 0);
}

// data is read as the row for the check and play notifications; for a selection change or a double
// click the row is asked from the list instead, and a double click with selected still at -1 plays
// nothing.
int ListNotify(HWND list, intptr_t, int code, uintptr_t data) {
    const HWND page = GetParent(list);
    const int display = MainDisplayIndex;
    const int row = static_cast<int>(static_cast<intptr_t>(data));
    int selected = -1;
    switch (code) {
        case LISTVIEW_NOTE_SEL_CHANGED:
            if (SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0,
                            reinterpret_cast<LPARAM>(&selected)))
                eventresult_select_item(display, page, kResultViewList, selected);
            break;
        case LISTVIEW_NOTE_DBLCLK:
            if (SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0,
                            reinterpret_cast<LPARAM>(&selected)) &&
                selected >= 0)
                eventresult_play_item(display, page, kResultViewList, selected);
            break;
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            eventresult_check_item(display, page, kResultViewList, row,
                                   code == LISTVIEW_NOTE_CHECKED);
            break;
        case kPlayCellClicked:
            eventresult_play_item(display, page, kResultViewList, row);
            break;
        case LISTVIEW_NOTE_ALL_CHECKED:
        case LISTVIEW_NOTE_ALL_UNCHECKED:
            // Each row that exists goes through eventresult_check_item singly, so rows already in
            // the wanted state change neither count nor total. The existence test leaves out the
            // unused rows of a short last page.
            for (int i = 0; i < kListPageRows; ++i)
                if (eventresult_item_exists(display, kResultViewList, i))
                    eventresult_check_item(display, page, kResultViewList, i,
                                           code == LISTVIEW_NOTE_ALL_CHECKED);
            break;
        default:
            break;
    }
    return 0;
}

void InitListPage(HWND page) {
    const int display = MainDisplayIndex;
    State().list = page;
    State().cursor[1] = State().previous[1] = 0;
    searchresult_set_page(kResultKindEventList, 1);
    searchresult_set_page_count(kResultKindEventList,
                                result_page_count(event_result_count(display), kListPageRows));
    searchresult_set_checks(kResultViewList, 0, std::array<int32_t, kResultMax>{}.data());
    searchresult_set_total_size(kResultViewList, 0);
    reset_video_area();
    State().play_state = kPlayStateStopped;
    eventresult_create_common(page, kResultViewList);
    if (const HWND list = create_row(page, kListTable, kListRows[0]); list != HWND_INVALID) {
        SetNotificationCallback(list, ListNotify);
        add_list_columns(page, kEventListId, kSection, kListColumns, kColumns, 0);
    }
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
    ListRefill(display, page);
    State().previous[1] = -1;
    eventresult_select_item(display, page, kResultViewList, 0);
}

// True means the command was used up. searchresult_turn_page answers below 0 for an id that isn't
// its own, 0 when it took the id but no reload is needed and above 0 for a turned page, which is
// then filled from its first row.
bool ListPageCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    if (HIWORD(wParam) != 0) return false;
    const int kind = kResultKindEventList;
    if (id == kPageGoId) {
        searchresult_goto_page(display, kind, page, wParam, lParam, ListReload);
        return true;
    }
    const int turned = searchresult_turn_page(kind, id);
    if (turned < 0) return false;
    if (turned > 0) ListReload(display, page, wParam, lParam);
    return true;
}

void PaintPreview(HWND page, HDC dc) {
    if (!State().preview_shown || !State().preview_bitmap.bits) return;
    FillBoxWithBitmapEx(dc, State().preview.left, State().preview.top,
                        State().preview.right - State().preview.left,
                        State().preview.bottom - State().preview.top, &State().preview_bitmap, 0);
    (void)page;
}

// Moves to the neighbouring page of a view and selects item there.
void TurnPage(int display, HWND page, int view, int step, int item);

bool StepExists(int display, int view, int item) {
    return eventresult_item_exists(display, view, item) != 0;
}

constexpr result_step_hooks kStepHooks{StepExists, eventresult_select_item, TurnPage};

} // namespace

eventresult_state& eventresult_shared() {
    return State();
}

HWND eventresult_window() {
    return g_window;
}

extern "C" {

int eventresult_create(HWND parent) {
    // The page bar's pictures, looked up again for the layouts now loaded.
    searchresult_load_bitmaps();
    // The window's record lives on this stack frame, which works because a modal run returns only
    // when the dialog is over; a pointer to it must not be kept longer.
    eventresult_state state;
    run_modal_dialog(kDialog, parent, state, MainDisplayIndex);
    return 0;
}

LRESULT eventresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Must be first: State() reaches the record through g_window, and PlaceBoxes already
            // writes to it.
            g_window = window;
            PlaceBoxes(CurrentDisplayIndex);
            searchresult_set_current_kind(kResultKindEventThumbs);
            // Allocated zeroed before the sheet is built, since the pages' init selects an item
            // and eventresult_show_info has a 240 by 176 picture written here; the buffer must
            // hold at least 42240 pixels. Forget frees it.
            State().preview_pixels = new uint32_t[static_cast<size_t>(kThumbPixels)]();
            build_property_sheet(window, kSheet, kTabs);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED)
                SwitchTab(window);
            break;
        case WMSG_CLOSE:
            Close(window);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

LRESULT eventresult_list_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            InitListPage(page);
            break;
        case WMSG_PAINT: {
            const HDC dc = BeginPaint(page);
            // No frame for the thumbnail box here: the list fills that area and has its own
            // border.
            eventresult_paint_frames(page, dc, false);
            EndPaint(page, dc);
            return 0;
        }
        case WMSG_COMMAND:
            if (ListPageCommand(display, page, wParam, lParam) ||
                eventresult_shared_command(display, page, kResultViewList, wParam))
                return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam);
}

// Turns an item of the current page into its index among all results: with a page offset of 200,
// item 3 is 203. The item comes back unchanged for an unknown view, for an item outside the page
// and for a sum of kResultMax or more.
int eventresult_absolute_index(int view, int item) {
    if (!ValidView(view)) return item;
    const int per = PerPage(view);
    if (item < 0 || item >= per) return item;
    const int index = item + searchresult_page_offset(KindOf(view), per);
    return index < kResultMax ? index : item;
}

// Indexes count from 0, so the comparison adds 1: with 10 results index 9 exists, as 10 <= 10, and
// index 10 doesn't, as 11 is too many.
int eventresult_item_exists(int display, int view, int item) {
    return eventresult_absolute_index(view, item) + 1 <= event_result_count(display) ? 1 : 0;
}

// Shows one result in the preview and, on the thumbnail tab, in the information texts. For a view
// that is neither tab, item is taken as an absolute index.
void eventresult_show_info(int display, HWND page, int view, int item) {
    const int index = ValidView(view) ? eventresult_absolute_index(view, item) : item;
    const event_result_source& source = event_results();
    if (State().preview_pixels) {
        // first_frame is called directly, not through the grid's loader, so this call waits for
        // the picture; the flag is local and stays 0, so nothing cancels it.
        const std::atomic<int> cancel{0};
        const bool got =
            index >= 0 && source.first_frame &&
            source.first_frame(index, State().preview_pixels, kPreviewW, kPreviewH, cancel) == 0;
        State().preview_bitmap = Bitmap{};
        if (got) {
            InitBitmap(HDC_SCREEN, kPreviewW, kPreviewH, kPreviewW * 4,
                       reinterpret_cast<uint8_t*>(State().preview_pixels), &State().preview_bitmap);
            State().preview_shown = true;
        } else {
            State().preview_shown = false;
        }
        // Done on failure as well, so the picture of the result shown before is painted over.
        InvalidateRect(page, &State().preview, TRUE);
    }
    (void)display;
    // Only the thumbnail tab shows the pane.
    if (searchresult_current_kind() != kResultKindEventThumbs) return;
    event_result_info info{};
    constexpr intptr_t kInfoIds[] = {kEventInfoSourceId, kEventInfoHddId, kEventInfoStartId,
                                     kEventInfoEndId, kEventInfoSizeId};
    const bool known = index >= 0 && source.info(index, &info) == 0;
    // Without a record the five texts are hidden, or they would go on describing the previous
    // result.
    if (!known) {
        for (intptr_t id : kInfoIds)
            result_show(page, id, false);
        return;
    }
    char text[kEventInfoTextSize], value[kTimeTextSize];
    // The captions are formats of the values each takes, checked first.
    auto put = [&](intptr_t id, const char* key, const char* kinds, auto&&... args) {
        text[0] = '\0';
        if (const char* format = find_caption(kSection, key))
            FormatChecked(text, sizeof text, format, kinds, args...);
        result_set_text(page, id, text);
        result_show(page, id, true);
    };
    eventresult_format_source(info, source.event_type(), value, sizeof value);
    put(kEventInfoSourceId, "info_source", "s", value);
    put(kEventInfoHddId, "info_hdd", "d", info.disk + 1);
    int64_t start = 0, end = 0;
    // Asked once for both ends. If the times are unknown, the two lines still appear, with an
    // empty value.
    const bool timed = source.times(index, &start, &end) == 0;
    value[0] = '\0';
    if (timed) format_date_time(start, value, sizeof value);
    put(kEventInfoStartId, "info_starttime", "ss", "", value);
    value[0] = '\0';
    if (timed) format_date_time(end, value, sizeof value);
    put(kEventInfoEndId, "info_endtime", "ss", "", value);
    value[0] = '\0';
    format_size(value, sizeof value, info.size, "B");
    put(kEventInfoSizeId, "info_size", "s", value);
}

// Writes where an event came from. Alarm input 2 on an IP camera gives ":0<-2"; local input 3
// gives the caption, an arrow and the number, such as "Local<-3", or "<-3" without a caption.
// Other event types give the short name of the channel in info.source.
void eventresult_format_source(const event_result_info& info, int event_type, char* text,
                               int size) {
    if (!text || size <= 0) return;
    text[0] = '\0';
    if (event_type != kEventTypeAlarmInput) {
        // format_channel_short_name takes no size, so it writes to a buffer of its full length and
        // snprintf cuts the name to the caller's size.
        char name[kChannelShortNameSize] = "";
        format_channel_short_name(info.source, name);
        snprintf(text, static_cast<size_t>(size), "%s", name);
        return;
    }
    // No IP camera record supplies the address here: only the port's 0 shows.
    if (info.from_ipc) {
        snprintf(text, static_cast<size_t>(size), ":0<-%d", info.ipc_input);
        return;
    }
    const char* local = find_caption("commons", "local");
    snprintf(text, static_cast<size_t>(size), "%s<-%d", local ? local : "", info.source);
}

// A missing item or an unreadable record changes nothing, because the size to add or take away
// comes from that record.
void eventresult_check_item(int display, HWND page, int view, int item, int checked) {
    if (!ValidView(view) || !eventresult_item_exists(display, view, item)) return;
    const int index = eventresult_absolute_index(view, item);
    event_result_info info{};
    if (event_results().info(index, &info) != 0) return;
    event_result_check(view, index, info, checked != 0);
    eventresult_show_total_size(page, view);
}

void eventresult_show_total_size(HWND page, int view) {
    result_show_total(page, kEventTotalSizeId, kSection, "totalsize",
                      ValidView(view) ? searchresult_get_total_size(view) : 0);
}

// A negative view means item is already an absolute index. With 5 results, index 0 leaves Previous
// off and Next on, and index 4 the other way round; with one result or none both are off.
void eventresult_update_prev_next(int display, HWND page, int view, int item) {
    const int count = event_result_count(display);
    if (count <= 1) {
        result_enable(page, kEventPrevId, false);
        result_enable(page, kEventNextId, false);
        return;
    }
    const int index = view < 0 ? item : eventresult_absolute_index(view, item);
    result_enable(page, kEventPrevId, index > 0);
    result_enable(page, kEventNextId, index == 0 || index < count - 1);
}

void eventresult_update_play_buttons(HWND page) {
    const bool playing = State().play_state == kPlayStatePlaying;
    result_show(page, kEventPauseId, playing);
    result_show(page, kEventPlayId, !playing);
}

// Makes an item the view's current one: cursor takes it at once, while previous holds the item
// last fully selected, which eventresult_shared_command plays and steps from.
void eventresult_select_item(int display, HWND page, int view, int item) {
    if (!ValidView(view) || !eventresult_item_exists(display, view, item)) return;
    State().cursor[view] = item;
    // A repeated selection stops here, sparing another read of the first frame. Item 0 is let
    // through, so selecting it again refreshes the buttons and, on a visible page, the preview.
    if (item == State().previous[view] && item != 0) return;
    if (IsWindowVisible(page)) eventresult_show_info(display, page, view, item);
    searchresult_set_selected(KindOf(view), eventresult_absolute_index(view, item));
    eventresult_update_prev_next(display, page, view, item);
    if (view == kResultViewList) {
        SelectRow(page, item);
    } else {
        InvalidateRect(page, &State().box, FALSE);
    }
    State().previous[view] = item;
}

// Puts the player back to its resting state, with empty texts and the bar at 0, and then reports
// kPlayErrFailed; play_state doesn't become playing here.
void eventresult_play_item(int display, HWND page, int view, int item) {
    if (!ValidView(view) || !eventresult_item_exists(display, view, item)) return;
    event_result_info info{};
    if (event_results().info(eventresult_absolute_index(view, item), &info) != 0) return;
    State().play_state = kPlayStateStopped;
    eventresult_update_play_buttons(page);
    eventresult_update_prev_next(display, page, view, item);
    SendDlgItemMessage(page, kEventProgressId, TRACKBAR_SET_POS, 0, 0);
    result_set_text(page, kEventPercentId, "");
    result_set_text(page, kEventTimeId, "");
    // No play request reaches a recording here.
    playback_report_error(page, static_cast<int>(kPlayErrFailed));
}

// Handles the buttons found on both tabs and returns true when the id is one of them, even if the
// notification then does nothing. view indexes previous directly, so it must be one of the two
// real views.
bool eventresult_shared_command(int display, HWND page, int view, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    const bool plain = HIWORD(wParam) == 0;
    const int c = State().previous[view];
    switch (id) {
        case kEventStopId:
            State().play_state = kPlayStateStopped;
            eventresult_update_play_buttons(page);
            return true;
        case kEventPlayId:
            if (!plain) return true;
            // While paused, the selected item isn't started afresh; only the focus moves.
            if (State().play_state != kPlayStatePaused)
                eventresult_play_item(display, page, view, c);
            if (const HWND pause = result_control(page, kEventPauseId)) SetFocusChild(pause);
            return true;
        case kEventPauseId:
            if (plain && State().play_state != kPlayStatePaused)
                if (const HWND play = result_control(page, kEventPlayId)) SetFocusChild(play);
            return true;
        case kEventPrevId:
        case kEventNextId:
            if (!plain) return true;
            // The step starts from the item last selected and may turn the page through TurnPage,
            // so the buttons are then updated from cursor and not from c.
            result_step(kStepHooks, display, page,
                        result_step_view{view, KindOf(view), PerPage(view), c},
                        id == kEventPrevId ? -1 : 1);
            eventresult_update_prev_next(display, page, view, State().cursor[view]);
            return true;
        case kEventExportAllId:
            SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
            SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
            export_kind = kExportKindResults;
            export_create(page);
            return true;
        case kEventExportId:
            // Only checked results are exported; with none the user is told.
            if (searchresult_get_checks(view, nullptr) > 0) {
                export_kind = kExportKindResults;
                export_create(page);
            } else {
                show_msg_box(page, "searchresult", "export_err_nofile", MSGBOX_ICON_INFO);
            }
            return true;
        case kResultCancelId:
            close_host_window(page);
            return true;
        case kEventProgressId:
            area_playback().skip(display, page, wParam);
            return true;
        default:
            return false;
    }
}

// Called by each tab's init for its own page, so both pages have controls with the same ids and a
// control is looked up through its page. The total is shown last because its text control comes
// with kInfoTable.
void eventresult_create_common(HWND page, int view) {
    create_rows(page, kCancelTable);
    if (layout_record(kSection, "graph_box")) result_create_page_bar(page, State().box);
    create_rows(page, kCommonTable);
    if (const HWND bar = result_control(page, kEventProgressId))
        SendMessage(bar, TRACKBAR_SET_RANGE, 0, kProgressMax);
    result_create_transport(
        page, kSection, {kEventStopId, kEventPlayId, kEventPauseId, kEventPrevId, kEventNextId});
    create_rows(page, kInfoTable);
    eventresult_show_total_size(page, view);
}

void eventresult_paint_frames(HWND page, HDC dc, bool box) {
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
    // A box from 10 to 50 is drawn with corners 9 and 50, which puts the line around the content
    // instead of on its first column and row.
    auto frame = [dc](RECT rc) { Rectangle2(dc, rc.left - 1, rc.top - 1, rc.right, rc.bottom); };
    const int display = CurrentDisplayIndex;
    if (layout_record(kSection, "pic_frame_pos"))
        frame(result_scaled_rect(kSection, "pic_frame_pos", display));
    if (layout_record(kSection, "btn_bg")) frame(result_scaled_rect(kSection, "btn_bg", display));
    if (box) frame(State().box);
    // Playing: the picture comes through the live view's video hole.
    if (State().play_state != kPlayStateStopped) {
        publish_video_area(page, dc, State().preview);
        return;
    }
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
    FillBox(dc, State().preview.left, State().preview.top,
            State().preview.right - State().preview.left,
            State().preview.bottom - State().preview.top);
    PaintPreview(page, dc);
}

} // extern "C"

namespace {

// The page number is changed first because the refill and the load work out their first result
// from it. The list needs its own selection afterwards, as ListRefill ends on row 0; the thumbnail
// load selects by itself from cursor. step isn't checked against the page count here, so the
// caller must ask for an existing page.
void TurnPage(int display, HWND page, int view, int step, int item) {
    const int kind = KindOf(view);
    searchresult_set_page(kind, searchresult_get_page(kind) + step);
    if (view == kResultViewList) {
        ListRefill(display, page);
        State().previous[1] = -1;
        eventresult_select_item(display, page, view, item);
    } else {
        State().cursor[0] = item;
        State().previous[0] = -1;
        eventresult_graph_load(display, page);
    }
}

} // namespace
