// The low-level event layer: the input engine's raw state becomes discrete
// events (moves, clicks, double clicks, wheel steps, key downs and ups,
// repeats, time-outs) that the event thread posts to the desktop.
#pragma once

#include "ov/input.h"

// Event types and codes.
constexpr int kEventTimeout = 0;
constexpr int kEventKey = 1;
constexpr int kEventMouse = 2;
// A character the host window's text input typed; x holds its UTF-8 bytes.
constexpr int kEventChar = 3;

constexpr int kMouseMove = 0;
constexpr int kMouseLeftDown = 1;
constexpr int kMouseLeftUp = 2;
constexpr int kMouseLeftDouble = 3;
constexpr int kMouseRightDown = 0x10;
constexpr int kMouseRightUp = 0x20;
constexpr int kMouseRightDouble = 0x30;
constexpr int kMouseWheelA = 0x100;
constexpr int kMouseWheelB = 0x200;

constexpr int kEventKeyDown = 1;
constexpr int kEventKeyUp = 2;
constexpr int kEventKeyLongPress = 4;
constexpr int kEventKeyAlwaysPress = 8;

struct LowLevelEvent {
    int type;   // kEventTimeout, kEventKey, kEventMouse, kEventChar
    int count;  // time-outs since the last real event (time-outs only)
    int code;   // event code of the type
    int x;      // mouse: x; key: the scancode
    int y;      // mouse: y; key: the status word
    int status; // mouse: the status word
};

// Start-up step: settings, input engine, cleared state; 1, or 0 when the
// engine does not start.
int InitLowLevelEvents();

// The event thread's wait on the engine for the sources of `which`, with the
// layer's own wait time (the argument is only used without an engine): the
// ready sources, 0 after the time-out, negative on error.
int WaitInputEngine(int which, int timeoutMs);
// Ends that wait at once with a negative answer (or the next one, when the
// event thread is not waiting yet): shut-down need not sit out the time-out.
void InterruptInputEngineWaitForStop();
// One event of the given ready sources (0 after a time-out); 1 when the
// record holds an event.
int ReadLowLevelEvent(LowLevelEvent* event, int sources);
// Posts the event's message into the desktop queue.
void PostLowLevelEvent(const LowLevelEvent* event);
// The configured time-out of the event wait in milliseconds.
int InputEventTimeoutMs();

// Clears the control edit-mode flag and the soft-keyboard target words.
void ClearControlEditModeFlags();

// Settings as read at start-up (for the tests): double-click ticks and the
// wait values in microseconds.
struct EventSettings {
    int doubleClickTicks;
    long timeoutUsec;
    long repeatUsec;
};
EventSettings GetEventSettings();
