#include "app/search/exporting_window.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/search/export_dialog.h"
#include "app/search/face_results.h"
#include "app/search/search_tasks.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "exporting";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
// The timer's interval in the toolkit's 100 ms ticks.
constexpr unsigned kTimerTicks = 1;
constexpr int kProgressMax = 100;
// The bar of a log export shows no share.
constexpr int kProgressNone = -1;
// The kinds whose successful export closes the export dialog after Cancel.
constexpr int kCloseAfterFirstKind = 1;
constexpr int kCloseAfterSecondKind = 7;

// What the worker is handed: a copy of what it reads, and the stop request.
struct exporting_task {
    HWND window = HWND_INVALID;
    int kind = 0;
    int plate_info = 0;
    std::atomic<int> cancel{0};
};

// The open window's own.
struct exporting_state {
    std::unique_ptr<exporting_task> job;
    void* task = nullptr;
    bool workerRunning = false;
    // Closed while the worker ran: close once it has reported.
    bool closeWhenDone = false;
    bool flagsHeld = false;
    std::unique_ptr<faceresult_selection> selection = std::make_unique<faceresult_selection>();
};

HWND g_window = HWND_INVALID;
int g_result = kExportFailed;
// The exported-items counter of a selection's export (what a real export
// advances; nothing here does).
std::atomic<int> g_exported{0};
bool g_closeAfter[2] = {};

