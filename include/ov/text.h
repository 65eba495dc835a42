/* Text output and measurement through a DC's logical font. Texts are byte
   strings in the charsets of the font's device fonts; a negative length means
   up to the terminating NUL. DC 0 is the screen DC. */
#ifndef OV_TEXT_H
#define OV_TEXT_H

#include "ov/types.h"
#include "ov/window.h"

OV_BEGIN_DECLS

/* Format flags of DrawTextEx2. */
#define DTF_CENTER 0x0001u     /* centre each line */
#define DTF_RIGHT 0x0002u      /* right-align each line (wins over DTF_CENTER) */
#define DTF_VCENTER 0x0004u    /* centre vertically (single line) */
#define DTF_BOTTOM 0x0008u     /* bottom-align (single line) */
#define DTF_WORDBREAK 0x0010u  /* break lines between words */
#define DTF_SINGLELINE 0x0020u /* the whole text is one line */
#define DTF_EXPANDTABS 0x0040u /* tabs move the pen by the tab width */
#define DTF_TABSTOP 0x0080u    /* tab width in characters in the high 16 bits */
#define DTF_NOCLIP 0x0100u     /* lines are not cut to the rectangle */
#define DTF_CALCRECT 0x0400u   /* compute the rectangle, draw nothing */
#define DTF_CHARBREAK 0x2000u  /* break lines between any characters */

/* The first line DrawTextEx2 would draw; nothing is drawn when it is asked for. */
typedef struct FirstLineInfo {
    int32_t len;    /* bytes of the line */
    int32_t startx; /* logical position of the line */
    int32_t starty;
    int32_t width;
    int32_t height; /* line height */
} FirstLineInfo;

/* Font metrics of the DC's font. */
int GetFontHeight(HDC dc);
int GetFontMaxHeight(HDC dc);
int GetMaxFontWidth(HDC dc);

/* Measuring; the size record carries the answer (the result is its width). */
int GetTextExtent(HDC dc, const char* text, int len, SIZE* size);
int GetTabbedTextExtent(HDC dc, const char* text, int len, SIZE* size);
/* GetTextExtent of a DC with font selected and the default spacing, without
   taking a DC. */
int GetFontTextExtent(struct LogFont* font, const char* text, int len, SIZE* size);
/* Measures the characters that fit in max_extent (0: all of them); returns the
   bytes measured. pos_chars and dx_chars (optional) need room for one entry
   per character. */
int GetTextExtentPoint(HDC dc, const char* text, int len, int max_extent, int* fit_chars,
                       int* pos_chars, int* dx_chars, SIZE* size);
int GetTabbedTextExtentPoint(HDC dc, const char* text, int len, int max_extent, int* fit_chars,
                             int* pos_chars, int* dx_chars, SIZE* size);
void GetLastTextOutPos(HDC dc, POINT* pt);

/* Drawing at a point (top of the line); each returns the width drawn. */
int TextOutLen(HDC dc, int x, int y, const char* text, int len);
int TabbedTextOutLen(HDC dc, int x, int y, const char* text, int len);
int TabbedTextOutEx(HDC dc, int x, int y, const char* text, int len, int nr_tabs,
                    const int* tab_stops, int tab_origin);
/* Lays the text out in the rectangle; returns line height x lines, 0 when
   first_line is given (then nothing is drawn), -1 on bad arguments. */
int DrawTextEx2(HDC dc, const char* text, int len, RECT* rc, int indent, UINT format,
                FirstLineInfo* first_line);
/* The text, or its head followed by "...", within max_extent; 0 when nothing fits. */
int TextOutOmitted(HDC dc, int x, int y, const char* text, int len, int max_extent);
int DrawTextOmitted(HDC dc, const char* text, int len, RECT* rc, UINT format, int max_extent);

#define TextOut(dc, x, y, text) TextOutLen((dc), (x), (y), (text), -1)
#define TabbedTextOut(dc, x, y, text) TabbedTextOutLen((dc), (x), (y), (text), -1)
#define DrawText(dc, text, len, rc, format)                                                        \
    DrawTextEx2((dc), (text), (len), (rc), 0, (format), NULL)
#define DrawTextEx(dc, text, len, rc, indent, format)                                              \
    DrawTextEx2((dc), (text), (len), (rc), (indent), (format), NULL)

OV_END_DECLS

#endif
