// The face, plate and behaviour result window and its list tab.
#include "app/search/faceresult_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/foot_buttons.h"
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
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/menu_usage.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/search/result_bar.h"
#include "app/search/result_pictures.h"
#include "app/search/result_controls.h"
#include "app/search/result_steps.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Both the layout records and the pictures are looked up under this one section name, so the keys
// in the row tables below are relative to it.
constexpr const char* kSection = "faceresult";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y |
                                 WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kBoxStyle = kVisibleChild | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
// Used both as the trackbar's range and as the end of the scale; faceresult_play_item puts the
// position back to 0 for each clip.
constexpr int kProgressMax = 100;
// The seconds a played result starts before and ends after its hit.
constexpr int64_t kPlayMargin = 5;
// The plate-country column: bit 0 of capability byte 170.
constexpr uint32_t kPlateCountryBit = 1u << 16;
// The window's row in the menu-usage table.
constexpr int kMenuUsageGroup = 2;
constexpr int kMenuUsageItem = 1;

// Set while the dialog handles WMSG_INIT_DIALOG and put back to HWND_INVALID by Forget.
// faceresult_show reads it to choose between opening a window and refreshing the open one, and
// State() finds the window's state through it.
HWND g_window = HWND_INVALID;

// Callers never need a null check: when g_window has no state they get the static fallback
// instead. Whatever is written to that fallback stays in it, so code that means the open window's
// state must run while g_window is still set.
faceresult_state& State() {
    static faceresult_state closed;
    if (faceresult_state* s = window_state<faceresult_state>(g_window)) return *s;
    return closed;
}

// Throughout this code t is the tab: 0 for the pictures, 1 for the list. Each has its own result
// kind, so the two tabs keep separate page numbers in the shared paging functions.
int KindOf(int t) {
    return t == 0 ? kFaceGraphResultKind : kFaceListResultKind;
}

int PerPage(int t) {
    return t == 0 ? faceresult_cells(MainDisplayIndex) : kListPageRows;
}

// The overall index is zero-based, so with 3 results index 2 passes (2 + 1 <= 3) and index 3
// fails; with no results nothing passes. Only the overall index is tested, not whether i lies
// within one page.
bool Exists(int display, int t, int i) {
    if (t < 0 || t > 1) return false;
    const int index = faceresult_item_index(t, i);
    return index >= 0 && index + 1 <= faceresult_count(display);
}

// Without an ability record the answer is false, and plate searches then use the table without the
// country column.
bool PlateCountry() {
    return g_dev_ability && (g_dev_ability->features1 & kPlateCountryBit) != 0;
}

