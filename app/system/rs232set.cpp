// The RS-232 page of the system frame: the port's speed, data bits, stop
// bits, parity, flow control and use. The record keeps each setting as its
// position in the page's list (a zeroed record picks the first of each);
// the speed items carry the recorder's rate ids. A new use restarts the
// recorder, so it is confirmed first.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/settings_page.h"
#include "app/system/maint_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/window.h"

static_assert(sizeof(rs232_config) == 116);
static_assert(offsetof(rs232_config, settings) == 8);

namespace {

constexpr const char* kSection = "rs232set";

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;

constexpr const char* kFallbackRates[] = {"50",    "75",    "110",   "150",   "300",
                                          "600",   "1200",  "2400",  "4800",  "9600",
                                          "19200", "38400", "57600", "76800", "115200"};
constexpr const char* kDataBits[] = {"5", "6", "7", "8"};
constexpr const char* kStopBits[] = {"1", "2"};

constexpr control_row Row(const char* key, intptr_t id) {
    return control_row{key, COMBOBOX_CLASS_NAME, id, kCombo, kScaled, true};
}

const control_row kRows[] = {
    settings_apply_button("apply"), settings_exit_button("close"), Row("speed", kRs232SpeedId),
    Row("data", kRs232DataBitsId),  Row("stop", kRs232StopBitsId), Row("check", kRs232ParityId),
    Row("control", kRs232FlowId),   Row("used", kRs232UseId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The six combos in the order of the record's bytes.
constexpr intptr_t kSettingIds[] = {kRs232SpeedId,  kRs232DataBitsId, kRs232StopBitsId,
                                    kRs232ParityId, kRs232FlowId,     kRs232UseId};

// Only the six settings are the page's: the rest of the record stays as
// the recorder has it.
constexpr record_bytes kOwned[] = {
    {offsetof(rs232_config, settings), std::size(kSettingIds)},
};

struct rs232_state : settings_page {
    uint8_t rs232_loaded_use = 0; // the use as last read or saved
};

rs232_state& State(settings_page& page) {
    return static_cast<rs232_state&>(page);
}

uint8_t* Setting(settings_page& page, size_t index) {
    return &page.record_as<rs232_config>().settings.speed + index;
}

void AddItem(HWND tab, intptr_t id, int value, const char* text) {
    if (text)
        SendDlgItemMessage(tab, id, COMBO_ADD_STRING, static_cast<WPARAM>(value),
                           reinterpret_cast<LPARAM>(text));
}

void AddTexts(HWND tab, intptr_t id, const char* const* texts, int count) {
    for (int i = 0; i < count; ++i)
        AddItem(tab, id, i, texts[i]);
}

void AddCaptions(HWND tab, intptr_t id, const option_entry* keys, int count) {
    for (int i = 0; i < count; ++i)
        AddItem(tab, id, keys[i].value, find_caption(kSection, keys[i].key));
}

// The rates the port offers, their rate ids as item values; every rate
// when the recorder does not say.
void FillSpeeds(HWND tab) {
    mode_list_entry list[SIM_MODE_LIST_ENTRIES];
    get_display_context(CurrentDisplayIndex);
    if (maint_recorder().baud_rates(list, SIM_PORT_RS232) == -1) {
        AddTexts(tab, kRs232SpeedId, kFallbackRates, static_cast<int>(std::size(kFallbackRates)));
        return;
    }
    for (mode_list_entry& e : list) {
        if (e.id == -1) continue;
        e.text[SIM_MODE_TEXT_SIZE - 1] = '\0';
        AddItem(tab, kRs232SpeedId, e.id, e.text);
    }
}

void Create(settings_page& page) {
    const HWND tab = page.page;
    for (intptr_t id : kSettingIds)
        SendDlgItemMessage(tab, id, COMBO_RESET_ITEMS, 0, 0);
    FillSpeeds(tab);
    AddTexts(tab, kRs232DataBitsId, kDataBits, static_cast<int>(std::size(kDataBits)));
    AddTexts(tab, kRs232StopBitsId, kStopBits, static_cast<int>(std::size(kStopBits)));
    AddCaptions(tab, kRs232ParityId, rs232_parity_keys, kRs232KeyRows);
    AddCaptions(tab, kRs232FlowId, rs232_flow_keys, kRs232KeyRows);
    AddCaptions(tab, kRs232UseId, rs232_use_keys, kRs232UseRows);
}

// A record the recorder does not give shows the first of every list.
int Load(settings_page&, int, void* record) {
    get_display_context(CurrentDisplayIndex);
    if (maint_recorder().read_rs232(static_cast<rs232_config*>(record)) != 0)
        memset(record, 0, sizeof(rs232_config));
    return 0;
}

// The save's fresh read: a record the recorder does not give is not
// written over.
int Reread(settings_page&, int, void* record) {
    get_display_context(CurrentDisplayIndex);
    return maint_recorder().read_rs232(static_cast<rs232_config*>(record));
}

void Show(settings_page& page) {
    for (size_t i = 0; i < std::size(kSettingIds); ++i)
        SendDlgItemMessage(page.page, kSettingIds[i], COMBO_SET_CUR_SEL, *Setting(page, i), 0);
    State(page).rs232_loaded_use = page.record_as<rs232_config>().settings.use;
}

void Collect(settings_page& page) {
    for (size_t i = 0; i < std::size(kSettingIds); ++i) {
        const HWND combo = page.item(kSettingIds[i]);
        const LRESULT count = SendMessage(combo, COMBO_GET_COUNT, 0, 0);
        const LRESULT position = SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0);
        if (position >= 0 && position < count) *Setting(page, i) = static_cast<uint8_t>(position);
    }
}

// A new use restarts the recorder: asked first, with boxes counted as open.
int Check(settings_page& page, bool apply) {
    rs232_state& s = State(page);
    if (!apply || page.record_as<rs232_config>().settings.use == s.rs232_loaded_use) return 0;
    if (!confirm_msg_box(page.page, kSection, "param_reboot")) return kSaveReported;
    get_display_context(CurrentDisplayIndex);
    SetPowerKeyDownFlag(0);
    return 0;
}

int Save(settings_page&, int, const void* record, bool) {
    get_display_context(CurrentDisplayIndex);
    return maint_recorder().write_rs232(static_cast<const rs232_config*>(record));
}

void Saved(settings_page& page) {
    State(page).rs232_loaded_use = page.record_as<rs232_config>().settings.use;
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    if (code != COMBO_NOTE_CHANGED) return;
    for (intptr_t setting : kSettingIds)
        if (id == setting) settings_page_edited(page);
}

const settings_part kRs232Part{
    .record_size = sizeof(rs232_config),
    .sheet_key = "tab_rs232set",
    .tab_key = "tab_rs232set_general",
    .rows = kTable,
    .owned_fields = kOwned,
    .owned_field_count = std::size(kOwned),
    .reread = Reread,
    .make_state = make_settings_state<rs232_state>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .on_command = OnCommand,
    .saved = Saved,
};

} // namespace

const option_entry rs232_parity_keys[kRs232KeyRows] = {{"noset", 0}, {"odd", 1}, {"even", 2}};
const option_entry rs232_flow_keys[kRs232KeyRows] = {
    {"noset", 0}, {"softcontrol", 1}, {"hardcontrol", 2}};
const option_entry rs232_use_keys[kRs232UseRows] = {{"232forparam", 1}, {"transparent", 2}};

const page_descriptor rs232set_page{
    .section = kSection,
    .window_key = "win_rs232set",
    .create = settings_page_create,
    .settings = &kRs232Part,
};
