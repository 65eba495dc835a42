// Platform-code validators, parameter ranges and the code/name split.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/platform_codes.h"

namespace {

// Checks the platform-code helpers against tables of inputs and expected answers, walked by loops.
// The validators answer 1 or 0 and accept both null and empty text. The range lookup and the
// splitter write through out parameters, so their tests fill these with marker values first, then
// check what was written as well as the result. The tests share no state and can run in any order.
TEST(PlatformCodes, DeviceCodeByKind) {
    struct Case {
        const char* text;
        int kind;
        int valid;
    };
    // The type digits must suit the kind: 111 and 118 pass for kind 0, 131 and 132 for kind 1, 134
    // for kind 2 and 135 for kind 3. So the same 135 code passes for kind 3 and fails for kind 2.
    const Case cases[] = {
        {"34020000001320000001", 1, 1}, // digits 11-13 read 132
        {"34020000001310000001", 1, 1},
        {"34020000001320000001", 0, 0},
        {"34020000001110000001", 0, 1},
        {"34020000001180000001", 0, 1},
        {"34020000001190000001", 0, 0},
        {"34020000001100000001", 0, 0},
        {"34020000001340000001", 2, 1},
        {"34020000001350000001", 3, 1},
        {"34020000001350000001", 2, 0},
        {"34020000001340000001", 4, 0},  // no such kind
        {"3402000000132000000", 1, 0},   // 19 digits
        {"340200000013200000011", 1, 0}, // 21 digits
        {"3402000000132000000A", 1, 0},
        {"34020000001320000001xyzw", 1, 0},
        {"", 3, 1},
        {nullptr, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_platform_device_code(c.text, c.kind), c.valid)
            << (c.text ? c.text : "(null)") << " kind " << c.kind;
}

TEST(PlatformCodes, Id20AndText31) {
    std::string withHighByte(20, 'a');
    // The length stays at 20, so a refusal can come only from the byte outside ASCII.
    withHighByte[7] = static_cast<char>(0xC3);
    struct Case {
        std::string text;
        int id20;
        int text31;
    };
    const Case cases[] = {
        {"", 1, 1},
        {std::string(20, 'x'), 1, 1},
        {std::string(19, 'x'), 0, 1},
        {std::string(21, 'x'), 0, 1},
        {withHighByte, 0, 0},
        {std::string(31, 'x'), 0, 1},
        {std::string(32, 'x'), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(check_platform_id20(c.text.c_str()), c.id20);
        EXPECT_EQ(check_platform_text31(c.text.c_str()), c.text31);
    }
    EXPECT_EQ(check_platform_id20(nullptr), 1);
    EXPECT_EQ(check_platform_text31(nullptr), 1);
}

TEST(PlatformCodes, ParameterRanges) {
    // The row index is the key. A seventh key needs a row here, since a missing one is
    // zero-filled, and the unknown key 6 below would have to move.
    const platform_param_range expected[PLATFORM_PARAM_KEYS] = {
        {1, 65535, 5060},   {1025, 65535, 5060}, {100, 100000, 3600},
        {30, 100000, 3600}, {5, 3600, 60},       {3, 255, 5},
    };
    for (int key = 0; key < PLATFORM_PARAM_KEYS; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(platform_param_ranges[key].key, key);
        platform_param_range out{-9, -9, -9};
        // The result is -1 for known keys too, so only the filled record tells a known key from an
        // unknown one.
        EXPECT_EQ(get_platform_param_range(key, &out), -1);
        EXPECT_EQ(out.minimum, expected[key].minimum);
        EXPECT_EQ(out.maximum, expected[key].maximum);
        EXPECT_EQ(out.default_value, expected[key].default_value);
    }
    for (int key : {6, -1}) {
        platform_param_range out{-9, -9, -9};
        EXPECT_EQ(get_platform_param_range(key, &out), -1);
        // An unknown key leaves the record untouched: the -9 markers survive.
        EXPECT_EQ(out.minimum, -9);
        EXPECT_EQ(out.maximum, -9);
        EXPECT_EQ(out.default_value, -9);
    }
    EXPECT_EQ(get_platform_param_range(0, nullptr), -1);
}

TEST(PlatformCodes, SplitCodeAndName) {
    struct Case {
        const char* text;
        const char* code;
        const char* name;
        const char* textAfter;
    };
    const std::string longName(80, 'n');
    // The table keeps a bare pointer into this string, so it must outlive the loop.
    const std::string longText = "34020000001320000001(" + longName + ")";
    const Case cases[] = {
        {"34020000001320000001(192.168.1.64)", "34020000001320000001", "192.168.1.64",
         "34020000001320000001(192.168.1.64"},
        {"34020000001320000001", "34020000001320000001", "", "34020000001320000001"},
        {"3402000000132000000123456", "34020000001320000001", "", "3402000000132000000123456"},
        {"abc(def", "abc(def", "", "abc(def"},
        {"ab)c(d", "ab)c(d", "", "ab)c(d"},
        {"", "", "", ""},
        {longText.c_str(), "34020000001320000001", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The splitter writes into its input, hence a fresh writable copy. It puts a terminator
        // over the closing bracket, so the first row's text then ends at "1.64". Without a bracket
        // pair in the right order the text stays whole.
        std::string text = c.text;
        char code[PLATFORM_CODE_LEN + 1];
        char name[PLATFORM_NAME_LEN + 1];
        // The fill shows up an output left unwritten: an empty name must arrive as a terminator.
        memset(code, 'X', sizeof code);
        memset(name, 'X', sizeof name);
        EXPECT_EQ(split_code_and_name(text.data(), code, name), 0);
        EXPECT_STREQ(code, c.code);
        if (c.name) {
            EXPECT_STREQ(name, c.name);
            EXPECT_STREQ(text.c_str(), c.textAfter);
        } else {
            // The 80 letters exceed the name buffer, so the name is cut to PLATFORM_NAME_LEN and
            // still terminated.
            EXPECT_EQ(std::string(name), longName.substr(0, PLATFORM_NAME_LEN));
        }
    }
    char text[] = "1(2)";
    char code[21], name[65];
    EXPECT_EQ(split_code_and_name(nullptr, code, name), -1);
    EXPECT_EQ(split_code_and_name(text, nullptr, name), -1);
    EXPECT_EQ(split_code_and_name(text, code, nullptr), -1);
}

} // namespace
