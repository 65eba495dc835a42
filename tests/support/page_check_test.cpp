// The page-test helper on a small page of the suite's own (tests/data/
// menu_frames): a menu-language choice that the simulated recorder keeps,
// opened through a frame of its own. The helper opens it through its area,
// compares it with its golden pictures in both languages and carries the
// choice through the recorder and back; a change that Apply does not save
// does not come back.
#include <memory>

#include "app/common/app_ids.h"
#include "app/common/option_tables.h"
#include "app/core/display_state.h"
#include "app/core/menu_groups.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/dialogs_fixture.h"
#include "support/page_check.h"
#include "support/test_layout.h"

namespace dialogs_test {
namespace {

constexpr const char* kSection = "pagecheck_language";
constexpr intptr_t kLabelId = 0x7800;
constexpr intptr_t kLanguageId = 0x7801;
constexpr int kEnglish = 1;
constexpr int kChinese = 2;
constexpr DWORD kLabelStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
constexpr DWORD kComboStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kApplyStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_PUSH;

const option_entry kLanguages[] = {{"english", kEnglish}, {"chinese", kChinese}};

// Apply saves the choice; the page shows what the recorder keeps.
bool g_applySaves = true;

int32_t RecorderLanguage() {
    output_config config{};
    sim_get_output_config(0, &config);
    return config.language_id;
}

void Control(HWND page, const char* cls, const char* key, DWORD style, intptr_t id) {
    ControlResource* r = nullptr;
    if (GetControlResource(kSection, key, &r) != 1 || !r) return;
    CreateWindowEx(cls, r->caption, style, 0, id, r->x, r->y, r->w, r->h, page, 0);
}

void CreateLanguagePage(HWND page) {
    Control(page, STATIC_CLASS_NAME, "language_label", kLabelStyle, kLabelId);
    Control(page, COMBOBOX_CLASS_NAME, "language_combo", kComboStyle, kLanguageId);
    Control(page, BUTTON_CLASS_NAME, "apply", kApplyStyle, kPageApplyId);
    fill_option_combo(page, kLanguageId, kLanguages, 2, kSection);
    SendDlgItemMessage(page, kLanguageId, COMBO_SET_CUR_SEL, RecorderLanguage() == kChinese ? 1 : 0,
                       0);
}

bool LanguagePageMessage(HWND page, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WMSG_COMMAND || LOWORD(wParam) != kPageApplyId) return false;
    if (g_applySaves) {
        const LRESULT row = SendDlgItemMessage(page, kLanguageId, COMBO_GET_CUR_SEL, 0, 0);
        output_config config{};
        sim_get_output_config(0, &config);
        config.language_id = row == 1 ? kChinese : kEnglish;
        sim_set_output_config(0, &config);
    }
    *result = 0;
    return true;
}

const page_descriptor kLanguagePage{
    .section = kSection,
    .window_key = "win_pagecheck_language",
    .create = CreateLanguagePage,
    .on_message = LanguagePageMessage,
};

const menu_entry_row kEntries[] = {
    {"language", "entry_bmp", "entry_sel_bmp", kSection, &kLanguagePage},
    {"other", "entry_bmp", "entry_sel_bmp", "menutest_other"},
};
menu_frame_state g_state;
const menu_area kCheckArea{
    .section = "pagecheck",
    .rect_key = "pagecheck_rect",
    .id_base = 0x7700,
    .usage_group = kGroupSystem,
    .entries = kEntries,
    .entry_count = 2,
    .fallback_section = kSection,
    .fallback_key = "win_pagecheck_language",
    .state = &g_state,
};

class PageCheckTest : public DialogsTest {
  protected:
    void SetUp() override {
        layout_ = std::make_unique<ov_test::ExtendedLayout>("menu_frames/layout.cfg");
        ASSERT_TRUE(layout_->ok());
        DialogsTest::SetUp();
        reset_display_states();
        g_applySaves = true;
    }
    void TearDown() override {
        g_applySaves = true;
        reset_display_states();
        DialogsTest::TearDown(); // the recorder back in English
        layout_.reset();
    }
    // The frames open over the whole screen, where the live view stands.
    HWND StartIn(int languageId) {
        DropOwner(); // before the toolkit it belongs to stops
        RestartIn(languageId);
        owner_ = MakeHost(RECT{0, 0, 1024, 768});
        return owner_;
    }
    void DropOwner() {
        if (IsMainWindow(owner_) && DestroyMainWindow(owner_)) MainWindowThreadCleanup(owner_);
        owner_ = HWND_INVALID;
    }

