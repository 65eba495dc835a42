// The general tab's Apply: the tried mouse pair becomes the setting, the
// save (checks in a fixed order, the device time only when it changed, the
// record, a reboot question for the video standard, the operation password)
// and, after a successful save, what takes effect at once: the language,
// the resolution, the video standard. Leaving the page undoes what was only
// tried.
#include <cstring>

#include "app/common/display_settings.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/language_change.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/shutdown_hint.h"
#include "app/system/displayset.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kDisplaysetSection;
constexpr int kWaitCursor = 13;
constexpr int kArrowCursor = 0;
// Capability bits of display_features: a video-standard change needs a
// reboot.
constexpr uint32_t kStandardNeedsReboot = 0x02;
// The resolution hints' box.
constexpr int kHintStyle = MSGBOX_ICON_SYS3;
constexpr int kRebootKind = 1;
// gui_on: how many outputs show menus.
constexpr int kOneMenuOutput = 1;

void SetByte(output_config& c, size_t at, int value) {
    if (value >= 0) config_set<uint8_t>(c, at, static_cast<uint8_t>(value));
}

// The live pair; an invalid one counts as (2, 3).
mouse_pair LivePair() {
    mouse_pair live{};
    GetMouseSpeed(&live.scale, &live.threshold);
    if (!IsValidMouseSpeed(live.scale, live.threshold)) live = kMouseFallback;
    return live;
}

bool Same(mouse_pair a, mouse_pair b) {
    return a.scale == b.scale && a.threshold == b.threshold;
}

bool AuxShowsOther() {
    return get_preview_mode(AuxDisplayIndex) != PREVIEW_MODE_LIVE;
}

// The resolutions a save changes in an output whose display shows something
// else than the live view would disturb it: its hint, and kSaveReported.
bool ResolutionRefused(HWND tab, const output_config& w, const output_config& shown, size_t at,
                       const char* hint) {
    if (!AuxShowsOther() || config_get<uint8_t>(w, at) == config_get<uint8_t>(shown, at))
        return false;
    show_msg_box(tab, kSection, hint, kHintStyle);
    return true;
}

// Step 5: the device time, written only when the date, the time or the zone
// changed from what the tab showed: those fields over the clock read
// afresh. 0, -1 without a display context, kSaveReported when the clock
// could not be read (said), or the recorder's refusal; the zone becomes the
// setting only with a clock the recorder took, so that the next Apply tries
// a refused one again.
int WriteDeviceTime(int display, displayset_state& s, int zone) {
    date_time_record& t = s.clock.as<date_time_record>();
    t = s.clock.as_read<date_time_record>();
    read_date_field(s.page, kDisplaysetDateId, &t);
    read_time_field(s.page, kDisplaysetTimeId, &t);
    if (zone != s.shown_zone) {
        const time_zone_row* row = time_zone_row_of(zone);
        t.zone_hours = row ? row->hours : 0;
        t.zone_minutes = row ? static_cast<uint8_t>(row->minutes) : 0;
    }
    if (!s.clock.changed() && zone == s.shown_zone) return 0;
    if (!get_display_context(display)) return -1;
    if (const int refused = s.write(s.clock, s.page); refused != 0) return refused;
    time_zone_index = zone;
    s.shown_zone = zone;
    return 0;
}

// Step 9: the operation password of the administrator decides whether the
// displays ask for a login.
void ApplyPasswordSwitch(int display, int32_t now) {
    display_state& aux = display_state_of(AuxDisplayIndex);
    const bool auxIsOwn = AuxDisplayIndex != MainDisplayIndex;
    if (now == 0) {
        if (displayset::ability().gui_on > kOneMenuOutput) {
            set_login_last_user_slot(AuxDisplayIndex, 0);
            set_display_login(AuxDisplayIndex, 0, 1);
            if (auxIsOwn) aux.login_recheck = 0;
        }
        display_state_of(display).login_recheck = 0;
    } else {
        if (displayset::ability().gui_on > kOneMenuOutput) {
            if (get_preview_mode(AuxDisplayIndex) == PREVIEW_MODE_LIVE && aux.user_handle >= 0)
                set_display_login(AuxDisplayIndex, -2, -2);
            if (auxIsOwn) aux.login_recheck = 1;
        }
        display_state_of(display).login_recheck = 1;
    }
}

// Step 7: a video standard that needs a reboot asks first. Yes saves and
// opens the reboot window; No keeps the choice on screen and saves nothing.
int SaveWithReboot(int display, displayset_state& s, const output_config& w) {
    SetPowerKeyDownFlag(1);
    const int answer = ask_yes_no(s.page, kSection, "outtype_param_reboot");
    if (answer == MSGBOX_RESULT_YES) {
        const int result = displayset::write_config(&w);
        SetPowerKeyDownFlag(0);
        if (result != 0) {
            reload_app_output_config();
            return result;
        }
        const HWND frame = s.frame();
        if (IsWindow(frame)) EnableWindow(frame, FALSE);
        s.rebooting = true;
        shutdownhint_create(s.page, kRebootKind);
        if (IsWindow(frame)) EnableWindow(frame, TRUE);
        return 0;
    }
    SetPowerKeyDownFlag(0);
    refresh_display_context(display);
    reload_app_output_config();
    return kSaveReported;
}

} // namespace

