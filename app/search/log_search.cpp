// The log search page.
#include "app/search/log_search.h"

#include <array>
#include <cstdio>
#include <vector>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/menu_frame.h"
#include "app/search/export_dialog.h"
#include "app/search/log_condition.h"
#include "app/search/log_types.h"
#include "app/search/result_window_hooks.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/font.h"
#include "ov/video.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | WSTYLE_NO_FRAME_HILITE | BUTTON_TYPE_PUSH;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
constexpr DWORD kScaleXW = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr int kOverloadTextSize = 128;

// The head of the single column carries a check box, which logsearch_fill_minor_tree sets after
// each fill to match the ticked rows.
const list_column_desc kMinorColumns[] = {
    {"listv_minortype", LISTVIEW_COL_HEAD_CHECK, compare_list_none},
};

// The order counts: CreateControls takes row 0 as the major box, CreateMinorList takes row 1, and
// everything from row 2 on is created as a button. A new row put in before the buttons would shift
// these fixed indexes.
constexpr control_row kRows[] = {
    {"majortype", COMBOBOX_CLASS_NAME, kLogMajorComboId, kComboStyle, kScaleXW, true},
    {.key = "minortype",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kLogMinorListId,
     .style = kListStyle,
     .ex_style = kScaleXW,
     .text = "List View"},
    foot_button("exportall", kLogExportAllId, kButtonStyle, kScaleXW),
    foot_button("search", kLogSearchId, kButtonStyle, kScaleXW),
    foot_button("close", kLogCloseId, kButtonStyle, kScaleXW),
};
constexpr row_table kTable = row_table_of(kLogSection, kRows);

void CreateMinorList(HWND tab) {
    const HWND list = create_row(tab, kTable, kRows[1]);
    if (list == HWND_INVALID) return;
    add_list_columns(tab, kLogMinorListId, kLogSection, kMinorColumns, 1, 0);
}

// Each time row takes its height on the page from its title's layout record, and without that
// record the whole row is left out. The last argument, 1 for the start and 0 for the end, is the
// same number logsearch_build_condition uses to read the value back.
void CreateTimeRows(HWND tab) {
    if (const ControlResource* r = layout_record(kLogSection, "starttime_title"))
        create_time_range_row(tab, kLogSection, "starttime_title", "starttime_date",
                              "starttime_time", r->y, kScaleXW, kScaleXW, kScaleXW, 1);
    if (const ControlResource* r = layout_record(kLogSection, "endtime_title"))
        create_time_range_row(tab, kLogSection, "endtime_title", "endtime_date", "endtime_time",
                              r->y, kScaleXW, kScaleXW, kScaleXW, 0);
}

// The time rows are not part of kTable, so they are created between the list and the buttons, and
// the loop then takes the table up again at index 2.
void CreateControls(HWND tab) {
    create_row(tab, kTable, kRows[0]);
    CreateMinorList(tab);
    CreateTimeRows(tab);
    for (int i = 2; i < kTable.count; ++i)
        create_row(tab, kTable, kRows[i]);
}

HWND MinorList(HWND tab) {
    return GetDlgItem(tab, kLogMinorListId);
}

void InitValues(HWND tab) {
    init_time_range_fields(tab, kTimeRangeStartTimeId);
    init_time_range_fields(tab, kTimeRangeEndTimeId);
    logsearch_fill_major_combo(tab, kLogMajorComboId);
    // The box's index serves as the major type itself: kLogMajorAll is the index here and the
    // major in the next call, and OnCommand passes the current index straight to the fill. The
    // entries of the box must therefore stay in the order of the majors.
    SendDlgItemMessage(tab, kLogMajorComboId, COMBO_SET_CUR_INDEX, kLogMajorAll, 0);
    logsearch_fill_minor_tree(MinorList(tab), kLogMajorAll);
}

// Goes from the tab to the page that owns its sheet and from there to the window hosting that
// page. Without an owning page the answer is HWND_INVALID, and callers then skip closing,
// disabling or enabling the frame.
HWND FrameOf(HWND tab) {
    const HWND page = sheet_tab_owner(tab);
    return page && page != HWND_INVALID ? GetHosting(page) : HWND_INVALID;
}

