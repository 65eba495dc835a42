// The bubble-tip window: asks a control for its tip text when the desktop
// reports the pointer resting on it, and shows the tip at the next tick of
// its timer while the control stays visible.
#include "gui/ime/bubbletip/bubbletip.h"

#include <atomic>
#include <cstring>
#include <new>

#include "base/display_model.h"
#include "gui/ime/service/service_window.h"
#include "ov/cursor.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr DWORD kTipStyle = WSTYLE_MODAL_HOSTED;
constexpr DWORD kStaticStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_TABSTOP;
constexpr int kTextWidth = 200;
constexpr UINT kMeasureFormat = DTF_CALCRECT | DTF_EXPANDTABS | DTF_WORDBREAK;
constexpr int kFrameColor = 17;

// Written on the tip's own thread, and by the control's procedure while the
// tip waits for its WMSG_BUBBLE_FILL answer.
BubbleTipInfo* g_info = nullptr;
HWND g_lastControl = HWND_INVALID;
HWND g_static = HWND_INVALID;
// Handed to the service window at start and read through BubbleTipThreadRunning, possibly from
// another thread, hence atomic.
std::atomic<bool> g_running{false};

// Takes the first loaded font in order of preference; null when none of the slots is filled, which
// Layout checks before selecting it.
LogFont* TipFont() {
    const bool aux = IsAuxOutput(CurrentDisplayIndex) != 0;
    for (int slot : {aux ? SYSFONT_AUX : SYSFONT_CONTROL, SYSFONT_WINDOW, SYSFONT_DEFAULT})
        if (g_SysLogFont[slot]) return g_SysLogFont[slot];
    return nullptr;
}

// Allows one tip at a time: a second window is refused with -1 while g_info exists. The record is
// filled before the window registers with the desktop, because the window procedure passes
// messages to the default handler until g_info is there.
LRESULT Create(HWND window) {
    if (g_info) return -1;
    g_info = new (std::nothrow) BubbleTipInfo{};
    if (!g_info) return -1;
    g_info->capacity = BUBBLE_TIP_TEXT_SIZE;
    g_info->tipWindow = window;
    g_info->control = HWND_INVALID;
    g_lastControl = HWND_INVALID;
    // Created with no size; Tick moves it to the measured text rectangle before the tip is shown.
    g_static = CreateWindowEx("static", "", kStaticStyle, WEXSTYLE_TRANSPARENT, kBubbleTipStaticId,
                              0, 0, 0, 0, window, 0);
    if (g_static != HWND_INVALID) {
        SetWindowFont(g_static, TipFont());
        // Dark text on the light tip, whatever the controls' text colour is.
        SetWindowElementColorEx(g_static, WEC_FC_CONTROL_NORMAL, SysPixelIndex[SYSPIXEL_BLACK]);
    }
    SendMessage(__ov_hwnd_desktop, WMSG_REGISTER_BUBBLE_TIP, window, 0);
    SetTimer(window, kBubbleTipTimer, kBubbleTipInterval);
    return 0;
}

// Clearing shown matters as much as hiding: with it still 1, the next tick would bring the tip
// back. Only another answered Ask sets it again.
void Hide(HWND window) {
    if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
    g_info->shown = 0;
}

// The control answers on its own thread: a send, never a direct call into a
// procedure that belongs to another thread.
void Ask(HWND window, HWND control, LPARAM pointer) {
    // Recorded before any check, so WMSG_BUBBLE_TIP_TARGET names the last control asked even if it
    // had no tip to give.
    g_lastControl = control;
    if (!IsWindow(control)) return;
    g_info->text[0] = '\0';
    const LRESULT n =
        SendMessage(control, WMSG_BUBBLE_FILL, reinterpret_cast<WPARAM>(g_info), pointer);
    if (n <= 0) return;
    // Ends the text inside the buffer even if the control filled it to the last byte.
    g_info->text[BUBBLE_TIP_TEXT_SIZE - 1] = '\0';
    // A control's rectangle is in its parent's client coordinates.
    RECT rc{};
    GetWindowRect(control, &rc);
    const HWND parent = GetParent(control);
    // The two corners are converted separately because ClientToScreen works on one point.
    ClientToScreen(parent, &rc.left, &rc.top);
    ClientToScreen(parent, &rc.right, &rc.bottom);
    g_info->controlRect = rc;
    g_info->control = control;
    g_info->shown = 1;
    // Restarts the interval, so the tip appears a full interval after the answer and not at
    // whatever was left of the running one.
    ResetTimer(window, kBubbleTipTimer, kBubbleTipInterval);
}

