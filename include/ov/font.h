/* Logical fonts, device fonts, the system fonts and the language-box fonts. */
#ifndef OV_FONT_H
#define OV_FONT_H

#include "ov/charset.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Style bits, set by the six style letters of a font name. */
#define FS_WEIGHT_MASK 0x000000FFu
#define FS_WEIGHT_REGULAR 0x00000000u        /* "r" */
#define FS_WEIGHT_BOOK 0x00000001u           /* "c" */
#define FS_WEIGHT_BOLD 0x00000002u           /* "b" */
#define FS_WEIGHT_GREY 0x00000004u           /* "k": grey-level glyphs */
#define FS_WEIGHT_BOLD_GREY 0x00000006u      /* "d" */
#define FS_WEIGHT_OUTLINE 0x00000010u        /* "l": background-coloured outline */
#define FS_WEIGHT_DEMIBOLD 0x00000020u       /* "m" */
#define FS_SLANT_ITALIC 0x00000100u          /* "i" */
#define FS_SLANT_OBLIQUE 0x00000200u         /* "o" */
#define FS_SLANT_ALL 0x00000F00u             /* "*" */
#define FS_FLIP_HORZ 0x00001000u             /* "H" */
#define FS_FLIP_VERT 0x00002000u             /* "V" */
#define FS_FLIP_HORZVERT 0x00003000u         /* "T" */
#define FS_OTHER_AUTOSCALE 0x00010000u       /* "S": integer magnification of bitmap glyphs */
#define FS_OTHER_NOCACHE 0x00020000u         /* "N" */
#define FS_OTHER_KERNING 0x00040000u         /* "K" */
#define FS_OTHER_NOCACHE_KERNING 0x00060000u /* "R" */
#define FS_UNDERLINE_LINE 0x00100000u        /* "u" */
#define FS_UNDERLINE_MASK 0x00F00000u        /* "*" sets, "n" clears */
#define FS_STRUCKOUT_LINE 0x01000000u        /* "s" */
#define FS_STRUCKOUT_MASK 0x0F000000u        /* "*" sets, "n" clears */

/* Font type codes of the name's type field. */
#define FONT_TYPE_CODE_RBF 1
#define FONT_TYPE_CODE_VBF 2
#define FONT_TYPE_CODE_TTF 16
#define FONT_TYPE_CODE_T1F 17
#define FONT_TYPE_CODE_ALL 255

#define LEN_FONT_NAME 15     /* type, family and charset fields */
#define LEN_DEVFONT_NAME 127 /* whole device-font names */

struct DevFont;

typedef struct LogFont {
    char type[LEN_FONT_NAME + 1];
    char family[LEN_FONT_NAME + 1];
    char charset[LEN_FONT_NAME + 1];
    DWORD style;
    int size;     /* after creation the line height */
    int rotation; /* tenths of a degree, TrueType only */
    unsigned short mbc_scale;
    unsigned short sbc_scale;
    struct DevFont* sbc_devfont; /* never NULL in a created font */
    struct DevFont* mbc_devfont; /* NULL for single-byte fonts */
} LogFont;
typedef LogFont* PLOGFONT;

typedef struct FontMetricsInfo {
    int font_height;
    int ascent;
    int descent;
    int max_width;
    int ave_width;
} FontMetricsInfo;

/* The first character's monochrome glyph (1 bit per pixel, most significant bit
 * first, rows of bmp_pitch bytes), unscaled. bits is the calling thread's own
 * copy, valid until that thread's next GetGlyphBitmap. */
typedef struct GlyphBitmapInfo {
    int bbox_x;
    int bbox_y;
    int bbox_w;
    int bbox_h;
    int advance_x;
    int advance_y;
    int bmp_size;
    int bmp_pitch;
    const unsigned char* bits;
} GlyphBitmapInfo;

/* The operations of one kind of device font. Every operation gets the logical
 * font first and the device font second; a character is its bytes and their
 * count. A kind leaves empty (NULL) what it does not have. */
