// What the layout reader asks of the rest of the window-resource code and of
// the bitmap loaders, answered for a build of the configuration readers
// alone. The helpers are the same few lines as window_resource.cpp's; bitmaps
// are never loaded by the fuzz runs.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "gui/kernel/window_resource_internal.h"
#include "ov/bitmap.h"

namespace winres {

const char kNoCaption[] = "";

void CopyCut(char* out, size_t size, std::string_view text) {
    const size_t n = std::min(text.size(), size - 1);
    memcpy(out, text.data(), n);
    out[n] = '\0';
}

bool IsHintValue(const char* value) {
    static constexpr const char* kHints[] = {"hint", "hint_e", "hint_w", "hint_i", "hint_q"};
    return std::any_of(std::begin(kHints), std::end(kHints),
                       [&](const char* h) { return strcmp(value, h) == 0; });
}

} // namespace winres

int LoadBitmapFromFile(HDC, Bitmap*, const char*) {
    return -1;
}

void UnloadBitmap(Bitmap*) {}
