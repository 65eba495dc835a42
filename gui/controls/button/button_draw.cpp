// Button layout and painting: box pictures cut from the stock sprites, bars,
// images, the push-button face and the caption; and the automatic size.
#include <algorithm>
#include <array>

#include "gui/controls/button/button_internal.h"
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/gradient.h"
#include "gui/controls/common/paint_scope.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/framedraw.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"

namespace {

// Width kept free at the right of a box kind with BUTTON_SUB_RIGHT_SPACE. LayoutButton adds it to
// a one-pixel inset, so in a control 120 wide the caption ends at x = 101.
constexpr int kRightSpace = 18;
constexpr int kBoxGap = 2;
constexpr int kEditFrameBoxInset = 6;
constexpr int kEditFrameTextGap = 8;
constexpr int kBarImageInset = 6;
constexpr int kBarTextGap = 12;
// Used twice and has to stay one value: LayoutButton takes it off the caption of a frame button,
// and PaintBar places the chevron that far from the right edge.
constexpr int kChevronSpace = 18;
constexpr int kImageTextGap = 6;
constexpr int kMarkerRoom = 6;
// The two caption formats differ only in bit 0x1. DrawCaption picks one through its centred flag,
// and for multiline buttons replaces the single-line flag with word breaking.
constexpr UINT kCentredLine = 0x25;
constexpr UINT kLeftLine = 0x24;

// The built-in chevron of frame buttons: '.' drawn, '+' left out.
constexpr int kChevronW = 16, kChevronH = 12;
constexpr const char* kChevronMask[kChevronH] = {
    "++++++..++++++++", "+++++++..+++++++", "++++++++..++++++", "+++++++++..+++++",
    "++++++++++..++++", "+++++++++++..+++", "+++++++++++..+++", "++++++++++..++++",
    "+++++++++..+++++", "++++++++..++++++", "+++++++..+++++++", "++++++..++++++++",
};
// Filled by PrepareButtonImages. Until that has run every entry is false, and DrawChevron then
// sets no pixel.
std::array<std::array<bool, kChevronW>, kChevronH> g_chevron{};

// Turns a missing caption into an empty string, so callers can test the first character without a
// null check.
const char* Caption(HWND window) {
    const char* c = GetWindowCaption(window);
    return c ? c : "";
}

// Nothing is clamped: insets larger than the rectangle give a right edge left of the left one, and
// W or H then return a negative number.
RECT Inset(RECT r, int l, int t, int rr, int b) {
    return RECT{r.left + l, r.top + t, r.right - rr, r.bottom - b};
}

int W(const RECT& r) {
    return r.right - r.left;
}
int H(const RECT& r) {
    return r.bottom - r.top;
}

// Centring offset of `inner` in `outer`, 0 when it does not fit.
int Centre(int outer, int inner) {
    // An odd remainder goes to the far side: 13 in 20 gives an offset of 3 and leaves 4 behind it.
    return inner < outer ? (outer - inner) / 2 : 0;
}

// The value only matters for the two three-state check box kinds, whose mixed picture comes from
// another sheet. Kinds without a box sprite give nullptr.
const char* BoxSprite(DWORD kind, int value) {
    switch (kind) {
        case BUTTON_TYPE_CHECKBOX:
        case BUTTON_TYPE_AUTO_CHECKBOX:
            return "checkbox";
        case BUTTON_TYPE_3STATE:
        case BUTTON_TYPE_AUTO_3STATE:
            return value == BUTTON_INDETERMINATE ? "button" : "checkbox";
        case BUTTON_TYPE_RADIO:
        case BUTTON_TYPE_AUTO_RADIO:
            return "radiobutton";
        case BUTTON_TYPE_ONOFF_3STATE:
            return "onoff3state";
        case BUTTON_TYPE_ONOFF:
            return "onoff";
        case BUTTON_TYPE_ARROW:
            return "button_arrow";
        default:
            return nullptr;
    }
}

// Columns and rows of a box sprite.
SIZE Grid(DWORD kind) {
    // cx holds the columns and cy the rows, none of them zero, so BoxCellSize can divide by them.
    // A radio sheet of 32 by 48 pixels is thus cut into cells of 16 by 16.
    switch (kind) {
        case BUTTON_TYPE_RADIO:
        case BUTTON_TYPE_AUTO_RADIO:
            return SIZE{2, 3};
        case BUTTON_TYPE_ONOFF_3STATE:
            return SIZE{3, 3};
        case BUTTON_TYPE_ARROW:
            return SIZE{3, 2};
        default:
            return SIZE{2, 2};
    }
}

// For three-state kinds bit 0x2 wins over the checked bit, so a state with both set counts as
// mixed. Other kinds ignore that bit.
int Value(DWORD kind, DWORD state) {
    if (KindInfo(kind).check == CheckKind::kThreeState && (state & 0x2))
        return BUTTON_INDETERMINATE;
    return static_cast<int>(state & BUTTON_STATE_CHECKED);
}

// The bitmap is null when the stock sprite is missing; otherwise the cell is the part of it to
// draw.
struct Picture {
    const Bitmap* bitmap;
    ctrl::Cell cell;
};

// The picture cell of a box kind for a state.
Picture BoxPicture(HWND window, DWORD kind, DWORD state) {
    // The flags can be set together, so each choice of a row below ranks them: disabled wins over
    // pushed, and pushed over focused.
    const bool disabled = GetWindowStyle(window) & WSTYLE_DISABLED;
    const bool pushed = state & BUTTON_STATE_PUSHED;
    const bool focused = state & BUTTON_STATE_FOCUSED;
    const int value = Value(kind, state);
    // The focused on/off switch has a sheet of its own with two columns and a single row. If that
    // sheet is missing, the code goes on to the ordinary one and shows the unfocused picture.
    if (kind == BUTTON_TYPE_ONOFF && focused && !pushed && !disabled) {
        const Bitmap* sel = ctrl::Stock("onoffSel");
        if (sel) return Picture{sel, ctrl::CellOf(sel, 2, 1, value, 0)};
    }
    const Bitmap* b = ctrl::Stock(BoxSprite(kind, value));
    if (!b) return Picture{nullptr, {}};
    // The mixed box is a fixed cell of the "button" sheet, outside the grid that Grid describes.
    // It has to be returned before the grid is applied, and the same cell serves enabled and
    // disabled boxes.
    if (value == BUTTON_INDETERMINATE &&
        (kind == BUTTON_TYPE_3STATE || kind == BUTTON_TYPE_AUTO_3STATE))
        return Picture{b, ctrl::Cell{32, 0, 16, 16}};
    const SIZE g = Grid(kind);
    // Column 0 is unchecked and column 1 checked, unless a case below picks the column itself.
    int column = value & 1, row = 0;
    switch (kind) {
        case BUTTON_TYPE_RADIO:
        case BUTTON_TYPE_AUTO_RADIO:
            // The focused radio button uses row 0 and the resting one row 1. Pressing it goes back
            // to row 1, and row 2 is for disabled.
            row = disabled ? 2 : (focused && !pushed) ? 0 : 1;
            break;
        case BUTTON_TYPE_ONOFF_3STATE:
            // This sheet has a column for each value, so the value is the column. A press
            // overrides that: only columns 0 and 1 are used then, and a mixed switch shows column
            // 0.
            column = value;
            row = disabled ? 2 : pushed ? 0 : focused ? 1 : 0;
            if (pushed && !disabled) column = value == 1 ? 1 : 0;
            break;
        case BUTTON_TYPE_ARROW:
            // The comparison yields 0 or 1 and so picks the arrow of the layout. The third column
            // holds the disabled picture, whichever layout is set.
            column = disabled
                         ? 2
                         : (GetWindowStyle(window) & BUTTON_LAYOUT_MASK) == BUTTON_LAYOUT_ARROW2;
            row = (focused && !pushed && !disabled) ? 1 : 0;
            break;
        default:
            row = disabled ? 1 : 0;
            break;
    }
    return Picture{b, ctrl::CellOf(b, g.cx, g.cy, column, row)};
}

bool IsPushLike(HWND window) {
    // Both conditions count: the style bit alone does not make another kind push-like.
    // LayoutButton and PaintBoxKind must both decide through this test, because a push-like button
    // gets no box rectangle and is painted without one.
    const DWORD kind = ButtonKind(window);
    return (GetWindowStyle(window) & BUTTON_STYLE_PUSHLIKE) && KindInfo(kind).boxKind;
}

// Gives 0 when no system font is set at that index, so the layout still gets a usable number.
int SystemFontSize(int index) {
    return g_SysLogFont[index] ? g_SysLogFont[index]->size : 0;
}

// Places the background (box), the picture (image) and the caption (content) of an image button.
// The edit frame style and BUTTON_SUB_IMAGE_LEFT are tested first and win over the layout bits.
// Without a background the box stays empty and the picture is placed in the client area directly.
void ImageLayout(HWND window, const ButtonState& s, const RECT& r, ButtonLayout* l) {
    const DWORD style = GetWindowStyle(window);
    const DWORD layout = style & BUTTON_LAYOUT_MASK;
    const auto* image = reinterpret_cast<const Bitmap*>(s.image);
    Bitmap* bg = nullptr;
    // Only the background is asked for, since the normal picture comes from the button state. The
    // missing bitmaps count as size 0 below, which keeps the arithmetic free of null checks.
    GetWindowStateBitmaps(window, BUTTON_IMAGES_NORMAL, nullptr, &bg);
    const int iw = image ? static_cast<int>(image->width) : 0;
    const int ih = image ? static_cast<int>(image->height) : 0;
    const int gw = bg ? static_cast<int>(bg->width) : 0, gh = bg ? static_cast<int>(bg->height) : 0;
    auto at = [](int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; };
    if ((style & BUTTON_STYLE_EDIT_FRAME) || (style & BUTTON_SUB_MASK) == BUTTON_SUB_IMAGE_LEFT) {
        const int h = (style & BUTTON_STYLE_EDIT_FRAME) ? kEditFrameBoxInset : 0;
        if (bg) {
            // A plain half difference, not Centre: a background 30 high in a control 20 high
            // starts at -5 and sticks out equally above and below. The layouts further down use
            // Centre and would start it at the top edge.
            l->box = at(r.left + h, r.top + (H(r) - gh) / 2, gw, gh);
            l->image = at(l->box.left + Centre(gw, iw), l->box.top + Centre(gh, ih), iw, ih);
        } else {
            l->image = at(r.left + h, r.top + (H(r) - ih) / 2, iw, ih);
        }
        // The caption starts behind the background if there is one, else behind the picture. With
        // an edit frame and a background 24 wide that is 6 + 24 + 6 = 36 pixels from the left.
        l->content = RECT{r.left + h + (bg ? gw : iw) + kImageTextGap, r.top, r.right, r.bottom};
    } else if (layout == BUTTON_LAYOUT_IMAGE_LEFT) {
        if (bg) {
            l->box = at(r.left, r.top + Centre(H(r), gh), gw, gh);
            // Over a background the picture is moved in by half its own width. A picture 16 wide
            // covers x 8 to 24, and the caption starts at twice the width, 32. Without a
            // background the picture starts at 0 but the caption still at 32.
            l->image = at(r.left + iw / 2, l->box.top + Centre(gh, ih), iw, ih);
        } else {
            l->image = at(r.left, r.top + Centre(H(r), ih), iw, ih);
        }
        l->content = RECT{r.left + 2 * iw, l->image.top, r.right, r.bottom};
    } else if (layout == BUTTON_LAYOUT_IMAGE_OVER || layout == BUTTON_LAYOUT_IMAGE_CENTER) {
        if (bg) {
            l->box = at(r.left, r.top + Centre(H(r), gh), gw, gh);
            l->image = at(l->box.left + Centre(gw, iw), l->box.top + Centre(gh, ih), iw, ih);
        } else {
            l->image = at(r.left + Centre(W(r), iw), r.top + Centre(H(r), ih), iw, ih);
        }
        // In both layouts the caption shares the area of the picture, starting at its top.
        // IMAGE_OVER narrows that area by 6 pixels above and below, IMAGE_CENTER leaves it as it
        // is.
        const int pad = layout == BUTTON_LAYOUT_IMAGE_OVER ? 6 : 0;
        l->content = RECT{r.left, l->image.top + pad, r.right, r.bottom - pad};
    } else {
        if (bg) {
            l->box = at(r.left + Centre(W(r), gw), r.top, gw, gh);
            l->image = at(l->box.left + Centre(gw, iw), l->box.top + Centre(gh, ih), iw, ih);
        } else {
            l->image = at(r.left + Centre(W(r), iw), r.top, iw, ih);
        }
        // The remaining layouts stack the caption under the picture. It starts 2 pixels below the
        // background, or below the picture when there is no background.
        const int below = bg ? l->box.bottom : l->image.bottom;
        l->content = RECT{r.left, below + 2, r.right, r.bottom};
    }
}

// A bitmap that is null or has no pixel data is skipped, so callers may pass whatever picture the
// state gave them.
void DrawImage(HDC dc, const RECT& box, const Bitmap* b, int altBlit) {
    if (!b || !b->bits) return;
    FillBoxWithBitmapEx(dc, box.left, box.top, W(box), H(box), b, altBlit);
}

// The push-button face: a gradient from the middle row outwards, with an
// outline whose corners are cut by two pixels.
void DrawPushFace(HWND window, HDC dc, const RECT& c, bool pushed) {
    // Drawn row by row with the pen. The pushed flag only selects colours and the gradient length;
    // PaintBoxKind also passes it for checked and focused buttons.
    const DWORD start = ctrl::ElementColor(window, pushed ? WEC_BKC_PUSHBUTTON_START_PUSHED
                                                          : WEC_BKC_PUSHBUTTON_START_NORMAL);
    const DWORD end = ctrl::ElementColor(window, pushed ? WEC_BKC_PUSHBUTTON_END_PUSHED
                                                        : WEC_BKC_PUSHBUTTON_END_NORMAL);
    const int left = c.left, top = c.top, right = c.right, bottom = c.bottom;
    const int middle = top + (bottom - top) / 2;
    ctrl::FixedColor color, step;
    // The number of steps sets how far the colour travels. In a face 20 high the upper half uses
    // steps 0 to 10: of 20 normally, which ends about halfway to the end colour, but of 10 when
    // pushed, which reaches it at the edge.
    ctrl::ComputeColorSteps(dc, start, end, pushed ? (bottom - top) / 2.0 : bottom - top, &color,
                            &step);
    // Each row's colour is worked out from the start colour and its index, not from the previous
    // row, so the two halves can be drawn independently.
    auto row = [&](int y, int x0, int x1, int i) {
        ctrl::SetPen(dc, ctrl::PixelOf(dc, ctrl::Advance(color, step, i)));
        ctrl::Line(dc, x0, y, x1, y);
    };
    // Upper half, from the middle row up. For top 0 and bottom 20 the loop covers y 10 to 2 with
    // steps 0 to 8, and the two shortened rows take steps 9 and 10.
    int i = 0;
    for (int y = middle; y >= top + 2; --y, ++i)
        row(y, left, right - 1, i);
    // The last two rows are one and then two pixels shorter at each end, which leaves the cut
    // corners unpainted.
    row(top + 1, left + 1, right - 2, i++);
    row(top, left + 2, right - 3, i);
    // The middle row has already used step 0, so the lower half starts at 1 and mirrors the upper
    // one.
    i = 1;
    for (int y = middle + 1; y <= bottom - 3; ++y, ++i)
        row(y, left, right - 1, i);
    row(bottom - 2, left + 1, right - 2, i++);
    row(bottom - 1, left + 2, right - 3, i);
    // The outline comes after the rows, so that its line lies on top of their ends.
    ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_FRAME_CONTROL_NORMAL));
    // PolyLineTo starts the pen at its first point: the top edge is the
    // first segment, from the start to (right - 3, top).
    const POINT outline[] = {
        {left + 2, top},         {right - 3, top},        {right - 1, top + 2},
        {right - 1, bottom - 3}, {right - 3, bottom - 1}, {left + 2, bottom - 1},
        {left, bottom - 3},      {left, top + 2},         {left + 2, top}};
    // Nine points for eight edges: the last repeats the first and closes the shape. The count must
    // follow the array if a corner is added.
    PolyLineTo(dc, outline, 9);
}

