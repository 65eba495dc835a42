/* Icons: small pictures with a transparency mask, from icon (ICO) files or
   memory holding the same format, drawn by combining them with the pixels
   already on the screen (screen AND mask, then XOR image). */
#ifndef OV_ICON_H
#define OV_ICON_H

#include "ov/pixelformat.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Image `index` of an icon file (an index past the last image takes the last,
   a negative one the first), in the pixel format of dc's surface; 0 when the
   file does not open, the image is not an accepted icon (width and height
   multiples of 16, 2, 16 or 256 colours) or memory runs out. */
HICON LoadIconFromFile(HDC dc, const char* path, int index);
/* The same from `size` bytes of icon data in memory; nothing outside them is
   read. */
HICON LoadIconFromMem(HDC dc, const void* data, size_t size, int index);
/* An icon from bottom-up rows: the 1-bit AND mask (rows of width / 8 bytes
   rounded up to 4) and the XOR image of bit_count 1, 4 or 8 bits (rows of
   width / 8, width / 2 or width bytes rounded up to 4), with a palette of
   2^bit_count colours (1-bit images without one are black and white). 0 when
   width or height is not a positive multiple of 16, for another bit count or
   when memory runs out. */
HICON CreateIconEx(HDC dc, int width, int height, const uint8_t* and_bits, const uint8_t* xor_bits,
                   int bit_count, const PaletteEntry* palette);
/* 1, or 0 for no icon. */
int DestroyIcon(HICON icon);
/* Stores the size where pointers are given; 1, or 0 for no icon. */
int GetIconSize(HICON icon, int* width, int* height);
/* Draws the icon at (x, y) scaled to width x height (0 or less: the icon's
   own size). */
void DrawIcon(HDC dc, int x, int y, int width, int height, HICON icon);

OV_END_DECLS

#endif