// Measures the text wrapped at kTextWidth and has PlaceBubbleTip turn that into the tip and text
// rectangles. Nothing is drawn: DTF_CALCRECT only adjusts the text rectangle.
void Layout(HWND window) {
    POINT pointer{};
    GetCursorPos(&pointer);
    RECT text = {0, 0, kTextWidth, 0};
    const HDC dc = GetClientDC(window);
    if (dc != HDC_INVALID) {
        if (LogFont* font = TipFont()) SelectFont(dc, font);
        // Starts the height at one line of the selected font before the text is measured.
        text.bottom = GetFontHeight(dc);
        DrawTextEx2(dc, g_info->text, -1, &text, 0, kMeasureFormat, nullptr);
        ReleaseDC(dc);
    }
    const BubbleTipPlacement p =
        PlaceBubbleTip(text, g_info->placement, g_info->controlRect, pointer, g_rcScr.right);
    g_info->tipRect = p.tip;
    g_info->textRect = p.text;
}

// Drives all showing of the tip and also notices a control that has vanished: each tick checks the
// control again, so the tip goes away within an interval of its control being hidden or destroyed.
void Tick(HWND window) {
    const HWND control = g_info->control;
    if (g_info->shown == 1 && IsWindow(control) && IsWindowVisible(control)) {
        // A tip already on screen is not laid out again, so it does not follow the pointer.
        if (IsWindowVisible(window)) return;
        Layout(window);
        // Text and both positions are set while the window is still hidden, so it never shows with
        // the old content or size.
        SendMessage(g_static, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(g_info->text));
        const RECT& t = g_info->tipRect;
        const RECT& x = g_info->textRect;
        MoveWindow(window, t.left, t.top, t.right - t.left, t.bottom - t.top, FALSE);
        MoveWindow(g_static, x.left, x.top, x.right - x.left, x.bottom - x.top, FALSE);
        ShowWindow(window, SW_SHOW);
        return;
    }
    Hide(window);
}

// Draws only the background and frame; the text belongs to the transparent static child above
// them.
void Paint(HWND window) {
    const HDC dc = BeginPaint(window);
    if (dc == HDC_INVALID) return;
    RECT rc{};
    GetClientRect(window, &rc);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_LIGHT_GRAY]);
    FillBox(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, WinElementColors[kFrameColor]);
    // The far corner is the last pixel inside the client area: a width of 200 ends at 199.
    Rectangle(dc, 0, 0, rc.right - rc.left - 1, rc.bottom - rc.top - 1);
    EndPaint(window, dc);
}

// Unregisters first so the desktop stops addressing this window, and frees g_info only after the
// window is destroyed. Resetting it to null lets a later Create succeed and sends any late message
// to the default procedure.
void Close(HWND window) {
    SendMessage(__ov_hwnd_desktop, WMSG_UNREGISTER_BUBBLE_TIP, window, 0);
    KillTimer(window, kBubbleTipTimer);
    DestroyMainWindow(window);
    delete g_info;
    g_info = nullptr;
    g_static = HWND_INVALID;
    PostQuitMessage(window);
}

} // namespace

LRESULT BubbleTipWndProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the g_info test because Create is what allocates the record.
    if (message == WMSG_CREATE) return Create(window);
    // Past this point g_info is non-null and belongs to this window, which the handlers below rely
    // on without checking.
    if (!g_info || g_info->tipWindow != window)
        return DefaultWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WMSG_BUBBLE_TIP_SHOW:
            Ask(window, static_cast<HWND>(wParam), lParam);
            return 0;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kBubbleTipTimer) Tick(window);
            return 0;
        case WMSG_BUBBLE_TIP_HIDE:
            Hide(window);
            return 0;
        case WMSG_MOUSE_HOVER:
            if (wParam) Hide(window);
            return 0;
        case WMSG_BUBBLE_TIP_TARGET:
            return static_cast<LRESULT>(g_lastControl);
        case WMSG_PAINT:
            Paint(window);
            return 0;
        case WMSG_CLOSE:
            Close(window);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

bool BubbleTipThreadRunning() {
    return g_running.load();
}

// The rectangle is empty because Layout works out the real one each time a tip is about to be
// shown.
extern "C" int StartBubbleTipWindow(void) {
    return StartServiceWindow(ServiceWindowParams{kTipStyle, WEXSTYLE_TOPMOST,
                                                  "The Bubble Tip Window", BubbleTipWndProc,
                                                  RECT{0, 0, 0, 0}, &g_running});
}
