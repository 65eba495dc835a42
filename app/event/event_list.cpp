/*
 * Shows event types as a check list and saves the ticks to a table in which 0 means chosen. The
 * display's flag selects the table: the page's cache or the recorder's record. ReadSource loads it
 * into the window state, FillRows makes the rows from it, and eventset_save compares the rows with
 * that same loaded table to find what the user changed. The state must therefore keep the table as
 * shown until the save. Which types get a row depends on the recorder's abilities, through
 * event_hint_type_listed.
 */
#include "app/event/event_list.h"

#include <cstdio>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/record_write.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/event/event_sources.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

// One flag per display; the value 1 makes the dialog work on the page's cache in place of the
// recorder.
int32_t eventset_use_page_cache[4] = {};
// A single table shared by the four displays, though the flag above is kept for each.
uint8_t eventset_page_cache[kEventHintTypes] = {};

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER | WSTYLE_EXTRA_CAPTION;
constexpr DWORD kListStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;
constexpr int kCaptionBytes = 128;

struct eventset_state {
    int display = 0;
    // The table the rows show: the page's cache, or the recorder's record
    // as read (zeroed, and read false, when it could not be read).
    event_hint_record shown{};
    bool read = false;
};

constexpr control_row kButtons[] = {
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kButtonTable = row_table_of(kEventListSection, kButtons);
const list_column_desc kColumns[] = {{"eventset_event", LISTVIEW_COL_HEAD_CHECK, nullptr}};

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background};
constexpr modal_dialog kDialog{kEventListSection, "win_eventset", eventset_proc, kDialogStyle};

int Analog() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}
int Ip() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}
// True when at least one of the given bits is set; false without g_dev_ability.
bool Features(uint32_t bits) {
    return g_dev_ability && (g_dev_ability->features1 & bits);
}

// The flag array has four entries, so a number outside 0 to 3, such as -1 or 4, is replaced by the
// current display.
int Display(int display) {
    return display >= 0 && display <= 3 ? display : static_cast<int>(CurrentDisplayIndex);
}

bool PageCache(int display) {
    return eventset_use_page_cache[Display(display)] == 1;
}

HWND List(HWND dialog) {
    const HWND h = GetDlgItem(dialog, kEventListId);
    return IsWindow(h) ? h : HWND_INVALID;
}

int RowHeight(int display) {
    const int font = get_display_font_height(display);
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

// The recorder's record: 0, or the read's failure (the record zeroed).
int ReadDevice(int display, event_hint_record* record) {
    get_display_context(display);
    *record = event_hint_record{};
    const int code = event_settings().read_event_hint(record);
    // Zeroed a second time because a failed read may have filled part of the record.
    if (code != 0) *record = event_hint_record{};
    return code;
}

// The table the dialog starts from, as the display's flag says.
void ReadSource(eventset_state& s) {
    s.read = false;
    if (PageCache(s.display)) {
        // The cache holds just the table, so the rest of the record stays zero; a save to the
        // cache copies back the table alone.
        s.shown = event_hint_record{};
        std::memcpy(s.shown.table, eventset_page_cache, sizeof s.shown.table);
    } else {
        s.read = ReadDevice(s.display, &s.shown) == 0;
    }
}

// Adds a checked or unchecked row per listed type of table.
void FillRows(int display, HWND list, const uint8_t* table) {
    if (list == HWND_INVALID) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Held until the thaw after the loop. The loop skips rows with continue and must not return,
    // or the list would stay frozen.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    bool all = true;
    for (int i = 0; i < kEventHintTypeRows; ++i) {
        if (!event_hint_type_listed(i)) continue;
        const option_entry& t = event_hint_types[i];
        ListViewItemRecord item{};
        item.value = t.value;
        item.height = RowHeight(display);
        item.flags = LISTVIEW_ROW_CHECK_ZONE;
        const LRESULT row =
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        // A row that could not be added has no cell to fill and does not count towards the header
        // check.
        if (row == -1 || row == 0) continue;
        char text[kCaptionBytes] = "";
        const char* caption = find_caption("alarmexception", event_hint_type_caption_key(i));
        // A missing caption leaves the cell blank, but the row stays and can still be ticked.
        snprintf(text, sizeof text, "%s", caption ? caption : "");
        ListViewSubItemRecord cell{};
        cell.column = 0;
        cell.text = text;
        cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
        SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell));
        // The range test guards the table index; a type beyond the table shows as not chosen.
        const bool chosen = t.value < kEventHintTypes && table[t.value] == 0;
        if (chosen) SendMessage(list, LISTVIEW_CHECK_ITEM, 0, static_cast<LPARAM>(row));
        all = all && chosen;
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    // The header box is ticked only when no added row was left unticked.
    if (all) SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_CHECKED, 0);
}

void eventset_build_controls(int, HWND dialog) {
    if (const ControlResource* r = layout_record(kEventListSection, "listview"))
        CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, kEventListId, r->x, r->y,
                       r->w, r->h, dialog, 0);
    add_list_columns(dialog, kEventListId, kEventListSection, kColumns, 1, 0);
    create_rows(dialog, kButtonTable);
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    SetFocusChild(IsWindow(cancel) ? cancel : HWND_INVALID);
}

