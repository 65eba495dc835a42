// Dragging a main window: the desktop shows an XOR focus rectangle, moves or
// resizes it with the pointer and, at the next other input, sends the window
// the rectangle shown. No main window draws meanwhile: the desktop holds
// their clip locks for the whole drag.
#include "gui/kernel/window_drag.h"

#include <vector>

#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/popupmenu.h"
#include "ov/sysres.h"

namespace {

struct DragState {
    HWND window = 0;
    RECT rc{};
    int code = 0;
    int lastX = 0;
    int lastY = 0;
    // Clip locks taken at the start, released in the same set at the end.
    std::vector<WindowClipInfo*> locked;
} g_drag;

// The outline lies on the rectangle's edge pixels; drawing it a second time
// erases it.
void DrawFocusRect() {
    SetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR, WinElementColors[kColorFrameWinHilite]);
    const RECT& rc = g_drag.rc;
    FocusRect(HDC_SCREEN, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
}

// System cursor of a grabbed part; -1 keeps the cursor.
int CursorForHitCode(int code) {
    switch (code) {
        case HIT_CAPTION:
            return IDC_MOVE;
        case HIT_TOP:
        case HIT_BOTTOM:
            return IDC_SIZENS;
        case HIT_LEFT:
        case HIT_RIGHT:
            return IDC_SIZEWE;
        case HIT_TOP_LEFT:
        case HIT_BOTTOM_RIGHT:
            return IDC_SIZENWSE;
        case HIT_TOP_RIGHT:
        case HIT_BOTTOM_LEFT:
            return IDC_SIZENESW;
        default:
            return -1;
    }
}

void MoveEdges(RECT* rc, int code, int dx, int dy) {
    const bool left =
        code == HIT_CAPTION || code == HIT_LEFT || code == HIT_TOP_LEFT || code == HIT_BOTTOM_LEFT;
    const bool right = code == HIT_CAPTION || code == HIT_RIGHT || code == HIT_TOP_RIGHT ||
                       code == HIT_BOTTOM_RIGHT;
    const bool top =
        code == HIT_CAPTION || code == HIT_TOP || code == HIT_TOP_LEFT || code == HIT_TOP_RIGHT;
    const bool bottom = code == HIT_CAPTION || code == HIT_BOTTOM || code == HIT_BOTTOM_LEFT ||
                        code == HIT_BOTTOM_RIGHT;
    if (left) rc->left += dx;
    if (right) rc->right += dx;
    if (top) rc->top += dy;
    if (bottom) rc->bottom += dy;
}

void LockAllMainWindows() {
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowClipInfo* info = WindowFromHandle(node->window)->clipInfo;
            if (!info) continue;
            bool held = false;
            for (WindowClipInfo* l : g_drag.locked)
                held = held || l == info;
            if (held) continue;
            pthread_mutex_lock(&info->lock);
            g_drag.locked.push_back(info);
        }
    }
}

void UnlockAllMainWindows() {
    for (WindowClipInfo* info : g_drag.locked)
        pthread_mutex_unlock(&info->lock);
    g_drag.locked.clear();
}

// The window moves to the rectangle shown.
void EndDrag() {
    DrawFocusRect();
    const RECT rc = g_drag.rc;
    SendNotifyMessage(g_drag.window, WMSG_MOVE_TO, MAKELONG(rc.left, rc.top),
                      static_cast<LPARAM>(MAKELONG(rc.right, rc.bottom)));
    g_drag.window = 0;
    UnlockAllMainWindows();
    SelectClipRect(HDC_SCREEN, &g_rcScr);
    SetCursorEx(GetSystemCursor(IDC_ARROW), TRUE);
}

int StartDrag(HWND window, const DragRequest* request) {
    if (!request || !IsValidWindowHandle(window) || IsDesktopHandle(window)) return -1;
    WindowRecord* w = WindowFromHandle(window);
    if (w->kind != kKindMainWindow || !IsVisibleWindow(w)) return -1;
    g_inputState.mouseOwner = 0;
    g_inputState.hover = 0;
    g_inputState.buttonsHeld = 0;
    LockAllMainWindows();
    g_drag.window = window;
    g_drag.rc = w->window;
    g_drag.code = request->hitCode;
    g_drag.lastX = request->x;
    g_drag.lastY = request->y;
    const int cursor = CursorForHitCode(request->hitCode);
    if (cursor >= 0) SetCursorEx(GetSystemCursor(cursor), TRUE);
    DrawFocusRect();
    return 0;
}

} // namespace

HWND DraggedWindow() {
    return g_drag.window;
}

RECT DragRectangle() {
    return g_drag.rc;
}

int TrackDragInput(int message, int x, int y) {
    if (!g_drag.window) return 0;
    if (message != WMSG_MOUSE_MOVE) {
        EndDrag();
        return 1;
    }
    DrawFocusRect();
    MoveEdges(&g_drag.rc, g_drag.code, x - g_drag.lastX, y - g_drag.lastY);
    DrawFocusRect();
    g_drag.lastX = x;
    g_drag.lastY = y;
    return 1;
}

void EndRunningDrag() {
    if (g_drag.window) EndDrag();
}

int HandleDragMessage(int message, WPARAM wParam, LPARAM lParam) {
    // Every desktop message of 240 to 271 ends a running drag first, so a
    // cancel never finds one left.
    EndRunningDrag();
    if (message == WMSG_START_DRAG)
        return StartDrag(static_cast<HWND>(wParam), reinterpret_cast<const DragRequest*>(lParam));
    return -1;
}