// x and y are the top left corner of the mask. Only marked pixels are set, so the bar shows
// through around the chevron.
void DrawChevron(HDC dc, int x, int y, DWORD pixel) {
    for (int r = 0; r < kChevronH; ++r)
        for (int c = 0; c < kChevronW; ++c)
            if (g_chevron[r][c]) SetPixel(dc, x + c, y + r, pixel);
}

DWORD CaptionColor(HWND window, const ButtonState& s) {
    // The tests run from the strongest state down, and disabled is settled first. PaintBar uses
    // the same colour for the chevron, which therefore always matches the caption.
    const DWORD style = GetWindowStyle(window);
    const DWORD kind = style & BUTTON_TYPE_MASK;
    if (style & WSTYLE_DISABLED)
        return ctrl::ElementColor(window, kind == BUTTON_TYPE_FRAME ? WEC_FC_CONTROL_SELECTED
                                                                    : WEC_FC_CONTROL_DISABLED);
    // The focus only counts for the colour while the button is neither pushed nor checked.
    const bool focused = (s.state & BUTTON_STATE_FOCUSED) && !(s.state & BUTTON_STATE_PUSHED) &&
                         !(s.state & BUTTON_STATE_CHECKED);
    // Image buttons with the picture at the left bypass the window's element colours and switch
    // between two system pixels: black when focused, white otherwise.
    if (kind == BUTTON_TYPE_IMAGE && (style & BUTTON_LAYOUT_MASK) == BUTTON_LAYOUT_IMAGE_LEFT)
        return SysPixelIndex[focused ? SYSPIXEL_BLACK : SYSPIXEL_WHITE];
    // Kinds outside this list, such as the check boxes, keep the normal caption colour when
    // focused.
    const bool hiliteKind = kind == BUTTON_TYPE_PUSH || kind == BUTTON_TYPE_PUSH2 ||
                            kind == BUTTON_TYPE_BITMAP_PUSH || kind == BUTTON_TYPE_FRAME;
    return ctrl::ElementColor(window, focused && hiliteKind ? WEC_FC_CONTROL_HILITE
                                                            : WEC_FC_CONTROL_NORMAL);
}

