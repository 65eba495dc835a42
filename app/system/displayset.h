// The general settings page of the system frame (section "displayset"): a
// sheet of the general tab (language, video standard, resolutions, time zone,
// date format, date and time, mouse speed, the wizard and operation-password
// switches; the page's settings part), the daylight-saving tab (absent in
// Simplified Chinese) and the more tab (device name and number, brightness,
// idle time-out, menu transparency, output switches), each with its own Apply
// and Exit.
#pragma once

#include <cstdint>

#include "app/common/dates.h"
#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "ov/types.h"
#include "sim/device.h"

constexpr const char* kDisplaysetSection = "displayset";

// The general tab.
constexpr intptr_t kDisplaysetSheetTabsId = 20239; // the frame's entry the tabs lead back to
constexpr intptr_t kDisplaysetLanguageId = 20240;
constexpr intptr_t kDisplaysetVideoStandardId = 20241;
constexpr intptr_t kDisplaysetVgaId = 20242;
constexpr intptr_t kDisplaysetHdmi2Id = 20243;
constexpr intptr_t kDisplaysetZoneId = 20244;
constexpr intptr_t kDisplaysetDateFormatId = 20245;
constexpr intptr_t kDisplaysetDateId = 20246;
constexpr intptr_t kDisplaysetTimeId = 20247;
constexpr intptr_t kDisplaysetMouseId = 20248;
constexpr intptr_t kDisplaysetWizardId = 20249;
constexpr intptr_t kDisplaysetPasswordId = 20250;
constexpr intptr_t kDisplaysetHdmiId = 20251;

// The more tab.
constexpr intptr_t kMoreNameId = 20256;
constexpr intptr_t kMoreNumberId = 20257;
constexpr intptr_t kMoreBrightnessId = 20258;
constexpr intptr_t kMoreIdleTimeId = 20259;
constexpr intptr_t kMoreTransparencyId = 20260;
constexpr intptr_t kMoreHomologousId = 20261;
constexpr intptr_t kMoreOutputModeId = 20262;
constexpr intptr_t kMoreMainOutputId = 20264;
constexpr intptr_t kMoreVideoOutputId = 20265;

// The daylight-saving tab.
constexpr intptr_t kDstAutoId = 20272;
constexpr intptr_t kDstEnableId = 20273;
constexpr intptr_t kDstStartTitleId = 20274;
constexpr intptr_t kDstStartMonthId = 20275;
constexpr intptr_t kDstStartWeekId = 20276;
constexpr intptr_t kDstStartWeekdayId = 20277;
constexpr intptr_t kDstStartHourId = 20278;
constexpr intptr_t kDstStartMinuteId = 20279;
constexpr intptr_t kDstEndTitleId = 20280;
constexpr intptr_t kDstEndMonthId = 20281;
constexpr intptr_t kDstEndWeekId = 20282;
constexpr intptr_t kDstEndWeekdayId = 20283;
constexpr intptr_t kDstEndHourId = 20284;
constexpr intptr_t kDstEndMinuteId = 20285;
constexpr intptr_t kDstBiasId = 20286;

// The recorder's answers the tabs report their own way.
constexpr int kResultBadDeviceName = 0x200005;
constexpr int kResultBadDeviceNumber = 0x2000CB;
constexpr int kResultSameMonth = 0x2000CC;
constexpr int kResultResolutionNotSupported = 0x2000EB;

// The mouse speeds of the trackbar's four positions.
struct mouse_pair {
    int scale;
    int threshold;
};
constexpr mouse_pair kMouseSpeeds[] = {{1, 0}, {3, 5}, {4, 7}, {6, 10}};
// The pair an invalid live pair counts as.
constexpr mouse_pair kMouseFallback{2, 3};
// The trackbar position of a setting pair's scale: 3 -> 1, 4 -> 2, 6 -> 3,
// any other -> 0.
int mouse_speed_position(int scale);

// What the general tab keeps while the page is open.
struct displayset_state : settings_page {
    output_config opened{};         // as the page opened, renewed by each apply step
    date_time_record device_time{}; // the last device time read or written
    mouse_pair mouse{0, 0};         // the setting pair: loaded, and last applied
    bool rebooting = false;         // the save ended in the reboot window
    bool closed = false;            // the apply step closed every window
    // The daylight-saving tab's boxes while it is open.
    bool dst_automatic = false;
    bool dst_enabled = false;
};
// The state from any tab of the page; null for another window.
displayset_state* displayset_state_of(HWND tab);

extern const page_descriptor displayset_page;
extern const settings_part displayset_base_part;

// The daylight-saving and more tabs.
LRESULT displayset_dst_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT displayset_more_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
// The sheet has the daylight-saving tab unless the toolkit's language is
// Simplified Chinese.
bool displayset_dst_offered(HWND window);

// What the tabs share: the recorder's outputs (a zeroed capability record
// before it is read) and small control steps.
namespace displayset {
const dev_ability& ability();
bool two_outputs();        // an HDMI and a VGA output
bool merged();             // one resolution serves both
bool has_video_standard(); // an auxiliary CVBS output
bool has_mouse_speed();
bool checked(HWND tab, intptr_t id);
void check(HWND tab, intptr_t id, bool on);
void select(HWND tab, intptr_t id, int value);
// A combo box's value; -1 for a missing one (or none chosen).
int value(HWND tab, intptr_t id);
void enable_apply(HWND tab, bool on);
} // namespace displayset

// The general tab's save (0, -1, kSaveReported or the recorder's code) and
// its apply step after a successful save.
int displayset_base_save(int display, displayset_state& s);
void displayset_apply(int display, displayset_state& s);
// Before the save: the mouse pair the user tried becomes the setting pair.
void displayset_fix_mouse_pair(displayset_state& s);
// Leaving the page: what was only tried (a mouse speed, a date format) is
// undone.
void displayset_close(int display, displayset_state& s);
