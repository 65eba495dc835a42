// System and language-box fonts and the font step of start-up: the choice by
// UI language, the extra sizes, the printed texts and the failure results.
#include <gtest/gtest.h>

#include <string>

#include "ov/font.h"
#include "gdi/font_fixture.h"
#include "gui/gdi/logfont.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Each test writes a configuration, loads the real device fonts from it and then lets the system
// font step choose by UI language. The outcome is read from the g_SysLogFont slots, the GetSys
// queries and the exact text printed on the two output streams. Device fonts have to be in place
// first, because system fonts are matched against them, and language-box fonts come after the
// system fonts. Loops call TerminateFonts between successful loads so that a row starts without
// fonts from the one before. The last tests run all steps together through InitFonts.
constexpr char kInvalidEnd[] = "GDI: Error in creating system logical fonts!\n";
constexpr char kNoExtra[] = "Can't find extra seciton,use default extra logical font!\n";

// The extra section is always written; without entries it leads to the kNoExtra text, not to a
// failure.
std::string SystemSection(const std::string& fonts, const std::string& extras = "") {
    return "[systemfont]\n" + fonts + "\n[extrafontsize]\n" + extras + "\n";
}

// The count line is exactly 14 characters long with its line end, and one test cuts it off by that
// number.
const std::string kShippedFonts = "font_number=3\n"
                                  "font0=ttf-arial-rrncnn-16-16-ISO8859-1\n"
                                  "font1=ttf-arial-rrncnn-16-16-UTF-8\n"
                                  "font2=rbf-fixed-rrncnn-16-16-GB2312-0\n";

class SystemFontTest : public font_test::FontConfigTest {
  protected:
    // Loads the device fonts of a configuration, then runs LoadSystemFonts with
    // the output captured.
    int Load(const std::string& systemSections) {
        // Both device font sections go in with the system sections, so a failing result comes from
        // the system font step and not from a lack of fonts.
        UseConfig(font_test::TrueTypeSection() + font_test::RawSection() + systemSections);
        EXPECT_EQ(LoadRawBitmapDevFonts(), 1);
        EXPECT_EQ(LoadTrueTypeDevFonts(), 1);
        // Capturing starts only now, so out_ and err_ hold nothing printed by the device font
        // loaders.
        CaptureStdout();
        CaptureStderr();
        const int result = LoadSystemFonts();
        out_ = GetCapturedStdout();
        err_ = GetCapturedStderr();
        return result;
    }
    // Both ends are included. Pointers are compared, so the slots must share one font object, not
    // merely equal fonts.
    static bool AllSlots(LogFont* font, int from, int to) {
        for (int i = from; i <= to; ++i)
            if (g_SysLogFont[i] != font) return false;
        return true;
    }
    std::string out_, err_;
};

TEST_F(SystemFontTest, EnglishChoosesArialUtf8) {
    SetLanguage(1);
    ASSERT_EQ(Load(SystemSection(kShippedFonts, "extra_number=3\nextra_font0=12\n"
                                                "extra_font1=0x18\nextra_font2=030\n")),
              1);
    EXPECT_EQ(out_, "");
    EXPECT_EQ(err_, "");
    LogFont* chosen = g_SysLogFont[SYSFONT_DEFAULT];
    ASSERT_NE(chosen, nullptr);
    // Slots 0 to 8 share the chosen font; 9 to 11 are for the extra sizes.
    EXPECT_TRUE(AllSlots(chosen, 0, 8));
    EXPECT_STREQ(chosen->charset, "UTF-8");
    EXPECT_STREQ(chosen->family, "arial");
    // Index 0 asks for the single-byte part's charset and 1 for the multi-byte part's, so a UTF-8
    // font reports both.
    EXPECT_STREQ(GetSysCharset(0), "ISO8859-1");
    EXPECT_STREQ(GetSysCharset(1), "UTF-8");
    EXPECT_EQ(GetSysCharHeight(), chosen->size);
    EXPECT_GT(GetSysCharWidth(), 0);
    EXPECT_EQ(GetSysCCharWidth(),
              chosen->mbc_devfont->font_ops->average_width(chosen, chosen->mbc_devfont));

    // Extra sizes 12, 0x18 and 030 (octal): the chosen font's type, family and charset.
    const int sizes[] = {12, 24, 24};
    for (int j = 0; j < 3; ++j) {
        LogFont* extra = g_SysLogFont[9 + j];
        ASSERT_NE(extra, nullptr);
        EXPECT_NE(extra, chosen);
        EXPECT_STREQ(extra->charset, "UTF-8");
        // The effective size can exceed the requested one by the descent difference, so the
        // expected value comes from a font made the same way and not from the number in the
        // configuration.
        LogFont* same = CreateLogFontCore("ttf", "arial", "UTF-8", 0, sizes[j], 0);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(extra->size, same->size) << j;
        EXPECT_EQ(GetSysFontHeight(9 + j), same->size);
        // No registry keeps this font, so the test has to release it itself.
        DestroyLogFont(same);
    }
    // The slots end at 11; an index past them gives 0.
    EXPECT_EQ(GetSysFontHeight(12), 0);
    EXPECT_EQ(GetSysFontMaxWidth(0),
              chosen->sbc_devfont->font_ops->max_width(chosen, chosen->sbc_devfont));
    EXPECT_EQ(GetSysFontAveWidth(9),
              g_SysLogFont[SYSFONT_ALT]->sbc_devfont->font_ops->average_width(
                  g_SysLogFont[SYSFONT_ALT], g_SysLogFont[SYSFONT_ALT]->sbc_devfont));
}

