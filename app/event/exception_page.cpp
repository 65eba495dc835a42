/*
 * Edits what the recorder does on each exception type, one type at a time, through a single set of
 * boxes and an output list. ShowType puts the shown type's record into the controls and
 * CollectType takes them back, so the controls must be collected before the shown type changes.
 * The settings-page framework drives this through the callbacks in kPart: load reads the record,
 * show and collect move it between record and controls, and save writes it. In event-hint mode the
 * page also has the hint switch and a button for the event list dialog, which works on a shared
 * cache copied in before and out after it runs.
 */
#include "app/event/exception_page.h"

#include <cstring>
#include <iterator>

#include "app/common/app_ids.h"
#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/display_settings.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/linkage_button.h"
#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "app/core/display_state.h"
#include "app/core/settings_page.h"
#include "app/event/alarm_output_rows.h"
#include "app/event/event_list.h"
#include "app/event/event_sources.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kListStyle =
    WSTYLE_CHILD | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL | LISTVIEW_STYLE_TREE;

// The rows of event-hint mode only.
constexpr uint32_t kHintGroup = 0x2u;
// Outside event-hint mode Groups() answers this bit alone, which leaves out the rows marked
// kHintGroup; rows with the default kAllRowGroups belong to both modes.
constexpr uint32_t kBaseGroup = 0x1u;

// The action bits the page shows; the others stay as the recorder has them.
constexpr uint32_t kShownActions =
    LINKAGE_ACTION_AUDIO | LINKAGE_ACTION_CENTER | LINKAGE_ACTION_EMAIL | LINKAGE_ACTION_OUTPUTS;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               uint32_t groups = kAllRowGroups) {
    control_row r{key, cls, id, style, ex, true};
    r.groups = groups;
    return r;
}

const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("eventhint", BUTTON_CLASS_NAME, kExceptionHintId, kCheckStyle, kScaled | kTop,
             kHintGroup),
    Labelled("eventset", BUTTON_CLASS_NAME, kExceptionListButtonId, kPictureStyle,
             kScaled | kBottom, kHintGroup),
};

// Made below the hint rows, or in their place without them.
const control_row kTypeRows[] = {
    Labelled("type", COMBOBOX_CLASS_NAME, kExceptionTypeId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    Labelled("audio", BUTTON_CLASS_NAME, kExceptionAudioId, kCheckStyle, kScaled | kTop),
    Labelled("exupload", BUTTON_CLASS_NAME, kExceptionCenterId, kCheckStyle, kScaled),
    Labelled("email", BUTTON_CLASS_NAME, kExceptionEmailId, kCheckStyle, kScaled),
    Labelled("alarmout", BUTTON_CLASS_NAME, kExceptionOutputsId, kCheckStyle, kScaled | kBottom),
    {"outputlist",
     LISTVIEW_CLASS_NAME,
     kExceptionOutputListId,
     kListStyle,
     0,
     false,
     {},
     {},
     row_place::layout,
     "List View"},
};

const list_column_desc kColumns[kAlarmOutputColumns] = {
    {"list_ipaddr", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"list_alarmname", 0, nullptr},
};

// The type combo's rows; "recerror" has another caption on a recorder
// without pictures.
constexpr option_entry kTypes[] = {
    {"typeall", kExceptionAllTypes},
    {"hdfull", 1},
    {"hderror", 2},
    {"netbroken", 3},
    {"ipconflict", 4},
    {"illegalaccess", 5},
    {"viexception", 6},
    {"vidismatch", 7},
    {"recerror", 13},
    {"exception_raid", 16},
    {"exception_spareclient", 18},
};
// The index of "recerror" in kTypes, counted from 0 with "typeall" as row 0. A row inserted above
// it must move this number too, or FillTypes renames the wrong entry.
constexpr int kRecordErrorRow = 8;

struct exception_state : settings_page {
    // An event type's value, not a row position: 1 to begin with, and 255 while "every type" is
    // chosen.
    int32_t type = 1; // the type shown
    linkage_button_pictures pictures;
};

// The cast holds because MakeState is this page's make_state and creates an exception_state.
exception_state& State(settings_page& page) {
    return static_cast<exception_state&>(page);
}

exception_page_record& Record(settings_page& page) {
    return page.record_as<exception_page_record>();
}

// Without the capability record types 6, 7 and 18 are left out and the rest stay. Type 16 is not
// offered at all, yet it is still among kExceptionAllTargets, so a save of "every type" reaches
// it.
bool Listed(int32_t type) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    switch (type) {
        case 6:
            return analog > 0;
        case 7:
            return g_dev_ability && g_dev_ability->cvbs_out != 0 && analog > 0;
        case 16:
            return false;
        case 18:
            return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_HOT_SPARE);
        default:
            return true;
    }
}