// The rectangle is taken by value, because the marker and the shift below change it while the
// caller goes on using its layout. The font, text colour and background mode set here stay
// selected in the DC.
void DrawCaption(HWND window, HDC dc, const ButtonState& s, RECT c, bool centred, bool shifted) {
    const DWORD style = GetWindowStyle(window);
    const DWORD sub = style & BUTTON_SUB_MASK;
    // Only these sub-styles carry a caption; with any other value the function leaves before it
    // touches the DC.
    if (sub != 0 && sub != BUTTON_SUB_RIGHT_SPACE && sub != BUTTON_SUB_CAPTION &&
        sub != BUTTON_SUB_IMAGE_LEFT)
        return;
    if ((style & BUTTON_LAYOUT_MASK) == BUTTON_LAYOUT_IMAGE_ONLY &&
        ButtonKind(window) == BUTTON_TYPE_IMAGE)
        return;
    const char* caption = Caption(window);
    if (!*caption) return;
    SelectControlFont(window, dc);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, CaptionColor(window, s));
    // Reached only when there is a caption. The marker sits at the right end and is then taken off
    // the text area, so that the two never overlap.
    if (ButtonKind(window) == BUTTON_TYPE_FRAME &&
        (GetWindowExStyle(window) & WEXSTYLE_NEW_MARKER)) {
        const Bitmap* marker = ctrl::Stock("new_flag");
        const int mw = marker ? static_cast<int>(marker->width) : 0;
        // A marker 30 wide needs at least 36 pixels here, which leaves the caption 6. In a
        // narrower area the marker is left out and the caption keeps the full width.
        if (marker && W(c) >= mw + kMarkerRoom) {
            const int mh = static_cast<int>(marker->height);
            FillBoxWithBitmapEx(dc, c.right - mw, c.top + (H(c) - mh) / 2, mw, mh, marker, 0);
            c.right -= mw;
        }
    }
    // All four edges move together: the text shifts by one pixel but keeps its width, so it is
    // fitted the same way as before.
    if (shifted) {
        ++c.left;
        ++c.top;
        ++c.right;
        ++c.bottom;
    }
    UINT format = centred ? kCentredLine : kLeftLine;
    // Single line has to be cleared as well as word breaking set. The other bits stay, so a
    // centred caption remains centred across the width.
    if (style & BUTTON_STYLE_MULTILINE) format = (format & ~DTF_SINGLELINE) | DTF_WORDBREAK;
    DrawTextOmitted(dc, caption, -1, &c, format, W(c));
}

