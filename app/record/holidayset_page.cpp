// The record frame's holiday page: the device's 32 holidays with their
// number, name, state, start and end, and an edit picture; a row opens the
// holiday editor, after which the row is read again from the device. The
// page keeps nothing of its own: every fill reads the device anew.
#include <cstdio>
#include <cstring>

#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/record/holiday_pages.h"
#include "app/record/manual_device.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/ime.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace {

constexpr int kSetIcon = 3; // list_icons: "listv_bmp_set"
constexpr DWORD kListStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL |
                             LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;

// The order fixes the column numbers used by SetCell: 0 is the number, 1 to 4 are name, state,
// start and end. The edit picture goes to kHolidayEditColumn, which ListNotify also uses to
// recognise a click on it.
const list_column_desc kColumns[kHolidayColumns] = {
    {"list_no", 0, nullptr},    {"list_name", 0, nullptr}, {"list_status", 0, nullptr},
    {"list_start", 0, nullptr}, {"list_end", 0, nullptr},  {"list_edit", 0, nullptr}};

const control_row kRows[] = {
    settings_exit_button("close"),
    foot_button("add", kHolidayAddId, kFootButtonStyle, kFootScaleExStyle),
    {.key = "holidaylist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kHolidayListId,
     .style = kListStyle,
     .ex_style = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W,
     .text = "List View"},
};
constexpr row_table kTable = row_table_of(kHolidaysetSection, kRows);

HWND List(HWND page) {
    return GetDlgItem(page, kHolidayListId);
}

// Rows are twice the font height, or one and a half times on an auxiliary output, rounded down: a
// font of 15 gives 30 or 22.
int RowHeight() {
    const int font = get_display_font_height(CurrentDisplayIndex);
    return IsAuxOutput(CurrentDisplayIndex) ? font * 3 / 2 : font * 2;
}

// Sets one cell by row handle and column. Passing an image marks the cell as a bitmap cell;
// without one the text alone is used.
void SetCell(HWND list, HLVROW row, int column, const char* text, void* image = nullptr) {
    ListViewSubItemRecord cell{};
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = image;
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// Columns 1 to 4: name, state, start and end.
void SetHolidayCells(HWND list, HLVROW row, const holiday_entry& entry) {
    char text[kHolidayTextSize];
    holiday_name(entry, text);
    SetCell(list, row, 1, text);
    // The words for on and off come from the layout. Without the record or its caption the cell is
    // empty.
    const ControlResource* state =
        layout_record(kHolidaysetSection, entry.enabled ? "holidaystatus_on" : "holidaystatus_off");
    SetCell(list, row, 2, state && state->caption ? state->caption : "");
    holiday_cell_text(entry, false, text);
    SetCell(list, row, 3, text);
    holiday_cell_text(entry, true, text);
    SetCell(list, row, 4, text);
}

} // namespace

// Rebuilds the whole list from the device. The page calls it when it is created; after an edit
// only the one row is refreshed.
void holidayset_fill_list(HWND page) {
    const HWND list = List(page);
    if (!IsWindow(list)) return;
    holiday_entry rows[SIM_HOLIDAY_COUNT];
    read_holiday_list(CurrentDisplayIndex, rows);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    for (int i = 0; i < SIM_HOLIDAY_COUNT; ++i) {
        ListViewItemRecord item{};
        // The item's value is the index into the device's list, from 0, while the number shown in
        // column 0 starts at 1.
        item.value = i;
        item.height = RowHeight();
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // Both null and -1 count as a failed insertion. The row is skipped and the remaining
        // holidays are still added.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        char number[16];
        snprintf(number, sizeof number, "%d", i + 1);
        SetCell(list, row, 0, number);
        SetHolidayCells(list, row, rows[i]);
        SetCell(list, row, kHolidayEditColumn, "", &list_icons[kSetIcon]);
    }
}

