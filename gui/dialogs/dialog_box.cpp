// Modal dialogs with their nested loops, modeless windows made from templates,
// and EndDialog. A modal dialog's result slot lives in the frame of its loop;
// the list below maps each running dialog to its slot, so EndDialog refuses
// windows no loop runs and never writes through a stale pointer.
#include <mutex>
#include <vector>

#include "gui/dialogs/dialogs.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

struct ModalRun {
    HWND dialog;
    int* result;
};

std::mutex g_runsLock;
std::vector<ModalRun> g_runs;

void AddRun(HWND dialog, int* result) {
    std::lock_guard guard(g_runsLock);
    g_runs.push_back(ModalRun{dialog, result});
}

void RemoveRun(HWND dialog) {
    std::lock_guard guard(g_runsLock);
    for (auto it = g_runs.begin(); it != g_runs.end(); ++it) {
        if (it->dialog == dialog) {
            g_runs.erase(it);
            return;
        }
    }
}

int* ResultSlotOf(HWND dialog) {
    std::lock_guard guard(g_runsLock);
    for (const ModalRun& run : g_runs)
        if (run.dialog == dialog) return run.result;
    return nullptr;
}

// The create record of the dialog being made on this thread: only that one
// carries a template behind it.
thread_local const DialogCreateInfo* t_creating = nullptr;

// A box may have no owner: it is then made like any main window without a
// host. An owner that is not a window is refused.
HWND HostOf(HWND owner) {
    if (owner == HWND_NULL) return HWND_NULL;
    if (!IsWindow(owner)) return HWND_INVALID;
    return GetMainWindowHandle(owner);
}

void FillCreateInfo(DialogCreateInfo* ci, const DialogTemplate* t, HWND owner, DWORD style,
                    WNDPROC proc) {
    MainWindowCreateInfo& info = ci->info;
    info.dwStyle = style;
    info.dwExStyle = t->dwExStyle;
    info.spCaption = t->caption;
    info.hMenu = t->hMenu;
    info.hCursor = GetSystemCursor(0);
    info.hIcon = t->hIcon;
    info.hHosting = HostOf(owner);
    info.MainWindowProc = proc;
    info.lx = t->x;
    info.ty = t->y;
    info.rx = t->x + t->w;
    info.by = t->y + t->h;
    info.iBkColor = GetWindowElementColorEx(0, WEC_BKC_DIALOG_NORMAL);
    info.dwAddData = t->dwAddData;
}

bool BadTemplate(const DialogTemplate* t) {
    return !t || (t->controlnr > 0 && !t->controls);
}

void FocusFirstTabStop(HWND dialog, LPARAM param) {
    const HWND first = GetNextDlgTabItem(dialog, 0, 0);
    const LRESULT answer = SendMessage(dialog, WMSG_INIT_DIALOG, first, param);
    if (answer && IsWindow(first)) SetFocusChild(first);
}

void ShowUnlessOverPreview(HWND dialog) {
    if (!(GetWindowExStyle(dialog) & WEXSTYLE_OVER_PREVIEW)) ShowWindow(dialog, SW_SHOWNORMAL);
}

// Input the host was about to get belongs to the moment before the box:
// the leading keys, then mouse messages, then commands of its posted ring.
void DropLeadingInput(HWND host) {
    MessageRecord msg;
    while (PeekPostMessage(&msg, host, WMSG_KEY_DOWN, WMSG_KEY_UP, 1)) {
    }
    while (PeekPostMessage(&msg, host, WMSG_LBUTTON_DOWN, WMSG_NC_RBUTTON_DBLCLK, 1)) {
    }
    while (PeekPostMessage(&msg, host, WMSG_COMMAND, WMSG_COMMAND, 1)) {
    }
}

void DisableHost(HWND host) {
    if (!IsMainWindow(host)) return;
    if (IsWindowEnabled(host)) {
        EnableWindow(host, 0);
        IncludeWindowExStyle(host, WEXSTYLE_DLG_DISABLED);
    }
    DropLeadingInput(host);
}

} // namespace