// The list columns by search kind; each table ends with the play cell.
const list_column_desc kBehaviourColumns[] = {{"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
                                              {"listv_starttime", 0, nullptr},
                                              {"listv_bh", 0, nullptr},
                                              {"listv_play", 0, nullptr}};
const list_column_desc kFaceColumns[] = {{"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
                                         {"listv_starttime", 0, nullptr},
                                         {"listv_similar", 0, nullptr},
                                         {"listv_play", 0, nullptr}};
const list_column_desc kPlateCountryColumns[] = {{"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
                                                 {"listv_starttime", 0, nullptr},
                                                 {"listv_country", 0, nullptr},
                                                 {"listv_plateno", 0, nullptr},
                                                 {"listv_platetype", 0, nullptr},
                                                 {"listv_play", 0, nullptr}};
const list_column_desc kPlateColumns[] = {{"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
                                          {"listv_starttime", 0, nullptr},
                                          {"listv_plateno", 0, nullptr},
                                          {"listv_platetype", 0, nullptr},
                                          {"listv_play", 0, nullptr}};
// The length of the widest table, kPlateCountryColumns. AddRows sizes its text buffer from it, so
// a longer table needs a larger value here as well as a new count in faceresult_list_columns.
constexpr int kMaxColumns = 6;

// The pointer carries no length. It has to be used together with faceresult_list_columns called
// with the same kind and country flag; a kind that gives null here gives 0 there.
const list_column_desc* ColumnsOf(int kind, bool country) {
    switch (kind) {
        case kSearchKindBehaviour:
            return kBehaviourColumns;
        case kSearchKindFaces:
        case kSearchKindFaces2:
            return kFaceColumns;
        case kSearchKindPlates:
            return country ? kPlateCountryColumns : kPlateColumns;
        default:
            return nullptr;
    }
}

// The window's place, the list's box and the big picture in its frame, on
// the display's screen.
void PlaceBoxes(int display) {
    // The list's box is stored first because the big picture falls back on it when the layout has
    // no pic_frame_pos record.
    State().box = result_scaled_rect(kSection, "face_box", display);
    const RECT around = layout_record(kSection, "pic_frame_pos")
                            ? result_scaled_rect(kSection, "pic_frame_pos", display)
                            : State().box;
    State().big = result_preview_rect(around, display);
}

void ResetVideoArea() {
    faceresult_reset_video_area();
}

// Reached both from the close handler and through kTail. The comparison lets only the first call
// for a window do the work, since g_window no longer matches afterwards.
void Forget(HWND window) {
    if (g_window != window) return;
    // The picture worker ends before its pictures go.
    faceresult_stop_show_thread();
    // in_use says that the slot holds a loaded bitmap. Clearing it along with the unload keeps the
    // same bitmap from being unloaded twice.
    for (faceresult_picture_slot& slot : State().slots) {
        if (slot.in_use) UnloadBitmap(&slot.bitmap);
        slot.in_use = 0;
    }
    State().current_slot = 0;
    State().graph = HWND_INVALID;
    // This comes last because State() looks the state up through g_window; cleared earlier, the
    // resets above would land in the fallback object and leave the window's own state untouched.
    g_window = HWND_INVALID;
}

// The result page is cleared before Forget, while State() still finds this window's state, and the
// dialog is ended only after the picture worker has stopped and the bitmaps are gone.
void faceresult_on_close(HWND window) {
    State().result_page = HWND_INVALID;
    ResetVideoArea();
    Forget(window);
    EndDialog(window, 0);
}

// The transport's pictures, taken once when the window opens.
constexpr const char* kBitmapKeys[] = {"faceresult_btn_bg_bmp",   "faceresult_btn_bg_hover_bmp",
                                       "faceresult_stop",         "faceresult_play",
                                       "faceresult_pause",        "faceresult_prev",
                                       "faceresult_next",         "faceresult_stop_disable",
                                       "faceresult_play_disable", "faceresult_pause_disable",
                                       "faceresult_prev_disable", "faceresult_next_disable"};

void faceresult_init(int display) {
    for (const char* key : kBitmapKeys)
        result_bitmap_in(kSection, key);
    PlaceBoxes(display);
}

// The window's keys: the first counted key of an opening counts one use of
// the page (left only while a clip plays); left and right move between the
// tabs unless a control is in edit mode. 0 when the key was taken.
int faceresult_on_key(int display, HWND window, int key) {
    const bool counts =
        key != SCANCODE_NVR_UNCOUNTED &&
        (key != SCANCODE_CURSORBLOCKLEFT || get_preview_mode(display) == PREVIEW_MODE_PLAYBACK);
    // Only the counting depends on the test above; the key is handed to the tab switch whether or
    // not it counted.
    if (counts) count_pending_menu_usage(display, kMenuUsageGroup, kMenuUsageItem);
    return switch_tab_by_key(window, key);
}

// Messages that faceresult_proc doesn't finish itself end up in window_tail_proc with this record,
// which is how Forget can also run without a WMSG_CLOSE.
constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

constexpr sheet_tab kTabs[] = {{"tab_result_graph", faceresult_graph_page_proc},
                               {"tab_result_list", faceresult_list_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_faceresult", kSheetStyle};

// The sheet over the whole window with the picture and the list tabs
// (each only when its key exists), the picture tab shown.
void faceresult_build_tabs(HWND window) {
    build_property_sheet(window, kSheet, kTabs);
}

// A tab change makes the new page the one playback reports to; the other
// page selects its first item again when it comes back.
void faceresult_on_tab_changed(HWND window) {
    // The value -2 in prev marks a tab that has to select again. Going from the list to the
    // pictures sets prev[1] to -2; coming back finds it and selects item 0, which overwrites the
    // mark. With no results the selection returns early and the mark stays.
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    const int active = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    const HWND page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, active, 0));
    // The tab is told by its page handle and not by the active index, because a tab whose key is
    // absent isn't built and the list could then sit at index 0.
    const int t = page == State().list ? 1 : 0;
    State().result_page = page;
    State().prev[1 - t] = -2;
    if (State().prev[t] == -2) faceresult_select_item(MainDisplayIndex, page, t, 0);
}

void ShowPlayButtons(HWND page) {
    faceresult_show_play_buttons(page);
}

// ---- The list tab.

constexpr control_row kListRows[] = {{"face_box", LISTVIEW_CLASS_NAME, kFaceListId, kListStyle}};
constexpr row_table kListTable = row_table_of(kSection, kListRows);
// Rows are grouped into separate tables so that each group can be created at its own point in
// faceresult_create_list_controls, with the list, page bar and transport made in between.
constexpr control_row kFootRows[] = {
    foot_button("export", kFaceExportId, kButtonStyle),
    foot_button("cancel", kResultCancelId, kButtonStyle),
};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);
constexpr control_row kPlayerRows[] = {
    {"percentage", STATIC_CLASS_NAME, kPlayPercentId, kVisibleChild},
    {"time", STATIC_CLASS_NAME, kPlayTimeId, kVisibleChild},
    {"prograss", TRACKBAR_CLASS_NAME, kFaceProgressId, kVisibleChild},
};
constexpr row_table kPlayerTable = row_table_of(kSection, kPlayerRows);
constexpr control_row kOptionRows[] = {
    foot_button("exportbmp", kFaceExportPicturesId, kBoxStyle),
    foot_button("exportrecord", kFaceExportRecordsId, kBoxStyle),
    foot_button("export_all", kFaceExportAllId, kButtonStyle),
};
constexpr row_table kOptionTable = row_table_of(kSection, kOptionRows);
// Kept apart from the other options because this box is created only for plate searches.
constexpr control_row kPlateRows[] = {
    foot_button("exportplateinfo", kFaceExportPlateInfoId, kBoxStyle)};
constexpr row_table kPlateTable = row_table_of(kSection, kPlateRows);

void SelectRow(HWND page, int row) {
    SendDlgItemMessage(page, kFaceListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
}

// The message's return value tells whether anything is selected, and the row number comes back
// through the pointer. The result is -1 when nothing is selected.
int SelectedRow(HWND list) {
    int row = -1;
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row)))
        return -1;
    return row;
}

// One row of a result: its channel and start; the kind's own columns stay
// empty (the record carries no similarity, behaviour or plate here).
void FillRow(char* cells, int columns, const struct result_item& item) {
    // The cells lie one after another in a flat buffer, column c starting at c *
    // kListCellTextSize. The buffer is reused for each row, so it is zeroed first; columns from
    // the third on then read as empty strings. At least two columns are needed for the writes
    // below.
    std::memset(cells, 0, static_cast<size_t>(columns * kListCellTextSize));
    format_channel_short_name(item.channel, cells);
    format_date_time(item.start, cells + kListCellTextSize, kListCellTextSize);
}

// first is the zero-based index in the whole result and i the row on the page: with first at 200,
// row 5 shows result 205. Search kinds without a column table add nothing.
void AddRows(int display, HWND list, int first, int rows) {
    const int kind = search_kind_of(display);
    const list_column_desc* table = ColumnsOf(kind, PlateCountry());
    if (!table) return;
    const int columns = faceresult_list_columns(kind, PlateCountry());
    std::array<char, kMaxColumns * kListCellTextSize> cells{};
    for (int i = 0; i < rows; ++i) {
        struct result_item item {};
        // A nonzero return means the result couldn't be read; it gets no row and the loop goes on
        // with the next one.
        if (face_result_item(first + i, &item) != 0) continue;
        FillRow(cells.data(), columns, item);
        add_list_rows(list, i, columns, cells.data());
    }
}

// For check and cell notifications value is the row concerned. Selection changes and double clicks
// ask the list for its selected row instead and do nothing when there is none.
int faceresult_list_notify(HWND list, intptr_t, int code, uintptr_t value) {
    const HWND page = GetParent(list);
    const int display = MainDisplayIndex;
    const int kind = search_kind_of(display);
    const int row = static_cast<int>(static_cast<intptr_t>(value));
    switch (code) {
        case LISTVIEW_NOTE_SEL_CHANGED:
            if (const int selected = SelectedRow(list); selected >= 0)
                faceresult_select_item(display, page, 1, selected);
            return 0;
        case LISTVIEW_NOTE_DBLCLK:
            if (const int selected = SelectedRow(list); selected >= 0)
                faceresult_play_item(display, page, 1, selected);
            return 0;
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            faceresult_select_for_export(1, display, row, code == LISTVIEW_NOTE_CHECKED);
            return 0;
        case LISTVIEW_NOTE_ALL_CHECKED:
        case LISTVIEW_NOTE_ALL_UNCHECKED:
            // The header box acts on the current page only. Exists leaves out the rows past the
            // last result, so a short last page doesn't put missing results into the export
            // selection.
            for (int i = 0; i < kListPageRows; ++i)
                if (Exists(display, 1, i))
                    faceresult_select_for_export(1, display, i, code == LISTVIEW_NOTE_ALL_CHECKED);
            return 0;
        default:
            break;
    }
    // A click on the play cell, the last column of the kind's layout.
    const int columns = faceresult_list_columns(kind, PlateCountry());
    // Cell codes count up from the base by column: faces have 4 columns, so their play cell is
    // base + 3, and plates with a country have 6, so theirs is base + 5. The test for columns > 0
    // keeps a kind without columns from matching base - 1.
    if (columns > 0 && code == LISTVIEW_NOTE_CELL_BASE + columns - 1)
        faceresult_play_item(display, page, 1, row);
    return 0;
}

// Expects State().box to be set already, as the page bar is placed by it. The rows themselves are
// added later by faceresult_reload_list.
void faceresult_create_list_controls(int display, HWND page) {
    create_rows(page, kFootTable);
    const int kind = search_kind_of(display);
    // The callback is attached before any row exists, so notifications from the first fill already
    // reach faceresult_list_notify.
    if (const HWND list = create_row(page, kListTable, kListRows[0]); list != HWND_INVALID) {
        SetNotificationCallback(list, faceresult_list_notify);
        if (const list_column_desc* table = ColumnsOf(kind, PlateCountry()))
            add_list_columns(page, kFaceListId, kSection, table,
                             faceresult_list_columns(kind, PlateCountry()), 1);
    }
    if (layout_record(kSection, "face_box")) result_create_page_bar(page, State().box);
    faceresult_create_player(page);
    create_rows(page, kOptionTable);
    if (kind == kSearchKindPlates) create_rows(page, kPlateTable);
    // Done after all the controls are created, so the page opens with the focus on the cancel
    // button.
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
}

// Fits faceresult_reload_list to the callback signature searchresult_goto_page takes; the two
// message parameters aren't needed.
void ReloadFromBar(int display, HWND page, WPARAM, LPARAM) {
    faceresult_reload_list(display, page);
}

// Returns true when the command belonged to the page bar, which stops ListCommand from offering it
// to the shared commands.
bool ListPageBar(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    const int kind = kFaceListResultKind;
    // Tested before the notification code is looked at, since the go-to-page handler receives the
    // whole wParam and sorts out the notification itself.
    if (id == kPageGoId) {
        searchresult_goto_page(display, kind, page, wParam, lParam, ReloadFromBar);
        return true;
    }
    if (HIWORD(wParam) != 0) return false;
    // Three outcomes: a negative value means the id isn't a page button and the command goes on to
    // other handlers, 0 means it was one but there is nothing to reload, and a positive value
    // means the page changed and the list must be filled again.
    const int turned = searchresult_turn_page(kind, id);
    if (turned < 0) return false;
    if (turned > 0) faceresult_reload_list(display, page);
    return true;
}

bool ListCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    return ListPageBar(display, page, wParam, lParam) ||
           faceresult_shared_command(display, page, 1, wParam, lParam);
}

