// The more tab of the general settings page: the device name and number, the
// brightness, the menu idle time-out and transparency, and the output
// switches. A new transparency takes effect at once; homologous output needs
// a reboot and asks first.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/display_settings.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/shutdown_hint.h"
#include "app/system/displayset.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kDisplaysetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kTrackbar =
    kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_TICKS | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr int kNumberDigits = 4;
constexpr int kNumberMin = 1;
constexpr int kNumberMax = 255;
constexpr int kBrightnessMax = 9;
constexpr int kNeverCode = 0xFFFF;
constexpr int kRebootKind = 1;
constexpr int kRtlLanguageA = 31;
constexpr int kRtlLanguageB = 56;
// Capability bits: features3 offers the menu transparency, display_features
// the homologous output and the output switches.
constexpr uint32_t kTransparencyFlag = 0x40;
constexpr uint32_t kHomologousFlag = 0x20;
constexpr uint32_t kOutputSwitchesFlag = 0x04;
// display_features bit 0x01: one picture on both main outputs without a
// switch of their own.
constexpr uint32_t kMergedFlag = 0x01;
// preview_mouse_flags: the tab keeps the space of its output hint row.
constexpr uint32_t kOutputHintSpaceFlag = 0x02;
// No output mode chosen.
constexpr int kNoOutputMode = 255;
constexpr size_t kNumberTextSize = 65;

const option_entry kTransparencies[] = {
    {"transparent_11", 0}, {"transparent_31", 1}, {"transparent_13", 2}, {"transparent_no", 7}};
// The output modes: each main output alone (or both with one picture),
// then the video output.
constexpr int kOutputHdmi = 0, kOutputVga = 1, kOutputBoth = 2, kOutputCvbs = 3;
const option_entry kOutputModes[] = {{"output_mode_hdmi", 2},
                                     {"output_mode_vga", 3},
                                     {"output_mode_hdmi_vga", -1},
                                     {"output_mode_cvbs", 1}};
const option_entry kIdleTimes[] = {{"idletime_1", 1},
                                   {"idletime_2", 2},
                                   {"idletime_5", 3},
                                   {"idletime_10", 4},
                                   {"idletime_20", 5},
                                   {"idletime_30", 6},
                                   {"idletime_never", kNeverCode}};

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               row_options options = {}) {
    control_row r{key, cls, id, style, kScaled, true};
    r.options = options;
    return r;
}

const control_row kRows[] = {
    settings_apply_button("more_apply"),
    settings_exit_button("more_close"),
    Labelled("devicename", EDIT_CLASS_NAME, kMoreNameId, kShown),
    Labelled("devicenum", EDIT_CLASS_NAME, kMoreNumberId, kShown | EDIT_STYLE_DIGITS),
    Labelled("brightness", TRACKBAR_CLASS_NAME, kMoreBrightnessId, kTrackbar),
    Labelled("locktime", COMBOBOX_CLASS_NAME, kMoreIdleTimeId, kCombo, {kIdleTimes, 7}),
    Labelled("contrast", COMBOBOX_CLASS_NAME, kMoreTransparencyId, kCombo, {kTransparencies, 4}),
    Labelled("homologous_output", BUTTON_CLASS_NAME, kMoreHomologousId, kCheck),
    Labelled("mainout", BUTTON_CLASS_NAME, kMoreMainOutputId, kCheck),
    Labelled("videoout", BUTTON_CLASS_NAME, kMoreVideoOutputId, kCheck),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

constexpr window_tail kTail{window_kind::page, paint_page_background};

bool HasBrightness() {
    return displayset::ability().cvbs_out != 0;
}
bool HasTransparency() {
    return (displayset::ability().features3 & kTransparencyFlag) != 0;
}
bool HasHomologous() {
    return (displayset::ability().display_features & kHomologousFlag) != 0;
}
bool HasOutputSwitches() {
    return (displayset::ability().display_features & kOutputSwitchesFlag) != 0;
}
bool HasVideoOutput() {
    return HasOutputSwitches() && displayset::ability().cvbs_out > 1;
}

bool Offered(const control_row& row) {
    switch (row.id) {
        case kMoreBrightnessId:
            return HasBrightness();
        case kMoreTransparencyId:
            return HasTransparency();
        case kMoreHomologousId:
            return HasHomologous();
        case kMoreMainOutputId:
            return HasOutputSwitches();
        case kMoreVideoOutputId:
            return HasVideoOutput();
        default:
            return true;
    }
}

// The height of a layout row that the tab never makes.
int RowHeight(const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? r->h : 0;
}

// A row the recorder lacks moves the rows below it up by its height. The
// output mode row, laid out above the output switches, is never made; its
// hint row neither, though some recorders keep its space.
void displayset_more_create_controls(HWND tab) {
    int shift = 0;
    for (const control_row& row : kRows) {
        if (row.id == kMoreMainOutputId) {
            shift -= RowHeight("outputmode");
            if (!(displayset::ability().preview_mouse_flags & kOutputHintSpaceFlag))
                shift -= RowHeight("outputhint");
        }
        if (Offered(row)) {
            create_row(tab, kTable, row, 0, -1, row.place == row_place::foot ? 0 : shift);
        } else if (const ControlResource* r = layout_record(kSection, row.key)) {
            shift -= r->h;
        }
    }
    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, 0, 0);
}