bool CreateTemplateControls(HWND dialog, const DialogTemplate* t, bool stopAtNullClass) {
    for (int i = 0; i < t->controlnr; ++i) {
        const ControlTemplate& c = t->controls[i];
        if (!c.class_name) {
            if (stopAtNullClass) return true;
            return false;
        }
        const HWND h = CreateWindowEx(c.class_name, c.caption, c.dwStyle | WSTYLE_CHILD,
                                      c.dwExStyle, c.id, c.x, c.y, c.w, c.h, dialog, c.dwAddData);
        if (h == HWND_INVALID || h == HWND_NULL) return false;
    }
    return true;
}

const DialogTemplate* TemplateOfCreate(LPARAM lParam) {
    const auto* ci = reinterpret_cast<const DialogCreateInfo*>(lParam);
    if (!ci || ci != t_creating) return nullptr;
    return ci->dlgTemplate;
}

extern "C" int DialogBoxIndirectParam(const DialogTemplate* t, HWND owner, WNDPROC proc,
                                      LPARAM param) {
    int result = 2;
    if (BadTemplate(t)) return -1;
    DialogCreateInfo ci{};
    FillCreateInfo(&ci, t, owner, (t->dwStyle & ~WSTYLE_VISIBLE) | WSTYLE_DIALOG, proc);
    ci.dlgTemplate = t;
    const DialogCreateInfo* outer = t_creating;
    t_creating = &ci;
    const HWND dialog = CreateMainWindow(&ci.info);
    t_creating = outer;
    if (dialog == HWND_INVALID || dialog == HWND_NULL) return -1;
    AddRun(dialog, &result);

    const HWND host = GetHosting(dialog);
    if (host != __ov_hwnd_desktop) DisableHost(host);
    FocusFirstTabStop(dialog, param);
    ShowUnlessOverPreview(dialog);

    MessageRecord msg;
    while (PeekMessageEx(&msg, dialog, 0, 0, TRUE, 1)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    RemoveRun(dialog);
    // A quit leaves the window up; a destroyed record is ours to free.
    if (!IsMainWindow(dialog)) MainWindowThreadCleanup(dialog);
    return result;
}

extern "C" HWND CreateMainWindowIndirectParam(const DialogTemplate* t, HWND owner, WNDPROC proc,
                                              LPARAM param) {
    if (BadTemplate(t)) return HWND_INVALID;
    DialogCreateInfo ci{};
    FillCreateInfo(&ci, t, owner, t->dwStyle & ~(WSTYLE_VISIBLE | WSTYLE_DIALOG),
                   proc ? proc : __ov_def_proc[0]);
    const HWND window = CreateMainWindow(&ci.info);
    if (window == HWND_INVALID || window == HWND_NULL) return HWND_INVALID;
    if (!CreateTemplateControls(window, t, false)) {
        if (DestroyMainWindow(window)) MainWindowThreadCleanup(window);
        return HWND_INVALID;
    }
    FocusFirstTabStop(window, param);
    ShowUnlessOverPreview(window);
    return window;
}

extern "C" BOOL DestroyMainWindowIndirect(HWND window) {
    if (DestroyMainWindow(window)) MainWindowThreadCleanup(window);
    return 1;
}

extern "C" int EndDialog(HWND dialog, int value) {
    // Looked up by value first: a handle no loop runs is never dereferenced.
    int* slot = ResultSlotOf(dialog);
    if (!slot || !IsMainWindow(dialog)) return 0;
    *slot = value;
    const HWND host = GetHosting(dialog);
    const bool wasActive = GetActiveWindow() == dialog;
    DestroyMainWindow(dialog);
    if (host != __ov_hwnd_desktop && IsMainWindow(host) &&
        (GetWindowExStyle(host) & WEXSTYLE_DLG_DISABLED)) {
        EnableWindow(host, 1);
        ExcludeWindowExStyle(host, WEXSTYLE_DLG_DISABLED);
        if (wasActive && IsWindowVisible(host)) {
            ShowWindow(host, SW_SHOWNORMAL);
            SetActiveWindow(host);
        }
    }
    return 1;
}