int LocalOutputs() {
    return g_dev_ability ? g_dev_ability->alarm_outputs : 0;
}

bool Checked(settings_page& page, intptr_t id) {
    return SendMessage(page.item(id), BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

void SetChecked(settings_page& page, intptr_t id, bool on) {
    SendMessage(page.item(id), BUTTON_SET_CHECK, on ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
}

// Types count from 1 and the array from 0, so type 13 is types[12]. The value 255 of "every type"
// is out of range and gives null, which callers must handle.
linkage_record* TypeRecord(exception_page_record& r, int32_t type) {
    if (type < 1 || type > SIM_EXCEPTION_TYPES) return nullptr;
    return &r.config.types[type - 1];
}

// The shown bits of the controls into one type's record; the others kept.
void CollectInto(settings_page& page, linkage_record& target) {
    // Starts from the record's own bits with only the shown ones cleared, so an action without a
    // box here passes through unchanged.
    uint32_t actions = target.actions & ~kShownActions;
    if (Checked(page, kExceptionAudioId)) actions |= LINKAGE_ACTION_AUDIO;
    if (Checked(page, kExceptionCenterId)) actions |= LINKAGE_ACTION_CENTER;
    if (Checked(page, kExceptionEmailId)) actions |= LINKAGE_ACTION_EMAIL;
    const bool outputs = Checked(page, kExceptionOutputsId);
    if (outputs) actions |= LINKAGE_ACTION_OUTPUTS;
    target.actions = actions;
    uint32_t local[2] = {};
    big_bit devices;
    uint8_t masks[kAlarmDeviceMax] = {};
    // With the outputs box cleared the list is not read and local stays zero, so the loop below
    // clears the bit of each output the recorder has.
    if (outputs)
        get_checked_alarm_outputs(page.item(kExceptionOutputListId), local, &devices, masks);
    // Only bits below the recorder's output count, and below 32, are rewritten. With 4 outputs, a
    // stored 0x13 and outputs 0 and 2 checked, bits 0 to 3 become 0x5 and bit 4 is kept, giving
    // 0x15.
    for (int i = 0; i < LocalOutputs() && i < 32; ++i) {
        const uint32_t bit = 1u << i;
        target.local_outputs =
            (local[0] & bit) ? target.local_outputs | bit : target.local_outputs & ~bit;
    }
}

// The controls into the shown type's record, or into each type "every type"
// stands for.
void CollectType(settings_page& page, int32_t type) {
    // The targets of "every type" all lie within 1..32, so TypeRecord cannot give null for them.
    // Any other value without a record collects nothing.
    exception_page_record& r = Record(page);
    if (type == kExceptionAllTypes) {
        for (int32_t t : kExceptionAllTargets)
            CollectInto(page, *TypeRecord(r, t));
    } else if (linkage_record* target = TypeRecord(r, type)) {
        CollectInto(page, *target);
    }
}

void ShowOutputList(settings_page& page, bool shown) {
    ShowWindow(page.item(kExceptionOutputListId), shown ? SW_SHOW : SW_HIDE);
}

void EnableListButton(settings_page& page, bool on) {
    enable_labelled_control(page.page, kExceptionListButtonId, on ? 1 : 0);
}

// The type's record into the boxes and the list's checks.
void ShowType(settings_page& page, bool refill) {
    // "Every type" has no record of its own, so the empty one stands in and all boxes come out
    // cleared.
    const linkage_record* t = TypeRecord(Record(page), State(page).type);
    const linkage_record none{};
    const linkage_record& r = t ? *t : none;
    SetChecked(page, kExceptionAudioId, r.actions & LINKAGE_ACTION_AUDIO);
    // The box is set from the record before it is disabled, so CollectInto reads the same state
    // back and the stored bit survives. This runs at each showing, after the check is set.
    if (g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_WIFI))
        enable_labelled_control(page.page, kExceptionAudioId, 0);
    SetChecked(page, kExceptionCenterId, r.actions & LINKAGE_ACTION_CENTER);
    SetChecked(page, kExceptionEmailId, r.actions & LINKAGE_ACTION_EMAIL);
    const bool outputs = r.actions & LINKAGE_ACTION_OUTPUTS;
    SetChecked(page, kExceptionOutputsId, outputs);
    const HWND list = page.item(kExceptionOutputListId);
    // A full show rebuilds the rows; a change of type keeps them and only moves the checks, since
    // the outputs themselves are the same for each type.
    if (refill) {
        exceptionset_fill_outputs(list, r.local_outputs);
    } else if (list != HWND_INVALID) {
        const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        bool all = true;
        for (int i = 0; i < rows; ++i) {
            // The row's value, not its position, is the output's bit number. With local_outputs
            // 0x5 a row of value 2 is checked and one of value 1 is not. The range test keeps the
            // shift within 32 bits and leaves rows with other values unchecked.
            const LRESULT v = SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(i), 0);
            const bool on = v >= 0 && v < 32 && (r.local_outputs >> v & 1u);
            SendMessage(list, on ? LISTVIEW_CHECK_ITEM : LISTVIEW_UNCHECK_ITEM,
                        static_cast<WPARAM>(i), 0);
            all = all && on;
        }
        // The header box is set from the rows just handled: checked only if none of them was left
        // unchecked.
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK,
                    all ? LISTVIEW_HEAD_CHECKED : LISTVIEW_HEAD_UNCHECKED, 0);
    }
    ShowOutputList(page, outputs);
}

