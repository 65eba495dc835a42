// Tracking pop-up menus with keys and the mouse: what is highlighted and
// chosen, the order in which the owner hears of it, sub-menus, long lists,
// and what ends a chain.
#include "gui/kernel/popup_stack.h"
#include "gui/menus/menu_records.h"
#include "menus_fixture.h"

namespace {

using menus::PopupTrackRecord;
using menus_test::Log;
using menus_test::MenusTest;
using menus_test::Received;

constexpr int kX = 200, kY = 150;

class MenuTracking : public MenusTest {
  protected:
    static PopupTrackRecord* Popup(int depth = 0) {
        PopupMenuRecord* p = PopupMenuStackRoot();
        for (int i = 0; p && i < depth; ++i)
            p = p->next;
        return reinterpret_cast<PopupTrackRecord*>(p);
    }
    static int Depth() {
        int n = 0;
        for (PopupMenuRecord* p = PopupMenuStackRoot(); p; p = p->next)
            ++n;
        return n;
    }
    // The middle of row `index` of the pop-up at that depth, on the screen.
    static POINT RowPoint(int index, int depth = 0) {
        const PopupTrackRecord* p = Popup(depth);
        POINT at{-1, -1};
        if (!p) return at;
        menus::ForEachShownRow(p, [&](const menus::RowPlace& place) {
            if (place.index != index) return true;
            at = POINT{(place.box.left + place.box.right) / 2,
                       (place.box.top + place.box.bottom) / 2};
            return false;
        });
        return at;
    }
    // The last message of that kind the owner received.
    static Received Last(int message) {
        for (auto it = Log().rbegin(); it != Log().rend(); ++it)
            if (it->message == message) return *it;
        return Received{0, 0, 0};
    }
    static UINT StateOf(HMENU menu, int position) {
        MenuItemInfo info{};
        info.mask = MENU_INFO_STATE;
        GetMenuItemInfo(menu, position, 1, &info);
        return info.state;
    }
    void Press(int x, int y) {
        MoveTo(x, y);
        Button(true, x, y, SDL_BUTTON_LEFT, false);
        Button(false, x, y);
    }
    int Track(HMENU menu, DWORD flags = 0) {
        const int result = TrackPopupMenu(menu, flags, kX, kY, owner_);
        Pump();
        return result;
    }
    void Keys(std::initializer_list<SDL_Scancode> keys) {
        for (SDL_Scancode k : keys)
            Key(k);
    }
    // Twenty rows that scroll, tracked.
    void TrackScrollingList() {
        const HMENU menu = Numbered(20);
        MenuItemInfo info = Text("Row 1", 100);
        info.mask = MENU_INFO_TYPE;
        info.type = MENU_TYPE_SCROLL;
        ASSERT_EQ(SetMenuItemInfo(menu, 0, 1, &info), MENU_OK);
        ASSERT_EQ(Track(menu), 0);
        ASSERT_TRUE(Popup()->scrolling);
    }
    // Rows A(1), a separator, B(2, disabled), C(3).
    HMENU WithSeparatorAndDisabled() {
        return List({Text("Alpha", 1), Separator(), Text("Bravo", 2, MENU_STATE_GRAYED),
                     Text("Charlie", 3)});
    }
};

TEST_F(MenuTracking, ReturnsAtOnceAndTheCommandArrivesAfterTheChainHasEnded) {
    const HMENU menu = Numbered(4);
    ASSERT_EQ(Track(menu), 0);
    EXPECT_EQ(GetMenuPopup(), menu);
    EXPECT_TRUE(Commands().empty());
    Keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_EQ(Messages(), (std::vector<int>{WMSG_INIT_MENU_POPUP, WMSG_END_TRACK_MENU,
                                            WMSG_MENU_POPUP_ENDED, WMSG_COMMAND}));
    EXPECT_EQ(Last(WMSG_COMMAND), (Received{WMSG_COMMAND, 101, 0}));
}

TEST_F(MenuTracking, KeysWrapSkipSeparatorsAndNeverChooseDisabledRows) {
    using K = std::vector<SDL_Scancode>;
    constexpr SDL_Scancode D = SDL_SCANCODE_DOWN, U = SDL_SCANCODE_UP;
    struct Case {
        const char* what;
        K keys;
        int command; // 0: none, the chain stays
    } cases[] = {
        {"first row", {D}, 1},
        {"the separator is skipped to the disabled row", {D, D}, 0},
        {"past the disabled row", {D, D, D}, 3},
        {"down from the last row wraps to the first", {D, D, D, D}, 1},
        {"up without a highlight does nothing", {U}, 0},
        {"up from the first row wraps to the last", {D, U}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HMENU menu = WithSeparatorAndDisabled();
        ASSERT_EQ(Track(menu), 0);
        for (SDL_Scancode k : c.keys)
            Key(k);
        if (c.keys == K{D, D}) {
            EXPECT_TRUE(StateOf(menu, 2) & MENU_STATE_HILITE);
        }
        Key(SDL_SCANCODE_RETURN);
        if (c.command) {
            EXPECT_EQ(Commands(), std::vector<int>{c.command});
            EXPECT_EQ(GetMenuPopup(), HMENU(0));
        } else {
            EXPECT_TRUE(Commands().empty());
            EXPECT_EQ(GetMenuPopup(), menu);
            Key(SDL_SCANCODE_ESCAPE);
        }
        EXPECT_EQ(GetMenuPopup(), HMENU(0));
        Log().clear();
    }
}

TEST_F(MenuTracking, SubMenusOpenByKeyAndEscClosesOnlyTheDeepest) {
    const HMENU sub = List({Text("Xray", 11), Text("Yankee", 12)});
    Forget(sub);
    const HMENU menu = List({Text("Alpha", 1), Text("More", 0, 0, sub), Text("Charlie", 3)});
    ASSERT_EQ(Track(menu), 0);
    Keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(Depth(), 2);
    EXPECT_TRUE(Commands().empty());
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Depth(), 1);
    EXPECT_TRUE(StateOf(menu, 1) & MENU_STATE_HILITE);
    Keys({SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT});
    EXPECT_EQ(Depth(), 1);
    Keys({SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(Commands(), std::vector<int>{12});
    EXPECT_EQ(Depth(), 0);
    // Esc and Left each closed the sub-menu; at the end the sub-menu pop-up
    // closed first, then the first one; the command last.
    EXPECT_EQ(Messages(),
              (std::vector<int>{WMSG_INIT_MENU_POPUP, WMSG_MENU_POPUP_ENDED, WMSG_MENU_POPUP_ENDED,
                                WMSG_END_TRACK_MENU, WMSG_MENU_POPUP_ENDED, WMSG_MENU_POPUP_ENDED,
                                WMSG_COMMAND}));
}

// A sub-menu opened with a key starts on its first enabled row, so Up and
// Down go on at once; Left goes back whatever row is lit there.
TEST_F(MenuTracking, KeysOpenASubMenuOnItsFirstEnabledRowAndLeftClosesIt) {
    using K = std::vector<SDL_Scancode>;
    constexpr SDL_Scancode D = SDL_SCANCODE_DOWN, U = SDL_SCANCODE_UP, L = SDL_SCANCODE_LEFT,
                           R = SDL_SCANCODE_RIGHT, E = SDL_SCANCODE_RETURN;
    struct Case {
        const char* what;
        K keys;
        int depth;   // pop-ups shown after the keys
        int command; // chosen with Enter after them, 0 none
    } const cases[] = {
        {"Right: the first row past the separator and the disabled one", {R}, 2, 3},
        {"Enter opens it the same way", {E}, 2, 3},
        {"Up goes on at once, over the disabled row and round", {R, U, U}, 2, 4},
        {"Left closes it", {R, L}, 1, 0},
        {"Left from the disabled row closes it too", {R, U, L}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HMENU sub = List(
            {Separator(), Text("Xray", 2, MENU_STATE_GRAYED), Text("Yankee", 3), Text("Zulu", 4)});
        Forget(sub);
        const HMENU menu = List({Text("More", 0, 0, sub), Text("Charlie", 9)});
        ASSERT_EQ(Track(menu), 0);
        Key(D);
        for (SDL_Scancode k : c.keys)
            Key(k);
        EXPECT_EQ(Depth(), c.depth);
        if (c.depth == 2) {
            Key(E);
            EXPECT_EQ(Commands(), std::vector<int>{c.command});
        } else {
            EXPECT_TRUE(StateOf(menu, 0) & MENU_STATE_HILITE) << "back on the row that opened it";
            Key(SDL_SCANCODE_ESCAPE);
        }
        EXPECT_EQ(Depth(), 0);
        Log().clear();
    }
}

TEST_F(MenuTracking, PointerHighlightsOpensAndChoosesButARightReleaseNeverChooses) {
    const HMENU sub = List({Text("Xray", 11), Text("Yankee", 12)});
    Forget(sub);
    const HMENU menu = List({Text("Alpha", 1), Text("More", 0, 0, sub), Text("Charlie", 3)});
    ASSERT_EQ(Track(menu), 0);
    POINT p = RowPoint(2);
    Click(p.x, p.y, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetMenuPopup(), menu);
    EXPECT_TRUE(StateOf(menu, 2) & MENU_STATE_HILITE);

    p = RowPoint(1);
    MoveTo(p.x, p.y);
    ASSERT_EQ(Depth(), 2);
    const POINT inSub = RowPoint(1, 1);
    MoveTo(inSub.x, inSub.y);
    EXPECT_TRUE(StateOf(menu, 1) & MENU_STATE_HILITE); // the parent keeps its row
    Click(inSub.x, inSub.y);
    EXPECT_EQ(Commands(), std::vector<int>{12});
    EXPECT_EQ(Depth(), 0);
}

TEST_F(MenuTracking, AClickOutsideEndsTheChainWithoutACommand) {
    const HMENU menu = Numbered(3);
    ASSERT_EQ(Track(menu), 0);
    const POINT p = RowPoint(0);
    MoveTo(p.x, p.y);
    Click(900, 650);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Messages(),
              (std::vector<int>{WMSG_INIT_MENU_POPUP, WMSG_END_TRACK_MENU, WMSG_MENU_POPUP_ENDED}));
}

TEST_F(MenuTracking, ASecondTrackEndsTheFirstChainBeforeItShows) {
    const HMENU first = Numbered(3), second = Numbered(2, 200);
    ASSERT_EQ(Track(first), 0);
    ASSERT_EQ(Track(second), 0);
    EXPECT_EQ(GetMenuPopup(), second);
    // The end of the first chain is queued; the second menu's preparation is
    // sent straight to the owner on this thread.
    EXPECT_EQ(Log(), (std::vector<Received>{
                         {WMSG_INIT_MENU_POPUP, 0, static_cast<LPARAM>(first)},
                         {WMSG_INIT_MENU_POPUP, 0, static_cast<LPARAM>(second)},
                         {WMSG_END_TRACK_MENU, 0, static_cast<LPARAM>(first)},
                         {WMSG_MENU_POPUP_ENDED, static_cast<WPARAM>(first), 0},
                     }));
    int notAMenu = 0;
    EXPECT_EQ(TrackPopupMenu(reinterpret_cast<HMENU>(&notAMenu), 0, kX, kY, owner_),
              MENU_ERR_NOT_MENU);
}

TEST_F(MenuTracking, ArrowKeysAlsoReachTheOwnerButEscDoesNot) {
    ASSERT_EQ(Track(Numbered(3)), 0);
    Keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_ESCAPE});
    std::vector<WPARAM> keys;
    for (const Received& r : Log())
        if (r.message == WMSG_KEY_DOWN) keys.push_back(r.wParam);
    EXPECT_EQ(keys, std::vector<WPARAM>{menus_test::kDown});
}

TEST_F(MenuTracking, DestroyingOrChangingATrackedMenuEndsTheChainFirst) {
    const HMENU menu = Numbered(3);
    ASSERT_EQ(Track(menu), 0);
    Key(SDL_SCANCODE_DOWN);
    MenuItemInfo info = Text("Renamed", 100);
    info.mask = MENU_INFO_TYPE;
    ASSERT_EQ(SetMenuItemInfo(menu, 100, 0, &info), MENU_OK);
    EXPECT_EQ(GetMenuPopup(), HMENU(0)); // ended before the call returned
    Pump();
    EXPECT_EQ(Messages(),
              (std::vector<int>{WMSG_INIT_MENU_POPUP, WMSG_END_TRACK_MENU, WMSG_MENU_POPUP_ENDED}));
    Log().clear();
    ASSERT_EQ(Track(menu), 0);
    Forget(menu);
    EXPECT_EQ(DestroyMenu(menu), MENU_OK);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    Pump();
    EXPECT_EQ(Messages(),
              (std::vector<int>{WMSG_INIT_MENU_POPUP, WMSG_END_TRACK_MENU, WMSG_MENU_POPUP_ENDED}));
}

TEST_F(MenuTracking, FlagsDestroyTheMenuAndSendSystemCommands) {
    const HMENU destroyed = Numbered(2);
    Forget(destroyed);
    ASSERT_EQ(Track(destroyed, TPM_DESTROY), 0);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(IsMenu(destroyed), 0);

    ASSERT_EQ(Track(Numbered(2), TPM_SYS_COMMAND), 0);
    Keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Last(WMSG_SYS_COMMAND), (Received{WMSG_SYS_COMMAND, 100, 0}));
}