TEST_F(SystemFontTest, ChineseChoosesTheRawFontAndStopsThere) {
    SetLanguage(2);
    // font3 would be an invalid name if it were read.
    ASSERT_EQ(Load(SystemSection("font_number=4\n" + kShippedFonts.substr(14) + "font3=bad\n")), 1);
    EXPECT_EQ(out_, kNoExtra);
    EXPECT_EQ(err_, "");
    LogFont* chosen = g_SysLogFont[SYSFONT_DEFAULT];
    ASSERT_NE(chosen, nullptr);
    // Without extra sizes the chosen font fills the last three slots as well.
    EXPECT_TRUE(AllSlots(chosen, 0, 11));
    EXPECT_STREQ(chosen->family, "fixed");
    EXPECT_STREQ(chosen->charset, "GB2312-0");
    ASSERT_NE(chosen->mbc_devfont, nullptr);
    EXPECT_EQ(chosen->mbc_devfont->font_ops->grey_glyph, nullptr); // the raw bitmap font
    // The Latin part comes from the TrueType font in font 0's charset.
    EXPECT_STREQ(chosen->sbc_devfont->charset_ops->name, "ISO8859-1");
    EXPECT_STREQ(GetSysCharset(1), "GB2312-0");
}

TEST_F(SystemFontTest, FirstFontIsForcedToSingleByte) {
    SetLanguage(1);
    // The only font listed is a UTF-8 one. Font 0 has to supply the single-byte charset, so its
    // own charset is replaced by ISO8859-1, and as nothing matches the UI language it also becomes
    // the default.
    ASSERT_EQ(Load(SystemSection("font_number=1\nfont0=ttf-arial-brnKnn-0-20-UTF-8\n")), 1);
    EXPECT_EQ(err_, "Find font id failed,set font0 default!\n");
    EXPECT_EQ(out_, kNoExtra);
    LogFont* font = g_SysLogFont[SYSFONT_DEFAULT];
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->charset, "ISO8859-1");
    EXPECT_EQ(font->mbc_devfont, nullptr);
    // b gives 0x2 and K gives 0x40000.
    EXPECT_EQ(font->style, 0x40002u); // style, type and height from the configuration
    EXPECT_STREQ(font->type, "ttf");
    LogFont* same = CreateLogFontCore("ttf", "arial", "ISO8859-1", 0, 20, 0);
    EXPECT_EQ(font->size, same->size);
    DestroyLogFont(same);
    // Without a multi-byte system font the wide character counts twice.
    EXPECT_EQ(GetSysCCharWidth(), 2 * GetSysCharWidth());
    // No multi-byte part, hence no second charset.
    EXPECT_EQ(GetSysCharset(1), nullptr);
}

TEST_F(SystemFontTest, MoreThanTwelveFontsReadElevenAndNoExtra) {
    SetLanguage(1);
    // Ten fonts and the three extra sizes below ask for 13 places, one more than the 12 slots.
    std::string fonts = "font_number=10\n";
    for (int i = 0; i < 10; ++i)
        fonts += "font" + std::to_string(i) + "=ttf-arial-rrncnn-16-" + std::to_string(10 + i) +
                 "-ISO8859-1\n";
    // An eleventh entry, beyond the count of 10, and the only one in UTF-8; if it were not read,
    // the default could not end up with that charset.
    fonts += "font10=ttf-arial-rrncnn-16-30-UTF-8\n";
    // Two of the three announced extra sizes are absent, which is a failure whenever they are
    // read. The result 1 therefore shows that the extra section was passed over.
    ASSERT_EQ(Load(SystemSection(fonts, "extra_number=3\nextra_font0=12\n")), 1);
    EXPECT_EQ(out_, kNoExtra);
    ASSERT_NE(g_SysLogFont[SYSFONT_DEFAULT], nullptr);
    EXPECT_STREQ(g_SysLogFont[SYSFONT_DEFAULT]->charset, "UTF-8"); // font10 was read and chosen
    EXPECT_TRUE(AllSlots(g_SysLogFont[SYSFONT_DEFAULT], 0, 11));
}

