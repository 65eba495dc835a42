// Run-length encoded surfaces, as the blit planner and the surface calls use them.
#pragma once

#include "ov/surface.h"

// 0 when the surface is now encoded (SURFACE_RLE set), -1 otherwise.
int SetSurfaceRLE(Surface* surface);
// Undoes the encoding; with recreate the pixels are rebuilt from the runs.
void ClearSurfaceRLE(Surface* surface, int recreate);
int BlitRLEKeyed(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);
int BlitRLEAlpha(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect);
