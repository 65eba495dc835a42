// Changed rectangles of the screen on their way to the host window. Drawing
// only marks them (a few merged boxes); a flush hands the boxes to the host in
// one present. Flushes come at the end of a paint, at ReleaseDC, before a
// thread waits for its next message, on reading the window back, and on a
// short tick for drawing done outside painting.
//
// The host thread reads the frame during the present, so every flush holds
// the lock that drawing into the main screen holds (the screen lock, owned by
// the layer above and lent through SetScreenUpdateLock); a flush must never
// be called with that lock already held.
#pragma once

#include "ov/surface.h"

// How long drawing may wait for a present when nothing else flushes (drawing
// outside painting), in milliseconds: the tick presents it that long after
// the first mark. One frame at 60 Hz: a paint round rarely outlasts it, so
// it is seldom presented in halves.
inline constexpr int kScreenUpdateTickMs = 16;
// Most boxes the pending list keeps before it merges the closest two.
inline constexpr int kScreenUpdateBoxes = 4;

// The screen lock's two halves (null for both: the engine's own lock, for
// surfaces drawn without the layer above).
void SetScreenUpdateLock(void (*lock)(), void (*unlock)());

// Adds rectangles to the pending list; empty ones are ignored.
void MarkScreenUpdate(const SurfaceRect* rects, int count);
// Presents what is pending (and the whole screen after an expose); cheap
// when nothing is. Takes the screen lock.
void FlushScreenUpdates();

// The tick thread runs from the screen's mode being set to the engine's end;
// Stop presents what is still pending first.
void StartScreenUpdates(int width, int height);
void StopScreenUpdates();
// Changes the tick (0 stops flushing on the tick; tests use it to see what
// the other flushes present on their own). Answers the previous value.
int SetScreenUpdateTick(int milliseconds);
