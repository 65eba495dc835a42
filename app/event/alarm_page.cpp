/*
 * Lists the alarm inputs and outputs of the recorder and its cameras, and edits one port at a time
 * on a tab for each kind. Both edit tabs run the same code over a port_side: the working record,
 * that record as read, and a cache of other ports' edits. Changing port moves edits into the
 * cache, copying writes into the cache, and only Apply sends them to the recorder, laid over a
 * fresh read. Combos carry the port number, code + 1, while the recorder's calls take the code.
 * Handlers reach the shared state through g_alarm.
 */
#include "app/event/alarm_page.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/linkage_button.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/record_write.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/menu_frame.h"
#include "app/core/shutdown_hint.h"
#include "app/event/alarm_ports.h"
#include "app/event/copy_alarm_ports.h"
#include "app/event/event_sources.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kEditStyle = kShown;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kListStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TIPS;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
// A store or a copy that finds no slot for a port's edits.
constexpr int kNoSlot = -1;
// Bytes of the name in both kinds of record. A name may fill them all without a terminator, so the
// buffers that show one have kNameSize + 1.
constexpr int kNameSize = 32;
constexpr int kRebootHint = 1;
// The answer of ask_yes_no taken as yes; anything else counts as no.
constexpr int kAnswerYes = 6;
constexpr int kMaxPorts = 1024;
// The copy dialog's local choice is read as two 32-bit words.
constexpr int kLocalMaskBits = 64;
constexpr int kCellSize = 128;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex) {
    return control_row{key, cls, id, style, ex, true};
}
// extra lets the Apply rows start disabled; EnableApply switches them later.
constexpr control_row Foot(const char* key, intptr_t id, DWORD extra = 0) {
    return foot_button(key, id, kFootButtonStyle | extra, WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W);
}

constexpr option_entry kInputTypes[] = {{"normallyopen", 0}, {"normallyclose", 1}};
// The number beside each key is what the record's delay holds, a code and not a count of seconds:
// delay_value_30 is stored as 2.
constexpr option_entry kOutputDelays[] = {
    {"delay_value_5", 0},   {"delay_value_10", 1},     {"delay_value_30", 2},
    {"delay_value_60", 3},  {"delay_value_120", 4},    {"delay_value_300", 5},
    {"delay_value_600", 6}, {"delay_value_manual", 7},
};

constexpr control_row kStatusRows[] = {
    {"alarmoutput",
     LISTVIEW_CLASS_NAME,
     kAlarmOutputListId,
     kListStyle,
     0,
     false,
     {},
     {},
     row_place::layout,
     "List View"},
    Foot("close", kPageExitId),
    {"inputlist", STATIC_CLASS_NAME, 20224, kShown, 0},
    {"alarminput",
     LISTVIEW_CLASS_NAME,
     kAlarmInputListId,
     kListStyle,
     0,
     false,
     {},
     {},
     row_place::layout,
     "List View"},
    {"outputlist", STATIC_CLASS_NAME, 20226, kShown, 0},
};
const list_column_desc kInputColumns[] = {
    {"list_alarmin", 0, nullptr},
    {"list_alarmname", 0, nullptr},
    {"list_alarmtype", 0, nullptr},
};
const list_column_desc kOutputColumns[] = {
    {"list_alarmout", 0, nullptr},
    {"list_alarmname", 0, nullptr},
    {"list_delay", 0, nullptr},
};

