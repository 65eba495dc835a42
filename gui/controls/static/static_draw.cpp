// Painting of the static kinds.
#include <algorithm>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/static/static_internal.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/framedraw.h"
#include "ov/icon.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"

namespace {

constexpr int kTextIndent = 8;
// Taken off the client width when a caption is shortened. The text starts at kTextIndent, so in a
// control 100 pixels wide it starts at 8, gets 88 and leaves 4 free at the right.
constexpr int kOmittedMargin = 12;
constexpr UINT kNoPrefixFormat = 0x800;
constexpr UINT kOneCentredLine = DTF_SINGLELINE | DTF_VCENTER;

int FontSize(HWND window) {
    const LogFont* font = GetWindowFont(window);
    return font ? font->size : 0;
}

// Turns a null caption into an empty string, so callers can measure it or look at its first
// character without a test of their own.
const char* Caption(HWND window) {
    const char* c = GetWindowCaption(window);
    return c ? c : "";
}

// The first match wins: a disabled window keeps the disabled colour even when it is also
// highlighted. A dimmed one borrows that colour while the window itself stays enabled.
DWORD TextColor(HWND window, DWORD style) {
    int index = WEC_FC_CONTROL_NORMAL;
    if (style & WSTYLE_DISABLED)
        index = WEC_FC_CONTROL_DISABLED;
    else if (style & STATIC_STYLE_HILITE)
        index = WEC_FC_CONTROL_HILITE;
    else if (style & STATIC_STYLE_DIMMED)
        index = WEC_FC_CONTROL_DISABLED;
    return GetWindowElementColorEx(window, index);
}

// The left kinds and the edit-framed text take the default, plain word wrapping. The simple kind
// is the one that does not wrap here.
UINT KindFormat(DWORD kind) {
    switch (kind) {
        case STATIC_TYPE_CENTER:
            return DTF_WORDBREAK | DTF_CENTER;
        case STATIC_TYPE_RIGHT:
            return DTF_WORDBREAK | DTF_RIGHT;
        case STATIC_TYPE_SIMPLE:
            return DTF_EXPANDTABS | DTF_SINGLELINE;
        default:
            return DTF_WORDBREAK;
    }
}

void Transparent(HDC dc, DWORD bkPixel) {
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_BK_COLOR, bkPixel);
}

// Takes rc by value because the edit-framed kind narrows it before the text is measured and drawn.
void DrawWrappedText(HWND window, HDC dc, DWORD kind, DWORD style, RECT rc) {
    UINT format = KindFormat(kind);
    if (kind == STATIC_TYPE_EDIT_FRAMED_TEXT) {
        // Changes the local copy of the style only. It makes edit-framed text centre vertically
        // when it fits, whether or not the window has the style.
        style |= STATIC_STYLE_FIT_LINE;
        rc.left += kTextIndent;
        rc.right -= kTextIndent;
    }
    const char* caption = Caption(window);
    SIZE size{};
    GetTextExtent(dc, caption, -1, &size);
    // Vertical centring works on single-line text only, so both flags are added together, and only
    // when the caption fits the width. An edit-framed control 100 pixels wide leaves 84 for text:
    // a caption of 80 is centred on one line, one of 90 keeps wrapping from the top.
    if (size.cx <= rc.right - rc.left && (style & STATIC_STYLE_FIT_LINE)) format |= kOneCentredLine;
    Transparent(dc, GetWindowBkColor(window));
    if (style & STATIC_STYLE_NO_PREFIX) format |= kNoPrefixFormat;
    // Shortening needs a single line, so the centred one-line format is forced here even for kinds
    // that would otherwise wrap.
    if (GetWindowExStyle(window) & WEXSTYLE_TIP_CAPTION)
        DrawTextOmitted(dc, caption, -1, &rc, format | kOneCentredLine, rc.right - rc.left);
    else
        DrawTextEx2(dc, caption, -1, &rc, 0, format, nullptr);
}

