// Runs of glyphs: the text lock, character splitting, one line and tabbed
// lines drawn glyph by glyph, and their underline and strike-out.
#include <algorithm>
#include <atomic>

#include "gui/gdi/glyph.h"
#include "gui/gdi/window_services.h"
#include "ov/dc.h"
#include "ov/rect.h"

namespace {

// Draws runs of text into a DC one character at a time: TextCharAt picks the device font and byte
// length, DrawCharacter draws and moves the pen, and DrawTextDecorations rules lines from the
// run's start to where the pen stopped. Both drawing functions measure the font first, then take
// TextLock, refresh the ramps and call begin_text before the first glyph. The lock is not
// recursive, so code called under it must not take it again. The query pointer here is atomic
// because it is read and set without that lock.
std::atomic<int (*)()> g_rtlQuery{nullptr};

int DescentOf(LogFont* font, DevFont* devfont) {
    return devfont ? devfont->font_ops->font_descent(font, devfont) : 0;
}

struct LineMetrics {
    int sbcHeight, sbcAscent;
    int mbcHeight, mbcAscent;
};

// The font must have an sbc device font. A missing mbc font leaves zeros, so the callers' std::max
// falls back to the sbc ascent.
LineMetrics MetricsOf(LogFont* font) {
    DevFont* sbc = font->sbc_devfont;
    DevFont* mbc = font->mbc_devfont;
    LineMetrics m{sbc->font_ops->font_height(font, sbc), sbc->font_ops->font_ascent(font, sbc), 0,
                  0};
    if (mbc) {
        m.mbcHeight = mbc->font_ops->font_height(font, mbc);
        m.mbcAscent = mbc->font_ops->font_ascent(font, mbc);
    }
    return m;
}

// The text colours and effects of the ramps follow the DC's present
// attributes: a background colour or mode set after the text colour would
// otherwise blend grey glyphs towards a stale colour.
void RefreshRamps(DeviceContext* dc) {
    PrepareTextColorRamp(dc);
    PrepareTextAlphaRamp(dc);
}

// Draws one character at the pen and adds the character extra.
void DrawCharacter(DeviceContext* dc, LogFont* font, DevFont* devfont, const LineMetrics& m,
                   int* penX, int* penY, const unsigned char* ch, int n) {
    const bool multi = devfont == font->mbc_devfont;
    DrawGlyph(dc, font, devfont, penX, penY, multi ? m.mbcHeight : m.sbcHeight,
              multi ? m.mbcAscent : m.sbcAscent, ch, n);
    *penX += int(dc->attr[DC_ATTR_CHAR_EXTRA]);
}

// One piece of a line cut to every clip rectangle it crosses, each time from
// its own end points.
void DrawClippedSegment(DeviceContext* dc, int x0, int y0, int x1, int y1) {
    const RECT out = dc->outputRect;
    for (const ClipRect* n = dc->effClip.head; n; n = n->next) {
        RECT box;
        if (!IntersectRect(&box, &n->rc, &out)) continue;
        // LineClipper moves the end points it is given, so it works on copies; otherwise the cut
        // for one rectangle would shorten the line for the next ones.
        int ax = x0, ay = y0, bx = x1, by = y1;
        if (!LineClipper(&box, &ax, &ay, &bx, &by)) continue;
        dc->outputRect = box;
        dc->clipCursor = nullptr;
        if (ax == bx && ay == by) {
            dc->ops.moveTo(dc, ax, ay);
            dc->ops.putPixel(dc);
        } else {
            LineGeneratorCore(dc, ax, ay, bx, by);
        }
    }
    // DrawTextDecorations may call this twice in a row, so the wider rectangle must be back before
    // the second call reads it.
    dc->outputRect = out;
    dc->clipCursor = nullptr;
}

} // namespace

std::mutex& TextLock() {
    static std::mutex lock;
    return lock;
}

bool TextIsRtl() {
    // Loaded once, so that another thread's change cannot slip in between the test and the call.
    int (*query)() = g_rtlQuery.load();
    return (query ? query() : WindowServices().is_rtl_language()) != 0;
}

// Passing null brings back the answer of the window services.
void SetTextRtlQuery(int (*query)()) {
    g_rtlQuery.store(query);
}

// Offers the text to the mbc font first and falls back to the sbc font when that finds no
// character at the start. Returns the character's length in bytes; with no text left it returns 0
// and does not set *devfont.
int TextCharAt(LogFont* font, const unsigned char* text, int len, DevFont** devfont) {
    if (len <= 0) return 0;
    if (DevFont* mbc = font->mbc_devfont) {
        const int n = mbc->charset_ops->first_char_len(text, len);
        if (n >= 1) {
            *devfont = mbc;
            return n;
        }
    }
    *devfont = font->sbc_devfont;
    return font->sbc_devfont->charset_ops->first_char_len(text, len);
}

int TextLineHeight(const DeviceContext* dc, LogFont* font) {
    return font->size + int(dc->attr[DC_ATTR_BLINE_EXTRA]) + int(dc->attr[DC_ATTR_ALINE_EXTRA]);
}

int FontMaxDescent(LogFont* font) {
    return std::max(DescentOf(font, font->sbc_devfont), DescentOf(font, font->mbc_devfont));
}

// The caller holds TextLock. Either device font may be null, and so may its begin_text.
void BeginTextLocked(LogFont* font) {
    for (DevFont* d : {font->mbc_devfont, font->sbc_devfont})
        if (d && d->font_ops->begin_text) d->font_ops->begin_text(font, d);
}

