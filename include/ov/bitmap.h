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

OV_END_DECLS

#endif
