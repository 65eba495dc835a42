// The destructive storage operations other pages ask for: the format dialog
// asks before the backup device is formatted or erased, or disks are
// expanded; the formatting window shows the operation while its worker runs
// it, and the result box tells the outcome. The caller describes the
// operation in app/common/disks.h (disk_op_type, disk_op_requester and, for
// an expand, disk_op_list and partial_expand_flag) before format_create.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/common/disks.h"
#include "ov/types.h"

constexpr const char* kFormatSection = "format";
constexpr const char* kFormatingSection = "formating";

// The controls.
constexpr intptr_t kFormatWarnId = 19840;
constexpr intptr_t kFormatingHintId = 19856;
constexpr intptr_t kFormatingProgressId = 19857;

// What formating_create answers when the window's host was destroyed under
// it (the toolkit ends a destroyed host's dialogs with this code).
constexpr int kFormatingHostGone = 2;

// The formatting window's tick: once a second.
constexpr int kFormatingTimer = 8198;
constexpr int kFormatingTimerInterval = 10;

// Where the operation is.
enum formating_phase : int {
    kFormatingOpened = 0,  // the window is up, the worker not yet running
    kFormatingRunning = 1, // the worker runs
    kFormatingDone = 2,    // the worker has finished; the window may close
};

// What the formatting window, its worker and the result box share; one
// operation at a time.
struct formatting_job {
    std::atomic<int> run_state{kFormatingOpened};
    // The backup device's answer: 0 done, 1 not supported, negative failed;
    // failed is 1 for a negative answer or 1.
    std::atomic<int> device_result{0};
    std::atomic<int> device_failed{0};
    // The worker's copy of the disks of an expand, with their outcomes.
    disk_op_list_record disks{};
};
extern formatting_job formating_job;

// The backup device is partitioned; nothing in the recorder sets it.
extern int format_partition_flag;

extern "C" {
// The format dialog over parent, modally; returns when it and what it
// started are over.
int format_create(HWND parent);
// The formatting window over parent, modally, with its worker; returns when
// the window has closed: 0, or kFormatingHostGone when it went with parent
// (which is then gone too).
int formating_create(HWND parent);
// The worker of the formatting window (on its own thread).
void* gui_pthread_formating(void* unused);
// The outcome of the last operation in a box over parent.
void formating_report(HWND parent);
}

// The caption of the operation (erase, format or expand) from the format
// section; null when the operation has none or its key is missing.
const char* format_operation_caption();

// The text of the result box for the last operation (at most size - 1
// characters).
void formating_result_text(char* text, int size);
