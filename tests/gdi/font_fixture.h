// Shared pieces of the font suites: fixed-size stand-in device fonts for the
// matching and text rules, and a configuration written for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/gdi/devfont.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/fonts.h"
#include "base/config.h"
#include "gui/kernel/display_state.h"
#include "support/etc_fixture.h"
#include "ov/font.h"

namespace font_test {

// A device font of one fixed size: every glyph is 8 pixels wide and blank.
struct FakeData {
    int height;
    int descent;
};
// The size the last fit_size call was asked for.
inline int g_lastFitRequest = 0;

inline const FakeData* Fake(const DevFont* d) {
    return static_cast<const FakeData*>(d->data);
}
inline int FakeGlyphWidth(LogFont*, DevFont*, const unsigned char*, int) {
    return 8;
}
inline int FakeWidth(LogFont*, DevFont*) {
    return 8;
}
inline int FakeHeight(LogFont*, DevFont* d) {
    return Fake(d)->height;
}
inline int FakeFit(LogFont*, DevFont* d, int size) {
    g_lastFitRequest = size;
    return Fake(d)->height;
}
inline int FakeAscent(LogFont*, DevFont* d) {
    return Fake(d)->height - Fake(d)->descent;
}
inline int FakeDescent(LogFont*, DevFont* d) {
    return Fake(d)->descent;
}
inline const unsigned char* FakeGlyph(LogFont*, DevFont*, const unsigned char*, int,
                                      unsigned short* scale) {
    static const unsigned char blank[64] = {};
    if (scale) *scale = 1;
    return blank;
}

inline const DevFontOperations kFakeOps = {
    FakeGlyphWidth, FakeWidth, FakeWidth, FakeHeight, FakeFit, FakeAscent, FakeDescent,
    FakeGlyph,      nullptr,   nullptr,   nullptr,    nullptr, nullptr,    nullptr,
};

// Registers stand-in device fonts; empties the registry and system font 0 when it goes.
class FakeRegistry {
  public:
    ~FakeRegistry() {
        for (LogFont*& font : g_SysLogFont)
            font = nullptr;
        for (LogFont* font : fonts_)
            DestroyLogFont(font);
        ResetDevFontLists();
    }
    // name: a full font name; its first charset picks the list.
    DevFont* Add(const std::string& name, int height, int descent = 2) {
        char charset[LEN_FONT_NAME + 1];
        EXPECT_EQ(ReadFontNameCharset(name.c_str(), charset), 0) << name;
        auto data = std::make_unique<FakeData>(FakeData{height, descent});
        auto devfont = std::make_unique<DevFont>();
        snprintf(devfont->name, sizeof devfont->name, "%s", name.c_str());
        devfont->font_ops = &kFakeOps;
        devfont->charset_ops = FindCharsetOperations(charset);
        EXPECT_NE(devfont->charset_ops, nullptr) << name;
        devfont->data = data.get();
        AddDevFontByCharset(devfont.get());
        data_.push_back(std::move(data));
        devfonts_.push_back(std::move(devfont));
        return devfonts_.back().get();
    }
    // Creates system font 0 (destroyed with the registry).
    LogFont* MakeSystemFont(const char* family, const char* charset, int size) {
        LogFont* font = CreateLogFont("*", family, charset, 'r', 'r', 'n', 'c', 'n', 'n', size, 0);
        EXPECT_NE(font, nullptr);
        fonts_.push_back(font);
        g_SysLogFont[SYSFONT_DEFAULT] = font;
        return font;
    }
    // A logical font destroyed with the registry.
    LogFont* Keep(LogFont* font) {
        if (font) fonts_.push_back(font);
        return font;
    }

  private:
    std::vector<std::unique_ptr<FakeData>> data_;
    std::vector<std::unique_ptr<DevFont>> devfonts_;
    std::vector<LogFont*> fonts_;
};

// Paths of the fonts the build links into the resource tree.
inline std::string ResFont(const char* file) {
    return std::string(OV_RES_ROOT) + "/font/" + file;
}

// A test that loads a configuration of its own as the main configuration,
// with the language id and the selectable-language mask it sets, and
// releases every font at its end.
class FontConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CreateFixStrPools(), 1);
        savedMask_[0] = SelectableLanguageMask[0];
        savedMask_[1] = SelectableLanguageMask[1];
        savedLanguage_ = SettingsLanguageId(DisplaySettings);
        SetLanguage(1);
    }
    void TearDown() override {
        TerminateFonts();
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        hOvEtc = nullptr;
        SelectableLanguageMask[0] = savedMask_[0];
        SelectableLanguageMask[1] = savedMask_[1];
        SetSettingsLanguageId(DisplaySettings, savedLanguage_);
        DestroyFixStrPools();
    }

    // The language id and its mask as start-up builds it: Chinese (id 2)
    // selects choice index 1, any other language index 0.
    void SetLanguage(int id) {
        SetSettingsLanguageId(DisplaySettings, id);
        SelectableLanguageMask[0] = id == 2 ? 0x2u : 0x1u;
        SelectableLanguageMask[1] = 0;
    }
    void UseConfig(const std::string& text) {
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        const std::string path = dir_.File("fonts.cfg");
        etc_test::WriteFile(path, text);
        hOvEtc = LoadEtcFile(path.c_str());
        ASSERT_NE(hOvEtc, nullptr);
    }
    std::string File(const std::string& name) const { return dir_.File(name); }

  private:
    etc_test::TempDir dir_;
    uint32_t savedMask_[2] = {};
    int savedLanguage_ = 1;
};

// The configuration sections of the shipped fonts, with absolute font paths.
inline std::string TrueTypeSection() {
    return "[truetypefonts]\nfont_number=2\n"
           "name0=ttf-arial-rrncnn-16-16-ISO8859-1,UTF-8\nfontfile0=" +
           ResFont("DejaVuSans.ttf") +
           "\n"
           "name1=ttf-fixed-rrncnn-16-16-GB2312-0,GBK,GB18030-0\nfontfile1=" +
           ResFont("wqy-microhei.ttc") + "\n";
}
inline std::string RawSection() {
    return "[rawbitmapfonts]\nfont_number=1\nname0=rbf-fixed-rrncnn-16-16-GB2312-0\n"
           "fontfile0=" +
           ResFont("fixed-16x16-gb2312.bin") + "\n";
}

} // namespace font_test
