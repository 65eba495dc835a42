/* Pixel formats: palette or packed bit fields, and the colour mappings. */
#ifndef OV_PIXELFORMAT_H
#define OV_PIXELFORMAT_H

#include <stdio.h>

#include "ov/types.h"

OV_BEGIN_DECLS

/* The fourth byte is compared by the palette maps but never read as colour. */
typedef struct PaletteEntry {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t reserved;
} PaletteEntry;

typedef struct Palette {
    int32_t count;
    PaletteEntry* colors;
} Palette;

typedef struct PixelFormat {
    Palette* palette;       /* depths 1, 4 and 8 only */
    int32_t palette_is_332; /* the palette is the fixed 3-3-2 cube of an 8-bit screen */
    uint8_t bits_per_pixel;
    uint8_t bytes_per_pixel;
    uint8_t luma_step; /* planar YUV targets only; always 0 here */
    uint8_t r_loss;
    uint8_t g_loss;
    uint8_t b_loss;
    uint8_t a_loss;
    uint8_t r_shift;
    uint8_t g_shift;
    uint8_t b_shift;
    uint8_t a_shift;
    uint32_t r_mask;
    uint32_t g_mask;
    uint32_t b_mask;
    uint32_t a_mask;
    uint32_t color_key; /* the owning surface's key pixel */
    uint8_t alpha;      /* the owning surface's alpha, 255 = opaque */
} PixelFormat;

PixelFormat* AllocPixelFormat(int bits_per_pixel, uint32_t r_mask, uint32_t g_mask, uint32_t b_mask,
                              uint32_t a_mask);
void FreePixelFormat(PixelFormat* format);

uint32_t MapRGBColor(const PixelFormat* format, uint8_t r, uint8_t g, uint8_t b);
uint32_t MapRGBAColor(const PixelFormat* format, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void GetRGBFromPixel(uint32_t pixel, const PixelFormat* format, uint8_t* r, uint8_t* g, uint8_t* b);
void GetRGBAFromPixel(uint32_t pixel, const PixelFormat* format, uint8_t* r, uint8_t* g, uint8_t* b,
                      uint8_t* a);
void RGBToYUV(uint8_t r, uint8_t g, uint8_t b, uint8_t* y, uint8_t* u, uint8_t* v);

uint8_t FindNearestColor(const Palette* palette, uint8_t r, uint8_t g, uint8_t b);
void Fill332Palette(PaletteEntry* colors);

/* The maps are allocated with malloc; the caller frees them. A null identical
   pointer means the caller does not ask for the identity test. */
uint8_t* MapPaletteToPalette(const Palette* src, const Palette* dst, int* identical);
uint8_t* MapPaletteToPixels(const Palette* src, const PixelFormat* dst);
uint8_t* Map332ToPalette(const Palette* dst, int* identical);

/* Little-endian readers; bytes missing at the end of the stream read as 0. */
uint16_t ReadFileLE16(FILE* stream);
uint32_t ReadFileLE32(FILE* stream);

OV_END_DECLS

#endif
