// Laying a text out in a rectangle: lines measured by the layout rules,
// aligned, cut to the rectangle and drawn; or only measured (the bounding
// rectangle, or the first line).
#include <algorithm>

#include "gui/gdi/text_layout.h"
#include "ov/rect.h"

namespace {

// A window DC's clip lock for the whole layout, its region brought up to
// date; other DCs need none.
class WindowClipHold {
  public:
    explicit WindowClipHold(DeviceContext* dc) : dc_(dc) {
        if (!IsWindowDC(dc)) return;
        // Without clip information there is no lock to take; the layout can still measure but must
        // not draw.
        if (!dc->clipInfo) {
            valid_ = false;
            return;
        }
        // Taken before the update and kept until the destructor, so the region stays as updated
        // while the lines are drawn.
        pthread_mutex_lock(&dc->clipInfo->lock);
        locked_ = true;
        valid_ = UpdateDCClipRegion(dc, 0) != 0;
    }
    ~WindowClipHold() {
        // Depends on locked_ and not valid_, because a failed region update still leaves the lock
        // held.
        if (locked_) pthread_mutex_unlock(&dc_->clipInfo->lock);
    }
    // A copy would unlock the same mutex a second time.
    WindowClipHold(const WindowClipHold&) = delete;
    WindowClipHold& operator=(const WindowClipHold&) = delete;
    bool valid() const { return valid_; }

  private:
    DeviceContext* dc_;
    bool locked_ = false;
    bool valid_ = true;
};

// One line; with expanded tabs in pieces, each tab moving the pen by the
// tab width after the piece before it.
void DrawLine(DeviceContext* dc, int x, int y, const char* text, int len, UINT format,
              int tabWidth) {
    if (!(format & DTF_EXPANDTABS)) {
        TextOutCore(dc, x, y, text, len);
        return;
    }
    // For "a\tb" the pen moves by the width of "a", then by tabWidth, and "b" is drawn there. A
    // tab is a fixed advance, not a jump to the next stop.
    int pen = x;
    for (int i = 0; i <= len;) {
        int j = i;
        while (j < len && text[j] != '\t')
            ++j;
        if (j > i) pen += TextOutCore(dc, pen, y, text + i, j - i);
        if (j >= len) break;
        pen += tabWidth;
        i = j + 1;
    }
}

RECT ToDevice(const DeviceContext* dc, const RECT& rc) {
    RECT r = rc;
    LogicalToDevice(dc, &r.left, &r.top);
    LogicalToDevice(dc, &r.right, &r.bottom);
    // Restores left <= right and top <= bottom if the mapping or the caller's rectangle has them
    // reversed.
    NormalizeRect(&r);
    return r;
}

bool IsLineEnd(unsigned char b) {
    return b == '\n' || b == '\r';
}

} // namespace

