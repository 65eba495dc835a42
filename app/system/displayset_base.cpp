// The general tab of the general settings page: its rows (some only on the
// recorders whose outputs have them), what it shows when it opens, and its
// live tries: a date format shows in every date text at once, a mouse speed
// moves the pointer at once, a time zone converts the time shown.
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/display_settings.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/resolution_select.h"
#include "app/system/displayset.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kDisplaysetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kLanguageCombo = kCombo | COMBO_STYLE_LIST_FONTS;
constexpr DWORD kDateCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DATE;
constexpr DWORD kTimeCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_TIME;
constexpr DWORD kTrackbar =
    kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_TICKS | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr int kMouseLastPosition = 3;
// The video standards: the keys are their own texts.
constexpr int kNtsc = 1;
constexpr int kPal = 2;
// Languages with their own caption on the list.
constexpr int kEnglish = 1;
constexpr int kSimplifiedChinese = 2;
// Capability bit of display_features: the second HDMI row's caption for a
// VGA and HDMI output.
constexpr uint32_t kVgaHdmi2Key = 0x08;

// The groups: the foot buttons are made by the model, the rows by the tab
// (their places depend on which rows the recorder has).
constexpr uint32_t kFoot = 1;
constexpr uint32_t kBody = 2;

constexpr control_row Row(const char* key, intptr_t id, DWORD style, const char* cls) {
    control_row r{key, cls, id, style, kScaled, true};
    r.groups = kBody;
    return r;
}
constexpr control_row Foot(control_row r) {
    r.groups = kFoot;
    return r;
}

