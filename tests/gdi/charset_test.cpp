// Character sets: lookups by name, the generated tables at known code points,
// splitting and malformed sequences.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ov/charset.h"

namespace {

// The string literals here hold raw bytes above 0x7F, and the charset functions take unsigned char
// pointers. The cast drops the length, so a call that needs one gets it as a separate argument.
const unsigned char* U(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

// Matching is looser than FindCharsetOperations: it resolves aliases, and "GB2312-0" yields the
// GBK set here while the exact lookup yields GB2312-0 itself. "latin10" must reach ISO8859-16 and
// not stop at "latin1", which is a prefix of it.
TEST(CharsetLookup, MatchByNameTest) {
    struct Case {
        const char* name;
        const char* expect; // nullptr: no set
    } cases[] = {
        {"iso8859-15", "ISO8859-15"},
        {"ISO8859-1", "ISO8859-1"},
        {"latin10", "ISO8859-16"},
        {"GB2312-0", "GBK"},
        {"gb18030", "GB18030-0"},
        {"utf8", "UTF-8"},
        {"ISO8859-2", nullptr},
        {"latin1", "ISO8859-1"},
        {"us-ascii", "US-ASCII"},
        {"arabic", "ISO8859-6"},
        {"Latin9", "ISO8859-15"},
        {"big5", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const CharsetOperations* ops = MatchCharsetOperations(c.name);
        // Names without a set finish here, because the checks below dereference ops.
        if (!c.expect) {
            EXPECT_EQ(ops, nullptr) << c.name;
            continue;
        }
        // ASSERT leaves the test on a null result, so the name is not read through a null pointer.
        ASSERT_NE(ops, nullptr) << c.name;
        EXPECT_STREQ(ops->name, c.expect) << c.name;
    }
    EXPECT_EQ(MatchCharsetOperations(nullptr), nullptr);
}

TEST(CharsetLookup, FindByExactName) {
    ASSERT_NE(FindCharsetOperations("gb2312-0"), nullptr);
    // The lower-case spelling finds the set, and the name that comes back is the set's own
    // upper-case form.
    EXPECT_STREQ(FindCharsetOperations("gb2312-0")->name, "GB2312-0");
    // A mere prefix of "GB2312-0" is not enough for the exact lookup.
    EXPECT_EQ(FindCharsetOperations("GB2312"), nullptr);
    EXPECT_STREQ(FindCharsetOperations("utf-8")->name, "UTF-8");
    // Only the first 15 characters count.
    EXPECT_STREQ(FindCharsetOperations("iso8859-1\0")->name, "ISO8859-1");
    // The tenth character already differs from the end of "ISO8859-1", well inside the 15 that are
    // compared, so the longer name finds nothing.
    EXPECT_EQ(FindCharsetOperations("ISO8859-1XXXXXXXXXX"), nullptr);
    EXPECT_EQ(FindCharsetOperations(nullptr), nullptr);
    // Every set finds itself.
    for (const CharsetOperations* ops : CharsetSearchOrder)
        EXPECT_EQ(FindCharsetOperations(ops->name), ops);
}

TEST(CharsetLookup, Converters) {
    // The codes have gaps, so a converter must be found by its code and not by its position in a
    // list.
    const int codes[] = {1, 2, 4, 7, 9, 11, 13, 14, 15, 16, 17};
    for (int code : codes) {
        const CharsetConverter* conv = FindCharsetConverter(code);
        ASSERT_NE(conv, nullptr) << code;
        EXPECT_EQ(conv->charset_code, code);
    }
    EXPECT_EQ(FindCharsetConverter(22), nullptr);
    // 3 lies between codes that do have a converter, so a plain range check would not be enough to
    // refuse it.
    EXPECT_EQ(FindCharsetConverter(3), nullptr);
    const CharsetConverter* gb = FindCharsetConverter(CHARSET_CODE_GB2312_0);
    // The converter must agree with the GB2312-0 row for the same two bytes in the table of known
    // code points below.
    EXPECT_EQ(gb->to_unicode(U("\xB0\xA1")), 0x554A);
}

// Known code points of every table, both directions where the set converts back.
TEST(CharsetTables, KnownCodePoints) {
    // The bytes are NUL-terminated and strlen gives their count, so no row can hold a zero byte.
    // Where reverse is false, from_unicode must write nothing and return 0, as in the GBK and
    // GB18030-0 rows.
    struct Case {
        const char* set;
        const char* bytes;
        unsigned short unicode;
        bool reverse;
    } cases[] = {
        {"US-ASCII", "A", 0x41, true},
        {"ISO8859-1", "\xE9", 0xE9, true},
        {"ISO8859-3", "\xA1", 0x0126, true},
        {"ISO8859-3", "\xA5", 0xA5, true}, // undefined: its own value
        {"ISO8859-6", "\xAC", 0x060C, true},
        {"ISO8859-6", "\xC1", 0x0621, true},
        {"ISO8859-6", "\xDB", 0x063B, true}, // the whole C1..F2 run is linear
        {"ISO8859-6", "\xF2", 0x0652, true},
        {"ISO8859-8", "\xAA", 0xD7, true},
        {"ISO8859-8", "\xBA", 0xF7, true},
        {"ISO8859-8", "\xE0", 0x05D0, true},
        {"ISO8859-8", "\xDF", 0x2017, true},
        {"ISO8859-8", "\xFD", 0x200E, true},
        {"ISO8859-10", "\xA1", 0x0104, true},
        {"ISO8859-13", "\xFF", 0x2019, true},
        {"ISO8859-14", "\xA1", 0x1E02, true},
        {"ISO8859-15", "\xA4", 0x20AC, true},
        {"ISO8859-16", "\xA1", 0x0104, true},
        {"GB2312-0", "\xB0\xA1", 0x554A, true},
        {"GB2312-0", "\xA1\xA1", 0x3000, true},
        {"GB2312-0", "\xD6\xD0", 0x4E2D, true},
        {"GB2312-0", "\xA8\xBC", 0xE7C7, true}, // GB 18030-2000, not the later edition
        {"GB2312-0", "\xA6\xD9", 0xE78D, true},
        {"GB2312-0", "\xAA\xA1", 0xE000, true}, // user-defined rows: Private Use Area
        {"GB2312-0", "\xF8\xA1", 0xE234, true},
        {"GB2312-0", "\xFE\xFE", 0xE4C5, true},
        {"GBK", "\x81\x40", 0x4E02, false},
        {"GBK", "\xB0\xA1", 0x554A, false},
        {"GBK", "\xA1\xA4", 0x00B7, false},
        {"GBK", "\xAA\xA1", 0x3000, false}, // undefined
        {"GB18030-0", "\x81\x40", 0x4E02, false},
        {"GB18030-0", "\x81\x30\x81\x30", 0x0080, false},
        {"GB18030-0", "\x84\x31\xA4\x39", 0xFFFF, false},
        {"GB18030-0", "\x81\x35\xF4\x37", 0x1E3F, false},
        {"GB18030-0", "\xFE\x51", 0xE816, false},
        {"UTF-8", "\xE4\xB8\xAD", 0x4E2D, true},
        {"UTF-8", "\xC3\xA9", 0xE9, true},
        {"UTF-8", "z", 0x7A, true},
    };
    for (const Case& c : cases) {
        const CharsetOperations* ops = FindCharsetOperations(c.set);
        ASSERT_NE(ops, nullptr) << c.set;
        // to_unicode gets no length: the set decides from the bytes themselves how many to read,
        // one for ISO8859-1 and up to four for GB18030-0.
        EXPECT_EQ(ops->to_unicode(U(c.bytes)), c.unicode) << c.set << " " << c.bytes;
        unsigned char out[4] = {};
        // The return value is the number of bytes written, with 0 meaning that there is no
        // conversion.
        const int n = ops->from_unicode(c.unicode, out);
        if (c.reverse) {
            // n becomes the length for memcmp, so a wrong count has to end the test before the
            // comparison.
            ASSERT_EQ(n, static_cast<int>(strlen(c.bytes))) << c.set << " " << c.unicode;
            EXPECT_EQ(memcmp(out, c.bytes, n), 0) << c.set << " " << c.unicode;
        } else {
            EXPECT_EQ(n, 0) << c.set;
        }
    }
}

// The single-byte reverse tables are the inverse of the forward ones: a code
// point that the set lacks gives no byte, even below 0x100.
TEST(CharsetTables, ReverseIsInverse) {
    // Many of these values equal a byte that means something else in the set. Byte 0xAA of
    // ISO8859-8 is U+00D7, so U+00AA must not come back as 0xAA; likewise 0xA4 of ISO8859-15 is
    // U+20AC. Others lie just past the end, such as 0x80 for US-ASCII and 0x100 for ISO8859-1.
    struct Case {
        const char* set;
        unsigned short unicode;
    } absent[] = {{"ISO8859-8", 0x00AA},  {"ISO8859-8", 0x00DF},  {"ISO8859-6", 0x00AC},
                  {"ISO8859-15", 0x00A4}, {"ISO8859-16", 0x00A6}, {"US-ASCII", 0x80},
                  {"ISO8859-1", 0x100},   {"GB2312-0", 0x0041},   {"GB2312-0", 0x00A3}};
    unsigned char out[4];
    for (const auto& c : absent)
        EXPECT_EQ(FindCharsetOperations(c.set)->from_unicode(c.unicode, out), 0)
            << c.set << " " << c.unicode;

    for (const CharsetOperations* ops : CharsetSearchOrder) {
        // The loop below passes the address of a single byte, so a set with longer characters
        // could read beyond it.
        if (ops->max_char_bytes != 1) continue;
        for (int b = 0; b < ops->char_count; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            const unsigned short wc = ops->to_unicode(&byte);
            // A zero from a nonzero byte counts as no code point and has no way back. Byte 0
            // itself does map to 0 and stays in the check.
            if (wc == 0 && b != 0) continue;
            // This call also fills out for the check that follows. The byte is not compared with
            // b, so two bytes that share a code point would both pass.
            ASSERT_EQ(ops->from_unicode(wc, out), 1) << ops->name << " " << b;
            // The byte found maps back to the same code point.
            EXPECT_EQ(ops->to_unicode(out), wc) << ops->name << " " << b;
        }
    }
}

// The whole GB2312 area converts back to itself.
TEST(CharsetTables, Gb2312RoundTrip) {
    // Each pair returning to its own bytes also proves that no two pairs share a code point, the
    // user-defined rows included.
    const CharsetOperations* gb = FindCharsetOperations("GB2312-0");
    int pairs = 0;
    for (int first = 0xA1; first <= 0xFE; ++first) {
        for (int second = 0xA1; second <= 0xFE; ++second) {
            const unsigned char in[2] = {static_cast<unsigned char>(first),
                                         static_cast<unsigned char>(second)};
            unsigned char out[2] = {};
            // ASSERT ends the test at the first bad pair instead of reporting thousands of them.
            ASSERT_EQ(gb->from_unicode(gb->to_unicode(in), out), 2) << first << " " << second;
            ASSERT_EQ(memcmp(in, out, 2), 0) << first << " " << second;
            ++pairs;
        }
    }
    // Both bytes run from 0xA1 to 0xFE, which is 94 values each, and 94 * 94 = 8836.
    EXPECT_EQ(pairs, 8836);
}

// char_offset turns a character into a glyph index, and each set counts in its own way. The
// expected numbers pin the row width and the first byte of each layout.
TEST(CharsetOffsets, GlyphIndexes) {
    const CharsetOperations* gb2312 = FindCharsetOperations("GB2312-0");
    const CharsetOperations* gbk = FindCharsetOperations("GBK");
    const CharsetOperations* gb18030 = FindCharsetOperations("GB18030-0");
    const CharsetOperations* utf8 = FindCharsetOperations("UTF-8");
    // Rows hold 94 characters and start at 0xA1: (0xB0 - 0xA1) * 94 + 0 = 15 * 94 = 1410.
    EXPECT_EQ(gb2312->char_offset(U("\xB0\xA1")), 1410u);
    // The same sum near the end of the set: 86 * 94 + 93 = 8177.
    EXPECT_EQ(gb2312->char_offset(U("\xF7\xFE")), 8177u);
    // 0x80 - 0x40 is 64, less one for the gap, which makes it the direct successor of 0x7E at 62.
    EXPECT_EQ(gbk->char_offset(U("\x81\x80")), 63u); // 0x7F is skipped
    EXPECT_EQ(gbk->char_offset(U("\x81\x7E")), 62u);
    // Second bytes 0x40 to 0xFE without 0x7F make 190 characters, so the next lead byte starts at
    // 190.
    EXPECT_EQ(gbk->char_offset(U("\x82\x40")), 190u);
    EXPECT_EQ(gb18030->first_char_len(U("\x81\x30\x81\x30"), 4), 4);
    // This is the lowest four-byte character. Its index 24192 is 126 * 192, and 0x81 to 0xFE are
    // 126 lead bytes, so four-byte characters are numbered after the two-byte ones.
    EXPECT_EQ(gb18030->char_offset(U("\x81\x30\x81\x30")), 24192u);
    EXPECT_EQ(gb18030->char_offset(U("\x81\x41")), 1u);
    // UTF-8 uses the code point itself as the index, just as single-byte sets use the byte.
    EXPECT_EQ(utf8->char_offset(U("\xE4\xB8\xAD")), 0x4E2Du);
    EXPECT_EQ(FindCharsetOperations("ISO8859-1")->char_offset(U("\xFF")), 255u);
}

// first_char_len returns the size of the character at the start of the text, or 0 if no whole
// valid one stands there.
TEST(CharsetSplitting, FirstCharLen) {
    struct Case {
        const char* set;
        const char* text;
        // This is the length passed to the call, not that of the literal, which lets a row cut a
        // character short or include the closing NUL.
        int len;
        int expect;
    } cases[] = {
        {"ISO8859-1", "a", 1, 1},
        {"ISO8859-1", "", 1, 0}, // NUL
        {"ISO8859-1", "a", 0, 0},
        {"GB2312-0", "\xB0\xA1", 2, 2},
        {"GB2312-0", "\xB0\xA1", 1, 0}, // cut pair
        {"GB2312-0", "\xB0\x41", 2, 0}, // second byte not valid
        {"GB2312-0", "\xF8\xA1", 2, 2}, // user-defined rows are accepted
        {"GBK", "\x81\x40", 2, 2},
        {"GBK", "\x81\x7F", 2, 0},
        {"GBK", "\x80\x40", 2, 0},
        {"GB18030-0", "\x81\x40", 2, 2},
        {"GB18030-0", "\x81\x30\x81\x30", 3, 0}, // four-byte form cut short
        {"GB18030-0", "\x81\x30\x20\x30", 4, 0}, // broken third byte
        {"GB18030-0", "A", 1, 0},
        {"UTF-8", "A", 1, 1},
        {"UTF-8", "\x80", 1, 1}, // stray continuation stands alone
        {"UTF-8", "\xE4\xB8\xAD", 3, 3},
        {"UTF-8", "\xE4\xB8", 2, 0}, // sequence runs past the text
        {"UTF-8", "\xF0\x9F\x98\x80", 4, 4},
        {"UTF-8", "x", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCharsetOperations(c.set)->first_char_len(U(c.text), c.len), c.expect)
            << c.set << " len " << c.len;
}

TEST(CharsetSplitting, CountsRunsAndPositions) {
    const CharsetOperations* gb2312 = FindCharsetOperations("GB2312-0");
    const CharsetOperations* gb18030 = FindCharsetOperations("GB18030-0");
    const CharsetOperations* utf8 = FindCharsetOperations("UTF-8");
    const CharsetOperations* latin1 = FindCharsetOperations("ISO8859-1");

    EXPECT_EQ(utf8->count_chars(U("abc"), 3), 3);
    // The literal is split because b is a hex digit and would otherwise become part of the escape.
    // The five bytes are 1 + 3 + 1, hence three characters.
    EXPECT_EQ(utf8->count_chars(U("a\xE4\xB8\xAD"
                                  "b"),
                                5),
              3);
    EXPECT_EQ(utf8->count_chars(U("a\xE4\xB8"), 3), 2); // the cut one still starts inside
    EXPECT_EQ(latin1->count_chars(U("abc"), 3), 3);
    // The trailing x is half a pair and adds nothing.
    EXPECT_EQ(gb2312->count_chars(U("\xB0\xA1\xB0\xA1x"), 5), 2);
    EXPECT_EQ(gb18030->count_chars(U("\x81\x40\x81\x30\x81\x30"), 6), 2);
    // A cut four-byte character is not counted here, whereas UTF-8 above counts a cut sequence by
    // its first byte.
    EXPECT_EQ(gb18030->count_chars(U("\x81\x40\x81\x30\x81"), 5), 1);

    // Mixed text: the run of two-byte characters ends at the ASCII byte.
    const char* mixed = "\xB0\xA1\xD6\xD0"
                        "ab"
                        "\xB0\xA1";
    EXPECT_EQ(gb2312->first_run_len(U(mixed), 8), 4);
    // The result is a length in bytes and covers whole characters only, so the lone lead byte
    // stays outside the run.
    EXPECT_EQ(gb2312->first_run_len(U("\xB0\xA1\xB0"), 3), 2);
    // The NUL stops the run even though another valid pair follows it.
    EXPECT_EQ(gb2312->first_run_len(U("\xB0\xA1\0\xA1\xB0\xA1"), 6), 2);
    EXPECT_EQ(gb2312->first_char_pos(U(mixed), 8), 0);
    EXPECT_EQ(gb2312->first_char_pos(U("ab\xB0\xA1"), 4), 2);
    EXPECT_EQ(gb2312->first_char_pos(U("ab\0\xB0\xA1"), 5), -1); // NUL ends the search
    EXPECT_EQ(gb2312->first_char_pos(U("abc"), 3), -1);
    // Two-byte and four-byte characters form one run of 2 + 4 = 6 bytes. The literal is split
    // because a is a hex digit.
    EXPECT_EQ(gb18030->first_run_len(U("\x81\x40\x81\x30\x81\x30"
                                       "a"),
                                     7),
              6);
    EXPECT_EQ(gb18030->first_char_pos(U("ab\x81\x30\x81\x30"), 6), 2);
    // In a single-byte set the first letter is already a character of the set, so nothing is
    // skipped as foreign text.
    EXPECT_EQ(latin1->first_char_pos(U("ab"), 2), 0);
    EXPECT_EQ(latin1->first_run_len(U("ab"), 2), 2);
}

// next_word measures the word at the start of the text, records the delimiter and how often it
// repeats, and returns the start of the next word. The caller has to reduce the length by the
// bytes already consumed.
TEST(CharsetWords, SingleByte) {
    const CharsetOperations* latin1 = FindCharsetOperations("ISO8859-1");
    const unsigned char* text = U("ab  cd e");
    WordInfo info;
    const unsigned char* next = latin1->next_word(text, 8, &info);
    EXPECT_EQ(info.len, 2);
    EXPECT_EQ(info.delimiter, ' ');
    EXPECT_EQ(info.nr_delimiters, 2);
    EXPECT_EQ(next, text + 4); // the c

    // Four of the eight bytes are used up, so four remain for "cd e".
    next = latin1->next_word(text + 4, 4, &info);
    EXPECT_EQ(info.len, 2);
    EXPECT_EQ(info.nr_delimiters, 1);
    next = latin1->next_word(next, 1, &info);
    EXPECT_EQ(info.len, 1);
    // The word ended with the text and not at a space, which is reported as delimiter 0 with a
    // count of 0.
    EXPECT_EQ(info.delimiter, 0);
    EXPECT_EQ(info.nr_delimiters, 0);
    EXPECT_EQ(latin1->next_word(text, 0, &info), nullptr);

    // Only copies of the first delimiter count.
    latin1->next_word(U("a \tb"), 4, &info);
    EXPECT_EQ(info.nr_delimiters, 1);
}

TEST(CharsetWords, Utf8AndTwoByte) {
    const CharsetOperations* utf8 = FindCharsetOperations("UTF-8");
    const CharsetOperations* gb2312 = FindCharsetOperations("GB2312-0");
    const CharsetOperations* gb18030 = FindCharsetOperations("GB18030-0");
    WordInfo info;
    const unsigned char* text = U(" x");
    EXPECT_EQ(utf8->next_word(text, 2, &info), text + 1);
    // A delimiter at the very start gives an empty word, yet the returned pointer still moves past
    // it.
    EXPECT_EQ(info.len, 0);
    EXPECT_EQ(info.delimiter, ' ');
    EXPECT_EQ(info.nr_delimiters, 1);

    text = U("\xE4\xB8\xAD\xE4\xB8\xAD\n\nz");
    // Six bytes of word and one newline make 7. Only one of the two newlines is taken, unlike in
    // the single-byte set, so the next call starts on the second.
    EXPECT_EQ(utf8->next_word(text, 9, &info), text + 7);
    EXPECT_EQ(info.len, 6);
    EXPECT_EQ(info.nr_delimiters, 1);
    // A sequence cut by the length ends the word at the length.
    EXPECT_EQ(utf8->next_word(text, 2, &info), text + 2);
    EXPECT_EQ(info.len, 2);

    text = U("\xB0\xA1\xB0\xA1");
    // In the two-byte set every character is a word of its own, so a line can break between any
    // two without a delimiter.
    EXPECT_EQ(gb2312->next_word(text, 4, &info), text + 2);
    EXPECT_EQ(info.len, 2);
    EXPECT_EQ(info.delimiter, 0);
    EXPECT_EQ(gb2312->next_word(text, 1, &info), nullptr);

    text = U("\x81\x30\x81\x30");
    EXPECT_EQ(gb18030->next_word(text, 4, &info), text + 4);
    EXPECT_EQ(info.len, 4);
    // A cut four-byte character returns the unmoved pointer with length 0, while GB2312-0 above
    // returns nullptr for its cut pair.
    EXPECT_EQ(gb18030->next_word(text, 3, &info), text);
    EXPECT_EQ(info.len, 0);
}

TEST(CharsetMalformed, Utf8) {
    const CharsetOperations* utf8 = FindCharsetOperations("UTF-8");
    // A lead byte without proper continuation bytes yields 0x5E, whichever of them is wrong.
    EXPECT_EQ(utf8->to_unicode(U("\xE4\x41\xAD")), 0x5E);
    EXPECT_EQ(utf8->to_unicode(U("\xE4\xB8")), 0x5E); // the terminating NUL is no continuation
    // A lone continuation byte is decoded without its top bit: 0x80 gives 0x00 and 0xBF gives
    // 0x3F.
    EXPECT_EQ(utf8->to_unicode(U("\x80")), 0x00);
    EXPECT_EQ(utf8->to_unicode(U("\xBF")), 0x3F);
    // Beyond 16 bits the value is cut.
    EXPECT_EQ(utf8->to_unicode(U("\xF0\x9F\x98\x80")), 0xF600);
    unsigned char out[4];
    // 0x7FF is the last value that fits in two bytes and 0x800 the first that needs three.
    EXPECT_EQ(utf8->from_unicode(0x7FF, out), 2);
    EXPECT_EQ(utf8->from_unicode(0x800, out), 3);
    // This decodes the bytes left in out by the call just before, so the two lines must stay in
    // this order.
    EXPECT_EQ(utf8->to_unicode(out), 0x800);
}

TEST(CharsetMalformed, InvalidBytesInTwoByteSets) {
    // Callers pass only accepted characters; anything else must still be safe.
    EXPECT_EQ(FindCharsetOperations("GBK")->to_unicode(U("\x41\x41")), 0x3000);
    EXPECT_EQ(FindCharsetOperations("GB2312-0")->to_unicode(U("\x41\x41")), 0x3000);
    // These bytes have the shape of a four-byte character but no code point, and the fallback is
    // 0x3F instead of the 0x3000 used by the two-byte sets.
    EXPECT_EQ(FindCharsetOperations("GB18030-0")->to_unicode(U("\xFE\x39\xFE\x39")), 0x3F);
}

// The comparisons are between pointers, so they check the position in the text and not merely
// equal characters. Without a match the text comes back unchanged.
TEST(CharsetHelpers, SkipPastLastMatch) {
    const char* text = "a/b/c";
    EXPECT_EQ(SkipPastLastMatch(text, "/"), text + 4);
    EXPECT_EQ(SkipPastLastMatch(text, "x"), text);
    EXPECT_EQ(SkipPastLastMatch(text, "a/b/c"), text + 5);
    EXPECT_EQ(SkipPastLastMatch(nullptr, "/"), nullptr);
    const char* overlap = "aaa";
    // The matches at 0 and 1 overlap, and the last one ends at 1 + 2 = 3. A search that jumped
    // over each whole match would stop at 2.
    EXPECT_EQ(SkipPastLastMatch(overlap, "aa"), overlap + 3);
}

TEST(CharsetHelpers, ReadFileInChunks) {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> data(3000);
    // The pattern repeats only every 256 bytes, so a chunk stored at a wrong distance shows up
    // unless it is off by a multiple of that.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    fwrite(data.data(), 1, data.size(), f);
    // The C library requires a reposition between writing and reading on the same stream, and the
    // reads have to start at the first byte.
    rewind(f);
    std::vector<unsigned char> buffer(4096, 0);
    // The result counts items and not bytes: 2500 bytes in items of 2 are 1250.
    EXPECT_EQ(ReadFileInChunks(buffer.data(), 2, f, 2500), 1250u);
    EXPECT_EQ(memcmp(buffer.data(), data.data(), 2500), 0);
    // Without this only the 500 bytes after the first read would be left.
    rewind(f);
    // A file shorter than the length stops at its end.
    EXPECT_EQ(ReadFileInChunks(buffer.data(), 1, f, 4096), 3000u);
    fclose(f);
}

} // namespace
