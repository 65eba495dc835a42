// The recorder's general settings as the whole application reads them: the
// application-wide output_config record, the device clock, the wizard and
// homologous-output switches (through one table of recorder calls, which
// tests replace with a double), and the time-zone and date-format lists and
// date fields the general settings page and the wizard's date page share.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "app/common/dates.h"
#include "ov/types.h"
#include "sim/device.h"

// What the general settings go through to the recorder.
struct display_records {
    int (*get_output_config)(int32_t login, output_config* out);
    int (*set_output_config)(int32_t login, const output_config* in);
    int (*get_device_time)(void* record);
    int (*set_device_time)(const void* record);
    int (*get_wizard_switch)();
    int (*get_homologous_output)(int32_t* on);
    int (*set_homologous_output)(int32_t on);
};
// The table in use: the simulated recorder's unless a test set its own.
const display_records& display_recorder();
// The table must outlive its use; null returns to the recorder's.
void set_display_recorder(const display_records* records);

// Fields of output_config by byte offset: the middleware's record keeps most
// of them among its unnamed bytes.
namespace config_at {
constexpr size_t kPasswordSwitch = 0; // int32: the operation password
constexpr size_t kLanguage = 4;       // int32
constexpr size_t kDeviceName = 8;     // char[32]
constexpr size_t kDeviceNameSize = 32;
constexpr size_t kDeviceNumber = 40;     // int32, 1..255
constexpr size_t kVideoStandard = 76;    // uint8: 1 NTSC, 2 PAL
constexpr size_t kTransparency = 77;     // uint8: 0, 1, 2, 7
constexpr size_t kIdleTime = 78;         // uint16: 1..6, 0xFFFF never
constexpr size_t kBrightness = 82;       // uint16: 0..9
constexpr size_t kMainOutput = 85;       // uint8
constexpr size_t kVideoOutput = 117;     // uint8
constexpr size_t kHdmiResolution = 188;  // uint8
constexpr size_t kVgaResolution = 204;   // uint8
constexpr size_t kHdmi2Resolution = 220; // uint8
constexpr size_t kDstBias = 252;         // uint32: minutes
constexpr size_t kDstEnable = 256;       // uint8
constexpr size_t kDstAuto = 257;         // uint8
constexpr size_t kDstStart = 260;        // 4 x uint8: month, week, weekday, hour
constexpr size_t kDstEnd = 268;          // the same four
constexpr size_t kMouseScale = 276;      // uint16
constexpr size_t kMouseThreshold = 278;  // uint16
constexpr size_t kDateFormat = 280;      // uint8
constexpr size_t kOutputMode = 282;      // uint8
} // namespace config_at

template <class T> T config_get(const output_config& c, size_t offset) {
    static_assert(std::is_trivially_copyable_v<T>);
    T v{};
    memcpy(&v, reinterpret_cast<const uint8_t*>(&c) + offset, sizeof v);
    return v;
}
template <class T> void config_set(output_config& c, size_t offset, T value) {
    memcpy(reinterpret_cast<uint8_t*>(&c) + offset, &value, sizeof value);
}

// The device clock's record (date_time_record is its form).
static_assert(sizeof(date_time_record) == SIM_DEVICE_TIME_SIZE);

// The application-wide record: what every page reads of the general settings.
output_config& app_output_config();
// The recorder's record into the application-wide one. The recorder answers
// -1 even when it fills the record, so its answer is not looked at.
void reload_app_output_config();

// The row of time_zone_table with that index (the last one whose index
// matches), or null.
const time_zone_row* time_zone_row_of(int index);

extern "C" {
// A time-zone combo box: "timezone1" .. "timezone34" of section "displayset",
// item values 0..33; a missing caption leaves its zone out.
void displayset_fill_timezones(HWND window, intptr_t id);
// A date-format combo box: "datetype0" .. "datetype2" of "displayset",
// item values 0, 1, 2.
void displayset_fill_date_formats(HWND window, intptr_t id);
}

// The date of record in the date format of the moment (DateFormat) into a
// date field; a date format out of 0..2 shows an empty text.
void show_date_field(HWND window, intptr_t id, const date_time_record& record);
// A time field of three parts (hour 0..23, minute and second 0..59) set to
// record's time.
void show_time_field(HWND window, intptr_t id, const date_time_record& record);
// What a date field and a time field hold: -1 for each part of a missing
// control.
void read_date_field(HWND window, intptr_t id, date_time_record* record);
void read_time_field(HWND window, intptr_t id, date_time_record* record);
