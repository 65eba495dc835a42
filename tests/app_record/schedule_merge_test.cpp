// How a dragged range of whole hours merges into a day: painting joins
// segments of its type, cuts back others, splits an all-day day and gives up
// on a day without a free slot; erasing cuts and splits the same way; and
// the order a day is kept in.
#include "app/record/schedule_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int H = 60;

// "start-end:type" per used slot, free slots as "-", in slot order.
std::string Show(const schedule_day& d) {
    std::string out = d.all_day ? "all:" + std::to_string(d.type) + " " : "";
    for (const schedule_segment& s : d.segments) {
        if (segment_free(s)) {
            out += "- ";
            continue;
        }
        out += std::to_string(segment_start(s) / H) + "-" + std::to_string(segment_end(s) / H) +
               ":" + std::to_string(s.type) + " ";
    }
    return out;
}

struct Seg {
    int start, end; // hours
    uint8_t type;
};

schedule_day Day(std::vector<Seg> segs, bool allDay = false, uint8_t type = 0) {
    schedule_day d;
    d.all_day = allDay;
    d.type = type;
    for (size_t k = 0; k < segs.size(); ++k)
        d.segments[k] = make_segment(segs[k].start * H, segs[k].end * H, segs[k].type);
    return d;
}

TEST(ScheduleMergeTest, PaintingMergesCutsSplitsOrGivesUp) {
    struct Case {
        const char* name;
        schedule_day day;
        int start, end;
        uint8_t type;
        std::string after;
    } const cases[] = {
        {"into an empty day", Day({}), 10, 13, 1, "10-13:1 - - - - - - - "},
        {"touching segments of its type join", Day({{1, 3, 1}, {5, 7, 1}}), 3, 5, 1,
         "1-7:1 - - - - - - - "},
        {"a segment inside is swallowed", Day({{9, 10, 2}}), 8, 12, 1, "8-12:1 - - - - - - - "},
        {"another type is cut back at both ends", Day({{0, 10, 2}, {12, 20, 2}}), 9, 13, 1,
         "0-9:2 13-20:2 9-13:1 - - - - - "},
        {"held by its own type: nothing changes", Day({{0, 24, 1}}), 10, 12, 1,
         "0-24:1 - - - - - - - "},
        {"held by another type: split around it", Day({{0, 24, 1}}), 10, 12, 2,
         "0-10:1 12-24:1 10-12:2 - - - - - "},
        {"held, one free slot only: the day stays",
         Day({{0, 24, 1},
              {0, 0, 0},
              {1, 2, 3},
              {1, 2, 3},
              {1, 2, 3},
              {1, 2, 3},
              {1, 2, 3},
              {1, 2, 3}}),
         10, 12, 2, "0-24:1 - 1-2:3 1-2:3 1-2:3 1-2:3 1-2:3 1-2:3 "},
        {"all-day of another type keeps it around the range", Day({}, true, 0), 8, 9, 9,
         "8-9:9 0-8:0 9-24:0 - - - - - "},
        {"all-day of the same type is left", Day({}, true, 0), 8, 9, 0, "all:0 - - - - - - - - "},
        {"all-day painted from midnight to midnight", Day({}, true, 0), 0, 24, 1,
         "0-24:1 - - - - - - - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        schedule_day d = c.day;
        paint_schedule_day(d, c.start * H, c.end * H, c.type);
        EXPECT_EQ(Show(d), c.after);
    }
}

TEST(ScheduleMergeTest, ErasingCutsAndSplits) {
    struct Case {
        const char* name;
        schedule_day day;
        int start, end;
        std::string after;
    } const cases[] = {
        {"a whole all-day day", Day({}, true, 1), 0, 24, "- - - - - - - - "},
        {"the middle of an all-day day", Day({}, true, 1), 8, 9, "0-8:1 9-24:1 - - - - - - "},
        {"a segment split in two", Day({{0, 24, 2}}), 10, 12, "0-10:2 12-24:2 - - - - - - "},
        {"ends cut, one inside gone", Day({{0, 10, 2}, {10, 11, 3}, {11, 20, 1}}), 9, 12,
         "0-9:2 - 12-20:1 - - - - - "},
        {"split without a free slot: the day stays",
         Day({{0, 24, 1},
              {1, 1, 0},
              {1, 1, 0},
              {1, 1, 0},
              {1, 1, 0},
              {1, 1, 0},
              {1, 1, 0},
              {1, 1, 0}}),
         10, 12, "0-24:1 1-1:0 1-1:0 1-1:0 1-1:0 1-1:0 1-1:0 1-1:0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        schedule_day d = c.day;
        erase_schedule_day(d, c.start * H, c.end * H);
        EXPECT_EQ(Show(d), c.after);
    }
}

TEST(ScheduleMergeTest, SortingPutsUsedSlotsFirstByStart) {
    struct Case {
        const char* name;
        schedule_day day;
        std::string after;
    } const cases[] = {
        {"free slots last", Day({{0, 0, 0}, {5, 6, 1}, {0, 0, 0}, {1, 2, 2}}),
         "1-2:2 5-6:1 - - - - - - "},
        {"equal starts keep their order", Day({{3, 4, 1}, {3, 5, 2}, {0, 1, 3}}),
         "0-1:3 3-4:1 3-5:2 - - - - - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        schedule_day d = c.day;
        sort_schedule_segments(d.segments);
        EXPECT_EQ(Show(d), c.after);
    }
}

} // namespace
