/* The device-dependent bitmap record: pixels in the format of a surface. */
#ifndef OV_BITMAP_H
#define OV_BITMAP_H

#include "ov/pixelformat.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define BITMAP_RUN_LENGTH 0x01
#define BITMAP_ALPHA_CHANNEL 0x02
#define BITMAP_ALPHA 0x04
#define BITMAP_COLOR_KEY 0x10
#define BITMAP_OWN_FORMAT 0x20

typedef struct Bitmap {
    uint8_t type; /* BITMAP_* flags */
    uint8_t bits_per_pixel;
    uint8_t bytes_per_pixel;
    uint8_t alpha;      /* with BITMAP_ALPHA */
    uint32_t color_key; /* with BITMAP_COLOR_KEY */
    uint32_t width;
    uint32_t height;
    uint32_t pitch;
    uint8_t* bits; /* rows top to bottom */
    uint8_t* yuv_buffer;
    uint8_t* u_plane;
    uint8_t* v_plane;
    PixelFormat* alpha_format; /* format of per-pixel-alpha pixels, or null */
} Bitmap;

struct MyBitmap;
struct RWStream;

/* Bitmaps. Every call taking a DC accepts 0 for the screen DC and targets the
   pixel format of that DC's surface. InitBitmap and InitBitmapPixelFormat
   answer 1 on success and 0 on failure; the others: 0 success, -1 the decoder does
   not start, -2 no extension or no registered type, -5 unsupported depth,
   -6 out of memory, -8 the file does not open, -9 broken data, -10 bad
   arguments; decoder results pass through. */
int InitBitmap(HDC dc, uint32_t width, uint32_t height, uint32_t pitch, uint8_t* bits,
               Bitmap* bitmap);
int InitBitmapPixelFormat(HDC dc, Bitmap* bitmap);
int ExpandMyBitmap(HDC dc, Bitmap* bitmap, const struct MyBitmap* mybitmap,
                   const PaletteEntry* palette, int frame);
int LoadBitmapEx(HDC dc, Bitmap* bitmap, struct RWStream* stream, const char* extension);
int LoadBitmapFromFile(HDC dc, Bitmap* bitmap, const char* path);
int LoadBitmapFromMem(HDC dc, Bitmap* bitmap, const void* memory, size_t size,
                      const char* extension);
int ZoomBitmapFromBmp(HDC dc, Bitmap* bitmap, const Bitmap* source, int width, int height);
int ZoomBitmapFromMem(HDC dc, Bitmap* bitmap, const void* memory, size_t size,
                      const char* extension, int width, int height, int allocate, int* source_width,
                      int* source_height);
int LoadBitmapPartFromBitmap(HDC dc, Bitmap* bitmap, int x, int y, int width, int height,
                             Bitmap source);
void DeleteBitmapAlphaPixel(Bitmap* bitmap);
void UnloadBitmap(Bitmap* bitmap);
int SaveBitmapToFile(HDC dc, Bitmap* bitmap, const char* path);

/* Fills and bitmap drawing; boxes are x, y, width, height in logical
   coordinates. */
void FillBox(HDC dc, int x, int y, int width, int height);
void FillBoxByVoIdx(HDC dc, int x, int y, int width, int height, int display);
int FillBoxWithBitmapEx(HDC dc, int x, int y, int width, int height, const Bitmap* bitmap,
                        int binary_alpha);
/* The width x height part of the bitmap that starts at (sx, sy), unscaled at
   (x, y); 1, or 0 when the part leaves the bitmap or nothing can be drawn. */
int DrawBitmapSection(HDC dc, int x, int y, int width, int height, const Bitmap* bitmap, int sx,
                      int sy);
/* A three-part strip: start cap, repeated middle, end cap. */
int FillBoxWithBitampCombineEx(HDC dc, int x, int y, int width, int height, const Bitmap* bitmap,
                               int start_cap, int end_cap, int vertical, int binary_alpha);

/* Image files painted straight into a DC while they are decoded, row by row,
   with the top-left corner at (x, y) in logical coordinates: at their own size
   or stretched to width x height (0 at once for a width or height of 0 or
   less). Results: 0 (also when the data breaks off: the rows so far are
   drawn), -1 the decoder does not start, -2 no extension or no registered
   type, -6 out of memory, -8 the file does not open, -9 the drawing box
   cannot be set up. */
int PaintImageEx(HDC dc, int x, int y, struct RWStream* stream, const char* extension);
int PaintImageFromFile(HDC dc, int x, int y, const char* path);
int PaintImageFromMem(HDC dc, int x, int y, const void* memory, size_t size, const char* extension);
int StretchPaintImageEx(HDC dc, int x, int y, int width, int height, struct RWStream* stream,
                        const char* extension);
int StretchPaintImageFromFile(HDC dc, int x, int y, int width, int height, const char* path);
int StretchPaintImageFromMem(HDC dc, int x, int y, int width, int height, const void* memory,
                             size_t size, const char* extension);

/* Copies between DCs; positions relative to each DC's device rectangle. */
int GetBitmapFromDC(HDC dc, int x, int y, int width, int height, Bitmap* bitmap);
void BitBlt(HDC src, int sx, int sy, int width, int height, HDC dst, int dx, int dy, DWORD rop);
void StretchBlt(HDC src, int sx, int sy, int sw, int sh, HDC dst, int dx, int dy, int dw, int dh);

/* Row-by-row scalers: the row function gives the buffer target row `row` is
   scaled into, the put function receives every finished target row (a row
   repeating its predecessor is handed out again without refilling). */
typedef void* (*ScalerRowFn)(void* context, int row);
typedef void (*ScalerPutFn)(void* context, void* row_buffer, int row);
int BitmapDDAScaler(void* context, const Bitmap* source, int width, int height, ScalerRowFn row_fn,
                    ScalerPutFn put_fn);
/* The same from the bottom row up. */
int BitmapDDAScaler2(void* context, const Bitmap* source, int width, int height, ScalerRowFn row_fn,
                     ScalerPutFn put_fn);
int ScaleBitmap(Bitmap* target, const Bitmap* source);

uint32_t GetPixelInBitmap(const Bitmap* bitmap, int x, int y);
int SetPixelInBitmap(const Bitmap* bitmap, int x, int y, uint32_t pixel);
void ReplaceBitmapColor(HDC dc, Bitmap* bitmap, uint32_t old_pixel, uint32_t new_pixel);

OV_END_DECLS

#endif
