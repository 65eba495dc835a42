// The platform access fields that the network sheet's platform tab and the
// start-up wizard's platform page share: their controls as rows (the page
// names the section), where the platform record is read and written (the
// middleware, or a test's double), the platform types, the fields of a type
// shown, enabled and loaded from a record, the two encoding-ID lists and the
// edit of one of their rows, and the fields checked and gathered into the
// record to write.
#pragma once

#include <cstdint>

#include "app/common/control_rows.h"
#include "app/common/option_tables.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/types.h"
#include "sim/platform.h"

// The controls (labels id + kLabelIdOffset).
constexpr intptr_t kPlatformEnableId = 24336;
constexpr intptr_t kPlatformTypeId = 24337;
constexpr intptr_t kPlatformLocalPortId = 24368; // the first of the SIP fields
constexpr intptr_t kPlatformServerIdId = 24369;
constexpr intptr_t kPlatformDomainId = 24370;
constexpr intptr_t kPlatformAddressId = 24371;
constexpr intptr_t kPlatformServerPortId = 24372;
constexpr intptr_t kPlatformDeviceIdId = 24373;
constexpr intptr_t kPlatformPasswordId = 24374;
constexpr intptr_t kPlatformRegisterId = 24375;
constexpr intptr_t kPlatformHeartbeatId = 24376;
constexpr intptr_t kPlatformTimeoutsId = 24377;
constexpr intptr_t kPlatformSpeedTypeId = 24378;
constexpr intptr_t kPlatformRateId = 24379;
constexpr intptr_t kPlatformCustomRateId = 24380;
constexpr intptr_t kPlatformAlarmButtonId = 24381;
constexpr intptr_t kPlatformVideoButtonId = 24382;
constexpr intptr_t kPlatformAlarmListId = 24383;
constexpr intptr_t kPlatformVideoListId = 24384;
constexpr intptr_t kPlatformSmoothId = 24385; // the last of the SIP fields

// Platform types.
constexpr int kPlatformNone = 0;
constexpr int kPlatformOstra = 1;
constexpr int kPlatformSip = 2;
constexpr int kPlatformPlimat = 3;
// The ID lists, also the kinds of the encoding-ID dialog.
constexpr int kPlatformAlarmIds = 0;
constexpr int kPlatformVideoIds = 1;

// The custom rate's range; a preset rate's item value is the rate + 8.
constexpr int kPlatformCustomRateMin = 128;
constexpr int kPlatformCustomRateMax = 65536;
constexpr int kPlatformRateItemShift = 8;

// The recorder's answers to a platform write that pages tell apart.
constexpr int kPlatformTaken = 0x200001;
constexpr int kPlatformParamError = 0x200012;
constexpr int kPlatformPortConflict = 0x2000DD;

// A field check that failed (the failing control in the collect's bad
// control): its own code, told apart from the recorder's answers.
constexpr int kPlatformFieldError = -0x10000;

// The rows from the enable box to the video-input list; the SIP fields
// (everything after the type) are of group kPlatformSipRows.
constexpr uint32_t kPlatformBaseRows = 1;
constexpr uint32_t kPlatformSipRows = 2;
constexpr int kPlatformRowCount = 20;
extern const control_row platform_rows[kPlatformRowCount];
constexpr row_table platform_row_table(const char* section) {
    return row_table{section, platform_rows, kPlatformRowCount};
}
// Whether a row is one of the SIP fields (they take their own label share).
bool is_platform_sip_row(const control_row& row);

// Where the platform record is read and written.
struct platform_source {
    int (*read)(platform_config* out);
    int (*write)(const platform_config* record);
};
// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_platform_source(const platform_source* source);
const platform_source& platform_calls();

// Whether the recorder offers platform access (and SIP): capability word
// 248 bit 0x1000.
bool platform_offered();

// What a page of the platform fields shows.
struct platform_view {
    int type = kPlatformNone;
    int custom_rate = 0; // 1: the custom rate field, 0: the preset list
    int shown_list = kPlatformAlarmIds;
};

// Empties the type combo and adds the types the recorder offers (captions of
// section "typecfg"); the value of the first type offered, -1 when none is.
int netset_fill_platform_types(HWND tab);
// The type a record stands for: the SIP platform when both enable words are
// set, else the first type the recorder offers; selected in the type combo.
int netset_platform_select_type(HWND tab, const platform_config& record);
// Shows one of the ID lists (kPlatformAlarmIds, kPlatformVideoIds); the
// button of the list on view is disabled.
void netset_platform_show_id_list(HWND tab, int which);
void netset_platform_show_type_fields(HWND tab, const platform_view& view, int type);
void netset_platform_enable_type_fields(HWND tab, const platform_view& view, int type, bool enable);
// The record's fields into the controls; the rate decides view.custom_rate.
void netset_platform_load_fields(HWND tab, const platform_config& record, platform_view& view);
// A change of the type (type_changed) or a click of the enable box: the
// type's fields show, the box follows a new type, the fields follow the box.
void netset_platform_on_type_or_box(HWND tab, platform_view& view, const platform_config& record,
                                    bool type_changed);
// A change of the speed type: the preset list or the custom rate shows.
void netset_platform_on_speed_type(HWND tab, platform_view& view);
// The speed types (captions of section) and the preset rates.
void netset_platform_fill_rates(HWND tab, const char* section);
// The ranged fields' labels: "<caption> (<minimum>-<maximum>)".
void netset_platform_label_ranges(HWND tab, const char* section);
// Sizes the two lists down to the band at the foot, adds their columns
// (section) and hands their row events to alarmin and videoin.
void netset_platform_make_lists(HWND tab, const char* section, NOTIFPROC alarmin,
                                NOTIFPROC videoin);
// An ID list (kind) from the record: row -1 rebuilds it; a 1-based row
// with its handle rewrites that row only.
void netset_platform_fill_id_list(HWND tab, int kind, const platform_config& record, int row,
                                  HLVROW handle);
// Whether the shown fields and the box enable the platform.
bool netset_platform_box_enables(int type, const platform_config& record);
// Edits the selected row of the list on view in the encoding-ID dialog over
// owner (the frame disabled around it when there is one) and rewrites the
// row from record: true when a row was selected.
bool netset_platform_edit_selected(HWND tab, const platform_view& view, platform_config* record,
                                   HWND frame);

// What the fields show laid over r: with the box on, the server, device and
// heartbeat fields, the rate and the smooth-preview box; the box itself into
// both enable words. Nothing is checked.
void netset_platform_take_fields(HWND tab, const platform_view& view, platform_config& r);
// The fields gathered into out, checked in order (steps of the platform
// save): out starts from fresh, the recorder's record; with the box on
// the fields and the ID tables of ids go in. changed: the box differs from
// both enable words. 0, or kPlatformFieldError with the failing control in
// *bad.
int netset_platform_check_codes(HWND tab, const platform_view& view, const platform_config& ids,
                                const platform_config& fresh, platform_config* out, bool* changed,
                                intptr_t* bad);

// A platform save's answer: a field check's valid-wanted box (captions of
// section) with the focus on the failing control, the recorder's own
// refusals, and ("commons", "savefailed_code") for anything else.
void netset_platform_report_result(HWND tab, const char* section, int code, intptr_t control);

// The hint of the reboot a taken platform record asks for ("commons",
// "param_reboot_nocheck"); boxes count as open from then on, for the reboot
// window the caller opens next.
void netset_platform_reboot_hint(HWND owner);
