// The text core: characters of a logical font's two charsets drawn as glyphs
// through a DC, and the extents of runs.
//
// Locking: a TrueType instance keeps the glyph it last boxed (box, advance,
// bits, previous glyph for kerning), as the glyph and filter buffers here are
// shared by every drawing. So everything that asks a device font for glyphs
// runs under TextLock(): drawing holds it for a whole string, measuring for a
// whole measurement.
// Order: a window's clip lock, then TextLock, then the screen lock; the
// TrueType glyph lock and, innermost of all, the glyph cache's own lock are
// taken inside any of them and never around another.
#pragma once

#include <mutex>

#include "gui/gdi/device_context.h"
#include "ov/font.h"
#include "ov/window.h"

std::mutex& TextLock();

// Whether the current language reads right to left (the application's answer).
bool TextIsRtl();
// Replaces the application's answer (tests); null gives it back.
void SetTextRtlQuery(int (*query)());

// Bytes of the character at text and its device font: the multi-byte font
// first; 0 or less ends the run.
int TextCharAt(LogFont* font, const unsigned char* text, int len, DevFont** devfont);
// A one-byte character of the given control code (tab, line feed, return),
// whichever charset claimed it.
inline bool IsTextControl(const unsigned char* ch, int n, unsigned char code) {
    return n == 1 && ch[0] == code;
}

// Height of the tabbed lines: font size plus the DC's line extras.
int TextLineHeight(const DeviceContext* dc, LogFont* font);
// The larger descent of the font's device fonts.
int FontMaxDescent(LogFont* font);
// begin_text on the multi-byte, then the single-byte device font; the caller
// holds TextLock.
void BeginTextLocked(LogFont* font);

// Drawing; device coordinates, y the top of the line, the output rectangle
// set and a window DC's clip lock held by the caller. Both take TextLock.
int TextOutCore(DeviceContext* dc, int x, int y, const char* text, int len);
int TabbedTextOutCore(DeviceContext* dc, int x, int y, const char* text, int len);
// One glyph at the pen (baseline); moves the pen. TextLock held.
void DrawGlyph(DeviceContext* dc, LogFont* font, DevFont* devfont, int* pen_x, int* pen_y,
               int height, int ascent, const unsigned char* mchar, int len);
// Underline and strike-out between two baseline points.
void DrawTextDecorations(DeviceContext* dc, LogFont* font, int x0, int y0, int x1, int y1);

// Measuring; each takes TextLock for the whole measurement.
void ComputeTextExtent(LogFont* font, const DeviceContext* dc, const char* text, int len,
                       SIZE* size);
// The same with the spacing given: extra after each character, lineExtra
// added to the height.
void ComputeTextExtentSpaced(LogFont* font, int extra, int lineExtra, const char* text, int len,
                             SIZE* size);
void ComputeTabbedTextExtent(LogFont* font, const DeviceContext* dc, int tab_width,
                             const char* text, int len, SIZE* size, POINT* last);
// Characters that fit in max_width (0: all); the bytes measured. With tabbed,
// tabs, line feeds and returns act as in the tabbed calls.
int ComputeTextExtentPoint(LogFont* font, const DeviceContext* dc, bool tabbed, int tab_width,
                           const char* text, int len, int max_width, int* fit_chars, int* pos_chars,
                           int* dx_chars, SIZE* size);
void BeginTextOnFont(const DeviceContext* dc);
// What measuring keeps of a font: from its creation (CreateLogFontCore) to
// its destruction. Both take TextLock.
void KeepFontAdvances(const LogFont* font);
void ForgetFontAdvances(const LogFont* font);
// Advance of one character from the pen, added bold included; moves the pen.
// TextLock held.
int GlyphAdvanceWidth(LogFont* font, DevFont* devfont, const unsigned char* mchar, int len, int* x,
                      int* y);

// Puts the printable ASCII glyphs of system fonts 0-9 into the glyph cache
// (start-up and language changes); returns 1.
int WarmUpFontCache();
// Shut-down of the buffers.
void FreeGlyphBuffers();