void displayset_fix_mouse_pair(displayset_state& s) {
    if (!displayset::has_mouse_speed()) return;
    SetCursorEx(GetSystemCursor(kWaitCursor), FALSE);
    const mouse_pair live = LivePair();
    if (!Same(live, s.mouse)) {
        s.mouse = live;
        if (IsValidMouseSpeed(live.scale, live.threshold))
            SetMouseSpeed(live.scale, live.threshold);
    }
    SetCursorEx(GetSystemCursor(kArrowCursor), FALSE);
}

// Steps 2 to 4 and 6: what the controls show laid over w. A control that
// shows no value (a resolution the list lacks) leaves its field as it is.
void displayset_collect(HWND tab, output_config& w) {
    const int vga = displayset::value(tab, kDisplaysetVgaId);
    SetByte(w, config_at::kVgaResolution, vga);
    if (displayset::two_outputs())
        SetByte(w, config_at::kHdmiResolution,
                displayset::merged() ? vga : displayset::value(tab, kDisplaysetHdmiId));
    if (displayset::ability().aux_vga_hdmi_out != 0)
        SetByte(w, config_at::kHdmi2Resolution, displayset::value(tab, kDisplaysetHdmi2Id));
    const int language = displayset::value(tab, kDisplaysetLanguageId);
    if (language > 0) w.language_id = LanguageIndexToId(language - 1);
    if (displayset::has_video_standard())
        SetByte(w, config_at::kVideoStandard, displayset::value(tab, kDisplaysetVideoStandardId));
    SetByte(w, config_at::kDateFormat, displayset::value(tab, kDisplaysetDateFormatId));
    if (display_state_of(MainDisplayIndex).user_slot == 0)
        w.login_state = displayset::checked(tab, kDisplaysetPasswordId) ? 1 : 0;
    // The wizard switch is shown, but the recorder keeps none.
}

int displayset_check_resolutions(HWND tab, const output_config& w, const output_config& shown) {
    if (displayset::two_outputs() && !displayset::merged() && AuxDisplayIndex == kVgaDisplay &&
        ResolutionRefused(tab, w, shown, config_at::kVgaResolution, "resolution_vga_hint"))
        return kSaveReported;
    if (displayset::ability().aux_vga_hdmi_out != 0 &&
        ResolutionRefused(tab, w, shown, config_at::kHdmi2Resolution, "resolution_hdmi2_hint"))
        return kSaveReported;
    return 0;
}

int displayset_base_save(int display, displayset_state& s, const output_config& w) {
    const HWND tab = s.page;
    refresh_display_context(display);
    const int zone = displayset::value(tab, kDisplaysetZoneId);
    if (const int refused = WriteDeviceTime(display, s, zone); refused != 0) return refused;
    const bool admin = display_state_of(display).user_slot == 0;
    // A standard the user chose that needs a reboot asks first.
    const size_t standard = config_at::kVideoStandard;
    const bool standardChosen =
        config_get<uint8_t>(s.record_as<output_config>(), standard) !=
        config_get<uint8_t>(*reinterpret_cast<const output_config*>(s.as_read.data()), standard);
    if ((displayset::ability().display_features & kStandardNeedsReboot) &&
        displayset::has_video_standard() && standardChosen)
        return SaveWithReboot(display, s, w);
    const int result = displayset::write_config(&w);
    if (result == 0 && admin && w.login_state != app_output_config().login_state)
        ApplyPasswordSwitch(display, w.login_state);
    refresh_display_context(display);
    reload_app_output_config();
    return result;
}

// After the language switch and after a resolution change every window is
// closing (queued): nothing here touches the page or its controls then.
void displayset_apply(int display, displayset_state& s) {
    refresh_display_context(display);
    reload_app_output_config();
    const output_config now = app_output_config();
    DateFormat = config_get<uint8_t>(now, config_at::kDateFormat);
    s.closed = false;
    if (now.language_id != s.opened.language_id && change_language(now.language_id) == 1)
        s.closed = true;
    const size_t resolution = MainDisplayIndex == kHdmiDisplay  ? config_at::kHdmiResolution
                              : MainDisplayIndex == kVgaDisplay ? config_at::kVgaResolution
                                                                : 0;
    if (resolution != 0 &&
        config_get<uint8_t>(now, resolution) != config_get<uint8_t>(s.opened, resolution)) {
        live_view_values().resolution_restore_requested = 1;
        if (!s.closed) close_all_windows_and_repaint();
        s.closed = true;
    }
    const uint8_t standard = config_get<uint8_t>(now, config_at::kVideoStandard);
    if (!(displayset::ability().display_features & kStandardNeedsReboot) &&
        displayset::ability().cvbs_out != 0 &&
        standard != config_get<uint8_t>(s.opened, config_at::kVideoStandard) && !s.closed) {
        SendMessage(__ov_hwnd_desktop, WMSG_REPAINT_LIVE_VIEW, 1, 0);
        const bool outputDisplay =
            display == kVgaDisplay || (displayset::two_outputs() && display == kHdmiDisplay);
        if (!outputDisplay) {
            SetActiveWindow(GetPreviewWindow(CurrentDisplayIndex));
            SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
            s.closed = true;
        }
    }
    s.opened = now;
}

void displayset_close(int display, displayset_state& s) {
    refresh_display_context(display);
    reload_app_output_config();
    if (displayset::has_mouse_speed()) {
        const mouse_pair live = LivePair();
        if (!Same(live, s.mouse) && IsValidMouseSpeed(s.mouse.scale, s.mouse.threshold))
            SetMouseSpeed(s.mouse.scale, s.mouse.threshold);
    }
    DateFormat = config_get<uint8_t>(app_output_config(), config_at::kDateFormat);
}