void DrawOneLine(HWND window, HDC dc, DWORD kind, const RECT& rc) {
    Transparent(dc, kind == STATIC_TYPE_FRAMED_TEXT
                        ? GetWindowElementColorEx(window, WEC_BKC_CONTROL_NORMAL)
                        : GetWindowBkColor(window));
    const char* caption = Caption(window);
    SIZE size{};
    GetTextExtent(dc, caption, -1, &size);
    const int width = rc.right - rc.left;
    // Centres the text by its measured height: 16 pixels of text in a height of 30 start at y 7.
    const int y = (rc.bottom - rc.top - size.cy) / 2;
    // Without shortening, the caption gives up its indent before it is cut. In a width of 100, a
    // caption of 80 starts at 8, one of 95 starts at 5 and ends flush with the right edge, and one
    // of 110 starts at the top left corner and runs past the right edge.
    if (GetWindowExStyle(window) & WEXSTYLE_TIP_CAPTION)
        TextOutOmitted(dc, kTextIndent, y, caption, -1, width - kOmittedMargin);
    else if (size.cx + kTextIndent < width)
        TextOutLen(dc, kTextIndent, y, caption, -1);
    else if (size.cx <= width)
        TextOutLen(dc, width - size.cx, y, caption, -1);
    else
        TextOutLen(dc, 0, 0, caption, -1);
}

// The box an image at its own size takes: centred or at the top left.
RECT ImageBox(DWORD style, const RECT& rc, int w, int h) {
    if (style & STATIC_STYLE_CENTER_IMAGE) {
        // A 32 pixel image in a width of 100 starts at 34. An image larger than the control gets a
        // negative offset, so it overhangs both sides equally.
        const int x = rc.left + (rc.right - rc.left - w) / 2;
        const int y = rc.top + (rc.bottom - rc.top - h) / 2;
        return RECT{x, y, x + w, y + h};
    }
    return RECT{0, 0, w, h};
}

// An icon is stretched over the whole client area unless the real-size style asks for its own
// dimensions, which ImageBox then places. Without an icon nothing is drawn.
void DrawIconKind(HDC dc, DWORD style, const RECT& rc, HICON icon) {
    if (!icon) return;
    if (style & STATIC_STYLE_REAL_SIZE) {
        int w = 0, h = 0;
        GetIconSize(icon, &w, &h);
        const RECT box = ImageBox(style, rc, w, h);
        DrawIcon(dc, box.left, box.top, w, h, icon);
    } else {
        DrawIcon(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, icon);
    }
}

void DrawBitmapKind(HWND window, HDC dc, DWORD style, const RECT& rc, StaticState* s) {
    // The image field is a plain integer shared by the picture kinds, so this cast is valid only
    // while the window's kind is the bitmap one.
    const auto* bitmap = reinterpret_cast<const Bitmap*>(s->image);
    RECT box = rc;
    if ((style & STATIC_STYLE_REAL_SIZE) && bitmap)
        box =
            ImageBox(style, rc, static_cast<int>(bitmap->width), static_cast<int>(bitmap->height));
    // Leaving here without a bitmap also leaves drawnFlag as it was, because nothing has been
    // drawn.
    if (!bitmap) return;
    FillBoxWithBitmapEx(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, bitmap,
                        0);
    if (GetWindowExStyle(window) & STATIC_EXSTYLE_WHITE_FRAME) {
        ctrl::SetPen(dc, SysPixelIndex[SYSPIXEL_WHITE]);
        // The corners are the first and last pixels of the box, so the frame lies on the outermost
        // pixels of the image and has to be drawn after it.
        Rectangle(dc, box.left, box.top, box.right - 1, box.bottom - 1);
    }
    if ((style & STATIC_STYLE_OWN_MOUSE) && s->drawnFlag) *s->drawnFlag = 0;
}

// Corners are inclusive: a control of 100 by 40 is framed from 0,0 to 99,39. Passing the full
// width and height would put the right and bottom lines outside the client area.
void DrawFrame(HDC dc, const RECT& rc, int sysPixel) {
    ctrl::SetPen(dc, SysPixelIndex[sysPixel]);
    Rectangle(dc, 0, 0, rc.right - rc.left - 1, rc.bottom - rc.top - 1);
}

