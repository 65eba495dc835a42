// Keyboard and mouse input of the host window: the host thread turns SDL
// events into records for the toolkit's "Win" input engine and queues them in
// two bounded FIFOs; two auto-reset signals (mouse, keyboard) wake the reader.
//
// Records are queued only while the input is open (from the engine's start to
// its end); input that arrives at other times is lost.
#pragma once

#include <sys/time.h>

#include <cstdint>

namespace ov_host {

// Modifier flags of a key record.
inline constexpr int kModShift = 0x100;
inline constexpr int kModCtrl = 0x200;
inline constexpr int kModAlt = 0x400;

// Single-valued host button state of a mouse record.
inline constexpr int kHostLeft = 1;
inline constexpr int kHostRight = 2;
inline constexpr int kHostMiddle = 4;
inline constexpr int kHostWheelTowards = 8;
inline constexpr int kHostWheelAway = 16;

// Key codes are Linux key codes (evdev numbering); a PC key is delivered only
// below kPcKeyCodeLimit, the recorder's panel keys (PanelKeyCode) up to
// kKeyCodeLimit.
inline constexpr int kPcKeyCodeLimit = 128;
inline constexpr int kKeyCodeLimit = 256;
// Records each FIFO holds; further records are dropped until it drains.
inline constexpr int kInputQueueCapacity = 256;

// Records carry when the host took the event, on the process clock
// (base/clock.h): double clicks are measured between these stamps, not by
// when the toolkit got round to reading them.
struct KeyRecord {
    int code;      // Linux key code, 1 .. kKeyCodeLimit - 1; 0 for a typed character
    int modifiers; // kModShift | kModCtrl | kModAlt
    int down;      // 1 key down (also a held key's repeat), 0 key up
    int64_t time;  // milliseconds of the process clock
    // A character the window's text input typed (what an input method
    // commits): its UTF-8 bytes, the first in the low byte; 0 for a key.
    uint32_t text;
};

struct MouseRecord {
    int x;        // client coordinates; may lie outside the client area while a
    int y;        // button is held
    int buttons;  // single-valued state: 1, 2, 4, 0, 8 or 16
    int64_t time; // milliseconds of the process clock
};

// Wait results.
inline constexpr int kInputMouse = 1;
inline constexpr int kInputKeyboard = 2;
// The wait was ended by InterruptInputWait.
inline constexpr int kInputInterrupted = -1;

// The recorder key an SDL scancode with these modifiers stands for (the
// table in README.md), else 0.
int PanelKeyCode(int sdlScancode, int modifiers);
// Whether the scancode stands for that recorder key with some modifiers.
bool IsPanelKeyOf(int sdlScancode, int code);

// Starts queueing: both FIFOs empty, both signals clear, buttons 0.
void OpenInput();
// Stops queueing and drops what is queued.
void CloseInput();
bool IsInputOpen();

// Takes the oldest record; false when none is queued. While records remain
// the matching signal is set again, so that the reader comes back for them.
bool TakeKeyRecord(KeyRecord* record);
bool TakeMouseRecord(MouseRecord* record);

// Waits until a signal is set and clears it: kInputMouse before
// kInputKeyboard when both are set (the other stays set). With a time-out the
// wait ends after it (on the process clock) with 0 and the record is 0; on a
// signal the record keeps the time that was left (as select does). A null
// time-out waits for ever.
int WaitInputSignal(timeval* timeout);
// Ends the current (or the next) WaitInputSignal at once with
// kInputInterrupted, signals untouched, so that a reader being stopped need
// not sit out its time-out.
void InterruptInputWait();

// For tests: waits (at most bound milliseconds of real time) until every
// queued record has been taken and the reader waits for more, so that what
// it made of them is on its way; false when that did not happen in time.
bool WaitInputTaken(int boundMs);
// For tests: returns once the events queued to the host window so far have
// been turned into records (false without a host window).
bool TakeQueuedHostEvents();

// The window came up with the pointer at (x, y) of its client area: the move
// to that spot that its arrival reports is dropped, as is any later one,
// until the pointer is reported anywhere else (moved, or a button or wheel
// used). Called by the host thread before it takes the window's events.
void NotePointerUnderNewWindow(int x, int y);

// Converts an SDL event (an SDL_Event, kept opaque so that the toolkit never
// sees SDL) to a record and queues it; called by the host thread for every
// event. Answers whether it was a key, button, motion, wheel or text event.
// Text becomes one record per character beyond ASCII, in the order typed:
// ASCII characters come as their keys.
bool QueueSdlInputEvent(const void* sdlEvent);

// The Linux key code of an SDL scancode; 0 for keys without one.
int LinuxKeyCodeOfScancode(int sdlScancode);

} // namespace ov_host
