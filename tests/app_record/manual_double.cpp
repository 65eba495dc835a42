/*
 * Answers the device calls of the holiday and manual pages from one live ManualDouble. The
 * functions in the table take no context argument, so they reach its fields through g_double,
 * which the constructor sets before installing the table and the destructor clears after removing
 * it. Requests are appended to calls in the order they arrive, except ReadIpChannels, which leaves
 * no trace. A test may change the answer codes and maps between requests, and the next call uses
 * the new values.
 */
#include "manual_double.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/record/manual_device.h"

namespace record_test {

namespace {

ManualDouble* g_double = nullptr;

void Log(const char* what, int a = -1, int b = -1) {
    char text[64];
    // A number that is not negative in b prints both numbers, even if a is negative; with b at -1,
    // Log("read motion", 2) gives "read motion 2".
    if (b >= 0)
        std::snprintf(text, sizeof text, "%s %d %d", what, a, b);
    else if (a >= 0)
        std::snprintf(text, sizeof text, "%s %d", what, a);
    else
        std::snprintf(text, sizeof text, "%s", what);
    g_double->calls.push_back(text);
}

int ReadHolidays(int32_t, holiday_entry* rows) {
    Log("read holidays");
    if (!rows) return -1;
    if (g_double->read_fills) std::memcpy(rows, g_double->holidays, sizeof g_double->holidays);
    return g_double->read_code;
}

int WriteHolidays(const holiday_entry* rows) {
    Log("write holidays");
    if (!rows) return -1;
    if (g_double->write_code == 0) std::memcpy(g_double->holidays, rows, sizeof g_double->holidays);
    return g_double->write_code;
}

void AllDay(int channel, int kind) {
    Log("all-day", channel, kind);
}

int ReadMotion(int channel, motion_record_reply* out) {
    Log("read motion", channel);
    if (!out) return -1;
    *out = motion_record_reply{};
    if (g_double->unreadable.count(channel)) return -1;
    // A channel no test has set gets a zeroed record here, because the map creates the missing
    // entry.
    out->record = g_double->motion[channel];
    return 0;
}

int WriteMotion(int channel, const motion_record* record) {
    Log("write motion", channel);
    if (!record) return -1;
    const auto refused = g_double->motion_refused.find(channel);
    if (refused != g_double->motion_refused.end()) return refused->second;
    g_double->motion[channel] = *record;
    return 0;
}

int ReadDiagnosis(big_bit* out) {
    Log("read diagnosis");
    if (!out) return -1;
    *out = g_double->diagnosis;
    return 0;
}

int StartDiagnosis(const big_bit* channels) {
    Log("start diagnosis");
    // Kept whatever diagnosis_code says, so a test can look at the channels of a refused start
    // too.
    if (channels) g_double->started = *channels;
    return g_double->diagnosis_code;
}

int ReadOutput(int port, void* record) {
    Log("read output", port);
    if (!record) return -1;
    // Zeroed before the lookup, so a port without a name fails with a blank record, and a name
    // shorter than 32 bytes ends in a zero.
    std::memset(record, 0, SIM_ALARM_OUT_CONFIG_SIZE);
    const auto name = g_double->output_names.find(port);
    if (name == g_double->output_names.end()) return -1;
    std::memcpy(static_cast<char*>(record) + SIM_ALARM_OUT_NAME_OFFSET, name->second.c_str(),
                std::min<size_t>(name->second.size(), 32));
    return 0;
}

int ReadIpChannels(big_bit* out) {
    if (out) big_bit_zero(out);
    return 0;
}

int SetOutput(int port, int triggered) {
    char text[64];
    std::snprintf(text, sizeof text, "set output %d %d", port, triggered);
    g_double->calls.push_back(text);
    return g_double->alarm_code;
}

constexpr manual_device kDouble{ReadHolidays,   WriteHolidays, AllDay,         ReadMotion,
                                WriteMotion,    ReadDiagnosis, StartDiagnosis, ReadOutput,
                                ReadIpChannels, nullptr,       SetOutput};

} // namespace

ManualDouble::ManualDouble() {
    g_double = this;
    big_bit_zero(&diagnosis);
    big_bit_zero(&started);
    sim_get_default_holidays(0, holidays);
    set_manual_device(&kDouble);
}

ManualDouble::~ManualDouble() {
    set_manual_device(nullptr);
    g_double = nullptr;
}

} // namespace record_test
