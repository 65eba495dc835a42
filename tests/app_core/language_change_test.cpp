// The language change round trip on the live view: every window closes, the
// toolkit takes the new language (texts, and the fonts it needs, loaded on
// demand), the live view is rebuilt, and the next right click shows the menu
// in the new language; then back again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/core/language_change.h"
#include "app/core/seams.h"
#include "gui/gdi/devfont.h"
#include "app/core/live_view_panes.h"
#include "live_view_fixture.h"
#include "ov/font.h"
#include "ov/popupmenu.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

using live_view_test::LiveViewTest;
using live_view_test::Pump;

constexpr int kEnglish = 1;
constexpr int kChinese = 2;
// "Main Menu" in GB2312, the Chinese caption table's encoding.
constexpr const char* kMainMenuChinese = "\xD6\xF7\xB2\xCB\xB5\xA5";

std::string RecordCaption(const char* window, const char* name) {
    ControlResource* r = nullptr;
    return GetControlResource(window, name, &r) ? r->caption : "";
}

// The caption the main display's quick menu gives its record button.
std::string QuickMenuCaption() {
    const HWND button = GetDlgItem(get_left_menu_window(MainDisplayIndex), kQuickStartRec);
    const char* caption = IsWindow(button) ? GetWindowCaption(button) : nullptr;
    return caption ? caption : "";
}

// The multi-byte charset of the font the live view draws with.
std::string LiveViewCharset(HWND live) {
    const LogFont* font = GetWindowFont(live);
    if (!font || !font->mbc_devfont) return "";
    return font->mbc_devfont->charset_ops->name;
}

struct Step {
    int id;
    const char* caption;
    const char* charset;
};
constexpr Step kToChinese{kChinese, kMainMenuChinese, "GB2312-0"};
constexpr Step kToEnglish{kEnglish, "Main Menu", "UTF-8"};

// The live view of a recorder that starts in a language.
class LanguageChangeTest : public LiveViewTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(sim_set_language_id(start_.id), 0);
        LiveViewTest::SetUp();
        Create();
    }
    void TearDown() override {
        LiveViewTest::TearDown();
        sim_set_language_id(kEnglish);
    }

    // Switches through the steps; after each the texts, the live view's font
    // and the right-click menu are in the new language, and the font the
    // start language lacked is loaded on the first switch and only then.
    void RoundTrip(std::initializer_list<Step> steps) {
        ASSERT_EQ(RecordCaption("rightmenu", "mainmenu"), start_.caption);
        ASSERT_EQ(LiveViewCharset(live_), start_.charset);
        const int startFonts = SingleByteDevFontCount() + MultiByteDevFontCount();
        int loadedFonts = -1;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.id);
            ResetSeamCalls();
            ASSERT_EQ(change_language(s.id), 1);
            Pump(live_);
            EXPECT_EQ(SystemInfo.language, s.id);
            EXPECT_EQ(SettingsLanguageId(DisplaySettings), s.id);
            EXPECT_EQ(sim_get_language_id(), s.id);
            EXPECT_EQ(GetLangSwitchState(), 0); // input reaches the windows again
            EXPECT_EQ(QuickMenuCaption(), RecordCaption("leftmenu", "startrec"));
            EXPECT_EQ(RecordCaption("rightmenu", "mainmenu"), s.caption);
            // The live view outlived the switch and draws with the new system font.
            EXPECT_EQ(GetWindowFont(live_), g_SysLogFont[SYSFONT_WINDOW]);
            EXPECT_EQ(LiveViewCharset(live_), s.charset);
            const int fonts = SingleByteDevFontCount() + MultiByteDevFontCount();
            if (loadedFonts < 0) loadedFonts = fonts;
            EXPECT_GT(loadedFonts, startFonts);
            EXPECT_EQ(fonts, loadedFonts);

            const int32_t* flag = live_view_values().language_changing_flag;
            EXPECT_EQ(flag[kLanguageChangeRunning], 0);
            EXPECT_EQ(flag[kLanguageMenuReload], 1);
            live_view_test::RightClick(live_, 300, 200);
            const HMENU shown = GetMenuPopup();
            ASSERT_NE(shown, HMENU(0));
            EXPECT_EQ(live_view_test::MenuItemCaption(shown, kCmdMainMenu, 0), s.caption);
            EXPECT_EQ(flag[kLanguageMenuReload], 0);
        }
    }

    Step start_ = kToEnglish;
};

class LanguageChangeFromChineseTest : public LanguageChangeTest {
  protected:
    void SetUp() override {
        start_ = kToChinese;
        LanguageChangeTest::SetUp();
    }
};

// Started in English, the recorder has not loaded its Chinese bitmap font.
TEST_F(LanguageChangeTest, FromEnglishToChineseAndBackTwice) {
    RoundTrip({kToChinese, kToEnglish, kToChinese, kToEnglish});
}

// Started in Chinese, it has not loaded the TrueType font English offers.
TEST_F(LanguageChangeFromChineseTest, FromChineseToEnglishAndBack) {
    RoundTrip({kToEnglish, kToChinese});
}

TEST_F(LanguageChangeTest, TheSameOrAnUnknownLanguageChangesNothing) {
    const std::string caption = RecordCaption("rightmenu", "mainmenu");
    ResetSeamCalls();
    EXPECT_EQ(change_language(kEnglish), 0);
    // Ids, not choice indexes: 0 is no language, 6 and 99 are no id the tables know.
    for (int id : {0, -1, 6, 99})
        EXPECT_EQ(change_language(id), -1) << id;
    EXPECT_EQ(SystemInfo.language, kEnglish);
    EXPECT_EQ(QuickMenuCaption(), RecordCaption("leftmenu", "startrec"));
    EXPECT_EQ(live_view_values().language_changing_flag[kLanguageMenuReload], 0);
    EXPECT_EQ(RecordCaption("rightmenu", "mainmenu"), caption);
}

} // namespace