// Handles the commands both tabs have in common, and returns false for an id it doesn't know so
// that the caller can pass the message on. t indexes prev and must be 0 or 1;
// faceresult_shared_command checks that before calling.
bool SharedCommand(int display, HWND page, int t, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    const bool plain = HIWORD(wParam) == 0;
    switch (id) {
        case kResultCancelId:
            close_host_window(page);
            return true;
        case kFaceProgressId:
            area_playback().skip(display, page, wParam);
            return true;
        case kFaceStopId:
            State().play_state = kPlayStateStopped;
            ShowPlayButtons(page);
            return true;
        case kFacePlayId:
            if (!plain) return true;
            // prev[t] is the item last selected on this tab. In the paused state no new clip is
            // requested and only the focus moves.
            if (State().play_state != kPlayStatePaused)
                faceresult_play_item(display, page, t, State().prev[t]);
            if (const HWND pause = result_control(page, kFacePauseId)) SetFocusChild(pause);
            return true;
        case kFacePauseId:
            if (plain && State().play_state != kPlayStatePaused)
                if (const HWND play = result_control(page, kFacePlayId)) SetFocusChild(play);
            return true;
        // The notification code is passed along unfiltered here because Step is the one that drops
        // everything but a plain click.
        case kFacePrevId:
            faceresult_prev_item(display, page, HIWORD(wParam), t);
            return true;
        case kFaceNextId:
            faceresult_next_item(display, page, HIWORD(wParam), t);
            return true;
        case kFaceExportAllId:
            faceresult_export_all(page);
            return true;
        case kFaceExportId:
            faceresult_export(page, t);
            return true;
        // A change to one of the boxes has the options of the page read again as a whole, so there
        // is no separate handling per box.
        case kFaceExportPicturesId:
        case kFaceExportRecordsId:
        case kFaceExportPlateInfoId:
            faceresult_read_export_options(page);
            return true;
        default:
            return false;
    }
}

