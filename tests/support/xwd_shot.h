// Screenshots of a window as xwd dumps it (ZPixmap, 24 or 32 bits a pixel),
// for the suites that shoot a real window under Xvfb: read and compared in
// the support library, which is built optimised, as the walks read one shot
// after another while they wait for a screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xvfb_test {

// An xwd screenshot as 0xRRGGBB pixels.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB
};

// Decodes an xwd ZPixmap image of 24 or 32 bits per pixel; false when the
// file is not one (or is cut short).
bool ReadXwd(const std::string& path, Screenshot* shot);

// Pixels of the box [x0, x1) x [y0, y1) that differ between two shots; all
// of the box when a shot does not hold it (one never taken after an earlier
// step failed), so that the step fails instead of reading past the shot.
int ChangedPixels(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1);

} // namespace xvfb_test