void PaintBoxKind(HWND window, HDC dc, const ButtonState& s, const ButtonLayout& l) {
    const DWORD style = GetWindowStyle(window);
    const bool pushed = s.state & BUTTON_STATE_PUSHED, focused = s.state & BUTTON_STATE_FOCUSED;
    // A push-like box kind has no box in its layout, so it must leave before the picture code
    // below.
    if (IsPushLike(window)) {
        // Checked, pushed and focused all select the pushed face, but only the last two shift the
        // caption. A button that is merely checked is thus lit with its text in place.
        const bool lit = (s.state & BUTTON_STATE_CHECKED) || pushed || focused;
        DrawPushFace(window, dc, l.content, lit);
        DrawCaption(window, dc, s, l.content, true, pushed || focused);
        return;
    }
    const Picture p = BoxPicture(window, ButtonKind(window), s.state);
    ctrl::DrawCell(dc, l.box.left, l.box.top, p.bitmap, p.cell);
    // The focus frame is drawn after the picture so that it stays visible. It goes around the
    // whole client area in an edit frame, else around the box alone; the arrow gets none outside
    // an edit frame.
    if (focused && !(style & WSTYLE_DISABLED)) {
        ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_FRAME_CONTROL_HILITE));
        if (style & BUTTON_STYLE_EDIT_FRAME) {
            RECT rc;
            GetClientRect(window, &rc);
            Rectangle2(dc, rc.left, rc.top, rc.right, rc.bottom);
        } else if (ButtonKind(window) != BUTTON_TYPE_ARROW) {
            // These 2 pixels correspond to kFocusBoxMargin in button_input.cpp, by which
            // RepaintFocus widens the area it repaints. Change both together, or parts of the
            // frame may be left behind.
            Rectangle2(dc, l.box.left - 2, l.box.top - 2, l.box.right + 2, l.box.bottom + 2);
        }
    }
    if (ButtonKind(window) != BUTTON_TYPE_ARROW)
        DrawCaption(window, dc, s, l.content, false, false);
}

