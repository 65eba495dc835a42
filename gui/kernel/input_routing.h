// Input routing on the desktop thread: the filters of the input path, keys to
// the active main window, mouse messages to the window under the pointer, the
// one holding a button or the capture window.
#pragma once

#include "ov/types.h"

// The desktop procedure's input messages 1 to 31; 0.
int RouteDesktopInput(int message, WPARAM wParam, LPARAM lParam);
int RouteKeyMessage(int message, WPARAM scancode, LPARAM status);
int RouteMouseMessage(int message, WPARAM status, int x, int y);

// The routing state the desktop keeps besides DesktopInputState.
struct KeyRoutingState {
    bool altHeld;
    bool altEscape;
    bool outputKeyLatch;
    bool outputSwitchRequested;
    int outputSwitchDebounce;
};
KeyRoutingState GetKeyRoutingState();
// Back to the start (desktop start-up and tests).
void ResetInputRouting();
