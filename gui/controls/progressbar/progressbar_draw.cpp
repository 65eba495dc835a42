// Painting of the progress bar: three frames, the empty inside, and the bar
// as blocks or, when blocks would be too small, as a continuous bar with its
// percentage.
#include <algorithm>
#include <cstdio>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/progressbar/progressbar_internal.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace {

constexpr int kFrameMenuItemHilite = 69; // "wec_frame_menuitem_hilite"
// Blocks that would get fewer pixels than this, gap included, give way to a continuous bar.
constexpr int kMinBlock = 4;

struct Inner {
    int x0, y0, w, h;
};

// Leaves two pixels free on each side: a client area of 200 x 20 gives 196 x 16 starting at 2, 2.
Inner InnerArea(HWND window) {
    RECT rc;
    GetClientRect(window, &rc);
    return Inner{rc.left + 2, rc.top + 2, rc.right - rc.left - 4, rc.bottom - rc.top - 4};
}

// Draws the same centred text twice, each time clipped to one side of the bar's end, so that a
// digit lying across that end changes colour in the middle.
void DrawPercentage(HWND window, HDC dc, const Inner& in, double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", fraction * 100);
    SelectControlFont(window, dc);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    RECT area{in.x0, in.y0, in.x0 + in.w, in.y0 + in.h};
    const int split = static_cast<int>(in.w * fraction);
    const RECT onBar{0, area.top, split, area.bottom};
    const RECT beside{split, area.top, area.right, area.bottom};
    for (int pass = 0; pass < 2; ++pass) {
        const RECT& clip = pass == 0 ? onBar : beside;
        // At 0% there is no part on the bar, and that pass is left out.
        if (clip.right <= clip.left) continue;
        SelectClipRect(dc, &clip);
        SetDCAttr(dc, DC_ATTR_TEXT_COLOR,
                  ctrl::ElementColor(window,
                                     pass == 0 ? WEC_FC_CONTROL_SELECTED : WEC_FC_CONTROL_NORMAL));
        RECT rc = area;
        DrawText(dc, text, -1, &rc, DTF_CENTER | DTF_VCENTER | DTF_SINGLELINE);
    }
    // Takes the clipping off again, so that later drawing on this context is not cut.
    SelectClipRect(dc, nullptr);
}

void DrawBar(HWND window, HDC dc, const ProgressState& s) {
    const int range = s.maximum - s.minimum;
    if (range == 0) return;
    const bool vertical = GetWindowStyle(window) & PROGRESS_STYLE_VERTICAL;
    const Inner in = InnerArea(window);
    const int length = vertical ? in.h : in.w;
    // A block stands for 5 units, or for 1 in a range of 5 or less. For 0 to 100 that makes 20
    // blocks, and position 37 fills 37 / 5 = 7 of them.
    const int unit = range > 5 ? 5 : 1;
    const int blocks = range / unit;
    const int filled = (s.position - s.minimum) / unit;
    if (blocks <= 0) return;
    // The pixels that do not divide evenly are spread over the first blocks. A length of 196 with
    // 20 blocks gives size 9 and remainder 16: sixteen advances of 10 and four of 9 fill the 196
    // exactly.
    const int size = length / blocks, remainder = length % blocks;
    // A bar colour the page gave this window wins; otherwise the accent
    // colour, since the theme's highlight is barely lighter than the track.
    const DWORD own = ctrl::ElementColor(window, WEC_BKC_CONTROL_HILITE);
    const DWORD bar = own != GetWindowElementColorEx(0, WEC_BKC_CONTROL_HILITE)
                          ? own
                          : ctrl::ElementColor(window, WEC_BKC_CONTROL_SELECTED);
    if (size < kMinBlock) {
        // The fraction comes from whole blocks, so the continuous bar and its percentage move in
        // the same steps: position 37 of 100 shows as 7 / 20, or 35%.
        const double f = static_cast<double>(filled) / blocks;
        if (vertical) {
            const int h = static_cast<int>(in.h * f);
            // A vertical bar grows from the bottom up, and it carries no percentage.
            ctrl::FillRect(dc, in.x0 + 1, in.y0 + in.h - h - 2, in.w - 2, h, bar);
        } else {
            ctrl::FillRect(dc, in.x0, in.y0 + 1, static_cast<int>(in.w * f), in.h - 2, bar);
            if (!(GetWindowStyle(window) & PROGRESS_STYLE_NO_TEXT))
                DrawPercentage(window, dc, in, f);
        }
        return;
    }
    // Blocks with a one-pixel gap; the first `remainder` advance one more.
    int start = 0;
    for (int i = 0; i < filled; ++i) {
        const int advance = size + (i < remainder ? 1 : 0);
        // One pixel of each block's share stays empty as the gap, and a block never reaches past
        // the end of the bar.
        const int len = std::min(size - 1, length - start);
        if (len <= 0) break;
        if (vertical)
            ctrl::FillRect(dc, in.x0 + 1, in.y0 + in.h - start - len, in.w - 2, len, bar);
        else
            ctrl::FillRect(dc, in.x0 + start, in.y0 + 1, len, in.h - 2, bar);
        start += advance;
    }
}

// Paints the empty track over everything inside the inset. This is also what erases the old bar
// when the position goes back.
void FillInside(HWND window, HDC dc, int inset) {
    RECT rc;
    GetClientRect(window, &rc);
    ctrl::FillRect(dc, rc.left + inset, rc.top + inset, rc.right - rc.left - 2 * inset,
                   rc.bottom - rc.top - 2 * inset,
                   ctrl::ElementColor(window, WEC_BKC_CONTROL_DISABLED));
}

} // namespace

// The three frames take up insets 0, 1 and 2, so the inside starts at 3. The bar comes last
// because the fill would cover it.
void PaintProgressBar(HWND window, HDC dc, const ProgressState& s) {
    RECT rc;
    GetClientRect(window, &rc);
    ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_3DBOX_NORMAL));
    Rectangle(dc, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
    ctrl::SetPen(dc, ctrl::ElementColor(window, kFrameMenuItemHilite));
    for (int inset = 1; inset <= 2; ++inset)
        Rectangle(dc, rc.left + inset, rc.top + inset, rc.right - 1 - inset, rc.bottom - 1 - inset);
    FillInside(window, dc, 3);
    DrawBar(window, dc, s);
}

// The inner frame stays: a move looks the same as a full repaint.
void RedrawProgressBar(HWND window, HDC dc, const ProgressState& s) {
    FillInside(window, dc, 3);
    DrawBar(window, dc, s);
}
