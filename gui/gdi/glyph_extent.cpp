// Extents of runs: the advance of each character as drawing would move the
// pen, summed per line. Asking a device font for a glyph box changes the
// state its instance draws from, so every measurement holds TextLock.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "gui/gdi/glyph.h"

namespace {

// The advances of a font's one-byte ASCII characters as measuring found them
// (bold included), so that a measure adds them up instead of asking the
// device font again for every character; -1 where none was found yet. Kept
// for the fonts CreateLogFontCore made, from their creation to their
// destruction, and used while their advances stand on their own (no kerning,
// no rotation); fonts put together elsewhere are measured character by
// character.
struct AsciiAdvances {
    const LogFont* font = nullptr;
    // The record as it was when the advances were found: a record changed
    // since starts over.
    LogFont seen{};
    std::array<int16_t, 128> advance;
};

// TextLock held for both.
std::unordered_map<const LogFont*, std::unique_ptr<AsciiAdvances>> g_advances;
AsciiAdvances* g_lastAdvances = nullptr;

AsciiAdvances* AdvancesOf(LogFont* font) {
    if ((font->style & FS_OTHER_KERNING) || font->rotation != 0) return nullptr;
    AsciiAdvances* kept = g_lastAdvances;
    if (!kept || kept->font != font) {
        const auto it = g_advances.find(font);
        if (it == g_advances.end()) return nullptr;
        kept = g_lastAdvances = it->second.get();
    }
    if (memcmp(&kept->seen, font, sizeof *font) != 0) {
        memcpy(&kept->seen, font, sizeof *font);
        kept->advance.fill(-1);
    }
    return kept;
}

// The advance kept for the byte at p, or -1.
inline int KeptAdvance(const AsciiAdvances* kept, const unsigned char* p) {
    return kept && *p < 0x80 ? kept->advance[*p] : -1;
}

// Keeps the advance just measured of a one-byte ASCII character.
inline void KeepAdvance(AsciiAdvances* kept, const unsigned char* p, int n, int advance) {
    if (kept && n == 1 && *p < 0x80 && advance >= 0 && advance <= INT16_MAX)
        kept->advance[*p] = static_cast<int16_t>(advance);
}

int CharExtra(const DeviceContext* dc) {
    return int(dc->attr[DC_ATTR_CHAR_EXTRA]);
}

int TabbedLineHeight(const DeviceContext* dc, LogFont* font) {
    return TextLineHeight(dc, font);
}

bool IsLineEnd(const unsigned char* p, int n) {
    return IsTextControl(p, n, '\n') || IsTextControl(p, n, '\r');
}

} // namespace

int GlyphAdvanceWidth(LogFont* font, DevFont* devfont, const unsigned char* mchar, int len, int* x,
                      int* y) {
    const DevFontOperations* ops = devfont->font_ops;
    int advance = 0;
    if (ops->glyph_box) {
        // The box moves a copy of the pen; only the advance moves the pen.
        int bx = *x, by = *y, w = 0, h = 0;
        ops->glyph_box(font, devfont, mchar, len, &bx, &by, &w, &h);
        if (ops->glyph_advance) {
            const int old = *x;
            ops->glyph_advance(font, devfont, mchar, len, x, y);
            advance = *x - old;
        } else {
            advance = w;
            *x += w;
        }
    } else {
        advance = ops->glyph_width(font, devfont, mchar, len);
        *x += advance;
    }
    if ((font->style & FS_WEIGHT_BOLD) && !(devfont->style & FS_WEIGHT_BOLD)) {
        ++advance;
        ++*x;
    }
    return advance;
}

void ComputeTextExtent(LogFont* font, const DeviceContext* dc, const char* text, int len,
                       SIZE* size) {
    ComputeTextExtentSpaced(font, CharExtra(dc),
                            int(dc->attr[DC_ATTR_ALINE_EXTRA]) + int(dc->attr[DC_ATTR_BLINE_EXTRA]),
                            text, len, size);
}

void ComputeTextExtentSpaced(LogFont* font, int extra, int lineExtra, const char* text, int len,
                             SIZE* size) {
    *size = SIZE{0, font->size + lineExtra};
    if (!text || len <= 0) return;
    std::lock_guard lock(TextLock());
    BeginTextLocked(font);
    AsciiAdvances* kept = AdvancesOf(font);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + len;
    int x = 0, y = 0, width = 0;
    while (p < end) {
        if (const int known = KeptAdvance(kept, p); known >= 0) {
            width += known + extra;
            ++p;
            continue;
        }
        DevFont* devfont = nullptr;
        const int n = TextCharAt(font, p, int(end - p), &devfont);
        if (n <= 0) break;
        const int advance = GlyphAdvanceWidth(font, devfont, p, n, &x, &y);
        KeepAdvance(kept, p, n, advance);
        width += advance + extra;
        p += n;
    }
    size->cx = width;
}

void KeepFontAdvances(const LogFont* font) {
    auto kept = std::make_unique<AsciiAdvances>();
    kept->font = font;
    memcpy(&kept->seen, font, sizeof *font);
    kept->advance.fill(-1);
    std::lock_guard lock(TextLock());
    if (g_lastAdvances && g_lastAdvances->font == font) g_lastAdvances = nullptr;
    g_advances[font] = std::move(kept);
}

