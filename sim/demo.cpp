#include "sim/demo.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/kernel/display_state.h"
#include "ov/video.h"

namespace {

// A 256 x 128 colour ramp in a memory surface of the given format.
Surface* MakeRamp(int depth, uint32_t r, uint32_t g, uint32_t b) {
    Surface* s = CreateSurface(0, 256, 128, depth, r, g, b, 0);
    if (!s) return nullptr;
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            const uint32_t v = MapRGBColor(s->format, uint8_t(x), uint8_t(y * 2), uint8_t(255 - x));
            memcpy(s->pixels + y * s->pitch + x * s->format->bytes_per_pixel, &v,
                   s->format->bytes_per_pixel);
        }
    }
    return s;
}

void BlitAt(Surface* src, int x, int y) {
    SurfaceRect at{x, y, 0, 0};
    BlitSurface(src, nullptr, ScreenSurface, &at);
}

void DrawDemonstration() {
    Surface* screen = ScreenSurface;
    const SurfaceRect whole{0, 0, screen->width, screen->height};
    FillSurfaceRect(screen, &whole, MapRGBColor(screen->format, 36, 40, 48), MainDisplayIndex);

    // Fills: the standard colours as a row of swatches.
    for (int i = 0; i < SYS_PIXEL_COUNT; ++i) {
        const SurfaceRect swatch{24 + i * 58, 24, 50, 50};
        FillSurfaceRect(screen, &swatch, SysPixelIndex[i], MainDisplayIndex);
    }
    // Conversions: the same ramp from 16-bit 565, 15-bit 555 and 24-bit sources.
    Surface* ramps[] = {MakeRamp(16, 0, 0, 0), MakeRamp(15, 0, 0, 0),
                        MakeRamp(24, 0xFF0000, 0xFF00, 0xFF)};
    for (int i = 0; i < 3; ++i) {
        if (ramps[i]) BlitAt(ramps[i], 24 + i * 330, 110);
    }
    // A colour-keyed blit: the ramp with its centre band keyed out.
    if (ramps[0]) {
        const SurfaceRect band{0, 48, 256, 32};
        const uint32_t key = MapRGBColor(ramps[0]->format, 255, 0, 255);
        FillSurfaceRect(ramps[0], &band, key, MainDisplayIndex);
        SetSurfaceColorKey(ramps[0], SURFACE_COLOR_KEY, key);
        BlitAt(ramps[0], 24, 270);
    }
    // Copies: the swatch row copied within the screen, and a box put back
    // with half alpha.
    SurfaceRect row{24, 24, 976, 50};
    SurfaceRect to{24, 430, 0, 0};
    BlitSurface(screen, &row, screen, &to);
    Bitmap box{};
    const SurfaceRect boxRect{24, 110, 256, 128};
    if (CopySurfaceBox(screen, &boxRect, &box) == 0) {
        box.type = BITMAP_ALPHA;
        box.alpha = 128;
        const SurfaceRect at{354, 270, 256, 128};
        PutBitmapToSurface(screen, &at, &box, MainDisplayIndex, 0);
        free(box.bits);
    }
    for (Surface* s : ramps)
        FreeSurface(s);
    UpdateSurfaceRect(screen, 0, 0, 0, 0);
}

} // namespace

int ov_demo_main(int argc, char** argv) {
    const bool once = argc > 1 && strcmp(argv[1], "--draw-once") == 0;
    printf("nvrsim: graphics engine demonstration (the recorder screens are not built yet)\n");
    const int rc = InitScreen();
    if (rc != 0) {
        printf("\nscreen set-up failed: %d\n", rc);
        return 1;
    }
    DrawDemonstration();
    printf("screen %d x %d, %d bits per pixel; close the window to end\n", ScreenSurface->width,
           ScreenSurface->height, ScreenSurface->format->bits_per_pixel);
    fflush(stdout);
    if (once) {
        QuitVideoEngine();
        return 0;
    }
    // The host thread ends the process when the window is closed.
    for (;;)
        pause();
}