void FillTypes(settings_page& page) {
    // A local copy, because kTypes is constant and one caption key may have to change for this
    // recorder.
    option_entry rows[std::size(kTypes)];
    std::memcpy(rows, kTypes, sizeof rows);
    if (!(g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES)))
        std::strcpy(rows[kRecordErrorRow].key, "recerror_nopic");
    fill_offered_option_combo(page.page, kExceptionTypeId, kExceptionSection, rows,
                              static_cast<int>(std::size(rows)), Listed);
    // Reselects the remembered type after the refill, so the combo agrees with the record ShowType
    // puts in the boxes.
    SendMessage(page.item(kExceptionTypeId), COMBO_SET_CUR_INDEX,
                static_cast<WPARAM>(State(page).type), 0);
}

// The event-hint table and the exception settings, or the first read's
// failure; in event-hint mode the hint switch as the recorder holds it (the
// output configuration's answer is not looked at: app/common/display_settings.h).
int exceptionset_load(settings_page&, int, void* record) {
    auto& r = *static_cast<exception_page_record*>(record);
    // Refreshes the display's context first, as the event settings table expects before its
    // functions are called.
    get_display_context(CurrentDisplayIndex);
    if (const int code = event_settings().read_event_hint(&r.hint); code != 0) return code;
    if (const int code = event_settings().read_exceptions(&r.config); code != 0) return code;
    // Outside event-hint mode hint_on is left as it was; collect and save skip it under the same
    // test.
    if (event_hint_mode()) {
        output_config c{};
        display_recorder().get_output_config(0, &c);
        r.hint_on = c.event_hint;
    }
    return 0;
}

// Serves as first_load_failed too, so it also runs when the first read did not succeed.
void exceptionset_show(settings_page& page) {
    if (event_hint_mode()) {
        const bool on = Record(page).hint_on != 0;
        SetChecked(page, kExceptionHintId, on);
        EnableListButton(page, on);
    }
    FillTypes(page);
    ShowType(page, true);
}

// The event-hint table is not gathered here: exceptionset_open_event_list has already stored it in
// the record.
void exceptionset_collect(settings_page& page) {
    CollectType(page, State(page).type);
    if (event_hint_mode()) Record(page).hint_on = Checked(page, kExceptionHintId) ? 1 : 0;
}

