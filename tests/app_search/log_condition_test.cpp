// The log search condition: which minors each group carries, the whole-group
// mark, the group restart and the 256-entry cut, the time check, and the
// request's byte image.
#include <vector>

#include "app/search/log_condition.h"
#include "app/search/log_types.h"
#include "base/display_model.h"
#include "sim/device.h"
#include "support/gui_fixture.h"

namespace logs_test {
namespace {

// Turns ticked minor rows into the code groups of a log search request and checks the result down
// to its bytes. V packs a major into the high 16 bits and a minor into the low 16, and the tests
// pass such rows to build_log_condition. The fixture points the global ability record at its own
// copy, because the picture feature decides one of the whole-group marks. Two tests skip the
// builder: one fills a condition by hand for its byte image, the other runs a search with a
// default condition.
uint32_t V(int major, int minor) {
    return static_cast<uint32_t>(major) << 16 | static_cast<uint32_t>(minor);
}

using Group = std::vector<uint32_t>; // the leading non-zero entries

// Reads group g up to its first zero, so codes behind a gap would not show. The index is the major
// less one: rows of major 3 land in group 2.
Group Lead(const log_search_condition& c, int g) {
    Group out;
    for (uint32_t code : c.minors[static_cast<size_t>(g)]) {
        if (code == 0) break;
        out.push_back(code);
    }
    return out;
}

class LogConditionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        // Keeps the pointer as well as a copy of the record, so a test can change features without
        // touching the shared one.
        saved_ = g_dev_ability;
        custom_ = *saved_;
    }
    // custom_ dies with the fixture, so the global pointer has to leave it here.
    void TearDown() override { g_dev_ability = saved_; }
    void UsePictures(bool on) {
        // Replaces the whole feature word, so no other features1 bit can influence a case.
        custom_.features1 = on ? SIM_FEATURE_PICTURES : 0;
        g_dev_ability = &custom_;
    }
    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
};