void ForgetFontAdvances(const LogFont* font) {
    std::lock_guard lock(TextLock());
    if (g_lastAdvances && g_lastAdvances->font == font) g_lastAdvances = nullptr;
    g_advances.erase(font);
}

void ComputeTabbedTextExtent(LogFont* font, const DeviceContext* dc, int tabWidth, const char* text,
                             int len, SIZE* size, POINT* last) {
    const int lineHeight = TabbedLineHeight(dc, font);
    *size = SIZE{0, lineHeight};
    int line = 0;
    if (text && len > 0) {
        std::lock_guard lock(TextLock());
        BeginTextLocked(font);
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        int x = 0, y = 0;
        for (int left = len; left > 0;) {
            DevFont* devfont = nullptr;
            const int n = TextCharAt(font, p, left, &devfont);
            if (n <= 0) break;
            if (IsTextControl(p, n, '\t')) {
                line += tabWidth;
                BeginTextLocked(font);
            } else if (IsLineEnd(p, n)) {
                if (p[0] == '\n') size->cy += lineHeight;
                size->cx = std::max(size->cx, line);
                line = 0;
                BeginTextLocked(font);
            } else {
                line += GlyphAdvanceWidth(font, devfont, p, n, &x, &y) + CharExtra(dc);
            }
            p += n;
            left -= n;
        }
    }
    size->cx = std::max(size->cx, line);
    if (last) {
        last->x += line;
        last->y += size->cy - lineHeight;
    }
}

int ComputeTextExtentPoint(LogFont* font, const DeviceContext* dc, bool tabbed, int tabWidth,
                           const char* text, int len, int maxWidth, int* fitChars, int* posChars,
                           int* dxChars, SIZE* size) {
    const int lineHeight = TabbedLineHeight(dc, font);
    int widest = 0, line = 0, height = lineHeight, count = 0, bytes = 0;
    if (text && len > 0) {
        std::lock_guard lock(TextLock());
        BeginTextLocked(font);
        AsciiAdvances* kept = AdvancesOf(font);
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        int x = 0, y = 0;
        for (int offset = 0; offset < len;) {
            const unsigned char* ch = p + offset;
            // Tabs, line feeds and returns keep their own rules.
            if (const int known = KeptAdvance(kept, ch); known >= 0 && !(tabbed && *ch < 0x20)) {
                const int advance = known + CharExtra(dc);
                if (maxWidth > 0 && line + advance > maxWidth) break;
                if (posChars) posChars[count] = offset;
                if (dxChars) dxChars[count] = line;
                line += advance;
                ++count;
                bytes = ++offset;
                continue;
            }
            DevFont* devfont = nullptr;
            const int n = TextCharAt(font, ch, len - offset, &devfont);
            if (n <= 0) break;
            if (posChars) posChars[count] = offset;
            if (dxChars) dxChars[count] = line;
            if (tabbed && IsLineEnd(ch, n)) {
                if (ch[0] == '\n') height += lineHeight;
                widest = std::max(widest, line);
                line = 0;
                BeginTextLocked(font);
            } else {
                const bool tab = tabbed && IsTextControl(ch, n, '\t');
                int advance = tabWidth;
                if (!tab) {
                    const int glyph = GlyphAdvanceWidth(font, devfont, ch, n, &x, &y);
                    if (!tabbed || *ch >= 0x20) KeepAdvance(kept, ch, n, glyph);
                    advance = glyph + CharExtra(dc);
                }
                if (maxWidth > 0 && line + advance > maxWidth) break;
                line += advance;
                if (tab) BeginTextLocked(font);
            }
            ++count;
            offset += n;
            bytes = offset;
        }
    }
    if (fitChars) *fitChars = count;
    if (size) *size = SIZE{std::max(widest, line), height};
    return bytes;
}

void BeginTextOnFont(const DeviceContext* dc) {
    if (!dc->font) return;
    std::lock_guard lock(TextLock());
    BeginTextLocked(dc->font);
}

int WarmUpFontCache() {
    std::lock_guard lock(TextLock());
    // Slots 0-9: the chosen font and the first extra size.
    constexpr int kWarmedSlots = 10;
    for (int slot = 0; slot < kWarmedSlots; ++slot) {
        LogFont* font = g_SysLogFont[slot];
        if (!font) continue;
        // Slots may share a font; one pass over it is enough.
        if (std::find(g_SysLogFont, g_SysLogFont + slot, font) != g_SysLogFont + slot) continue;
        // Boxing a glyph keeps it, rendered in the font's own mode.
        DevFont* devfont = font->sbc_devfont;
        const DevFontOperations* ops = devfont->font_ops;
        if (!ops->glyph_box) continue; // bitmap fonts have nothing to render
        for (int code = 0x20; code < 0x7F; ++code) {
            const unsigned char ch = static_cast<unsigned char>(code);
            int x = 0, y = 0, w = 0, h = 0;
            ops->glyph_box(font, devfont, &ch, 1, &x, &y, &w, &h);
        }
        // Nothing of the pass may kern the next string.
        BeginTextLocked(font);
    }
    return 1;
}
