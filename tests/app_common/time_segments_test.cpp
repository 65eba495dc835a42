// The check of a day's time segments.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/common/time_segments.h"

namespace {

// Runs check_time_segments over a table of days and compares its verdicts. Times are minutes since
// midnight, so 8:00 is 480 and the end of the day, 24:00, is 1440. Each day's pairs are split into
// two parallel arrays, because the check takes the starts and the ends separately with one count.
constexpr int At(int hour, int minute) {
    return hour * 60 + minute;
}

struct Case {
    const char* name;
    // A pair is start and end. {0, 0} marks an unused segment and is passed over wherever it
    // stands, while equal times elsewhere, such as 12:00 to 12:00, count as reversed.
    std::vector<std::pair<int, int>> segments;
    int result;
};

TEST(TimeSegments, DaysAreCheckedForOrderThenOverlap) {
    // Segments may touch: one ending at 720 and one starting at 720 do not overlap. Their order in
    // the list does not matter for overlaps.
    const Case cases[] = {
        {"touching", {{At(8, 0), At(12, 0)}, {At(12, 0), At(18, 0)}}, kSegmentsValid},
        {"overlapping", {{At(8, 0), At(12, 0)}, {At(11, 0), At(13, 0)}}, kSegmentsOverlap},
        {"later one first", {{At(11, 0), At(13, 0)}, {At(8, 0), At(12, 0)}}, kSegmentsOverlap},
        {"inside another", {{At(8, 0), At(18, 0)}, {At(9, 0), At(10, 0)}}, kSegmentsOverlap},
        {"same start", {{At(8, 0), At(9, 0)}, {At(8, 0), At(10, 0)}}, kSegmentsOverlap},
        {"reversed", {{At(12, 0), At(8, 0)}}, kSegmentsReversed},
        {"no length", {{At(12, 0), At(12, 0)}}, kSegmentsReversed},
        {"eight empty", std::vector<std::pair<int, int>>(8, {0, 0}), kSegmentsValid},
        {"whole day", {{0, At(24, 0)}}, kSegmentsValid},
        {"empty among others",
         {{0, 0}, {At(1, 0), At(2, 0)}, {0, 0}, {At(2, 0), At(3, 0)}},
         kSegmentsValid},
        {"from midnight", {{0, At(1, 0)}, {0, 0}}, kSegmentsValid},
        // The order is checked over every segment before any overlap.
        {"overlap then reversed",
         {{At(8, 0), At(12, 0)}, {At(9, 0), At(10, 0)}, {At(20, 0), At(19, 0)}},
         kSegmentsReversed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> starts, ends;
        for (const auto& [s, e] : c.segments) {
            starts.push_back(s);
            ends.push_back(e);
        }
        EXPECT_EQ(check_time_segments(static_cast<int>(starts.size()), starts.data(), ends.data()),
                  c.result);
    }
    // A count of 0 is valid, and the arrays may then be null.
    EXPECT_EQ(check_time_segments(0, nullptr, nullptr), kSegmentsValid);
}

} // namespace