const control_row kInputRows[] = {
    Foot("input_apply", kPageApplyId, WSTYLE_DISABLED),
    Foot("input_close", kPageExitId),
    Labelled("inputnum", COMBOBOX_CLASS_NAME, kAlarmInputPortId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    Labelled("inputname", EDIT_CLASS_NAME, kAlarmInputNameId, kEditStyle, kScaled | kTop),
    Labelled("inputtype", COMBOBOX_CLASS_NAME, kAlarmInputTypeId, kComboStyle, kScaled),
    Labelled("inputhandle", BUTTON_CLASS_NAME, kAlarmInputLinkageOnId, kCheckStyle, kScaled),
    Labelled("handle", BUTTON_CLASS_NAME, kAlarmInputLinkageId, kPictureStyle, kScaled | kBottom),
    Foot("input_copy", kPageCopyId),
};
const control_row kOutputRows[] = {
    Foot("output_apply", kPageApplyId, WSTYLE_DISABLED),
    Foot("output_close", kPageExitId),
    Labelled("outputnum", COMBOBOX_CLASS_NAME, kAlarmOutputPortId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    Labelled("outputname", EDIT_CLASS_NAME, kAlarmOutputNameId, kEditStyle, kScaled | kTop),
    Labelled("delay", COMBOBOX_CLASS_NAME, kAlarmOutputDelayId, kComboStyle, kScaled),
    Labelled("laytime", BUTTON_CLASS_NAME, kAlarmOutputLinkageId, kPictureStyle, kScaled | kBottom),
    Foot("output_copy", kPageCopyId),
};

// One of the two port tabs: its port, working record and holiday row, and
// the cache of the ports left with edits or chosen as copy targets.
struct port_side {
    // Decides how the raw bytes of work and of the slots are cast: alarm_in_record when true,
    // alarm_out_record when false.
    bool inputs;
    size_t record_size;
    int slot_count;
    size_t slot_size;
    intptr_t port_id, name_id, second_id, linkage_id;
    HWND tab = HWND_INVALID;
    // Stays -1 when there are no ports, so code that stores or writes the working port first tests
    // for a value above 0.
    int current = -1; // port number: code + 1
    std::vector<uint8_t> work;
    holiday_arming_day holiday{};
    // The working port's record and holiday row as read and shown, before
    // any edit: what a write tells the user's edits from.
    std::vector<uint8_t> work_as_read;
    holiday_arming_day holiday_as_read{};
    // Whether the working port has edits not yet written. A port loaded from a slot takes over
    // that slot's changed flag, so edits made before a change of port still count.
    bool edited = false;
    std::vector<uint8_t> block; // the slots; empty: no cache
    std::vector<bool> changed;  // slot i holds edits not yet written
    // Each slot's record and holiday row as read, beside the slots.
    std::vector<uint8_t> read_block;

    // A slot holds the in-use flag in bytes 0 to 3, the code in bytes 4 to 7, the record from byte
    // 8 and the holiday row right behind it. slot_size must therefore be at least 8 + record_size
    // + sizeof(holiday_arming_day).
    uint8_t* slot(int i) { return block.data() + static_cast<size_t>(i) * slot_size; }
    uint32_t& in_use(int i) { return *reinterpret_cast<uint32_t*>(slot(i)); }
    int32_t& code(int i) { return *reinterpret_cast<int32_t*>(slot(i) + 4); }
    uint8_t* record(int i) { return slot(i) + 8; }
    uint8_t* holiday_of(int i) { return slot(i) + 8 + record_size; }
    // These copies have no flag or code in front and so use their own step: copy i starts at i *
    // kept(), not at i * slot_size.
    uint8_t* record_as_read(int i) { return read_block.data() + static_cast<size_t>(i) * kept(); }
    uint8_t* holiday_as_read_of(int i) { return record_as_read(i) + record_size; }
    size_t kept() const { return record_size + sizeof(holiday_arming_day); }
};

struct alarm_page_state {
    HWND page = HWND_INVALID;
    HWND status = HWND_INVALID;
    // The values follow the order of port_side's members; a member added there ahead of tab shifts
    // them, here and in out.
    port_side in{true,
                 sizeof(alarm_in_record),
                 kAlarmInputSlots,
                 kAlarmInputSlotSize,
                 kAlarmInputPortId,
                 kAlarmInputNameId,
                 kAlarmInputTypeId,
                 kAlarmInputLinkageId};
    port_side out{false,
                  sizeof(alarm_out_record),
                  kAlarmOutputSlots,
                  kAlarmOutputSlotSize,
                  kAlarmOutputPortId,
                  kAlarmOutputNameId,
                  kAlarmOutputDelayId,
                  kAlarmOutputLinkageId};
    linkage_button_pictures pictures;
};
// Null while no page is open; one page at a time has a state.
alarm_page_state* g_alarm = nullptr;

// Null unless the tab belongs to the page g_alarm stands for. The tab procedures then pass the
// message straight to the tail, so a tab of a page already gone cannot touch a newer page's state.
alarm_page_state* StateOf(HWND tab) {
    return g_alarm && g_alarm->page == sheet_tab_owner(tab) ? g_alarm : nullptr;
}

// Each link on the way to the frame may be null, and the answer is then HWND_INVALID. Callers test
// it with IsWindow before they disable or close it.
HWND Frame(const alarm_page_state& s) {
    const hosted_page* hosted = hosted_page_of(s.page);
    return hosted && hosted->area && hosted->area->state ? hosted->area->state->frame
                                                         : HWND_INVALID;
}

// Turns a missing control into HWND_INVALID, so that callers have a single value to test.
HWND Item(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void EnableApply(port_side& side, bool on) {
    const HWND apply = Item(side.tab, kPageApplyId);
    if (apply != HWND_INVALID) SendMessage(apply, WMSG_ENABLE, on ? 1 : 0, 0);
}

void Edited(port_side& side) {
    side.edited = true;
    EnableApply(side, true);
}

// Codes below this count are the recorder's own ports; without the capability record no code
// counts as local.
int LocalCount(const port_side& side) {
    if (!g_dev_ability) return 0;
    return side.inputs ? g_dev_ability->alarm_inputs : g_dev_ability->alarm_outputs;
}

// ---- The recorder.

// A port's record and holiday row: 0, or the read's failure.
int ReadPort(const port_side& side, int code, uint8_t* record, holiday_arming_day* holiday) {
    get_display_context(MainDisplayIndex);
    alarm_holiday_config h{};
    int result = 0;
    if (side.inputs) {
        alarm_in_config c{};
        result = event_settings().read_alarm_in(code, &c);
        std::memcpy(record, &c.record, sizeof c.record);
        event_settings().read_alarm_in_holiday(code, &h);
    } else {
        alarm_out_config c{};
        result = event_settings().read_alarm_out(code, &c);
        std::memcpy(record, &c.record, sizeof c.record);
        event_settings().read_alarm_out_holiday(code, &h);
    }
    // The status lists pass null, as they show no holiday row.
    if (holiday) *holiday = h.row;
    return result;
}

// The fields a write compares and lays over whole: the name (a shorter
// name leaves nothing of the old one behind), the output's hold time and
// each stretch of the schedules. Every other byte goes on its own.
constexpr size_t kWeekSegments = size_t{SIM_ARMING_WEEK_DAYS} * SIM_ARMING_DAY_SEGMENTS;

// The offsets start at the record's place inside alarm_in_config, because write_changes compares
// whole configurations, head included, and not bare records. Built once and kept, since each write
// uses the same layout.
const field_list& InputFields() {
    constexpr size_t at = offsetof(alarm_in_config, record);
    static const field_list f =
        field_list{}
            .add(at + offsetof(alarm_in_record, name), kNameSize)
            .add(at + offsetof(alarm_in_record, schedule), sizeof(arming_segment), kWeekSegments);
    return f;
}

const field_list& OutputFields() {
    constexpr size_t at = offsetof(alarm_out_config, record);
    static const field_list f =
        field_list{}
            .add(at + offsetof(alarm_out_record, name), kNameSize)
            .add(at + offsetof(alarm_out_record, delay), sizeof(int32_t))
            .add(at + offsetof(alarm_out_record, schedule), sizeof(arming_segment), kWeekSegments);
    return f;
}

const field_list& HolidayFields() {
    static const field_list f = field_list{}.add(offsetof(alarm_holiday_config, row),
                                                 sizeof(arming_segment), SIM_ARMING_DAY_SEGMENTS);
    return f;
}

// What the user changed of one of the recorder's records (edited against
// as_read, each the record past the middleware's head) laid over the
// record read afresh, and written: 0, or the failed read's or write's code
// (*unread set for a read).
template <typename Config>
int WriteChanged(const void* edited, const void* as_read, size_t offset, size_t size,
                 const field_list& fields, int (*read)(int, void*), int (*write)(int, const void*),
                 int code, bool* unread) {
    // Both start zeroed and get only the record part, so their heads are equal and count as
    // unchanged: the head that is written comes from the fresh read.
    Config mine{}, was{};
    std::memcpy(reinterpret_cast<uint8_t*>(&mine) + offset, edited, size);
    std::memcpy(reinterpret_cast<uint8_t*>(&was) + offset, as_read, size);
    bool failed = false;
    // Say the user set an input's type from 0 to 1 while someone else renamed the port: mine and
    // was differ only in the type, so the merged record has type 1 and the new name.
    const int result = write_changes(
        sizeof(Config), &mine, &was, fields.layout(), [&](void* out) { return read(code, out); },
        [&](const void* merged) { return write(code, merged); }, &failed);
    // Set but not cleared here, so one flag serves both writes of an input; the caller must start
    // it at false.
    if (failed) *unread = true;
    return result;
}

// An input's record, then its holiday row; an output's record: each only
// with what the user changed, over its fresh read. 0, or the first failure
// (*unread: a fresh read's).
int WritePort(const port_side& side, int code, const uint8_t* record, const uint8_t* as_read,
              const holiday_arming_day& holiday, const holiday_arming_day& holiday_as_read,
              bool* unread) {
    get_display_context(MainDisplayIndex);
    const event_settings_source& source = event_settings();
    if (!side.inputs)
        return WriteChanged<alarm_out_config>(
            record, as_read, offsetof(alarm_out_config, record), sizeof(alarm_out_record),
            OutputFields(), source.read_alarm_out, source.write_alarm_out, code, unread);
    const int first = WriteChanged<alarm_in_config>(
        record, as_read, offsetof(alarm_in_config, record), sizeof(alarm_in_record), InputFields(),
        source.read_alarm_in, source.write_alarm_in, code, unread);
    // The holiday row is written even when the record's write failed; the caller gets the record's
    // code if there is one, else this one.
    const int second = WriteChanged<alarm_holiday_config>(
        &holiday, &holiday_as_read, offsetof(alarm_holiday_config, row), sizeof holiday,
        HolidayFields(), source.read_alarm_in_holiday, source.write_alarm_in_holiday, code, unread);
    return first != 0 ? first : second;
}

// ---- The cache.

int FindSlot(port_side& side, int code) {
    // A code has at most one slot, because Store and CopyOnto claim one only after this search has
    // found none.
    for (int i = 0; i < static_cast<int>(side.changed.size()); ++i)
        if (side.in_use(i) && side.code(i) == code) return i;
    return -1;
}

// A claimed slot is not given back while the page is open: in_use returns to 0 only in
// alarmset_alloc_cache. After an Apply the slot stays with its port, only its changed flag
// cleared. -1 when all slots are taken.
int ClaimSlot(port_side& side, int code) {
    for (int i = 0; i < static_cast<int>(side.changed.size()); ++i) {
        if (side.in_use(i)) continue;
        side.in_use(i) = 1;
        side.code(i) = code;
        return i;
    }
    return -1;
}

// Zero bytes mean free slots, since in_use then reads 0. The size of changed is also the bound of
// the loops over the slots, so the three must be allocated together.
void alarmset_alloc_cache(port_side& side) {
    side.block.assign(static_cast<size_t>(side.slot_count) * side.slot_size, 0);
    side.changed.assign(static_cast<size_t>(side.slot_count), false);
    side.read_block.assign(static_cast<size_t>(side.slot_count) * side.kept(), 0);
}

// The working port's record and holiday row into slot i, with what they
// are told from.
void PutSlot(port_side& side, int i) {
    // Leaves in_use, code and changed alone; the callers set those.
    std::memcpy(side.record(i), side.work.data(), side.record_size);
    std::memcpy(side.holiday_of(i), &side.holiday, sizeof side.holiday);
    std::memcpy(side.record_as_read(i), side.work_as_read.data(), side.record_size);
    std::memcpy(side.holiday_as_read_of(i), &side.holiday_as_read, sizeof side.holiday_as_read);
}

// ---- The controls.

char* Name(port_side& side, uint8_t* record) {
    (void)side;
    // Takes the name to be at the very start of either record. The status list and CopyOnto rely
    // on the same when they copy kNameSize bytes from the first byte.
    return reinterpret_cast<char*>(record);
}

void ShowWork(port_side& side) {
    uint8_t* r = side.work.data();
    char name[kNameSize + 1] = {};
    std::memcpy(name, Name(side, r), kNameSize);
    SetWindowText(Item(side.tab, side.name_id), name);
    if (side.inputs) {
        auto& in = *reinterpret_cast<alarm_in_record*>(r);
        SendMessage(Item(side.tab, side.second_id), COMBO_SET_CUR_INDEX, in.type, 0);
        SendMessage(Item(side.tab, kAlarmInputLinkageOnId), BUTTON_SET_CHECK,
                    in.linkage_on ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
        const int code = side.current - 1;
        const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
        const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
        // A camera port's code carries the camera's number above its low 8 bits. With 4 analog
        // channels, code 3072 gives 4 + 12 = 16 and the type can be chosen; code 3328 gives 17 and
        // the type is disabled. Local ports pass by the first test, whatever this sum is.
        const int c = analog + (code >> 8);
        const bool typed = code < LocalCount(side) || (c > 0 && c <= ip + 64 && c <= 16);
        enable_labelled_control(side.tab, side.second_id, typed ? 1 : 0);
    } else {
        auto& out = *reinterpret_cast<alarm_out_record*>(r);
        SendMessage(Item(side.tab, side.second_id), COMBO_SET_CUR_INDEX,
                    static_cast<WPARAM>(out.delay), 0);
    }
}

// The controls into the working record.
void alarmset_collect(port_side& side) {
    uint8_t* r = side.work.data();
    // The name takes its field's whole width, terminated or not.
    char name[kNameSize + 1] = {};
    const HWND edit = Item(side.tab, side.name_id);
    if (edit != HWND_INVALID) GetWindowText(edit, name, sizeof name);
    // Cleared over the full width first, so that nothing of a longer old name stays behind the new
    // one. A name of 32 bytes fills the field and gets no terminator.
    std::memset(Name(side, r), 0, kNameSize);
    std::memcpy(Name(side, r), name, strnlen(name, kNameSize));
    const HWND combo = Item(side.tab, side.second_id);
    // Without the combo the value matches no entry of the option tables: -1 for a delay, and 255
    // for a type, which is what -1 becomes in its single byte.
    const LRESULT chosen = combo != HWND_INVALID ? SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)
                                                 : (side.inputs ? 255 : -1);
    if (side.inputs) {
        auto& in = *reinterpret_cast<alarm_in_record*>(r);
        in.type = static_cast<uint8_t>(chosen);
        in.linkage_on =
            SendMessage(Item(side.tab, kAlarmInputLinkageOnId), BUTTON_GET_CHECK, 0, 0) == 1;
    } else {
        reinterpret_cast<alarm_out_record*>(r)->delay = static_cast<int32_t>(chosen);
    }
}

// The port just read and shown: what its controls give back of it, before
// any edit, is what the user's edits are told from (a value they cannot
// show is then no edit, and goes back as read).
void Rebase(port_side& side) {
    alarmset_collect(side);
    // If the record holds type 5 and the combo answers -1 for it, work and work_as_read both get
    // 255 here. The two do not differ, so a later write leaves the recorder's 5 as it is.
    side.work_as_read = side.work;
    side.holiday_as_read = side.holiday;
}

// The current port's edits into its slot: 0, or kNoSlot when the cache
// has no room for edits that would be lost.
int Store(port_side& side) {
    // Runs before the early returns, so that work matches the controls even when nothing is
    // stored.
    alarmset_collect(side);
    if (side.current <= 0) return 0;
    const int code = side.current - 1;
    int slot = FindSlot(side, code);
    // A port that was only looked at takes no slot. One that already has a slot is refreshed
    // below, whether or not it was edited.
    if (slot < 0 && !side.edited) return 0;
    if (slot < 0) slot = ClaimSlot(side, code);
    if (slot < 0) return kNoSlot;
    PutSlot(side, slot);
    // The flag is raised here and not lowered, so edits already waiting in the slot stay marked.
    if (side.edited) side.changed[static_cast<size_t>(slot)] = true;
    return 0;
}

// Port number P: its slot, else the recorder's record (*fresh then set). -1
// when it cannot be read: the page then stays as it was.
int alarmset_load(port_side& side, int port, bool* fresh) {
    const int code = port - 1;
    *fresh = false;
    // A slot goes before the recorder, so a port left with unapplied edits shows them again. Its
    // as-read copies come with it and fresh stays false: a Rebase now would take those edits for
    // the recorder's values, and Apply would no longer see them as changes.
    if (const int slot = FindSlot(side, code); slot >= 0) {
        std::memcpy(side.work.data(), side.record(slot), side.record_size);
        std::memcpy(&side.holiday, side.holiday_of(slot), sizeof side.holiday);
        std::memcpy(side.work_as_read.data(), side.record_as_read(slot), side.record_size);
        std::memcpy(&side.holiday_as_read, side.holiday_as_read_of(slot),
                    sizeof side.holiday_as_read);
        side.edited = side.changed[static_cast<size_t>(slot)];
        return 0;
    }
    // Read into local buffers and moved over only on success, so a failed read leaves the working
    // record and its holiday row untouched.
    std::vector<uint8_t> read(side.record_size);
    holiday_arming_day holiday{};
    if (ReadPort(side, code, read.data(), &holiday) != 0) return -1;
    side.work.swap(read);
    side.holiday = holiday;
    side.edited = false;
    *fresh = true;
    return 0;
}

void FillPorts(port_side& side) {
    const HWND combo = Item(side.tab, side.port_id);
    if (combo == HWND_INVALID) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    // Static keeps the array off the stack; it is filled again at each call, for either side.
    static alarm_port ports[kMaxPorts];
    const int count = list_alarm_ports(side.inputs, ports, kMaxPorts);
    side.current = count > 0 ? ports[0].code + 1 : -1;
    for (int i = 0; i < count; ++i) {
        char label[64];
        alarm_port_label(ports[i].code, side.inputs, label, sizeof label);
        // The item carries the port number, so code 0 goes in as 1, and COMBO_GET_CUR_INDEX gives
        // the same number back to alarmset_on_port_change.
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(ports[i].code + 1),
                    reinterpret_cast<LPARAM>(label));
    }
}

void alarmset_init_tab(port_side& side) {
    FillPorts(side);
    SendMessage(Item(side.tab, side.port_id), COMBO_SET_CUR_INDEX,
                static_cast<WPARAM>(side.current), 0);
    // Gives work its size. ReadPort, ShowWork and Rebase write or cast through work.data(), so
    // this must come before them.
    side.work.assign(side.record_size, 0);
    side.holiday = holiday_arming_day{};
    if (side.current > 0) ReadPort(side, side.current - 1, side.work.data(), &side.holiday);
    SendMessage(Item(side.tab, side.name_id), EDIT_LIMIT_TEXT, kNameSize, 0);
    const HWND second = Item(side.tab, side.second_id);
    if (second != HWND_INVALID) {
        SendMessage(second, COMBO_RESET_ITEMS, 0, 0);
        if (side.inputs)
            fill_offered_option_combo(side.tab, side.second_id, kAlarmsetSection, kInputTypes,
                                      static_cast<int>(std::size(kInputTypes)), nullptr);
        else
            fill_offered_option_combo(side.tab, side.second_id, "typecfg", kOutputDelays,
                                      static_cast<int>(std::size(kOutputDelays)), nullptr);
    }
    ShowWork(side);
    // A port whose read failed shows zeros: its edits are laid over a fresh
    // read at Apply, and written only when that read succeeds.
    Rebase(side);
    // Comes last, in case setting the controls above has sent change notes that reached Edited.
    side.edited = false;
}

// ---- The status lists.

void StatusCell(HWND list, LRESULT row, int column, const char* text) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

void alarmset_status_fill(alarm_page_state& s, const port_side& side) {
    // Apply on an edit tab also ends here, and the status tab need not exist at that time; there
    // is then nothing to fill.
    if (!IsWindow(s.status)) return;
    const HWND list = Item(s.status, side.inputs ? kAlarmInputListId : kAlarmOutputListId);
    if (list == HWND_INVALID) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    static alarm_port ports[kMaxPorts];
    const int count = list_alarm_ports(side.inputs, ports, kMaxPorts);
    const int height = get_display_font_height(MainDisplayIndex) * 2;
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> record(side.record_size);
        const bool read = ReadPort(side, ports[i].code, record.data(), nullptr) == 0;
        // A negative position marks a local port, left out when it cannot be read. A camera's port
        // keeps its row all the same, so the list still shows that it is there.
        if (ports[i].position < 0 && !read) continue;
        ListViewItemRecord item{};
        item.value = ports[i].code;
        item.height = height;
        const LRESULT row =
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        if (row == -1 || row == 0) continue;
        char text[kCellSize];
        alarm_port_label(ports[i].code, side.inputs, text, sizeof text);
        StatusCell(list, row, 0, text);
        char name[kNameSize + 1] = {};
        std::memcpy(name, record.data(), kNameSize);
        StatusCell(list, row, 1, name);
        if (side.inputs)
            lookup_option_caption(
                kAlarmsetSection, kInputTypes, static_cast<int>(std::size(kInputTypes)),
                reinterpret_cast<alarm_in_record*>(record.data())->type, text, sizeof text);
        else
            lookup_option_caption(
                "typecfg", kOutputDelays, static_cast<int>(std::size(kOutputDelays)),
                reinterpret_cast<alarm_out_record*>(record.data())->delay, text, sizeof text);
        StatusCell(list, row, 2, text);
    }
}

// ---- What the tabs do.

void alarmset_report_result(alarm_page_state& s, port_side& side, int code) {
    if (code == kAlarmNameTaken) {
        show_name_hint_box(side.tab, kAlarmsetSection, side.inputs ? "inputname" : "outputname");
        SetFocusChild(Item(side.tab, side.name_id));
    } else if (code == (side.inputs ? kAlarmInputRestart : kAlarmOutputRestart)) {
        // The flag is up only while the question is open. It is lowered before the answer is
        // looked at, so both ways out leave it at 0.
        SetPowerKeyDownFlag(1);
        const int answer = ask_yes_no(side.tab, kAlarmsetSection, "reboothint");
        SetPowerKeyDownFlag(0);
        if (answer == kAnswerYes) {
            const HWND frame = Frame(s);
            // Disabled so that the page cannot be worked behind the hint. The frame may be gone by
            // the time the hint returns, hence the second IsWindow.
            if (IsWindow(frame)) EnableWindow(frame, FALSE);
            shutdownhint_create(side.tab, kRebootHint);
            if (IsWindow(frame)) EnableWindow(frame, TRUE);
        } else {
            EnableApply(side, false);
        }
    } else {
        show_code_msg_box(side.tab, "commons", "savefailed_code", code);
    }
}

void alarmset_on_port_change(alarm_page_state& s, port_side& side) {
    const HWND combo = Item(side.tab, side.port_id);
    const int port = combo != HWND_INVALID
                         ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0))
                         : -1;
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    // The same sum as in ShowWork decides for camera ports: above 16 the port cannot be chosen at
    // all. It is tested before Store, so a refused choice changes neither the cache nor the
    // working record.
    const bool supported = port - 1 < LocalCount(side) || analog + ((port - 1) >> 8) <= 16;
    // The combo already shows the user's choice; this puts it back to the port whose record is
    // still on the page. Each refusal below has to call it, or a later edit would seem to belong
    // to the wrong port.
    const auto keep = [&] {
        SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(side.current), 0);
    };
    if (!supported) {
        show_msg_box(side.tab, "commons", side.inputs ? "alarmin_not_sup" : "alarmout_not_sup",
                     kMsgBoxInfo);
        keep();
        return;
    }
    if (port != side.current) {
        // The edits are kept before anything is loaded over them. When no slot is left the change
        // of port is called off, and they stay on the page.
        if (const int code = Store(side); code != 0) {
            alarmset_report_result(s, side, code);
            keep();
            return;
        }
        bool fresh = false;
        if (alarmset_load(side, port, &fresh) != 0) {
            show_msg_box(side.tab, "commons", "getalarmhint", MSGBOX_ICON_ERROR);
            keep();
            return;
        }
        // Set only once the load has succeeded, and before ShowWork, which reads current to decide
        // whether the type can be chosen.
        side.current = port;
        ShowWork(side);
        if (fresh) Rebase(side);
    }
    // Any port that can be chosen turns Apply on, the same one picked again included; edited is
    // not touched by this.
    EnableApply(side, true);
}

