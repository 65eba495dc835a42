// The new-version tip over the real layout: the text, the focus on Cancel,
// both buttons closing with 1 (OK after its warning, shown while the tip is
// hidden), the button places on the main and the auxiliary display, and its
// look in both languages.
#include <string>

#include "app/core/newver_tip.h"
#include "base/display_model.h"
#include "support/popup_steps.h"

namespace dialogs_test {
namespace {

class NewVerTipTest : public PopupScriptTest<newvertip_window> {
  protected:
    void SetUp() override {
        PopupScriptTest::SetUp();
        current_ = CurrentDisplayIndex;
        main_ = MainDisplayIndex;
    }
    void TearDown() override {
        CurrentDisplayIndex = current_;
        MainDisplayIndex = main_;
        PopupScriptTest::TearDown();
    }
    static HWND Item(intptr_t id) { return GetDlgItem(newvertip_window(), id); }
    int current_ = 2;
    int main_ = 2;
};

TEST_F(NewVerTipTest, BothButtonsCloseWithOneAndOkWarnsFirst) {
    std::string text, warning;
    bool cancelFocused = false, iconShown = false, hiddenUnderBox = false;
    EXPECT_EQ(Run({[&] {
                       text = GetWindowCaption(Item(kNewVerTextId));
                       cancelFocused = GetFocusChild(newvertip_window()) == Item(kNewVerCancelId);
                       iconShown = IsWindowVisible(Item(kNewVerIconId));
                   },
                   Command(kNewVerCancelId)},
                  newvertip_create),
              1);
    // The simulated recorder names no version: the format takes an empty one.
    std::string expected = LayoutText("commons", "newver_tip");
    expected.replace(expected.find("%s"), 2, "");
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(cancelFocused);
    EXPECT_TRUE(iconShown);

    EXPECT_EQ(Run({Command(kNewVerOkId),
                   [&] {
                       hiddenUnderBox = !IsWindowVisible(newvertip_window());
                       AnswerBoxOver(newvertip_window(), 0, &warning);
                   }},
                  newvertip_create),
              1);
    EXPECT_EQ(warning, LayoutText(kNewVerTipSection, "error_processing"));
    EXPECT_TRUE(hiddenUnderBox);
}

// On the main display the buttons sit in the band at the foot (45 pixels
// above the client bottom on a main output, 40 on another); on the
// auxiliary display they keep the layout's rectangle.
TEST_F(NewVerTipTest, ButtonsSitAtTheFootOnTheMainDisplayOnly) {
    ControlResource* ok = nullptr;
    ASSERT_EQ(GetControlResource(kNewVerTipSection, "newver_ok", &ok), 1);
    struct Case {
        int main;
        int current;
        int foot; // 0: the layout's y
    } const cases[] = {{2, 2, 45}, {3, 3, 45}, {1, 1, 40}, {2, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.current));
        MainDisplayIndex = c.main;
        CurrentDisplayIndex = c.current;
        RECT client{}, button{};
        Run({[&] {
                 GetClientRect(newvertip_window(), &client);
                 // A control's rectangle is in its parent's client coordinates.
                 GetWindowRect(Item(kNewVerOkId), &button);
             },
             Command(kNewVerCancelId)},
            newvertip_create);
        EXPECT_EQ(button.left, ok->x);
        EXPECT_EQ(button.top, c.foot ? client.bottom - c.foot : ok->y);
    }
}

// The tip's own caption, else the login dialog's.
TEST_F(NewVerTipTest, CaptionFallsBackToTheLoginDialogs) {
    std::string caption;
    const auto open = [&] {
        Run({[&] { caption = GetWindowCaption(newvertip_window()); }, Command(kNewVerCancelId)},
            newvertip_create);
    };
    open();
    EXPECT_EQ(caption, LayoutText(kNewVerTipSection, "newvertip_rect"));
    CaptionSwap gone(kNewVerTipSection, "newvertip_rect", nullptr);
    open();
    EXPECT_EQ(caption, LayoutText("login", "loginmenu_rect"));
}

TEST_F(NewVerTipTest, LooksLikeARecordersTipInBothLanguages) {
    ExpectGoldenInBothLanguages("newvertip", newvertip_create, {Command(kNewVerCancelId)});
}

} // namespace
} // namespace dialogs_test