// Returns -1 for unusable arguments, 0 when info is given, and otherwise the height of the lines
// in device units.
extern "C" int DrawTextEx2(HDC handle, const char* text, int len, RECT* rc, int indent, UINT format,
                           FirstLineInfo* info) {
    if (!text || !rc) return -1;
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !dc->font) return -1;
    len = ResolveTextLength(text, len);
    if (len == 0 || rc->left == rc->right || rc->top == rc->bottom) return -1;
    indent = std::max(indent, 0);

    LogFont* font = dc->font;
    const int lineHeight = DrawTextLineHeight(dc, font);
    // With DTF_TABSTOP the upper 16 bits of format carry the tab size: 0x00080000 gives 8.
    const int tabChars =
        (format & DTF_TABSTOP) ? int(format >> 16) : int(dc->attr[DC_ATTR_TAB_STOP]);
    const LineRules rules{font, dc, format, TextTabWidth(font, tabChars),
                          TextIsRtl() && (format & (DTF_CENTER | DTF_RIGHT))};

    // Declared ahead of the layout so that the lock is released on each return below.
    WindowClipHold hold(dc);
    const bool drawing = hold.valid() && !(format & DTF_CALCRECT) && !info;
    const RECT box = ToDevice(dc, *rc);
    const int boxWidth = RectWidth(&box);

    int y = box.top;
    // A box from 0 to 40 with a font of size 16 gives y = 24 at the bottom and 12 when centred.
    if (format & DTF_SINGLELINE) {
        if (format & DTF_BOTTOM)
            y = box.bottom - font->size;
        else if (format & DTF_VCENTER)
            y = box.top + ((box.bottom - font->size - box.top) >> 1);
    }

    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // Each drawn line overwrites the output rectangle, so it is put back after the loop. The early
    // return for info comes before any change, as info turns drawing off.
    const RECT savedOutput = dc->outputRect;
    // Forward layout raises begin; backward layout takes lines from the end of the text and lowers
    // end.
    int begin = 0, end = len; // the text not laid out yet
    int lines = 0;
    bool firstLine = true, haveBound = false, haveLast = false;
    RECT bound = {0, 0, 0, 0};
    POINT last = {0, 0};
    while (begin < end) {
        int lineIndent = 0, available = boxWidth;
        const bool first = firstLine;
        if (firstLine) {
            firstLine = false;
            lineIndent = indent;
            available = boxWidth - indent;
            // With a width of 50 and an indent of 60 this row is counted but uses up no text;
            // firstLine is already false, so the next pass has the full width.
            if (available <= 0) {
                // No room beside the indent: the text starts on the next line.
                y += lineHeight;
                ++lines;
                continue;
            }
        }
        BeginTextOnFont(dc);
        const TextLine line = MeasureTextLine(rules, p + begin, end - begin, available);
        // A line without bytes would never shrink the remaining text, and the loop would not end.
        if (line.bytes <= 0) break;
        if (first && (format & DTF_WORDBREAK) && (format & DTF_VCENTER) &&
            line.bytes == end - begin)
            y = box.top + ((box.bottom - font->size - box.top) >> 1);

        int x = box.left;
        if (format & DTF_RIGHT)
            x = box.right - line.width - 2;
        else if (format & DTF_CENTER)
            x = box.left + ((boxWidth - line.width) >> 1);
        // Added after the alignment, so the indent shifts centred and right-aligned lines too.
        x += lineIndent;

        if (info) {
            *info = FirstLineInfo{line.bytes, x, y, line.width, lineHeight};
            DeviceToLogical(dc, &info->startx, &info->starty);
            return 0;
        }
        const RECT lineRect = {x, y, x + line.width, y + lineHeight};
        if (format & DTF_CALCRECT) {
            // Starting from the zero rectangle instead would stretch the bound to the origin.
            if (haveBound)
                GetBoundRect(&bound, &bound, &lineRect);
            else
                bound = lineRect;
            haveBound = true;
        }
        if (drawing && line.width > 0) {
            RECT out = lineRect;
            RECT cut;
            if (!(format & DTF_NOCLIP) && IntersectRect(&cut, &lineRect, &box)) out = cut;
            dc->outputRect = out;
            const char* bytes = text + (rules.backward ? end - line.bytes : begin);
            int n = line.bytes;
            // A line taken from the end has its break in front: of "ab\ncd" it is "\ncd", 3 bytes,
            // of which "cd" is drawn. All 3 still come off end below.
            if (rules.backward && n > 0 && IsLineEnd(static_cast<unsigned char>(bytes[0]))) {
                ++bytes;
                --n;
            }
            DrawLine(dc, x, y, bytes, n, format, rules.tabWidth);
        }
        if (rules.backward)
            end -= line.bytes;
        else
            begin += line.bytes;
        ++lines;
        last = POINT{x + line.width, y};
        haveLast = true;
        y += lineHeight;
    }
    dc->outputRect = savedOutput;

    // Reached only when no line could be measured, so just the line height is filled in.
    if (info) {
        *info = FirstLineInfo{0, 0, 0, 0, lineHeight};
        return 0;
    }
    if (format & DTF_CALCRECT) {
        // Without a measured line the caller's rectangle stays as it was.
        if (haveBound) {
            DeviceToLogical(dc, &bound.left, &bound.top);
            DeviceToLogical(dc, &bound.right, &bound.bottom);
            *rc = bound;
        }
    } else if (haveLast) {
        DeviceToLogical(dc, &last.x, &last.y);
        dc->lastTextPos = last;
    }
    return lineHeight * lines;
}
