// The display settings record written whole by the live view while the
// desktop thread reads its menu time-out code for the idle bookkeeping.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "base/display_model.h"

namespace {

// A record whose every display entry has the given time-out code.
DisplaySettingsRecord WithTimeoutCode(uint16_t code) {
    DisplaySettingsRecord r{};
    for (int display = 0; display < 8; ++display)
        memcpy(r.bytes + kSettingsDisplayEntry + display * 32 + kSettingsMenuTimeout, &code,
               sizeof code);
    return r;
}

TEST(DisplaySettingsRecordTest, TheDesktopReadsOnlyWholeRecords) {
    const DisplaySettingsRecord saved = DisplaySettings;
    // Codes whose two bytes both differ: a half-written one is neither.
    const DisplaySettingsRecord a = WithTimeoutCode(0x0102);
    const DisplaySettingsRecord b = WithTimeoutCode(0x0304);
    StoreDisplaySettings(&a, sizeof a);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread desktop([&] {
        while (!done.load()) {
            const int code = CurrentMenuTimeoutCode(2);
            if (code != 0x0102 && code != 0x0304) torn++;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const DisplaySettingsRecord& r = (i % 2) ? a : b;
        StoreDisplaySettings(&r, sizeof r);
    }
    done = true;
    desktop.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(CurrentMenuTimeoutCode(2), 0x0102);
    // A longer source is cut at the record's size.
    unsigned char longer[sizeof(DisplaySettingsRecord) + 8];
    memset(longer, 0xff, sizeof longer);
    memcpy(longer, &b, sizeof b);
    StoreDisplaySettings(longer, sizeof longer);
    EXPECT_EQ(CurrentMenuTimeoutCode(7), 0x0304);
    StoreDisplaySettings(&saved, sizeof saved);
}

} // namespace