void PaintPush(HWND window, HDC dc, const ButtonState& s, const RECT& r, const ButtonLayout& l) {
    const DWORD kind = ButtonKind(window);
    const bool pushed = s.state & BUTTON_STATE_PUSHED, focused = s.state & BUTTON_STATE_FOCUSED;
    const bool disabled = GetWindowStyle(window) & WSTYLE_DISABLED;
    const char* name = "pushbutton";
    // PUSH2 lights up while pressed or focused. The other kinds painted here light up for focus
    // only and go back to the plain bar during a press.
    if (!disabled && ((pushed && kind == BUTTON_TYPE_PUSH2) || (!pushed && focused)))
        name = "pushbutton_hilite";
    const Bitmap* bar = ctrl::Stock(name);
    if (bar) {
        // The bar keeps its own height; a taller button shows it centred.
        const int h = static_cast<int>(bar->height);
        // With a bar 30 high in a button 40 high the strip starts 5 pixels down; a bar taller than
        // the button starts at the top.
        const RECT strip{r.left, r.top + Centre(H(r), h), r.right, r.bottom};
        FillBarWithBitmap(dc, &strip, bar);
    }
    // The caption is shifted while the button has the focus and returns to its place during the
    // press.
    DrawCaption(window, dc, s, l.content, true, !disabled && focused && !pushed);
}

// Looks at the layout bits only, so the caller must already know that the kind is
// BUTTON_TYPE_DEF_PUSH.
bool IsFlatDefPush(HWND window) {
    const DWORD layout = GetWindowStyle(window) & BUTTON_LAYOUT_MASK;
    return layout == BUTTON_LAYOUT_FLAT || layout == BUTTON_LAYOUT_FLAT_TAB;
}

