/*
 * Settles the order of each segment before comparing pairs, so the overlap test can rely on every
 * non-empty segment starting before it ends.
 */
#include "app/common/time_segments.h"

namespace {

bool Empty(int start, int end) {
    return start == 0 && end == 0;
}

} // namespace

extern "C" int check_time_segments(int count, const int* starts, const int* ends) {
    if (!starts || !ends) return kSegmentsValid;
    for (int i = 0; i < count; ++i)
        if (!Empty(starts[i], ends[i]) && starts[i] >= ends[i]) return kSegmentsReversed;
    for (int j = 0; j < count; ++j) {
        if (Empty(starts[j], ends[j])) continue;
        for (int k = j + 1; k < count; ++k) {
            if (Empty(starts[k], ends[k])) continue;
            const int sj = starts[j], ej = ends[j], sk = starts[k], ek = ends[k];
            // 60-120 and 120-180 only touch and pass; 60-120 and 90-180 overlap, as 60 <= 90 <
            // 120.
            if ((sj <= sk && sk < ej) || (sk <= sj && ek > sj)) return kSegmentsOverlap;
        }
    }
    return kSegmentsValid;
}