// In the order the arrow keys walk. Rows that share an id are alternatives:
// one of them is made.
const control_row kRows[] = {
    Foot(settings_apply_button("base_apply")),
    Foot(settings_exit_button("base_close")),
    Row("language", kDisplaysetLanguageId, kLanguageCombo, COMBOBOX_CLASS_NAME),
    Row("outtype", kDisplaysetVideoStandardId, kCombo, COMBOBOX_CLASS_NAME),
    Row("resolution_vga", kDisplaysetVgaId, kCombo, COMBOBOX_CLASS_NAME),
    Row("resolution", kDisplaysetVgaId, kCombo, COMBOBOX_CLASS_NAME),
    Row("resolution_hdmi", kDisplaysetHdmiId, kCombo, COMBOBOX_CLASS_NAME),
    Row("resolution_hdmi2", kDisplaysetHdmi2Id, kCombo, COMBOBOX_CLASS_NAME),
    Row("resolution_vga_hdmi2", kDisplaysetHdmi2Id, kCombo, COMBOBOX_CLASS_NAME),
    Row("timezone", kDisplaysetZoneId, kCombo, COMBOBOX_CLASS_NAME),
    Row("dateformat", kDisplaysetDateFormatId, kCombo, COMBOBOX_CLASS_NAME),
    Row("systemdate", kDisplaysetDateId, kDateCombo, COMBOBOX_CLASS_NAME),
    Row("systemtime", kDisplaysetTimeId, kTimeCombo, COMBOBOX_CLASS_NAME),
    Row("mousespeed", kDisplaysetMouseId, kTrackbar, TRACKBAR_CLASS_NAME),
    Row("enablewizard", kDisplaysetWizardId, kCheck, BUTTON_CLASS_NAME),
    Row("operationpasswd", kDisplaysetPasswordId, kCheck, BUTTON_CLASS_NAME),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// A resolution the recorder does not support is a notice.
const save_result_row kResults[] = {
    {kResultResolutionNotSupported, kSection, "err_not_sup_resolution", save_box::information}};

bool HasSecondHdmi() {
    return displayset::ability().aux_vga_hdmi_out != 0;
}
bool SpinArrows() {
    return displayset::ability().ui_variant != 0;
}

displayset_state& State(settings_page& page) {
    return static_cast<displayset_state&>(page);
}

int RowHeight(const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? r->h : 0;
}

// Whether the recorder has the row, and which of the alternatives it is.
bool Offered(const control_row& row) {
    const char* key = row.key;
    switch (row.id) {
        case kDisplaysetVideoStandardId:
            return displayset::has_video_standard();
        case kDisplaysetVgaId:
            return strcmp(key, displayset::merged() ? "resolution" : "resolution_vga") == 0;
        case kDisplaysetHdmiId:
            return displayset::two_outputs() && !displayset::merged();
        case kDisplaysetHdmi2Id:
            return HasSecondHdmi() &&
                   strcmp(key, (displayset::ability().display_features & kVgaHdmi2Key)
                                   ? "resolution_vga_hdmi2"
                                   : "resolution_hdmi2") == 0;
        case kDisplaysetMouseId:
            return displayset::has_mouse_speed();
        default:
            return true;
    }
}

DWORD ExtraStyle(const control_row& row) {
    return row.id == kDisplaysetTimeId && SpinArrows() ? COMBO_STYLE_ARROWS_SIDES : 0;
}

// A row the recorder lacks moves the rows below it up by its height (the
// video standard, the mouse speed). The HDMI row stands one of its own rows
// below its layout place (right under the VGA row, whose place it shares in
// the layout), the second HDMI row under the rows made before it, and the
// rows after them move down by the heights of the ones made.
void displayset_base_create_controls(settings_page& page) {
    int shift = 0;
    int resolutionRows = 0;
    bool afterResolutions = false;
    for (const control_row& row : kRows) {
        if (row.groups != kBody) continue;
        const bool resolution = row.id == kDisplaysetHdmiId || row.id == kDisplaysetHdmi2Id;
        if (!resolution && resolutionRows > 0 && !afterResolutions) {
            shift += resolutionRows;
            afterResolutions = true;
        }
        if (!Offered(row)) {
            if (row.id == kDisplaysetVideoStandardId || row.id == kDisplaysetMouseId)
                shift -= RowHeight(row.key);
            continue;
        }
        int at = shift;
        if (resolution)
            at += resolutionRows + (row.id == kDisplaysetHdmiId ? RowHeight(row.key) : 0);
        control_row made = row;
        made.style |= ExtraStyle(row);
        const HWND control = create_row(page.page, kTable, made, 0, -1, at);
        if (resolution && control != HWND_INVALID) resolutionRows += RowHeight(row.key);
    }
    SendDlgItemMessage(page.page, kDisplaysetMouseId, TRACKBAR_SET_RANGE, 0, kMouseLastPosition);
}

void Add(HWND tab, intptr_t id, int value, const char* text) {
    SendDlgItemMessage(tab, id, COMBO_ADD_STRING, static_cast<WPARAM>(value),
                       reinterpret_cast<LPARAM>(text ? text : ""));
}

void displayset_fill_video_standards(HWND tab) {
    SendDlgItemMessage(tab, kDisplaysetVideoStandardId, COMBO_RESET_ITEMS, 0, 0);
    Add(tab, kDisplaysetVideoStandardId, kNtsc, "NTSC");
    Add(tab, kDisplaysetVideoStandardId, kPal, "PAL");
}

// This page is the program's language switch: it lists both built-in
// languages, each valued by its choice index + 1.
void displayset_fill_language(HWND tab, intptr_t id) {
    SendDlgItemMessage(tab, id, COMBO_RESET_ITEMS, 0, 0);
    Add(tab, id, LanguageIdToIndex(kEnglish) + 1, find_caption(kSection, "lang_english"));
    Add(tab, id, LanguageIdToIndex(kSimplifiedChinese) + 1, find_caption(kSection, "lang_simp_cn"));
}

// The modes of the output the combo box sets, valued by their place in the
// list (where the recorder keeps a resolution); -1 when the list cannot be
// read.
int displayset_fill_resolutions(HWND tab, intptr_t id) {
    const HWND combo = GetDlgItem(tab, id);
    if (!IsWindow(combo)) return -1;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    mode_list_entry list[SIM_MODE_LIST_ENTRIES];
    for (mode_list_entry& row : list) {
        row.id = -1;
        row.text[0] = '\0';
    }
    const int got = id == kDisplaysetHdmiId ? sim_get_hdmi_display_modes(list, 1)
                                            : sim_get_vga_display_modes(list, 2);
    if (got == -1) return -1;
    for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i) {
        if (list[i].id == -1) continue;
        char text[SIM_MODE_TEXT_SIZE + 1] = {};
        memcpy(text, list[i].text, SIM_MODE_TEXT_SIZE);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
    }
    return 0;
}

