// Input engines: the "Win" engine over the host's input records, the dummy
// engine, the selection from the configuration and the mouse calibration.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "base/clock.h"
#include "support/etc_fixture.h"
#include "gui/engine/input_engine.h"
#include "base/config.h"
#include "gui/kernel/cursor_internal.h"
#include "host/host_input.h"
#include "support/gui_fixture.h"
#include "support/wait.h"

namespace {

// Puts hand-made SDL events into the host's input queue and reads them back through an engine's
// function table: the wait names the source that has a record, an update takes one record, and the
// getters report the resulting state. The running engine is the global CurrentInputEngine, so
// tests that start one also terminate it. The pointer transform and the resource root are global
// as well and are reset in the fixtures' TearDown. Calibration extends the Win engine's fixture by
// reading positions through the cursor, where the transform takes effect.
void QueueEvent(SDL_Event ev) {
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs on.
    ASSERT_TRUE(ov_host::QueueSdlInputEvent(&ev));
}

// Any type other than SDL_KEYDOWN queues a release.
void QueueKey(Uint32 type, SDL_Scancode scancode) {
    QueueEvent(ov_test::KeyEvent(type == SDL_KEYDOWN, scancode));
}

void QueueMotion(int x, int y) {
    QueueEvent(ov_test::MoveEvent(x, y));
}

void QueueButton(Uint32 type, Uint8 button, int x, int y) {
    QueueEvent(ov_test::ButtonEvent(type == SDL_MOUSEBUTTONDOWN, x, y, button));
}

// Negative steps arrive as ENGINE_WHEEL_A and positive ones as ENGINE_WHEEL_B.
void QueueWheel(int steps, int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = steps;
    ev.wheel.mouseX = x;
    ev.wheel.mouseY = y;
    QueueEvent(ev);
}

class WinEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(StartInputEngine("Win", "/dev/mouse", "imps2"), 0);
        engine_ = CurrentInputEngine;
        ASSERT_EQ(engine_, WinInputEngine());
    }
    void TearDown() override {
        TerminateInputEngine();
        // Without this a calibration would carry over into the next test's positions.
        SetPointerTransform(nullptr);
    }
    // With the default of 0 the call only polls. The seconds are fixed at 0, so usec has to stay
    // below 1000000.
    int Wait(long usec = 0) {
        timeval t{0, static_cast<suseconds_t>(usec)};
        return engine_->wait_event(7, 0, nullptr, nullptr, &t);
    }
    InputEngine* engine_ = nullptr;
};

TEST_F(WinEngine, InitFillsTheSlotsOfTheTable) {
    EXPECT_STREQ(engine_->engine_name, "Win");
    EXPECT_STREQ(engine_->mouse_device, "/dev/mouse");
    EXPECT_NE(engine_->update_mouse, nullptr);
    EXPECT_NE(engine_->wait_event, nullptr);
    // These slots stay null in this engine, so a caller must test them before calling through
    // them.
    EXPECT_EQ(engine_->set_mouse_xy, nullptr);
    EXPECT_EQ(engine_->set_mouse_range, nullptr);
    EXPECT_EQ(engine_->set_leds, nullptr);
    EXPECT_EQ(engine_->update_other, nullptr);
}

// If one update took both records, the press would be overwritten by the release and never be
// seen.
TEST_F(WinEngine, QuickPressAndReleaseArriveOneUpdateEach) {
    QueueKey(SDL_KEYDOWN, SDL_SCANCODE_UP);
    QueueKey(SDL_KEYUP, SDL_SCANCODE_UP);
    EXPECT_EQ(Wait(), INPUT_SOURCE_KEYBOARD);
    EXPECT_EQ(engine_->update_keyboard(), ENGINE_KEY_STATES);
    // The pointer is fetched once and read again after the second update, so it must refer to the
    // engine's live table and not to a snapshot.
    const uint8_t* keys = engine_->get_keyboard_state();
    EXPECT_EQ(keys[103], 1); // the Up arrow's own entry, not the keypad 8's
    EXPECT_EQ(keys[72], 0);
    EXPECT_EQ(Wait(), INPUT_SOURCE_KEYBOARD); // signalled again for the second record
    EXPECT_EQ(engine_->update_keyboard(), ENGINE_KEY_STATES);
    EXPECT_EQ(keys[103], 0);
    EXPECT_EQ(Wait(), 0);
}

