/*
 * Fills and reads the time-zone, date-format, date and time controls of a window, and holds the
 * application's one copy of the output configuration. Recorder calls go through a table reached by
 * an atomic pointer, so setting another table redirects the calls that fetch it afterwards. The
 * configuration copy does not follow by itself: it has to be reloaded. The control functions look
 * their control up on each call, and a missing one is skipped when writing and read as -1.
 */
#include "app/common/display_settings.h"

#include <atomic>
#include <cstdio>

#include "app/common/captions.h"
#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "displayset";
constexpr int kDateFormats = 3;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kTimeParts = 3;
// "timezone34" and "datetype2" fit.
constexpr size_t kKeySize = 16;

constexpr display_records kRecorder{
    sim_get_output_config, sim_set_output_config,     sim_get_device_time,      sim_set_device_time,
    sim_get_wizard_switch, sim_get_homologous_output, sim_set_homologous_output};

// The release store of the setter pairs with the acquire load, so a thread that sees a new table
// also sees what was written into it beforehand.
std::atomic<const display_records*> g_records{&kRecorder};
output_config g_app_config{};

// Folds null, HWND_INVALID and a handle whose window is gone into 0, so callers need a single
// test.
HWND Control(HWND window, intptr_t id) {
    const HWND h = GetDlgItem(window, id);
    return h && h != HWND_INVALID && IsWindow(h) ? h : 0;
}

int32_t Read(HWND control, int message, WPARAM wParam = 0) {
    return control ? static_cast<int32_t>(SendMessage(control, message, wParam, 0)) : -1;
}

} // namespace

const display_records& display_recorder() {
    return *g_records.load(std::memory_order_acquire);
}

void set_display_recorder(const display_records* records) {
    g_records.store(records ? records : &kRecorder, std::memory_order_release);
}

output_config& app_output_config() {
    return g_app_config;
}

void reload_app_output_config() {
    display_recorder().get_output_config(0, &g_app_config);
}

const time_zone_row* time_zone_row_of(int index) {
    const time_zone_row* found = nullptr;
    // The loop runs on after a hit; returning early would change which row wins for a duplicate
    // index.
    for (const time_zone_row& row : time_zone_table)
        if (row.index == index) found = &row;
    return found;
}

extern "C" {

void displayset_fill_timezones(HWND window, intptr_t id) {
    const HWND combo = Control(window, id);
    if (!combo) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (int i = 0; i < kTimeZoneRows; ++i) {
        char key[kKeySize];
        snprintf(key, sizeof key, "timezone%d", i + 1);
        const char* caption = find_caption(kSection, key);
        // Skipping does not renumber: without "timezone5" the value 4 is absent and "timezone6"
        // still carries 5.
        if (!caption) continue;
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(caption));
    }
}

void displayset_fill_date_formats(HWND window, intptr_t id) {
    const HWND combo = Control(window, id);
    if (!combo) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (int i = 0; i < kDateFormats; ++i) {
        char key[kKeySize];
        snprintf(key, sizeof key, "datetype%d", i);
        const char* caption = find_caption(kSection, key);
        // Unlike a time zone, a format without a caption is still added, as an empty item, so all
        // three values stay selectable.
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(caption ? caption : ""));
    }
}

} // extern "C"

void show_date_field(HWND window, intptr_t id, const date_time_record& record) {
    const HWND field = Control(window, id);
    if (!field) return;
    char text[kDateTextSize] = {};
    format_date(text, record.year, record.month, record.day);
    SendMessage(field, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void show_time_field(HWND window, intptr_t id, const date_time_record& record) {
    const HWND field = Control(window, id);
    if (!field) return;
    SendMessage(field, COMBO_SET_FIELD_COUNT, kTimeParts, 0);
    SendMessage(field, COMBO_SET_FIELD1_RANGE, 0, kLastHour);
    SendMessage(field, COMBO_SET_FIELD2_RANGE, 0, kLastMinute);
    // Seconds share the minute's upper bound, 59.
    SendMessage(field, COMBO_SET_FIELD3_RANGE, 0, kLastMinute);
    // Parts are numbered from 1, and read_time_field must use the same numbers: 1 hour, 2 minute,
    // 3 second.
    SendMessage(field, COMBO_SET_FIELD, 1, record.hour);
    SendMessage(field, COMBO_SET_FIELD, 2, record.minute);
    SendMessage(field, COMBO_SET_FIELD, 3, record.second);
}

void read_date_field(HWND window, intptr_t id, date_time_record* record) {
    const HWND field = Control(window, id);
    // No early return for a missing control: Read turns it into -1, so no stale date stays in
    // these fields. The record itself must not be null.
    record->year = Read(field, COMBO_GET_YEAR);
    record->month = Read(field, COMBO_GET_MONTH);
    record->day = Read(field, COMBO_GET_DAY);
}

void read_time_field(HWND window, intptr_t id, date_time_record* record) {
    const HWND field = Control(window, id);
    record->hour = Read(field, COMBO_GET_FIELD, 1);
    record->minute = Read(field, COMBO_GET_FIELD, 2);
    record->second = Read(field, COMBO_GET_FIELD, 3);
}
