// The string helpers exported with the configuration functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ov/etcfile.h"

namespace {

TEST(EtcStrings, Strnchr) {
    const char* text = "a=b=c";
    EXPECT_EQ(strnchr(text, 5, '='), text + 1);
    EXPECT_EQ(strnchr(text, 1, '='), nullptr);
    EXPECT_EQ(strnchr(text, 5, 'x'), nullptr);
    EXPECT_EQ(strnchr(text, 0, 'a'), nullptr);
    EXPECT_EQ(strnchr(nullptr, 5, 'a'), nullptr);
    // The terminator ends the search even when n is larger.
    const char buf[] = {'a', '\0', 'x', 'x'};
    EXPECT_EQ(strnchr(buf, sizeof buf, 'x'), nullptr);
}

struct SubCase {
    const char* text;
    int len;
    char c;
    int index;
    int count;
};

TEST(EtcStrings, Substrlen) {
    const std::vector<SubCase> cases = {
        {"ab==cd", 6, '=', 2, 2}, {"===", 3, '=', 0, 3}, {"ab==cd", 3, '=', 2, 1},
        {"abcd", 4, '=', 4, 0},   {"a=b", 1, '=', 1, 0}, {"", 0, '=', 0, 0},
    };
    for (const SubCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.len));
        int count = -1;
        EXPECT_EQ(substrlen(c.text, c.len, c.c, &count), c.index);
        EXPECT_EQ(count, c.count);
    }
}

TEST(EtcStrings, Strtrimall) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  a b \t\n", "a b"}, {"abc", "abc"}, {"", ""}, {" \t\r\n\v\f", ""}, {"\nx", "x"},
    };
    for (const auto& [in, out] : cases) {
        std::vector<char> buf(in.begin(), in.end());
        buf.push_back('\0');
        EXPECT_EQ(strtrimall(buf.data()), buf.data());
        EXPECT_STREQ(buf.data(), out.c_str());
    }
    EXPECT_EQ(strtrimall(nullptr), nullptr);
}

} // namespace
