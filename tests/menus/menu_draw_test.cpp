// What a pop-up looks like: a menu with a separator, a checked row, a
// disabled row and a sub-menu open with its highlighted row, locked by a
// golden picture; and the same pop-up on a real window under Xvfb.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/kernel/popup_stack.h"
#include "menus_fixture.h"
#include "ov/surface.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "menus_xvfb.h"

namespace {

using menus_test::MenusTest;

constexpr int kX = 120, kY = 100;
constexpr const char* kChildMark = "OV_MENU_XVFB_CHILD";

class MenuDrawing : public MenusTest {
  protected:
    // The live view's kind of menu, with "Screen layout" open and its second
    // row highlighted.
    void ShowMenu() {
        MenuItemInfo four = Text("4 screens", 22, MENU_STATE_CHECKED);
        four.type = MENU_TYPE_RADIO;
        const HMENU layouts =
            List({Text("1 screen", 21), four, Text("9 screens", 23), Text("16 screens", 24)});
        Forget(layouts);
        MenuItemInfo checked = Text("Show channel names", 6, MENU_STATE_CHECKED);
        const HMENU menu =
            List({Text("Full screen", 1), Text("Screen layout", 2, 0, layouts), Separator(),
                  Text("Playback", 3), Text("Export clip", 4, MENU_STATE_GRAYED), checked,
                  Separator(), Text("Main menu", 5)});
        MoveTo(1000, 740); // the pointer away from the pop-ups
        ASSERT_EQ(TrackPopupMenu(menu, 0, kX, kY, owner_), 0);
        Pump();
        // Right opens the layouts on their first row; Down lights the second.
        for (SDL_Scancode k :
             {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN})
            Key(k);
        Pump();
    }
    // Both pop-ups with a margin of the window around them.
    static RECT Shown() {
        RECT all{kX - 10, kY - 10, kX + 10, kY + 10};
        for (PopupMenuRecord* p = PopupMenuStackRoot(); p; p = p->next) {
            all.right = std::max(all.right, p->rc.right + 10);
            all.bottom = std::max(all.bottom, p->rc.bottom + 10);
        }
        return all;
    }
};

TEST_F(MenuDrawing, SubMenuOpenWithSeparatorCheckedAndDisabledRows) {
    ShowMenu();
    ASSERT_NE(PopupMenuStackRoot(), nullptr);
    ASSERT_NE(PopupMenuStackRoot()->next, nullptr);
    ov_test::ExpectMatchesGolden("menu_submenu_open", ScreenSurface, Shown());
}

TEST_F(MenuDrawing, ALongListScrollsWithItsScrollBar) {
    const HMENU menu = Numbered(24);
    MenuItemInfo info = Text("Row 1", 100);
    info.mask = MENU_INFO_TYPE;
    info.type = MENU_TYPE_SCROLL;
    ASSERT_EQ(SetMenuItemInfo(menu, 0, 1, &info), MENU_OK);
    MoveTo(1000, 740);
    ASSERT_EQ(TrackPopupMenu(menu, 0, kX, kY, owner_), 0);
    Pump();
    for (int i = 0; i < 20; ++i)
        Key(SDL_SCANCODE_DOWN);
    Pump();
    ov_test::ExpectMatchesGolden("menu_scrolling_list", ScreenSurface, Shown());
}

TEST_F(MenuDrawing, ClosingTheSubMenuGivesTheWindowBack) {
    const RECT probe{kX + 400, kY + 60, kX + 401, kY + 61};
    const ov_test::RgbImage before = ov_test::ImageOfSurface(ScreenSurface, probe);
    ShowMenu();
    const PopupMenuRecord* sub = PopupMenuStackRoot()->next;
    ASSERT_NE(sub, nullptr);
    const int x = (sub->rc.left + sub->rc.right) / 2, y = sub->rc.top + 20;
    const ov_test::RgbImage shown =
        ov_test::ImageOfSurface(ScreenSurface, RECT{x, y, x + 1, y + 1});
    Key(SDL_SCANCODE_ESCAPE);
    Pump();
    const ov_test::RgbImage after =
        ov_test::ImageOfSurface(ScreenSurface, RECT{x, y, x + 1, y + 1});
    EXPECT_NE(shown.At(0, 0), after.At(0, 0));
    Key(SDL_SCANCODE_ESCAPE);
    Pump();
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_EQ(ov_test::ImageOfSurface(ScreenSurface, probe).At(0, 0), before.At(0, 0));
}

// Run only as the child of the test below.
TEST_F(MenuDrawing, ChildShowsTheMenu) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by MenuXvfb.PopupOnARealWindow";
    ShowMenu();
    xvfb_test::ReportToParent();
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

TEST(MenuXvfb, PopupOnARealWindow) {
    if (getenv(kChildMark)) GTEST_SKIP();
    ov_test::RgbImage image(1, 1);
    std::string png;
    menus_test::ShootChildOnXvfb("MenuDrawing.ChildShowsTheMenu", kChildMark, "menu_on_window",
                                 &image, &png);
    if (IsSkipped() || HasFatalFailure()) return;
    // The highlight bar's blue shows in the sub-menu, right of the first pop-up.
    int bar = 0;
    for (int y = kY; y < kY + 300; ++y)
        for (int x = kX + 150; x < 700; ++x) {
            const uint32_t c = image.At(x, y);
            if ((c & 0xFF) > 0xB0 && ((c >> 16) & 0xFF) < 0x50) ++bar;
        }
    EXPECT_GT(bar, 200) << "no highlight bar in " << png;
}

} // namespace
