// The IP-camera dialogs the live view opens: the management dialog
// (ipcmanage.h) and the adding progress dialog.
#pragma once

#include <atomic>

#include "base/big_bit.h"
#include "ov/types.h"

constexpr const char* kIpcAddingSection = "ipcadding";
constexpr intptr_t kIpcAddingListId = 18512;
constexpr intptr_t kIpcAddingTextId = 18513;
constexpr intptr_t kIpcAddingExitId = 2;
// The adding's outcomes.
constexpr int kIpcAddingRunning = -1;
constexpr int kIpcAddingAdded = 0;
constexpr int kIpcAddingNoneFound = 1;
constexpr int kIpcAddingNoChannel = -3;

// The outcome of the adding that runs or ran last: kIpcAddingRunning until
// its worker ends.
extern std::atomic<int> ipcadding_result;
// The IP channels reported added during the run (bit N - 1 for channel N).
extern big_bit ipcadding_added_set;

extern "C" {
int ipcmanage_create(HWND owner);
// Runs the adding over parent: 1 when cameras were added, else 0.
int ipcadding_create(HWND parent);
}

// The adding itself, on the worker thread: posts kMsgIpcAdded and
// kMsgIpcChanged to the window ipc_event_window names as it goes, and
// answers the outcome. The simulated recorder has no camera to add: 1.
using ipc_adding_work = int (*)(void);
// A test's work; null: the recorder's.
void set_ipc_adding_work(ipc_adding_work work);
// The open dialog, HWND_INVALID when none.
HWND ipcadding_window();
