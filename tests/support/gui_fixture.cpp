/*
 * Starts and ends the toolkit around each test and feeds it input as SDL events. The event
 * builders fill in a bare SDL_Event, the Inject functions push it on SDL's queue and return at
 * once, and the fixture's helpers then settle the toolkit so that a test sees the finished effect.
 * The clock is chosen before the toolkit starts and the real one is restored after it ends.
 */
#include "support/gui_fixture.h"

#include <cstdlib>
#include <cstring>

#include "base/clock.h"
#include "gui/kernel/events.h"
#include "ov/gui.h"

namespace ov_test {

namespace {

// Tests on SDL's dummy driver get input only from the test itself. A child
// shown on a real display (Xvfb) gets it from outside, in real time, so it
// keeps the real clock.
bool OnDummyDriver() {
    const char* driver = getenv("SDL_VIDEODRIVER");
    return driver && strcmp(driver, "dummy") == 0;
}

} // namespace

void GuiTest::SetUp() {
    if (manualClock_ && OnDummyDriver()) UseManualClock();
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    // Reached only when InitGUI succeeded, since the ASSERT returns before it; TearDown then does
    // not end a toolkit that never started.
    started_ = true;
}

void GuiTest::TearDown() {
    if (started_) TerminateGUI(0);
    started_ = false;
    UseRealClock();
}

void GuiTest::RestartToolkit() {
    Settle();
    TerminateGUI(0);
    // Cleared before the new start, so that a failing InitGUI leaves nothing for TearDown to end a
    // second time.
    started_ = false;
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    started_ = true;
    Settle();
}

void GuiTest::Settle() {
    EXPECT_TRUE(ov_test::Settle()) << "the toolkit did not come to rest";
}

void GuiTest::Advance(int64_t ms) {
    EXPECT_TRUE(ov_test::Advance(ms)) << "the toolkit did not come to rest around " << ms << " ms";
}

bool GuiTest::WaitFor(const std::function<bool()>& pred, const char* what) {
    const bool held = ov_test::WaitFor(pred);
    EXPECT_TRUE(held) << "waited in vain for " << what;
    return held;
}

void InjectEvent(SDL_Event ev) {
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error, so a lost event fails the test.
    EXPECT_EQ(SDL_PushEvent(&ev), 1);
}

SDL_Event MoveEvent(int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = x;
    ev.motion.y = y;
    return ev;
}

SDL_Event ButtonEvent(bool down, int x, int y, Uint8 button) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = button;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

SDL_Event KeyEvent(bool down, SDL_Scancode code) {
    // Only the scancode is set; the key symbol and the modifiers stay zero.
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.scancode = code;
    return ev;
}

void InjectMove(int x, int y) {
    InjectEvent(MoveEvent(x, y));
}

void InjectButton(bool down, int x, int y, Uint8 button) {
    InjectEvent(ButtonEvent(down, x, y, button));
}

void InjectKey(bool down, SDL_Scancode code) {
    InjectEvent(KeyEvent(down, code));
}

void GuiTest::MovePointer(int x, int y) {
    InjectMove(x, y);
    Settle();
}

void GuiTest::PressButton(bool down, int x, int y, Uint8 button) {
    InjectButton(down, x, y, button);
    Settle();
}

void GuiTest::ClickAt(int x, int y, Uint8 button) {
    // The clock moves before the press, so that an earlier click cannot pair with this one into a
    // double click.
    Advance(SingleClickGapMs());
    MovePointer(x, y);
    PressButton(true, x, y, button);
    PressButton(false, x, y, button);
}

void GuiTest::PressKey(bool down, SDL_Scancode code) {
    InjectKey(down, code);
    Settle();
}

void GuiTest::TypeKey(SDL_Scancode code) {
    // Both events are queued before the toolkit settles, unlike two PressKey calls, which settle
    // after each.
    InjectKey(true, code);
    InjectKey(false, code);
    Settle();
}

int64_t SingleClickGapMs() {
    // One step of the timer past the interval.
    return int64_t(GetEventSettings().doubleClickTicks) * 10 + 100;
}

} // namespace ov_test