TEST_F(WinEngine, ButtonsMapToEngineBitsAndPositionsStayInsideTheScreen) {
    QueueMotion(100, 50);
    QueueButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    QueueButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2000, 50); // outside: position kept
    QueueButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -5, 50);
    QueueButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8);
    QueueWheel(-1, 7, 8);
    QueueMotion(9, 9); // after a wheel step every update reports it
    QueueWheel(1, 9, 9);
    // One row per queued event. The button value holds one button at a time: the right press
    // replaces the left one, although no left release was queued, and the right release gives 0.
    // The press at x 2000 and the release at x -5 both leave the position at 100, 50.
    const struct {
        int x, y, buttons;
    } expected[] = {
        {100, 50, 0},           {100, 50, ENGINE_BUTTON_LEFT}, {100, 50, ENGINE_BUTTON_RIGHT},
        {100, 50, 0},           {7, 8, ENGINE_BUTTON_MIDDLE},  {7, 8, ENGINE_WHEEL_A},
        {9, 9, ENGINE_WHEEL_A}, {9, 9, ENGINE_WHEEL_B}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Wait(), INPUT_SOURCE_MOUSE) << i;
        EXPECT_EQ(engine_->update_mouse(), 1);
        // Starting at -1 makes an output that was never written show up as a mismatch.
        int x = -1, y = -1;
        engine_->get_mouse_xy(&x, &y);
        EXPECT_EQ(x, expected[i].x) << i;
        EXPECT_EQ(y, expected[i].y) << i;
        EXPECT_EQ(engine_->get_mouse_button(), expected[i].buttons) << i;
    }
    EXPECT_EQ(Wait(), 0);
}

// Runs the engine's wait on a thread of its own on the stopped clock; once it
// waits, the clock moves on to a millisecond before wholeMs (the wait must not
// end yet), then to wholeMs. The wait's answer.
int WaitOnTheClock(InputEngine* engine, timeval* timeout, int64_t wholeMs) {
    // -2 stands for a wait that has not returned yet, distinct from the 0 that the callers expect.
    std::atomic<int> answer{-2};
    std::atomic<pid_t> tid{0};
    std::thread waiter([&] {
        // The waiter stores its own kernel thread id, which the check for a blocked thread needs;
        // 0 means that it has not started.
        tid = gettid();
        answer = engine->wait_event(7, 0, nullptr, nullptr, timeout);
    });
    // The clock may move only once the waiter is blocked. A wait that began later would count from
    // the advanced time and still be waiting at the join. A failure here does not return, because
    // the thread has to be joined before it is destroyed.
    EXPECT_TRUE(ov_test::WaitUntil([&] { return tid != 0 && ov_test::ThreadBlocked(tid); }));
    // For a wholeMs of 80 the clock moves by 79 and then by 1.
    AdvanceManualClock(wholeMs - 1);
    EXPECT_EQ(answer.load(), -2) << "the wait ended before its time";
    AdvanceManualClock(1);
    waiter.join();
    return answer;
}

TEST_F(WinEngine, TheWaitHonoursItsTimeOut) {
    ov_test::StoppedClock clock;
    timeval t{0, 80000};
    EXPECT_EQ(WaitOnTheClock(engine_, &t, 80), 0);
    // The time left is written back into the caller's timeval, and none remains.
    EXPECT_EQ(t.tv_usec, 0);
}

