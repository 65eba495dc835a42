// Per-display refresh rectangles and the refresh queue, handled once per tick.
#pragma once

#include <atomic>

#include "ov/types.h"

struct MessageQueue;

// Made and freed by start-up and shut-down, read by the timer thread.
extern std::atomic<MessageQueue*> g_refreshQueue;
int CreateRefreshQueue();
void DestroyRefreshQueue();

// Sets both displays' refresh rectangles (used by the output switch).
void SetAllRefreshRects(const RECT& rc);
// Copy of a display's refresh rectangle (main or auxiliary index).
RECT GetRefreshRect(int display);
