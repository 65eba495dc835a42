// The bar of the virtual-disk dialog: an array's space as one rectangle per
// segment (virtual disk or free space), as wide as its share of the array.
#pragma once

#include "ov/types.h"
#include "sim/raid.h"

// The segments of space across bar, at most SIM_RAID_SEGMENT_MAX of them,
// into out; how many. Segment k spans from bar.left + width x (sizes before
// k) / total to bar.left + width x (sizes through k) / total in 64 bits, each
// end kept within the bar, the next starting where the previous would have
// ended; none for an empty array.
int raid_segment_rects(const raid_array_space& space, const RECT& bar, RECT* out);

// The first of count segments holding the point, -1 for none.
int raid_segment_at(const RECT* rects, int count, int x, int y);
