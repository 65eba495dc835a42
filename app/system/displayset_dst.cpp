// The daylight-saving tab of the general settings page: whether the clock
// follows the zone's automatic rule, whether daylight saving is on, its start
// and end rules (month, week of the month, weekday, hour) and its bias.
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "app/common/display_settings.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/system/displayset.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kDisplaysetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kSpin = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_SPIN;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
// The rule titles and the minutes look like the rows' labels.
constexpr DWORD kCaption = kShown | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr int kLastHour = 23;
constexpr int kSunday = 7;
constexpr uint32_t kBiasStep = 30;
constexpr int kRuleBytes = 4;

const option_entry kMonths[] = {{"Jan", 1}, {"Feb", 2},  {"Mar", 3},  {"Apr", 4},
                                {"May", 5}, {"June", 6}, {"July", 7}, {"Aug", 8},
                                {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
const option_entry kWeeks[] = {{"1st", 1}, {"2nd", 2}, {"3rd", 3}, {"4th", 4}, {"last", 5}};
const option_entry kWeekdays[] = {{"mon", 1}, {"tue", 2}, {"wed", 3}, {"thu", 4},
                                  {"fri", 5}, {"sat", 6}, {"sun", 7}};
const option_entry kBiases[] = {{"bias_30", 0}, {"bias_60", 1}, {"bias_90", 2}, {"bias_120", 3}};

constexpr row_options Months{kMonths, 12, "commons"};
constexpr row_options Weeks{kWeeks, 5, nullptr};
constexpr row_options Weekdays{kWeekdays, 7, "commons"};
constexpr row_options Biases{kBiases, 4, nullptr};

constexpr control_row Plain(const char* key, const char* cls, intptr_t id, DWORD style,
                            row_options options = {}) {
    control_row r{key, cls, id, style, kScaled};
    r.options = options;
    return r;
}
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               row_options options = {}) {
    control_row r{key, cls, id, style, kScaled, true};
    r.options = options;
    return r;
}

const control_row kRows[] = {
    settings_apply_button("dst_apply"),
    settings_exit_button("dst_close"),
    Plain("automode", BUTTON_CLASS_NAME, kDstAutoId, kCheck),
    Labelled("dstenable", BUTTON_CLASS_NAME, kDstEnableId, kCheck),
    Plain("dststart", STATIC_CLASS_NAME, kDstStartTitleId, kCaption),
    Plain("start_month", COMBOBOX_CLASS_NAME, kDstStartMonthId, kCombo, Months),
    Plain("start_turn", COMBOBOX_CLASS_NAME, kDstStartWeekId, kCombo, Weeks),
    Plain("start_week", COMBOBOX_CLASS_NAME, kDstStartWeekdayId, kCombo, Weekdays),
    Plain("start_hour", COMBOBOX_CLASS_NAME, kDstStartHourId, kSpin),
    Plain("start_minute", STATIC_CLASS_NAME, kDstStartMinuteId, kCaption),
    Plain("dstend", STATIC_CLASS_NAME, kDstEndTitleId, kCaption),
    Plain("end_month", COMBOBOX_CLASS_NAME, kDstEndMonthId, kCombo, Months),
    Plain("end_turn", COMBOBOX_CLASS_NAME, kDstEndWeekId, kCombo, Weeks),
    Plain("end_week", COMBOBOX_CLASS_NAME, kDstEndWeekdayId, kCombo, Weekdays),
    Plain("end_hour", COMBOBOX_CLASS_NAME, kDstEndHourId, kSpin),
    Plain("end_minute", STATIC_CLASS_NAME, kDstEndMinuteId, kCaption),
    Labelled("dstbias", COMBOBOX_CLASS_NAME, kDstBiasId, kCombo, Biases),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// One rule's controls: month, week, weekday, hour.
struct rule_ids {
    intptr_t month, week, weekday, hour;
    size_t at;
};
constexpr rule_ids kStart{kDstStartMonthId, kDstStartWeekId, kDstStartWeekdayId, kDstStartHourId,
                          config_at::kDstStart};
constexpr rule_ids kEnd{kDstEndMonthId, kDstEndWeekId, kDstEndWeekdayId, kDstEndHourId,
                        config_at::kDstEnd};

constexpr window_tail kTail{window_kind::page, paint_page_background};

// A stored weekday 0 is Sunday.
int ShownWeekday(uint8_t stored) {
    return stored == 0 ? kSunday : stored;
}

int BiasItem(uint32_t minutes) {
    return minutes < kBiasStep ? 0 : static_cast<int>(minutes / kBiasStep) - 1;
}

void ShowRule(HWND tab, const output_config& c, const rule_ids& r) {
    displayset::select(tab, r.month, config_get<uint8_t>(c, r.at));
    displayset::select(tab, r.week, config_get<uint8_t>(c, r.at + 1));
    displayset::select(tab, r.weekday, ShownWeekday(config_get<uint8_t>(c, r.at + 2)));
    SendDlgItemMessage(tab, r.hour, COMBO_SPIN_SET_RANGE, 0, kLastHour);
    SendDlgItemMessage(tab, r.hour, COMBO_SPIN_SET_VALUE, config_get<uint8_t>(c, r.at + 3), 0);
}

void ShowRules(HWND tab, const output_config& c) {
    ShowRule(tab, c, kStart);
    ShowRule(tab, c, kEnd);
    displayset::select(tab, kDstBiasId, BiasItem(config_get<uint32_t>(c, config_at::kDstBias)));
}

void CollectRule(HWND tab, output_config& c, const rule_ids& r) {
    const int values[kRuleBytes] = {
        displayset::value(tab, r.month), displayset::value(tab, r.week),
        displayset::value(tab, r.weekday),
        static_cast<int>(SendDlgItemMessage(tab, r.hour, COMBO_SPIN_GET_VALUE, 0, 0))};
    for (int i = 0; i < kRuleBytes; ++i)
        if (values[i] >= 0) config_set<uint8_t>(c, r.at + i, static_cast<uint8_t>(values[i]));
}

} // namespace

bool displayset_dst_offered(HWND) {
    return SystemInfo.language != 2;
}

// With the automatic rule every other control is off; without it the
// enable box is on, and the rules and the bias follow it.
void displayset_dst_enable_controls(HWND tab, bool automatic, bool enabled) {
    for (intptr_t id = kDstEnableId; id <= kDstBiasId; ++id) {
        const bool labelled = id == kDstEnableId || id == kDstBiasId;
        const bool on = automatic ? false : (id == kDstEnableId || enabled);
        if (labelled)
            enable_labelled_control(tab, id, on ? 1 : 0);
        else
            SendDlgItemMessage(tab, id, WMSG_ENABLE, on ? 1 : 0, 0);
    }
    if (!automatic) displayset::check(tab, kDstEnableId, enabled);
}

// What the tab's controls show laid over w. every: all of them (what the
// tab shows of the record as read); else as a save takes them: the rules
// and the bias only while daylight saving is on without the automatic rule.
void displayset_dst_collect(HWND tab, output_config& w, bool every) {
    const bool automatic = displayset::checked(tab, kDstAutoId);
    const bool enabled = displayset::checked(tab, kDstEnableId);
    config_set<uint8_t>(w, config_at::kDstAuto, automatic ? 1 : 0);
    if (automatic && !every) return;
    config_set<uint8_t>(w, config_at::kDstEnable, enabled ? 1 : 0);
    if (!enabled && !every) return;
    CollectRule(tab, w, kStart);
    CollectRule(tab, w, kEnd);
    if (const int bias = displayset::value(tab, kDstBiasId); bias >= 0)
        config_set<uint32_t>(w, config_at::kDstBias, static_cast<uint32_t>(bias + 1) * kBiasStep);
}

// What the controls show now is what the user's edits are told from: a
// value they cannot show goes back as read.
void displayset_dst_take_shown(HWND tab, displayset_state& s) {
    output_config& w = s.dst_config.as<output_config>();
    w = s.dst_config.as_read<output_config>();
    displayset_dst_collect(tab, w, true);
    s.dst_config.rebase();
}

// A record that cannot be read shows zeros; its save reads it afresh.
void displayset_dst_load(HWND tab, displayset_state& s) {
    s.dst_config.read();
    const output_config& c = s.dst_config.as_read<output_config>();
    s.dst_automatic = config_get<uint8_t>(c, config_at::kDstAuto) != 0;
    s.dst_enabled = config_get<uint8_t>(c, config_at::kDstEnable) != 0;
    displayset::check(tab, kDstAutoId, s.dst_automatic);
    displayset::check(tab, kDstEnableId, s.dst_enabled);
    ShowRules(tab, c);
    displayset_dst_enable_controls(tab, s.dst_automatic, s.dst_enabled);
    displayset_dst_take_shown(tab, s);
}

// 0, the recorder's code, kSaveReported when the record could not be read
// afresh (said), or -1 without a display context: what the user changed
// over the record read afresh.
int displayset_dst_save(int display, HWND tab, displayset_state& s) {
    output_config& w = s.dst_config.as<output_config>();
    w = s.dst_config.as_read<output_config>();
    displayset_dst_collect(tab, w, false);
    refresh_display_context(display);
    const int result = get_display_context(display) ? s.write(s.dst_config, tab) : -1;
    reload_app_output_config();
    return result;
}

// A saved automatic rule shows the rules it brings, which the next edits
// are told from.
void displayset_dst_on_apply(int display, HWND tab, displayset_state& s) {
    const int code = displayset_dst_save(display, tab, s);
    if (code == 0) {
        const output_config& c = app_output_config();
        if (config_get<uint8_t>(c, config_at::kDstAuto) &&
            config_get<uint8_t>(c, config_at::kDstEnable)) {
            displayset::check(tab, kDstEnableId, true);
            ShowRules(tab, c);
            displayset_dst_take_shown(tab, s);
        }
        displayset::enable_apply(tab, false);
    } else if (code == kResultSameMonth) {
        show_msg_box(tab, kSection, "samemonth", kMsgBoxInfo);
        SetFocusChild(GetDlgItem(tab, kDstStartMonthId));
    } else if (code != kSaveReported) {
        show_code_msg_box(tab, "commons", "savefailed_code", code);
    }
}

void displayset_dst_on_command(HWND tab, displayset_state& s, intptr_t id, int code) {
    switch (id) {
        case kPageApplyId:
            displayset_dst_on_apply(MainDisplayIndex, tab, s);
            break;
        case kPageExitId:
            // Queued: the close destroys this tab, which is still in its command.
            if (IsWindow(s.frame())) SendNotifyMessage(s.frame(), WMSG_CLOSE, 0, 0);
            break;
        case kDstAutoId:
        case kDstEnableId:
            if (code != BUTTON_NOTE_CLICKED) break;
            if (id == kDstAutoId)
                s.dst_automatic = displayset::checked(tab, kDstAutoId);
            else
                s.dst_enabled = displayset::checked(tab, kDstEnableId);
            displayset_dst_enable_controls(tab, s.dst_automatic, s.dst_enabled);
            displayset::enable_apply(tab, true);
            break;
        case kDstStartMonthId:
        case kDstStartWeekId:
        case kDstStartWeekdayId:
        case kDstEndMonthId:
        case kDstEndWeekId:
        case kDstEndWeekdayId:
        case kDstBiasId:
            if (code == COMBO_NOTE_CHANGED) displayset::enable_apply(tab, true);
            break;
        case kDstStartHourId:
        case kDstEndHourId:
            if (code == COMBO_NOTE_CHANGED || code == COMBO_NOTE_EDIT_CHANGED)
                displayset::enable_apply(tab, true);
            break;
        default:
            break;
    }
}

LRESULT displayset_dst_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE: {
            displayset_state* s = displayset_state_of(tab);
            row_creation how;
            if (displayset::ability().ui_variant != 0)
                how.extra_style = [](HWND, const control_row& row) -> DWORD {
                    return row.id == kDstStartHourId || row.id == kDstEndHourId
                               ? COMBO_STYLE_ARROWS_SIDES
                               : 0;
                };
            create_rows(tab, kTable, how);
            displayset::enable_apply(tab, false);
            if (s) displayset_dst_load(tab, *s);
            // What the controls report of the load arrives before this and is
            // no edit.
            SendNotifyMessage(tab, kMsgSettingsShown, 0, 0);
            break;
        }
        case WMSG_COMMAND:
            if (displayset_state* s = displayset_state_of(tab))
                displayset_dst_on_command(tab, *s, LOWORD(wParam), HIWORD(wParam));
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