    std::unique_ptr<ov_test::ExtendedLayout> layout_;
    HWND owner_ = HWND_INVALID;
};

TEST_F(PageCheckTest, OpensThePageThroughItsArea) {
    HWND seen = HWND_INVALID;
    bool opened = false;
    const int code = ov_test::WithAreaPage(
        kCheckArea, 0, host_,
        [&](HWND page) {
            seen = page;
            EXPECT_EQ(page, g_state.page);
            EXPECT_EQ(g_state.current_id, kCheckArea.id_base);
            EXPECT_TRUE(IsWindow(GetDlgItem(page, kLanguageId)));
        },
        &opened);
    EXPECT_TRUE(opened);
    EXPECT_NE(seen, HWND_INVALID);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_state.frame, HWND_INVALID);
}

// The paints a watched static received, and the static's own procedure.
int g_paints = 0;
WNDPROC g_staticProc = nullptr;
LRESULT CountingPaints(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) ++g_paints;
    return g_staticProc(window, message, wParam, lParam);
}

// The helper paints what the screen shows, as the screen's own painting
// does: a hidden control, or one inside a hidden one, gets no paint.
TEST_F(PageCheckTest, PaintingAPageLeavesHiddenControlsAlone) {
    constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
    struct Case {
        const char* what;
        bool shown;       // the watched static
        bool holderShown; // the static holding it
        int paints;
    } const cases[] = {
        {"shown", true, true, 1},
        {"hidden", false, true, 0},
        {"shown inside a hidden holder", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND holder = CreateWindowEx(STATIC_CLASS_NAME, "", c.holderShown ? kShown : 0, 0,
                                           0x7810, 20, 100, 200, 40, host_, 0);
        const HWND watched = CreateWindowEx(STATIC_CLASS_NAME, "x", c.shown ? kShown : 0, 0, 0x7811,
                                            0, 0, 200, 40, holder, 0);
        ASSERT_NE(watched, HWND_INVALID);
        Settle();
        g_staticProc = GetWindowCallbackProc(watched);
        SetWindowCallbackProc(watched, CountingPaints);
        g_paints = 0;
        ov_test::PaintPage(host_);
        EXPECT_EQ(g_paints, c.paints);
        SetWindowCallbackProc(watched, g_staticProc);
        DestroyWindow(holder);
        Settle();
    }
}

TEST_F(PageCheckTest, LooksAsItsGoldenPicturesInBothLanguages) {
    ov_test::ExpectPageGoldens(kCheckArea, 0, "pagecheck_language",
                               [&](int languageId) { return StartIn(languageId); });
    DropOwner();
}

TEST_F(PageCheckTest, TheChoiceComesBackFromTheRecorder) {
    struct Case {
        const char* name;
        bool applySaves;
        int row;              // the choice made
        const char* expected; // what the page shows when it opens again
    } const cases[] = {
        {"Chinese applied", true, 1, "Chinese"},
        {"English applied", true, 0, "English"},
        {"a choice Apply does not save", false, 1, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_applySaves = c.applySaves;
        const ov_test::PageField field{
            kLanguageId,
            [&](HWND combo) { SendMessage(combo, COMBO_SET_CUR_SEL, c.row, 0); },
            [](HWND combo) {
                char text[64] = {};
                GetWindowText(combo, text, sizeof text);
                return std::string(text);
            },
        };
        EXPECT_EQ(ov_test::FieldAfterRoundTrip(kCheckArea, 0, host_, field), c.expected);
    }
}

} // namespace
} // namespace dialogs_test