int TextOutCore(DeviceContext* dc, int x, int y, const char* text, int len) {
    LogFont* font = dc->font;
    if (!font || !text || len <= 0) return 0;
    const LineMetrics m = MetricsOf(font);
    // y is the top of the line, and both device fonts share one baseline set by the taller ascent:
    // with y 100, ascents 12 and 14 and an extra of 2, it lies at 116.
    const int baseline =
        y + std::max(m.sbcAscent, m.mbcAscent) + int(dc->attr[DC_ATTR_ALINE_EXTRA]);
    const bool rtl = TextIsRtl();
    int penX = x, penY = baseline;
    {
        // begin_text is under the lock too: it resets the instance's kerning
        // state, which another thread may be drawing with.
        std::lock_guard lock(TextLock());
        RefreshRamps(dc);
        BeginTextLocked(font);
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        for (int left = len; left > 0;) {
            DevFont* devfont = nullptr;
            const int n = TextCharAt(font, p, left, &devfont);
            // Without this stop a length of 0 would never shrink `left`, and the loop would not
            // end.
            if (n <= 0) break;
            if (rtl && IsTextControl(p, n, '\n'))
                penX += int(dc->attr[DC_ATTR_CHAR_EXTRA]);
            else
                DrawCharacter(dc, font, devfont, m, &penX, &penY, p, n);
            p += n;
            left -= n;
        }
    }
    // The lock is already released here. penX includes the character extra after the last
    // character, so the lines run under that gap too.
    DrawTextDecorations(dc, font, x, baseline, penX, penY);
    return penX - x;
}

// Draws text with tabs and line breaks and returns the width of the widest line, not of the last.
// The lock is held to the end, decorations included.
int TabbedTextOutCore(DeviceContext* dc, int x, int y, const char* text, int len) {
    LogFont* font = dc->font;
    if (!font || !text || len <= 0) return 0;
    DevFont* sbc = font->sbc_devfont;
    const LineMetrics m = MetricsOf(font);
    // A tab adds this fixed distance and does not align to a column: an average width of 8 and a
    // tab stop of 4 move the pen 32 pixels.
    const int tabWidth = sbc->font_ops->average_width(font, sbc) * int(dc->attr[DC_ATTR_TAB_STOP]);
    const int lineHeight = TextLineHeight(dc, font);
    int baseline = y + std::max(m.sbcAscent, m.mbcAscent) + int(dc->attr[DC_ATTR_ALINE_EXTRA]);
    int penX = x, penY = baseline, lineX = x, lineY = baseline, widest = x;

    std::lock_guard lock(TextLock());
    RefreshRamps(dc);
    BeginTextLocked(font);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (int left = len; left > 0;) {
        DevFont* devfont = nullptr;
        const int n = TextCharAt(font, p, left, &devfont);
        if (n <= 0) break;
        if (IsTextControl(p, n, '\t')) {
            penX += tabWidth;
            BeginTextLocked(font);
        } else if (IsTextControl(p, n, '\n') || IsTextControl(p, n, '\r')) {
            widest = std::max(widest, penX);
            DrawTextDecorations(dc, font, lineX, lineY, penX, penY);
            // Only '\n' moves down, while both characters return to x, so "\r\n" advances one line
            // and a lone '\r' draws over the same line. Decorations come first because they need
            // the old pen position.
            if (p[0] == '\n') baseline += lineHeight;
            penX = lineX = x;
            penY = lineY = baseline;
            BeginTextLocked(font);
        } else {
            DrawCharacter(dc, font, devfont, m, &penX, &penY, p, n);
        }
        p += n;
        left -= n;
    }
    widest = std::max(widest, penX);
    DrawTextDecorations(dc, font, lineX, lineY, penX, penY);
    return widest - x;
}

void DrawTextDecorations(DeviceContext* dc, LogFont* font, int x0, int y0, int x1, int y1) {
    const DWORD style = font->style;
    if ((x0 == x1 && y0 == y1) || !(style & (FS_UNDERLINE_LINE | FS_STRUCKOUT_LINE))) return;
    const int size = font->size;
    const int descent = FontMaxDescent(font);
    const bool flipped = style & FS_FLIP_VERT;
    const RECT saved = dc->outputRect;
    // The extra pixel at the right and bottom takes in the end points, as those edges of a RECT
    // are excluded. An empty result returns before outputRect is changed.
    RECT area = {std::min(x0, x1) - 1, std::min(y0, y1) - size, std::max(x0, x1) + 1,
                 std::max(y0, y1) + 1};
    if (!IntersectRect(&area, &area, &saved)) return;
    dc->outputRect = area;
    dc->curPixel = dc->attr[DC_ATTR_TEXT_COLOR];
    dc->pixelStep = 1;
    dc->clipCursor = nullptr;
    {
        DCDrawScope draw(dc);
        if (draw) {
            if (style & FS_UNDERLINE_LINE) {
                // Flipped text has its underline above the baseline: size 16 and descent 3 give 1
                // + 6 - 16 = -9.
                const int d = flipped ? 1 + 2 * descent - size : 0;
                DrawClippedSegment(dc, x0, y0 + d, x1, y1 + d);
            }
            if (style & FS_STRUCKOUT_LINE) {
                // With size 16 and descent 3 this is 3 - 8 = -5, or -4 when flipped.
                const int d = descent - (size >> 1) + (flipped ? 1 : 0);
                DrawClippedSegment(dc, x0, y0 + d, x1, y1 + d);
            }
        }
    }
    dc->outputRect = saved;
}
