// Font names: the field readers and the style letters.
#include <gtest/gtest.h>

#include <string>

#include "gui/gdi/font_name.h"

namespace {

// Literal names and letter groups go through the parsers without any registered font, so these
// tests need no fixture. A name is cut at its dashes into type, family, six style letters, width,
// height and a comma-separated charset list. The text readers return 0 and fill the caller's
// buffer, or return -1; the number readers return the value itself or -1. Each table row covers
// one rule, and the full-name test runs the readers over one name.
TEST(FontName, StyleLetters) {
    struct Case {
        const char* letters;
        int style; // -1: invalid
    } cases[] = {
        {"rrncnn", 0},
        {"brncnn", 0x2}, // flip and other letters outside their lists set nothing
        {"crncnn", 0x1},
        {"krncnn", 0x4},
        {"drncnn", 0x6},
        {"lrncnn", 0x10},
        {"mrncnn", 0x20},
        {"rirnnn", 0x100},
        {"ronnnn", 0x200},
        {"r*nnnn", 0xF00},
        {"rrHnnn", 0x1000},
        {"rrVnnn", 0x2000},
        {"rrTnnn", 0x3000},
        {"rrnSnn", 0x10000},
        {"rrnNnn", 0x20000},
        {"rrnKnn", 0x40000},
        {"rrnRnn", 0x60000},
        {"rrnnun", 0x100000},
        {"rrnn*n", 0xF00000},
        {"rrnnns", 0x1000000},
        {"rrnnn*", 0xF000000},
        {"birKus", 0x2 | 0x100 | 0x40000 | 0x100000 | 0x1000000},
        {"*rncnn", -1}, // "*" is no weight
        {"Brncnn", -1}, // letters are case-sensitive
        {"rxncnn", -1},
        {"rrncxn", -1},
        {"rrncnx", -1},
        {"rrn", -1}, // too short
    };
    // Each letter position owns its own bits, so the values can be combined by OR. "*" fills a
    // four-bit group, such as 0xF00 in second place.
    for (const Case& c : cases)
        EXPECT_EQ(ParseFontStyle(c.letters), c.style) << c.letters;
    EXPECT_EQ(ParseFontStyle(nullptr), -1);
}

TEST(FontName, TypeCodes) {
    struct Case {
        const char* type;
        int code;
    } cases[] = {{"rbf", 1},  {"VBF", 2},  {"ttf", 16},
                 {"TtF", 16}, {"t1f", 17}, {"*", 255},
                 {"xyz", -1}, {"", -1},    {"ttf-arial-rrncnn-0-16-UTF-8", 16},
                 {"ttfx", -1}};
    // Case is ignored and the code ends at a dash or at the end of the text, so a full name works
    // as well as a bare type, while "ttfx" matches nothing.
    for (const Case& c : cases)
        EXPECT_EQ(FontTypeCode(c.type), c.code) << c.type;
}

TEST(FontName, FieldsOfAFullName) {
    const char* name = "ttf-arial-birKus-12-16-ISO8859-1,UTF-8,GB2312-0";
    char field[LEN_FONT_NAME + 1];
    // Six letters and the terminator.
    char letters[7];
    char list[kCharsetListSize];
    ASSERT_EQ(ReadFontNameType(name, field), 0);
    EXPECT_STREQ(field, "ttf");
    ASSERT_EQ(ReadFontNameFamily(name, field), 0);
    EXPECT_STREQ(field, "arial");
    ASSERT_EQ(ReadFontNameStyleLetters(name, letters), 0);
    EXPECT_STREQ(letters, "birKus");
    EXPECT_EQ(ReadFontNameStyle(name), 0x2 | 0x100 | 0x40000 | 0x100000 | 0x1000000);
    EXPECT_EQ(ReadFontNameWidth(name), 12);
    EXPECT_EQ(fontGetHeightFromName(name), 16);
    // The single reader stops at the first comma; the list reader below takes the rest of the
    // name.
    ASSERT_EQ(ReadFontNameCharset(name, field), 0);
    EXPECT_STREQ(field, "ISO8859-1");
    ASSERT_EQ(ReadFontNameCharsetList(name, list), 0);
    EXPECT_STREQ(list, "ISO8859-1,UTF-8,GB2312-0");
    EXPECT_EQ(CountCharsetsInList(list), 3);
    ASSERT_EQ(ReadCharsetFromList(list, 1, field), 0);
    EXPECT_STREQ(field, "UTF-8");
    ASSERT_EQ(ReadCharsetFromList(list, 2, field), 0);
    EXPECT_STREQ(field, "GB2312-0");
    // Indexes start at 0, so with three charsets 3 is the first one out of range.
    EXPECT_EQ(ReadCharsetFromList(list, 3, field), -1);
    // The pointer stands on the dash before the family. Copying begins after it, runs to the next
    // dash and returns the length.
    EXPECT_EQ(CopyFontNameField(name + 3, field), 5);
    EXPECT_STREQ(field, "arial");
}

TEST(FontName, MalformedNames) {
    char field[LEN_FONT_NAME + 1];
    char letters[7];
    struct Case {
        const char* name;
        int width, height;
        bool charset, style;
    } cases[] = {
        {"ttf-arial-rrncnn-0-16-UTF-8", 0, 16, true, true},
        {"ttf-arial-rrncnn-0-16-", 0, -1, false, true}, // fifth dash ends the name
        {"ttf-arial-rrncnn-0-16", 0, -1, false, true},  // no fifth dash
        {"ttf-arial-rrncnn-0", -1, -1, false, true},    // no fourth dash
        {"ttf-arial-rr", -1, -1, false, false},         // style cut short
        {"ttf-arial", -1, -1, false, false},
        {"ttf-arial-rrncnn-0-1234567890123456-UTF-8", 0, -1, true, true}, // height field > 15
        {"ttf-arial-rrncnn-1234567890123456-16-UTF-8", -1, 16, true, true},
    };
    for (const Case& c : cases) {
        // A number counts only when a dash closes its field: "ttf-arial-rrncnn-0" has no width,
        // while the same name with "-16" added has width 0 but still no height. Each reader judges
        // its own field, so an overlong height leaves width, charset and style readable.
        EXPECT_EQ(ReadFontNameWidth(c.name), c.width) << c.name;
        EXPECT_EQ(fontGetHeightFromName(c.name), c.height) << c.name;
        EXPECT_EQ(ReadFontNameCharset(c.name, field) == 0, c.charset) << c.name;
        EXPECT_EQ(ReadFontNameStyleLetters(c.name, letters) == 0, c.style) << c.name;
    }
    // An empty type, a type without a dash and an empty family are all failures, not empty
    // results.
    EXPECT_EQ(ReadFontNameType("-arial-rrncnn-0-16-UTF-8", field), -1);
    EXPECT_EQ(ReadFontNameType("ttf", field), -1);
    EXPECT_EQ(ReadFontNameFamily("ttf--rrncnn-0-16-UTF-8", field), -1);
    EXPECT_EQ(ReadFontNameFamily("ttf-", field), -1);
}

TEST(FontName, LongFieldsAreCut) {
    char field[LEN_FONT_NAME + 1];
    // Text fields are shortened to 15 characters and still succeed, whereas a number field longer
    // than that is refused.
    ASSERT_EQ(ReadFontNameFamily("ttf-abcdefghijklmnopqrst-rrncnn-0-16-UTF-8", field), 0);
    EXPECT_STREQ(field, "abcdefghijklmno");
    ASSERT_EQ(ReadFontNameCharset("ttf-a-rrncnn-0-16-ABCDEFGHIJKLMNOPQRS", field), 0);
    EXPECT_EQ(std::string(field).size(), 15u);
    char list[kCharsetListSize];
    const std::string longList = "ttf-a-rrncnn-0-16-" + std::string(100, 'x');
    ASSERT_EQ(ReadFontNameCharsetList(longList.c_str(), list), 0);
    // 79 of the 100 characters remain, followed by the terminator.
    EXPECT_EQ(std::string(list).size(), 79u);
}

} // namespace
