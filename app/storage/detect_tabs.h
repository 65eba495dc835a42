// The disk detection page's two tabs and what they share with the page.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The tabs' refresh timers: the self-test every 5 s, the scan every 5 s.
constexpr int kSmartTimer = 8193;
constexpr int kBadtrackTimer = 8194;
constexpr unsigned kDetectTimerInterval = 50;

// The bad-track tab's disk box, which tells that tab apart.
constexpr intptr_t kBadtrackDiskId = 20112;

LRESULT disk_smartinfo_smart_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT disk_detect_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);

// A tab's timer started with the main display's menu time-out held off, and
// stopped with it given back (when it ran).
void start_detect_timer(HWND tab, int id);
void stop_detect_timer(HWND tab, int id);
// The frame that hosts the tab's page (its Exit closes it).
HWND detect_frame(HWND tab);
