#include "support/screen_fixture.h"

#include <cstring>
#include <mutex>

#include "gui/gdi/device_context.h"

namespace ov_test {

uint32_t FramePixel(int x, int y) {
    uint32_t v;
    memcpy(&v, ScreenSurface->pixels + y * ScreenSurface->pitch + x * 4, 4);
    return v;
}

void ClearFrame() {
    // Under the screen lock, like any drawing: a present may be copying.
    std::lock_guard guard(ScreenLockOfSlot(0));
    memset(ScreenSurface->pixels, 0, size_t(ScreenSurface->pitch) * ScreenSurface->height);
}

} // namespace ov_test
