/*
 * Defines the display indexes, with the main display current at start, and the atomic pending mark
 * of the output switch, initially clear.
 */
#include "gui/kernel/display_state.h"

extern "C" {
int CurrentDisplayIndex = 2;
int MainDisplayIndex = 2;
int AuxDisplayIndex = 1;
}

std::atomic<int> OutputSwitchPending{0};
