// Right clicks hammered at a tracked pop-up while its owner destroys and
// rebuilds the menu on every right release (as the live view does) and also
// on its own: the desktop thread must never read a record that the owner's
// thread has freed or is changing. Run under ASan and ThreadSanitizer.
#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "menus_fixture.h"

namespace {

using menus_test::MenusTest;
using menus_test::OnRightRelease;

constexpr int kX = 300, kY = 200;
constexpr int kRounds = 60;

class MenuHammer : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        self_ = this;
        // Row geometry once, before any pop-up is tracked.
        menus::PopupTrackRecord* probe = menus::AllocTrackRecord();
        ASSERT_NE(probe, nullptr);
        const HMENU sample = Build();
        probe->head.rc = RECT{kX, kY, kX, kY};
        probe->first = menus::ItemOf(sample);
        LayoutPopupMenu(&probe->head);
        rowHeight_ = menus::ItemOf(sample)->height;
        right_ = probe->head.rc.right;
        menus::FreeTrackRecord(probe);
        DestroyMenu(sample);
    }
    void TearDown() override {
        OnRightRelease() = nullptr;
        if (menu_) DestroyMenu(menu_);
        menu_ = 0;
        MenusTest::TearDown();
    }

    HMENU Build() {
        MenuItemInfo head = Text("head", 0);
        const HMENU subHead = CreatePopupMenu(&head);
        for (int i = 0; i < 4; ++i) {
            const MenuItemInfo row = Text("Channel", 200 + i);
            InsertMenuItem(subHead, i, 1, &row);
        }
        const HMENU sub = StripPopupHead(subHead);
        const HMENU popup = CreatePopupMenu(&head);
        const MenuItemInfo rows[] = {Text("Full screen", 1), Text("Screen layout", 2, 0, sub),
                                     Text("Playback", 3), Separator(), Text("Main menu", 4)};
        for (int i = 0; i < 5; ++i)
            InsertMenuItem(popup, i, 1, &rows[i]);
        return StripPopupHead(popup);
    }

  public:
    void Rebuild() {
        if (menu_) {
            EXPECT_EQ(DestroyMenu(menu_), MENU_OK);
        }
        menu_ = Build();
        ++rebuilt_;
        EXPECT_EQ(TrackPopupMenu(menu_, 0, kX, kY, owner_), 0);
    }

  protected:
    POINT Row(int i) const {
        const int top = kY + GetWindowElementMetricsEx(0, WMM_MENUTOPMARGIN);
        return POINT{kX + 40, top + i * rowHeight_ + rowHeight_ / 2};
    }
    // A pointer move straight into the input queue.
    void PushMove(POINT p) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = p.x;
        ev.motion.y = p.y;
        Push(ev);
    }
    // Events straight into the input queue, the owner pumping only now and then.
    void Burst(int round) {
        for (int i : {0, 1, 2, 4})
            PushMove(Row(i));
        PushMove(POINT{right_ + 30, Row(1 + round % 3).y});
        const POINT at = Row(round % 5);
        Button(true, at.x, at.y, SDL_BUTTON_RIGHT, false);
        Button(false, at.x, at.y, SDL_BUTTON_RIGHT, false);
    }

  public:
    static inline MenuHammer* self_ = nullptr;
    HMENU menu_ = 0;
    int rebuilt_ = 0;
    int rightReleases_ = 0;
    int rowHeight_ = 0;
    int right_ = 0;
};

TEST_F(MenuHammer, RightClicksAndDestroyWhileTrackedRunClean) {
    ASSERT_GT(rowHeight_, 0);
    OnRightRelease() = [] {
        ++self_->rightReleases_;
        self_->Rebuild();
    };
    Rebuild();
    for (int round = 0; round < kRounds; ++round) {
        Burst(round);
        // The owner also throws its menu away unprompted now and then.
        if (round % 4 == 3) Rebuild();
        // Every other round the owner handles only what has come so far,
        // while the desktop is still at the rest.
        if (round % 2)
            ov_test::PumpQueue();
        else
            Pump();
    }
    Pump();
    // Right releases over the pop-up reached the owner, which rebuilt there.
    EXPECT_GT(rightReleases_, kRounds / 4);
    EXPECT_GE(rebuilt_, kRounds / 4 + rightReleases_);
    EXPECT_EQ(DestroyMenu(menu_), MENU_OK);
    menu_ = 0;
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    // The chain ended before every destruction: nothing is left tracked.
    EXPECT_EQ(TrackPopupMenu(Build(), TPM_DESTROY, kX, kY, owner_), 0);
    Pump();
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
}

// The owner's thread moves the highlight while the pointer moves it on the
// desktop thread: only the desktop changes and draws rows, so the two never
// touch a row at once, and the last request wins once the events are done.
TEST_F(MenuHammer, HighlightAskedWhileThePointerMovesRunsClean) {
    menu_ = Build();
    ASSERT_EQ(TrackPopupMenu(menu_, 0, kX, kY, owner_), 0);
    Pump();
    const int ids[] = {1, 3, 4};
    for (int round = 0; round < kRounds; ++round) {
        for (int i : {0, 2, 4})
            PushMove(Row(i));
        EXPECT_EQ(SetMenuItemHilight(menu_, ids[round % 3]), MENU_OK);
    }
    Pump();
    EXPECT_EQ(SetMenuItemHilight(menu_, 3), MENU_OK);
    for (int position = 0; position < 5; ++position) {
        MenuItemInfo info{};
        info.mask = MENU_INFO_STATE;
        ASSERT_EQ(GetMenuItemInfo(menu_, position, 1, &info), MENU_OK);
        EXPECT_EQ((info.state & MENU_STATE_HILITE) != 0, position == 2) << "row " << position;
    }
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
}

} // namespace