// The flat default button: filled like the window, or in the highlight while
// focused.
void PaintDefPush(HWND window, HDC dc, const ButtonState& s, const ButtonLayout& l) {
    const DWORD style = GetWindowStyle(window);
    const DWORD layout = style & BUTTON_LAYOUT_MASK;
    const bool pushed = s.state & BUTTON_STATE_PUSHED, focused = s.state & BUTTON_STATE_FOCUSED;
    const RECT& c = l.content;
    // Pressing the button removes the highlight again, although a press also sets the focused bit.
    const DWORD fill = focused && !pushed ? ctrl::ElementColor(window, WEC_FRAME_CONTROL_HILITE)
                                          : GetWindowBkColor(window);
    ctrl::FillRect(dc, c.left, c.top, W(c), H(c), fill);
    DrawCaption(window, dc, s, c, true, false);
    // The mark appears only when all three conditions hold: the flat tab layout, a disabled window
    // and the tab mark in the state.
    if (layout == BUTTON_LAYOUT_FLAT_TAB && (style & WSTYLE_DISABLED) &&
        (s.state & BUTTON_STATE_TAB_MARK)) {
        SIZE size{};
        // Measured with the font that DrawButton selected at the start, so it works even if
        // DrawCaption returned early.
        GetTextExtent(dc, Caption(window), -1, &size);
        const int w = size.cx + 4;
        ctrl::FillRect(dc, c.left + (W(c) - w) / 2, c.bottom - 4 - 2, w, 2,
                       ctrl::ElementColor(window, WEC_FC_PROP_HILITE));
    }
}

// Paints in layers from the back: bar, background, picture, caption and, for frame buttons, the
// chevron. Only the disabled and focused states change the pictures; a press alone does not.
void PaintBar(HWND window, HDC dc, const ButtonState& s, const ButtonLayout& l) {
    const DWORD kind = ButtonKind(window);
    const bool disabled = GetWindowStyle(window) & WSTYLE_DISABLED;
    const bool focused = s.state & BUTTON_STATE_FOCUSED;
    const char* name = "pushbutton";
    if (kind == BUTTON_TYPE_FRAME)
        name = disabled ? "framebutton_disable" : focused ? "framebutton_hilite" : "framebutton";
    if (const Bitmap* bar = ctrl::Stock(name)) {
        RECT rc;
        GetClientRect(window, &rc);
        // The bar spans the full client width, at the height and position that LayoutButton gave
        // to the box.
        const RECT strip{rc.left, l.box.top, rc.right, l.box.bottom};
        FillBarWithBitmap(dc, &strip, bar);
    }
    // Start with the normal pair, then replace each picture on its own. A state that has only one
    // alternate therefore keeps the normal bitmap for the other.
    Bitmap *fg = reinterpret_cast<Bitmap*>(s.image), *bg = nullptr;
    GetWindowStateBitmaps(window, BUTTON_IMAGES_NORMAL, nullptr, &bg);
    Bitmap *altFg = nullptr, *altBg = nullptr;
    if (disabled)
        GetWindowStateBitmaps(window, BUTTON_IMAGES_DISABLED, &altFg, &altBg);
    else if (focused)
        GetWindowStateBitmaps(window, BUTTON_IMAGES_HILITE, &altFg, &altBg);
    if (altFg) fg = altFg;
    if (altBg) bg = altBg;
    // The background goes into the picture's rectangle, because the box of these kinds is the
    // whole bar.
    if (bg) DrawImage(dc, l.image, bg, 0);
    if (fg) DrawImage(dc, l.image, fg, 0);
    DrawCaption(window, dc, s, l.content, false, false);
    // The resting frame button shows no chevron, but its room stays reserved, so the caption does
    // not move when the focus arrives.
    if (kind == BUTTON_TYPE_FRAME && (focused || disabled)) {
        RECT rc;
        GetClientRect(window, &rc);
        DrawChevron(dc, rc.right - kChevronSpace, l.box.top + (H(l.box) - kChevronH) / 2,
                    CaptionColor(window, s));
    }
}

void PaintImage(HWND window, HDC dc, const ButtonState& s, const ButtonLayout& l) {
    const bool disabled = GetWindowStyle(window) & WSTYLE_DISABLED;
    // Unlike PaintBar, a press is enough here to select the highlight pictures.
    const bool lit = s.state & (BUTTON_STATE_FOCUSED | BUTTON_STATE_PUSHED);
    const int alt = (GetWindowStyle(window) & BUTTON_SUB_MASK) == BUTTON_SUB_ALT_BLIT ? 1 : 0;
    Bitmap *fg = reinterpret_cast<Bitmap*>(s.image), *bg = nullptr;
    GetWindowStateBitmaps(window, BUTTON_IMAGES_NORMAL, nullptr, &bg);
    Bitmap *altFg = nullptr, *altBg = nullptr;
    if (disabled)
        GetWindowStateBitmaps(window, BUTTON_IMAGES_DISABLED, &altFg, &altBg);
    else if (lit)
        GetWindowStateBitmaps(window, BUTTON_IMAGES_HILITE, &altFg, &altBg);
    // The alternates are drawn in the rectangles ImageLayout computed from the normal bitmaps;
    // their own sizes never enter the layout.
    if (altFg) fg = altFg;
    if (altBg) bg = altBg;
    if (bg) DrawImage(dc, l.box, bg, alt);
    if (fg) DrawImage(dc, l.image, fg, alt);
    if (GetWindowExStyle(window) & WEXSTYLE_NEW_MARKER) {
        const Bitmap* marker = ctrl::Stock("new_flag");
        // The marker goes in the top right corner of the picture, and only if the picture is at
        // least as large in both directions.
        if (marker && static_cast<int>(marker->width) <= W(l.image) &&
            static_cast<int>(marker->height) <= H(l.image))
            FillBoxWithBitmapEx(dc, l.image.right - static_cast<int>(marker->width), l.image.top, 0,
                                0, marker, 0);
    }
    DrawCaption(window, dc, s, l.content, true, false);
}

} // namespace