// The selected row's number and handle; -1 and 0 without one, when the
// user is told to choose one.
int SelectedOrTell(HWND page, HWND list, LPARAM* handle) {
    // The list is asked twice because callers need both answers: the row number for the selection
    // and export functions, and the item handle for the check messages.
    const int row = SelectedRow(list);
    *handle = static_cast<LPARAM>(SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, 0));
    if (row >= 0 && *handle) return row;
    show_msg_box(page, "commons", "itemselect", MSGBOX_ICON_INFO);
    return -1;
}

void faceresult_play_selected_row(int display, HWND page, HWND list) {
    LPARAM handle = 0;
    if (const int row = SelectedOrTell(page, list, &handle); row >= 0)
        faceresult_play_item(display, page, 1, row);
}

// Ticks or unticks the selected row (unticking clears the header box too).
void faceresult_toggle_row_check(int display, HWND page, HWND list) {
    LPARAM handle = 0;
    const int row = SelectedOrTell(page, list, &handle);
    if (row < 0) return;
    // Any answer other than 1 counts as unticked and leads to the ticking branch. Both branches
    // also update the export selection, which is kept outside the list control.
    if (SendMessage(list, LISTVIEW_GET_CHECK, 0, handle) == 1) {
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
        SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, handle);
        faceresult_select_for_export(1, display, row, 0);
    } else {
        SendMessage(list, LISTVIEW_CHECK_ITEM, 0, handle);
        faceresult_select_for_export(1, display, row, 1);
    }
}