TEST(DummyEngine, ReportsNothingAndSleepsInItsWait) {
    ASSERT_EQ(StartInputEngine("dummy", "/dev/null", "none"), 0);
    InputEngine* e = CurrentInputEngine;
    ASSERT_EQ(e, DummyInputEngine());
    EXPECT_EQ(e->update_mouse(), 1);
    int x = -1, y = -1;
    e->get_mouse_xy(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(e->get_mouse_button(), 0);
    EXPECT_EQ(e->update_keyboard(), 0);
    // Nothing is checked after these two calls; the slots only have to be callable here, unlike in
    // the Win engine.
    e->set_mouse_xy(5, 5);
    e->set_leds(7);
    {
        // 300 ms whatever it is asked.
        ov_test::StoppedClock clock;
        timeval t{0, 1000};
        EXPECT_EQ(WaitOnTheClock(e, &t, 300), 0);
    }
    TerminateInputEngine();
    // An unknown name keeps the current engine.
    ASSERT_EQ(StartInputEngine("joystick", "", ""), 0);
    // The start still answers 0 for an unknown name, so success alone does not prove that the
    // named engine was chosen.
    EXPECT_EQ(CurrentInputEngine, DummyInputEngine());
    TerminateInputEngine();
    EXPECT_EQ(FindInputEngine("Win"), WinInputEngine());
    // The look-up by name is case-sensitive.
    EXPECT_EQ(FindInputEngine("win"), nullptr);
}

// Selection from a copy of the configuration with changed keys.
class EngineSelection : public ::testing::Test {
  protected:
    // The paths are resolved again after the root is reset, so that later tests do not keep using
    // the temporary directory's configuration.
    void TearDown() override {
        TerminateInputEngine();
        SetResourceRoot(nullptr);
        ResolveConfigPaths();
    }
    // The text is appended to an open [system] section, so it must consist of whole key lines.
    // gal_engine is supplied here, which leaves the input keys as the only thing that varies.
    void UseSystemSection(const std::string& system) {
        // The result is ignored because a test may call this several times, and the directory then
        // exists already.
        mkdir((dir_.Path() + "/conf").c_str(), 0755);
        etc_test::WriteFile(dir_.File("conf/1024x768.cfg"),
                            "[system]\ngal_engine=windib\n" + system);
        SetResourceRoot(dir_.Path().c_str());
        ASSERT_EQ(ResolveConfigPaths(), 1);
    }
    etc_test::TempDir dir_;
};

// The three keys have to be present, but their values do not count: dummy and /dev/input/mice
// still give the Win engine on /dev/mouse.
TEST_F(EngineSelection, TheWinEngineRunsWhateverTheKeysName) {
    UseSystemSection("ial_engine=dummy\nmdev=/dev/input/mice\nmtype=IMPS2\n");
    EXPECT_EQ(InitInputEngine(), 0);
    EXPECT_EQ(CurrentInputEngine, WinInputEngine());
    EXPECT_STREQ(CurrentInputEngine->mouse_device, "/dev/mouse");
}

TEST_F(EngineSelection, AMissingKeyFailsWithMinus18) {
    // The sections leave out ial_engine, mdev and mtype in turn.
    for (const char* section : {"mdev=/dev/input/mice\nmtype=IMPS2\n",
                                "ial_engine=Win\nmtype=IMPS2\n", "ial_engine=Win\nmdev=x\n"}) {
        SCOPED_TRACE(section);
        UseSystemSection(section);
        EXPECT_EQ(InitInputEngine(), -18);
    }
}

// A pointer transform installed by the calibration, read through the cursor.
class Calibration : public WinEngine {
  protected:
    // Takes a raw device position and returns what the cursor makes of it. The raw point must lie
    // inside the screen, or the engine keeps its earlier position and the answer belongs to
    // another point.
    POINT Through(int x, int y) {
        QueueMotion(x, y);
        EXPECT_EQ(Wait(), INPUT_SOURCE_MOUSE);
        engine_->update_mouse();
        int px = 0, py = 0, buttons = 0;
        UpdateCursorFromEngine(&px, &py, &buttons);
        return POINT{px, py};
    }
};

TEST_F(Calibration, EqualPointsMapEveryPointToItself) {
    // The four corners in order around the rectangle, then the centre.
    const POINT same[5] = {{0, 0}, {1000, 0}, {1000, 700}, {0, 700}, {500, 350}};
    ASSERT_EQ(SetMouseCalibrationParameters(same, same), 1);
    for (POINT p : {POINT{0, 0}, POINT{123, 456}, POINT{1000, 700}, POINT{7, 699}}) {
        const POINT q = Through(p.x, p.y);
        EXPECT_EQ(q.x, p.x);
        EXPECT_EQ(q.y, p.y);
    }
}

TEST_F(Calibration, AScaledAndShiftedDeviceIsCorrected) {
    // The device reports half the screen position plus 10.
    const POINT screen[5] = {{0, 0}, {1000, 0}, {1000, 700}, {0, 700}, {500, 350}};
    POINT device[5];
    for (int i = 0; i < 5; ++i)
        device[i] = POINT{screen[i].x / 2 + 10, screen[i].y / 2 + 10};
    // Device points come first, screen points second. The map to be found is the inverse, (d - 10)
    // * 2, so 210 becomes 400 and 110 becomes 200.
    ASSERT_EQ(SetMouseCalibrationParameters(device, screen), 1);
    const POINT q = Through(210, 110);
    // One pixel of tolerance leaves room for rounding.
    EXPECT_NEAR(q.x, 400, 1);
    EXPECT_NEAR(q.y, 200, 1);
}

TEST_F(Calibration, CollinearPointsFailAndChangeNothing) {
    const POINT same[5] = {{0, 0}, {1000, 0}, {1000, 700}, {0, 700}, {500, 350}};
    POINT doubled[5];
    for (int i = 0; i < 5; ++i)
        doubled[i] = POINT{same[i].x * 2, same[i].y * 2};
    // A doubling map is installed first, so that its survival can be told apart from having no
    // transform: 100 then reads as 200, not as 100.
    ASSERT_EQ(SetMouseCalibrationParameters(same, doubled), 1);
    // Corners 0 and 1 and the centre on one line.
    const POINT line[5] = {{0, 0}, {100, 0}, {100, 70}, {0, 70}, {50, 0}};
    // Corners 0 and 1 and the centre all have y 0, so they cannot determine a mapping for y, and
    // the call answers 0.
    EXPECT_EQ(SetMouseCalibrationParameters(line, same), 0);
    const POINT q = Through(100, 100);
    EXPECT_EQ(q.x, 200); // the earlier calibration is wholly in force
    EXPECT_EQ(q.y, 200);
}

} // namespace
