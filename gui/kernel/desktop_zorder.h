// The desktop's stacking order and visible regions. Everything here runs on
// the desktop thread; drawing threads only read a window's region under its
// clip lock.
#pragma once

#include <vector>

#include "gui/kernel/window_record.h"
#include "ov/blockheap.h"

// One stacking list; the first node is the top of the stack.
struct ZOrderInfo {
    int count;
    HWND top; // set to the desktop at start, not used further
    ZOrderNode* first;
};

extern ZOrderInfo TopMostZOrder;
extern ZOrderInfo MainZOrder;
extern ZOrderInfo AuxZOrder;

// Nodes of the visible regions and of the invalid regions.
extern BlockDataHeap WindowClipRectHeap;
extern BlockDataHeap InvalidRectHeap;
// The desktop's own visible area: the screen minus every visible window.
extern WindowClipInfo DesktopClipInfo;

// Lists, heaps, active windows, capture and the desktop region: set up once
// before the desktop thread starts. Idempotent until torn down.
void InitDesktopZOrderState();
bool IsDesktopZOrderStateReady();
// Empties the desktop region and destroys both rectangle heaps.
void DestroyDesktopZOrderState();

// The current display's list (main or auxiliary), null for neither.
ZOrderInfo* CurrentDisplayZOrder();
// The list a window is entered into: top-most, else the current display's.
ZOrderInfo* ListForWindow(const WindowRecord* w);
// The list that actually holds the window's node, null when it is in none.
ZOrderInfo* ListHoldingWindow(const WindowRecord* w);

// Screen rectangle of a main window or control (controls add their ancestors' client origins).
RECT ScreenRectOf(const WindowRecord* w);
// Screen position of the client origin of a window.
POINT ClientOriginOnScreen(const WindowRecord* w);
// Screen rectangle to window-relative and client-relative coordinates.
RECT ScreenToWindowRect(const WindowRecord* w, const RECT& rc);
RECT ScreenToClientRect(const WindowRecord* w, const RECT& rc);

bool IsVisibleWindow(const WindowRecord* w);
// Whether the desktop holds the window's place over the windows below, and
// setting it (with the visible bit, where the desktop shows or hides it).
bool IsCovering(const WindowRecord* w);
void MarkCovering(WindowRecord* w, bool covering);
bool IsTopMostWindow(const WindowRecord* w);

// Every window of the three lists (top-most, main, auxiliary), hidden ones
// included, as they stand now.
std::vector<HWND> WindowsInZOrder();

// The first visible window (a main window or a layered control) under a screen
// point: top-most windows first, then the current display's; 0 for none.
HWND ZOrderWindowAt(int x, int y);

// Every region change of a window runs under its clip lock and ends with age + 1.
void LockClip(WindowClipInfo* info);
void UnlockClipWithNewAge(WindowClipInfo* info);

// Sets up the window's own visible-area record (its lock, an empty region on
// the rectangle heap) and gives it the base rule; before anyone else sees it.
void InitVisibleArea(WindowRecord* w);

// Region rules (caller holds the window's clip lock).
void SetBaseRegion(WindowRecord* w);
void SubtractTopMostWindows(WindowRecord* w);
void SubtractWindowsAbove(WindowRecord* w, ZOrderInfo* list);
// Base rule, top-most windows and the windows above it, under its lock.
void RebuildWindowRegion(WindowRecord* w, ZOrderInfo* list, bool withPopups);
// Subtracts rc from every visible window after `after` in list (all of them
// when after is null); nothing when after is given and not listed.
void SubtractRectFromBelow(ZOrderInfo* list, const WindowRecord* after, const RECT& rc);
void RebuildDesktopRegion();
// The full recomputation after hides, moves and closed popup menus.
void RecalcAllVisibleRegions();

// The z-order operations of the desktop procedure.
HWND EnterMainWindow(WindowRecord* w, ZOrderNode* node, bool mirror);
HWND RemoveMainWindow(WindowRecord* w);
HWND ShowMainWindow(WindowRecord* w);
HWND HideWindowInZOrder(WindowRecord* w, bool reactivate);
HWND RaiseWindow(WindowRecord* w, int reason, LPARAM argument);
HWND ActivateMainWindow(HWND window, bool mirror);
HWND GetActiveMainWindow(int display);
void SetActiveMainWindow(int display, HWND window);

// Links a node at the front of a list, unlinks it from whatever list holds it.
void LinkNodeFirst(ZOrderInfo* list, ZOrderNode* node);
bool UnlinkNode(ZOrderInfo* list, ZOrderNode* node);

// Layered controls: the open pop-up mark in every ancestor.
void SetOpenPopupMark(WindowRecord* control);
void ClearOpenPopupMark(WindowRecord* control);

// Repaints of a window part: NC paint with the part in window coordinates,
// then an erasing invalidation of it in client coordinates.
void RepaintScreenPart(WindowRecord* w, const RECT& part);
// The window to invalidate for w: an over-preview window on the auxiliary
// display is drawn through its twin there.
HWND InvalidationTarget(WindowRecord* w);

bool IsMainWindowRecord(const WindowRecord* w);
// Closes the open message box of the current display, if any.
void CloseOpenMessageBox();
int OtherDisplayIndex();