typedef struct DevFontOperations {
    int (*glyph_width)(LogFont* font, struct DevFont* devfont, const unsigned char* mchar, int len);
    int (*average_width)(LogFont* font, struct DevFont* devfont);
    int (*max_width)(LogFont* font, struct DevFont* devfont);
    int (*font_height)(LogFont* font, struct DevFont* devfont);
    /* The size this device font provides for the wanted size; a bitmap font
     * stores its magnification in the logical font. */
    int (*fit_size)(LogFont* font, struct DevFont* devfont, int size);
    int (*font_ascent)(LogFont* font, struct DevFont* devfont);
    int (*font_descent)(LogFont* font, struct DevFont* devfont); /* positive */
    /* 1-bit glyph, rows of (width + 7) / 8 bytes; scale: magnification to draw it with. */
    const unsigned char* (*mono_glyph)(LogFont* font, struct DevFont* devfont,
                                       const unsigned char* mchar, int len, unsigned short* scale);
    /* 8-bit grey glyph, rows of *pitch bytes. */
    const unsigned char* (*grey_glyph)(LogFont* font, struct DevFont* devfont,
                                       const unsigned char* mchar, int len, int* pitch,
                                       unsigned short* scale);
    /* Starts a string: forgets the previous glyph (kerning). */
    void (*begin_text)(LogFont* font, struct DevFont* devfont);
    /* Box of the glyph for a pen at (*x, *y): *x, *y become its top-left corner;
     * returns the width (0 when the glyph cannot be loaded). */
    int (*glyph_box)(LogFont* font, struct DevFont* devfont, const unsigned char* mchar, int len,
                     int* x, int* y, int* width, int* height);
    /* Adds the pen movement of the glyph last boxed to *x and *y. */
    void (*glyph_advance)(LogFont* font, struct DevFont* devfont, const unsigned char* mchar,
                          int len, int* x, int* y);
    struct DevFont* (*make_instance)(LogFont* font, struct DevFont* devfont, BOOL single_byte);
    void (*free_instance)(struct DevFont* devfont);
} DevFontOperations;

typedef struct DevFont {
    char name[LEN_DEVFONT_NAME + 1];
    DWORD style;
    const DevFontOperations* font_ops;
    const CharsetOperations* charset_ops;
    struct DevFont* sbc_next;
    struct DevFont* mbc_next;
    void* data;
} DevFont;

/* Logical fonts. The six style letters are passed as integers. */
LogFont* CreateLogFont(const char* type, const char* family, const char* charset, int weight,
                       int slant, int flip, int other, int underline, int struckout, int size,
                       int rotation);
LogFont* CreateLogFontIndirect(const LogFont* font);
LogFont* CreateLogFontByName(const char* font_name);
void DestroyLogFont(LogFont* font);
void GetLogFontInfo(HDC dc, LogFont* font);
void GetFontMetrics(LogFont* font, FontMetricsInfo* info);
void GetGlyphBitmap(LogFont* font, const char* mchar, int len, GlyphBitmapInfo* info);

/* Walks every registered device font: the single-byte ones, then the
 * multi-byte ones; NULL starts and ends the walk. */
DevFont* GetNextDevFont(DevFont* devfont);

/* System fonts: slots 0..8 the chosen font, 9..11 the extra sizes. */
#define NR_SYSLOGFONTS 12
/* What each system-font slot serves; an empty slot falls back to
   SYSFONT_DEFAULT (slots 0..8 hold the same font unless configured apart). */
#define SYSFONT_DEFAULT 0
#define SYSFONT_WINDOW 1  /* windows and DCs of the main display */
#define SYSFONT_CAPTION 3 /* captions of the main display; base of metrics 0..7 */
#define SYSFONT_METRICS 4 /* base of metrics 8..30 */
#define SYSFONT_CONTROL 5 /* controls of the main display */
#define SYSFONT_AUX 6     /* windows, captions and controls of the auxiliary display */
#define SYSFONT_8 8       /* WEXSTYLE_SYSFONT_8 */
#define SYSFONT_ALT 9     /* WEXSTYLE_ALT_FONT and WEXSTYLE_SYSFONT_9 */
extern LogFont* g_SysLogFont[NR_SYSLOGFONTS];
/* Fonts that show each language's own name, by language choice index. */
#define NR_LANGUAGE_INDEXES 31
extern LogFont* langbox_font[NR_LANGUAGE_INDEXES];

int LanguageIndexToId(int index);
int LanguageIdToIndex(int id);
void GetLangBoxFontNames(int index, char* family, char* charset);

const char* GetSysCharset(BOOL multi_byte);
int GetSysCharWidth(void);
int GetSysCCharWidth(void);
int GetSysCharHeight(void);
int GetSysFontMaxWidth(int slot);
int GetSysFontAveWidth(int slot);
int GetSysFontHeight(int slot);

OV_END_DECLS

#endif
