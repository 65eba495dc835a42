#include <cstring>

#include "sim/device.h"

namespace {

// Result codes of a picture search start.
constexpr int kEndBeforeStart = 101;
constexpr int kNoChannel = 102;
constexpr int kTooMany = 105;
constexpr int kNothingFound = 106;

// The device's answer to a started search.
struct SearchAnswer {
    int count = 0;
    bool partial = false;
};

// Start and end (signed 64-bit) follow the 64 channel flags and the type byte.
constexpr size_t kStartOffset = 264;
constexpr size_t kEndOffset = 272;

} // namespace

extern "C" {

// Written by the picture search here and by the search window's thread.
int searching_found_count = 0;

int sim_search_pictures(const void* criteria, int, int display) {
    if (!criteria || display < 1 || display > 4) return -1;
    searching_found_count = 0;
    // The simulated device has no channel to search, whatever was checked.
    big_bit channels;
    big_bit_zero(&channels);
    if (big_bit_empty(&channels)) return kNoChannel;

    int64_t start;
    int64_t end;
    memcpy(&start, static_cast<const unsigned char*>(criteria) + kStartOffset, sizeof start);
    memcpy(&end, static_cast<const unsigned char*>(criteria) + kEndOffset, sizeof end);
    if (start > end) return kEndBeforeStart;
    const SearchAnswer answer;
    if (answer.count == 0) return kNothingFound;
    if (answer.count < 0) return -1;
    searching_found_count = answer.count;
    return answer.partial ? kTooMany : 0;
}

} // extern "C"
