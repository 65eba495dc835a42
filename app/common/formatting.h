// The house style of sizes, capacities, bit rates, MAC addresses and log
// hosts. Every writer takes the caller's buffer and its size, cuts its text
// to it and always terminates it.
#pragma once

#include <cstddef>
#include <cstdint>

// The buffers of the fixed-size writers, in bytes.
constexpr int kCapacityTextSize = 16;
constexpr int kBondNameSize = 16;
constexpr int kZeroIpTextSize = 8;
constexpr int kMacBytes = 6;
// Size texts that parse_size_text reads, in characters.
constexpr int kSizeTextMax = 63;

// A remote log host as the log records carry it.
struct log_remote_host {
    char host[68]; // not always terminated
    int32_t port;
};
static_assert(offsetof(log_remote_host, port) == 68);

extern "C" {
// value in unit ("B", "KB", "MB", "GB", "TB"), moved to a bigger unit with two
// decimals when large: "999GB", "1,000GB", "10.06TB". Nothing for a null
// text or unit or size < 1.
void format_size(char* text, int size, uint64_t value, const char* unit);
// Bytes of a size text ("1,005GB"): KB, MB and GB count, any other unit is 0.
uint64_t parse_size_text(const char* text, uint64_t* out);
// The recorder's capacity as "%d.%dTB" into kCapacityTextSize bytes.
void format_capacity_tb(char* text);
// "0bps", "999bps", "1,000Kbps", "1.50Gbps".
void format_bit_rate(char* text, int size, uint64_t bitsPerSecond);

// "00:1a:2b:3c:4d:5e".
void format_mac_address(const uint8_t* mac, char* text, int size);
// The hexadecimal digits of text in pairs, the first high; the bytes written (0..6).
int parse_mac_address(const char* text, uint8_t* mac);
// "0.0.0.0" into kZeroIpTextSize bytes: 0, or -1 for a null text.
int get_zero_ip_text(char* text);
// ("commons", "local") and "<-N" (direction 0) or "->N" (direction 1).
void format_log_local_host(int direction, int number, char* text, int size);
// "host:port" and the same direction suffix.
void format_log_remote_host(int direction, int number, log_remote_host host, char* text, int size);
// 1 and "bond0" in kBondNameSize bytes when wanted and bonding is on, else 0.
int get_bond_interface_name(char* text, int wanted);
}
