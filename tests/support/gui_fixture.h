// The fixture of every suite that starts the toolkit: InitGUI on the real
// resource tree with the process clock stopped, so that nothing happens in
// time unless the test moves the clock (Advance); a child shown on a real
// display (Xvfb), whose input comes from outside, keeps the real clock, on
// which Advance moves nothing. Input goes in as SDL events
// through the host window, the event thread and the desktop, as a person's
// would, and each helper that gives input brings the toolkit to rest before
// it returns. Suites derive from it and add only what is theirs.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ov/window.h"
#include "support/wait.h"

namespace ov_test {

// The host's events of a person's input, in screen coordinates.
SDL_Event MoveEvent(int x, int y);
SDL_Event ButtonEvent(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event KeyEvent(bool down, SDL_Scancode code);

// Input through the host window, in screen coordinates, without waiting.
void InjectEvent(SDL_Event ev);
void InjectMove(int x, int y);
void InjectButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
void InjectKey(bool down, SDL_Scancode code);

// How far apart two clicks are taken for two single clicks.
int64_t SingleClickGapMs();

class GuiTest : public ::testing::Test {
  protected:
    // Starts the toolkit on the manual clock; a suite that must set something
    // up first (display indexes, the recorder's language) does so before it
    // calls this.
    void SetUp() override;
    // Ends the toolkit and gives the process back its real clock.
    void TearDown() override;

    // Ends the toolkit and starts it again on the same clock (a suite's
    // windows of this thread must be gone first).
    void RestartToolkit();

    // Brings the toolkit to rest (support/wait.h); a failure when it does not.
    void Settle();
    // Moves the clock on by ms, handling what falls due on the way.
    void Advance(int64_t ms);
    // Pumps until pred holds; a failure naming what when it does not.
    bool WaitFor(const std::function<bool()>& pred, const char* what);

    // Input through the host window (screen coordinates), brought to rest.
    void MovePointer(int x, int y);
    void PressButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // A click of its own: the clock first moves past the double-click
    // interval, then the pointer moves there, presses and releases.
    void ClickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    void PressKey(bool down, SDL_Scancode code);
    // A key pressed and released.
    void TypeKey(SDL_Scancode code);

    // Cleared by a suite before SetUp to keep the real clock: one whose test
    // waits inside a loop of the toolkit's own (a modal tool that steps
    // itself on its timer) for what only the passing of time brings.
    bool manualClock_ = true;

  private:
    bool started_ = false;
};

} // namespace ov_test
