// Painting of the edit: its background or frame, the text with its
// selection, password characters, the hint, the focus frame, the colour
// swatch, the password-strength area, and the range check of digits edits.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/edit/edit_internal.h"
#include "ov/gui.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/framedraw.h"
#include "ov/ime.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace {

constexpr int kBkcDefControlSelected = 36;
constexpr int kBkcRectTrackBarHilite = 45;
constexpr int kBkcRectTrackBarDisabled = 46;
constexpr int kExcFcControlSelDisable = 0;
constexpr int kSwatchInset = 4;
constexpr int kSwatchWidth = 60;
// The strength word, left-aligned on one line after the blocks.
constexpr UINT kOmittedLeft = DTF_VCENTER | DTF_SINGLELINE;
constexpr int kStrengthTextGap = 6;

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kStrengthColors[3] = {{252, 101, 126}, {255, 200, 93}, {101, 210, 93}};

void SelectEditFont(HWND window, HDC dc) {
    // A parent without a font of its own gives none: setting "none" would
    // give the field the default font, which differs again at the repaint
    // that the change asks for, for ever.
    LogFont* parentFont = IsControl(GetParent(window)) ? GetWindowFont(GetParent(window)) : nullptr;
    if (IsReadOnlyEdit(window) && parentFont && GetWindowFont(window) != parentFont)
        SetWindowFont(window, parentFont);
    SelectFont(dc, EditFont(window));
}

void TextColors(HWND window, HDC dc, bool selected) {
    const bool disabled = EditHas(window, WSTYLE_DISABLED);
    DWORD pixel;
    if (selected)
        pixel = disabled ? GetExtraColorEx(kExcFcControlSelDisable)
                         : ctrl::ElementColor(window, WEC_FC_CONTROL_SELECTED);
    else
        pixel =
            ctrl::ElementColor(window, disabled ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_NORMAL);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, pixel);
}

void PaintStrength(HWND window, const EditState& s, HDC dc) {
    const bool aux = IsAuxDisplay();
    const int x0 = s.editRect.right + s.leftMargin;
    const int top = s.editRect.top + 4;
    const int height = s.editRect.bottom - s.editRect.top - 8;
    // Three short blocks at the strip's left and the word after them: drawn
    // over the blocks it could not be read.
    const int step = aux ? 13 : 16, width = aux ? 11 : 14;
    for (int i = 0; i < 3; ++i) {
        DWORD pixel;
        if (i < s.strengthLevel) {
            if (s.strengthLevel >= 1 && s.strengthLevel <= 3) {
                const Rgb c = kStrengthColors[s.strengthLevel - 1];
                pixel = RGB2Pixel(dc, c.r, c.g, c.b);
            } else {
                pixel = ctrl::ElementColor(window, kBkcRectTrackBarHilite);
            }
        } else {
            pixel = ctrl::ElementColor(window, kBkcRectTrackBarDisabled);
        }
        ctrl::FillRect(dc, x0 + 2 + i * step, top, width, height, pixel);
    }
    if (s.strengthText.empty()) return;
    const int span = aux ? kStrengthWidthAux : kStrengthWidth;
    const int textLeft = x0 + 2 + 3 * step + kStrengthTextGap;
    RECT rc{textLeft, s.editRect.top, x0 + span, s.editRect.bottom};
    SelectEditFont(window, dc);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_NORMAL));
    DrawTextOmitted(dc, s.strengthText.c_str(), -1, &rc, kOmittedLeft, rc.right - rc.left);
}

// The range check corrects the value and leaves the telling for after the
// paint: a modal box must not run inside WMSG_PAINT.
void CheckRange(HWND window, EditState& s) {
    if (!EditHas(window, EDIT_STYLE_DIGITS) || s.minValue < 0 || s.maxValue < 0) return;
    if (s.text.empty()) return;
    const int typed = std::atoi(s.text.c_str());
    int corrected;
    if (typed < s.minValue)
        corrected = s.minValue;
    else if (typed > s.maxValue)
        corrected = s.maxValue;
    else
        return;
    const std::string shown = std::to_string(corrected);
    s.text.assign(shown.data(), shown.size());
    s.caretPos = std::min(s.caretPos, s.Len());
    s.selStart = s.selEnd = s.caretPos;
    LayoutEdit(window, s);
    s.rangeTyped = typed;
    if (!s.rangeBoxDue) {
        s.rangeBoxDue = true;
        PostMessage(window, kEditShowRangeBox, 0, 0);
    }
}