TEST_F(LogConditionTest, GroupsWholeMarksAndRestarts) {
    const std::vector<log_minor_tick> allTicked = {
        {V(1, 1), true}, {V(1, 3), true}, {V(2, 33), true}, {V(3, 80), true}, {V(4, 161), true}};
    struct Case {
        const char* name;
        int major;
        bool pictures;
        std::vector<log_minor_tick> rows;
        // Expected groups show that the mark overwrites entry 0 and leaves the rest: alarms 1 and
        // 3 become {mark, 3}. A restart also overwrites from entry 0, so 1, 2 and a later 5 read
        // back as {5, 2}.
        Group groups[kLogGroups];
    } const cases[] = {
        {"all ticked under all",
         kLogMajorAll,
         true,
         allTicked,
         {{kLogWholeGroup, 3}, {kLogWholeGroup}, {kLogWholeGroup}, {kLogWholeGroup}}},
        {"the information group needs pictures for its mark",
         kLogMajorAll,
         false,
         allTicked,
         {{kLogWholeGroup, 3}, {kLogWholeGroup}, {kLogWholeGroup}, {161}}},
        {"one alarm unticked sends the others one by one",
         kLogMajorAlarm,
         true,
         {{V(1, 1), true}, {V(1, 2), false}, {V(1, 3), true}},
         {{1, 3}, {}, {}, {}}},
        {"only the chosen major is whole",
         kLogMajorAlarm,
         true,
         allTicked,
         {{kLogWholeGroup, 3}, {33}, {80}, {161}}},
        {"without the major box no group is whole",
         -1,
         true,
         allTicked,
         {{1, 3}, {33}, {80}, {161}}},
        {"rows of no major are skipped",
         kLogMajorAll,
         true,
         {{V(5, 1), true}, {V(0, 2), true}, {V(1, 4), true}},
         {{kLogWholeGroup}, {kLogWholeGroup}, {kLogWholeGroup}, {kLogWholeGroup}}},
        {"a group met again restarts at its first entry",
         -1,
         true,
         {{V(1, 1), true}, {V(1, 2), true}, {V(2, 33), true}, {V(1, 5), true}},
         {{5, 2}, {33}, {}, {}}},
        {"nothing ticked",
         kLogMajorOperation,
         true,
         {{V(3, 80), false}, {V(3, 81), false}},
         {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsePictures(c.pictures);
        // A fresh condition for each case, since codes left from the last one would show up in
        // Lead.
        log_search_condition condition;
        // The range 10 to 20 is in order, so the time check cannot be what decides the answer.
        ASSERT_EQ(build_log_condition(c.major, c.rows.data(), static_cast<int>(c.rows.size()), 10,
                                      20, &condition),
                  0);
        for (int g = 0; g < kLogGroups; ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(Lead(condition, g), c.groups[g]);
        }
    }
}

TEST_F(LogConditionTest, AGroupKeepsItsFirst256Codes) {
    UsePictures(true);
    std::vector<log_minor_tick> rows;
    // Minors start at 1 because a zero code would read as the end of the group. Rows 257 to 300 no
    // longer fit.
    for (int i = 1; i <= 300; ++i)
        rows.push_back({V(3, i), true});
    log_search_condition condition;
    ASSERT_EQ(build_log_condition(-1, rows.data(), 300, 0, 0, &condition), 0);
    EXPECT_EQ(condition.minors[2][0], 1u);
    EXPECT_EQ(condition.minors[2][255], 256u);
}

TEST_F(LogConditionTest, TheEndMayNotPrecedeTheStart) {
    struct Case {
        // Equal times are accepted. The start 0x100000000 has zero low 32 bits, so a comparison
        // cut to 32 bits would see 0 before 1 and wrongly accept it.
        int64_t start;
        int64_t end;
        int answer;
    } const cases[] = {
        {100, 99, kLogEndBeforeStart},          {100, 100, 0}, {100, 101, 0},
        {-5, -6, kLogEndBeforeStart}, // signed comparison
        {0x100000000LL, 1, kLogEndBeforeStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        log_search_condition condition;
        EXPECT_EQ(build_log_condition(kLogMajorAll, nullptr, 0, c.start, c.end, &condition),
                  c.answer);
        // The stored times are compared just for accepted ranges; a refusal is judged by its
        // answer alone.
        if (c.answer == 0) {
            EXPECT_EQ(condition.start, c.start);
            EXPECT_EQ(condition.end, c.end);
        }
    }
}

TEST_F(LogConditionTest, ByteImage) {
    log_search_condition condition;
    // One entry in the first, second and last group pins both the group order and the 256-entry
    // stride.
    condition.minors[0][0] = kLogWholeGroup;
    condition.minors[1][1] = 0x21;
    condition.minors[3][255] = 0xA1;
    condition.start = 0x0102030405060708LL;
    condition.end = -1;
    const auto bytes = log_condition_bytes(condition);
    ASSERT_EQ(bytes.size(), 4128u);
    struct Case {
        // Four groups of 256 four-byte codes fill bytes 0 to 4095, then come the two 64-bit times.
        // Numbers are little-endian: group 1, entry 1 sits at (256 + 1) * 4 = 1028 and starts with
        // 0x21.
        size_t offset;
        std::vector<uint8_t> expected;
    } const cases[] = {
        {0, {0xFF, 0xFF, 0, 0}},
        {(256 + 1) * 4, {0x21, 0, 0, 0}},
        {(3 * 256 + 255) * 4, {0xA1, 0, 0, 0}},
        {4096, {8, 7, 6, 5, 4, 3, 2, 1}},
        {4104, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {4112, {0, 0, 0, 0}},
        {4116, {0xD0, 0x07, 0, 0}}, // the limit, 2000
        {4120, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(c.offset),
                                       bytes.begin() + static_cast<long>(c.offset) +
                                           static_cast<long>(c.expected.size())),
                  c.expected);
    }
}

// The search finds nothing and gives output switching back: both
// permissions the search held.
TEST_F(LogConditionTest, TheSimulatedRecorderHasNoLogs) {
    // Non-zero values beforehand, so the zeros expected below prove that the search cleared the
    // result.
    log_search_result = sim_log_search_result{7, 9};
    // Both permissions are withdrawn first, so finding them at 1 afterwards shows that a search
    // returning -1 still hands them back.
    EnableSwitchDispDev(0);
    OutputSwitchAllowed = 0;
    EXPECT_EQ(run_log_search(log_search_condition{}), -1);
    EXPECT_EQ(log_search_result.handle, 0);
    EXPECT_EQ(log_search_result.count, 0);
    EXPECT_EQ(DisplayReadyFlag.load(), 1);
    EXPECT_EQ(OutputSwitchAllowed.load(), 1);
}

} // namespace
} // namespace logs_test
