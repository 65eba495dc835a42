// Seams: calls the engine already makes into parts that are not built yet.
// Each has its final name and its simplest answer; the work that builds the
// real one removes it from here.
#include "gui/engine/blitters.h"
#include "gui/engine/rle.h"

// ---- Run-length encoding: nothing is ever encoded yet, so blits take the
// software path.
int SetSurfaceRLE(Surface*) {
    return -1;
}
void ClearSurfaceRLE(Surface*, int) {}
int BlitRLEKeyed(Surface*, SurfaceRect*, Surface*, SurfaceRect*) {
    return 0;
}
int BlitRLEAlpha(Surface*, SurfaceRect*, Surface*, SurfaceRect*) {
    return 0;
}

// ---- 1-bpp and 8-bpp sources: no row blitter yet, so such blits other than
// identical-palette copies report failure.
RowBlitter ChooseBlit1bpp(Surface*, int) {
    return nullptr;
}
RowBlitter ChooseBlit8bpp(Surface*, int) {
    return nullptr;
}

// ---- Alpha blending: until the alpha blitters exist, alpha sources are
// converted opaquely (still skipping the colour key).
RowBlitter ChooseAlphaBlit(Surface* src) {
    return (src->flags & SURFACE_COLOR_KEY) ? ConvertNToNKeyed : ConvertNToN;
}
