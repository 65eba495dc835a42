/* Surfaces: the toolkit's pixel stores, their blits, fills and bitmap puts. */
#ifndef OV_SURFACE_H
#define OV_SURFACE_H

#include "ov/bitmap.h"
#include "ov/pixelformat.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* w and h are sizes, not right and bottom edges. */
typedef struct SurfaceRect {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
} SurfaceRect;

#define SURFACE_HW 0x1
#define SURFACE_HW_ACCEL 0x100
#define SURFACE_COLOR_KEY 0x1000
#define SURFACE_RLE_OK 0x2000
#define SURFACE_RLE 0x4000
#define SURFACE_ALPHA 0x10000
#define SURFACE_PREALLOC 0x1000000
#define SURFACE_ANY_FORMAT 0x10000000
#define SURFACE_HW_PALETTE 0x20000000

struct VideoEngineDevice;
struct BlitPlan;

typedef struct Surface {
    uint32_t flags;
    PixelFormat* format;
    struct VideoEngineDevice* device; /* the screen and engine-held surfaces only */
    /* Main display buffer. */
    int32_t width;
    int32_t height;
    int32_t pitch;
    int32_t plane_pitch;
    /* Auxiliary display buffer. */
    int32_t aux_width;
    int32_t aux_height;
    int32_t aux_pitch;
    int32_t aux_plane_pitch;
    uint8_t* pixels;
    uint8_t* aux_pixels;
    int32_t offset;        /* added to the main buffer address by blits; always 0 */
    SurfaceRect clip_rect; /* main-buffer coordinates; serves both buffers */
    struct BlitPlan* map;
    uint32_t format_version; /* bumped by logical palette changes */
    int32_t refcount;
} Surface;

/* One row-blit call: both rectangles have the same size; skips are the bytes
   from the end of one row of the rectangle to the start of the next. */
typedef struct BlitJob {
    uint8_t* src_pixels;
    int src_width;
    int src_height;
    int src_skip;
    uint8_t* dst_pixels;
    int dst_width;
    int dst_height;
    int dst_skip;
    void* aux;
    PixelFormat* src_format;
    uint8_t* table;
    PixelFormat* dst_format;
} BlitJob;

/* Row blitters never clip, allocate or fail. */
typedef void (*RowBlitter)(BlitJob* job);
typedef int (*SurfaceBlitFn)(Surface* src, SurfaceRect* srcrect, Surface* dst,
                             SurfaceRect* dstrect);

typedef struct RowBlitterSlot {
    RowBlitter blitter;
    void* aux;
} RowBlitterSlot;

/* How a source surface is copied onto its current destination. */
typedef struct BlitPlan {
    Surface* dst; /* null when invalid */
    int32_t identity;
    uint8_t* table; /* palette map, or null */
    SurfaceBlitFn hw_blit;
    SurfaceBlitFn sw_blit;
    RowBlitterSlot* row_slot;
    uint32_t format_version; /* all ones when invalid */
} BlitPlan;

Surface* CreateSurface(uint32_t flags, int width, int height, int depth, uint32_t r_mask,
                       uint32_t g_mask, uint32_t b_mask, uint32_t a_mask);
Surface* CreateSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                           uint32_t r_mask, uint32_t g_mask, uint32_t b_mask, uint32_t a_mask);
void FreeSurface(Surface* surface);
/* The main-buffer pitch; 0 when a row of the surface's width does not fit in
   the pitch field (such surfaces are never created). */
uint32_t ComputeSurfacePitch(const Surface* surface);

int SetSurfaceColorKey(Surface* surface, uint32_t flag, uint32_t key);
int SetSurfaceAlpha(Surface* surface, uint32_t flag, uint8_t value);

int IntersectBlitRects(const SurfaceRect* a, const SurfaceRect* b, SurfaceRect* out);
int BlitSurface(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);
int RunSurfaceBlit(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);
BlitPlan* AllocBlitPlan(void);
int PlanSurfaceBlit(Surface* src, Surface* dst);
void FreeBlitPlan(BlitPlan* plan);
void InvalidateBlitPlan(BlitPlan* plan);
void AddDirtyRect(int display, int x, int y, int w, int h);

int ChooseBlit(Surface* src);
int GenericSurfaceBlit(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);

/* Fills, box copies and bitmap puts; display picks the main buffer when it is
   MainDisplayIndex, else the auxiliary one. */
int FillSurfaceRect(Surface* surface, const SurfaceRect* rect, uint32_t pixel, int display);
uint32_t ComputeBoxSize(const Surface* surface, int width, int height, uint32_t* pitch);
int CopySurfaceBox(Surface* surface, const SurfaceRect* rect, Bitmap* bitmap);
int PutBitmapToSurface(Surface* surface, const SurfaceRect* rect, const Bitmap* bitmap, int display,
                       int binary_alpha);
Surface* ConvertSurface(Surface* surface, const PixelFormat* format, uint32_t flags);
int64_t ReadPixelValue(const uint8_t* address, int bytes_per_pixel);

int PutBoxAlphaChannel(Surface* surface, uint8_t* dst, const uint8_t* src, int columns, int rows,
                       const Bitmap* bitmap, int display);
int PutBoxAlphaChannelBinary(Surface* surface, uint8_t* dst, const uint8_t* src, int columns,
                             int rows, const Bitmap* bitmap, int display);
int PutBoxAlphaChannelKeyed(Surface* surface, uint8_t* dst, const uint8_t* src, int columns,
                            int rows, const Bitmap* bitmap, int display);
int PutBoxBitmapAlpha(Surface* surface, uint8_t* dst, const uint8_t* src, int columns, int rows,
                      const Bitmap* bitmap, int display);
int PutBoxBitmapAlphaKeyed(Surface* surface, uint8_t* dst, const uint8_t* src, int columns,
                           int rows, const Bitmap* bitmap, int display);

OV_END_DECLS

#endif
