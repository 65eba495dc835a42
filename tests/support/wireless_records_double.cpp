/*
 * Serves the wireless and platform sources from one test object. The source tables hold plain
 * function pointers with no object argument, so the functions reach the living double through
 * g_double. The constructor sets that pointer before installing the tables, and the destructor
 * uninstalls them before clearing it.
 */
#include "support/wireless_records_double.h"

#include <algorithm>
#include <cstring>

#include "app/common/platform_fields.h"
#include "app/common/wireless_fields.h"

namespace ov_test {
namespace {

WirelessRecordsDouble* g_double = nullptr;

int ReadWan(wan_config* out) {
    *out = g_double->wan;
    return 0;
}
int WriteWan(const wan_config* r) {
    // Logged before the answer is looked at, so a refused write shows in wan_written too while wan
    // keeps its value.
    g_double->wan_written.push_back(*r);
    if (g_double->wan_answer == 0) g_double->wan = *r;
    return g_double->wan_answer;
}
int ReadWifi(wifi_config* out) {
    *out = g_double->wifi;
    return 0;
}
int WriteWifi(const wifi_config* r) {
    g_double->wifi_written.push_back(*r);
    if (g_double->wifi_answer == 0) g_double->wifi = *r;
    return g_double->wifi_answer;
}
int TextToAddress(const char* text, wan_address*) {
    g_double->converted.emplace_back(text);
    // The address is left unwritten even on success; only the answer and the recorded text count.
    return g_double->address_refused ? -1 : 0;
}
// A DNS text taken is kept as its own first bytes, so a test can tell which
// field went where.
int ParseDns(const char* text, wan_address* out) {
    g_double->converted.emplace_back(text);
    if (!g_double->dns_taken || g_double->dns_refused == text) return -1;
    *out = wan_address{};
    // Copies no terminator and cuts a long text at the size of bytes; after a shorter one the
    // zeros set above remain.
    std::memcpy(out->bytes, text, std::min(std::strlen(text), sizeof out->bytes));
    return 0;
}
int ReadPlatform(platform_config* out) {
    *out = g_double->platform;
    return 0;
}
int WritePlatform(const platform_config* r) {
    g_double->platform_written.push_back(*r);
    // Both answers store the record, and the caller gets whichever one was set.
    if (g_double->platform_answer == 0 || g_double->platform_answer == kPlatformTaken)
        g_double->platform = *r;
    return g_double->platform_answer;
}

constexpr wireless_source kWireless{ReadWan, WriteWan,      ReadWifi, WriteWifi,
                                    nullptr, TextToAddress, ParseDns};
constexpr platform_source kPlatform{ReadPlatform, WritePlatform};

} // namespace

WirelessRecordsDouble::WirelessRecordsDouble() {
    g_double = this;
    set_wireless_source(&kWireless);
    set_platform_source(&kPlatform);
}

WirelessRecordsDouble::~WirelessRecordsDouble() {
    set_wireless_source(nullptr);
    set_platform_source(nullptr);
    g_double = nullptr;
}

} // namespace ov_test