// Toggles the header box and puts every row with a result into the
// selection or takes it out.
void faceresult_toggle_header_check(int display, HWND list) {
    // The header is toggled first and read back afterwards, so the rows follow its new state.
    // Anything but LISTVIEW_HEAD_CHECKED takes the page's rows out of the selection.
    SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
    const bool all = SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0) == LISTVIEW_HEAD_CHECKED;
    for (int i = 0; i < kListPageRows; ++i)
        if (Exists(display, 1, i)) faceresult_select_for_export(1, display, i, all);
}

// The remote's keys on the list while it holds the focus.
bool ListKey(int display, HWND page, int key) {
    const HWND list = result_control(page, kFaceListId);
    // With the focus on another control the key is reported as not taken, and the page's default
    // handling gets it.
    if (!list || GetFocusChild(page) != list) return false;
    switch (key) {
        case SCANCODE_NVR_PLAYBACK:
            faceresult_play_selected_row(display, page, list);
            return true;
        case SCANCODE_NVR_SWITCH:
            faceresult_toggle_row_check(display, page, list);
            return true;
        case SCANCODE_NVR_REVERSE:
            faceresult_toggle_header_check(display, list);
            return true;
        default:
            return false;
    }
}

void PaintBig(int display, HWND page, HDC dc) {
    faceresult_paint_big_picture(display, page, dc);
}

// Moves page t one page on (step 1) or back (-1) and selects item there.
void TurnPage(int display, HWND page, int t, int step, int item) {
    const int kind = KindOf(t);
    searchresult_set_page(kind, searchresult_get_page(kind) + step);
    // On the picture tab only sel is set, and prev stays as it was until the worker's refresh
    // makes the selection. The list tab is refilled and selected before this function returns.
    if (t == 0) {
        // The worker's refresh selects the item once the cells are back.
        State().sel[0] = item;
        faceresult_hide_cells(page, PerPage(0));
        faceresult_run_show_thread(display, page);
        return;
    }
    faceresult_refill_list(display, page);
    // No row has the number -1, so the selection below can't be cut short as a repeat of the same
    // row. It is set after the refill because the refill itself reads prev[1].
    State().prev[1] = -1;
    faceresult_select_item(display, page, 1, item);
}

bool StepExists(int display, int t, int item) {
    return Exists(display, t, item);
}

constexpr result_step_hooks kStepHooks{StepExists, faceresult_select_item, TurnPage};

// Starts from prev[t], the item last selected. The buttons are refreshed from sel[t] because a
// page turn on the picture tab has moved only sel at this point.
void Step(int display, HWND page, int notification, int t, int step) {
    if (notification != 0 || t < 0 || t > 1) return;
    result_step(kStepHooks, display, page,
                result_step_view{t, KindOf(t), PerPage(t), State().prev[t]}, step);
    faceresult_update_prev_next(display, page, t, State().sel[t]);
}

} // namespace

