/*
 * Checks the toolkit's timers by moving a stopped clock by hand, so that no expectation depends on
 * real time. Each fixture test installs timers on a bare main window, advances the clock in steps
 * of kTickMs and then drains the window's queue to see which timer ids arrived. Advancing the
 * clock returns only when the due timers have fired, so a drain straight after it sees the
 * complete result. The two plain TEST cases look at the tick counter instead: its wrap, and its
 * pace against the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/kernel/desktop.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_record.h"
#include "support/recorder.h"
#include "support/test_windows.h"
#include "support/wait.h"

using namespace ov_test;

namespace {

// One timer cycle on the stopped clock: the timer thread advances the tick
// and the desktop has fired the due timers when it returns.
void DesktopStep() {
    AdvanceToolkitClock(kTickMs);
}

// Drains the queue until nothing is left and returns the timer ids in delivery order. Messages of
// other kinds are taken out and dropped as well, so call it only when they no longer matter.
std::vector<WPARAM> TakeTimerIds(HWND window) {
    std::vector<WPARAM> ids;
    MessageRecord msg;
    while (PeekMessage(&msg, window, 0, 0, 1))
        if (msg.message == WMSG_TIMER) ids.push_back(msg.wParam);
    return ids;
}

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override { window = MakeBareMainWindow(RecordingProc); }
    void TearDown() override {
        // Id 0 removes every timer of the window. This comes before the window is freed, so no
        // slot still names it.
        KillTimer(window, 0);
        FreeBareWindow(window);
    }
    // Members are built in this order and destroyed in reverse, so the clock already stands when
    // the message layer starts and still stands when it ends.
    StoppedClock clock;
    MessageLayer layer{true};
    HWND window = 0;
};

TEST_F(TimerTest, SetTimerRefusals) {
    EXPECT_EQ(SetTimer(window, 5, 10), 1);
    // A timer is identified by window and id together: the same pair is refused, while id 6 on the
    // same window is accepted.
    EXPECT_EQ(SetTimer(window, 5, 10), 0) << "same window and id";
    EXPECT_EQ(SetTimer(window, 6, 10), 1);
    for (HWND bad : {HWND_NULL, HWND_INVALID, __ov_hwnd_desktop})
        EXPECT_EQ(SetTimer(bad, 1, 1), 0);
    EXPECT_EQ(IsTimerInstalled(window, 5), 1);
    EXPECT_EQ(IsTimerInstalled(window, 7), 0);
}

TEST_F(TimerTest, TableOfThirtyTwoSlotsAndReuseOfTheFreedOne) {
    for (int id = 1; id <= 32; ++id)
        ASSERT_EQ(SetTimer(window, id, 1), 1) << id;
    EXPECT_EQ(SetTimer(window, 33, 1), 0);
    EXPECT_EQ(HaveFreeTimer(), 0);
    // Ids were handed out from 1 into slots counted from 0, so id 20 sits in slot 19. The next
    // SetTimer has only that slot to take.
    EXPECT_EQ(KillTimer(window, 20), 1); // slot 19
    EXPECT_EQ(HaveFreeTimer(), 1);
    ASSERT_EQ(SetTimer(window, 99, 1), 1);
    HWND owner;
    int id;
    ASSERT_TRUE(GetTimerSlotInfo(19, &owner, &id));
    EXPECT_EQ(id, 99);

    // Every slot, the high ones included, is delivered in slot order.
    DesktopStep();
    std::vector<WPARAM> expected;
    // Delivery follows slots, not ids or age: 99 was installed last but comes twentieth, between
    // 19 and 21.
    for (int i = 1; i <= 32; ++i)
        expected.push_back(i == 20 ? 99 : i);
    EXPECT_EQ(TakeTimerIds(window), expected);
}

TEST_F(TimerTest, FiringsMergeIntoOneMessageAndKeepTheRemainder) {
    ASSERT_EQ(SetTimer(window, 0x2000, 10), 1);
    for (int i = 0; i < 9; ++i)
        DesktopStep();
    EXPECT_TRUE(TakeTimerIds(window).empty());
    // These steps bring the total to 30, so the timer falls due at steps 10, 20 and 30, yet only
    // one message waits. Ten more steps bring exactly one again.
    for (int i = 0; i < 21; ++i) // the owner is busy for three intervals
        DesktopStep();
    EXPECT_EQ(TakeTimerIds(window), std::vector<WPARAM>{0x2000});
    for (int i = 0; i < 10; ++i)
        DesktopStep();
    EXPECT_EQ(TakeTimerIds(window), std::vector<WPARAM>{0x2000});
}

TEST_F(TimerTest, IntervalZeroFiresOnEveryStep) {
    ASSERT_EQ(SetTimer(window, 1, 0), 1);
    for (int i = 0; i < 3; ++i) {
        DesktopStep();
        EXPECT_EQ(TakeTimerIds(window), std::vector<WPARAM>{1});
    }
}

TEST_F(TimerTest, KillAndResetRemoveAPendingMessage) {
    ASSERT_EQ(SetTimer(window, 1, 1), 1);
    ASSERT_EQ(SetTimer(window, 2, 1), 1);
    ASSERT_EQ(SetTimer(window, 3, 1), 1);
    DesktopStep();
    EXPECT_EQ(ResetTimer(window, 1, 5), 1);
    EXPECT_EQ(KillTimer(window, 2), 1);
    // All three timers fired in the single step. The reset dropped the waiting message of 1 and
    // the kill that of 2, which leaves 3.
    EXPECT_EQ(TakeTimerIds(window), std::vector<WPARAM>{3});
    EXPECT_EQ(ResetTimer(window, 2, 5), 0);

    EXPECT_EQ(KillTimer(window, 0), 1);
    EXPECT_EQ(KillTimer(window, 0), 0);
    EXPECT_EQ(IsTimerInstalled(window, 1), 0);
    EXPECT_EQ(IsTimerInstalled(window, 3), 0);
}

TEST_F(TimerTest, ThrowingAwayClearsTheWindowsPendingTimers) {
    HWND control = MakeBareControl(window, RecordingProc);
    ASSERT_EQ(SetTimer(control, 1, 0), 1);
    DesktopStep();
    // The message belongs to the control but is thrown away through its main window.
    EXPECT_EQ(ThrowAwayMessages(window), 0);
    EXPECT_TRUE(TakeTimerIds(window).empty());
    EXPECT_EQ(IsTimerInstalled(control, 1), 1) << "the slot stays installed";
    KillTimer(control, 0);
    FreeBareWindow(control);
}

TEST(TimerTick, WrapsAfterTenMillion) {
    struct Case {
        uint32_t before, after;
    };
    // 10000000 is itself a valid tick; only the advance after it goes to 0.
    for (Case c :
         {Case{0, 10}, Case{9999980, 9999990}, Case{9999990, 10000000}, Case{10000000, 0}}) {
        SetTickCountForTest(c.before);
        AdvanceTimerTick();
        EXPECT_EQ(GetTickCount(), c.after);
    }
}

TEST(TimerThread, AdvancesTheTickByTenEveryHundredMillisecondsOfTheClock) {
    StoppedClock clock;
    MessageLayer layer(true);
    const struct {
        int64_t advance;
        // The ticks are running totals. The advance of 250 goes from 200 to 450 and adds two whole
        // steps; the 50 left over is kept, and the next 50 completes the fifth step.
        DWORD ticks;
    } steps[] = {{0, 0}, {99, 0}, {1, 10}, {100, 20}, {250, 40}, {50, 50}};
    for (const auto& step : steps) {
        AdvanceToolkitClock(step.advance);
        EXPECT_EQ(GetTickCount(), step.ticks) << "after " << step.advance;
    }
}

// Real time passes unnoticed while the clock stands: nothing is due until the
// test moves it.
TEST_F(TimerTest, NothingFiresUntilTheClockIsMoved) {
    ASSERT_EQ(SetTimer(window, 1, 1), 1);
    ASSERT_EQ(SetTimer(window, 2, 3), 1);
    SettleDesktop();
    EXPECT_TRUE(TakeTimerIds(window).empty());
    EXPECT_EQ(GetTickCount(), 0u);
    AdvanceToolkitClock(kTickMs - 1);
    EXPECT_TRUE(TakeTimerIds(window).empty());
    AdvanceToolkitClock(1);
    EXPECT_EQ(TakeTimerIds(window), std::vector<WPARAM>{1});
    AdvanceToolkitClock(2 * kTickMs);
    // Timer 1 fell due at steps 2 and 3 and merged into one message; timer 2 fell due at step 3.
    EXPECT_EQ(TakeTimerIds(window), (std::vector<WPARAM>{1, 2}));
}

// Interval 3 is three steps; a reset starts counting again, a kill stops it.
TEST_F(TimerTest, IntervalsCountInStepsAndResetStartsAgain) {
    ASSERT_EQ(SetTimer(window, 7, 3), 1);
    const struct {
        int64_t advance;
        bool fires;
    } before[] = {{200, false}, {100, true}, {200, false}, {100, true}};
    for (const auto& step : before) {
        AdvanceToolkitClock(step.advance);
        EXPECT_EQ(!TakeTimerIds(window).empty(), step.fires) << step.advance;
    }
    // This stops at two of three steps. Had the reset kept that count, the next 100 would have
    // fired the timer.
    AdvanceToolkitClock(200);
    ASSERT_EQ(ResetTimer(window, 7, 2), 1); // two steps from here, not one
    AdvanceToolkitClock(100);
    EXPECT_TRUE(TakeTimerIds(window).empty());
    AdvanceToolkitClock(100);
    EXPECT_EQ(TakeTimerIds(window), std::vector<WPARAM>{7});
    ASSERT_EQ(KillTimer(window, 7), 1);
    AdvanceToolkitClock(1000);
    EXPECT_TRUE(TakeTimerIds(window).empty());
}

} // namespace