TEST_F(SystemFontTest, FailuresAndTheirTexts) {
    struct Case {
        const char* what;
        std::string sections;
        // A missing section or a count of 0 fails without a word. The other failures end with the
        // general line, some after a text that names the cause.
        std::string err;
    } cases[] = {
        {"no section", "[other]\nx=1\n", ""},
        {"no fonts", SystemSection("font_number=0\n"), ""},
        {"missing font1", SystemSection("font_number=2\nfont0=ttf-arial-rrncnn-16-16-ISO8859-1\n"),
         kInvalidEnd},
        {"bad name", SystemSection("font_number=1\nfont0=ttf-arial-rrncnn-16\n"),
         std::string("GDI: Invalid system logical font name: ttf-arial-rrncnn-16.\n") +
             kInvalidEnd},
        {"bad style", SystemSection("font_number=1\nfont0=ttf-arial-*rncnn-16-16-ISO8859-1\n"),
         std::string("GDI: Error when creating system logical font.\n") + kInvalidEnd},
        {"extra out of range",
         SystemSection(kShippedFonts, "extra_number=1\nextra_font0=99999999999\n"), kInvalidEnd},
        {"extra missing", SystemSection(kShippedFonts, "extra_number=2\nextra_font0=12\n"),
         kInvalidEnd},
        // Font 0 is not wanted (not the UI language's): nothing to fall back on.
        {"no font 0", SystemSection("font_number=1\nfont0=rbf-fixed-rrncnn-16-16-GB2312-0\n"),
         std::string("Find font id failed,set font0 default!\n") + kInvalidEnd},
    };
    SetLanguage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(c.sections), 0);
        EXPECT_EQ(err_, c.err);
        // Holds even for the rows where the listed fonts are valid and only an extra size fails: a
        // failed step leaves no slot filled.
        for (LogFont* slot : g_SysLogFont)
            EXPECT_EQ(slot, nullptr);
        // The device fonts did load in every row and have to go before the next Load.
        TerminateFonts();
    }
}

TEST_F(SystemFontTest, LanguageBoxFonts) {
    SetLanguage(2);
    // Bit i of the mask offers the language with index i, so fonts are expected at 0 and 1 and
    // nowhere else.
    SelectableLanguageMask[0] = 0x3; // English and Chinese offered
    ASSERT_EQ(Load(SystemSection(kShippedFonts)), 1);
    ASSERT_EQ(InitLangBoxFont(), 1);
    ASSERT_NE(langbox_font[0], nullptr);
    ASSERT_NE(langbox_font[1], nullptr);
    for (int i = 2; i < NR_LANGUAGE_INDEXES; ++i)
        EXPECT_EQ(langbox_font[i], nullptr);
    EXPECT_STREQ(langbox_font[0]->charset, "UTF-8");
    EXPECT_STREQ(langbox_font[0]->type, "ttf");
    EXPECT_STREQ(langbox_font[1]->charset, "GB2312-0");
    EXPECT_STREQ(langbox_font[1]->family, "fixed");
    EXPECT_EQ(langbox_font[1]->style, 0x2u); // "brncnn"
}

// The three parts fail one step later each time: no section to read, a name without a height, and
// a valid name with no device font to match.
TEST_F(SystemFontTest, LanguageBoxFailures) {
    SetLanguage(1);
    UseConfig("[other]\nx=1\n");
    CaptureStderr();
    EXPECT_EQ(InitLangBoxFont(), 0);
    EXPECT_EQ(GetCapturedStderr(), "InitLangBoxFont:GetOvEtcValue failed\n");

    // The name ends after its width field, so no height can be read from it.
    UseConfig(SystemSection("font_number=1\nfont0=ttf-arial-rrncnn-16\n"));
    CaptureStderr();
    EXPECT_EQ(InitLangBoxFont(), 0);
    EXPECT_EQ(GetCapturedStderr(), "InitLangBoxFont:fontGetHeightFromName failed\n");

    // No device fonts and no system font: the font cannot be made.
    UseConfig(SystemSection("font_number=1\nfont0=ttf-arial-rrncnn-16-16-ISO8859-1\n"));
    // This failure prints on both streams, so both are captured.
    CaptureStdout();
    CaptureStderr();
    EXPECT_EQ(InitLangBoxFont(), 0);
    EXPECT_EQ(GetCapturedStdout(), "CreateLogFont 0 Failed!\n");
    EXPECT_EQ(GetCapturedStderr(), kInvalidEnd);
    EXPECT_EQ(langbox_font[0], nullptr);
}