// Key 154 ticks or unticks the chosen row; key 155 ticks or unticks them all.
bool OnListKey(HWND tab, WPARAM key) {
    const HWND list = MinorList(tab);
    if (list == HWND_INVALID || GetFocusChild(tab) != list) return false;
    // A key the list helper does not know gives false, so LogTabProc passes it on to the window
    // tail.
    return check_list_key(tab, list, static_cast<int>(key), "commons") != kListKeyOther;
}

void OnCommand(HWND tab, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    if (id == kLogCloseId) {
        if (const HWND frame = FrameOf(tab); frame != HWND_INVALID)
            SendNotifyMessage(frame, WMSG_CLOSE, 0, 0);
    } else if (id == kLogMajorComboId && HIWORD(wParam) == COMBO_NOTE_CHANGED) {
        const auto major =
            static_cast<int>(SendDlgItemMessage(tab, kLogMajorComboId, COMBO_GET_CUR_INDEX, 0, 0));
        // The refill ticks every row again, so ticks the user removed under the previous major are
        // not kept.
        logsearch_fill_minor_tree(MinorList(tab), major);
    } else if (id == kLogExportAllId) {
        // Must be set before export_create, which is given only the tab and no kind.
        export_kind = kExportKindLogSearch;
        const HWND frame = FrameOf(tab);
        // The frame takes no input for as long as export_create runs, and is enabled again once it
        // returns.
        if (frame != HWND_INVALID) EnableWindow(frame, FALSE);
        export_create(tab);
        if (frame != HWND_INVALID) EnableWindow(frame, TRUE);
    } else if (id == kLogSearchId) {
        logsearch_run(MainDisplayIndex, tab);
    }
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background};

LRESULT LogTabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // The controls come first, because InitValues reaches them by their ids. The message
            // then still goes on to the window tail.
            CreateControls(tab);
            InitValues(tab);
            break;
        case WMSG_COMMAND:
            OnCommand(tab, wParam);
            return 0;
        case WMSG_KEY_DOWN:
            if (OnListKey(tab, wParam)) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

constexpr sheet_tab kTabs[] = {{"tab_logsearch_log", LogTabProc}};
constexpr property_sheet kSheet{.section = kLogSection,
                                .key = "tab_logsearch",
                                .style = kSheetStyle,
                                .untitled_when_missing = true};

void CreateLogSearch(HWND page) {
    build_property_sheet(page, kSheet, kTabs);
}

// A row of the minor list: its check box ticked and its caption, as tall as
// the other lists of the display.
void AddMinorRow(HWND list, const log_minor_row& minor) {
    const int display = CurrentDisplayIndex;
    const LogFont* font = g_SysLogFont[display == MainDisplayIndex ? SYSFONT_WINDOW : SYSFONT_AUX];
    // A missing font counts as size 0 and so gives a row height of 0. A size of 24 gives 36 on an
    // auxiliary output and 48 elsewhere.
    const int size = font ? font->size : 0;
    ListViewItemRecord item{};
    // ReadTicks gets this value back from the list and casts it to unsigned again, so the minor
    // type's bits survive the signed field.
    item.value = static_cast<int32_t>(minor.value);
    item.height = IsAuxOutput(display) ? size * 3 / 2 : size * 2;
    const LRESULT row = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (row == -1) return;
    // A minor type without a layout record or caption still gets its row, with empty text and a
    // tick, and so still takes part in the search.
    const char* caption = nullptr;
    if (const ControlResource* r = layout_record(kLogSection, minor.key)) caption = r->caption;
    ListViewSubItemRecord cell{};
    cell.flags = LISTVIEW_CELL_CHECK;
    cell.text = const_cast<char*>(caption ? caption : "");
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
    SendMessage(list, LISTVIEW_CHECK_ITEM, 0, row);
}

// Unticked rows are returned as well, in list order, so that build_log_condition can tell a fully
// ticked list from a partly ticked one. Without a list the result is empty.
std::vector<log_minor_tick> ReadTicks(HWND list) {
    std::vector<log_minor_tick> ticks;
    if (list == HWND_INVALID) return ticks;
    const auto count = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    // A negative count is taken as 0: cast to size_t, -1 would ask for an enormous reservation.
    // The loop below then does not run either.
    ticks.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<uint32_t>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, i, 0));
        const bool ticked = SendMessage(list, LISTVIEW_GET_CHECK, i, 0) == 1;
        ticks.push_back(log_minor_tick{value, ticked});
    }
    return ticks;
}

