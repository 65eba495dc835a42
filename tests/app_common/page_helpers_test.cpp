// The page helpers: the Apply button after an edit, on a notification, on a
// trackbar's step, and
// the client point of the screen origin.
#include "app/common/page_helpers.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Each test gets a bare page at 100, 50 and adds the buttons it needs. The position matters to the
// origin test, which expects exactly these offsets negated.
class PageHelpersTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        page_ = MakeHost(RECT{100, 50, 600, 450}, host_);
        ASSERT_NE(page_, HWND_INVALID);
    }
    void TearDown() override {
        if (DestroyMainWindow(page_)) MainWindowThreadCleanup(page_);
        DialogsTest::TearDown();
    }
    // A disabled button with id on the page.
    HWND Button(intptr_t id) {
        // The button starts disabled, so finding it enabled shows that a helper acted. Helpers
        // find it by its id; the caption is the same for each id.
        return CreateWindowEx(BUTTON_CLASS_NAME, "Apply", WSTYLE_VISIBLE | WSTYLE_DISABLED, 0, id,
                              10, 10, 80, 26, page_, 0);
    }
    HWND page_ = HWND_INVALID;
};

TEST_F(PageHelpersTest, TheFirstEditEnablesApplyForGood) {
    const HWND apply = Button(kPageApplyId);
    ASSERT_FALSE(IsWindowEnabled(apply));
    enable_apply_button(page_);
    EXPECT_TRUE(IsWindowEnabled(apply));
    // A second call must not toggle the button back.
    enable_apply_button(page_);
    EXPECT_TRUE(IsWindowEnabled(apply));
}

TEST_F(PageHelpersTest, PagesWithoutApplyAndBadWindowsAreLeftAlone) {
    const HWND other = Button(kPageOkId);
    enable_apply_button(page_);
    // The notification would enable an Apply button, but the only button here has another id, so
    // it stays disabled.
    enable_apply_on_notify(page_, MAKELONG(31, COMBO_NOTE_CHANGED));
    EXPECT_FALSE(IsWindowEnabled(other));
    // These calls have nothing to check beyond returning: an invalid or null window is passed
    // over.
    enable_apply_button(HWND_INVALID);
    enable_apply_button(HWND_NULL);
    enable_apply_on_notify(HWND_INVALID, MAKELONG(31, COMBO_NOTE_CHANGED));
}

TEST_F(PageHelpersTest, OnlyChangeNotificationsEnableApply) {
    struct Case {
        int code;
        bool enables;
    } const cases[] = {
        {BUTTON_NOTE_CLICKED, false},   {COMBO_NOTE_CHANGED, true},
        {COMBO_NOTE_DBLCLK, false},     {COMBO_NOTE_SET_FOCUS, false},
        {COMBO_NOTE_KILL_FOCUS, false}, {COMBO_NOTE_EDIT_CHANGED, true},
        {COMBO_NOTE_DROPDOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new disabled button for each code, destroyed at the end of the round; otherwise one
        // enabled earlier would hide a code that does nothing.
        const HWND apply = Button(kPageApplyId);
        // The low word is the control's id, 31, and the high word is the notification code.
        enable_apply_on_notify(page_, MAKELONG(31, c.code));
        EXPECT_EQ(IsWindowEnabled(apply) != 0, c.enables);
        DestroyWindow(apply);
    }
    // The code is the high word: a control whose id is 1 or 5 clicked does nothing.
    const HWND apply = Button(kPageApplyId);
    enable_apply_on_notify(page_, MAKELONG(COMBO_NOTE_CHANGED, BUTTON_NOTE_CLICKED));
    enable_apply_on_notify(page_, MAKELONG(COMBO_NOTE_EDIT_CHANGED, BUTTON_NOTE_CLICKED));
    EXPECT_FALSE(IsWindowEnabled(apply));
}

TEST_F(PageHelpersTest, OnlyATrackbarsStepNotificationsEnableApply) {
    // The range runs past 6 and 7 on both sides, so their neighbours are shown to do nothing.
    for (int code = 0; code <= 12; ++code) {
        SCOPED_TRACE(code);
        const HWND apply = Button(kPageApplyId);
        videotamperset_enable_apply(page_, code);
        EXPECT_EQ(IsWindowEnabled(apply) != 0, code == 6 || code == 7);
        DestroyWindow(apply);
    }
    videotamperset_enable_apply(HWND_INVALID, 6);
    videotamperset_enable_apply(page_, 6); // no Apply button: nothing
}

TEST_F(PageHelpersTest, TheScreenOriginInClientCoordinates) {
    // The odd start value shows that all four edges are written. Both corners receive the same
    // point: the page's client area starts at 100, 50, so the screen's 0, 0 is -100, -50 in it.
    RECT rc{7, 7, 7, 7};
    screen_point_to_client_rect(page_, &rc);
    EXPECT_EQ(rc.left, -100);
    EXPECT_EQ(rc.top, -50);
    EXPECT_EQ(rc.right, -100);
    EXPECT_EQ(rc.bottom, -50);
    screen_point_to_client_rect(page_, nullptr); // nothing to store
}

} // namespace
} // namespace dialogs_test
