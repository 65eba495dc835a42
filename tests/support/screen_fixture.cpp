#include "support/screen_fixture.h"

#include <cstring>

namespace ov_test {

uint32_t FramePixel(int x, int y) {
    uint32_t v;
    memcpy(&v, ScreenSurface->pixels + y * ScreenSurface->pitch + x * 4, 4);
    return v;
}

void ClearFrame() {
    memset(ScreenSurface->pixels, 0, size_t(ScreenSurface->pitch) * ScreenSurface->height);
}

} // namespace ov_test