// Without the major box no major counts as whole.
int ChosenMajor(HWND tab) {
    const HWND combo = GetDlgItem(tab, kLogMajorComboId);
    if (combo == HWND_INVALID) return -1;
    return static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
}

void SetBusy(bool busy) {
    SetCursorEx(GetSystemCursor(busy ? IDC_WAIT : IDC_ARROW), FALSE);
}

} // namespace

const page_descriptor logsearch_page{
    .section = kLogSection,
    .window_key = "win_logsearch",
    .create = CreateLogSearch,
};

extern "C" {

void logsearch_fill_minor_tree(HWND list, int major) {
    // Callers pass the result of GetDlgItem unchecked, so a missing list is caught here.
    if (!list || list == HWND_INVALID) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SetBusy(true);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    std::array<log_minor_row, kLogMinorMax> rows{};
    const int count = log_minor_list(major, rows.data(), static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i)
        AddMinorRow(list, rows[static_cast<size_t>(i)]);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    SetBusy(false);
    // Comes after the rows, since AddMinorRow has ticked each of them and the head's box should
    // show the same.
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, 1, 0);
}

// Gathers the ticks, both times and the major from the tab's controls, packs them into a condition
// and runs the search. The page keeps no copy of these values, so every search takes what the
// controls hold at that moment.
int logsearch_build_condition(HWND tab) {
    const std::vector<log_minor_tick> ticks = ReadTicks(MinorList(tab));
    int64_t start = 0;
    int64_t end = 0;
    get_time_range_value(tab, 1, &start);
    get_time_range_value(tab, 0, &end);
    log_search_condition condition;
    const int built = build_log_condition(ChosenMajor(tab), ticks.data(),
                                          static_cast<int>(ticks.size()), start, end, &condition);
    // Anything but 0 means that no condition was built; that code becomes the answer and no search
    // is run.
    if (built != 0) return built;
    return run_log_search(condition);
}

// The whole search runs inside this call, and its answer decides whether a box, the result window
// or both follow.
void logsearch_run(int display, HWND tab) {
    SetBusy(true);
    // Idle closing is off only while the search runs. It is switched back on before the answer is
    // looked at, so the early return below cannot leave it off.
    set_idle_close_allowed(display, 0);
    const int result = logsearch_build_condition(tab);
    set_idle_close_allowed(display, 1);
    SetBusy(false);
    if (result <= 0 || result == kLogEndBeforeStart) {
        logsearch_report_error(display, tab, result);
        // Of the answers reported here, only kLogTooMany goes on: after its box the result window
        // still opens. The others leave the user on the search page.
        if (result != kLogTooMany) return;
    }
    const HWND frame = FrameOf(tab);
    // The frame stays disabled until the result window returns, and logresult_open_detail counts
    // on that when it opens the detail without disabling the frame itself.
    if (frame != HWND_INVALID) EnableWindow(frame, FALSE);
    // Goes through the hook table, so this page does not call the result window directly.
    result_windows().open_log_results(tab);
    if (frame != HWND_INVALID) EnableWindow(frame, TRUE);
}

int logsearch_report_error(int display, HWND tab, int code) {
    switch (code) {
        case kLogTooMany: {
            char text[kOverloadTextSize] = {};
            // The caption is itself a format that takes the limit twice, and "dd" tells
            // FormatChecked of the two integers. Without a caption text stays empty, and the box
            // is shown all the same.
            if (const ControlResource* r = layout_record(kLogSection, "logoverload");
                r && r->caption)
                FormatChecked(text, sizeof text, r->caption, "dd", kLogResultLimit,
                              kLogResultLimit);
            show_msg_box_text(tab, text, kMsgBoxInfo);
            if (get_preview_mode(display) != 0) SetBusy(false);
            return 0;
        }
        case kLogNoMinor:
            show_msg_box(tab, kLogSection, "search_err_minor", kMsgBoxInfo);
            // Puts the focus on the list after the box, where the user has to tick at least one
            // row before searching again.
            SetFocusChild(MinorList(tab));
            return -1;
        case kLogEndBeforeStart:
            show_msg_box(tab, kLogSection, "search_err_time", kMsgBoxInfo);
            return -1;
        default:
            // Every code without a case of its own ends in this one box, so the user is not told
            // which of them it was.
            show_msg_box(tab, kLogSection, "nologfile", kMsgBoxInfo);
            return -1;
    }
}

} // extern "C"