// ---- The settings part.

// The page opens: the records it compares against, the device clock and
// its time zone, and the mouse pair. 0, or the code of an output_config that
// could not be read (the application-wide record is read all the same).
int displayset_base_init(settings_page& page, int, void* record) {
    displayset_state& s = State(page);
    const int display = MainDisplayIndex;
    refresh_display_context(display);
    const int code = displayset::read_config(app_output_config());
    const output_config& app = app_output_config();
    DateFormat = config_get<uint8_t>(app, config_at::kDateFormat);
    s.opened = app;
    s.clock.read();
    set_time_zone_index(s.clock.as_read<date_time_record>());
    if (displayset::has_mouse_speed())
        s.mouse = mouse_pair{config_get<uint16_t>(app, config_at::kMouseScale),
                             config_get<uint16_t>(app, config_at::kMouseThreshold)};
    live_view_values().resolution_restore_requested = 0;
    const int vga = config_get<uint8_t>(app, config_at::kVgaResolution);
    const int hdmi = config_get<uint8_t>(app, config_at::kHdmiResolution);
    set_saved_resolution(saved_resolution{vga, displayset::two_outputs() ? hdmi : vga});
    memcpy(record, &app, sizeof app);
    return code;
}

// The fresh read of a save.
int displayset_base_reread(settings_page&, int, void* record) {
    return displayset::read_config_record(record);
}

// What the date, time and zone fields show now is what the user's edits of
// the clock are told from: a clock value they cannot show goes back as
// read.
void displayset_take_shown_clock(displayset_state& s) {
    date_time_record& t = s.clock.as<date_time_record>();
    t = s.clock.as_read<date_time_record>();
    read_date_field(s.page, kDisplaysetDateId, &t);
    read_time_field(s.page, kDisplaysetTimeId, &t);
    s.clock.rebase();
    s.shown_zone = displayset::value(s.page, kDisplaysetZoneId);
}

void displayset_base_load(settings_page& page) {
    displayset_state& s = State(page);
    const HWND tab = page.page;
    const int display = MainDisplayIndex;
    refresh_display_context(display);
    const output_config& c = page.record_as<output_config>();
    const int wizard = display_recorder().get_wizard_switch();
    displayset_fill_language(tab, kDisplaysetLanguageId);
    displayset::select(tab, kDisplaysetLanguageId, LanguageIdToIndex(c.language_id) + 1);
    if (displayset::has_video_standard()) {
        displayset_fill_video_standards(tab);
        displayset::select(tab, kDisplaysetVideoStandardId,
                           config_get<uint8_t>(c, config_at::kVideoStandard));
    }
    const int vga = config_get<uint8_t>(c, config_at::kVgaResolution);
    const int hdmi = config_get<uint8_t>(c, config_at::kHdmiResolution);
    displayset_fill_resolutions(tab, kDisplaysetVgaId);
    if (displayset::two_outputs() && !displayset::merged()) {
        displayset::select(tab, kDisplaysetVgaId, vga);
        displayset_fill_resolutions(tab, kDisplaysetHdmiId);
        displayset::select(tab, kDisplaysetHdmiId, hdmi);
    } else if (displayset::two_outputs()) {
        displayset::select(tab, kDisplaysetVgaId, MainDisplayIndex == kVgaDisplay ? vga : hdmi);
    } else {
        displayset::select(tab, kDisplaysetVgaId, vga);
    }
    if (HasSecondHdmi()) {
        displayset_fill_resolutions(tab, kDisplaysetHdmi2Id);
        displayset::select(tab, kDisplaysetHdmi2Id,
                           config_get<uint8_t>(c, config_at::kHdmi2Resolution));
    }
    displayset_fill_timezones(tab, kDisplaysetZoneId);
    displayset::select(tab, kDisplaysetZoneId, time_zone_index.load());
    displayset_fill_date_formats(tab, kDisplaysetDateFormatId);
    displayset::select(tab, kDisplaysetDateFormatId,
                       config_get<uint8_t>(c, config_at::kDateFormat));
    DateFormat = config_get<uint8_t>(c, config_at::kDateFormat);
    show_date_field(tab, kDisplaysetDateId, s.clock.as_read<date_time_record>());
    show_time_field(tab, kDisplaysetTimeId, s.clock.as_read<date_time_record>());
    if (displayset::has_mouse_speed())
        SendDlgItemMessage(tab, kDisplaysetMouseId, TRACKBAR_SET_POS,
                           static_cast<WPARAM>(mouse_speed_position(s.mouse.scale)), 0);
    SendDlgItemMessage(tab, kDisplaysetWizardId, BUTTON_SET_CHECK, wizard == 1 ? 1 : 0, 0);
    SendDlgItemMessage(tab, kDisplaysetPasswordId, BUTTON_SET_CHECK, c.login_state != 0 ? 1 : 0, 0);
    enable_labelled_control(tab, kDisplaysetPasswordId,
                            display_state_of(display).user_slot == 0 ? 1 : 0);
    displayset_take_shown_clock(s);
}

