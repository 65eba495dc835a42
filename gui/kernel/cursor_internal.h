// The software cursor's internals: start-up and shut-down, cursor files and
// the engine pointer it follows.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ov/cursor.h"

struct PixelFormat;

// InitGUI's cursor step: the system cursors of section "cursorinfo"; 1, or 0
// with everything freed again.
int InitCursors();
// Frees every system cursor; no cursor is current (or shown) afterwards.
void FreeCursors();

// Bytes per row of a cursor block in the given screen format.
int CursorBlockPitch(const PixelFormat* format);
// Reads a cursor (.CUR) file and closes it; null when any of its fields does
// not add up. Needs the screen DC (its pixel format).
Cursor* LoadCursorFile(FILE* file);
// Cursor n of section "cursorinfo" ("cursorpath" + "cursor<n>"), or null.
Cursor* LoadCursorFromConfig(int n);
void FreeCursor(Cursor* cursor);

// Reads the engine's pointer and buttons, moves the shown cursor along and
// answers 1 when the position changed (the event thread, for mouse events).
int UpdateCursorFromEngine(int* x, int* y, int* buttons);
// Shows the current cursor again, e.g. after the screen was switched.
void ShowCurrentCursorAgain();
// The current cursor's index among system cursors 0 to 19, else -1.
int GetCurrentSystemCursorIndex();
