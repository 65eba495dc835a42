// Pop-up layout: row counts to columns or a scrolling list, the bits written
// into the rows, even edges, the fit at the screen's edges, the alignment
// flags, and sub-menus flipping to the left of their parent.
#include <cstdlib>
#include <vector>

#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "menus_fixture.h"

namespace {

using menus::PopupTrackRecord;
using menus_test::MenusTest;

// Runs LayoutPopupMenu on tracking records without showing any pop-up, and checks the rectangle
// and the row bits that it writes. Layout fills a record with the asked point, the menu's first
// row, the flags and perhaps a parent, and returns the finished rectangle. The column counts are
// then read from the newest record in records_, the heights and type bits from the rows
// themselves, so those reads come after a call to Layout. The records live until TearDown.
class MenuLayout : public MenusTest {
  protected:
    // Lays the menu out as the desktop does when it is pushed at (x, y).
    RECT Layout(HMENU menu, int x, int y, DWORD flags = 0, PopupTrackRecord* parent = nullptr) {
        PopupTrackRecord& p = Record();
        // An empty rectangle at the asked point goes in; the layout replaces it with the pop-up's
        // real one.
        p.head.rc = RECT{x, y, x, y};
        p.head.menu = menu;
        // The link to the previous record is what makes this a sub-menu, placed beside its
        // parent's rectangle; a null link means a first pop-up.
        p.head.prev = parent ? &parent->head : nullptr;
        p.first = menus::ItemOf(menu);
        p.flags = flags;
        LayoutPopupMenu(&p.head);
        return p.head.rc;
    }
    // A tracking record as the menu code makes them (it lays out no other).
    PopupTrackRecord& Record() {
        records_.push_back(menus::AllocTrackRecord());
        // The reference is to the record and not to the vector's slot, so it stays good when later
        // calls make the vector grow.
        return *records_.back();
    }
    void TearDown() override {
        for (PopupTrackRecord* p : records_)
            menus::FreeTrackRecord(p);
        MenusTest::TearDown();
    }
    static int RowHeight(HMENU list) { return menus::ItemOf(list)->height; }
    // Reading the type copies the caption too, hence the buffer that nobody looks at.
    static UINT TypeOf(HMENU menu, int position) {
        MenuItemInfo info{};
        info.mask = MENU_INFO_TYPE;
        char caption[32];
        info.typeData = caption;
        info.textLength = sizeof caption;
        GetMenuItemInfo(menu, position, 1, &info);
        return info.type;
    }
    std::vector<PopupTrackRecord*> records_;
};

// Up to 16 rows stay in one column, and more are split with the count rounded up: 17 give 2
// columns of 9, and 33 give 3 of 11. With the scroll type on the first row, 17 stay in one column
// that shows 16, while 16 rows fit and do not scroll.
TEST_F(MenuLayout, RowCountsGiveColumnsOrAScrollingList) {
    const int margins = GetWindowElementMetricsEx(0, WMM_MENUTOPMARGIN) +
                        GetWindowElementMetricsEx(0, WMM_MENUBOTTOMMARGIN);
    struct Case {
        int rows;
        bool scroll;
        int columns, perColumn;
        bool scrolling;
        UINT bits;
    } cases[] = {
        {16, false, 1, 16, false, 0},
        {16, true, 1, 16, false, 0},
        {17, false, 2, 9, false, MENU_TYPE_TWO_COLUMNS},
        {17, true, 1, 16, true, MENU_TYPE_SCROLL},
        {32, false, 2, 16, false, MENU_TYPE_TWO_COLUMNS},
        {33, false, 3, 11, false, MENU_TYPE_THREE_COLUMNS},
        {60, false, 3, 20, false, MENU_TYPE_THREE_COLUMNS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.scroll ? " scrolling" : ""));
        const HMENU list = Numbered(c.rows);
        if (c.scroll) {
            // The mask limits the change to the type, so the id 100 is not applied; the caption
            // has to be there because a text change without one is refused.
            MenuItemInfo info = Text("Row 1", 100);
            info.mask = MENU_INFO_TYPE;
            info.type = MENU_TYPE_SCROLL;
            ASSERT_EQ(SetMenuItemInfo(list, 0, 1, &info), MENU_OK);
        }
        const RECT rc = Layout(list, 100, 50);
        const PopupTrackRecord& p = *records_.back();
        EXPECT_EQ(p.columns, c.columns);
        EXPECT_EQ(p.rowsPerColumn, c.perColumn);
        EXPECT_EQ(p.scrolling, c.scrolling);
        // Edges are rounded to even numbers, so both heights are compared without their lowest
        // bit.
        EXPECT_EQ((rc.bottom - rc.top) & ~1, (margins + c.perColumn * RowHeight(list)) & ~1);
        // Row 0 is left out because in the scrolling cases the test itself set a layout bit there.
        for (int i = 1; i < c.rows; ++i)
            ASSERT_EQ(TypeOf(list, i) & MENU_TYPE_LAYOUT_MASK, c.bits) << "row " << i;
        if (c.columns > 1) {
            EXPECT_GE(rc.right - rc.left,
                      c.columns * GetWindowElementMetricsEx(0, WMM_MENUITEMMINX));
        }
    }
}

