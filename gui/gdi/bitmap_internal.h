// Bitmap internals shared by the loaders, the painters, the cursors, the
// icons and the glyph renderer: header conversion, row expanders, owned alpha
// formats and pixel helpers.
#pragma once

#include <cstdint>

#include "gui/gdi/device_context.h"
#include "ov/bitmap.h"
#include "ov/image.h"

// The built-in 16-colour palette of 4-bit pictures that come without one.
extern const PaletteEntry kDefaultPalette16[16];

// The header of a Bitmap for a decoded picture in the DC's format, with the
// pixels of the whole picture (whole non-zero) or of one row. 0 or -6.
int ConvertMyBitmapToBitmap(HDC dc, Bitmap* bitmap, const MyBitmap* mybitmap, PaletteEntry* palette,
                            int whole);
// A transparent colour no other palette entry shares after mapping; 1 with
// the colour in *color, else 0.
int PickUniqueTransparentColor(const PixelFormat* format, const MyBitmap* mybitmap,
                               const PaletteEntry* palette, PaletteEntry* color);

// Row expanders into the DC surface's format, one destination row per source
// row; IMAGE_BOTTOM_UP in flags reads the source rows from the last up.
void ExpandOneBitImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                       int width, int rows, uint32_t flags, uint32_t clearPixel, uint32_t setPixel);
void ExpandFourBitImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                        int width, int rows, uint32_t flags, const PaletteEntry* palette);
void ExpandEightBitImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                         int width, int rows, uint32_t flags, const PaletteEntry* palette);
// sourceBytes: 3 or 4; alphaFormat: the bitmap's per-pixel-alpha format or null.
void ExpandTrueColorImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                          int width, int rows, uint32_t flags, int sourceBytes,
                          const PixelFormat* alphaFormat);
// Expands rows of a decoded picture with the expander of its depth; false for
// a depth without one.
bool ExpandMyBitmapRows(HDC dc, const Bitmap* bitmap, uint8_t* dst, const MyBitmap* mybitmap,
                        const uint8_t* src, int rows, const PaletteEntry* palette);

// Zoomed and cut bitmaps share their source's owned alpha format; it is freed
// when the last bitmap using it is unloaded.
void RetainOwnedFormat(PixelFormat* format);
// Whether the caller held the last use (and the format was freed).
bool ReleaseOwnedFormat(PixelFormat* format);

// Stores the low bytes of value little-endian; returns the address after it.
uint8_t* WritePixelBytes(uint8_t* address, int bytesPerPixel, uint32_t value);
uint32_t ReadPixelBytes(const uint8_t* address, int bytesPerPixel);
// Target columns [first, first + count) of source row `row` scaled to width
// pixels, each sampled as the DDA scalers sample the whole row; false for a
// pixel size they do not scale or columns outside the width.
bool ScaleRowPart(uint8_t* dst, const Bitmap* source, int row, int width, int first, int count);
// The source row the DDA scalers give target row `row` of height rows.
int ScaledSourceRow(const Bitmap* source, int height, int row);
// Adds a window DC's device origin to a point.
void AddWindowOrigin(const DeviceContext* dc, int* x, int* y);
// Reverse every row's pixels, or the row order, through a one-row buffer.
void MirrorBitmapRows(uint8_t* rowBuffer, Bitmap* bitmap);
void FlipBitmapRows(uint8_t* rowBuffer, Bitmap* bitmap);
