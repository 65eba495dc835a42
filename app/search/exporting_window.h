// The exporting window the export dialog runs for the exports without a
// handler of their own: a text line, a progress bar and Cancel, which turns
// into the closing button once the export has ended; and its worker
// (started through app/search/search_tasks.h).
//
// Threads: the window and everything it touches run on the main thread. The
// worker reads only the job it was handed and its stop request (atomic) and
// reports its result in the completion message; the window hides the bar,
// stops its timer and gives the held flags back when that message arrives.
// The window never ends while its worker runs: Cancel during an export asks
// the worker to stop, and the window closes once it has reported.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "ov/dialog.h"
#include "ov/types.h"

constexpr int kExportingTimerId = 8198;
constexpr int kMsgExportDone = 2063;
constexpr intptr_t kExportingTextId = 18256;
constexpr intptr_t kExportingProgressId = 18257;
constexpr intptr_t kExportingOkId = 4097;
constexpr intptr_t kExportingCancelId = DIALOG_ID_CANCEL;
constexpr int kExportingTextSize = 256;

// What the worker decided, read on the main thread: -1 until it reported.
int exporting_result();

extern "C" {
// Runs the window modally over parent for the current export kind; the
// export's result code (-1 when no worker reported).
int exporting_create(HWND parent);
LRESULT exporting_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
// The worker's body; arg is the job the window handed it.
void* gui_pthread_exporting(void* arg);
// The exporting window while it is open, HWND_INVALID otherwise.
HWND exporting_window(void);
// Whether the last export asks the export dialog to close (a successful
// export of kind 1 or 7 closed with Cancel); answering clears the request.
bool exporting_closes_dialog(void);
}
