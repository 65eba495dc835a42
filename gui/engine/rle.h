// Run-length encoded surfaces, as the blit planner and the surface calls use them.
#pragma once

#include "ov/surface.h"

// 0 when the surface is now encoded (SURFACE_RLE set), -1 otherwise.
int SetSurfaceRLE(Surface* surface);
// Undoes the encoding; with recreate the pixels are rebuilt from the runs.
// When memory for the pixels is out the encoding stays (SURFACE_RLE set).
void ClearSurfaceRLE(Surface* surface, int recreate);
int BlitRLEKeyed(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);
int BlitRLEAlpha(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);

// The encoders store the runs in the plan's row slot and release the pixels
// the surface owns; 0, or -1 with the surface as it was.
int EncodeKeyedRLE(Surface* surface);
int EncodeAlphaRLE(Surface* surface);
// Rebuilds the pixels of an alpha-encoded surface; 0, or -1 when out of memory.
int DecodeAlphaRLE(Surface* surface);

namespace engine {

// Size of the header of alpha runs: the destination format they were made for.
inline constexpr int kAlphaRLEHeaderBytes = 24;

// Draws the colour-key runs of rows [sr.y, sr.y + sr.h) and columns
// [sr.x, sr.x + sr.w) of a surface of the format and width, the first drawn
// pixel going to dst (rows dstPitch apart); alpha 255 copies, any other value
// blends by the surface format.
void DrawKeyedRuns(const uint8_t* runs, const PixelFormat* format, int width, const SurfaceRect& sr,
                   uint8_t* dst, int dstPitch, int alpha);

} // namespace engine
