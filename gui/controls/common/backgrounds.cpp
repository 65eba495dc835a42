// Background painters of the container, track bar, time bar, combo box and
// edit families.
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "ov/caret.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// Edit styles that choose the end slices of the edit background.
constexpr DWORD kEditFirstSlice = 0x80;
constexpr DWORD kEditLastSlice = 0x2000;
constexpr DWORD kEditNoSlices = 0x4000;
// Track-bar styles of the time bar that show the bar bitmap.
constexpr DWORD kTimeBarBitmapStyles = 0x800 | 0x200;

// The painters below ask this first and leave a transparent window untouched, before any DC is set
// up.
bool IsTransparent(HWND window) {
    return (GetWindowExStyle(window) & WEXSTYLE_TRANSPARENT) != 0;
}

bool IsDisabled(HWND window) {
    return (GetWindowStyle(window) & WSTYLE_DISABLED) != 0;
}

RECT ClientRectOf(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    return rc;
}

void FillClient(HWND window, HDC dc, DWORD pixel) {
    const RECT rc = ClientRectOf(window);
    ctrl::FillRect(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, pixel);
}

// Hides the window's caret while a painter draws over it.
// Shows the caret again only when it was shown: a hidden caret stays hidden.
class CaretHidden {
  public:
    explicit CaretHidden(HWND window) : window_(window), shown_(HideCaret(window) == 1) {}
    ~CaretHidden() {
        if (shown_) ShowCaret(window_);
    }
    // A copy would show the caret a second time when it is destroyed.
    CaretHidden(const CaretHidden&) = delete;
    CaretHidden& operator=(const CaretHidden&) = delete;

  private:
    HWND window_;
    bool shown_;
};

} // namespace

extern "C" int EraseContainerBackground(HWND window, HDC dc, const RECT* rc) {
    if (IsTransparent(window)) return 0;
    // Declared before the DC wrapper, so it is destroyed after it: the caret returns once painting
    // is over, and also when the DC could not be had.
    CaretHidden caret(window);
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    // FillClient covers the whole client area; this clip is what limits the fill to the part asked
    // for. Without a rectangle everything is filled.
    if (rc) ClipRectIntersect(paint, rc);
    FillClient(window, paint,
               ctrl::ElementColor(window, IsDisabled(window) ? WEC_BKC_CAPTION_DISABLED
                                                             : WEC_BKC_DEFCONTROL_NORMAL));
    return 0;
}

extern "C" int EraseTrackBarBackground(HWND window, HDC dc, const RECT* clip) {
    if (IsTransparent(window)) return 0;
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    // Only the part asked for: the paint that follows draws the channel and
    // the slider there alone, and would leave the rest bare.
    if (clip) ClipRectIntersect(paint, clip);
    const RECT rc = ClientRectOf(window);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (IsDisabled(window)) {
        ctrl::FillRect(paint, rc.left, rc.top, w, h,
                       ctrl::ElementColor(window, WEC_BKC_CONTROL_SELECTED));
        return 0;
    }
    // The lower band takes the odd row: a height of 25 gives 12 rows above and 13 below, so no row
    // is left out.
    const int upper = h >> 1;
    ctrl::FillRect(paint, rc.left, rc.top, w, upper,
                   ctrl::ElementColor(window, WEC_BKC_ONERASE_TOP));
    ctrl::FillRect(paint, rc.left, rc.top + upper, w, h - upper,
                   ctrl::ElementColor(window, WEC_BKC_ONERASE_BOTTOM));
    return 0;
}

extern "C" int EraseTimeBarBackground(HWND window, HDC dc, const RECT* rc) {
    if (IsTransparent(window)) return 0;
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    const RECT client = ClientRectOf(window);
    const RECT area = rc ? *rc : client;
    const Bitmap* bar = ctrl::Stock("timebar_bk");
    if (bar && bar->bits) {
        // With the bitmap present but neither style bit set, nothing is drawn and the colour fill
        // below is not used either.
        if (GetWindowStyle(window) & kTimeBarBitmapStyles) {
            // Limited to the asked part from left to right, but with the client area's full
            // height, so a partial repaint places the bitmap vertically as a full one does.
            const RECT strip{area.left, client.top, area.right, client.bottom};
            FillBarWithBitmap(paint, &strip, bar);
        }
        return 0;
    }
    ctrl::FillRect(paint, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   ctrl::ElementColor(window, WEC_BKC_TIMETAGTRACK_NORMAL));
    return 0;
}

// Ignores the rectangle it is given and fills the whole client area.
extern "C" int EraseComboBoxBackground(HWND window, HDC dc, const RECT*) {
    if (IsTransparent(window)) return 0;
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    FillClient(window, paint,
               ctrl::ElementColor(window, IsDisabled(window) ? WEC_BKC_CAPTION_DISABLED
                                                             : WEC_BKC_CONTROL_NORMAL));
    return 0;
}

extern "C" int EraseEditBackground(HWND window, HDC dc, const RECT* rc) {
    if (IsTransparent(window)) return 0;
    CaretHidden caret(window);
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    const bool disabled = IsDisabled(window);
    const RECT client = ClientRectOf(window);
    // The bitmap must exist and have its bits; otherwise the plain colour fill further down is
    // used.
    if (const Bitmap* bk = ctrl::Stock(disabled ? "edit_bk_dis" : "edit_bk"); bk && bk->bits) {
        const DWORD style = GetWindowStyle(window);
        int first = 1, last = 1;
        // The tests run in order of precedence: kEditNoSlices beats the other two, and
        // kEditFirstSlice beats kEditLastSlice. Style 0x80 gives first 1 and last 0, 0x2000 gives
        // 0 and 1, 0x6000 gives 0 and 0, and none of them gives 1 and 1.
        if (style & kEditNoSlices) {
            first = last = 0;
        } else if (style & kEditFirstSlice) {
            last = 0;
        } else if (style & kEditLastSlice) {
            first = 0;
        }
        // Drawn over the full client area whatever rc says, because the end slices belong to the
        // control's edges and not to those of a partial rectangle.
        FillBoxWithBitampCombineEx(paint, client.left, client.top, client.right - client.left,
                                   client.bottom - client.top, bk, first, last, 0, 0);
        return 0;
    }
    RECT area = client;
    // A given rectangle loses one row at the top and bottom but keeps its width, while the client
    // area is inset by 2 on every side. For 100 by 24 that leaves 100 by 22 in the first case and
    // 96 by 20 in the second.
    if (rc) {
        area = *rc;
        area.top += 1;
        area.bottom -= 1;
    } else {
        area.left += 2;
        area.top += 2;
        area.right -= 2;
        area.bottom -= 2;
    }
    ctrl::FillRect(
        paint, area.left, area.top, area.right - area.left, area.bottom - area.top,
        ctrl::ElementColor(window, disabled ? WEC_BKC_CAPTION_DISABLED : WEC_BKC_CONTROL_NORMAL));
    return 0;
}