// A write's failure: a fresh read that failed has the page's read-failure
// box, a refusal its own report.
void ReportWrite(alarm_page_state& s, port_side& side, int code, bool unread) {
    if (unread)
        show_msg_box(side.tab, "commons", "getalarmhint", MSGBOX_ICON_ERROR);
    else
        alarmset_report_result(s, side, code);
}

// The current port, then every other port with edits in the cache, each
// with only what the user changed over its record read afresh; each
// failure reported, the first ending the Apply's success.
void alarmset_apply(alarm_page_state& s, port_side& side) {
    // The controls may be newer than work, so they are read first.
    alarmset_collect(side);
    int first = 0;
    if (side.current > 0) {
        bool unread = false;
        first = WritePort(side, side.current - 1, side.work.data(), side.work_as_read.data(),
                          side.holiday, side.holiday_as_read, &unread);
        if (first == 0) {
            // What was written becomes the new base, so the next Apply sends only what is changed
            // after this one. On a failure the old base stays and the same edits are tried again.
            side.work_as_read = side.work;
            side.holiday_as_read = side.holiday;
            // The port's slot, if it has one, must follow. Otherwise the loop below would keep it
            // as pending, and coming back to the port would bring up the older bytes.
            if (const int slot = FindSlot(side, side.current - 1); slot >= 0) {
                PutSlot(side, slot);
                side.changed[static_cast<size_t>(slot)] = false;
            }
        } else {
            ReportWrite(s, side, first, unread);
        }
    }
    for (int i = 0; i < static_cast<int>(side.changed.size()); ++i) {
        if (!side.in_use(i) || !side.changed[static_cast<size_t>(i)]) continue;
        // The current port was dealt with above, even if it failed, and its slot may be older than
        // the controls. Writing it here could put old values over new ones.
        if (side.code(i) == side.current - 1) continue;
        // Copied out because the cache holds plain bytes, while WritePort takes typed rows.
        holiday_arming_day holiday, was;
        std::memcpy(&holiday, side.holiday_of(i), sizeof holiday);
        std::memcpy(&was, side.holiday_as_read_of(i), sizeof was);
        bool unread = false;
        const int code = WritePort(side, side.code(i), side.record(i), side.record_as_read(i),
                                   holiday, was, &unread);
        if (code == 0) {
            // Each port is settled on its own. If codes 1, 3 and 5 wait and 3 is refused, 1 and 5
            // lose their flags and 3 keeps its flag and its old base for the next Apply.
            side.changed[static_cast<size_t>(i)] = false;
            std::memcpy(side.record_as_read(i), side.record(i), side.record_size);
            std::memcpy(side.holiday_as_read_of(i), side.holiday_of(i), sizeof holiday);
        } else {
            // Only the first failure is kept, to decide the end of the Apply; each one is still
            // reported.
            if (first == 0) first = code;
            ReportWrite(s, side, code, unread);
        }
    }
    // One failure anywhere leaves edited set, so a change of port still stores the working port.
    if (first == 0) {
        side.edited = false;
        EnableApply(side, false);
    }
    // Read again from the recorder after a failure too, since other ports may have been written.
    alarmset_status_fill(s, side);
}

