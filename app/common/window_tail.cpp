/*
 * Sends a message through fixed steps: the background painter, the leave answers of a tab, then
 * the split by window kind. Pages go to their default procedure from there, while dialogs and main
 * windows share one paint, close and destroy. The order matters, since the first two steps must
 * also serve pages.
 */
#include "app/common/window_tail.h"

#include "app/common/app_ids.h"
#include "ov/control.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

LRESULT Default(window_kind kind, HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (kind) {
        case window_kind::modal_dialog:
            return DialogDefaultProc(window, message, wParam, lParam);
        case window_kind::main_window:
            return DefaultWindowProc(window, message, wParam, lParam);
        case window_kind::page:
        default:
            return DefaultPageProc(window, message, wParam, lParam);
    }
}

void Close(const window_tail& tail, HWND window, LPARAM lParam) {
    // Runs before the window goes, and again if WMSG_DESTROY reaches the tail, so forget must bear
    // a second call for the same window.
    if (tail.forget) tail.forget(window);
    if (tail.kind == window_kind::modal_dialog) {
        EndDialog(window, tail.close_with_code ? static_cast<int>(lParam) : 0);
        return;
    }
    // The cleanup follows only a destroy that succeeded.
    if (DestroyMainWindow(window)) MainWindowThreadCleanup(window);
}

} // namespace

LRESULT window_tail_proc(const window_tail& tail, HWND window, int message, WPARAM wParam,
                         LPARAM lParam) {
    if (message == WMSG_ERASE_BACKGROUND && tail.background) {
        tail.background(window, reinterpret_cast<HDC>(wParam),
                        reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    if (tail.may_leave && message == kMsgPageMayLeave) return 1;
    if (tail.may_leave && message == WMSG_SHEET_CMD) return 0;
    if (tail.kind == window_kind::page) {
        // The message still goes on to the default procedure, which does the destroying for a
        // page.
        if (message == WMSG_DESTROY && tail.forget) tail.forget(window);
        return Default(tail.kind, window, message, wParam, lParam);
    }
    switch (message) {
        case WMSG_PAINT:
            EndPaint(window, BeginPaint(window));
            return 0;
        case WMSG_CLOSE:
            Close(tail, window, lParam);
            return 0;
        case WMSG_DESTROY:
            if (tail.forget) tail.forget(window);
            // Done here because this case returns without calling the default procedure.
            DestroyAllControls(window);
            return 0;
        default:
            return Default(tail.kind, window, message, wParam, lParam);
    }
}