// The font size sets the layout. With size 16 the caption starts at x 16 and the border's top edge
// lies at y 8, level with the text, which is why the caption's area must be kept free of it.
void DrawGroupBox(HWND window, HDC dc, const RECT& rc) {
    const int s = FontSize(window);
    const int width = rc.right - rc.left;
    const char* caption = Caption(window);
    if (*caption) {
        const bool transparent = (GetWindowExStyle(window) & WEXSTYLE_TRANSPARENT) != 0;
        SetDCAttr(dc, DC_ATTR_BK_MODE, transparent ? BM_TRANSPARENT : BM_OPAQUE);
        SetDCAttr(dc, DC_ATTR_BK_COLOR, GetWindowBkColor(window));
        int drawn;
        if (GetWindowExStyle(window) & WEXSTYLE_TIP_CAPTION)
            drawn = TextOutOmitted(dc, s, 2, caption, -1, width - 2 * s);
        else
            drawn = TextOutLen(dc, s, 2, caption, -1);
        SIZE size{};
        GetTextExtent(dc, caption, -1, &size);
        // The frame's top edge stops at the caption.
        const RECT box{s - 1, 0, std::min(s + drawn + 1, width - s + 1), 2 + size.cy};
        // Has to come after the caption is drawn and before the border, since it blocks later
        // drawing in the box. With size 16, a drawn width of 60 and a control 200 wide, the box
        // runs from x 15 to 77, and its right side can never pass 185. An empty caption skips
        // this, so the border stays closed.
        ExcludeClipRect(dc, &box);
    }
    Draw3DBorderEx(dc, window, rc.left, rc.top + s / 2, rc.right, rc.bottom);
}

} // namespace

// Measures outside a paint, so it borrows a client DC and must give it back. The result is 0 by 0
// when no DC can be had.
SIZE MeasureCaption(HWND window) {
    SIZE size{0, 0};
    const HDC dc = GetClientDC(window);
    if (dc == HDC_INVALID || dc == 0) return size;
    // The extent depends on the font selected in the DC, so the control font has to be in place
    // first, as it is in DrawStatic.
    SelectControlFont(window, dc);
    GetTextExtent(dc, Caption(window), -1, &size);
    ReleaseDC(dc);
    return size;
}

namespace {

// Prepares the font and the text colour, then hands over to the painter of the window's kind. The
// painters set background mode and colour themselves where they draw text, but rely on the font
// and text colour chosen here.
void DrawStatic(HWND window, HDC dc) {
    SelectControlFont(window, dc);
    RECT rc;
    GetClientRect(window, &rc);
    const DWORD style = GetWindowStyle(window);
    const DWORD kind = style & STATIC_TYPE_MASK;
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, TextColor(window, style));
    StaticState* s = ControlState<StaticState>(window);
    switch (kind) {
        case STATIC_TYPE_LEFT:
        case STATIC_TYPE_CENTER:
        case STATIC_TYPE_RIGHT:
        case STATIC_TYPE_SIMPLE:
        case STATIC_TYPE_EDIT_FRAMED_TEXT:
        case STATIC_TYPE_LEFT_ALT:
            DrawWrappedText(window, dc, kind, style, rc);
            break;
        case STATIC_TYPE_FRAMED_TEXT:
        case STATIC_TYPE_TEXT_LINE:
            DrawOneLine(window, dc, kind, rc);
            break;
        case STATIC_TYPE_ICON:
            DrawIconKind(dc, style, rc, static_cast<HICON>(s->image));
            break;
        case STATIC_TYPE_BITMAP:
            DrawBitmapKind(window, dc, style, rc, s);
            break;
        case STATIC_TYPE_BLACK_FRAME:
            DrawFrame(dc, rc, SYSPIXEL_BLACK);
            break;
        case STATIC_TYPE_GRAY_FRAME:
            DrawFrame(dc, rc, SYSPIXEL_LIGHT_GRAY);
            break;
        case STATIC_TYPE_WHITE_FRAME:
            DrawFrame(dc, rc, SYSPIXEL_WHITE);
            break;
        case STATIC_TYPE_GROUP_BOX:
            DrawGroupBox(window, dc, rc);
            break;
        default: // the fills: the background is all
            break;
    }
}

} // namespace

void PaintStatic(HWND window) {
    ctrl::PaintWindow(window, [&](HDC dc) { DrawStatic(window, dc); });
}
