// Low-level events from SDL events injected into the host window: clicks,
// double clicks with and without a small move, the wheel, held keys and the
// key status word, and the messages the desktop is posted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "gui/engine/input_engine.h"
#include "base/config.h"
#include "gui/kernel/events.h"
#include "gui/kernel/message_queue.h"
#include "host/host_input.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/video.h"
#include "ov/window.h"
#include "support/gui_fixture.h"
#include "support/wait.h"

namespace {

struct Ev {
    int type, code, x, y, status;
};

void PushKey(Uint32 type, SDL_Scancode scancode) {
    ov_test::InjectKey(type == SDL_KEYDOWN, scancode);
}

void PushMotion(int x, int y) {
    ov_test::InjectMove(x, y);
}

void PushButton(Uint32 type, Uint8 button, int x, int y) {
    ov_test::InjectButton(type == SDL_MOUSEBUTTONDOWN, x, y, button);
}

void PushClick(Uint8 button, int x, int y) {
    PushButton(SDL_MOUSEBUTTONDOWN, button, x, y);
    PushButton(SDL_MOUSEBUTTONUP, button, x, y);
}

void PushWheel(int steps, int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = steps;
    ev.wheel.mouseX = x;
    ev.wheel.mouseY = y;
    ov_test::InjectEvent(ev);
}

// The layer read as the event thread reads it, by a reader thread of the
// fixture, on the stopped clock: time passes only when a test moves it.
class LowLevelEvents : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        screen_ = InitScreen() == 0;
        ResolveConfigPaths();
    }
    void SetUp() override {
        ASSERT_TRUE(screen_);
        ASSERT_EQ(InitLowLevelEvents(), 1);
        reader_ = std::thread([this] { ReadLoop(); });
    }
    void TearDown() override {
        stop_ = true;
        InterruptInputEngineWaitForStop();
        reader_.join();
        TerminateInputEngine();
    }

    void ReadLoop() {
        const ClockThread timed;
        while (!stop_) {
            const int ready = WaitInputEngine(7, 0);
            LowLevelEvent e{};
            if (ready < 0) continue;
            if (ready == 0) {
                if (ReadLowLevelEvent(&e, 0)) Keep(e);
                continue;
            }
            for (int source : {INPUT_SOURCE_MOUSE, INPUT_SOURCE_OTHER, INPUT_SOURCE_KEYBOARD})
                if ((ready & source) && ReadLowLevelEvent(&e, source)) Keep(e);
        }
    }
    // Time-out ticks are counted apart.
    void Keep(const LowLevelEvent& e) {
        std::lock_guard guard(lock_);
        if (e.type == 0) {
            timeouts_++;
            return;
        }
        events_.push_back(Ev{e.type, e.code, e.x, e.y, e.type == 2 ? e.status : e.y});
    }
    // What the reader made of the input given so far: it has taken every
    // record and waits again.
    std::vector<Ev> Read() {
        EXPECT_TRUE(ov_host::TakeQueuedHostEvents());
        EXPECT_TRUE(ov_host::WaitInputTaken(int(ov_test::kWaitBound.count())));
        std::lock_guard guard(lock_);
        std::vector<Ev> out;
        out.swap(events_);
        return out;
    }
    // What it made of the clock moving on by ms.
    std::vector<Ev> After(int64_t ms) {
        Read();
        AdvanceManualClock(ms);
        return Read();
    }
    int Timeouts() {
        std::lock_guard guard(lock_);
        return std::exchange(timeouts_, 0);
    }
    static std::vector<int> Codes(const std::vector<Ev>& events) {
        std::vector<int> codes;
        for (const Ev& e : events)
            codes.push_back(e.code);
        return codes;
    }

    static bool screen_;
    ov_test::StoppedClock clock_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<Ev> events_;
    int timeouts_ = 0;
};
bool LowLevelEvents::screen_ = false;

using V = std::vector<int>;