namespace {

// Rewrites columns 1 to 4 of an existing row. The number and the edit picture do not depend on the
// holiday, so they stay.
void holidayset_refresh_row(HWND page, int index, HLVROW row) {
    if (index < 0 || index >= SIM_HOLIDAY_COUNT) return;
    holiday_entry rows[SIM_HOLIDAY_COUNT];
    read_holiday_list(CurrentDisplayIndex, rows);
    SetHolidayCells(List(page), row, rows[index]);
}

// Hands the row to the editor through holidayedit_row and keeps the frame disabled while the
// editor is open. Afterwards the row is read back from the device, not taken from the editor, so
// after a refused write it still shows what the device holds.
void Edit(settings_page& s, int index, HLVROW row) {
    holidayedit_row = index;
    const HWND frame = s.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    holidayedit_create(s.page);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    if (holidayedit_changed) holidayset_refresh_row(s.page, index, row);
}

// The selected row and its index; null when there is none.
HLVROW Selected(HWND list, int* index) {
    *index = -1;
    // The list writes the selected index through the last argument. It was set to -1 before, so an
    // index left untouched means that nothing is selected.
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(index)));
    return *index >= 0 ? row : nullptr;
}

int ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    // Two notifications open the editor: a double click and a click in the edit column.
    if (code != LISTVIEW_NOTE_DBLCLK && code != LISTVIEW_NOTE_CELL_BASE + kHolidayEditColumn)
        return 0;
    // The callback receives only the list, so the page's state is found through the list's parent.
    settings_page* s = settings_page_of(GetParent(list));
    int index = -1;
    const HLVROW row = Selected(list, &index);
    if (s && row) Edit(*s, index, row);
    return 0;
}

// The edit key opens the editor on the list's selected row.
void holidayset_edit_row(settings_page& s) {
    const HWND list = List(s.page);
    // The key works only while the list has the focus; on another control it does nothing, not
    // even show the message below.
    if (!IsWindow(list) || GetFocusChild(s.page) != list) return;
    int index = -1;
    const HLVROW row = Selected(list, &index);
    if (!row) {
        show_msg_box(s.page, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    Edit(s, index, row);
}

void Create(settings_page& s) {
    // The icons come first because the fill passes one of them to each row, and the columns must
    // exist before cells are set in them.
    load_list_icons();
    add_list_columns(s.page, kHolidayListId, kHolidaysetSection, kColumns, kHolidayColumns, 0);
    if (const HWND list = List(s.page); IsWindow(list)) SetNotificationCallback(list, ListNotify);
    holidayset_fill_list(s.page);
    // The add button is part of the rows but stays hidden, as the device's list has a fixed number
    // of holidays.
    if (const HWND add = s.item(kHolidayAddId); IsWindow(add)) ShowWindow(add, SW_HIDE);
}

bool OnMessage(settings_page& s, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    // Answers true only for the edit key, which is then handled even if no editor opened.
    if (message != WMSG_KEY_DOWN || wParam != SCANCODE_NVR_EDIT) return false;
    holidayset_edit_row(s);
    *result = 0;
    return true;
}

const settings_part kPart{
    .sheet_key = "tab_holidayset",
    .tab_key = "tab_holidayset_holiday",
    .rows = kTable,
    .create = Create,
    .on_message = OnMessage,
};

} // namespace

// Reads the device's 32 rows into rows, which must have room for all of them. Answers false when
// every byte is zero, which is how a failed read is recognised.
bool read_holiday_list(int display, holiday_entry* rows) {
    // Cleared first, so that a nonzero byte found below can only come from this read.
    std::memset(rows, 0, sizeof(holiday_entry) * SIM_HOLIDAY_COUNT);
    const auto* context = static_cast<const display_context*>(get_display_context(display));
    // The request's own answer is ignored, because the middleware answers -1 even when it has
    // filled the rows. Without a display context the login is 0.
    manual_recorder().read_holidays(context ? context->user_handle : 0, rows);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows);
    for (size_t i = 0; i < sizeof(holiday_entry) * SIM_HOLIDAY_COUNT; ++i)
        if (bytes[i]) return true;
    return false;
}

const page_descriptor holidayset_page{
    .section = kHolidaysetSection,
    .window_key = "win_holidayset",
    .create = settings_page_create,
    .settings = &kPart,
};