// Whether both main outputs show one picture: the switch where the
// recorder has one, else the merged outputs of the capability.
bool Homologous(HWND tab) {
    if (!HasHomologous()) return (displayset::ability().display_features & kMergedFlag) != 0;
    return displayset::checked(tab, kMoreHomologousId);
}

// Recorders without a second HDMI output choose the output mode.
bool HasOutputModes() {
    return displayset::ability().aux_vga_hdmi_out == 0;
}

// The output mode list (where the layout has one): each main output the
// recorder has, or both together while they show one picture; then the
// video output.
void displayset_fill_output_modes(HWND tab, bool homologous) {
    const HWND combo = GetDlgItem(tab, kMoreOutputModeId);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    const dev_ability& a = displayset::ability();
    const auto add = [combo](int row) {
        const option_entry& e = kOutputModes[row];
        const char* caption = find_caption(kSection, e.key);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(e.value),
                    reinterpret_cast<LPARAM>(caption ? caption : ""));
    };
    if (homologous) {
        add(kOutputBoth);
    } else {
        if (a.hdmi_out) add(kOutputHdmi);
        if (a.vga_out) add(kOutputVga);
    }
    if (a.cvbs_out) add(kOutputCvbs);
}

// What the tab's controls show laid over w: the name (at most its field's
// width, terminated or not), the number, the brightness, the transparency,
// the idle time-out and the output switches. A control that shows no value
// leaves its field.
void displayset_more_collect(HWND tab, output_config& w) {
    char name[config_at::kDeviceNameSize + 1] = {};
    GetWindowText(GetDlgItem(tab, kMoreNameId), name, static_cast<int>(sizeof name));
    memcpy(reinterpret_cast<uint8_t*>(&w) + config_at::kDeviceName, name,
           config_at::kDeviceNameSize);
    char number[kNumberTextSize] = {};
    GetWindowText(GetDlgItem(tab, kMoreNumberId), number, static_cast<int>(sizeof number));
    config_set<int32_t>(w, config_at::kDeviceNumber,
                        static_cast<int32_t>(strtol(number, nullptr, 10)));
    if (HasBrightness())
        config_set<uint16_t>(w, config_at::kBrightness,
                             static_cast<uint16_t>(SendDlgItemMessage(tab, kMoreBrightnessId,
                                                                      TRACKBAR_GET_POS, 0, 0)));
    if (const int transparency = displayset::value(tab, kMoreTransparencyId);
        HasTransparency() && transparency >= 0)
        config_set<uint8_t>(w, config_at::kTransparency, static_cast<uint8_t>(transparency));
    if (const int idle = displayset::value(tab, kMoreIdleTimeId); idle >= 0)
        config_set<uint16_t>(w, config_at::kIdleTime, static_cast<uint16_t>(idle));
    if (HasOutputSwitches()) {
        config_set<uint8_t>(w, config_at::kMainOutput,
                            displayset::checked(tab, kMoreMainOutputId) ? 1 : 0);
        if (HasVideoOutput())
            config_set<uint8_t>(w, config_at::kVideoOutput,
                                displayset::checked(tab, kMoreVideoOutputId) ? 1 : 0);
    }
}

// The record and the homologous switch laid over their copies from what
// the controls show; as_read: from the records as read.
void displayset_more_take(HWND tab, displayset_state& s) {
    output_config& w = s.more_config.as<output_config>();
    w = s.more_config.as_read<output_config>();
    displayset_more_collect(tab, w);
    int32_t& homologous = s.homologous.as<int32_t>();
    homologous = s.homologous.as_read<int32_t>();
    if (HasHomologous() && (homologous != 0) != displayset::checked(tab, kMoreHomologousId))
        homologous = displayset::checked(tab, kMoreHomologousId) ? 1 : 0;
}

