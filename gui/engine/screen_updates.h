// Changed rectangles of the screen on their way to the host window. Drawing
// only marks them (a few merged boxes); a flush hands the boxes to the host in
// one present. Flushes come at the end of a round of paints, on reading the
// window back, and on a short tick for drawing done outside painting.
//
// The host thread reads the frame during the present, so every flush holds
// the main display's screen lock, which drawing into the screen holds too; a
// flush must never be called with that lock already held.
//
// The software pointer is never drawn into the screen: each present lays its
// image over the copy the host shows, so the frame holds only what was drawn.
#pragma once

#include <cstdint>
#include <mutex>

#include "ov/surface.h"

// How long drawing may wait for a present when nothing else flushes (drawing
// outside painting), in milliseconds: the tick presents it that long after
// the first mark. One frame at 60 Hz: a paint round rarely outlasts it, so
// it is seldom presented in halves.
inline constexpr int kScreenUpdateTickMs = 16;
// A paint round ending this soon after a present waits for the tick, which
// shows it this long after that present: a burst of rounds (keys held down,
// typing into a field) costs one present per this many milliseconds instead
// of one a round, while a single round is shown at once.
inline constexpr int kScreenPaintPaceMs = 2;
// Most boxes the pending list keeps before it merges the closest two.
inline constexpr int kScreenUpdateBoxes = 4;

// The screen locks, one a display slot (0 the main display, 1 the auxiliary
// one): whoever writes or reads a display's buffer holds its lock.
std::mutex& ScreenLockOfSlot(int slot);

// Adds rectangles to the pending list; empty ones are ignored.
void MarkScreenUpdate(const SurfaceRect* rects, int count);
// True when a pending rectangle already holds rect. Drawing that holds the
// main display's screen lock need not mark its part then: a flush holds that
// lock from taking the pending list to the end of its present, so the present
// that shows the rectangle comes after this drawing. (Most drawing of a paint
// round lies inside its window's erase.)
bool PendingCovers(const SurfaceRect& rect);
// Presents what is pending (and the whole screen after an expose); cheap
// when nothing is. Takes the screen lock.
void FlushScreenUpdates();
// Presents what is pending and waits for a present another thread has under
// way, so that all drawing done before the call is on the window once it
// returns: what reading the window back needs. Takes the screen lock.
void SettleScreenUpdates();
// The flush at the end of a round of paints: at once, unless the last present
// is only a moment old; then the tick presents it a moment after that
// present, so a burst of rounds costs one present per moment, not per round.
void PresentPaintRound();

// The pointer's image: 32 x 32 pixels of the screen's 32-bit format, shown as
// (screen & and) ^ xor, with the top-left corner of its box at (x, y).
struct ScreenCursor {
    const uint8_t* andBits;
    const uint8_t* xorBits;
    int pitch;
    int x, y;
};
inline constexpr int kScreenCursorSize = 32;
// Copies the image and its place (null: no pointer shown) and marks the box
// it leaves and the box it takes for the next present.
void SetScreenCursor(const ScreenCursor* cursor);

// The tick thread runs from the screen's mode being set to the engine's end;
// Stop presents what is still pending first. frame and pitch: the 32-bit
// buffer the host shows, which the pointer is composed from (null: none).
void StartScreenUpdates(uint8_t* frame, int pitch, int width, int height);
void StopScreenUpdates();
// Changes the tick (0 stops flushing on the tick; tests use it to see what
// the other flushes present on their own). Answers the previous value.
int SetScreenUpdateTick(int milliseconds);
