// Language-table texts used as formats: their conversions against the
// arguments a call supplies.
#include <gtest/gtest.h>

#include "base/format_check.h"

namespace {

TEST(FormatCheck, ConversionsMustMatchTheArgumentsInOrder) {
    struct Case {
        const char* format;
        const char* kinds;
        bool takes;
    } const cases[] = {
        {"plain", "", true},       {"100%%", "", true},
        {"%s of %s", "ss", true},  {"%-8s|%05d|%x|%c", "sddd", true},
        {"%.3s", "s", true},       {"%s", "", false},  // an argument that is not there
        {"%s", "ss", false},                           // one left over
        {"%d", "s", false},                            // the wrong kind
        {"%s", "d", false},        {"%n", "d", false}, // writes through an argument
        {"%p", "d", false},        {"%f", "d", false},
        {"%ld", "d", false},  // a length the caller does not pass
        {"%*d", "d", false},  // a width taken from the arguments
        {"%1$s", "s", false}, // positions
        {"trailing %", "", false}, {nullptr, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "(null)");
        EXPECT_EQ(FormatTakes(c.format, c.kinds), c.takes);
    }
}

TEST(FormatCheck, AMismatchIsCopiedAsItStandsAndEverythingIsCut) {
    char out[16];
    EXPECT_EQ(FormatChecked(out, sizeof out, "code %d", "d", 42), 7);
    EXPECT_STREQ(out, "code 42");
    FormatChecked(out, sizeof out, "code %s", "d", 42);
    EXPECT_STREQ(out, "code %s");
    FormatChecked(out, sizeof out, "a long text that is cut %d", "d", 1);
    EXPECT_STREQ(out, "a long text tha");
    FormatChecked(out, sizeof out, nullptr, "d", 1);
    EXPECT_STREQ(out, "");
}

} // namespace