// The record given is the recorder's, read afresh, with the user's changes
// over it. The hint switch goes into the output configuration, read afresh,
// when the user changed it; the exception settings are written; the
// event-hint table when the list changed it. Each answer counts, the first
// refusal is the save's.
int exceptionset_save(settings_page& page, int, const void* record, bool) {
    const auto& r = *static_cast<const exception_page_record*>(record);
    // Three records are at play: edited and before are compared to learn what the user changed,
    // while the values written come from r. A difference between r and before that arose on the
    // recorder alone therefore triggers no write of the hint switch or table.
    const exception_page_record& edited = Record(page);
    const auto& before = *reinterpret_cast<const exception_page_record*>(page.as_read.data());
    get_display_context(CurrentDisplayIndex);
    int first = 0;
    // A refusal does not stop the writes that follow; only the first non-zero code is kept.
    // Answers of 0, 7 and 9 make the save answer 7.
    const auto keep = [&first](int code) {
        if (first == 0) first = code;
    };
    if (event_hint_mode() && edited.hint_on != before.hint_on) {
        // The output configuration holds more than the hint, so it is read whole, one field is
        // changed, and it is written back whole.
        output_config c{};
        display_recorder().get_output_config(0, &c);
        c.event_hint = r.hint_on;
        const int code = display_recorder().set_output_config(0, &c);
        // The application's own copy follows only when the recorder took the change, so the two do
        // not part on a refusal.
        if (code == 0) app_output_config() = c;
        keep(code);
    }
    keep(event_settings().write_exceptions(&r.config));
    if (std::memcmp(&edited.hint, &before.hint, sizeof before.hint) != 0)
        keep(event_settings().write_event_hint(&r.hint));
    return first;
}

// Lends the page's hint table to the dialog. The flag and the cache must be set before
// eventset_create, which reads them to fill its list, and the copy back must wait until it
// returns. Its answer is always 0 and does not tell OK from Cancel, so the cache is copied back
// either way. The frame is disabled meanwhile, to keep the page from being used under the dialog.
void exceptionset_open_event_list(settings_page& page) {
    const HWND frame = page.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    // The mask keeps the index within the four entries, so display 5 would use entry 1.
    eventset_use_page_cache[CurrentDisplayIndex & 3] = 1;
    std::memcpy(eventset_page_cache, Record(page).hint.table, sizeof eventset_page_cache);
    eventset_create(page.page);
    std::memcpy(Record(page).hint.table, eventset_page_cache, sizeof eventset_page_cache);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    settings_page_edited(page);
}

void exceptionset_on_type(settings_page& page) {
    const int32_t chosen =
        static_cast<int32_t>(SendMessage(page.item(kExceptionTypeId), COMBO_GET_CUR_INDEX, 0, 0));
    // The boxes still show the old type, so they are collected under it before the type changes;
    // in the other order the old type's choices would land in the new type's record.
    CollectType(page, State(page).type);
    State(page).type = chosen;
    // For these two types the centre box is only disabled, not cleared: ShowType still sets it
    // from the record, and collecting returns the same bit.
    const bool noCenter = chosen == 3 || chosen == 4;
    enable_labelled_control(page.page, kExceptionCenterId, noCenter ? 0 : 1);
    // The boxes are left as the previous type had them and become the starting choice for all
    // types. Going from type 2 with e-mail checked to "every type" and saving sets e-mail in all
    // ten target types, hence the edit mark without any box touched.
    if (chosen == kExceptionAllTypes)
        settings_page_edited(page);
    else
        ShowType(page, false);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    switch (id) {
        case kExceptionHintId:
            EnableListButton(page, Checked(page, kExceptionHintId));
            settings_page_edited(page);
            break;
        case kExceptionListButtonId:
            if (code == BUTTON_NOTE_CLICKED) exceptionset_open_event_list(page);
            break;
        case kExceptionTypeId:
            // Changes of the combo are ignored while the page is still being shown. Otherwise
            // filling the combo could collect boxes that do not yet hold the record's values.
            if (code == COMBO_NOTE_CHANGED && page.shows_pending == 0) exceptionset_on_type(page);
            break;
        case kExceptionAudioId:
        case kExceptionCenterId:
        case kExceptionEmailId:
            settings_page_edited(page);
            break;
        case kExceptionOutputsId:
            // Only the list's visibility changes; its checks stay, so ticking the box again brings
            // back the same rows.
            ShowOutputList(page, Checked(page, kExceptionOutputsId));
            settings_page_edited(page);
            break;
        default:
            break;
    }
}

