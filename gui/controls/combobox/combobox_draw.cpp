// Painting of the combo box itself: the arrows or the drop-down button and the
// focus frame. The field and the list paint themselves.
#include "gui/controls/combobox/combobox_internal.h"
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

Bitmap* Stock(const char* name) {
    return GetStockBitmap(name, -1, -1);
}

int Width(const Bitmap* b) {
    return static_cast<int>(b->width);
}

// Signed, so that the centring sums can go below zero when a picture is taller than its part.
int Height(const Bitmap* b) {
    return static_cast<int>(b->height);
}

// The strip of four: first lit, first normal, second lit, second normal.
void PaintUpDown(HDC dc, const Bitmap* b, const ComboState& s) {
    // A strip 80 high has rows of 20 starting at 0, 20, 40 and 60. The first part picks between
    // rows 0 and 1 and the second between rows 2 and 3, each by its own flag.
    const int q = Height(b) / 4;
    const int firstRow = (s.state & kComboFirstLit) ? 0 : 1;
    const int secondRow = (s.state & kComboSecondLit) ? 2 : 3;
    DrawBitmapSection(dc, s.first.left, s.first.top, Width(b), q, b, 0, firstRow * q);
    DrawBitmapSection(dc, s.second.left, s.second.top, Width(b), q, b, 0, secondRow * q);
}

// Left arrow in the left half, right arrow in the right half.
void PaintLeftRight(HDC dc, const Bitmap* b, const ComboState& s) {
    // The first part is cut from the picture's right half and the second from its left half.
    // Unlike the strip of four, this picture has no lit rows, so the state flags are not looked
    // at.
    const int half = Width(b) / 2;
    // A picture 20 high in a part 40 high starts 10 below the part's top.
    const auto centred = [&](const RECT& r) { return r.top + (r.bottom - r.top - Height(b)) / 2; };
    DrawBitmapSection(dc, s.first.left, centred(s.first), half, Height(b), b, half, 0);
    DrawBitmapSection(dc, s.second.left, centred(s.second), half, Height(b), b, 0, 0);
}

// The picture holds two buttons, the normal one above the lit one. A picture 40 high gives buttons
// of 20, and in a part 30 high the button starts 5 down.
void PaintDropButton(HDC dc, const Bitmap* b, const ComboState& s) {
    const int half = Height(b) / 2;
    const int y = s.first.top + (s.first.bottom - s.first.top - half) / 2;
    DrawBitmapSection(dc, s.first.left, y, Width(b), half, b, 0,
                      (s.state & kComboButtonLit) ? half : 0);
}

} // namespace

// Null for the simple mode alone by choice of mode, so callers must check for it; PaintComboBox
// then draws just the focus frame.
Bitmap* ComboPicture(HWND window) {
    switch (ComboMode(window)) {
        case COMBO_MODE_SIMPLE:
            return nullptr;
        case COMBO_MODE_SPIN:
        case COMBO_MODE_SPIN_LIST:
            return Stock((GetWindowStyle(window) & COMBO_STYLE_ARROWS_SIDES) ? "leftrightarrow"
                                                                             : "spin_updown_arrow");
        case COMBO_MODE_DATE:
            return Stock("date");
        case COMBO_MODE_TIME:
            return Stock("time");
        default:
            return Stock("downarrow");
    }
}

// Draws the picture first and the focus frame last, so that the frame lies on top where they meet.
// The mode decides how the picture is cut, which has to agree with the picture ComboPicture chose.
void PaintComboBox(HWND window, HDC dc, const ComboState& s) {
    const DWORD style = GetWindowStyle(window);
    const unsigned mode = style & COMBO_MODE_MASK;
    const Bitmap* b = ComboPicture(window);
    const bool disabled = (style & WSTYLE_DISABLED) != 0;
    if (b) {
        if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
            // A disabled spin field loses its arrows unless it has the hover style. The spin list
            // mode keeps them even when disabled.
            const bool hidden = mode == COMBO_MODE_SPIN && disabled && !(style & COMBO_STYLE_HOVER);
            const bool sides =
                (style & COMBO_STYLE_ARROWS_SIDES) && !(style & COMBO_STYLE_ARROWS_VERTICAL);
            if (!hidden) {
                if (sides)
                    PaintLeftRight(dc, b, s);
                else
                    PaintUpDown(dc, b, s);
            }
        } else if (mode == COMBO_MODE_DROPDOWN) {
            PaintDropButton(dc, b, s);
        } else if (mode == COMBO_MODE_DATE || mode == COMBO_MODE_TIME) {
            // A disabled date field shows no picture, while a disabled time field still does.
            if (!(mode == COMBO_MODE_DATE && disabled)) {
                const int y = s.first.top + (s.first.bottom - s.first.top - Height(b)) / 2;
                DrawBitmapSection(dc, s.first.left, y, Width(b), Height(b), b, 0, 0);
            }
        } else {
            DrawBitmapSection(dc, s.first.left, s.first.top, Width(b), Height(b), b, 0, 0);
        }
    }
    // The frame marks the focus, except with the hover style and in the spin list mode, which go
    // without it.
    if (!(style & COMBO_STYLE_HOVER) && (s.state & kComboFocused) && mode != COMBO_MODE_SPIN_LIST) {
        RECT rc{};
        GetClientRect(window, &rc);
        ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_FRAME_CONTROL_HILITE));
        Rectangle2(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
    }
}

// Marks only the two button parts for painting, so a change of a lit flag does not repaint the
// whole box.
void RepaintComboParts(HWND window, const ComboState& s) {
    InvalidateRect(window, &s.first, TRUE);
    InvalidateRect(window, &s.second, TRUE);
}
