/*
 * Works out what one drag does to a day. Painting and erasing first deal with an all-day day,
 * which is broken into fixed slots; otherwise they edit a local copy of the segments and copy it
 * back at the end, so an early return leaves the day untouched. New pieces go into whichever slot
 * is free, so the slots can be out of time order until sort_schedule_segments is run on them.
 */
#include "app/record/schedule_merge.h"

#include <utility>

namespace {

// Hour 24 stands for the end of the day: a piece that runs to midnight ends at 24:00, not at 0:00.
constexpr int kHoursEnd = 24;

struct range {
    int start;
    int end;
    uint8_t type;
};

void Clear(schedule_segment& s) {
    s = schedule_segment{};
}

void SetStart(schedule_segment& s, int minute) {
    s.start_hour = static_cast<uint8_t>(minute / 60);
    s.start_minute = static_cast<uint8_t>(minute % 60);
}

void SetEnd(schedule_segment& s, int minute) {
    s.end_hour = static_cast<uint8_t>(minute / 60);
    s.end_minute = static_cast<uint8_t>(minute % 60);
}

// An all-day day left for segments: the range (when painting) and the old
// type before and after it, in fixed slots.
void SplitAllDay(schedule_day& day, int start, int end, const range* painted) {
    const uint8_t old = day.type;
    day.all_day = false;
    for (schedule_segment& s : day.segments)
        Clear(s);
    int slot = 0;
    // Painting 480 to 600 gives slot 0 8:00-10:00 in the new type, slot 1 0:00-8:00 and slot 2
    // 10:00-24:00 in the old one. Erasing the same range uses slots 0 and 1 for the two old parts.
    if (painted) day.segments[slot++] = make_segment(start, end, painted->type);
    if (start / 60 != 0) day.segments[slot] = make_segment(0, start, old);
    // The slot is passed over even when the range starts the day and there is no part before it,
    // so the part after keeps its place.
    ++slot;
    if (end / 60 < kHoursEnd) day.segments[slot] = make_segment(end, kMinutesPerDay, old);
}

// The first free slot of work from index, or -1.
int FreeSlot(const schedule_segment* work, int from = 0) {
    for (int k = from; k < kScheduleDaySegments; ++k)
        if (segment_free(work[k])) return k;
    return -1;
}

} // namespace

void paint_schedule_day(schedule_day& day, int start, int end, uint8_t type) {
    if (day.all_day) {
        if (day.type == type) return;
        const range painted{start, end, type};
        SplitAllDay(day, start, end, &painted);
        return;
    }
    schedule_segment work[kScheduleDaySegments];
    for (int k = 0; k < kScheduleDaySegments; ++k)
        work[k] = day.segments[k];
    range n{start, end, type};
    bool dropped = false;
    bool hasRest = false;
    range rest{};
    for (schedule_segment& s : work) {
        const int a = segment_start(s), b = segment_end(s);
        // Strict comparisons let a segment through that only touches the range: 8:00-10:00 beside
        // a painted 10:00-12:00 of the same type becomes one 8:00-12:00.
        if (b < n.start || a > n.end) continue;
        const bool same = s.type == n.type;
        if (a > n.start && b < n.end) {
            Clear(s);
        } else if (a <= n.start && b <= n.end) {
            if (same) {
                // The range takes over the segment's start and the segment's slot is freed; the
                // slots still to come are tested against the wider range.
                n.start = a;
                Clear(s);
            } else if (a == n.start) {
                Clear(s);
            } else {
                SetEnd(s, n.start);
            }
        } else if ((a > n.start && b >= n.end) || (a == n.start && b > n.end)) {
            if (same) {
                n.end = b;
                Clear(s);
            } else if (b == n.end) {
                Clear(s);
            } else {
                SetStart(s, n.end);
            }
        } else if (a < n.start && b > n.end) {
            if (same) {
                // One segment of this type already spans the whole range, so nothing has to be
                // placed and the copy goes back without it.
                dropped = true;
                break;
            }
            // Painting 10:00-12:00 inside 8:00-18:00 of another type shortens this slot to
            // 8:00-10:00 and holds 12:00-18:00 back, so two free slots are needed below.
            rest = range{n.end, b, s.type};
            hasRest = true;
            SetEnd(s, n.start);
        }
    }
    if (!dropped) {
        bool placed = false;
        for (schedule_segment& s : work) {
            if (!segment_free(s)) continue;
            // The held part takes the first free slot and the loop goes on to find another for the
            // range itself; only the range ends the search.
            if (hasRest) {
                s = make_segment(rest.start, rest.end, rest.type);
                hasRest = false;
            } else {
                s = make_segment(n.start, n.end, n.type);
                placed = true;
                break;
            }
        }
        if (!placed) return;
    }
    for (int k = 0; k < kScheduleDaySegments; ++k)
        day.segments[k] = work[k];
}

void erase_schedule_day(schedule_day& day, int start, int end) {
    if (day.all_day) {
        SplitAllDay(day, start, end, nullptr);
        return;
    }
    schedule_segment work[kScheduleDaySegments];
    for (int k = 0; k < kScheduleDaySegments; ++k)
        work[k] = day.segments[k];
    bool hasRest = false;
    range rest{};
    for (schedule_segment& s : work) {
        const int a = segment_start(s), b = segment_end(s);
        if (b < start || a > end) continue;
        if (a > start && b < end) {
            Clear(s);
        } else if (a <= start && b <= end) {
            if (a == start)
                Clear(s);
            else
                SetEnd(s, start);
        } else if ((a > start && b >= end) || (a == start && b > end)) {
            if (b == end)
                Clear(s);
            else
                SetStart(s, end);
        } else if (a < start && b > end) {
            rest = range{end, b, s.type};
            hasRest = true;
            SetEnd(s, start);
        }
    }
    if (hasRest) {
        const int k = FreeSlot(work);
        // The segment was shortened in the copy only, so returning here loses nothing of the day.
        if (k < 0) return;
        work[k] = make_segment(rest.start, rest.end, rest.type);
    }
    for (int k = 0; k < kScheduleDaySegments; ++k)
        day.segments[k] = work[k];
}

void sort_schedule_segments(schedule_segment* segments) {
    const auto key = [](const schedule_segment& s) {
        // A free slot sorts as if it began at the end of the day, behind every segment that starts
        // earlier.
        return segment_free(s) ? kMinutesPerDay : segment_start(s);
    };
    for (int pass = 0; pass < kScheduleDaySegments - 1; ++pass) {
        bool swapped = false;
        // Each pass runs from the back and carries the smallest key left down to index pass, so
        // lower slots are already final. Only a strictly greater key swaps, which keeps equal
        // starts in order.
        for (int j = kScheduleDaySegments - 2; j >= pass; --j) {
            if (key(segments[j]) > key(segments[j + 1])) {
                std::swap(segments[j], segments[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}
