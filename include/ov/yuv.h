/* YUV 4:2:0 pictures of bitmaps in the screen's pixel format: a Y plane of
   width x height samples, then the chroma of every 2 x 2 block (planar U and
   V planes, or interleaved U, V pairs where the platform keeps them so). */
#ifndef OV_YUV_H
#define OV_YUV_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Converts every pixel of bitmap into buffer, which holds
   w * h + 2 * (w / 2) * (h / 2) bytes. Pixels equal to the colour key
   (BITMAP_COLOR_KEY) are transparent: samples of 0. */
void GetYUVFromBitmap(const Bitmap* bitmap, uint8_t* buffer);
/* Fills the bitmap's own yuv_buffer and sets u_plane and v_plane, on the
   platforms that keep YUV companions; elsewhere (this one) it does nothing. */
void LoadGetYUVFromBitmap(Bitmap* bitmap);

OV_END_DECLS

#endif
