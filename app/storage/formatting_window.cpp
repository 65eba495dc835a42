// The formatting window and its worker, and the result box. The worker runs
// the operation on a thread of its own and reaches the window only through
// the link below: a synchronous text for the hint line and, at its end, a
// queued close. The window refuses to close until the worker has finished;
// should it be destroyed earlier (its host went), it waits for the worker,
// answering its texts, so the worker never reaches a window that is gone.
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/format.h"
#include "app/storage/storage_device.h"
#include "base/display_model.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/timer.h"
#include "ov/window.h"

formatting_job formating_job;
int format_partition_flag = 0;

namespace {

constexpr int kHintTextSize = 512;
constexpr int kResultTextSize = 512;
constexpr int kListTextSize = 256;
constexpr int kResultPartMax = 383;
constexpr int kProgressMax = 100;
// How the worker is started: its priority and stack.
constexpr int kWorkerPriority = 50;
constexpr int kWorkerStack = 0x40000;
// How long a window being destroyed waits between looks at its worker.
constexpr auto kWorkerPoll = std::chrono::milliseconds(10);

// The window as its worker sees it.
struct worker_link {
    std::mutex lock;
    std::condition_variable changed;
    HWND window = HWND_INVALID;
    HWND hint = HWND_INVALID;
    bool closing = false; // the window is being destroyed: no more texts
    int sending = 0;      // texts the worker is sending
};
worker_link g_link;

// The disk being expanded (its number) for the tick's progress.
std::atomic<int> g_expanding{0};

struct formating_state {
    int last_step = 0; // the device step last shown
};

constexpr control_row kRows[] = {
    {"initing", STATIC_CLASS_NAME, kFormatingHintId, WSTYLE_CHILD | WSTYLE_VISIBLE,
     WEXSTYLE_TRANSPARENT},
    {"prog", PROGRESSBAR_CLASS_NAME, kFormatingProgressId, WSTYLE_CHILD | WSTYLE_VISIBLE},
    // Never shown: the window cannot be cancelled.
    foot_button("ok_cancel", DIALOG_ID_CANCEL, kFootButtonStyle & ~WSTYLE_VISIBLE),
};
constexpr row_table kTable = row_table_of(kFormatingSection, kRows);

const char* StepKey() {
    if (disk_op_type == kDiskOpExpand) return "formating_hint_expand";
    return optical_device_flag ? "formating_hint_erase" : "formating_hint_format";
}

// "<hint> <done>/<all>:" into text; false when the hint's key is missing.
bool StepText(char* text, int done, int all) {
    const char* hint = find_caption(kFormatingSection, StepKey());
    if (!hint) return false;
    snprintf(text, kHintTextSize, "%s %d/%d:", hint, done, all);
    return true;
}

int OperationCount() {
    return std::clamp<int32_t>(formating_job.disks.count, 0, kDiskMax);
}

// ---- The worker's side.

void SendHint(const char* text) {
    HWND hint = HWND_INVALID;
    {
        std::lock_guard guard(g_link.lock);
        if (g_link.closing || g_link.hint == HWND_INVALID) return;
        hint = g_link.hint;
        ++g_link.sending;
    }
    SendMessage(hint, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
    std::lock_guard guard(g_link.lock);
    --g_link.sending;
    g_link.changed.notify_all();
}

void HoldFlags() {
    SetPowerKeyDownFlag(1);
    EnableSwitchDispDev(0);
    OutputSwitchAllowed = 0;
}

void ReleaseFlags() {
    SetPowerKeyDownFlag(0);
    EnableSwitchDispDev(1);
    OutputSwitchAllowed = 1;
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// Done: the flags are given back before anyone sees the run finished.
void Finish() {
    ReleaseFlags();
    std::lock_guard guard(g_link.lock);
    formating_job.run_state = kFormatingDone;
    if (!g_link.closing && g_link.window != HWND_INVALID)
        SendNotifyMessage(g_link.window, WMSG_CLOSE, 0, 0);
    g_link.changed.notify_all();
}

void FormatDevice() {
    const storage_device& calls = storage_calls();
    int result;
    if (format_partition_flag) {
        result = calls.format_partition(optical_device_flag);
        printf("[GUI]Partition****ret=0x%x************\n", static_cast<unsigned>(result));
    } else {
        result = calls.format_device(optical_device_flag);
        printf("[GUI]OTHERS******ret=0x%x************\n", static_cast<unsigned>(result));
    }
    formating_job.device_result = result;
    formating_job.device_failed = result < 0 || result == 1 ? 1 : 0;
}

void Expand() {
    disk_op_list_record& disks = formating_job.disks;
    const int count = OperationCount();
    for (int i = 0; i < count; ++i) {
        disks.state[i] = 1;
        char text[kHintTextSize];
        if (StepText(text, i + 1, count)) SendHint(text);
        g_expanding = disks.number[i];
        const int result = storage_calls().expand_disk(disks.number[i]);
        printf("[GUI]EXPAND*****[%d]**ret=0x%x********************\n", i,
               static_cast<unsigned>(result));
        disks.state[i] = result == 0 ? 1 : 0;
    }
}

// ---- The window.

// The worker could not start: the run is over, every disk and the device
// failed, and the window goes (a close posted, as the loop does not run yet).
void NoWorker(HWND window) {
    for (int i = 0; i < kDiskMax; ++i)
        formating_job.disks.state[i] = 0;
    formating_job.device_result = -1;
    formating_job.device_failed = 1;
    ReleaseFlags();
    formating_job.run_state = kFormatingDone;
    PostMessage(window, WMSG_CLOSE, 0, 0);
}

void Init(HWND window, formating_state* s) {
    formating_job.run_state = kFormatingOpened;
    formating_job.disks = disk_op_list;
    s->last_step = 0;
    g_expanding = 0;
    create_rows(window, kTable, row_creation{kAllRowGroups, MainDisplayIndex});
    SendDlgItemMessage(window, kFormatingProgressId, PROGRESS_SET_RANGE, 0, kProgressMax);
    SendDlgItemMessage(window, kFormatingProgressId, PROGRESS_SET_POS, 0, 0);
    {
        std::lock_guard guard(g_link.lock);
        g_link.window = window;
        const HWND hint = GetDlgItem(window, kFormatingHintId);
        g_link.hint = IsWindow(hint) ? hint : HWND_INVALID;
        g_link.closing = false;
        g_link.sending = 0;
    }
    if (const char* hint = find_caption(kFormatingSection, StepKey()))
        SetDlgItemText(window, kFormatingHintId, hint);
    SetTimer(window, kFormatingTimer, kFormatingTimerInterval);
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    if (storage_calls().start_worker("gui_pthread_formating", kWorkerPriority, kWorkerStack,
                                     gui_pthread_formating, nullptr) != 0)
        NoWorker(window);
}

void Tick(HWND window, formating_state* s) {
    if (formating_job.run_state != kFormatingRunning) return;
    if (disk_op_type == kDiskOpExpand) {
        const int progress = disk_reads().progress(g_expanding - 1);
        // The recorder answers -1 while it has no figure: the bar stays empty.
        SendDlgItemMessage(window, kFormatingProgressId, PROGRESS_SET_POS,
                           static_cast<WPARAM>(std::clamp(progress, 0, kProgressMax)), 0);
        return;
    }
    int32_t step = 0, steps = 0;
    if (storage_calls().format_step(&step, &steps) != 0 || step == s->last_step) return;
    s->last_step = step;
    char text[kHintTextSize];
    if (StepText(text, step, steps)) SetDlgItemText(window, kFormatingHintId, text);
    SendDlgItemMessage(window, kFormatingProgressId, PROGRESS_SET_POS, 0, 0);
}

void Forget(HWND window) {
    std::lock_guard guard(g_link.lock);
    if (g_link.window != window) return;
    g_link.window = HWND_INVALID;
    g_link.hint = HWND_INVALID;
}

// Destroyed while the worker runs: no more texts, and the worker's last one
// answered, before the controls go.
void WaitForWorker() {
    std::unique_lock guard(g_link.lock);
    g_link.closing = true;
    while (formating_job.run_state != kFormatingDone || g_link.sending > 0) {
        if (g_link.sending > 0) {
            guard.unlock();
            MessageRecord msg;
            if (PeekMessageEx(&msg, g_link.window, WMSG_SET_TEXT, WMSG_SET_TEXT, FALSE, 1))
                DispatchMessage(&msg);
            guard.lock();
        }
        g_link.changed.wait_for(guard, kWorkerPoll);
    }
}

void Close(HWND window) {
    if (formating_job.run_state != kFormatingDone) return;
    Forget(window);
    KillTimer(window, kFormatingTimer);
    EndDialog(window, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background};

LRESULT formating_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    formating_state* s = window_state<formating_state>(window);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) Init(window, s);
            break;
        case WMSG_TIMER:
            if (wParam == kFormatingTimer && s) Tick(window, s);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) SendMessage(window, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_CLOSE:
            Close(window);
            return 0;
        case WMSG_DESTROY:
            if (formating_job.run_state != kFormatingDone) WaitForWorker();
            Forget(window);
            break;
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

constexpr modal_dialog kWindow{kFormatingSection, "win_formating", formating_proc};

// Appends "%d  " of every disk whose outcome is done, after the "disk"
// caption, into list.
void DiskList(bool done, char* list) {
    list[0] = '\0';
    const disk_op_list_record& disks = formating_job.disks;
    const int count = OperationCount();
    for (int i = 0; i < count; ++i) {
        if ((disks.state[i] != 0) != done) continue;
        const size_t used = strlen(list);
        if (used == 0) {
            const char* disk = find_caption(kFormatingSection, "disk");
            snprintf(list, kListTextSize, "%s%d  ", disk ? disk : "", disks.number[i]);
        } else {
            snprintf(list + used, kListTextSize - used, "%d  ", disks.number[i]);
        }
    }
}

// list and the caption of key, at most kResultPartMax characters.
void ResultPart(const char* list, const char* key, char* part) {
    const char* caption = find_caption(kFormatingSection, key);
    snprintf(part, kResultPartMax + 1, "%s%s", list, caption ? caption : "");
}

} // namespace

void formating_result_text(char* text, int size) {
    if (!text || size < 1) return;
    text[0] = '\0';
    const size_t room = static_cast<size_t>(std::min(size, kResultTextSize));
    if (disk_op_type == kDiskOpFormatDevice) {
        const bool optical = optical_device_flag != 0;
        const char* key = optical ? "format_success_cd" : "format_success_usb";
        if (formating_job.device_failed) {
            if (formating_job.device_result == 1)
                key = "format_err_notsupport";
            else
                key = optical ? "format_err_cd" : "format_err_usb";
        }
        const char* caption = find_caption(kFormatingSection, key);
        snprintf(text, room, "%s", caption ? caption : "");
        return;
    }
    if (disk_op_type != kDiskOpExpand) return;
    char done[kListTextSize], failed[kListTextSize];
    DiskList(true, done);
    DiskList(false, failed);
    char first[kResultPartMax + 1] = {}, second[kResultPartMax + 1] = {};
    if (*done) ResultPart(done, "expand_success", first);
    if (*failed) ResultPart(failed, "expand_fail", second);
    snprintf(text, room, "%s%s", first, second);
}

extern "C" {

int formating_create(HWND parent) {
    formating_state state;
    return run_modal_dialog(kWindow, parent, state, MainDisplayIndex);
}

void* gui_pthread_formating(void*) {
    pthread_setname_np(pthread_self(), "gui_pthread_for");
    HoldFlags();
    formating_job.run_state = kFormatingRunning;
    if (disk_op_type == kDiskOpFormatDevice)
        FormatDevice();
    else if (disk_op_type == kDiskOpExpand)
        Expand();
    Finish();
    return nullptr;
}

void formating_report(HWND parent) {
    char text[kResultTextSize];
    formating_result_text(text, sizeof text);
    show_msg_box_text(parent, text, MSGBOX_ICON_INFO);
}

} // extern "C"
