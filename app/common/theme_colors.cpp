/*
 * The first colour asked for loads the whole table from the configuration, and later calls only
 * index it. A key that cannot be read or parsed leaves its slot at zero, which is black.
 */
#include "app/common/theme_colors.h"

#include <array>
#include <cstdlib>
#include <mutex>

#include "base/config.h"
#include "ov/dc.h"

namespace {

// The keys in theme_color order.
constexpr std::array<const char*, static_cast<size_t>(theme_color::count)> kKeys{{
    "bkc_menu_frame",
    "bkc_menu_divline",
    "fgc_menu_divline_edge",
    "bkc_page_band",
    "bkc_tip_band",
    "bkc_ptz_panel",
    "fgc_text",
    "fgc_text_hint",
    "fgc_pane_frame",
    "bkc_playback_bar",
    "fgc_playback_bar_edge",
    "bkc_playback_video",
    "fgc_playback_cursor",
}};

std::array<uint32_t, kKeys.size()> g_colors{};
std::once_flag g_loaded;

void Load() {
    for (size_t i = 0; i < kKeys.size(); ++i) {
        char text[12];
        if (GetOvEtcValue("appcolors", kKeys[i], text, sizeof text) != 0) continue;
        char* end = nullptr;
        const unsigned long bgr = strtoul(text, &end, 0);
        // end equals text when no number was read. Base 0 takes decimal or 0x hex, so "0xFF0000"
        // is stored as pure blue.
        if (end != text && bgr <= 0xFFFFFF) g_colors[i] = static_cast<uint32_t>(bgr);
    }
}

} // namespace

uint32_t theme_bgr(theme_color color) {
    // Threads that ask for their first colour together wait here until one of them has filled the
    // table.
    std::call_once(g_loaded, Load);
    const size_t i = static_cast<size_t>(color);
    return i < g_colors.size() ? g_colors[i] : 0;
}

uint32_t theme_pixel(HDC dc, theme_color color) {
    const uint32_t bgr = theme_bgr(color);
    return RGB2Pixel(dc, static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
                     static_cast<uint8_t>((bgr >> 16) & 0xFF));
}