// Fonts whose widths depend on the neighbours: the whole line in its three
// runs, each placed where the one before ended.
void WriteWholeText(HWND window, const EditState& s, HDC dc, const WipedText& shown) {
    const int x0 = s.textOffset - s.scrollX + s.leftMargin;
    if (!s.HasSelection()) {
        TextColors(window, dc, false);
        TextOutLen(dc, x0, s.textY, shown.data(), static_cast<int>(shown.size()));
        return;
    }
    TextColors(window, dc, false);
    int x = x0 + TextOutLen(dc, x0, s.textY, shown.data(), s.selStart);
    SIZE size{};
    const int selected = s.selEnd - s.selStart;
    GetTextExtent(dc, shown.data() + s.selStart, selected, &size);
    ctrl::FillRect(dc, x, s.textY, size.cx, size.cy,
                   ctrl::ElementColor(window, kBkcDefControlSelected));
    TextColors(window, dc, true);
    x += TextOutLen(dc, x, s.textY, shown.data() + s.selStart, selected);
    TextColors(window, dc, false);
    TextOutLen(dc, x, s.textY, shown.data() + s.selEnd, static_cast<int>(shown.size()) - s.selEnd);
}

// The bytes [first, last) of the shown line that can meet the field: the
// visible characters and one more on each side, whose glyphs may reach in.
void VisibleBytes(const EditState& s, const EditWidths& w, int* first, int* last) {
    const int len = static_cast<int>(w.line.size());
    const int left = s.scrollX - s.textOffset;
    const int right = left + s.visibleWidth;
    int a = int(std::upper_bound(w.x.begin(), w.x.end(), left) - w.x.begin()) - 1;
    int b = int(std::lower_bound(w.x.begin(), w.x.end(), right) - w.x.begin());
    a = std::clamp(a, 0, len);
    b = std::clamp(b, 0, len);
    const auto back = [&](int at) {
        while (at > 0 && !w.start[size_t(at)])
            --at;
        return at;
    };
    const auto forward = [&](int at) {
        while (at < len && !w.start[size_t(at)])
            ++at;
        return at;
    };
    a = back(a);
    if (a > 0) a = back(a - 1);
    b = forward(b);
    if (b < len) b = forward(b + 1);
    *first = a;
    *last = b;
}

// Characters drawn, or passed over when the clip leaves them out, at a time.
constexpr int kRunPiece = 8;

// Draws the part of [from, to) that lies in [first, last), in place. It goes
// in pieces of a few characters and skips those the clip leaves out (with a
// margin of the line height for glyphs reaching past their advance), so that
// a strip repaint of a wide field looks up only the glyphs it shows.
void WriteRun(HDC dc, const EditState& s, const EditWidths& w, int from, int to, int first,
              int last) {
    from = std::max(from, first);
    to = std::min(to, last);
    const int x0 = s.textOffset - s.scrollX + s.leftMargin;
    const int reach = s.editRect.bottom - s.editRect.top;
    while (from < to) {
        int end = from;
        for (int n = 0; n < kRunPiece && end < to; ++n) {
            ++end;
            while (end < to && !w.start[size_t(end)])
                ++end;
        }
        const RECT box{x0 + w.x[size_t(from)] - reach, s.editRect.top,
                       x0 + w.x[size_t(end)] + reach, s.editRect.bottom};
        if (RectVisible(dc, &box))
            TextOutLen(dc, x0 + w.x[size_t(from)], s.textY, w.line.data() + from, end - from);
        from = end;
    }
}

// Only what the field shows is drawn: a long line costs what is visible.
void WriteText(HWND window, const EditState& s, HDC dc) {
    const EditWidths& w = LineWidths(window, s);
    if (!WidthsStandAlone(w)) {
        WriteWholeText(window, s, dc, w.line);
        return;
    }
    int first = 0, last = 0;
    VisibleBytes(s, w, &first, &last);
    const int len = static_cast<int>(w.line.size());
    if (!s.HasSelection()) {
        TextColors(window, dc, false);
        WriteRun(dc, s, w, 0, len, first, last);
        return;
    }
    const int selStart = std::clamp(s.selStart, 0, len), selEnd = std::clamp(s.selEnd, 0, len);
    TextColors(window, dc, false);
    WriteRun(dc, s, w, 0, selStart, first, last);
    SIZE size{}; // the line height alone
    GetTextExtent(dc, w.line.data() + selStart, 0, &size);
    const int x0 = s.textOffset - s.scrollX + s.leftMargin;
    ctrl::FillRect(dc, x0 + w.x[size_t(selStart)], s.textY,
                   w.x[size_t(selEnd)] - w.x[size_t(selStart)], size.cy,
                   ctrl::ElementColor(window, kBkcDefControlSelected));
    TextColors(window, dc, true);
    WriteRun(dc, s, w, selStart, selEnd, first, last);
    TextColors(window, dc, false);
    WriteRun(dc, s, w, selEnd, len, first, last);
}