// Two presses are a double click when their stamps are at most the interval
// (300 ms) apart, whenever they are read.
TEST_F(LowLevelEvents, ADoubleClickIsTwoPressesWithinTheIntervalByTheClock) {
    const struct {
        int64_t apart;
        V second; // the second click's codes
    } cases[] = {{0, {3, 2}}, {250, {3, 2}}, {300, {3, 2}}, {301, {1, 2}}, {900, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        After(1000); // apart from the case before
        PushMotion(200, 100);
        PushClick(SDL_BUTTON_LEFT, 200, 100);
        EXPECT_EQ(Codes(Read()), (V{0, 1, 2}));
        After(c.apart);
        PushClick(SDL_BUTTON_LEFT, 200, 100);
        EXPECT_EQ(Codes(Read()), c.second);
        PushMotion(10, 10); // away, so that the next case starts afresh
        Read();
    }
}

TEST_F(LowLevelEvents, TwoQuickLeftClicksMakeADoubleClickUnlessThePointerMoved) {
    PushMotion(200, 100);
    PushClick(SDL_BUTTON_LEFT, 200, 100);
    EXPECT_EQ(Codes(Read()), (V{0, 1, 2}));
    After(250);
    PushClick(SDL_BUTTON_LEFT, 200, 100);
    EXPECT_EQ(Codes(Read()), (V{3, 2}));

    // Two pixels off still counts, three do not.
    After(1000);
    PushClick(SDL_BUTTON_LEFT, 200, 100);
    Read();
    After(100);
    PushMotion(202, 102);
    PushClick(SDL_BUTTON_LEFT, 202, 102);
    EXPECT_EQ(Codes(Read()), (V{0, 3, 2}));
    After(1000);
    PushClick(SDL_BUTTON_LEFT, 202, 102);
    Read();
    After(100);
    PushMotion(205, 102);
    PushClick(SDL_BUTTON_LEFT, 205, 102);
    EXPECT_EQ(Codes(Read()), (V{0, 1, 2}));
    // A slow second click is a plain click.
    After(900);
    PushClick(SDL_BUTTON_LEFT, 205, 102);
    EXPECT_EQ(Codes(Read()), (V{1, 2}));
}

TEST_F(LowLevelEvents, ASlowRightClickClearsTheStampSoTheThirdIsPlain) {
    PushMotion(10, 10);
    PushClick(SDL_BUTTON_RIGHT, 10, 10);
    const auto first = Read();
    After(1000);
    PushClick(SDL_BUTTON_RIGHT, 10, 10);
    const auto second = Read();
    After(100);
    PushClick(SDL_BUTTON_RIGHT, 10, 10);
    const auto third = Read();
    EXPECT_EQ(Codes(first), (V{0, 0x10, 0x20}));
    EXPECT_EQ(Codes(second), (V{0x10, 0x20}));
    EXPECT_EQ(Codes(third), (V{0x10, 0x20}));
}

TEST_F(LowLevelEvents, WheelStepsAndTheStatusWord) {
    PushMotion(50, 60);
    PushWheel(-1, 50, 60);
    PushWheel(1, 50, 60);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    PushWheel(-1, 50, 60); // while the left button is held: its up
    const auto events = Read();
    EXPECT_EQ(Codes(events), (V{0, 0x100, 0x200, 1, 2}));
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].status & 0xF000, int(KS_WHEEL));
    EXPECT_EQ(events[3].status & 0xF000, int(KS_LEFTBUTTON));
    // Codes with a 0xF000 bit ask the last buttons (the wheel step's 8).
    EXPECT_EQ(GetKeyStatus(0xF800), ENGINE_WHEEL_A);
    EXPECT_EQ(GetKeyStatus(0xF400), 0);
    EXPECT_EQ(GetKeyStatus(0x0800), 0); // neither a button code nor a key
}

TEST_F(LowLevelEvents, KeysCarryTheModifierAndLockStatus) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
    PushKey(SDL_KEYUP, SDL_SCANCODE_A);
    PushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK);
    PushKey(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RCTRL);
    const auto events = Read();
    ASSERT_EQ(events.size(), 7u);
    const struct {
        int code, scancode, status;
    } expected[] = {
        {1, 42, int(KS_LEFTSHIFT)},          {1, 30, int(KS_LEFTSHIFT)},
        {2, 30, int(KS_LEFTSHIFT)},          {2, 42, 0},
        {1, 58, int(KS_CAPSLOCK | 0x40000)}, // LED mask of the toggle above bit 16
        {2, 58, int(KS_CAPSLOCK | 0x40000)}, {1, 97, int(KS_CAPSLOCK | KS_RIGHTCTRL | 0x40000)},
    };
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(events[i].type, 1) << i;
        EXPECT_EQ(events[i].code, expected[i].code) << i;
        EXPECT_EQ(events[i].x, expected[i].scancode) << i;
        EXPECT_EQ(events[i].status, expected[i].status) << i;
    }
    EXPECT_NE(GetKeyStatus(97), 0);
    EXPECT_EQ(GetKeyStatus(30), 0);
    EXPECT_EQ(GetKeyStatus(256), 0);
    EXPECT_EQ(GetShiftKeyStatus(), KS_CAPSLOCK | KS_RIGHTCTRL | 0x40000u);
}