// The working record onto the port of code: its slot keeps its own name
// (and an input its trigger channels); a port without a slot is read first
// and keeps the same from its record. False when the port was skipped.
bool CopyOnto(port_side& side, int code, bool* full) {
    int slot = FindSlot(side, code);
    std::vector<uint8_t> own(side.record_size);
    if (slot >= 0) {
        std::memcpy(own.data(), side.record(slot), side.record_size);
    } else {
        holiday_arming_day holiday{};
        // Read before a slot is claimed, so a port that cannot be read does not use one up.
        if (ReadPort(side, code, own.data(), &holiday) != 0) return false;
        slot = ClaimSlot(side, code);
        if (slot < 0) {
            *full = true;
            return false;
        }
        // What the copy changes is told from the port's own record.
        std::memcpy(side.record_as_read(slot), own.data(), side.record_size);
        // Done only for a slot just claimed. One that was there before keeps its as-read copies,
        // since its earlier edits are still told from them.
        std::memcpy(side.holiday_as_read_of(slot), &holiday, sizeof holiday);
    }
    uint8_t* target = side.record(slot);
    // The whole working record goes over first, and the target's own fields are put back after it;
    // the other way round they would be lost.
    std::memcpy(target, side.work.data(), side.record_size);
    std::memcpy(target, own.data(), kNameSize);
    if (side.inputs)
        reinterpret_cast<alarm_in_record*>(target)->triggers =
            reinterpret_cast<alarm_in_record*>(own.data())->triggers;
    std::memcpy(side.holiday_of(slot), &side.holiday, sizeof side.holiday);
    side.changed[static_cast<size_t>(slot)] = true;
    return true;
}

