// The ClipBox window: two halves, "copy" and "paste"; a click that starts and
// ends in one half sends the target edit its copy or paste message, then the
// box hides itself.
#include "gui/ime/clipbox/clipbox.h"

#include <atomic>

#include "gui/ime/service/service_window.h"
#include "ov/ctrl/edit.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// Runs a small pop-up with two clickable halves on a thread of its own. WMSG_CLIPBOX_SHOW names
// the edit and places the box, mouse messages track the hovered and the pressed half, and a
// matching press and release goes to Choose, which messages the edit and then hides the box.
// Create has to lay out the halves in g_box before clicks or painting can use them. The desktop
// window is told of the box at creation and again before it is destroyed.
constexpr DWORD kClipBoxStyle = WSTYLE_MODAL_HOSTED | WSTYLE_THINFRAME;
// 180 by 34 pixels at the start; GetClipBoxSize gives this size while there is no box window.
constexpr RECT kClipBoxRect = {60, 60, 240, 94};
constexpr UINT kTextFormat = DTF_CENTER | DTF_VCENTER | DTF_WORDBREAK;
constexpr int kInset = 2;

enum Half { kNone = 0, kCopy = 1, kPaste = 2 };

// rc is both the painted area and the hit area, in client coordinates, so what lights up is what
// reacts to a click.
struct HalfState {
    RECT rc;
    bool hovered;
};

// Module state: the box's own thread is the only one that touches it.
struct ClipBoxState {
    HalfState copy{};
    HalfState paste{};
    int pressed = kNone;
    // HWND_INVALID until the first Show; Choose tests it with IsWindow before each use.
    HWND target = HWND_INVALID;
};
ClipBoxState g_box;
// Atomic because ClipBoxThreadRunning may be called from threads other than the box's.
// StartServiceWindow gets its address; the code here only reads it.
std::atomic<bool> g_running{false};

// The border and the strip between the halves belong to neither, so a click there gives kNone and
// is dropped.
int HalfAt(int x, int y) {
    if (PtInRect(&g_box.copy.rc, x, y)) return kCopy;
    if (PtInRect(&g_box.paste.rc, x, y)) return kPaste;
    return kNone;
}

// Each 16-bit half is taken as signed: 0xFFFE becomes -2, not 65534, so a point left of or above
// the client area misses both halves.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<int16_t> LOWORD(lParam), static_cast<int16_t>(HIWORD(lParam))};
}

void Create(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    g_box = ClipBoxState{};
    // For a client area of 180 by 34, copy becomes {2, 2, 88, 32} and paste {92, 2, 178, 32},
    // which leaves a strip for the divider.
    g_box.copy.rc = RECT{kInset, kInset, w / 2 - kInset, h - kInset};
    g_box.paste.rc = RECT{w / 2 + kInset, kInset, w - kInset, h - kInset};
    SendMessage(__ov_hwnd_desktop, WMSG_REGISTER_CLIPBOX, window, 0);
}

void Hide(HWND window) {
    if (!IsWindowVisible(window)) return;
    // Cleared before hiding, or the box would come up next time with the old half still
    // highlighted.
    g_box.copy.hovered = g_box.paste.hovered = false;
    ShowWindow(window, SW_HIDE);
}

// The edit may have been destroyed since Show, so IsWindow is asked before each message. A
// read-only edit gets no paste, yet the box is hidden whatever happened.
void Choose(HWND window, int half) {
    const HWND edit = g_box.target;
    if (half == kCopy && IsWindow(edit)) SendMessage(edit, EDIT_COPY, 0, 0);
    if (half == kPaste && IsWindow(edit) && !(GetWindowStyle(edit) & EDIT_STYLE_READ_ONLY))
        SendMessage(edit, EDIT_PASTE, 0, 0);
    SendMessage(window, WMSG_CLIPBOX_HIDE, 0, 0);
}

// Only a half whose state changes is redrawn: going from copy to paste invalidates both, moving
// within one invalidates nothing.
void Track(HWND window, int x, int y) {
    for (HalfState* half : {&g_box.copy, &g_box.paste}) {
        const bool over = PtInRect(&half->rc, x, y);
        if (over == half->hovered) continue;
        half->hovered = over;
        InvalidateRect(window, &half->rc, TRUE);
    }
}

// The fallback serves when the lookup fails or the resource has no caption. The text may belong to
// the resource, so callers must not free it.
const char* Caption(const char* name, const char* fallback) {
    ControlResource* res = nullptr;
    if (GetControlResource("commons", name, &res) && res && res->caption) return res->caption;
    return fallback;
}

