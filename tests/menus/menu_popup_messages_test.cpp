// The desktop's messages to a shown pop-up (redraw, hide, lay out again) and
// SetMenuItemHilight moving the first pop-up's highlight.
#include <vector>

#include "gui/kernel/popup_stack.h"
#include "gui/menus/menu_records.h"
#include "menus_fixture.h"

namespace {

using menus::PopupTrackRecord;
using menus_test::MenusTest;

constexpr int kX = 200, kY = 150;

class PopupMessages : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        list_ = List({Text("Full screen", 1), Text("Layout", 2), Separator(), Text("Playback", 3)});
        MoveTo(1000, 740);
        ASSERT_EQ(TrackPopupMenu(list_, 0, kX, kY, owner_), MENU_OK);
        Pump();
        ASSERT_NE(Root(), nullptr);
    }
    static PopupTrackRecord* Root() {
        return reinterpret_cast<PopupTrackRecord*>(PopupMenuStackRoot());
    }
    UINT State(int position) const {
        MenuItemInfo info{};
        info.mask = MENU_INFO_STATE;
        GetMenuItemInfo(list_, position, 1, &info);
        return info.state;
    }
    static LRESULT ToDesktop(int message) {
        return SendMessage(__ov_hwnd_desktop, message, 0, reinterpret_cast<LPARAM>(Root()));
    }
    // Screen pixel in the middle of the pop-up.
    static DWORD Middle() {
        const RECT rc = Root()->head.rc;
        return GetPixel(HDC_SCREEN, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    HMENU list_ = 0;
};

TEST_F(PopupMessages, SetMenuItemHilightMovesTheFirstPopupsHighlight) {
    struct Case {
        int id;
        int result;
        std::vector<bool> lit; // per position
    } const cases[] = {
        {3, MENU_OK, {false, false, false, true}},
        {3, MENU_OK, {false, false, false, true}}, // already there: nothing changes
        {1, MENU_OK, {true, false, false, false}},
        {99, MENU_ERR_NO_ITEM, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SetMenuItemHilight(list_, c.id), c.result);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((State(i) & MENU_STATE_HILITE) != 0, c.lit[i]) << "row " << i;
    }
    // Keys go on from the row it chose.
    Key(SDL_SCANCODE_DOWN);
    EXPECT_NE(State(1) & MENU_STATE_HILITE, 0u);
    // Nothing is tracked once the chain ends.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(SetMenuItemHilight(list_, 1), MENU_ERR_NO_ITEM);
}

TEST_F(PopupMessages, TheDesktopsMessagesRedrawHideAndLayOutAgain) {
    Key(SDL_SCANCODE_DOWN);
    ASSERT_NE(State(0) & MENU_STATE_HILITE, 0u);
    const RECT laidOut = Root()->head.rc;
    const DWORD drawn = Middle();

    // Redraw: what was drawn over the pop-up goes.
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, RGB2Pixel(HDC_SCREEN, 0xFF, 0, 0xFF));
    FillBox(HDC_SCREEN, laidOut.left, laidOut.top, laidOut.right - laidOut.left,
            laidOut.bottom - laidOut.top);
    ASSERT_NE(Middle(), drawn);
    EXPECT_EQ(ToDesktop(WMSG_POPUP_REDRAW), 0);
    EXPECT_EQ(Middle(), drawn);

    // Relayout: the rectangle is computed again from its place.
    Root()->head.rc.right += 60;
    EXPECT_EQ(ToDesktop(WMSG_POPUP_RELAYOUT), 0);
    EXPECT_EQ(Root()->head.rc.right, laidOut.right);

    // Hide: the highlight goes and the owner hears of it.
    EXPECT_EQ(ToDesktop(WMSG_POPUP_HIDE), 0);
    EXPECT_EQ(State(0) & MENU_STATE_HILITE, 0u);
    EXPECT_EQ(Root()->hilite, nullptr);
    MessageRecord msg;
    bool closed = false;
    while (PeekPostMessage(&msg, owner_, WMSG_POPUP_MENU_CLOSED, WMSG_POPUP_MENU_CLOSED, 1))
        closed = true;
    EXPECT_TRUE(closed);
}

} // namespace