// The table shown with the rows the user ticked or cleared as they say; an
// entry whose row did not change stays as it was (the recorder's own value
// for "not chosen" too), and so do the entries of types without a row.
// Worked on the page's cache, the table goes back into it. Worked on the
// recorder, only those rows are laid over its record read afresh, which is
// written and then becomes the page's cache too; a record that cannot be
// read is not written and a refusal is told, the dialog staying with its
// rows.
void eventset_save(eventset_state& s, HWND dialog) {
    // Starting from the shown table is what preserves entries that have no row.
    event_hint_record edited = s.shown;
    const HWND list = List(dialog);
    // Without a list there are no rows to compare, so edited stays equal to shown.
    const int rows = list == HWND_INVALID
                         ? 0
                         : static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    for (int i = 0; i < rows; ++i) {
        const bool checked = SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0) == 1;
        const LRESULT v = SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(i), 0);
        // The row's value indexes the table, so values outside it are skipped.
        if (v < 0 || v >= kEventHintTypes) continue;
        // An entry is touched only if its tick differs from what was shown. A shown 5 left
        // unticked stays 5, and ticking it gives 0; a shown 0 that is cleared becomes 1.
        if (checked != (s.shown.table[v] == 0)) edited.table[v] = checked ? 0 : 1;
    }
    if (PageCache(s.display)) {
        std::memcpy(eventset_page_cache, edited.table, sizeof edited.table);
        SendMessage(dialog, WMSG_CLOSE, 0, 0);
        return;
    }
    event_hint_record written{};
    bool unread = false;
    const int code = write_changes(
        sizeof edited, &edited, &s.shown, {},
        [&](void* out) { return ReadDevice(s.display, static_cast<event_hint_record*>(out)); },
        [&](const void* merged) {
            // Kept because the merged table, not edited, goes into the page's cache after the
            // write: it can hold entries that changed on the recorder since the dialog read them.
            std::memcpy(&written, merged, sizeof written);
            get_display_context(s.display);
            return event_settings().write_event_hint(merged);
        },
        &unread);
    // The code is nonzero for a failed fresh read and for a refused write alike; unread tells them
    // apart for the message. s.shown is left as it was, so another OK compares the rows with the
    // same table.
    if (code != 0) {
        if (unread)
            show_msg_box(dialog, "commons", "getsettingshint", MSGBOX_ICON_ERROR);
        else
            show_code_msg_box(dialog, "commons", "savefailed_code", code);
        return;
    }
    std::memcpy(eventset_page_cache, written.table, sizeof written.table);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

} // namespace

// Takes an index into event_hint_types, not a type value. A type refused here gets no row, so a
// save leaves its entry alone.
bool event_hint_type_listed(int row) {
    if (row < 0 || row >= kEventHintTypeRows) return false;
    const int type = event_hint_types[row].value;
    const uint32_t vca = g_dev_ability ? g_dev_ability->zero_hdd_mode : 0;
    switch (type) {
        case 5:
            return Analog() > 0;
        case 6:
            // Needs an analog channel like type 5, and a nonzero cvbs_out as well.
            return g_dev_ability && g_dev_ability->cvbs_out != 0 && Analog() > 0;
        case 15:
        case 18:
        case 19:
            return false;
        case 16:
            return g_dev_ability && (g_dev_ability->power_flags & kTemperatureEventFlag);
        case 17:
            return Features(SIM_FEATURE_HOT_SPARE);
        case 22:
            // Either source is enough: without the flag, a recorder with IP channels still lists
            // the type. Type 23 works the same way with its own flag.
            return (vca & kCrosslineEventFlag) || Ip() > 0;
        case 23:
            return (vca & kIntrusionEventFlag) || Ip() > 0;
        default:
            // The types not named above split at 20: type 14 is listed on any recorder, while type
            // 21 needs at least one IP channel.
            return type < 20 || Ip() > 0;
    }
}

const char* event_hint_type_caption_key(int row) {
    if (row < 0 || row >= kEventHintTypeRows) return "";
    // Only the caption of type 12 depends on an ability; the others use the key from their table
    // entry.
    if (event_hint_types[row].value == 12 && !Features(SIM_FEATURE_PICTURES))
        return "event_record_except_nopic";
    return event_hint_types[row].key;
}

extern "C" {

void eventset_fill_list(int display, HWND list) {
    // This state lasts for one fill. The list gets the same rows as the dialog would show, but
    // nothing is kept here for a later save.
    eventset_state s{Display(display)};
    ReadSource(s);
    FillRows(s.display, list, s.shown.table);
}

int eventset_create(HWND host) {
    // The display is fixed at opening; reading, drawing and saving all use this copy, even if the
    // current display changes meanwhile.
    eventset_state state{CurrentDisplayIndex};
    run_modal_dialog(kDialog, host, state, state.display);
    return 0;
}

LRESULT eventset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    eventset_state* s = window_state<eventset_state>(dialog);
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            eventset_build_controls(s->display, dialog);
            // The list must exist and the table must be loaded before the rows are filled.
            ReadSource(*s);
            FillRows(s->display, List(dialog), s->shown.table);
            break;
        case WMSG_KEY_DOWN: {
            const HWND list = List(dialog);
            if (list != HWND_INVALID && GetFocusChild(dialog) == list)
                check_list_key(dialog, list, static_cast<int>(wParam), "commons");
            break;
        }
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                // Only notification code 0 closes the dialog; other codes from Cancel are
                // swallowed.
                if (HIWORD(wParam) == 0) SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == DIALOG_ID_OK && HIWORD(wParam) == 0) {
                // The save closes the dialog itself once it succeeds, so no close is sent here and
                // a failed save leaves it open.
                eventset_save(*s, dialog);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