void alarmset_copy(alarm_page_state& s, port_side& side) {
    const HWND frame = Frame(s);
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    if (side.inputs)
        copyalarmin_create(side.tab);
    else
        copyalarmout_create(side.tab);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    // The dialog leaves its choice in these globals, so they are read only after it has returned.
    // The input and the output dialog each have their own.
    const uint32_t* local = side.inputs ? copyalarmin_result.local : copyalarmout_result.local;
    const big_bit& cameras = side.inputs ? copyalarmin_result.cameras : copyalarmout_result.cameras;
    std::vector<int> targets;
    // The bit's number is also the port's code: code 35 is bit 3 of local[1].
    for (int i = 0; i < LocalCount(side) && i < kLocalMaskBits; ++i)
        if (local[i / 32] >> (i % 32) & 1u) targets.push_back(i);
    static alarm_port ports[kMaxPorts];
    const int count = list_alarm_ports(side.inputs, ports, kMaxPorts);
    for (int i = 0; i < count; ++i) {
        // Local ports have a negative position and are passed over here, as the mask above has
        // already added them.
        const int k = ports[i].position, j = ports[i].port;
        if (k < 0 || k >= kCopyAlarmPositions || !big_bit_get(&cameras, static_cast<uint32_t>(k)))
            continue;
        // The limit on j comes before the shift and matches what is read per camera: 64 bits for
        // inputs, 8 for outputs. A port beyond it cannot be chosen.
        const bool chosen = side.inputs ? j < 64 && (copyalarmin_result.ports[k] >> j & 1u)
                                        : j < 8 && (copyalarmout_result.ports[k] >> j & 1u);
        if (chosen) targets.push_back(ports[i].code);
    }
    if (!targets.empty()) {
        // The working port's edits claim their slot before the copies do; otherwise the copies
        // could take the last free one.
        if (const int code = Store(side); code != 0) {
            alarmset_report_result(s, side, code);
            return;
        }
        alarmset_collect(side);
        bool unreadable = false, full = false;
        // A full cache ends the loop, while an unreadable port is only skipped. Each of the two
        // gets a single box after the loop, however many ports it concerns.
        for (int code : targets) {
            if (full) break;
            if (!CopyOnto(side, code, &full) && !full) unreadable = true;
        }
        if (unreadable) show_msg_box(side.tab, "commons", "getalarmhint", MSGBOX_ICON_ERROR);
        if (full) alarmset_report_result(s, side, kNoSlot);
    }
    // The copies are only in the cache until Apply, so Apply has to be on. This also happens when
    // no target was chosen.
    Edited(side);
}