// Gives other code the same object State() returns, including the fallback while no window is
// open, so the reference shouldn't be kept across an opening or closing of the window.
faceresult_state& faceresult_shared() {
    return State();
}

void faceresult_reset_video_area() {
    // The reset is left out only when the ability record is present and has the own-video-area
    // feature; with no record it takes place.
    if (!g_dev_ability || (g_dev_ability->features3 & kFeatureOwnVideoArea) == 0)
        reset_video_area();
}

// Exactly one of the two buttons is shown: pause while playing, play when stopped or paused. Call
// it after each change of play_state, as nothing here updates the buttons by itself.
void faceresult_show_play_buttons(HWND page) {
    const bool playing = State().play_state == kPlayStatePlaying;
    result_show(page, kFacePauseId, playing);
    result_show(page, kFacePlayId, !playing);
}

// The rows are created first because the range message needs the trackbar to exist.
void faceresult_create_player(HWND page) {
    create_rows(page, kPlayerTable);
    if (const HWND bar = result_control(page, kFaceProgressId))
        SendMessage(bar, TRACKBAR_SET_RANGE, 0, kProgressMax);
    result_create_transport(page, kSection,
                            {kFaceStopId, kFacePlayId, kFacePauseId, kFacePrevId, kFaceNextId});
}

bool faceresult_shared_command(int display, HWND page, int t, WPARAM wParam, LPARAM) {
    return t >= 0 && t <= 1 && SharedCommand(display, page, t, wParam);
}

HWND faceresult_window() {
    return g_window;
}

// Gives the layout key the dialog is opened with; kinds other than behaviour and plates share the
// face window's key.
const char* faceresult_window_key(int kind) {
    if (kind == kSearchKindBehaviour) return "win_bhresult";
    if (kind == kSearchKindPlates) return "win_plateresult";
    return "win_faceresult";
}

// Each count must equal the length of the table ColumnsOf returns for the same arguments. Too
// large a count reads past the table, and any mismatch moves the play cell, which is taken to be
// the last column.
int faceresult_list_columns(int kind, bool plate_country) {
    switch (kind) {
        case kSearchKindBehaviour:
        case kSearchKindFaces:
        case kSearchKindFaces2:
            return 4;
        case kSearchKindPlates:
            return plate_country ? 6 : 5;
        default:
            return 0;
    }
}