// Has to run before a frame button is painted, or its chevron is missing. Running it again writes
// the same table.
void PrepareButtonImages() {
    for (int r = 0; r < kChevronH; ++r)
        for (int c = 0; c < kChevronW; ++c)
            g_chevron[r][c] = kChevronMask[r][c] == '.';
}

// Gives {0, 0} when the sprite is missing, so the layout goes on with an empty box. The division
// drops any remainder: a sheet 33 wide with two columns gives cells of 16.
SIZE BoxCellSize(DWORD kind) {
    const Bitmap* b = ctrl::Stock(BoxSprite(kind, 0));
    if (!b) return SIZE{0, 0};
    const SIZE g = Grid(kind);
    return SIZE{static_cast<int>(b->width) / g.cx, static_cast<int>(b->height) / g.cy};
}

// Computes positions without painting anything. DrawButton and RepaintFocus both call it, so the
// repainted area follows the painted one. Rectangles that a kind does not use stay empty.
ButtonLayout LayoutButton(HWND window, const ButtonState& s) {
    RECT r;
    GetClientRect(window, &r);
    const DWORD style = GetWindowStyle(window);
    const DWORD kind = style & BUTTON_TYPE_MASK;
    ButtonLayout l{Inset(r, 2, 2, 1, 1), RECT{}, RECT{}};
    // Box kinds later replace the left, top and bottom of this area but not its right edge, so the
    // reserved space survives.
    if ((style & BUTTON_SUB_MASK) == BUTTON_SUB_RIGHT_SPACE && KindInfo(kind).boxKind)
        l.content = Inset(r, 1, 1, 1 + kRightSpace, 1);
    if (kind == BUTTON_TYPE_IMAGE) {
        ImageLayout(window, s, r, &l);
        return l;
    }
    if (kind == BUTTON_TYPE_BITMAP_PUSH || kind == BUTTON_TYPE_FRAME) {
        const Bitmap* bar = ctrl::Stock(kind == BUTTON_TYPE_FRAME ? "framebutton" : "pushbutton");
        // Without the stock bar the box takes the full height of the control, so the picture is
        // still centred.
        const int bh = bar ? static_cast<int>(bar->height) : H(r);
        l.box = RECT{r.left, r.top + Centre(H(r), bh), r.right, r.top + Centre(H(r), bh) + bh};
        const auto* image = reinterpret_cast<const Bitmap*>(s.image);
        const int iw = image ? static_cast<int>(image->width) : 0;
        const int ih = image ? static_cast<int>(image->height) : 0;
        // A picture taller than the bar gives a negative offset and sticks out equally above and
        // below.
        const int iy = l.box.top + (H(l.box) - ih) / 2;
        l.image = RECT{r.left + kBarImageInset, iy, r.left + kBarImageInset + iw, iy + ih};
        // A picture 24 wide puts the caption at 6 + 24 + 12 = 42. Without a picture its width is 0
        // and the caption starts at 18.
        l.content = RECT{l.image.right + kBarTextGap, r.top, r.right, r.bottom};
        if (kind == BUTTON_TYPE_FRAME) l.content.right -= kChevronSpace;
        return l;
    }
    // The plain push kinds and push-like boxes are finished here: their caption uses the whole
    // inset area.
    if (!KindInfo(kind).boxKind && kind != BUTTON_TYPE_ARROW) return l;
    if (IsPushLike(window)) return l;
    const SIZE cell = BoxCellSize(kind);
    if (kind == BUTTON_TYPE_ARROW) {
        const int x = r.left + Centre(W(r), cell.cx), y = r.top + Centre(H(r), cell.cy);
        l.box = RECT{x, y, x + cell.cx, y + cell.cy};
        return l;
    }
    // With a cell 16 wide the caption starts at 16 + 2 = 18, or in an edit frame at 6 + 16 + 8 =
    // 30.
    int x = r.left, y = r.top + Centre(H(r), cell.cy);
    int textLeft = x + cell.cx + kBoxGap;
    if (style & BUTTON_STYLE_EDIT_FRAME) {
        x = r.left + kEditFrameBoxInset;
        textLeft = x + cell.cx + kEditFrameTextGap;
    }
    // The box goes below one line of system font 0: a size of 16 puts it 20 pixels down. The early
    // return leaves the caption its whole area, not just the part right of the box.
    if ((style & BUTTON_LAYOUT_MASK) == BUTTON_LAYOUT_BOX_BELOW) {
        y = r.top + SystemFontSize(0) + 4;
        l.box = RECT{x, y, x + cell.cx, y + cell.cy};
        return l;
    }
    l.box = RECT{x, y, x + cell.cx, y + cell.cy};
    l.content.left = textLeft;
    // The full height is restored so that the caption is centred over the same span as the box.
    l.content.top = r.top;
    l.content.bottom = r.bottom;
    return l;
}