void alarmset_open_linkage(alarm_page_state& s, port_side& side) {
    linkage_parts parts;
    if (side.inputs) {
        // The parts point into work itself, so the dialog edits the working record in place.
        // alarmset_load swaps work for another buffer, which would leave these pointers dangling;
        // disabling the frame below keeps the user from changing port meanwhile.
        auto& r = *reinterpret_cast<alarm_in_record*>(side.work.data());
        parts.linkage = &r.linkage;
        parts.triggers = &r.triggers;
        parts.week = r.schedule;
        parts.ptz_tables = r.ptz;
    } else {
        // An output hands over only its week and, below, the holiday row; the other parts stay as
        // linkage_parts starts them.
        parts.week = reinterpret_cast<alarm_out_record*>(side.work.data())->schedule;
    }
    parts.holiday = &side.holiday;
    const HWND frame = Frame(s);
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().open_linkage(side.tab, side.inputs ? kLinkageAlarmIn : kLinkageAlarmOut, parts);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    // Counts as an edit however the dialog ended. If nothing was changed, the comparison with the
    // as-read copy finds no difference.
    Edited(side);
}

void OnSideCommand(alarm_page_state& s, port_side& side, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kPageApplyId) {
        alarmset_apply(s, side);
    } else if (id == kPageCopyId) {
        alarmset_copy(s, side);
    } else if (id == kPageExitId) {
        const HWND frame = Frame(s);
        // Leaving neither stores nor writes: edits that were not applied go with the page's state.
        if (IsWindow(frame)) SendNotifyMessage(frame, WMSG_CLOSE, 0, 0);
    } else if (id == side.port_id) {
        if (code == COMBO_NOTE_CHANGED) alarmset_on_port_change(s, side);
    } else if (id == side.name_id) {
        if (code == EDIT_NOTE_CHANGED) Edited(side);
    } else if (id == side.second_id) {
        if (code == COMBO_NOTE_CHANGED) Edited(side);
    } else if (side.inputs && id == kAlarmInputLinkageOnId) {
        // The note is not looked at, so any command from the check box counts as an edit.
        Edited(side);
    } else if (id == side.linkage_id) {
        alarmset_open_linkage(s, side);
    }
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background};