TEST_F(MenuTracking, ALongScrollingListKeepsTheHighlightInView) {
    TrackScrollingList();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 18; ++i)
        Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Popup()->scroll.firstVisible, 2);
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Popup()->scroll.firstVisible, 3);
    Key(SDL_SCANCODE_DOWN); // the last row
    EXPECT_EQ(Popup()->scroll.firstVisible, 4);
    Key(SDL_SCANCODE_DOWN); // wraps to the first row
    EXPECT_EQ(Popup()->scroll.firstVisible, 0);

    // The down arrow box moves the list one row, the track below the thumb
    // a page of eight, clamped to the end. Pressed and let go at once, so the
    // held arrow's repeat does not come in between.
    const menus::ScrollGeometry g = menus::ScrollBarGeometry(Popup());
    Press((g.down.left + g.down.right) / 2, (g.down.top + g.down.bottom) / 2);
    EXPECT_EQ(Popup()->scroll.firstVisible, 1);
    const menus::ScrollGeometry after = menus::ScrollBarGeometry(Popup());
    Press((after.track.left + after.track.right) / 2, after.track.bottom - 2);
    EXPECT_EQ(Popup()->scroll.firstVisible, 4);
    // The pointer over the scroll bar took the highlight; Down brings the
    // first row back into view.
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Popup()->scroll.firstVisible, 0);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Commands(), std::vector<int>{100});
}

