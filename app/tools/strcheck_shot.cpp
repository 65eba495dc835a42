// Screenshots of the string-check tool: the current display's screen buffer
// saved as a BMP file into the screenshot directory, a setting of the
// simulator.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/tools/strcheck.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/etcfile.h"
#include "ov/video.h"
#include "sim/device.h"

namespace {

// Guards the two override variables below; the simulator setting is read outside it.
std::mutex g_lock;
std::string g_dirOverride; // empty: the setting
bool g_overridden = false;

// Room for the setting's value, terminator included.
constexpr int kDirSettingSize = 1024;

} // namespace

// g_overridden, not the text, decides which directory counts: a non-null empty string still
// overrides the setting.
void strcheck_set_shot_dir(const char* dir) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_overridden = dir != nullptr;
    g_dirOverride = dir ? dir : "";
}

std::string strcheck_shot_dir() {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        // The string is copied out while the lock is held, so a later change cannot touch the
        // caller's value.
        if (g_overridden) return g_dirOverride;
    }
    char value[kDirSettingSize] = "";
    // A setting that reads well but is empty counts as not set and gives the default.
    if (sim_get_setting(kStrcheckShotDirKey, value, sizeof value) == ETC_OK && value[0])
        return value;
    return kStrcheckDefaultShotDir;
}

int strcheck_save_screen(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty() || !ScreenSurface || !ScreenSurface->format) return -1;
    const fs::path dir = strcheck_shot_dir();
    std::error_code error;
    // A directory that exists already is no error, and the error_code form reports failures
    // without throwing.
    fs::create_directories(dir, error);
    if (error) {
        fprintf(stderr, "strcheck: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
        return -1;
    }
    const Surface& s = *ScreenSurface;
    // One surface carries two pictures, the main display's and the auxiliary one's; size, pitch
    // and pixels must all come from the same one. The pixel format is shared.
    const bool main = CurrentDisplayIndex == MainDisplayIndex;
    Bitmap screen{};
    screen.bits_per_pixel = s.format->bits_per_pixel;
    screen.bytes_per_pixel = s.format->bytes_per_pixel;
    screen.width = static_cast<uint32_t>(main ? s.width : s.aux_width);
    screen.height = static_cast<uint32_t>(main ? s.height : s.aux_height);
    screen.pitch = static_cast<uint32_t>(main ? s.pitch : s.aux_pitch);
    // Borrowed, not copied: the surface keeps its pixels.
    screen.bits = main ? s.pixels : s.aux_pixels;
    if (!screen.bits || screen.width == 0 || screen.height == 0) return -1;
    const fs::path path = dir / name;
    if (SaveBitmapToFile(HDC_SCREEN, &screen, path.c_str()) != 0) {
        fprintf(stderr, "strcheck: cannot save %s\n", path.c_str());
        return -1;
    }
    return 0;
}
