// Sizes, capacities, bit rates, MAC addresses and log hosts.
#include "app/common/formatting.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "app/common/captions.h"
#include "base/display_model.h"
#include "sim/device.h"

namespace {

constexpr uint64_t kKiB = 1024;
constexpr uint64_t kMiB = kKiB * 1024;
constexpr uint64_t kGiB = kMiB * 1024;
constexpr uint64_t kTiB = kGiB * 1024;

// kTwoDecimals divides the value and changes its unit; kThousands keeps both and only inserts a
// comma.
enum class SizeForm { kTwoDecimals, kThousands };

// One rule of format_size: a value of unit at least minimum is written in
// form (two decimals: value / divisor in target).
struct SizeRule {
    const char* unit; // null: any unit
    // Counted in the rule's own unit. A larger unit takes over from ten of it: 10239 MB is written
    // "10,239MB", 10240 MB "10.00GB".
    uint64_t minimum;
    SizeForm form;
    uint64_t divisor;
    const char* target;
};

// First match wins; below every rule of its unit a value is written as it is.
constexpr SizeRule kSizeRules[] = {
    {"TB", 1000, SizeForm::kThousands, 1, nullptr},
    {"GB", 10240, SizeForm::kTwoDecimals, kKiB, "TB"},
    {"GB", 1000, SizeForm::kThousands, 1, nullptr},
    {"MB", 0xA00000, SizeForm::kTwoDecimals, kMiB, "TB"},
    {"MB", 10240, SizeForm::kTwoDecimals, kKiB, "GB"},
    {"MB", 1000, SizeForm::kThousands, 1, nullptr},
    {"KB", 0x280000000, SizeForm::kTwoDecimals, kGiB, "TB"},
    {"KB", 0xA00000, SizeForm::kTwoDecimals, kMiB, "GB"},
    {"KB", 10240, SizeForm::kTwoDecimals, kKiB, "MB"},
    {"KB", 1000, SizeForm::kThousands, 1, nullptr},
    {"B", 0xA0000000000, SizeForm::kTwoDecimals, kTiB, "TB"},
    {"B", 0x280000000, SizeForm::kTwoDecimals, kGiB, "GB"},
    {"B", 0xA00000, SizeForm::kTwoDecimals, kMiB, "MB"},
    {"B", 10240, SizeForm::kTwoDecimals, kKiB, "KB"},
    {"B", 1000, SizeForm::kThousands, 1, nullptr},
    {nullptr, 1000, SizeForm::kThousands, 1, nullptr},
};

bool RuleApplies(const SizeRule& rule, const char* unit, uint64_t value) {
    if (value < rule.minimum) return false;
    // The rule without a unit serves only units that have no rules of their own, compared with
    // regard to case.
    if (!rule.unit)
        return strcmp(unit, "TB") && strcmp(unit, "GB") && strcmp(unit, "MB") &&
               strcmp(unit, "KB") && strcmp(unit, "B");
    return strcmp(rule.unit, unit) == 0;
}

// The integer part with its thousands groups: "1,234,567" (at most 26 characters).
void Grouped(uint64_t n, char (&out)[32]) {
    char digits[24];
    const int count = snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(n));
    int o = 0;
    for (int i = 0; i < count; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left).
        if (i > 0 && (count - i) % 3 == 0) out[o++] = ',';
        out[o++] = digits[i];
    }
    out[o] = '\0';
}

