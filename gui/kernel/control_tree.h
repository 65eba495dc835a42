// The child lists of windows. A window's own thread links, unlinks and walks
// its controls without asking anyone; another thread that walks them (the
// desktop invalidating a window it uncovered) holds the tree lock, which
// every change of a list takes too.
#pragma once

#include <mutex>

#include "gui/kernel/window_record.h"

// The lock an invalidation takes for the walk over a window's descendants:
// none on the window's own thread, the tree lock on any other.
std::unique_lock<std::mutex> LockControlTreeFor(const WindowRecord* w);

// Sets up the control's invalid region and appends it to the parent's
// children, where other threads can see it from then on.
void LinkControl(WindowRecord* parent, ControlRecord* c);
// Takes the control out of the parent's children; false when it is not there.
bool UnlinkControl(WindowRecord* parent, ControlRecord* c);
