#include "app/storage/size_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "app/common/formatting.h"

namespace {

// Where format_size's forms of a size in megabytes begin.
constexpr uint64_t kTerabytesFrom = 0xA00000; // 10 TB: two decimals of TB
constexpr uint64_t kGigabytesFrom = 10240;    // 10 GB: two decimals of GB
constexpr uint64_t kGroupedFrom = 1000;       // a thousands comma
constexpr uint64_t kMbPerTb = 1024 * 1024;
constexpr uint64_t kMbPerGb = 1024;
constexpr uint64_t kHundredths = 100;
constexpr uint64_t kThousand = 1000;
// Up to here a double's error stays far below the distance of any size from
// a rounding step; larger sizes go to format_size.
constexpr uint64_t kIntegerLimit = UINT32_MAX;
constexpr size_t kTextRoom = 48;

void CopyCut(char* text, size_t size, const char* from, size_t length) {
    if (!text || size == 0) return;
    length = std::min(length, size - 1);
    memcpy(text, from, length);
    text[length] = '\0';
}

char* Digits(char* at, char* end, uint64_t value) {
    return std::to_chars(at, end, value).ptr;
}

// Two digits of value, with a leading zero.
char* TwoDigits(char* at, unsigned value) {
    *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

} // namespace

void format_megabytes(char* text, size_t size, uint64_t megabytes) {
    char out[kTextRoom];
    char* const end = out + sizeof out;
    char* at = out;
    if (megabytes >= kGigabytesFrom) {
        const bool tera = megabytes >= kTerabytesFrom;
        const uint64_t divisor = tera ? kMbPerTb : kMbPerGb;
        const uint64_t scaled = megabytes * kHundredths;
        uint64_t hundredths = scaled / divisor;
        // format_size adds half a hundredth to a size that does not divide
        // evenly and rounds to two decimals: the next hundredth up, unless
        // the exact value already ends on a hundredth, where the double's
        // rounding decides. Those few go to format_size itself.
        const bool uneven = megabytes % divisor != 0;
        if (megabytes > kIntegerLimit || (uneven && scaled % divisor == 0)) {
            format_size(text, static_cast<int>(std::min<size_t>(size, INT32_MAX)), megabytes, "MB");
            return;
        }
        if (uneven) ++hundredths;
        at = Digits(at, end, hundredths / kHundredths);
        *at++ = '.';
        at = TwoDigits(at, static_cast<unsigned>(hundredths % kHundredths));
        memcpy(at, tera ? "TB" : "GB", 2);
        at += 2;
    } else {
        if (megabytes >= kGroupedFrom) {
            at = Digits(at, end, megabytes / kThousand);
            *at++ = ',';
            const auto rest = static_cast<unsigned>(megabytes % kThousand);
            *at++ = static_cast<char>('0' + rest / 100);
            at = TwoDigits(at, rest % 100);
        } else {
            at = Digits(at, end, megabytes);
        }
        memcpy(at, "MB", 2);
        at += 2;
    }
    CopyCut(text, size, out, static_cast<size_t>(at - out));
}

void format_count(char* text, size_t size, int value) {
    char out[kTextRoom];
    const char* const at = std::to_chars(out, out + sizeof out, value).ptr;
    CopyCut(text, size, out, static_cast<size_t>(at - out));
}