constexpr control_row kRows[] = {
    {"exporting", STATIC_CLASS_NAME, kExportingTextId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    {.key = "progress",
     .class_name = PROGRESSBAR_CLASS_NAME,
     .id = kExportingProgressId,
     .style = kVisibleChild,
     .text = ""},
    foot_button("ok", kExportingOkId, kFootButtonStyle & ~WSTYLE_VISIBLE),
    foot_button("cancel", kExportingCancelId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

void Forget(HWND window) {
    if (g_window == window) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, ipcadding_paint_background, Forget};

// While an export runs the power key waits, the idle time-out leaves the
// menus alone and the outputs do not switch.
void HoldFlags(exporting_state& s) {
    SetPowerKeyDownFlag(1);
    set_idle_close_allowed(MainDisplayIndex, 0);
    EnableSwitchDispDev(0);
    OutputSwitchAllowed = 0;
    s.flagsHeld = true;
}

void RestoreFlags(exporting_state& s) {
    SetPowerKeyDownFlag(0);
    set_idle_close_allowed(MainDisplayIndex, 1);
    EnableSwitchDispDev(1);
    OutputSwitchAllowed = 1;
    s.flagsHeld = false;
}

HWND Item(HWND window, intptr_t id) {
    const HWND w = GetDlgItem(window, id);
    return IsWindow(w) ? w : HWND_INVALID;
}

void CreateControls(HWND window) {
    create_rows(window, kTable);
    if (const HWND bar = Item(window, kExportingProgressId); bar != HWND_INVALID) {
        SendMessage(bar, PROGRESS_SET_RANGE, 0, kProgressMax);
        SendMessage(bar, PROGRESS_SET_POS, 0, 0);
    }
    if (const HWND cancel = Item(window, kExportingCancelId); cancel != HWND_INVALID)
        SetFocusChild(cancel);
}

void OnFinish(HWND window, exporting_state& s, int result);

void Start(HWND window, exporting_state& s) {
    g_window = window;
    g_result = kExportFailed;
    g_exported = 0;
    CreateControls(window);
    SetTimer(window, kExportingTimerId, kTimerTicks);
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    auto job = std::make_unique<exporting_task>();
    job->window = window;
    job->kind = export_kind;
    job->plate_info = faceresult_exports().plate_info;
    // The flags are taken here rather than by the worker, so that only this
    // thread writes them; the worker's report gives them back.
    refresh_display_context(MainDisplayIndex);
    void* handle = nullptr;
    if (search_task_start(gui_pthread_exporting, job.get(), &handle) != 0) {
        // Refused: nothing exports, so the window ends as a failed export.
        OnFinish(window, s, kExportFailed);
        return;
    }
    s.job = std::move(job);
    s.task = handle;
    s.workerRunning = true;
    HoldFlags(s);
}

void JoinWorker(exporting_state& s) {
    if (!s.workerRunning) return;
    search_task_join(s.task);
    s.task = nullptr;
    s.job.reset();
    s.workerRunning = false;
}

void SetText(HWND window, const char* text) {
    if (const HWND w = Item(window, kExportingTextId); w != HWND_INVALID)
        SendMessage(w, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void OnTimer(HWND window, exporting_state& s) {
    const char* caption = find_caption(kSection, "exporting");
    if (!caption) caption = "";
    char text[kExportingTextSize] = {};
    const HWND bar = Item(window, kExportingProgressId);
    if (export_kind == kExportKindLogSearch) {
        if (bar != HWND_INVALID) SendMessage(bar, PROGRESS_SET_POS, kProgressNone, 0);
        snprintf(text, sizeof text, "%s ...", caption);
    } else if (export_kind == kExportKindFaceResults) {
        if (faceresult_copy_selection(s.selection.get()) != 0) return;
        const int count = s.selection->count;
        if (count <= 0) return;
        const int done = g_exported.load();
        if (bar != HWND_INVALID) SendMessage(bar, PROGRESS_SET_POS, done * kProgressMax / count, 0);
        snprintf(text, sizeof text, "%s %d/%d:", caption, done, count);
    } else {
        return;
    }
    SetText(window, text);
}

void exporting_close(HWND window, exporting_state& s) {
    if (s.workerRunning) {
        // The worker still exports: ask it to stop; its report closes the
        // window. The main thread goes on handling messages.
        s.job->cancel = 1;
        s.closeWhenDone = true;
        return;
    }
    Forget(window);
    KillTimer(window, kExportingTimerId);
    RestoreFlags(s);
    // The busy cursor of an export that never reported ends with the window.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    EndDialog(window, 0);
}

void OnFinish(HWND window, exporting_state& s, int result) {
    JoinWorker(s);
    g_result = result;
    if (const HWND bar = Item(window, kExportingProgressId); bar != HWND_INVALID)
        ShowWindow(bar, SW_HIDE);
    KillTimer(window, kExportingTimerId);
    RestoreFlags(s);
    char text[kExportErrorTextSize] = {};
    export_error_text(result, text);
    SetText(window, text);
    if (result == kExportNoSpace) {
        if (const HWND ok = Item(window, kExportingOkId); ok != HWND_INVALID) {
            ShowWindow(ok, SW_SHOW);
            SetFocusChild(ok);
        }
    } else if (const HWND cancel = Item(window, kExportingCancelId); cancel != HWND_INVALID) {
        if (const char* ok = find_caption(kSection, "ok")) SetWindowCaption(cancel, ok);
        SetFocusChild(cancel);
    }
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    if (s.closeWhenDone) exporting_close(window, s);
}

void OnCancel(HWND window) {
    if (export_kind != kExportKindLogSearch && g_result == 0) {
        if (export_kind == kCloseAfterFirstKind) g_closeAfter[0] = true;
        if (export_kind == kCloseAfterSecondKind) g_closeAfter[1] = true;
    }
    SendMessage(window, WMSG_CLOSE, 0, 0);
}

} // namespace

int exporting_result() {
    return g_result;
}

extern "C" {

HWND exporting_window(void) {
    return g_window;
}

bool exporting_closes_dialog(void) {
    const bool close = g_closeAfter[0] || g_closeAfter[1];
    g_closeAfter[0] = g_closeAfter[1] = false;
    return close;
}

int exporting_create(HWND parent) {
    modal_dialog dialog{kSection, "win_exporting", exporting_proc, kDialogStyle, kDialogExStyle};
    // A log export is titled as the log search's export button.
    if (export_kind == kExportKindLogSearch) {
        dialog.title_key = "export";
        dialog.title_section = "logsearch";
    }
    exporting_state state;
    run_modal_dialog(dialog, parent, state, MainDisplayIndex);
    return g_result;
}

LRESULT exporting_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    exporting_state* s = window_state<exporting_state>(window);
    if (!s) return window_tail_proc(kTail, window, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            Start(window, *s);
            break;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kExportingTimerId) OnTimer(window, *s);
            break;
        case kMsgExportDone:
            OnFinish(window, *s, static_cast<int>(wParam));
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kExportingCancelId) {
                OnCancel(window);
                return 0;
            }
            if (LOWORD(wParam) == kExportingOkId) SendMessage(window, WMSG_CLOSE, 0, 0);
            break;
        case WMSG_CLOSE:
            exporting_close(window, *s);
            return 0;
        case WMSG_DESTROY:
            // Ended some other way while the worker ran: stop it and wait
            // here; it never waits for this thread.
            if (s->workerRunning) {
                s->job->cancel = 1;
                JoinWorker(*s);
            }
            if (s->flagsHeld) RestoreFlags(*s);
            KillTimer(window, kExportingTimerId);
            break;
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

void* gui_pthread_exporting(void* arg) {
    exporting_task& job = *static_cast<exporting_task*>(arg);
    // Thread names hold 15 characters.
    pthread_setname_np(pthread_self(), "gui_pthread_exp");
    // No export is written here: a plate-information export finds no device;
    // every other one fails.
    const bool plates = job.kind == kExportKindPictureResults || job.kind == kExportKindFaceResults;
    const int result = plates && job.plate_info == 1 ? kExportNoDevice : kExportFailed;
    SendNotifyMessage(job.window, kMsgExportDone, static_cast<WPARAM>(result), 0);
    return nullptr;
}

} // extern "C"
