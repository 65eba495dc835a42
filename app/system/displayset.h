// The general settings page of the system frame (section "displayset"): a
// sheet of the general tab (language, video standard, resolutions, time zone,
// date format, date and time, mouse speed, the wizard and operation-password
// switches; the page's settings part), the daylight-saving tab (absent in
// Simplified Chinese) and the more tab (device name and number, brightness,
// idle time-out, menu transparency, output switches), each with its own Apply
// and Exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/common/dates.h"
#include "app/common/display_settings.h"
#include "app/common/record_write.h"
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

// The fields of output_config wider than a byte that the tabs show, each
// written whole when the user changed it (app/common/record_write.h).
inline constexpr record_bytes kOutputConfigFields[] = {
    {config_at::kPasswordSwitch, sizeof(int32_t)},
    {config_at::kLanguage, sizeof(int32_t)},
    {config_at::kDeviceName, config_at::kDeviceNameSize},
    {config_at::kDeviceNumber, sizeof(int32_t)},
    {config_at::kIdleTime, sizeof(uint16_t)},
    {config_at::kBrightness, sizeof(uint16_t)},
    {config_at::kDstBias, sizeof(uint32_t)},
    {config_at::kMouseScale, sizeof(uint16_t)},
    {config_at::kMouseThreshold, sizeof(uint16_t)},
};
// The device clock's fields: each number and the zone written whole.
inline constexpr record_bytes kDeviceTimeFields[] = {
    {offsetof(date_time_record, year), sizeof(int32_t)},
    {offsetof(date_time_record, month), sizeof(int32_t)},
    {offsetof(date_time_record, day), sizeof(int32_t)},
    {offsetof(date_time_record, hour), sizeof(int32_t)},
    {offsetof(date_time_record, minute), sizeof(int32_t)},
    {offsetof(date_time_record, second), sizeof(int32_t)},
    {offsetof(date_time_record, zone_hours), sizeof(int16_t)},
    {offsetof(date_time_record, zone_minutes), sizeof(uint8_t)},
};

// The homologous switch is a word.
inline constexpr record_bytes kHomologousFields[] = {{0, sizeof(int32_t)}};

namespace displayset {
// The recorder's output_config into out: 0, or the read's code when it
// gave nothing (the recorder answers -1 even when it fills the record, and
// every record it fills names a language).
int read_config(output_config& out);
int read_config_record(void* out);
// The device clock and the homologous switch (an int32_t).
int read_clock(void* out);
int write_clock(const void* in);
int read_homologous(void* out);
int write_homologous(const void* in);
// output_config written, or -1 without the main display's context.
int write_config(const void* in);
} // namespace displayset

// What the general tab keeps while the page is open. Each record a tab
// writes is kept as read and as the tab shows it (app/common/record_write.h):
// the general tab's output_config is the model's, the device clock, the
// daylight-saving and more tabs' output_config and the homologous switch
// are the page's own.
struct displayset_state : settings_page {
    output_config opened{}; // as the page opened, renewed by each apply step
    mouse_pair mouse{0, 0}; // the setting pair: loaded, and last applied
    bool rebooting = false; // the save ended in the reboot window
    bool closed = false;    // the apply step closed every window
    int shown_zone = -1;    // the time zone the general tab showed
    // The daylight-saving tab's boxes while it is open.
    bool dst_automatic = false;
    bool dst_enabled = false;
    // The answer of the last read of a record below: a write that fails
    // after a failed read wrote nothing.
    int read_answer = 0;
    kept_record clock{
        sizeof(date_time_record), answering(displayset::read_clock), displayset::write_clock,
        record_layout{.fields = kDeviceTimeFields, .field_count = std::size(kDeviceTimeFields)}};
    kept_record dst_config{sizeof(output_config), answering(displayset::read_config_record),
                           displayset::write_config,
                           record_layout{.fields = kOutputConfigFields,
                                         .field_count = std::size(kOutputConfigFields)}};
    kept_record more_config{sizeof(output_config), answering(displayset::read_config_record),
                            displayset::write_config,
                            record_layout{.fields = kOutputConfigFields,
                                          .field_count = std::size(kOutputConfigFields)}};
    kept_record homologous{
        sizeof(int32_t), answering(displayset::read_homologous), displayset::write_homologous,
        record_layout{.fields = kHomologousFields, .field_count = std::size(kHomologousFields)}};

    // A read that leaves its answer in read_answer.
    record_reader answering(int (*read)(void* out)) {
        return [this, read](void* out) { return read_answer = read(out); };
    }
    // The edits of k written over its record read afresh: 0 (they then
    // count as read), the write's code, or kSaveReported once a box over
    // tab has said that the fresh read failed (the edits kept).
    int write(kept_record& k, HWND tab);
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

// The general tab's save of merged, the recorder's record read afresh with
// the user's changes over it (0, -1, kSaveReported or the recorder's code),
// and its apply step after a successful save.
int displayset_base_save(int display, displayset_state& s, const output_config& merged);
void displayset_apply(int display, displayset_state& s);
// What the general tab's controls show laid over w: the resolutions, the
// language, the video standard, the date format and (for the
// administrator) the operation password; a control that shows no value
// leaves its field.
void displayset_collect(HWND tab, output_config& w);
// A resolution changed from shown for an output whose display shows
// something else than the live view is refused with its hint:
// kSaveReported, else 0.
int displayset_check_resolutions(HWND tab, const output_config& w, const output_config& shown);
// Before the save: the mouse pair the user tried becomes the setting pair.
void displayset_fix_mouse_pair(displayset_state& s);
// Leaving the page: what was only tried (a mouse speed, a date format) is
// undone.
void displayset_close(int display, displayset_state& s);