// Fills a message format from the language tables with the three numbers.
// Only %d and %% are taken: the format is data, never trusted as printf's.
std::string FormatRange(const char* format, const int (&values)[3]) {
    std::string out;
    int next = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 'd' && next < 3) {
            out += std::to_string(values[next++]);
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace

BOOL EditErasesOpaque(HWND window) {
    // The flat and hosted fields draw a bitmap or an inset fill instead.
    if (EditHas(window, EDIT_STYLE_FLAT) || GetEditHostKind(window) != EDIT_HOST_NONE) return 0;
    return ctrl::EditFrameCoversClient(window);
}

LRESULT EraseEdit(HWND window, EditState& s, HDC dc, const RECT* rc) {
    // An erase of part of the field (a strip repaint) must leave the rest,
    // text included, as it is: the painters draw the whole frame.
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    if (rc) ClipRectIntersect(paint, rc);
    if (EditHas(window, EDIT_STYLE_FLAT) || GetEditHostKind(window) != EDIT_HOST_NONE) {
        EraseEditBackground(window, paint, rc);
    } else if (rc) {
        // A strip (typing, scrolling) draws only the frame's pieces it meets.
        // Only a caret that was shown is shown again.
        const bool shown = HideCaret(window) == 1;
        ctrl::EraseEditFramePart(window, paint, *rc);
        if (shown) ShowCaret(window);
    } else {
        RedrawEditFrameBackground(window, paint, rc);
    }
    if (IsPasswordEdit(window) && s.hasStrength) PaintStrength(window, s, paint);
    return 0;
}

namespace {

void DrawEdit(HWND window, HDC dc, EditState& s) {
    if (s.eraseAtPaint) {
        // The strips marked without an erase; the DC is clipped to the
        // update area, and the caret is already off the screen.
        s.eraseAtPaint = false;
        RECT area{};
        GetBoundsRect(dc, &area);
        if (FramedEdit(window) && !IsRectEmpty(&area)) ctrl::EraseEditFramePart(window, dc, area);
    }
    SelectEditFont(window, dc);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_BK_COLOR, GetWindowBkColor(window));
    RECT client;
    GetClientRect(window, &client);
    if (GetWindowExStyle(window) & EDIT_EXSTYLE_SWATCH) {
        ctrl::FillRect(dc, client.left + kSwatchInset, client.top + kSwatchInset, kSwatchWidth,
                       client.bottom - client.top - 2 * kSwatchInset, s.swatchValue);
        ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_BKC_CONTROL_SELECTED));
        Rectangle(dc, client.left + kSwatchInset, client.top + kSwatchInset,
                  client.left + kSwatchInset + kSwatchWidth, client.bottom - kSwatchInset);
        return;
    }
    if (s.hasHint && s.text.empty() && GetFocusChild(GetParent(window)) != window) {
        SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_DISABLED));
        TextOutLen(dc, s.leftMargin, s.textY, s.hint.c_str(), -1);
        return;
    }
    if (!EditHas(window, EDIT_STYLE_FLAT | EDIT_STYLE_READ_ONLY) &&
        GetEditHostKind(window) == EDIT_HOST_NONE && (s.status & kEditFocused)) {
        ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_FRAME_CONTROL_HILITE));
        Rectangle2(dc, client.left, client.top, client.right, client.bottom);
    }
    ClipRectIntersect(dc, &s.editRect);
    if (!s.HasSelection()) CheckRange(window, s);
    WriteText(window, s, dc);
}

} // namespace

void PaintEdit(HWND window, EditState& s) {
    MovePendingLine(window, s);
    ctrl::PaintWindow(window, [&](HDC dc) { DrawEdit(window, dc, s); });
}

void ShowRangeBox(HWND window, EditState& s) {
    if (!s.rangeBoxDue) return;
    s.rangeBoxDue = false;
    const HWND parent = GetParent(window);
    const HWND owner = IsMainWindow(parent) ? parent : GetParent(parent);
    ControlResource* caption = nullptr;
    ControlResource* format = nullptr;
    if (!GetControlResource("preview", "error", &caption) ||
        !GetControlResource("preview", "errorip", &format) || !caption->caption || !format->caption)
        return;
    const int values[3] = {s.rangeTyped, s.minValue, s.maxValue};
    const int rtl[3] = {s.maxValue, s.minValue, s.rangeTyped};
    const std::string message =
        FormatRange(format->caption, IsRightToLeftLanguage() ? rtl : values);
    const HWND keyboard = GetSoftKeyboardWindow();
    if (IsWindow(keyboard) && IsWindowVisible(keyboard)) {
        ShowWindow(keyboard, SW_HIDE);
        PostMessage(keyboard, WMSG_IME_HIDE, 0, 0);
    }
    SetEditRangeErrorFlag(1);
    MessageBox(owner, message.c_str(), caption->caption, MSGBOX_OK | MSGBOX_ICON_SYS3);
    SetFocusChild(window);
}
