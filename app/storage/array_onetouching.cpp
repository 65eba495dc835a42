// The one-touch array window and its worker: the worker asks the adapter to
// set the arrays up while the window shows its progress; the recorder is
// busy (no menu time-out, no output switch, boxes count as open) from the
// window's start to its close, whatever the adapter answers. The window
// closes only once its worker is done; should it be destroyed earlier (its
// host went), it waits for the worker, so the worker never reaches a window
// that is gone.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/disks.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "base/display_model.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"

std::atomic<int> raid_onetouch_result{-1};

namespace {

constexpr const char* kSection = "array_onetouching";
constexpr intptr_t kConfiguringId = 19904;
constexpr intptr_t kProgressId = 8198;
// The window's tick: every half second.
constexpr int kTimer = 8198;
constexpr int kTimerInterval = 5;
constexpr int kProgressMax = 100;
constexpr int kWorkerPriority = 50;
constexpr int kWorkerStack = 0x40000;

enum onetouch_phase : int { kOpened, kRunning, kDone };

// The window as its worker sees it.
struct worker_link {
    std::mutex lock;
    std::condition_variable changed;
    HWND window = HWND_INVALID;
    std::atomic<int> phase{kDone};
};
worker_link g_link;

struct onetouching_state {
    std::optional<disk_busy_bracket> busy;
};

constexpr control_row kRows[] = {
    {"configuring", STATIC_CLASS_NAME, kConfiguringId, WSTYLE_CHILD | WSTYLE_VISIBLE,
     WEXSTYLE_TRANSPARENT},
    {"prog", PROGRESSBAR_CLASS_NAME, kProgressId, WSTYLE_CHILD | WSTYLE_VISIBLE},
};
constexpr row_table kTable = row_table_of(kSection, kRows);

void* gui_pthread_array_onetouching(void*) {
    pthread_setname_np(pthread_self(), "gui_pthread_arr");
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    raid_onetouch_request request{};
    std::memcpy(request.name, raid_onetouch_name, kOneTouchNameMax);
    raid_onetouch_result = raid_calls().onetouch(&request);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    std::lock_guard guard(g_link.lock);
    g_link.phase = kDone;
    if (g_link.window != HWND_INVALID) {
        if (IsTimerInstalled(g_link.window, kTimer)) KillTimer(g_link.window, kTimer);
        SendNotifyMessage(g_link.window, kMsgOneTouchDone, 0, 0);
    }
    g_link.changed.notify_all();
    return nullptr;
}

void array_onetouching_start(HWND window, onetouching_state* s) {
    s->busy.emplace(MainDisplayIndex);
    {
        std::lock_guard guard(g_link.lock);
        g_link.window = window;
        g_link.phase = kOpened;
    }
    create_rows(window, kTable, {.display = MainDisplayIndex});
    SendDlgItemMessage(window, kProgressId, PROGRESS_SET_RANGE, 0, kProgressMax);
    SendDlgItemMessage(window, kProgressId, PROGRESS_SET_POS, 0, 0);
    if (IsTimerInstalled(window, kTimer))
        ResetTimer(window, kTimer, kTimerInterval);
    else
        SetTimer(window, kTimer, kTimerInterval);
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    g_link.phase = kRunning;
    if (raid_calls().start_worker("gui_pthread_array_onetouching", kWorkerPriority, kWorkerStack,
                                  gui_pthread_array_onetouching, nullptr) != 0) {
        // No worker: the set-up is over before it began, and the window goes.
        g_link.phase = kDone;
        PostMessage(window, kMsgOneTouchDone, 0, 0);
    }
}

void Tick(HWND window) {
    const int progress = raid_calls().onetouch_progress();
    // The adapter answers -1 while it has no figure: the bar stays empty.
    SendDlgItemMessage(window, kProgressId, PROGRESS_SET_POS,
                       static_cast<WPARAM>(std::clamp(progress, 0, kProgressMax)), 0);
}

void Forget(HWND window) {
    std::lock_guard guard(g_link.lock);
    if (g_link.window == window) g_link.window = HWND_INVALID;
}

void array_onetouching_close(HWND window, onetouching_state* s) {
    if (g_link.phase != kDone) return;
    if (IsTimerInstalled(window, kTimer)) KillTimer(window, kTimer);
    Forget(window);
    if (s) s->busy.reset();
    EndDialog(window, 0);
}

// Destroyed while the worker runs: it is waited for before the window goes.
void WaitForWorker() {
    std::unique_lock guard(g_link.lock);
    g_link.changed.wait(guard, [] { return g_link.phase == kDone; });
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background};

LRESULT array_onetouching_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    onetouching_state* s = window_state<onetouching_state>(window);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) array_onetouching_start(window, s);
            return 0;
        case WMSG_TIMER:
            if (wParam == kTimer) Tick(window);
            return 0;
        case kMsgOneTouchDone:
            SendMessage(window, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_CLOSE:
            array_onetouching_close(window, s);
            return 0;
        case WMSG_DESTROY:
            if (g_link.phase != kDone) WaitForWorker();
            Forget(window);
            if (s) s->busy.reset();
            break;
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

constexpr modal_dialog kWindow{kSection, "win_array_onetouching", array_onetouching_proc};

} // namespace

extern "C" int array_onetouching_create(HWND host) {
    onetouching_state state;
    const int result = run_modal_dialog(kWindow, host, state, MainDisplayIndex);
    return result < 0 ? -1 : 0;
}