void PaintHalf(HWND window, HDC dc, const HalfState& half, const char* text) {
    const DWORD fill = half.hovered ? GetWindowElementColorEx(window, WEC_BKC_CONTROL_HILITE)
                                    : GetWindowBkColor(window);
    const DWORD ink = GetWindowElementColorEx(window, half.hovered ? WEC_FC_CONTROL_HILITE
                                                                   : WEC_FC_CONTROL_NORMAL);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, fill);
    FillBox(dc, half.rc.left, half.rc.top, half.rc.right - half.rc.left,
            half.rc.bottom - half.rc.top);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ink);
    RECT rc = half.rc;
    DrawTextOmitted(dc, text, -1, &rc, kTextFormat, half.rc.right - half.rc.left);
}

void Paint(HWND window) {
    const HDC dc = BeginPaint(window);
    if (dc == HDC_INVALID) return;
    RECT rc{};
    GetClientRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    PaintHalf(window, dc, g_box.copy, Caption("copy", "copy"));
    PaintHalf(window, dc, g_box.paste, Caption("paste", "paste"));
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, GetExtraColorEx(EXC_FGC_DIVLINE_DARK));
    // The dark and the light line lie side by side in the free strip: for width 180 at x 90 and
    // 91, between the halves' edges at 88 and 92.
    MoveTo(dc, w / 2, kInset);
    LineTo(dc, w / 2, h - kInset);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, GetExtraColorEx(EXC_FGC_DIVLINE_LIGHT));
    MoveTo(dc, w / 2 + 1, kInset);
    LineTo(dc, w / 2 + 1, h - kInset);
    EndPaint(window, dc);
}

// Bottom-left corner at (x, y), the size kept.
void Show(HWND window, HWND edit, LPARAM at) {
    const int x = static_cast<int16_t>(LOWORD(at));
    const int y = static_cast<int16_t>(HIWORD(at));
    RECT rc{};
    GetWindowRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The caller gives the bottom edge, so the top is y - h: y 200 with height 34 puts it at 166.
    MoveWindow(window, x, y - h, w, h, FALSE);
    // Shown again for another edit while up, the box serves that edit.
    g_box.target = edit;
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
}

} // namespace

LRESULT ClipBoxWndProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE:
            Create(window);
            break;
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_DBLCLK: { // a quick second click on a half counts as well
            const POINT p = PointOf(lParam);
            g_box.pressed = HalfAt(p.x, p.y);
            return 0;
        }
        case WMSG_LBUTTON_UP: {
            const POINT p = PointOf(lParam);
            const int half = HalfAt(p.x, p.y);
            const int pressed = g_box.pressed;
            // Reset on each release, so a later release without a new press chooses nothing.
            g_box.pressed = kNone;
            if (half != kNone && half == pressed) Choose(window, half);
            return 0;
        }
        case WMSG_MOUSE_MOVE: {
            const POINT p = PointOf(lParam);
            Track(window, p.x, p.y);
            return 0;
        }
        case WMSG_PAINT:
            Paint(window);
            return 0;
        case WMSG_CLIPBOX_SHOW:
            Show(window, static_cast<HWND>(wParam), lParam);
            return 0;
        case WMSG_CLIPBOX_HIDE:
            Hide(window);
            return 0;
        case WMSG_CLOSE:
            // Unregistered while the handle is still valid; only then is the window destroyed and
            // its message loop told to quit.
            SendMessage(__ov_hwnd_desktop, WMSG_UNREGISTER_CLIPBOX, window, 0);
            DestroyMainWindow(window);
            PostQuitMessage(window);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

bool ClipBoxThreadRunning() {
    return g_running.load();
}

extern "C" int StartClipBoxWindow(void) {
    return StartServiceWindow(ServiceWindowParams{kClipBoxStyle, WEXSTYLE_TOPMOST,
                                                  "The ClipBox Window", ClipBoxWndProc,
                                                  kClipBoxRect, &g_running});
}

// Either pointer may be null. The size comes from the window itself and not from g_box, which
// belongs to the box's thread.
extern "C" void GetClipBoxSize(int* width, int* height) {
    RECT rc = kClipBoxRect;
    const HWND box = GetClipBoxWindow();
    if (IsWindow(box)) GetWindowRect(box, &rc);
    if (width) *width = rc.right - rc.left;
    if (height) *height = rc.bottom - rc.top;
}
