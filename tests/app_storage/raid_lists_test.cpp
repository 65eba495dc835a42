// The RAID page's arithmetic: which array columns an adapter has and which
// action a cell click means, and the virtual-disk bar's segments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/storage/raid.h"
#include "app/storage/raid_segments.h"

namespace {

using action = raid_array_action;

// Builds an ability record with only these three features chosen. The braces clear the rest, so no
// other feature can affect the columns.
raid_ability Block(bool rebuild, bool migrate, bool stop) {
    raid_ability a{};
    a.rebuild = rebuild;
    a.migrate = migrate;
    a.stop = stop;
    return a;
}

TEST(RaidArrayColumns, AbsentActionColumnsMoveTheLaterOnesLeft) {
    struct Case {
        bool rebuild, migrate, stop;
        std::vector<std::string> actions; // the columns between "type" and "task"
        // Five codes cover the widest case: four actions at columns 7 to 10 and the task column at
        // 11, which is code 31 and does nothing.
        std::vector<action> codes;        // what codes 27 to 31 mean
    } const cases[] = {
        {true,
         true,
         true,
         {"raid_list_rebuild", "raid_list_migrate", "raid_list_stop", "raid_list_delete"},
         {action::rebuild, action::migrate, action::stop, action::remove, action::none}},
        {false,
         true,
         false,
         {"raid_list_migrate", "raid_list_delete"},
         {action::migrate, action::remove, action::none, action::none, action::none}},
        {false,
         false,
         true,
         {"raid_list_stop", "raid_list_delete"},
         {action::stop, action::remove, action::none, action::none, action::none}},
        {true,
         false,
         true,
         {"raid_list_rebuild", "raid_list_stop", "raid_list_delete"},
         {action::rebuild, action::stop, action::remove, action::none, action::none}},
        {false,
         false,
         false,
         {"raid_list_delete"},
         {action::remove, action::none, action::none, action::none, action::none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rebuild << c.migrate << c.stop);
        const raid_ability a = Block(c.rebuild, c.migrate, c.stop);
        list_column_desc columns[kRaidArrayColumns];
        const int n = raid_array_columns_of(a, columns);
        // Seven fixed columns come before the actions and the task column after them, which makes
        // eight. The total runs from 9 with delete alone to 12 with all four actions.
        ASSERT_EQ(n, 8 + static_cast<int>(c.actions.size()));
        // Column 6 is the last fixed one, so the actions start at 7 whatever the adapter offers.
        EXPECT_STREQ(columns[6].key, "raid_list_type");
        for (size_t i = 0; i < c.actions.size(); ++i)
            EXPECT_EQ(columns[7 + i].key, c.actions[i]);
        // The task column stays last and so moves left with the actions: index 11 with four of
        // them, 8 with delete alone.
        EXPECT_STREQ(columns[n - 1].key, "raid_list_task");
        // A click reports 20 + its column; the cells before the actions do nothing.
        EXPECT_EQ(raid_array_cell_action(26, a), action::none);
        // With migrate and delete alone, 27 migrates and 28 deletes, 29 is the task column, and 30
        // and 31 lie past the last column. The last three must all give none, though each is an
        // action on a fuller adapter.
        for (int code = 27; code <= 31; ++code)
            EXPECT_EQ(raid_array_cell_action(code, a), c.codes[static_cast<size_t>(code - 27)])
                << "code " << code;
    }
}

raid_array_space Space(uint32_t total, const std::vector<uint32_t>& sizes) {
    raid_array_space s{};
    s.total_mb = total;
    // count takes the full number of sizes, while the loop below stops at the end of the record's
    // array.
    s.count = static_cast<uint16_t>(sizes.size());
    for (size_t i = 0; i < sizes.size() && i < SIM_RAID_SEGMENT_MAX; ++i)
        s.segments[i].size_mb = sizes[i];
    return s;
}

// Returns the left and right edge of each segment and checks on the way that each one fills the
// bar from top to bottom.
std::vector<std::pair<int, int>> Spans(const raid_array_space& s, RECT bar) {
    RECT rects[SIM_RAID_SEGMENT_MAX];
    const int n = raid_segment_rects(s, bar, rects);
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(rects[k].top, bar.top);
        EXPECT_EQ(rects[k].bottom, bar.bottom);
        out.emplace_back(rects[k].left, rects[k].right);
    }
    return out;
}

TEST(RaidSegments, EachSegmentTakesItsShareOfTheBar) {
    using spans = std::vector<std::pair<int, int>>;
    // An edge is 30 + 640 * running sum / total, rounded down. For thirds the offsets are 213 and
    // 426, giving 243 and 456, and the full sum lands exactly on 670. One part in a million rounds
    // to an offset of 0, so that segment has no width but still keeps its place in the result.
    const RECT bar{30, 190, 670, 230}; // 640 wide
    // Two cases go past simple shares. Sizes 80 and 80 of 100 put the first edge at 30 + 512 =
    // 542, and the second, which would reach 1054, is held at 670. For the large sizes
    // 3,000,000,000 * 640 must be formed before the division by 4,000,000,000 gives 480.
    struct Case {
        const char* name;
        raid_array_space space;
        spans expected;
    } const cases[] = {
        {"halves", Space(1000, {500, 500}), spans{{30, 350}, {350, 670}}},
        // Each end rounds down; the next starts where the sum says, not
        // where the last one was cut.
        {"thirds", Space(3, {1, 1, 1}), spans{{30, 243}, {243, 456}, {456, 670}}},
        {"a tiny segment", Space(1000000, {1, 999999}), spans{{30, 30}, {30, 670}}},
        // Sizes beyond the total stay within the bar.
        {"more than the total", Space(100, {80, 80}), spans{{30, 542}, {542, 670}}},
        {"an empty array", Space(0, {10}), spans{}},
        {"no segments", Space(100, {}), spans{}},
        // Terabytes of megabytes: the products need 64 bits.
        {"large sizes", Space(4000000000u, {3000000000u, 1000000000u}),
         spans{{30, 510}, {510, 670}}},
    };
    // A total of 0 leaves nothing to divide by, so that case gives no rectangles although it lists
    // a segment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Spans(c.space, bar), c.expected);
    }
}

TEST(RaidSegments, AThirtyThirdSegmentIsLeftOutAndAPointFindsItsSegment) {
    // Each segment is 660 / 33 = 20 wide, so the 32 that fit end at 640 and the last 20 pixels
    // belong to none.
    raid_array_space s = Space(33, std::vector<uint32_t>(32, 1));
    s.count = 33; // the record holds 32
    const RECT bar{0, 0, 660, 10};
    RECT rects[SIM_RAID_SEGMENT_MAX];
    ASSERT_EQ(raid_segment_rects(s, bar, rects), SIM_RAID_SEGMENT_MAX);
    EXPECT_EQ(rects[31].right, 640);
    EXPECT_EQ(raid_segment_at(rects, 32, 0, 5), 0);
    // Left edges are inside and right edges outside: x = 20 is already the second segment, and 639
    // is the last point of the thirty-second. The bottom edge is outside in the same way, so y =
    // 10 misses.
    EXPECT_EQ(raid_segment_at(rects, 32, 20, 5), 1);
    EXPECT_EQ(raid_segment_at(rects, 32, 639, 5), 31);
    EXPECT_EQ(raid_segment_at(rects, 32, 645, 5), -1) << "past the last segment";
    EXPECT_EQ(raid_segment_at(rects, 32, 5, 10), -1) << "below the bar";
}

} // namespace