// Both edit tabs share this procedure. The side is named by a member pointer and looked up in the
// state found for this message, so no pointer to a side is kept between messages.
LRESULT SideProc(port_side alarm_page_state::*which, const control_row* rows, int count, HWND tab,
                 int message, WPARAM wParam, LPARAM lParam) {
    alarm_page_state* s = StateOf(tab);
    if (!s) return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    port_side& side = s->*which;
    switch (message) {
        case WMSG_INIT_PAGE: {
            // Set before the rows are created and the tab is filled, because Item and EnableApply
            // look the controls up through it.
            side.tab = tab;
            const row_table table{kAlarmsetSection, rows, count};
            row_creation how;
            // Only the linkage button gets data: the address of a picture inside the page's state.
            // The state must therefore live at least as long as the button.
            how.add_data = [](HWND, const control_row& row) -> uintptr_t {
                if (!g_alarm || (row.id != kAlarmInputLinkageId && row.id != kAlarmOutputLinkageId))
                    return 0;
                return reinterpret_cast<uintptr_t>(&g_alarm->pictures.picture);
            };
            create_rows(tab, table, how);
            set_linkage_button_pictures(Item(tab, side.linkage_id), &s->pictures);
            // Needs the controls, so it follows create_rows.
            alarmset_init_tab(side);
            break;
        }
        case WMSG_COMMAND:
            OnSideCommand(*s, side, wParam);
            break;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_DESTROY:
            // From here Item finds no control on this side.
            side.tab = HWND_INVALID;
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

LRESULT alarmset_status_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    alarm_page_state* s = StateOf(tab);
    if (!s) return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            s->status = tab;
            create_rows(tab, row_table_of(kAlarmsetSection, kStatusRows));
            add_list_columns(tab, kAlarmInputListId, kAlarmsetSection, kInputColumns, 3, 1);
            add_list_columns(tab, kAlarmOutputListId, kAlarmsetSection, kOutputColumns, 3, 1);
            // Both lists can be filled before either edit tab exists: the fill uses only the
            // side's kind and record size, which are set when the state is built.
            alarmset_status_fill(*s, s->in);
            alarmset_status_fill(*s, s->out);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageExitId) {
                const HWND frame = Frame(*s);
                if (IsWindow(frame)) SendNotifyMessage(frame, WMSG_CLOSE, 0, 0);
            }
            break;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_DESTROY:
            s->status = HWND_INVALID;
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

LRESULT alarmset_input_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return SideProc(&alarm_page_state::in, kInputRows, static_cast<int>(std::size(kInputRows)), tab,
                    message, wParam, lParam);
}

