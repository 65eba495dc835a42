// Colours of the controls' own parts that have no window element: looked up
// by name in the configuration's "extracolors" section, so a theme changes
// them without a rebuild.
#include <cstdlib>

#include "base/config.h"
#include "gui/controls/common/draw_util.h"

namespace ctrl {

DWORD ThemeColor(const char* key, DWORD fallback) {
    char text[12];
    if (GetOvEtcValue("extracolors", key, text, sizeof text) != 0) return fallback;
    char* end = nullptr;
    const unsigned long bgr = std::strtoul(text, &end, 0);
    if (end == text || bgr > 0xFFFFFF) return fallback;
    return RGB2Pixel(HDC_SCREEN, static_cast<uint8_t>(bgr & 0xFF),
                     static_cast<uint8_t>((bgr >> 8) & 0xFF),
                     static_cast<uint8_t>((bgr >> 16) & 0xFF));
}

} // namespace ctrl
