// The menu-usage ranking: one table per display index, sorted by uses, then
// group, then item; the sticky frequent-use flag; the pending use of a page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/core/menu_usage.h"

namespace {

using Page = std::pair<int, int>; // group, item

// Reads a whole table and checks that the copy reports every row. The check is an EXPECT because a
// gtest ASSERT can't be used in a function that returns a value. After a short copy the remaining
// rows stay zeroed.
std::vector<menu_usage_row> Table(int display) {
    std::vector<menu_usage_row> rows(kMenuUsageRows);
    EXPECT_EQ(menu_usage_copy(display, rows.data(), kMenuUsageRows), kMenuUsageRows);
    return rows;
}

// Gives the top n pages of a display as pairs, so that a test can compare them with a plain list.
// When n exceeds the table, all the rows come back.
std::vector<Page> FirstPages(int display, int n) {
    std::vector<Page> pages;
    for (const menu_usage_row& r : Table(display)) {
        if (static_cast<int>(pages.size()) == n) break;
        pages.emplace_back(r.group, r.item);
    }
    return pages;
}

class MenuUsageTest : public ::testing::Test {
  protected:
    // The tables and flags outlive a fixture object, so each test starts from a fresh init.
    void SetUp() override { menu_usage_init(); }
    void TearDown() override {
        menu_usage_init();
        // Tests set this global by hand. A value left at 1 would reach the next test.
        menu_usage_pending = 0;
    }
    static void Use(int display, Page page, int times = 1) {
        for (int i = 0; i < times; ++i)
            count_menu_usage(display, page.first, page.second);
    }
};

TEST_F(MenuUsageTest, StartsInGroupAndItemOrderWithoutUses) {
    for (int display = 0; display < kMenuUsageDisplays; ++display) {
        SCOPED_TRACE(display);
        const std::vector<menu_usage_row> rows = Table(display);
        // Counts the rows seen so far in each group. The count doubles as the item expected next,
        // so items must run 0, 1, 2 without gaps or repeats.
        int groupRows[kMenuGroupCount] = {};
        for (int i = 0; i < kMenuUsageRows; ++i) {
            const menu_usage_row& r = rows[i];
            EXPECT_EQ(r.count, 0);
            EXPECT_EQ(r.item, groupRows[r.group]++) << r.name;
            if (i > 0) {
                EXPECT_LE(rows[i - 1].group, r.group) << r.name;
            }
        }
        // The sizes add up to 53 rows. Groups 0 to 6 take the first 37, so group 7 starts at row
        // 37 and its items 1 and 2 are rows 38 and 39, checked by name below.
        const int expectedRows[kMenuGroupCount] = {8, 3, 5, 4, 3, 4, 10, 9, 7};
        for (int g = 0; g < kMenuGroupCount; ++g)
            EXPECT_EQ(groupRows[g], expectedRows[g]) << g;
        EXPECT_EQ(menu_usage_has_frequent(display), 0);
    }
    // The order numbers: the row's position, but the Wi-Fi row takes the last.
    const std::vector<menu_usage_row> rows = Table(0);
    EXPECT_STREQ(rows[0].name, "Play_Normal");
    EXPECT_STREQ(rows[38].name, "System_Net Set");
    EXPECT_EQ(rows[38].order, 38);
    EXPECT_STREQ(rows[39].name, "System_Wifi Set");
    EXPECT_EQ(rows[39].order, 52);
    // Rows after the Wi-Fi row carry their position less one: row 40 has 39 and row 52 has 51,
    // which leaves 52 free for row 39.
    EXPECT_EQ(rows[40].order, 39);
    EXPECT_STREQ(rows[52].name, "Maintenance_HDD Detect");
    EXPECT_EQ(rows[52].order, 51);
}

TEST_F(MenuUsageTest, MoreUsesFirstThenGroupThenItem) {
    const Page camMotion{6, 4}, playNormal{0, 0}, sysUser{7, 7}, recHoliday{5, 3}, hddRaid{4, 2};
    struct Case {
        const char* name;
        std::vector<std::pair<Page, int>> uses;
        std::vector<Page> first;
    } const cases[] = {
        {"one use moves a page to the top", {{sysUser, 1}}, {sysUser, {0, 0}, {0, 1}}},
        {"more uses first", {{sysUser, 1}, {camMotion, 2}}, {camMotion, sysUser, {0, 0}}},
        {"equal uses: the lower group first",
         {{sysUser, 2}, {recHoliday, 2}, {hddRaid, 2}},
         {hddRaid, recHoliday, sysUser, {0, 0}}},
        {"equal uses in a group: the lower item first",
         {{{6, 9}, 1}, {{6, 2}, 1}, {playNormal, 3}},
         {playNormal, {6, 2}, {6, 9}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the uses of one case would add to the counts of the next.
        menu_usage_init();
        for (const auto& [page, times] : c.uses)
            Use(0, page, times);
        EXPECT_EQ(FirstPages(0, static_cast<int>(c.first.size())), c.first);
        // Whatever came first, the rest keeps the total order.
        const std::vector<menu_usage_row> rows = Table(0);
        // Strictly less, not equal: no two neighbours may tie, so the sorted order is the only one
        // possible.
        for (int i = 1; i < kMenuUsageRows; ++i)
            EXPECT_LT(menu_usage_sort_compare(&rows[i - 1], &rows[i]), 0) << rows[i].name;
    }
}

TEST_F(MenuUsageTest, TheThirdUseOfOnePageMakesTheDisplayFrequentForGood) {
    // Two uses each of three pages: nothing is frequent yet.
    for (const Page& p : {Page{6, 1}, Page{7, 0}, Page{8, 1}})
        Use(2, p, 2);
    // Six uses in all, but no page has more than two: the threshold is per page, not per display.
    EXPECT_EQ(menu_usage_has_frequent(2), 0);
    Use(2, {7, 0});
    EXPECT_EQ(menu_usage_has_frequent(2), 1);
    // Other pages overtaking it change nothing; only init lowers it.
    Use(2, {6, 1}, 5);
    // By now page {6, 1} has seven uses and {7, 0} still three.
    EXPECT_EQ(menu_usage_has_frequent(2), 1);
    EXPECT_EQ(menu_usage_has_frequent(0), 0) << "per display";
    menu_usage_init();
    EXPECT_EQ(menu_usage_has_frequent(2), 0);
}

TEST_F(MenuUsageTest, UnknownPagesAndDisplaysAreIgnored) {
    const std::vector<menu_usage_row> before = Table(2);
    // Group 7 has nine rows, items 0 to 8, so 9 is the first item past its end. Three uses would
    // also raise the frequent flag if they were counted, which the check further down would catch.
    Use(2, {7, 9}, 3);  // system entries 9 and 10 have no page
    Use(2, {7, 10}, 3); //
    Use(2, {9, 0}, 3);  // no such group
    Use(2, {-1, 0}, 3); //
    for (int display : {4, 5, -1})
        Use(display, {6, 4}, 3);
    // Comparing row by row also shows that the order did not move.
    const std::vector<menu_usage_row> after = Table(2);
    for (int i = 0; i < kMenuUsageRows; ++i)
        EXPECT_EQ(std::string(after[i].name) + std::to_string(after[i].count),
                  std::string(before[i].name) + "0");
    EXPECT_EQ(menu_usage_has_frequent(2), 0);
    // Zeroed so that the last check can tell a row the copy never wrote.
    menu_usage_row rows[kMenuUsageRows] = {};
    for (int display : {4, -1}) {
        EXPECT_EQ(menu_usage_copy(display, rows, kMenuUsageRows), 0);
        EXPECT_EQ(menu_usage_has_frequent(display), 0);
    }
    EXPECT_EQ(menu_usage_copy(0, nullptr, kMenuUsageRows), 0);
    // A capacity below the table's size is no error: the first two rows are copied and 2 is
    // returned.
    EXPECT_EQ(menu_usage_copy(0, rows, 2), 2);
    EXPECT_STREQ(rows[1].name, "Play_Event");
    EXPECT_STREQ(rows[2].name, "") << "nothing past the capacity";
}

// Uses counted on the auxiliary display's index stay in its own table.
TEST_F(MenuUsageTest, EachDisplayKeepsItsOwnTable) {
    // Three uses, just enough to make display 1 frequent.
    Use(1, {6, 3}, 3);
    EXPECT_EQ(menu_usage_has_frequent(1), 1);
    EXPECT_EQ(menu_usage_has_frequent(2), 0);
    EXPECT_EQ(FirstPages(1, 1), (std::vector<Page>{{6, 3}}));
    EXPECT_EQ(FirstPages(2, 1), (std::vector<Page>{{0, 0}}));
}

TEST_F(MenuUsageTest, APageCountsOncePerOpening) {
    // The first counted input of an opened page counts; later inputs do not.
    menu_usage_pending = 1;
    // The return value tells whether the use was counted. Counting clears the pending mark, so the
    // same call right after returns 0.
    EXPECT_EQ(count_pending_menu_usage(2, 6, 4), 1);
    EXPECT_EQ(count_pending_menu_usage(2, 6, 4), 0);
    EXPECT_EQ(menu_usage_pending, 0);
    // A page opened and never touched counts nothing; the next opening counts.
    menu_usage_pending = 1;
    // The mark is a flag, not a counter: setting it twice still allows one use.
    menu_usage_pending = 1;
    EXPECT_EQ(count_pending_menu_usage(2, 6, 4), 1);
    // One use from each of the two counted calls. The refused call added nothing.
    EXPECT_EQ(Table(2)[0].count, 2);
}

TEST_F(MenuUsageTest, NullRowsSortLast) {
    menu_usage_row a{}, b{};
    EXPECT_EQ(menu_usage_sort_compare(nullptr, &a), 1);
    EXPECT_EQ(menu_usage_sort_compare(&a, nullptr), 1);
    a.count = 1;
    b.group = 0;
    // Both rows are otherwise zero, so the count alone decides: 1 against 0 puts a first, and
    // swapping the arguments flips the sign.
    EXPECT_EQ(menu_usage_sort_compare(&a, &b), -1);
    EXPECT_EQ(menu_usage_sort_compare(&b, &a), 1);
}

} // namespace
