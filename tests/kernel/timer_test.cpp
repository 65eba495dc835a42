#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_record.h"
#include "support/recorder.h"
#include "support/test_windows.h"

using namespace ov_test;

namespace {

// One timer cycle driven by hand: the tick advances, the desktop takes its
// timer message and fires the due timers; the send round trip after the mask
// was taken guarantees the desktop has finished that step.
void DesktopStep() {
    AdvanceTimerTick();
    while (g_desktopQueue.load()->timerMask.load() != 0)
        std::this_thread::yield();
    SendMessage(__ov_hwnd_desktop, WMSG_USER, 0, 0);
}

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
        KillTimer(window, 0);
        FreeBareWindow(window);
    }
    MessageLayer layer;
    HWND window = 0;
};

TEST_F(TimerTest, SetTimerRefusals) {
    EXPECT_EQ(SetTimer(window, 5, 10), 1);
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
    for (int i = 1; i <= 32; ++i)
        expected.push_back(i == 20 ? 99 : i);
    EXPECT_EQ(TakeTimerIds(window), expected);
}

TEST_F(TimerTest, FiringsMergeIntoOneMessageAndKeepTheRemainder) {
    ASSERT_EQ(SetTimer(window, 0x2000, 10), 1);
    for (int i = 0; i < 9; ++i)
        DesktopStep();
    EXPECT_TRUE(TakeTimerIds(window).empty());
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
    for (Case c :
         {Case{0, 10}, Case{9999980, 9999990}, Case{9999990, 10000000}, Case{10000000, 0}}) {
        SetTickCountForTest(c.before);
        AdvanceTimerTick();
        EXPECT_EQ(GetTickCount(), c.after);
    }
}

TEST(TimerThread, AdvancesTheTickInStepsOfTen) {
    MessageLayer layer(true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetTickCount() < 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    DWORD ticks = GetTickCount();
    EXPECT_GE(ticks, 20u);
    EXPECT_EQ(ticks % 10, 0u);
}

} // namespace