// A held key repeats once the time-out (300 ms) has passed since it went
// down, then every repeat period (50 ms), until it goes up.
TEST_F(LowLevelEvents, AHeldKeyRepeatsAfterTheTimeOutThenAtTheRate) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
    const auto down = Read();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].status & int(KS_REPEATED), 0);
    const struct {
        int64_t after;
        size_t repeats;
    } steps[] = {{299, 0}, {1, 1}, {49, 0}, {1, 1}, {50, 1}, {200, 4}};
    for (const auto& step : steps) {
        const auto events = After(step.after);
        ASSERT_EQ(events.size(), step.repeats) << "after " << step.after;
        for (const Ev& e : events) {
            EXPECT_EQ(e.code, 1);
            EXPECT_EQ(e.x, 108);
            EXPECT_EQ(e.status & int(KS_REPEATED), int(KS_REPEATED));
        }
    }
    PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN);
    EXPECT_EQ(Codes(Read()), (V{2}));
    // Afterwards only time-out ticks come, one per time-out.
    Timeouts();
    EXPECT_TRUE(After(900).empty());
    EXPECT_EQ(Timeouts(), 3);
}

TEST_F(LowLevelEvents, ALatePressAndReleaseOfOneKeyAreBothSeen) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_B);
    PushKey(SDL_KEYUP, SDL_SCANCODE_B);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_B);
    PushKey(SDL_KEYUP, SDL_SCANCODE_B);
    EXPECT_EQ(Codes(Read()), (V{1, 2, 1, 2}));
}

TEST_F(LowLevelEvents, TheSettingsTakeTheTimeOutPairOnlyTogether) {
    const EventSettings s = GetEventSettings();
    EXPECT_EQ(s.doubleClickTicks, 30);
    EXPECT_EQ(s.timeoutUsec, 300000);
    EXPECT_EQ(s.repeatUsec, 50000);
    EXPECT_EQ(InputEventTimeoutMs(), 300);
}

// PostLowLevelEvent into a queue standing in for the desktop's.
class PostedEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        queue_ = NewMessageQueue();
        saved_ = g_desktopQueue;
        g_desktopQueue = queue_;
    }
    void TearDown() override {
        g_desktopQueue = saved_;
        DeleteMessageQueue(queue_);
    }
    std::vector<MessageRecord> Posted() {
        std::vector<MessageRecord> out;
        for (int i = queue_->readPos; i != queue_->writePos; i = (i + 1) % queue_->ringSize)
            out.push_back(queue_->ring[i]);
        return out;
    }
    MessageQueue* queue_ = nullptr;
    MessageQueue* saved_ = nullptr;
};

TEST_F(PostedEvents, AButtonAtANewPlaceIsPrecededByAMove) {
    const LowLevelEvent events[] = {{2, 0, 1, 10, 20, int(KS_LEFTBUTTON)},
                                    {2, 0, 2, 10, 20, 0},
                                    {2, 0, 0x10, 30, 40, int(KS_RIGHTBUTTON)},
                                    {1, 0, 1, 30, int(KS_LEFTSHIFT), 0},
                                    {1, 0, 2, 30, 0, 0}};
    for (const LowLevelEvent& e : events)
        PostLowLevelEvent(&e);
    const auto posted = Posted();
    const struct {
        int message;
        WPARAM wParam;
        LPARAM lParam;
    } expected[] = {{WMSG_MOUSE_MOVE, KS_LEFTBUTTON, 20 << 16 | 10},
                    {WMSG_LBUTTON_DOWN, KS_LEFTBUTTON, 20 << 16 | 10},
                    {WMSG_LBUTTON_UP, 0, 20 << 16 | 10},
                    {WMSG_MOUSE_MOVE, KS_RIGHTBUTTON, 40 << 16 | 30},
                    {WMSG_RBUTTON_DOWN, KS_RIGHTBUTTON, 40 << 16 | 30},
                    {WMSG_KEY_DOWN, 30, KS_LEFTSHIFT},
                    {WMSG_KEY_UP, 30, 0}};
    ASSERT_EQ(posted.size(), std::size(expected));
    for (size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(posted[i].hwnd, __ov_hwnd_desktop) << i;
        EXPECT_EQ(posted[i].message, expected[i].message) << i;
        EXPECT_EQ(posted[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(posted[i].lParam, expected[i].lParam) << i;
    }
}

TEST_F(PostedEvents, TimeOutTicksBecomeDesktopIdleMessages) {
    const LowLevelEvent tick{0, 3, 0, 0, 0, 0};
    PostLowLevelEvent(&tick);
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WMSG_DESKTOP_IDLE);
    EXPECT_EQ(posted[0].wParam, 3u);
}

} // namespace