// Records that cannot be read show zeros; a save reads them afresh. What
// the controls show of them is what the user's edits are told from.
void displayset_more_load(int display, HWND tab, displayset_state& s) {
    refresh_display_context(display);
    s.more_config.read();
    const output_config& c = s.more_config.as_read<output_config>();
    // The stored name need not end within its field.
    char name[config_at::kDeviceNameSize + 1] = {};
    memcpy(name, reinterpret_cast<const uint8_t*>(&c) + config_at::kDeviceName,
           config_at::kDeviceNameSize);
    SendDlgItemMessage(tab, kMoreNameId, EDIT_LIMIT_TEXT, config_at::kDeviceNameSize, 0);
    SetWindowText(GetDlgItem(tab, kMoreNameId), name);
    char number[kNumberTextSize];
    snprintf(number, sizeof number, "%d", config_get<int32_t>(c, config_at::kDeviceNumber));
    SendDlgItemMessage(tab, kMoreNumberId, EDIT_LIMIT_TEXT, kNumberDigits, 0);
    SetWindowText(GetDlgItem(tab, kMoreNumberId), number);
    if (HasBrightness()) {
        SendDlgItemMessage(tab, kMoreBrightnessId, TRACKBAR_SET_RANGE, 0, kBrightnessMax);
        SendDlgItemMessage(tab, kMoreBrightnessId, TRACKBAR_SET_POS,
                           config_get<uint16_t>(c, config_at::kBrightness), 0);
    }
    if (HasTransparency())
        displayset::select(tab, kMoreTransparencyId,
                           config_get<uint8_t>(c, config_at::kTransparency));
    const uint16_t idle = config_get<uint16_t>(c, config_at::kIdleTime);
    displayset::select(tab, kMoreIdleTimeId, idle == 0 ? kNeverCode : idle);
    if (HasHomologous()) {
        s.homologous.read();
        displayset::check(tab, kMoreHomologousId, s.homologous.as_read<int32_t>() != 0);
    }
    if (HasOutputModes()) {
        displayset_fill_output_modes(tab, Homologous(tab));
        displayset::select(tab, kMoreOutputModeId, config_get<uint8_t>(c, config_at::kOutputMode));
    }
    if (HasOutputSwitches()) {
        displayset::check(tab, kMoreMainOutputId,
                          config_get<uint8_t>(c, config_at::kMainOutput) != 0);
        if (HasVideoOutput())
            displayset::check(tab, kMoreVideoOutputId,
                              config_get<uint8_t>(c, config_at::kVideoOutput) != 0);
    }
    displayset_more_take(tab, s);
    s.more_config.rebase();
    s.homologous.rebase();
}

// 0, the recorder's code (of the homologous switch or of the record),
// kResultBadDeviceNumber for a device number typed outside 1-255 (nothing
// written), kSaveReported after a declined reboot or a record that could not
// be read afresh (said), or -1 without a display context. What the user
// changed is written over the records read afresh; a switch the user turned
// asks first when it differs from the recorder's.
int displayset_more_save(int display, HWND tab, displayset_state& s) {
    displayset_more_take(tab, s);
    const output_config& w = s.more_config.as<output_config>();
    // The number's range is known here: a number typed outside it is refused
    // with its range box before anything is asked or written (the one the
    // recorder holds stays the recorder's to judge).
    const int32_t deviceNumber = config_get<int32_t>(w, config_at::kDeviceNumber);
    const bool typed = deviceNumber != config_get<int32_t>(s.more_config.as_read<output_config>(),
                                                           config_at::kDeviceNumber);
    if (typed && (deviceNumber < kNumberMin || deviceNumber > kNumberMax))
        return kResultBadDeviceNumber;
    const int transparency = config_get<uint8_t>(w, config_at::kTransparency);
    const bool transparencyChanged =
        HasTransparency() &&
        transparency !=
            config_get<uint8_t>(s.more_config.as_read<output_config>(), config_at::kTransparency);
    bool reboot = false;
    const bool turned = s.homologous.changed();
    if (turned) {
        refresh_display_context(display);
        int32_t stored = 0;
        if (display_recorder().get_homologous_output(&stored) != 0) {
            show_msg_box(tab, "commons", "getsettingshint", kMsgBoxError);
            return kSaveReported;
        }
        if ((stored != 0) != (s.homologous.as<int32_t>() != 0)) {
            if (!confirm_msg_box(tab, kSection, "param_reboot")) return kSaveReported;
            reboot = true;
        }
    }
    // A refused switch ends the save before the record: nothing of it is
    // half written, and Apply tries both again.
    if (turned) {
        refresh_display_context(display);
        if (const int refused = s.write(s.homologous, tab); refused != 0) return refused;
    }
    refresh_display_context(display);
    int result = -1;
    if (get_display_context(display)) {
        result = s.write(s.more_config, tab);
        if (result == 0 && reboot) {
            if (IsWindow(s.frame())) EnableWindow(s.frame(), FALSE);
            shutdownhint_create(tab, kRebootKind);
            if (IsWindow(s.frame())) EnableWindow(s.frame(), TRUE);
        } else if (result == 0 && transparencyChanged) {
            RefreshMenuAlpha(transparency);
        }
    }
    reload_app_output_config();
    return result;
}