// Without its record the tab keeps its controls as made: what they show is
// what the clock's edits are told from.
void FirstLoadFailed(settings_page& page) {
    displayset_take_shown_clock(State(page));
}

// Another zone shows the device time converted into it; the zone setting
// itself changes only on save.
void displayset_show_zone_time(int display, HWND tab, int zone) {
    refresh_display_context(display);
    date_time_record now{};
    // A clock that cannot be read is not shown as zeros, which Apply would
    // take for the user's.
    if (display_recorder().get_device_time(&now) != 0) return;
    convert_time_between_zones(time_zone_index.load(), zone, &now);
    show_date_field(tab, kDisplaysetDateId, now);
    show_time_field(tab, kDisplaysetTimeId, now);
}

void displayset_base_on_zone_change(settings_page& page) {
    const int zone = static_cast<int>(
        SendDlgItemMessage(page.page, kDisplaysetZoneId, COMBO_GET_CUR_INDEX, 0, 0));
    if (zone >= 0) displayset_show_zone_time(MainDisplayIndex, page.page, zone);
    settings_page_edited(page);
}

// The chosen format takes effect at once: every date text of the program
// shows in it until the page is left without Apply. A date the user did not
// edit stays no edit in the new format, even one the field cannot show
// whole (it reads back otherwise).
void displayset_base_on_format_change(settings_page& page) {
    displayset_state& s = State(page);
    date_time_record shown{};
    read_date_field(page.page, kDisplaysetDateId, &shown);
    const date_time_record& was = s.clock.as_read<date_time_record>();
    const bool untouched =
        shown.year == was.year && shown.month == was.month && shown.day == was.day;
    const HWND format = page.item(kDisplaysetDateFormatId);
    const int chosen = format != HWND_INVALID
                           ? static_cast<int>(SendMessage(format, COMBO_GET_CUR_INDEX, 0, 0))
                           : -1;
    DateFormat = static_cast<uint8_t>(chosen);
    show_date_field(page.page, kDisplaysetDateId, shown);
    if (untouched) {
        date_time_record& t = s.clock.as<date_time_record>();
        t = was;
        read_date_field(page.page, kDisplaysetDateId, &t);
        s.clock.rebase();
    }
    settings_page_edited(page);
}

// A step of the trackbar moves the pointer at once; the setting pair stays
// until Apply.
void displayset_base_on_mouse_speed(settings_page& page, int code) {
    if (code == TRACKBAR_NOTE_CHANGED) {
        if (!displayset::has_mouse_speed()) return;
        const int position = static_cast<int>(
            SendDlgItemMessage(page.page, kDisplaysetMouseId, TRACKBAR_GET_POS, 0, 0));
        if (position >= 0 && position < static_cast<int>(std::size(kMouseSpeeds)))
            SetMouseSpeed(kMouseSpeeds[position].scale, kMouseSpeeds[position].threshold);
    } else if (code == TRACKBAR_NOTE_DRAGGED || code == TRACKBAR_NOTE_STEPPED) {
        settings_page_edited(page);
    }
}

