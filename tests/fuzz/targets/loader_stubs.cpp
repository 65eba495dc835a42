// What the layout loader asks of the rest of the toolkit, answered for a
// build of the loader alone: one output and no screen (menu colours stay as
// the file gives them), the two built-in languages, no pictures decoded and
// no language files or built-in captions.
#include <cstring>

#include "gui/kernel/app_services.h"
#include "gui/kernel/window_resource_internal.h"
#include "ov/bitmap.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "ov/video.h"

Surface* ScreenSurface = nullptr;
int WinMainMetrics[WINDOW_METRIC_COUNT];

namespace {

int OneOutput() {
    return 1;
}

int NoFolder(char* buffer) {
    buffer[0] = '\0';
    return 0;
}

} // namespace

const OvDeviceServices& DeviceServices() {
    static OvDeviceServices services = [] {
        OvDeviceServices s{};
        s.hardware_output_count = OneOutput;
        s.get_dir_path = NoFolder;
        s.aux_output_count = OneOutput;
        return s;
    }();
    return services;
}

int LanguageIdToIndex(int id) {
    return id == 2 ? 1 : 0;
}

uint32_t MapRGBColor(const PixelFormat*, uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

int LoadBitmapFromFile(HDC, Bitmap*, const char*) {
    return -1;
}

void UnloadBitmap(Bitmap*) {}

namespace winres {

void ReleaseOwnedCaptions(LayoutTable* table) {
    for (auto& owned : table->ownedCaptions)
        owned.reset();
}

// No built-in caption tables here: no window's section is asked for.
std::string FirstMissingWindow(const std::vector<std::string>&) {
    return {};
}

} // namespace winres
