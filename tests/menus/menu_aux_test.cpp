// Pop-ups on both displays: the menu font and its row height, the halved item
// margins, the scroll bar's width and arrow bitmaps, the menu bar's pop-up
// offset, and a golden picture of a pop-up on the auxiliary surface.
#include <algorithm>
#include <optional>
#include <string>

#include "base/display_model.h"
#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "menus_fixture.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "support/golden.h"
#include "support/two_outputs.h"

namespace {

using menus::PopupTrackRecord;
using menus_test::MenusTest;

int M(int index) {
    return GetWindowElementMetricsEx(0, index);
}

class MenuOnAux : public MenusTest {
  protected:
    void TearDown() override {
        for (PopupTrackRecord* p : records_)
            menus::FreeTrackRecord(p);
        aux_.reset();
        profile_.reset();
        MenusTest::TearDown();
    }
    // The recorder with two outputs, the auxiliary one current when aux.
    void UseDisplay(bool aux) {
        aux_.reset();
        if (!profile_) profile_.emplace();
        if (aux) {
            aux_.emplace();
            ASSERT_TRUE(aux_->Ready());
        }
    }
    // Lays the menu out as the desktop does when it is pushed at (x, y).
    PopupTrackRecord& Layout(HMENU menu, int x, int y) {
        records_.push_back(menus::AllocTrackRecord());
        PopupTrackRecord& p = *records_.back();
        p.head.rc = RECT{x, y, x, y};
        p.head.menu = menu;
        p.first = menus::ItemOf(menu);
        LayoutPopupMenu(&p.head);
        return p;
    }
    HMENU WithScroll(HMENU list) {
        MenuItemInfo info = Text("Row 1", 100);
        info.mask = MENU_INFO_TYPE;
        info.type = MENU_TYPE_SCROLL;
        EXPECT_EQ(SetMenuItemInfo(list, 0, 1, &info), MENU_OK);
        return list;
    }

    std::optional<ov_test::TwoOutputProfile> profile_;
    std::optional<ov_test::AuxSurface> aux_;
    std::vector<PopupTrackRecord*> records_;
};

TEST_F(MenuOnAux, FontMarginsAndScrollBarFollowTheDisplay) {
    const int gap = 2 * M(WMM_INTERMENUITEMY);
    struct Case {
        bool aux;
        LogFont* font;
        int baseHeight; // the row height before the highlight bar's
        int offx, minx, scrollWidth, arrowHeight;
        const Bitmap* arrows;
    } cases[] = {
        {false, g_SysLogFont[4], std::max(g_SysLogFont[4]->size, M(WMM_MENUITEMY)),
         M(WMM_MENUITEMOFFX), M(WMM_MENUITEMMINX), M(WMM_CXVSCROLL), M(WMM_CYVSCROLL),
         &SystemBitmap[1]},
        {true, g_SysLogFont[SYSFONT_AUX], g_SysLogFont[SYSFONT_AUX]->size, M(WMM_MENUITEMOFFX) / 2,
         M(WMM_MENUITEMMINX) / 2, 16, 16, &SystemAuxBitmap[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aux ? "auxiliary display" : "main display");
        ASSERT_NO_FATAL_FAILURE(UseDisplay(c.aux));
        EXPECT_EQ(menus::MenuFont(), c.font);
        EXPECT_EQ(menus::ItemOffX(), c.offx);
        EXPECT_EQ(menus::ItemMinX(), c.minx);
        EXPECT_EQ(menus::ScrollArrowBitmap(), c.arrows);
        // The display's own highlight bar (the auxiliary display may have none).
        const Bitmap* bar = GetStockBitmap("zaduv_menu", -1, -1);
        const int barH = bar ? static_cast<int>(bar->height) : 0;
        const int barW = bar ? static_cast<int>(bar->width) : 0;

        const HMENU list = List({Text("A", 1), Separator(), Text("B", 2)});
        const PopupTrackRecord& p = Layout(list, 20, 20);
        EXPECT_EQ(menus::ItemOf(list)->height, std::max(c.baseHeight, barH) + gap);
        EXPECT_EQ(p.textX, c.offx / 2);
        // A separator alone is as wide as the narrowest row.
        const PopupTrackRecord& lone = Layout(List({Separator()}, MENU_TYPE_SEPARATOR), 20, 20);
        EXPECT_EQ(lone.columnWidth, c.minx + 2 * barW / 3);

        const PopupTrackRecord& s = Layout(WithScroll(Numbered(20)), 20, 20);
        ASSERT_TRUE(s.scrolling);
        const menus::ScrollGeometry g = menus::ScrollBarGeometry(&s);
        EXPECT_EQ(g.bar.right - g.bar.left, c.scrollWidth);
        EXPECT_EQ(g.up.bottom - g.up.top, c.arrowHeight);
        EXPECT_EQ(g.down.bottom - g.down.top, c.arrowHeight);
    }
}

TEST_F(MenuOnAux, AnAuxiliaryMainDisplayKeepsTheMainSizes) {
    // A recorder whose only output is auxiliary: its main display is no main
    // output, so nothing is halved, though the font is the main display's.
    const int savedMain = MainDisplayIndex, savedCurrent = CurrentDisplayIndex;
    MainDisplayIndex = CurrentDisplayIndex = AuxDisplayIndex;
    EXPECT_EQ(menus::ItemOffX(), M(WMM_MENUITEMOFFX));
    EXPECT_EQ(menus::ItemMinX(), M(WMM_MENUITEMMINX));
    EXPECT_EQ(menus::BarMenuOffset(), M(WMM_MENUITEMOFFX) / 2);
    EXPECT_EQ(menus::MenuFont(), g_SysLogFont[4]);
    EXPECT_EQ(menus::ScrollBarWidth(), 16);
    MainDisplayIndex = savedMain;
    CurrentDisplayIndex = savedCurrent;
}

TEST_F(MenuOnAux, TheMenuBarsPopUpOpensCloserToItsRowOnTheAuxiliaryOutput) {
    ASSERT_NO_FATAL_FAILURE(UseDisplay(false));
    EXPECT_EQ(menus::BarMenuOffset(), M(WMM_MENUITEMOFFX) / 2);
    ASSERT_NO_FATAL_FAILURE(UseDisplay(true));
    EXPECT_EQ(menus::BarMenuOffset(), (M(WMM_MENUITEMOFFX) - 6) / 2);
}

TEST_F(MenuOnAux, APopUpOnTheAuxiliarySurface) {
    ASSERT_NO_FATAL_FAILURE(UseDisplay(true));
    aux_->Clear(RGB2Pixel(HDC_SCREEN, 0x3A, 0x4A, 0x5C));
    const HMENU sub = List({Text("1 screen", 21), Text("4 screens", 22)});
    Forget(sub);
    const HMENU list = List(
        {Text("Full screen", 1, MENU_STATE_HILITE), Text("Screen layout", 2, 0, sub), Separator(),
         Text("Playback", 3, MENU_STATE_CHECKED), Text("Export clip", 4, MENU_STATE_GRAYED)});
    PopupTrackRecord& p = Layout(list, 40, 30);
    DrawPopupMenu(&p.head);
    const RECT area{30, 20, p.head.rc.right + 10, p.head.rc.bottom + 10};
    ov_test::ExpectMatchesGolden("menu_aux_popup", aux_->Image(area));
}

} // namespace