TEST_F(MenuLayout, EdgesAreEvenAndThePopupStaysOnTheScreen) {
    const HMENU list = Numbered(5);
    struct Case {
        int x, y;
        DWORD flags;
        const char* what;
    } cases[] = {
        {101, 51, 0, "odd point"},
        {1015, 300, 0, "near the right edge"},
        {400, 760, 0, "near the bottom"},
        {-30, -9, 0, "left of and above the screen"},
        {501, 301, TPM_RIGHT_X | TPM_BOTTOM_Y, "anchored right and bottom"},
        {501, 301, TPM_CENTER_X | TPM_CENTER_Y, "centred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT rc = Layout(list, c.x, c.y, c.flags);
        // An odd negative edge leaves -1 and not 1, so comparing with 0 catches it on either side
        // of the origin.
        for (int edge : {rc.left, rc.top, rc.right, rc.bottom})
            EXPECT_EQ(edge % 2, 0) << edge;
        EXPECT_GE(rc.left, 0);
        EXPECT_GE(rc.top, 0);
        EXPECT_LE(rc.right, 1024);
        EXPECT_LE(rc.bottom, 768);
        EXPECT_GT(rc.right - rc.left, 0);
        if (c.flags & TPM_RIGHT_X) {
            // The anchor at 501 is odd and comes down to 500.
            EXPECT_EQ(rc.right, 500);
        }
        if (c.flags & TPM_CENTER_X) {
            // Halving and rounding the edges to even may move the middle by a pixel or two.
            EXPECT_LE(std::abs((rc.left + rc.right) / 2 - c.x), 2);
        }
    }
    // A pop-up that would cross an edge is moved back just far enough to touch it, at 1024 or 768.
    EXPECT_EQ(Layout(list, 1015, 300).right, 1024);
    EXPECT_EQ(Layout(list, 400, 760).bottom, 768);
}

TEST_F(MenuLayout, SubMenusFlipToTheLeftOfTheirParent) {
    const HMENU sub = Numbered(4);
    // The natural width, measured without a parent and with the whole screen free.
    const int width = [&] {
        const RECT rc = Layout(sub, 0, 0);
        return rc.right - rc.left;
    }();
    // The cases count on this: beside a parent ending at 1000 only 24 pixels are left, and the
    // last two need the wider side to be clear.
    ASSERT_GT(width, 60);
    struct Case {
        RECT parent;
        RECT expected; // left, right of the sub-menu (top and bottom unchecked)
        const char* what;
    } cases[] = {
        {{300, 100, 500, 400}, {500, 0, 500 + width, 0}, "fits on the right"},
        {{800, 100, 1000, 400}, {800 - width, 0, 800, 0}, "flips to the left"},
        {{width - 20, 100, 1000, 400}, {0, 0, width, 0}, "more room left: at the edge"},
        {{10, 100, 1024 - width + 30, 400},
         {1024 - width + 30, 0, 1024, 0},
         "more room right: narrowed"},
    };
    // In the third case neither side fits: width - 20 on the left beats 24 on the right, so the
    // sub-menu starts at 0 and covers 20 pixels of its parent. In the fourth, width - 30 on the
    // right beats 10 on the left, and the sub-menu loses 30 pixels of its width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopupTrackRecord& parent = Record();
        parent.head.rc = c.parent;
        const RECT rc = Layout(sub, c.parent.right, 150, 0, &parent);
        EXPECT_EQ(rc.left, c.expected.left & ~1);
        EXPECT_EQ(rc.right, c.expected.right & ~1);
    }
}

} // namespace
