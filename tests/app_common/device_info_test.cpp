// The program's device information: what a read leaves of it, and the
// version text.
#include "app/common/device_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Feeds the device information reader from a fake source and checks the program's copy and the
// version text made from such a record. Answer hands out g_answer and returns g_code, so a test
// sets both, calls reload_device_info and looks at app_device_info. The source has to be installed
// before the reload and is given back with null.
device_info g_answer{};
int g_code = 0;
int Answer(int32_t, device_info_answer* out) {
    *out = device_info_answer{};
    out->info = g_answer;
    return g_code;
}

TEST(DeviceInfoTest, AReadFillsTheProgramsCopyAndAFailedOneEmptiesIt) {
    set_device_info_source(Answer);
    g_answer = device_info{};
    std::strcpy(g_answer.serial, "4L0123456789");
    g_answer.max_ip_cameras = 32;
    g_code = 0;
    EXPECT_EQ(reload_device_info(1), 0);
    EXPECT_STREQ(app_device_info().serial, "4L0123456789");
    EXPECT_EQ(app_device_info().max_ip_cameras, 32);
    // The answer still carries the serial and the camera count, so the empty fields below show
    // that a failed read drops the data it was given.
    g_code = -1;
    EXPECT_EQ(reload_device_info(1), -1);
    EXPECT_STREQ(app_device_info().serial, "");
    EXPECT_EQ(app_device_info().max_ip_cameras, 0);
    set_device_info_source(nullptr);
    EXPECT_EQ(reload_device_info(1), 0); // the simulated recorder: zeroed
}

TEST(DeviceInfoTest, TheVersionTextShowsTheNumbersAndTheBuildDate) {
    // The version's high byte comes before its low byte: 0x0402 with build 15 reads 4.2.15. The
    // year 2019 is 0x7E3, whose low byte 0xE3 prints as 227. A size of 8 keeps seven characters
    // and the terminator.
    struct Case {
        uint16_t version, build, year;
        uint8_t month, day;
        int size;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 64, "V0.0.0, Build 000000"},
        {0x0402, 15, 19, 4, 25, 64, "V4.2.15, Build 190425"},
        {0xFFFF, 65535, 2019, 12, 31, 64, "V255.255.65535, Build 2271231"}, // the year's low byte
        {0x0102, 3, 20, 1, 2, 8, "V1.2.3,"},                                // cut to the buffer
    };
    for (const Case& c : cases) {
        device_info info{};
        info.version = c.version;
        info.version_build = c.build;
        info.build_year = c.year;
        info.build_month = c.month;
        info.build_day = c.day;
        char text[kDeviceVersionTextSize];
        format_device_version(info, text, c.size);
        EXPECT_STREQ(text, c.text);
    }
}

} // namespace