LRESULT alarmset_output_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return SideProc(&alarm_page_state::out, kOutputRows, static_cast<int>(std::size(kOutputRows)),
                    tab, message, wParam, lParam);
}

// The order gives the tabs the numbers alarmset_create uses: 1 for inputs and 2 for outputs.
const sheet_tab kTabs[] = {
    {"tab_alarmset_status", alarmset_status_proc},
    {"tab_alarmset_input", alarmset_input_proc},
    {"tab_alarmset_output", alarmset_output_proc},
};

void alarmset_create(HWND page) {
    // A state left by an earlier page is retired and not deleted at once, as one of its handlers
    // may still be waiting in a dialog.
    if (g_alarm)
        retire_page_state(g_alarm,
                          [](void* state) { delete static_cast<alarm_page_state*>(state); });
    g_alarm = new alarm_page_state();
    // The page and the caches must be in place before the sheet is built: the tabs' WMSG_INIT_PAGE
    // handlers find their state by comparing this handle with their owner.
    g_alarm->page = page;
    load_linkage_button_pictures(kAlarmsetSection, &g_alarm->pictures);
    alarmset_alloc_cache(g_alarm->in);
    alarmset_alloc_cache(g_alarm->out);
    const property_sheet sheet{kAlarmsetSection, "tab_alarmset", kSheetStyle};
    int index[std::size(kTabs)];
    const HWND h = build_property_sheet(page, sheet, kTabs, index);
    if (!IsWindow(h)) return;
    if (!has_alarm_inputs() && index[1] >= 0) SendMessage(h, SHEET_ENABLE_PAGE, 1, 0);
    if (!has_alarm_outputs() && index[2] >= 0) SendMessage(h, SHEET_ENABLE_PAGE, 2, 0);
}

bool OnPageMessage(HWND page, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY && g_alarm && g_alarm->page == page) {
        // The controls go while g_alarm is still set, so that the tabs' WMSG_DESTROY handlers find
        // the state and clear their handles in it.
        DestroyAllControls(page);
        // A tab's handler may wait in the linkage or copy dialog while the
        // page closes: the state goes once no handler can hold it.
        retire_page_state(g_alarm,
                          [](void* state) { delete static_cast<alarm_page_state*>(state); });
        // StateOf answers null from now on, and messages that come late to a tab go to the tail
        // alone.
        g_alarm = nullptr;
    }
    return false;
}

} // namespace

const page_descriptor alarmset_page{
    .section = kAlarmsetSection,
    .window_key = "win_alarmset",
    .create = alarmset_create,
    .on_message = OnPageMessage,
};