extern "C" {

// With no window open this opens one, and its pages fill themselves as they are created. Otherwise
// both pages of the open window are brought up to date with the current results.
void faceresult_show(int display, HWND parent) {
    if (g_window == HWND_INVALID) {
        faceresult_create(parent);
        return;
    }
    faceresult_state& s = State();
    if (IsWindow(s.graph)) faceresult_repaint_cell_frames(display, s.graph, -1, s.prev[0]);
    // Each page is tested separately, since a tab without a layout key is never created. The reset
    // has to precede the reload: it returns to page 1 and works out the page count, and the refill
    // reads the page number to find its first row.
    if (const HWND list = s.list; IsWindow(list)) {
        faceresult_reset_list(display, list);
        faceresult_reload_list(display, list);
    }
    if (IsWindow(s.graph)) {
        faceresult_layout_graph(display, s.graph);
        faceresult_run_show_thread(display, s.graph);
    }
}

int faceresult_create(HWND parent) {
    searchresult_load_bitmaps();
    const modal_dialog dialog{.section = kSection,
                              .key = faceresult_window_key(search_kind_of(MainDisplayIndex)),
                              .proc = faceresult_proc,
                              .style = kDialogStyle,
                              .ex_style = kDialogExStyle,
                              .at_key = true};
    // The state is a local, so it lasts only for the run_modal_dialog call; no pointer to it may
    // be used after that call returns.
    faceresult_state state;
    run_modal_dialog(dialog, parent, state, MainDisplayIndex);
    return 0;
}

// A case that returns has dealt with the message completely, while one that breaks lets
// window_tail_proc see it as well.
LRESULT faceresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            // This must be the first step, since State() depends on g_window; otherwise the handle
            // and boxes set below would go into the fallback object.
            g_window = window;
            State().window = window;
            // Runs before the tabs are built because the list page's controls use State().box,
            // which is worked out here.
            faceresult_init(CurrentDisplayIndex);
            faceresult_build_tabs(window);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED)
                faceresult_on_tab_changed(window);
            break;
        case WMSG_KEY_DOWN:
            // A return of 0 means the key was taken, so it must not go on to the default handling.
            if (faceresult_on_key(MainDisplayIndex, window, static_cast<int>(wParam)) == 0)
                return 0;
            break;
        case WMSG_CLOSE:
            faceresult_on_close(window);
            return 0;
        case WMSG_ERASE_BACKGROUND: {
            // The shown tab erases all of its box (faceresult_erase) after
            // every erase of the window beneath it.
            const HWND tab = static_cast<HWND>(
                SendMessage(GetDlgItem(window, kPageSheetId), SHEET_GET_ACTIVE_PAGE, 0, 0));
            RECT box{};
            const bool shown = tab && tab != HWND_INVALID && IsWindowVisible(tab);
            // When no tab is shown the box stays empty and is passed with a count of 0, so no part
            // of the background is left out.
            if (shown) box = client_box_within(tab, window);
            paint_page_background_around(window, reinterpret_cast<HDC>(wParam),
                                         reinterpret_cast<const RECT*>(lParam), &box,
                                         shown ? 1 : 0);
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

LRESULT faceresult_list_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            // Stored at once, as faceresult_on_tab_changed recognises the list tab by comparing
            // with this handle.
            State().list = page;
            // The three steps depend on this order: the reset sets the page number and count, then
            // the list control is created, and only then can the reload put rows into it.
            faceresult_reset_list(display, page);
            faceresult_create_list_controls(display, page);
            faceresult_reload_list(display, page);
            break;
        case WMSG_KEY_DOWN:
            if (ListKey(display, page, static_cast<int>(wParam))) return 0;
            break;
        case WMSG_ERASE_BACKGROUND:
            faceresult_erase(page, reinterpret_cast<HDC>(wParam),
                             reinterpret_cast<const RECT*>(lParam), false);
            return 0;
        case WMSG_PAINT: {
            const HDC dc = BeginPaint(page);
            PaintBig(display, page, dc);
            EndPaint(page, dc);
            return 0;
        }
        case WMSG_COMMAND:
            if (ListCommand(display, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam);
}

// sel is the item wanted and prev the one last fully shown. An item that doesn't exist changes
// neither, so the old selection and its hit stay in place.
void faceresult_select_item(int display, HWND page, int t, int i) {
    if (!Exists(display, t, i)) return;
    faceresult_state& s = State();
    s.sel[t] = i;
    // Selecting the same item again does nothing, except for item 0. A reload sets both sel and
    // prev to 0 and then selects 0, which must still load its hit; choosing item 3 while prev is 3
    // returns here.
    if (i == s.prev[t] && i != 0) return;
    // The hit to play is the selected result's.
    struct result_item item {};
    // Emptied before the read, so that a result that can't be read doesn't leave the previous
    // one's hit behind to be played.
    s.hit = faceresult_hit{};
    if (face_result_item(faceresult_item_index(t, i), &item) == 0)
        s.hit = faceresult_hit{item.channel, item.start, item.end};
    faceresult_show_sub_picture(display, page, t, i);
    faceresult_update_prev_next(display, page, t, i);
    if (t == 0) faceresult_repaint_cell_frames(display, page, s.prev[0], s.sel[0]);
    if (t == 1) SelectRow(page, i);
    // Updated last because the frame repaint above needs the old item to restore and the new one
    // to mark.
    s.prev[t] = s.sel[t];
}

void faceresult_show_sub_picture(int display, HWND page, int t, int i) {
    if (!IsWindowVisible(page) || !Exists(display, t, i)) return;
    faceresult_state& s = State();
    int w = 0, h = 0;
    // Called with null pointers for everything but w and h, so that only the size comes back.
    draw_face_boxes(display, nullptr, nullptr, nullptr, nullptr, &w, &h, 0);
    // While a clip is playing or paused, the current slot and the big slot's size are left alone.
    if (s.play_state == kPlayStateStopped) {
        faceresult_picture_slot& big = s.slots[kFaceBigSlot];
        big.w = w;
        big.h = h;
        s.current_slot = kFaceBigSlot;
    }
    // No picture of a result can be read from the disks here.
    printf("######## get sub pic from hd error! ########\n");
}

void faceresult_update_prev_next(int display, HWND page, int t, int i) {
    // Works with the position in the whole result and the total count, so the first and last rows
    // of a page aren't treated as the ends of the results.
    const prev_next_state on = prev_next_of(faceresult_count(display), faceresult_item_index(t, i));
    result_enable(page, kFacePrevId, on.prev);
    result_enable(page, kFaceNextId, on.next);
}

void faceresult_play_item(int display, HWND page, int t, int i) {
    if (!Exists(display, t, i)) return;
    // The clip is taken from the hit stored by the last full selection, not from i, so an item has
    // to be selected before it is played. i only has to exist and sets the previous and next
    // buttons.
    const faceresult_hit hit = State().hit;
    const int channels =
        g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
    // Channels count from 1: with 4 analog and 8 IP channels, 1 to 12 are accepted. Without an
    // ability record the total is 0 and every hit is refused. The check also comes before the
    // channel is narrowed to 16 bits.
    if (hit.channel < 1 || hit.channel > channels) return;
    channel_file_request request{};
    request.channel = static_cast<uint16_t>(hit.channel);
    // A hit from second 100 to 110 asks for 95 to 115.
    request.start = hit.start - kPlayMargin;
    request.end = hit.end + kPlayMargin;
    // A search error ends the attempt only when search_report_error returns nonzero; if it returns
    // 0, the code carries on.
    if (const int code = search_run_channel_files(display, &request); code != 0)
        if (search_report_error(page, code) != 0) return;
    // The old play handle is cleared before the controls go back to their stopped look, with the
    // bar at 0 and the percentage and time texts empty.
    if (int32_t* handle = play_handle_of(display)) *handle = 0;
    State().play_state = kPlayStateStopped;
    ShowPlayButtons(page);
    faceresult_update_prev_next(display, page, t, i);
    SendDlgItemMessage(page, kFaceProgressId, TRACKBAR_SET_POS, 0, 0);
    result_set_text(page, kPlayPercentId, "");
    result_set_text(page, kPlayTimeId, "");
    // No clip can be started on the recorder here.
    playback_report_error(page, static_cast<int>(kPlayErrFailed));
}

void faceresult_prev_item(int display, HWND page, int notification, int t) {
    Step(display, page, notification, t, -1);
}

void faceresult_next_item(int display, HWND page, int notification, int t) {
    Step(display, page, notification, t, 1);
}

// Puts the list back to its starting point for a new set of results: first page, first row,
// nothing chosen for export, playback stopped. It adds no rows; that is left to
// faceresult_reload_list.
void faceresult_reset_list(int display, HWND page) {
    faceresult_state& s = State();
    s.sel[1] = s.prev[1] = 0;
    searchresult_set_page(kFaceListResultKind, 1);
    searchresult_set_page_count(kFaceListResultKind,
                                result_page_count(faceresult_count(display), kListPageRows));
    faceresult_exports().selections[1] = faceresult_selection{};
    ResetVideoArea();
    s.result_page = page;
    s.play_state = kPlayStateStopped;
}

// Fills the current page and selects its first row without changing the page number, which the
// caller has set beforehand.
void faceresult_reload_list(int display, HWND page) {
    State().sel[1] = State().prev[1] = 0;
    // The three export boxes are ticked again on each reload, so a page turned from the page bar
    // resets them. Stepping to another page with previous or next goes through
    // faceresult_refill_list directly and leaves them as they are.
    for (intptr_t id : {kFaceExportPicturesId, kFaceExportRecordsId, kFaceExportPlateInfoId})
        SendDlgItemMessage(page, id, BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
    faceresult_refill_list(display, page);
    faceresult_select_item(display, page, 1, State().sel[1]);
}

void faceresult_refill_list(int display, HWND page) {
    ShowPlayButtons(page);
    faceresult_update_prev_next(display, page, 1, State().prev[1]);
    const int kind = kFaceListResultKind;
    const int count = faceresult_count(display);
    // Page 1 starts at result 0 and page 3 at 200; a page number of 0 would give -100 and is
    // raised to 0. The 100 has to agree with kListPageRows, or pages would overlap or skip
    // results.
    const int first = std::max(0, 100 * (searchresult_get_page(kind) - 1));
    if (const HWND list = result_control(page, kFaceListId)) {
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        // Freeze and thaw must stay paired around the filling; the rows go in as one batch between
        // them.
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        // With 230 results page 3 gets 230 - 200 = 30 rows. If the results have shrunk to 150, the
        // difference is -50 and the clamp makes it 0, leaving an empty list.
        AddRows(display, list, first, std::clamp(count - first, 0, kListPageRows));
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_CHECKED, 0);
        SelectRow(page, 0);
    }
    // The index stored is the one in the whole result, so it is the page's first result and not
    // row 0.
    searchresult_set_selected(kind, first);
    searchresult_page_text(page, kind, count);
    searchresult_update_page_buttons(page, kind);
}

} // extern "C"