// A held arrow box moves the list a row when pressed, then a row on each of
// the desktop's idle ticks: the first once the time-out (300 ms) has passed,
// then one every repeat period (50 ms), until the button comes up.
TEST_F(MenuTracking, AHeldArrowBoxRepeatsOnTheIdleTicksOfTheClock) {
    TrackScrollingList();
    ASSERT_FALSE(HasFatalFailure());
    const menus::ScrollGeometry g = menus::ScrollBarGeometry(Popup());
    const int x = (g.down.left + g.down.right) / 2, y = (g.down.top + g.down.bottom) / 2;
    MoveTo(x, y);
    Button(true, x, y);
    EXPECT_EQ(Popup()->scroll.firstVisible, 1);
    const struct {
        int64_t after;
        int firstVisible;
    } steps[] = {{299, 1}, {1, 2}, {49, 2}, {1, 3}};
    for (const auto& step : steps) {
        Advance(step.after);
        EXPECT_EQ(Popup()->scroll.firstVisible, step.firstVisible) << "after " << step.after;
    }
    Button(false, x, y);
    Advance(1000);
    EXPECT_EQ(Popup()->scroll.firstVisible, 3) << "the repeat ended with the release";
    Key(SDL_SCANCODE_ESCAPE);
}

} // namespace