// Any direction other than 0 and 1 leaves the suffix empty. The answer is the caller's own buffer,
// so the call can stand directly among snprintf's arguments.
const char* DirectionSuffix(int direction, int number, char (&out)[24]) {
    out[0] = '\0';
    if (direction == 0) snprintf(out, sizeof out, "<-%d", number);
    if (direction == 1) snprintf(out, sizeof out, "->%d", number);
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

extern "C" {

// A null text or unit, or a size below 1, leaves the buffer untouched; a result too long for size
// is cut and still terminated.
void format_size(char* text, int size, uint64_t value, const char* unit) {
    if (!text || !unit || size < 1) return;
    const size_t bytes = static_cast<size_t>(size);
    if (value == 0) {
        snprintf(text, bytes, "0%s", unit);
        return;
    }
    for (const SizeRule& rule : kSizeRules) {
        if (!RuleApplies(rule, unit, value)) continue;
        if (rule.form == SizeForm::kThousands) {
            // The remainder is padded to three digits, so 1005 MB becomes "1,005MB" and not
            // "1,5MB".
            snprintf(text, bytes, "%llu,%03u%s", static_cast<unsigned long long>(value / 1000),
                     static_cast<unsigned>(value % 1000), unit);
        } else {
            // 10241 MB is about 10.00098 GB; adding 0.005 makes it print as "10.01GB", while an
            // exact 10240 MB stays "10.00GB".
            double d = static_cast<double>(value) / static_cast<double>(rule.divisor);
            // Round up the part that two decimals leave out.
            if (value % rule.divisor) d += 0.005;
            // The digits "%.2f" prints in the C locale, without printf's
            // multi-precision path (lists print two sizes a row).
            char digits[40];
            // to_chars writes no terminator, hence the byte held back for it; a failed conversion
            // leaves the digits empty.
            const std::to_chars_result r =
                std::to_chars(digits, digits + sizeof digits - 1, d, std::chars_format::fixed, 2);
            *(r.ec == std::errc{} ? r.ptr : digits) = '\0';
            snprintf(text, bytes, "%s%s", digits, rule.target);
        }
        return;
    }
    snprintf(text, bytes, "%llu%s", static_cast<unsigned long long>(value), unit);
}

uint64_t parse_size_text(const char* text, uint64_t* out) {
    uint64_t result = 0;
    // Looking one character past the limit tells a text that just fits from one that is too long,
    // without reading further. Too long, too short and null all give 0.
    const size_t length = text ? strnlen(text, kSizeTextMax + 1) : 0;
    if (length >= 2 && length <= static_cast<size_t>(kSizeTextMax)) {
        const char* unit = text + length - 2;
        // The scale stays 0 for an ending other than these three, which makes the whole result 0.
        uint64_t scale = 0;
        if (strcmp(unit, "KB") == 0) scale = kKiB;
        if (strcmp(unit, "MB") == 0) scale = kMiB;
        if (strcmp(unit, "GB") == 0) scale = kGiB;
        std::string number;
        for (const char* p = text; p < unit; ++p)
            if (*p != ',') number += *p;
        // "1,005MB" loses its comma and gives 1005 x 1048576 = 1053818880. The conversion stops at
        // a decimal point, so "10.01GB" counts as 10 GB.
        result = strtoull(number.c_str(), nullptr, 10) * scale;
    }
    if (out) *out = result;
    return result;
}

void format_capacity_tb(char* text) {
    if (!text) return;
    // Before the device ability is known the capacity counts as 0 and the text is "0.0TB".
    const uint32_t capacity = g_dev_ability ? g_dev_ability->max_capacity_gb : 0;
    // The one decimal is cut, not rounded: 1536 GB gives 1 and 512 x 10 / 1024 = 5, so "1.5TB".
    // The buffer must hold kCapacityTextSize bytes.
    snprintf(text, kCapacityTextSize, "%u.%u%s", capacity / 1024,
             static_cast<unsigned>((capacity % 1024) * 10ull / 1024), "TB");
}

void format_bit_rate(char* text, int size, uint64_t bitsPerSecond) {
    if (!text || size < 1) return;
    const size_t bytes = static_cast<size_t>(size);
    const uint64_t v = bitsPerSecond;
    if (v == 0) {
        snprintf(text, bytes, "0bps");
        return;
    }
    uint64_t divisor = 1;
    const char* unit = "bps";
    // Gbps starts at 1 x 1024^3, but Mbps only at 10 x 1024^2: 0x9FFFFF is still "10,239Kbps" and
    // 0xA00000 becomes "10Mbps".
    if (v > 0x3FFFFFFF) {
        divisor = kGiB;
        unit = "Gbps";
    } else if (v > 0x9FFFFF) {
        divisor = kMiB;
        unit = "Mbps";
    } else if (v > 1023) {
        divisor = kKiB;
        unit = "Kbps";
    }
    const uint64_t n = v / divisor;
    // Only a broken Gbps value below 1000 shows decimals, as 1610612736 gives "1.50Gbps"; the
    // others lose their fraction and are grouped.
    if (divisor == kGiB && n < 1000 && v % divisor) {
        snprintf(text, bytes, "%.2f%s", static_cast<double>(v) / static_cast<double>(divisor),
                 unit);
        return;
    }
    char grouped[32];
    Grouped(n, grouped);
    snprintf(text, bytes, "%s%s", grouped, unit);
}

void format_mac_address(const uint8_t* mac, char* text, int size) {
    if (!mac || !text || size < 1) return;
    // Written by hand: lists write one for every row.
    static constexpr char kDigits[] = "0123456789abcdef";
    char full[3 * kMacBytes];
    for (int i = 0; i < kMacBytes; ++i) {
        full[3 * i] = kDigits[mac[i] >> 4];
        full[3 * i + 1] = kDigits[mac[i] & 0xf];
        full[3 * i + 2] = ':';
    }
    // Stopping one short of the full array drops the colon after the last byte; a smaller buffer
    // cuts the address further.
    const int length = std::min(3 * kMacBytes - 1, size - 1);
    memcpy(text, full, static_cast<size_t>(length));
    text[length] = '\0';
}

int parse_mac_address(const char* text, uint8_t* mac) {
    if (!text || !mac) return 0;
    int digits = 0;
    int high = 0;
    for (const char* p = text; *p && digits < 2 * kMacBytes; ++p) {
        const int v = HexValue(*p);
        // Anything that is not a hex digit is skipped, so separators may be of any kind or absent.
        if (v < 0) continue;
        if (digits % 2 == 0)
            high = v;
        else
            mac[digits / 2] = static_cast<uint8_t>(high << 4 | v);
        ++digits;
    }
    // Only whole bytes count: "1a:2b:3" stores 0x1a and 0x2b and answers 2. The lone 3 is not
    // stored, and the remaining bytes of mac keep their old content, so callers must check the
    // count.
    return digits / 2;
}

int get_zero_ip_text(char* text) {
    if (!text) return -1;
    snprintf(text, kZeroIpTextSize, "0.0.0.0");
    return 0;
}

void format_log_local_host(int direction, int number, char* text, int size) {
    if (!text || size < 1) return;
    // Without a caption the text is the direction suffix alone.
    const char* local = find_caption("commons", "local");
    char suffix[24];
    snprintf(text, static_cast<size_t>(size), "%s%s", local ? local : "",
             DirectionSuffix(direction, number, suffix));
}

void format_log_remote_host(int direction, int number, log_remote_host host, char* text, int size) {
    if (!text || size < 1) return;
    char suffix[24];
    // The precision bounds the read to the host field, so a host filling it entirely needs no
    // terminator.
    snprintf(text, static_cast<size_t>(size), "%.*s:%d%s", static_cast<int>(sizeof host.host),
             host.host, static_cast<int>(host.port), DirectionSuffix(direction, number, suffix));
}

// When the answer is 0 the text is left as it was, so it may be used only after a 1.
int get_bond_interface_name(char* text, int wanted) {
    if (!text || !wanted || !sim_net_bonding_on()) return 0;
    snprintf(text, kBondNameSize, "bond0");
    return 1;
}

} // extern "C"