// Keys 154 and 155 tick the list's rows while it holds the focus; only the
// user's clicks on the boxes count as edits.
bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    // Returning false leaves the message to the page's usual handling. Only a key that
    // check_list_key takes, with the focus on the list, ends here with a result of 0.
    if (message != WMSG_KEY_DOWN) return false;
    const HWND list = page.item(kExceptionOutputListId);
    if (list == HWND_INVALID || GetFocusChild(page.page) != list) return false;
    if (check_list_key(page.page, list, static_cast<int>(wParam), "commons") == kListKeyOther)
        return false;
    *result = 0;
    return true;
}

uint32_t Groups(const settings_page&) {
    return event_hint_mode() ? kAllRowGroups : kBaseGroup;
}

uintptr_t RowData(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || row.id != kExceptionListButtonId) return 0;
    // The button gets a pointer into the page's state, so that state has to outlive the button.
    return reinterpret_cast<uintptr_t>(&State(*page).pictures.picture);
}

// Without the hint rows the rows below them move up into their place.
int TypeShift() {
    // The shift is minus the summed layout heights of the two missing rows: with heights of 40 and
    // 40 the rows below are made 80 higher. A key without a layout record adds nothing.
    if (event_hint_mode()) return 0;
    int shift = 0;
    for (const char* key : {"eventhint", "eventset"})
        if (const ControlResource* r = layout_record(kExceptionSection, key)) shift -= r->h;
    return shift;
}

void Create(settings_page& page) {
    set_linkage_button_pictures(page.item(kExceptionListButtonId), &State(page).pictures);
    row_creation how;
    how.shift = TypeShift();
    // These rows are kept out of kPart.rows because only they take the shift; the Apply and exit
    // buttons stay where the layout puts them.
    create_rows(page.page, row_table_of(kExceptionSection, kTypeRows), how);
    const HWND list = page.item(kExceptionOutputListId);
    if (list != HWND_INVALID) {
        SetNotificationCallback(list, exceptionset_list_notify);
        add_list_columns(page.page, kExceptionOutputListId, kExceptionSection, kColumns,
                         kAlarmOutputColumns, 1);
    }
}

settings_page* MakeState() {
    auto* s = new exception_state();
    // Loaded with the state, so the pictures are in place before RowData hands out their address.
    load_linkage_button_pictures(kExceptionSection, &s->pictures);
    return s;
}

const settings_part kPart{
    .record_size = sizeof(exception_page_record),
    .sheet_key = "tab_exceptionset",
    .tab_key = "tab_exceptionset_base",
    .rows = row_table_of(kExceptionSection, kRows),
    .groups = Groups,
    .row_data = RowData,
    .make_state = MakeState,
    .create = Create,
    .load = exceptionset_load,
    .show = exceptionset_show,
    .collect = exceptionset_collect,
    .save = exceptionset_save,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .first_load_failed = exceptionset_show,
};

} // namespace

bool event_hint_mode() {
    return g_dev_ability && (g_dev_ability->preview_mouse_flags & kEventHintModeFlag);
}

// Follows kTypes, so "every type" (255) comes first. Entries beyond max are dropped and the answer
// is the number stored, not the number that would have fitted the recorder.
int exception_listed_types(int32_t* types, int max) {
    int n = 0;
    for (const option_entry& e : kTypes)
        if (Listed(e.value) && n < max) types[n++] = e.value;
    return n;
}

const page_descriptor exceptionset_page{
    .section = kExceptionSection,
    .window_key = "win_exceptionset",
    .create = settings_page_create,
    .settings = &kPart,
};