namespace {

void DrawButton(HWND window, HDC dc, ButtonState* s) {
    SelectControlFont(window, dc);
    RECT r;
    GetClientRect(window, &r);
    // A transparent button draws nothing under its pictures: every repaint of
    // it goes through its parent, which paints what lies below first (a
    // picture, not always a plain colour), so soft edges never pile up.
    const ButtonLayout l = LayoutButton(window, *s);
    switch (ButtonKind(window)) {
        case BUTTON_TYPE_PUSH:
        case BUTTON_TYPE_PUSH2:
            PaintPush(window, dc, *s, r, l);
            break;
        case BUTTON_TYPE_DEF_PUSH:
            // Framed, the default button wears the push-button face like its
            // neighbours (a thin white outline stood out on a row of them);
            // the flat layouts keep their tab-like look.
            if (IsFlatDefPush(window))
                PaintDefPush(window, dc, *s, l);
            else
                PaintPush(window, dc, *s, r, l);
            break;
        case BUTTON_TYPE_BITMAP_PUSH:
        case BUTTON_TYPE_FRAME:
            PaintBar(window, dc, *s, l);
            break;
        case BUTTON_TYPE_IMAGE:
            PaintImage(window, dc, *s, l);
            break;
        // The box kinds and the arrow both arrive here; PaintBoxKind tells them apart.
        default:
            PaintBoxKind(window, dc, *s, l);
            break;
    }
}

} // namespace

void PaintButton(HWND window, ButtonState* s) {
    ctrl::PaintWindow(window, [&](HDC dc) { DrawButton(window, dc, s); });
}

// Answers with the size the button wants, keeping the left and top of the requested rectangle. It
// returns 0 when the answer can be used or a pointer is null, and -1 when a picture kind has no
// picture yet.
LRESULT AdjustButtonSize(HWND window, const ButtonState& s, const RECT* want, RECT* answer) {
    if (!want || !answer) return 0;
    *answer = *want;
    const DWORD style = GetWindowStyle(window);
    const DWORD kind = style & BUTTON_TYPE_MASK;
    const bool hasImage = s.image != 0;
    if ((kind == BUTTON_TYPE_IMAGE || kind == BUTTON_TYPE_BITMAP_PUSH ||
         kind == BUTTON_TYPE_FRAME) &&
        !hasImage)
        return -1;
    // An arrow takes the size of its cell even without the autosize style, so it must be handled
    // before that test.
    if (kind == BUTTON_TYPE_ARROW) {
        const SIZE cell = BoxCellSize(kind);
        answer->right = answer->left + cell.cx;
        answer->bottom = answer->top + cell.cy;
        return 0;
    }
    if (!(style & BUTTON_STYLE_AUTOSIZE) || (style & BUTTON_STYLE_EDIT_FRAME)) return 0;
    // The height always becomes that of the bar, larger or smaller than requested; the width stays
    // as it was.
    if (kind == BUTTON_TYPE_PUSH || kind == BUTTON_TYPE_PUSH2) {
        if (const Bitmap* bar = ctrl::Stock("pushbutton"))
            answer->bottom = answer->top + static_cast<int>(bar->height);
    } else if (kind == BUTTON_TYPE_BITMAP_PUSH || kind == BUTTON_TYPE_FRAME) {
        const Bitmap* bar = ctrl::Stock(kind == BUTTON_TYPE_FRAME ? "framebutton" : "pushbutton");
        // These kinds only grow. With a bar 36 high, a request of 30 becomes 36 and one of 50
        // stays.
        if (bar && H(*answer) < static_cast<int>(bar->height))
            answer->bottom = answer->top + static_cast<int>(bar->height);
    } else if (KindInfo(kind).boxKind) {
        const SIZE cell = BoxCellSize(kind);
        // Starts with the box alone, which is also the answer when the caption is empty or no DC
        // can be had.
        int width = cell.cx, height = cell.cy;
        const char* caption = Caption(window);
        if (*caption) {
            const HDC dc = GetClientDC(window);
            if (dc != HDC_INVALID && dc != 0) {
                SelectControlFont(window, dc);
                if (style & BUTTON_STYLE_MULTILINE) {
                    // The width left for wrapping: a request 100 wide with a cell of 16 leaves 82.
                    // After the call the rectangle is read back as the size of the text, and the
                    // taller of text and box sets the height.
                    RECT need{0, 0, W(*want) - cell.cx - kBoxGap, 0};
                    DrawTextEx2(dc, caption, -1, &need, 0, 0x450, nullptr);
                    width += kBoxGap + W(need);
                    height = std::max(height, H(need));
                } else {
                    SIZE size{};
                    GetTextExtent(dc, caption, -1, &size);
                    // One line only widens the button: a cell of 16 and a caption of 40 give 16 +
                    // 2 + 40 = 58.
                    width += kBoxGap + size.cx;
                }
                ReleaseDC(dc);
            }
        }
        answer->right = answer->left + width;
        answer->bottom = answer->top + height;
    }
    return 0;
}
