// How a dragged range of whole hours merges into a day's eight segments,
// and the order a day's segments are kept in afterwards. Times are minutes
// of the day; a range covers [start, end).
#pragma once

#include <cstdint>

#include "app/record/schedule_records.h"

// Paints [start, end) with type. An all-day day of another type keeps that
// type before and after the range; one of the same type is left alone. In a
// segment day the range joins touching and overlapping segments of its type,
// cuts back others (a segment it splits keeps its part after the range as a
// new segment), and takes a free slot: without one the day stays exactly as
// it was.
void paint_schedule_day(schedule_day& day, int start, int end, uint8_t type);

// Erases [start, end) the same way (a segment split by it keeps both parts;
// without a free slot for the second part the day stays as it was).
void erase_schedule_day(schedule_day& day, int start, int end);

// Used segments first in order of start, free slots last; equal starts keep
// their order.
void sort_schedule_segments(schedule_segment* segments);
