// Painting of the combine control: its caption, its frame and the field's
// clear button.
#include "base/display_model.h"
#include "gui/controls/combine/combine_internal.h"
#include "gui/controls/common/draw_util.h"
#include "ov/ctrl/edit.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The system bitmap of the clear button.
constexpr int kClearBitmap = 7;
constexpr int kClearMargin = 2;
constexpr int kComboCaptionTop = 4;
// The field form's frame width and the caption's margin inside it.
constexpr int kFieldFrame = 2;
constexpr int kFieldCaptionMargin = 3;

void TextIn(HDC dc, DWORD colour) {
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, colour);
}

// Field form: the caption on its own box at the top-left, a two-pixel frame
// that lights with the focus. The box starts inside the frame and the text
// keeps a margin from it, so the caption never touches the frame's corner;
// it still ends within the caption line that a caption change repaints.
void PaintField(HWND window, HDC dc, const CombineState& s, int w, int h) {
    const bool hilite = (s.state & kCombineHilite) != 0;
    SIZE size{};
    GetTextExtent(dc, s.caption.data(), -1, &size);
    ctrl::FillRect(
        dc, kFieldFrame, kFieldFrame, size.cx + 2 * kFieldCaptionMargin, size.cy + 1,
        ctrl::ElementColor(window, hilite ? WEC_BKC_CONTROL_SELECTED : WEC_BKC_CONTROL_NORMAL));
    TextIn(dc,
           ctrl::ElementColor(window, hilite ? WEC_FC_CONTROL_SELECTED : WEC_FC_CONTROL_NORMAL));
    TextOut(dc, kFieldFrame + kFieldCaptionMargin, kFieldFrame + 1, s.caption.data());
    const bool focused = (s.state & kCombineFocused) != 0;
    ctrl::SetPen(dc, ctrl::ElementColor(window, focused ? WEC_FRAME_CONTROL_HILITE
                                                        : WEC_FRAME_CONTROL_NORMAL));
    Rectangle2(dc, 0, 0, w, h);
}

// Combo form: the caption centred in a thin box at the top, a black frame.
void PaintCombo(HWND window, HDC dc, const CombineState& s, int w, int h) {
    SIZE size{};
    GetTextExtent(dc, s.caption.data(), -1, &size);
    const DWORD colour = ctrl::ElementColor(window, WEC_FC_CONTROL_NORMAL);
    const int x = (w - size.cx) / 2;
    TextIn(dc, colour);
    TextOut(dc, x, kComboCaptionTop, s.caption.data());
    ctrl::SetPen(dc, colour);
    Rectangle(dc, x - 1, kComboCaptionTop, x + size.cx + 1, size.cy + kComboCaptionTop - 1);
    ctrl::SetPen(dc, SysPixelIndex[SYSPIXEL_BLACK]);
    Rectangle(dc, 0, 0, w - 1, h - 1);
}

} // namespace

const Bitmap* CombineClearPicture() {
    const Bitmap* b = IsAuxOutput(CurrentDisplayIndex) ? &SystemAuxBitmap[kClearBitmap]
                                                       : &SystemBitmap[kClearBitmap];
    return b->width > 0 && b->height > 0 ? b : nullptr;
}

RECT CombineClearRect(HWND field) {
    const Bitmap* b = CombineClearPicture();
    if (!b) return RECT{};
    RECT rc{};
    GetClientRect(field, &rc);
    const int w = static_cast<int>(b->width), h = static_cast<int>(b->height);
    const int right = rc.right - rc.left - kClearMargin;
    return RECT{right - w, kClearMargin, right, kClearMargin + h};
}

int CombineCaptionHeight() {
    return GetSysFontHeight(SYSFONT_DEFAULT) + 4;
}

void PaintCombine(HWND window, HDC dc, const CombineState& s) {
    RECT rc{};
    GetClientRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (CombineIsField(window))
        PaintField(window, dc, s, w, h);
    else
        PaintCombo(window, dc, s, w, h);
}

// The field paints itself first, then its clear button goes on top; a press
// on the button is the combine control's, not the field's.
LRESULT CombineFieldProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const auto saved = reinterpret_cast<WNDPROC>(GetWindowAdditionalData(window));
    const auto old = [&](int m, WPARAM w, LPARAM l) {
        return saved ? saved(window, m, w, l) : SLEditCtrlProc(window, m, w, l);
    };
    if (message == WMSG_LBUTTON_DOWN || message == WMSG_LBUTTON_UP) {
        const int x = static_cast<int16_t> LOWORD(lParam);
        const int y = static_cast<int16_t>(HIWORD(lParam));
        const RECT b = CombineClearRect(window);
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            if (message == WMSG_LBUTTON_UP) {
                RECT at{};
                GetWindowRect(window, &at);
                SendMessage(GetParent(window), WMSG_LBUTTON_UP, wParam,
                            MAKELPARAM(x + at.left, y + at.top));
            }
            return 0;
        }
    }
    const LRESULT r = old(message, wParam, lParam);
    if (message == WMSG_PAINT) {
        const Bitmap* pic = CombineClearPicture();
        const HDC dc = pic ? GetClientDC(window) : HDC_INVALID;
        if (dc != HDC_INVALID) {
            const RECT b = CombineClearRect(window);
            DrawBitmapSection(dc, b.left, b.top, b.right - b.left, b.bottom - b.top, pic, 0, 0);
            ReleaseDC(dc);
        }
    }
    return r;
}
