/*
 * Splits a bar into side-by-side rectangles in proportion to segment sizes, and finds which of
 * them holds a point. Left and top edges belong to a rectangle, right and bottom edges do not, so
 * a pixel on a shared boundary counts for the right-hand segment.
 */
#include "app/storage/raid_segments.h"

#include <algorithm>
#include <cstdint>

namespace {

// bar.left + offset, kept within the bar's right edge.
int Within(const RECT& bar, uint64_t offset) {
    const uint64_t room = static_cast<uint64_t>(std::max(0, bar.right - bar.left));
    return bar.left + static_cast<int>(std::min(offset, room));
}

} // namespace

int raid_segment_rects(const raid_array_space& space, const RECT& bar, RECT* out) {
    if (space.total_mb == 0) return 0;
    const int count = std::min<int>(space.count, SIM_RAID_SEGMENT_MAX);
    const uint64_t width = static_cast<uint64_t>(std::max(0, bar.right - bar.left));
    const uint64_t total = space.total_mb;
    uint64_t sum = 0;
    for (int k = 0; k < count; ++k) {
        // Dividing the running sum keeps rounding from piling up: three equal segments on a 100
        // pixel bar end at 33, 66 and 100.
        const uint64_t start = width * sum / total;
        sum += space.segments[k].size_mb;
        const uint64_t end = width * sum / total;
        out[k] = RECT{Within(bar, start), bar.top, Within(bar, end), bar.bottom};
    }
    return count;
}

int raid_segment_at(const RECT* rects, int count, int x, int y) {
    for (int k = 0; k < count; ++k) {
        const RECT& r = rects[k];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return k;
    }
    return -1;
}
