// Internals of invalidation and painting shared with the desktop and the
// default procedures.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/paint.h"

// The core of InvalidateRect, without the paint message: 1 when the area was
// recorded, 0 when the window is frozen (main windows) or of no paintable kind.
int InvalidateWindowRect(HWND window, const RECT* rc, BOOL erase);
// Adds rc (client coordinates, NULL for all) to the invalid region of a main
// window or control that is not frozen; `client` is the client area.
void AddToInvalidRegion(WindowRecord* w, const RECT* rc, const RECT& client);
// Marks the visible, not layered siblings from `first` on (and theirs) for a
// repaint with their non-client part and background: rc in the parent's
// client coordinates, NULL for everything.
void InvalidateChildren(WindowRecord* first, const RECT* rc);
// Marks the private client DC of the window and of every descendant for a
// fresh set-up on its next use.
void ResetPrivateDCsInTree(WindowRecord* w);
// Empties the invalid region under its lock.
void EmptyInvalidRegion(WindowRecord* w);

// Whether the window and all its ancestors are visible.
bool IsWindowShown(const WindowRecord* w);
// A scroll bar of the window changed: its next paint draws the bars again,
// once for all the changes before it. A window that is not shown is left
// alone (showing it draws them).
void MarkScrollBarsForPaint(HWND window);
// The same for a part of the non-client area (window coordinates; NULL: all),
// drawn through the window's procedure.
void MarkNonClientForPaint(HWND window, const RECT* rc);
// The paint work invalidations left (non-client part, scroll bars,
// background), drawn now on the calling thread: BeginPaint and the default
// paint do it before the client area.
void DrawPaintWork(HWND window);
// The same for the calling thread's shown main windows that the main window
// w, about to be shown, meets: what it covers is then no longer theirs to
// erase, and would keep whatever the screen showed there before.
void DrawPaintWorkBeneath(const WindowRecord* w);

// A main window being made is one round of paints: what its creation paints
// (its background, a sheet made in WMSG_CREATE, the controls under it) is
// presented once when the window is complete, not piece by piece as each
// paint round inside the creation ends. Nested creations present once, when
// the outermost ends; the screen tick still shows a creation that runs long.
class CreationPaintRound {
  public:
    // Whether the calling thread is making a main window.
    static bool Open();
    CreationPaintRound();
    ~CreationPaintRound();
    CreationPaintRound(const CreationPaintRound&) = delete;
    CreationPaintRound& operator=(const CreationPaintRound&) = delete;
};