TEST(LanguageIds, IndexesAndIds) {
    const int ids[] = {1,  2, 20, 21, 25, 32, 33, 34, 39, 59, 41, 42, 52, 53, 54, 50,
                       28, 4, 16, 46, 38, 51, 5,  3,  10, 45, 8,  22, 40, 29, 31};
    // The position in ids is the language index, and the two functions must undo each other for
    // all 31 entries.
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(LanguageIndexToId(i), ids[i]) << i;
        EXPECT_EQ(LanguageIdToIndex(ids[i]), i) << i;
    }
    // Unknown values fall back on the same language from both sides: id 1, which is index 0.
    EXPECT_EQ(LanguageIndexToId(31), 1);
    EXPECT_EQ(LanguageIndexToId(-1), 1);
    EXPECT_EQ(LanguageIdToIndex(0), 0);
    EXPECT_EQ(LanguageIdToIndex(99), 0);

    struct Case {
        int index;
        const char* family;
        const char* charset;
    } names[] = {{0, "arial", "UTF-8"},     {1, "fixed", "GB2312-0"}, {17, "fixed", "JISX0208-1"},
                 {22, "fixed", "EUC-KR"},   {23, "fixed", "BIG5"},    {24, "ANGSAB", "UTF-8"},
                 {26, "newcentn", "UTF-8"}, {30, "arial", "UTF-8"}};
    for (const Case& c : names) {
        // Filled beforehand, so a name that is not written shows up as "x".
        char family[16] = "x", charset[16] = "x";
        GetLangBoxFontNames(c.index, family, charset);
        EXPECT_STREQ(family, c.family);
        EXPECT_STREQ(charset, c.charset);
    }
    GetLangBoxFontNames(1, nullptr, nullptr); // nothing for a null family buffer
}

// The whole font step on the configuration the build assembles.
TEST_F(SystemFontTest, StartUpStepOnTheShippedConfiguration) {
    // Two languages in one test also show that the step can run again after a full shutdown.
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        // The handle is set directly here instead of through UseConfig, so this test must unload
        // the file itself.
        hOvEtc = LoadEtcFile((std::string(OV_RES_ROOT) + "/conf/1024x768.cfg").c_str());
        ASSERT_NE(hOvEtc, nullptr);
        CaptureStderr();
        ASSERT_EQ(InitFonts(), 1);
        EXPECT_EQ(GetCapturedStderr(), "");
        ASSERT_NE(g_SysLogFont[SYSFONT_DEFAULT], nullptr);
        EXPECT_STREQ(g_SysLogFont[SYSFONT_DEFAULT]->charset, language == 2 ? "GB2312-0" : "UTF-8");
        EXPECT_NE(g_SysLogFont[SYSFONT_ALT], nullptr);
        // Ids 1 and 2 have the indexes 0 and 1.
        EXPECT_NE(langbox_font[language - 1], nullptr);
        // Must clear the slots and both device font lists, as the next two checks confirm.
        TerminateFonts();
        EXPECT_EQ(g_SysLogFont[SYSFONT_DEFAULT], nullptr);
        EXPECT_EQ(GetNextDevFont(nullptr), nullptr);
        UnloadEtcFile(hOvEtc);
        // Otherwise the global would still point to the unloaded file.
        hOvEtc = nullptr;
    }
}

TEST_F(SystemFontTest, StartUpStepWithMissingSections) {
    SetLanguage(1);
    struct Case {
        const char* what;
        std::string config;
        std::string err;
    } cases[] = {
        {"no raw section", font_test::TrueTypeSection() + SystemSection(kShippedFonts), ""},
        {"no TrueType section", font_test::RawSection() + SystemSection(kShippedFonts), ""},
        {"no system section", font_test::RawSection() + font_test::TrueTypeSection(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseConfig(c.config);
        CaptureStderr();
        // TerminateFonts is not called in this loop: when InitFonts fails, it has to release what
        // its earlier steps loaded. Without a system section, for example, both device font
        // sections are valid and yet no device font may remain.
        EXPECT_EQ(InitFonts(), 0);
        // The step itself adds no text to stderr when a section is missing.
        EXPECT_EQ(GetCapturedStderr(), c.err);
        // Nothing of the step stays behind.
        EXPECT_EQ(GetNextDevFont(nullptr), nullptr);
        EXPECT_EQ(g_SysLogFont[SYSFONT_DEFAULT], nullptr);
    }
}

} // namespace
