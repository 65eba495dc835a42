// Display indexes and the few display-model answers the message and window
// layers need. Main outputs are indexes 2 and 3, every other index is auxiliary.
#pragma once

#include <atomic>

#include "ov/types.h"

extern "C" {
extern int CurrentDisplayIndex;
extern int MainDisplayIndex;
extern int AuxDisplayIndex;
}

// Set by SetOutputSwitchPending once the user confirmed an output switch; the
// timer thread's refresh handling performs the switch and clears it.
extern std::atomic<int> OutputSwitchPending;

int HasTwoGuiOutputs();
int IsWindowOnCurrentDisplay(HWND window);
HWND FindPreviewWindowOfOtherDisplay(int display);
void GetDisplayScreenSize(int display, int* width, int* height);
extern "C" void SwitchDispDev(void);
