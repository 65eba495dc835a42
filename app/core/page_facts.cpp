// Facts pages ask of the application: the input-method kind of a language's
// character set, whether the plate page shows its extra choice, and the size
// of a page's small live-video area.
#include "app/core/display_state.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

struct CharsetKind {
    int charset;
    int kind;
};
constexpr CharsetKind kCharsetKinds[] = {{1, 17}, {17, 21}, {22, 19}, {23, 18}};
constexpr int kDefaultInputKind = 22;

struct VideoSize {
    int width, height;
};
// Display indexes 2 and 3 are the main outputs.
constexpr VideoSize kMainOutputVideo{264, 200};
constexpr VideoSize kOtherVideo{232, 192};

} // namespace

extern "C" {

int charset_to_input_kind(int charset) {
    for (const CharsetKind& c : kCharsetKinds)
        if (c.charset == charset) return c.kind;
    return kDefaultInputKind;
}

int is_plate_extra_option_enabled(void) {
    const bool plates = g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PLATES);
    return plates && SystemInfo.language == kPlateExtraLanguage ? 1 : 0;
}

int get_page_video_size(int* width, int* height, int display) {
    if (!width && !height) return -1;
    const VideoSize size = display == 2 || display == 3 ? kMainOutputVideo : kOtherVideo;
    if (width) *width = size.width;
    if (height) *height = size.height;
    return 0;
}

} // extern "C"