void displayset_more_report(HWND tab, int code) {
    switch (code) {
        case kResultBadDeviceName:
            show_name_hint_box(tab, kSection, "devicename");
            SetFocusChild(GetDlgItem(tab, kMoreNameId));
            break;
        case kResultBadDeviceNumber: {
            const int language = SystemInfo.language;
            if (IsAuxOutput(CurrentDisplayIndex) &&
                (language == kRtlLanguageA || language == kRtlLanguageB)) {
                char low[16], high[16];
                FormatChecked(low, sizeof low, "%d", "d", kNumberMin);
                FormatChecked(high, sizeof high, "%d    ", "d", kNumberMax);
                show_range_hint_box(tab, kSection, "devicenum", low, high);
            } else {
                show_range_error_box(tab, kSection, "devicenum", kNumberMin, kNumberMax);
            }
            SetFocusChild(GetDlgItem(tab, kMoreNumberId));
            break;
        }
        case kSaveReported:
            break;
        default:
            show_code_msg_box(tab, "commons", "savefailed_code", code);
            break;
    }
}

void displayset_more_on_command(HWND tab, intptr_t id, int code) {
    displayset_state* s = displayset_state_of(tab);
    switch (id) {
        case kPageApplyId: {
            if (!s) break;
            const int result = displayset_more_save(MainDisplayIndex, tab, *s);
            if (result == 0)
                displayset::enable_apply(tab, false);
            else
                displayset_more_report(tab, result);
            break;
        }
        case kPageExitId:
            // Queued: the close destroys this tab, which is still in its command.
            if (s && IsWindow(s->frame())) SendNotifyMessage(s->frame(), WMSG_CLOSE, 0, 0);
            break;
        case kMoreNameId:
        case kMoreNumberId:
            if (code == EDIT_NOTE_CHANGED) displayset::enable_apply(tab, true);
            break;
        case kMoreBrightnessId:
            if (code == TRACKBAR_NOTE_DRAGGED || code == TRACKBAR_NOTE_STEPPED)
                displayset::enable_apply(tab, true);
            break;
        case kMoreIdleTimeId:
        case kMoreTransparencyId:
            if (code == COMBO_NOTE_CHANGED) displayset::enable_apply(tab, true);
            break;
        case kMoreHomologousId:
            if (code != BUTTON_NOTE_CLICKED) break;
            // The modes follow the switch; none is chosen until the user does.
            if (HasOutputModes()) {
                displayset_fill_output_modes(tab, Homologous(tab));
                displayset::select(tab, kMoreOutputModeId, kNoOutputMode);
            }
            displayset::enable_apply(tab, true);
            break;
        case kMoreOutputModeId:
            if (code == COMBO_NOTE_CHANGED) displayset::enable_apply(tab, true);
            break;
        case kMoreMainOutputId:
        case kMoreVideoOutputId:
            if (code == BUTTON_NOTE_CLICKED) displayset::enable_apply(tab, true);
            break;
        default:
            break;
    }
}

} // namespace

LRESULT displayset_more_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            displayset_more_create_controls(tab);
            if (displayset_state* s = displayset_state_of(tab))
                displayset_more_load(MainDisplayIndex, tab, *s);
            // What the controls report of the load arrives before this and is
            // no edit.
            SendNotifyMessage(tab, kMsgSettingsShown, 0, 0);
            break;
        case WMSG_COMMAND:
            displayset_more_on_command(tab, LOWORD(wParam), HIWORD(wParam));
            break;
        case kMsgSettingsShown:
            displayset::enable_apply(tab, false);
            return 0;
        case SHEET_PAGE_MAY_LEAVE:
            return 1;
        case WMSG_SHEET_CMD:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, tab, message, wParam, lParam);
}