// What the model shows of the record comes through its own notifications,
// which are no edits and no tries.
void OnCommand(settings_page& page, intptr_t id, int code) {
    if (page.shows_pending > 0) return;
    switch (id) {
        case kDisplaysetLanguageId:
        case kDisplaysetVideoStandardId:
        case kDisplaysetVgaId:
        case kDisplaysetHdmi2Id:
        case kDisplaysetHdmiId:
            if (code == COMBO_NOTE_CHANGED) settings_page_edited(page);
            break;
        case kDisplaysetDateId:
        case kDisplaysetTimeId:
            if (code == COMBO_NOTE_CHANGED || code == COMBO_NOTE_EDIT_CHANGED)
                settings_page_edited(page);
            break;
        case kDisplaysetZoneId:
            if (code == COMBO_NOTE_CHANGED) displayset_base_on_zone_change(page);
            break;
        case kDisplaysetDateFormatId:
            if (code == COMBO_NOTE_CHANGED) displayset_base_on_format_change(page);
            break;
        case kDisplaysetMouseId:
            displayset_base_on_mouse_speed(page, code);
            break;
        case kDisplaysetWizardId:
        case kDisplaysetPasswordId:
            if (code == BUTTON_NOTE_CLICKED) settings_page_edited(page);
            break;
        default:
            break;
    }
}

void Collect(settings_page& page) {
    displayset_collect(page.page, page.record_as<output_config>());
}

// The mouse pair the user tried becomes the setting, then the resolutions
// are checked.
int Check(settings_page& page, bool apply) {
    displayset_state& s = State(page);
    if (apply) displayset_fix_mouse_pair(s);
    return displayset_check_resolutions(
        page.page, page.record_as<output_config>(),
        *reinterpret_cast<const output_config*>(page.as_read.data()));
}

int Save(settings_page& page, int, const void* record, bool) {
    displayset_state& s = State(page);
    s.rebooting = false;
    return displayset_base_save(MainDisplayIndex, s, *static_cast<const output_config*>(record));
}

void Saved(settings_page& page) {
    displayset_state& s = State(page);
    if (!s.rebooting) displayset_apply(MainDisplayIndex, s);
}

void Leave(settings_page& page) {
    displayset_close(MainDisplayIndex, State(page));
}

uint32_t Groups(const settings_page&) {
    return kFoot;
}

bool GeneralTab(HWND) {
    return true;
}

const sheet_tab kTabs[] = {
    {nullptr, nullptr, GeneralTab},
    {"tab_displayset_dst", displayset_dst_proc, displayset_dst_offered},
    {"tab_displayset_more", displayset_more_proc},
};

} // namespace

displayset_state* displayset_state_of(HWND tab) {
    settings_page* s = settings_page_of(tab);
    return s && s->part == &displayset_base_part ? static_cast<displayset_state*>(s) : nullptr;
}

int mouse_speed_position(int scale) {
    switch (scale) {
        case 3:
            return 1;
        case 4:
            return 2;
        case 6:
            return 3;
        default:
            return 0;
    }
}

const settings_part displayset_base_part{
    .record_size = sizeof(output_config),
    .sheet_key = "tab_displayset",
    .tab_key = "tab_displayset_general",
    .tabs = kTabs,
    .tab_count = static_cast<int>(std::size(kTabs)),
    .rows = kTable,
    .groups = Groups,
    .whole_fields = kOutputConfigFields,
    .whole_field_count = std::size(kOutputConfigFields),
    .reread = displayset_base_reread,
    .make_state = make_settings_state<displayset_state>,
    .create = displayset_base_create_controls,
    .load = displayset_base_init,
    .show = displayset_base_load,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
    .first_load_failed = FirstLoadFailed,
    .saved = Saved,
    .leave = Leave,
};

const page_descriptor displayset_page{
    .section = kSection,
    .window_key = "win_displayset",
    .create = settings_page_create,
    .settings = &displayset_base_part,
};
