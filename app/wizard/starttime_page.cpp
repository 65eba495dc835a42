// The wizard's date and time page: the time zone, the date format and the
// device's date and time. A date format chosen shows at once in every date
// text; Cancel undoes it. With the automatic daylight-saving rule on, a new
// zone brings its own rule along.
#include <cstring>
#include <iterator>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/display_settings.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/wizard/wizard.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "starttime";
constexpr intptr_t kZoneId = 16432;
constexpr intptr_t kFormatId = 16433;
constexpr intptr_t kDateId = 16434;
constexpr intptr_t kTimeId = 16435;
constexpr intptr_t kNextId = 4112;
constexpr intptr_t kPreviousId = 4113;
constexpr intptr_t kCancelId = DIALOG_ID_CANCEL;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kDateCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DATE;
constexpr DWORD kTimeCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_TIME;
constexpr uint8_t kNoFormat = 255;

constexpr control_row Row(const char* key, intptr_t id, DWORD style) {
    return control_row{key, COMBOBOX_CLASS_NAME, id, style, 0, true};
}

const control_row kRows[] = {
    Row("starttime_zone", kZoneId, kCombo),     Row("starttime_dateformat", kFormatId, kCombo),
    Row("starttime_date", kDateId, kDateCombo), Row("starttime_time", kTimeId, kTimeCombo),
    foot_button("guide_prevstep", kPreviousId), foot_button("guide_nextstep", kNextId),
    foot_button("guide_cancel", kCancelId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The time field takes its spin arrows beside it on recorders of that look.
DWORD ExtraStyle(HWND, const control_row& row) {
    return row.id == kTimeId && g_dev_ability && g_dev_ability->ui_variant != 0
               ? COMBO_STYLE_ARROWS_SIDES
               : 0;
}

// What the page keeps while it runs: the last device time it read or
// wrote, and the general settings as it opened.
struct starttime_state {
    date_time_record time{};
    output_config opened{};
};

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_starttime", starttime_proc};

// The zones with daylight saving; every other zone has none.
constexpr zone_dst_rule kAmerica{{3, 2, 0, 2}, {11, 1, 0, 2}, 60};
constexpr zone_dst_rule kNewfoundland{{3, 2, 0, 0}, {11, 1, 0, 0}, 60};
constexpr zone_dst_rule kAzores{{3, 5, 0, 0}, {10, 5, 0, 1}, 60};
constexpr zone_dst_rule kLondon{{3, 5, 0, 1}, {10, 5, 0, 2}, 60};
constexpr zone_dst_rule kParis{{3, 5, 0, 2}, {10, 5, 0, 3}, 60};
constexpr zone_dst_rule kAthens{{3, 5, 0, 3}, {10, 5, 0, 4}, 60};
constexpr zone_dst_rule kTehran{{3, 3, 0, 0}, {9, 3, 2, 0}, 60};
constexpr zone_dst_rule kSydney{{4, 1, 0, 3}, {10, 1, 0, 2}, 60};
constexpr zone_dst_rule kAuckland{{4, 1, 0, 3}, {9, 5, 0, 2}, 60};
constexpr zone_dst_rule kNone{};
constexpr zone_dst_rule kZoneRules[kTimeZoneRows] = {
    kNone,    kNone,         kNone,   kAmerica, kAmerica, kAmerica,  kAmerica, kAmerica, kNone,
    kAmerica, kNewfoundland, kNone,   kNone,    kAzores,  kLondon,   kParis,   kAthens,  kParis,
    kTehran,  kNone,         kNone,   kNone,    kNone,    kNone,     kNone,    kNone,    kNone,
    kNone,    kNone,         kSydney, kSydney,  kNone,    kAuckland, kNone,
};

int Value(HWND page, intptr_t id) {
    const HWND h = GetDlgItem(page, id);
    return IsWindow(h) ? static_cast<int>(SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}

void starttime_load(starttime_state& s) {
    refresh_display_context(MainDisplayIndex);
    s.time = date_time_record{};
    display_recorder().get_device_time(&s.time);
    set_time_zone_index(s.time);
    reload_app_output_config();
    s.opened = app_output_config();
    DateFormat = config_get<uint8_t>(s.opened, config_at::kDateFormat);
}

void starttime_fill(HWND page, const starttime_state& s) {
    displayset_fill_timezones(page, kZoneId);
    SendDlgItemMessage(page, kZoneId, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(time_zone_index.load()), 0);
    displayset_fill_date_formats(page, kFormatId);
    SendDlgItemMessage(page, kFormatId, COMBO_SET_CUR_INDEX,
                       config_get<uint8_t>(s.opened, config_at::kDateFormat), 0);
    show_date_field(page, kDateId, s.time);
    show_time_field(page, kTimeId, s.time);
    SetFocusChild(GetDlgItem(page, kNextId));
}

void starttime_on_zone_change(HWND page) {
    const int zone = Value(page, kZoneId);
    refresh_display_context(MainDisplayIndex);
    date_time_record now{};
    display_recorder().get_device_time(&now);
    if (zone >= 0) convert_time_between_zones(time_zone_index.load(), zone, &now);
    show_date_field(page, kDateId, now);
    show_time_field(page, kTimeId, now);
}

// The chosen format takes effect at once, so the date field reads and shows
// dates in it.
void starttime_on_format_change(HWND page) {
    date_time_record shown{};
    read_date_field(page, kDateId, &shown);
    const int chosen = Value(page, kFormatId);
    DateFormat = chosen >= 0 ? static_cast<uint8_t>(chosen) : kNoFormat;
    show_date_field(page, kDateId, shown);
}

// With the automatic rule, the zone's daylight saving comes along: its rule
// and bias when it has one, else daylight saving off. Whether the record
// changed.
bool CopyZoneRule(output_config& c, int zone) {
    if (config_get<uint8_t>(c, config_at::kDstAuto) == 0) return false;
    const output_config before = c;
    const zone_dst_rule& rule = zone_dst_rule_of(zone);
    bool any = false;
    for (int i = 0; i < 4; ++i)
        any = any || rule.start[i] != 0 || rule.end[i] != 0;
    if (any) {
        for (int i = 0; i < 4; ++i) {
            config_set<uint8_t>(c, config_at::kDstStart + i, rule.start[i]);
            config_set<uint8_t>(c, config_at::kDstEnd + i, rule.end[i]);
        }
        config_set<uint32_t>(c, config_at::kDstBias, rule.bias);
    }
    config_set<uint8_t>(c, config_at::kDstEnable, any ? 1 : 0);
    return memcmp(&before, &c, sizeof c) != 0;
}

// 0, the recorder's refusal of the clock, or -1 when the general settings
// could not be written. A refused clock writes nothing more and leaves the
// zone as it was, so that the next Next tries it again.
int starttime_save(int display, HWND page, starttime_state& s) {
    output_config& app = app_output_config();
    const int format = Value(page, kFormatId);
    const uint8_t chosen = format >= 0 ? static_cast<uint8_t>(format) : kNoFormat;
    config_set<uint8_t>(app, config_at::kDateFormat, chosen);
    const int zone = Value(page, kZoneId);
    date_time_record t{};
    read_date_field(page, kDateId, &t);
    read_time_field(page, kTimeId, &t);
    const time_zone_row* row = time_zone_row_of(zone);
    t.zone_hours = row ? row->hours : 0;
    t.zone_minutes = row ? static_cast<uint8_t>(row->minutes) : 0;
    const date_time_record& was = s.time;
    bool ruleChanged = false;
    if (t.year != was.year || t.month != was.month || t.day != was.day || t.hour != was.hour ||
        t.minute != was.minute || t.second != was.second || zone != time_zone_index.load()) {
        refresh_display_context(display);
        if (const int refused = display_recorder().set_device_time(&t); refused != 0) {
            reload_app_output_config();
            return refused;
        }
        time_zone_index = zone;
        ruleChanged = CopyZoneRule(app, zone);
        s.time = t;
    }
    // A rule the zone brought is written too, not only a new format.
    if (chosen == config_get<uint8_t>(s.opened, config_at::kDateFormat) && !ruleChanged) return 0;
    refresh_display_context(display);
    if (!get_display_context(display) || display_recorder().set_output_config(0, &app) != 0) {
        reload_app_output_config();
        return -1;
    }
    DateFormat = chosen;
    return 0;
}

void starttime_next(int display, HWND page, starttime_state& s) {
    if (const int result = starttime_save(display, page, s); result != 0) {
        show_code_msg_box(page, "commons", "savefailed_code", result);
        return;
    }
    wizard_next(page, wizard_page::time);
}

// Yes ends the wizard; a date format only tried here goes back to the one
// the general settings hold.
void starttime_cancel(int display, HWND page) {
    if (ask_yes_no(page, "commons", "guideexit") != MSGBOX_RESULT_YES) return;
    refresh_display_context(display);
    reload_app_output_config();
    DateFormat = config_get<uint8_t>(app_output_config(), config_at::kDateFormat);
    finish_start_wizard(display);
}

void OnCommand(HWND page, intptr_t id, int code) {
    starttime_state* s = window_state<starttime_state>(page);
    switch (id) {
        case kZoneId:
            if (code == COMBO_NOTE_CHANGED) starttime_on_zone_change(page);
            break;
        case kFormatId:
            if (code == COMBO_NOTE_CHANGED) starttime_on_format_change(page);
            break;
        case kNextId:
            if (s) starttime_next(MainDisplayIndex, page, *s);
            break;
        case kPreviousId:
            SendMessage(page, WMSG_CLOSE, 0, 0);
            break;
        case kCancelId:
            starttime_cancel(MainDisplayIndex, page);
            break;
        default:
            break;
    }
}

} // namespace

const zone_dst_rule& zone_dst_rule_of(int zone) {
    return zone >= 0 && zone < kTimeZoneRows ? kZoneRules[zone] : kNone;
}

HWND starttime_window() {
    return g_page;
}

int starttime_create(HWND host) {
    // Without its layout the page would be an invisible dialog nobody can
    // leave: the wizard goes on without it.
    if (!layout_record(kSection, "win_starttime"))
        return open_wizard_page_after(wizard_page::time, host);
    starttime_state state;
    return run_modal_dialog(kDialog, host, state, MainDisplayIndex);
}

LRESULT starttime_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            g_page = page;
            if (starttime_state* s = window_state<starttime_state>(page)) {
                starttime_load(*s);
                create_rows(page, kTable, {.display = MainDisplayIndex, .extra_style = ExtraStyle});
                starttime_fill(page, *s);
            }
            return 0;
        case WMSG_COMMAND:
            OnCommand(page, LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, page, message, wParam, lParam);
}
