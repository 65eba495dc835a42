/*
 * Puts a second output in place for a test by swapping global state, and restores it on
 * destruction. TwoOutputProfile points the global capability record at a changed copy; AuxSurface
 * hangs its own buffer on the screen surface and makes the auxiliary display current. What is
 * drawn there can then be read back by pixel or as an RGB image.
 */
#include "support/two_outputs.h"

#include <algorithm>
#include <cstring>

#include "base/display_model.h"
#include "ov/pixelformat.h"
#include "ov/surface.h"
#include "ov/video.h"

namespace ov_test {

TwoOutputProfile::TwoOutputProfile() {
    if (!g_dev_ability) zaduv_get_dev_ability();
    saved_ = g_dev_ability;
    // Copying the whole record first keeps the other capabilities as they were; only gui_on
    // differs.
    if (saved_) record_ = *saved_;
    record_.gui_on = 2;
    g_dev_ability = &record_;
}

TwoOutputProfile::~TwoOutputProfile() {
    g_dev_ability = saved_;
}

AuxSurface::AuxSurface() {
    savedDisplay_ = CurrentDisplayIndex;
    Surface* s = ScreenSurface;
    if (!s || !s->format) return;
    bytes_ = s->format->bytes_per_pixel;
    buffer_.assign(size_t(kWidth) * kHeight * bytes_, 0);
    savedPixels_ = s->aux_pixels;
    savedWidth_ = s->aux_width;
    savedHeight_ = s->aux_height;
    savedPitch_ = s->aux_pitch;
    s->aux_pixels = buffer_.data();
    s->aux_width = kWidth;
    s->aux_height = kHeight;
    // The pitch counts bytes, not pixels: at 4 bytes a pixel a row takes 704 * 4 = 2816.
    s->aux_pitch = kWidth * bytes_;
    CurrentDisplayIndex = AuxDisplayIndex;
    ready_ = true;
}

AuxSurface::~AuxSurface() {
    CurrentDisplayIndex = savedDisplay_;
    // The display index was saved before the constructor could return early, so it is restored in
    // any case; the surface fields only if they were replaced.
    if (!ready_ || !ScreenSurface) return;
    Surface* s = ScreenSurface;
    s->aux_pixels = savedPixels_;
    s->aux_width = savedWidth_;
    s->aux_height = savedHeight_;
    s->aux_pitch = savedPitch_;
}

void AuxSurface::Clear(uint32_t pixel) {
    for (size_t at = 0; at + bytes_ <= buffer_.size(); at += bytes_)
        memcpy(&buffer_[at], &pixel, bytes_);
}

uint32_t AuxSurface::Pixel(int x, int y) const {
    uint32_t v = 0;
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || buffer_.empty()) return 0;
    memcpy(&v, &buffer_[(size_t(y) * kWidth + x) * bytes_], bytes_);
    return v;
}

RgbImage AuxSurface::Image(RECT area) const {
    const int left = std::max(0, int(area.left)), top = std::max(0, int(area.top));
    const int right = std::min(kWidth, int(area.right)),
              bottom = std::min(kHeight, int(area.bottom));
    if (right <= left || bottom <= top || !ScreenSurface) return RgbImage{};
    RgbImage image(right - left, bottom - top);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint8_t r = 0, g = 0, b = 0;
            GetRGBFromPixel(Pixel(x, y), ScreenSurface->format, &r, &g, &b);
            // Coordinates are relative to the clipped area: with left at 10, column 12 lands in
            // column 2. Red 255, green 128 and blue 0 pack to 0xFF8000.
            image.Set(x - left, y - top, uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        }
    return image;
}

} // namespace ov_test
