// The disk detection: the bad-track map's cells, colours and percentage, the
// S.M.A.R.T. attribute rows, and the maintenance frame's entry on the
// simulated recorder (no tab to show) and on one that offers the tabs.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/storage/disk_detect.h"
#include "app/system/system.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "support/box_script.h"
#include "support/dialog_steps.h"
#include "support/gui_fixture.h"
#include "support/menu_frame_fixture.h"
#include "tests/app_storage/raid_double.h"

namespace {

using dialogs_test::Steps;
using frames_test::LastHosted;
using state = cell_state;

badtrack_block_map Map(int n, uint64_t bytesPerCell) {
    badtrack_block_map map;
    badtrack_reset(map, n);
    map.bytes_per_cell = bytesPerCell;
    return map;
}

TEST(BadtrackMap, ASectorFallsInItsCellAndTheRemainderInTheLast) {
    constexpr uint64_t kCell = 4096 * 512; // 4,096 sectors a cell
    const badtrack_block_map map = Map(64, kCell);
    constexpr uint64_t kPerCell = kCell / 512;
    struct Case {
        uint64_t sector;
        int cell;
    } const cases[] = {
        {0, 0},
        {kPerCell - 1, 0},
        {kPerCell, 1},
        {64 * 64 * kPerCell - 1, 64 * 64 - 1},
        {64 * 64 * kPerCell, 64 * 64 - 1}, // index N x N: the last cell
        {64 * 64 * kPerCell + kPerCell, -1},
        {std::numeric_limits<uint64_t>::max() / 512 + 1, -1}, // bytes beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(badtrack_cell_of(map, c.sector), c.cell) << c.sector;
    // No cell size yet: a sector a cell.
    EXPECT_EQ(badtrack_cell_of(Map(32, 0), 5), 5);
}

std::vector<state> States(const badtrack_block_map& map) {
    std::vector<state> out;
    for (int i = 0; i < map.n * map.n; ++i)
        out.push_back(map.cells[static_cast<size_t>(i)].state);
    return out;
}

TEST(BadtrackMap, GreenNeverCoversRedOrYellowAndOnlyChangedCellsArePainted) {
    // 4 x 4 cells of one sector each.
    badtrack_block_map map = Map(4, 512);
    auto result = std::make_unique<disk_detect_result>();
    result->count = 1;
    result->ranges[0] = {6, 8};
    badtrack_shield(map, *result);
    badtrack_status s{};
    s.bad_count = 2;
    s.bad[0] = 3;
    s.bad[1] = 16; // the remainder behind the last cell
    s.current = 10;
    badtrack_update(map, s);
    const state g = state::scanned, r = state::bad, y = state::shielded, u = state::unscanned;
    EXPECT_EQ(States(map), (std::vector<state>{g, g, g, r, g, g, y, y, g, g, u, u, u, u, u, r}));
    // Painted once, a later look changes only what the scan has reached.
    for (badtrack_cell& c : map.cells)
        c.paint = 1;
    s.current = 12;
    badtrack_update(map, s);
    std::vector<int> repaint;
    for (int i = 0; i < 16; ++i)
        if (map.cells[static_cast<size_t>(i)].paint == 0) repaint.push_back(i);
    EXPECT_EQ(repaint, (std::vector<int>{10, 11}));
    // A count that shrinks is taken as it is; one beyond the record is cut.
    s.bad_count = 1;
    badtrack_update(map, s);
    EXPECT_EQ(map.last_errors, 1);
    s.bad_count = 5000;
    badtrack_update(map, s);
    EXPECT_EQ(map.last_errors, SIM_BADTRACK_SECTORS_MAX);
}

TEST(BadtrackMap, ShieldedRangesStayInTheMapAndTheirCountInTheRecord) {
    badtrack_block_map map = Map(4, 512);
    auto result = std::make_unique<disk_detect_result>();
    result->count = 100000; // more than the record holds
    result->ranges[0] = {14, 40};
    result->ranges[1] = {2, 2}; // empty
    badtrack_shield(map, *result);
    const state u = state::unscanned, y = state::shielded;
    EXPECT_EQ(States(map), (std::vector<state>{u, u, u, u, u, u, u, u, u, u, u, u, u, u, y, y}));
}

TEST(BadtrackMap, ThePercentageOfTheScannedRange) {
    struct Case {
        uint64_t first, end, current;
        int percent;
    } const cases[] = {
        {0, 0, 0, 0}, // first == end
        {100, 100, 100, 0},
        {0, 200, 50, 25},
        {0, 7814037168ull, 7814037167ull, 99},
        {0, 1000, 5000, 100},                                      // past the end
        {0, std::numeric_limits<uint64_t>::max(), 1ull << 62, 25}, // products beyond 64 bits
    };
    for (const Case& c : cases) {
        badtrack_status s{};
        s.first = c.first;
        s.end = c.end;
        s.current = c.current;
        EXPECT_EQ(badtrack_percent(s), c.percent)
            << c.first << ".." << c.end << " at " << c.current;
    }
}

class BadtrackPaintTest : public ov_test::GuiTest {};

// Cells are filled a run of one colour at a time: each cell still gets its
// own colour, a cell already painted keeps what it shows, and no run leaves
// its row (a run ending a row and one starting the next share a colour).
TEST_F(BadtrackPaintTest, EachCellToPaintGetsItsColourAndNothingElseIsTouched) {
    constexpr int kSide = 10, kN = 4;
    constexpr RECT kArea{10, 10, 10 + kN * kSide, 10 + kN * kSide};
    const HDC dc = CreateCompatibleDCEx(HDC_SCREEN, 64, 64);
    ASSERT_NE(dc, HDC_INVALID);
    const uint32_t untouched = SysPixelIndex[SYSPIXEL_WHITE];
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, untouched);
    FillBox(dc, 0, 0, 64, 64);

    badtrack_block_map map;
    badtrack_reset(map, kN);
    const state g = state::scanned, r = state::bad, y = state::shielded, u = state::unscanned;
    const state states[kN * kN] = {g, g, r, r, r, g, g, g, u, u, u, u, y, y, r, y};
    const int painted[] = {5, 9, 13}; // already shown: left as they are
    for (int i = 0; i < kN * kN; ++i)
        map.cells[static_cast<size_t>(i)].state = states[i];
    for (int i : painted)
        map.cells[static_cast<size_t>(i)].paint = 1;
    badtrack_paint(dc, map, kArea);

    const auto pixelOf = [&](int i) {
        if (std::find(std::begin(painted), std::end(painted), i) != std::end(painted))
            return untouched;
        switch (states[i]) {
            case g:
                return SysPixelIndex[SYSPIXEL_GREEN];
            case r:
                return SysPixelIndex[SYSPIXEL_RED];
            case y:
                return SysPixelIndex[SYSPIXEL_YELLOW];
            default:
                return static_cast<uint32_t>(SystemInfo.menu_bkcolor);
        }
    };
    for (int i = 0; i < kN * kN; ++i) {
        const int x = kArea.left + (i % kN) * kSide, top = kArea.top + (i / kN) * kSide;
        // Inside the grid lines, corner to corner.
        EXPECT_EQ(GetPixel(dc, x + 1, top + 1), pixelOf(i)) << "cell " << i;
        EXPECT_EQ(GetPixel(dc, x + kSide - 1, top + kSide - 1), pixelOf(i)) << "cell " << i;
        EXPECT_EQ(map.cells[static_cast<size_t>(i)].paint, 1) << "cell " << i;
    }
    for (int row = 0; row < kN; ++row)
        EXPECT_EQ(GetPixel(dc, kArea.right + 1, kArea.top + row * kSide + kSide / 2), untouched)
            << "right of row " << row;
    DeleteMemDC(dc);
}

class SmartListTest : public dialogs_test::BoxScriptTest {};

std::string Cell(HWND list, int row, int column) {
    char text[128] = {};
    ListViewSubItemRecord cell{};
    cell.row = row;
    cell.column = column;
    cell.text = text;
    cell.textLength = sizeof text;
    SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
    return text;
}

TEST_F(SmartListTest, EachAttributeIsJudgedByItsThresholdSlot) {
    const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_CHILD | WSTYLE_VISIBLE, 0, 40,
                                     0, 0, 800, 400, host_, 0);
    ASSERT_NE(list, HWND_INVALID);
    for (int c = 0; c < 8; ++c) {
        ListViewColumnRecord column{};
        column.index = c;
        column.width = 80;
        column.headerText = const_cast<char*>("");
        SendMessage(list, LISTVIEW_ADD_COLUMN, static_cast<WPARAM>(c),
                    reinterpret_cast<LPARAM>(&column));
    }
    smart_data_block block{};
    const auto slot = [&block](int i, uint8_t id, uint8_t value, uint8_t threshold) {
        block.attributes[i].id = id;
        block.attributes[i].value = value;
        block.attributes[i].worst = static_cast<uint8_t>(value - 1);
        block.attributes[i].flags = 0x32;
        block.thresholds[i].threshold = threshold;
        // The threshold table's ids are not compared.
        block.thresholds[i].id = 0xEE;
    };
    slot(0, 9, 100, 0);  // threshold 0: always OK
    slot(2, 77, 50, 10); // not in the name table
    slot(3, 5, 36, 36);  // equal to its threshold: ILL
    slot(29, 194, 200, 0);
    for (int b = 0; b < 6; ++b)
        block.attributes[29].raw[b] = 0xFF;
    render_smart_attribute_list(list, &block);
    ASSERT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 4) << "slot 1 is empty";
    struct Row {
        int slot;
        const char *id, *name, *status, *flags, *threshold, *value, *worst, *raw;
    } const rows[] = {
        {0, "0x9", "Power-on Hours Count", "OK", "32", "0", "100", "99", "0"},
        {2, "0x4d", "Unknown Type Value: 77", "OK", "32", "10", "50", "49", "0"},
        {3, "0x5", "Reallocated Sector Count", "ILL", "32", "36", "36", "35", "0"},
        {29, "0xc2", "Power temperature", "OK", "32", "0", "200", "199", "281474976710655"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Row& r = rows[i];
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(i), 0), r.slot);
        const char* texts[] = {r.id,        r.name,  r.status, r.flags,
                               r.threshold, r.value, r.worst,  r.raw};
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(Cell(list, i, c), texts[c]) << "column " << c;
    }
    // A new block replaces the rows; no block leaves none.
    render_smart_attribute_list(list, nullptr);
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 0);
}

class DetectionEntryTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
    }
    void TearDown() override {
        storage_test::RemoveRaid();
        FrameTest::TearDown();
    }
    // Chooses the frame's disk detection entry: what a box over the frame
    // said, and the entry page the frame showed then.
    std::string Choose(int* page_entry) {
        std::string said;
        Steps().push_back([] {});
        Steps().push_back([] {
            maint_disk_table.count = 5;
            PostMessage(maintenancemenu_state.frame, WMSG_COMMAND,
                        static_cast<WPARAM>(kMaintenanceArea.id_base + kDiskDetectEntry), 0);
        });
        Steps().push_back([this, &said, page_entry] {
            // The box stands over the frame or over its page.
            for (const HWND owner :
                 {maintenancemenu_state.frame, maintenancemenu_state.page, live_}) {
                const HWND box = LastHosted(owner);
                if (!box || box == HWND_INVALID || IsDialog(box) != 1 ||
                    box == maintenancemenu_state.frame || box == maintenancemenu_state.page)
                    continue;
                dialogs_test::AnswerBoxOver(owner, 0, &said);
                break;
            }
            const hosted_page* hosted = hosted_page_of(maintenancemenu_state.page);
            *page_entry = hosted ? hosted->entry : -1;
            SendMessage(maintenancemenu_state.frame, WMSG_CLOSE, 0, 0);
        });
        OpenFrame(kMaintenanceArea, 0);
        Steps().clear();
        return said;
    }
};

TEST_F(DetectionEntryTest, TheModelHasNoDiskToCheckAndTheOldDisksAreForgotten) {
    int entry = -1;
    EXPECT_EQ(Choose(&entry), "No disk can be checked.");
    EXPECT_EQ(entry, 0) << "the first page stays";
    EXPECT_EQ(maint_disk_table.count, -1);
}

TEST_F(DetectionEntryTest, TheDisksAreReadAfreshEvenWhenTheEntryIsRefused) {
    storage_test::InstallRaid();
    disk_table_record& list = storage_test::Raid().disk_list;
    list.count = 2;
    list.disks[1].second = 1;
    int entry = -1;
    EXPECT_EQ(Choose(&entry), "No disk can be checked.");
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(maint_disk_table.count, 2) << "the recorder's list, not the stale 5";
    EXPECT_EQ(maint_disk_table.disks[1].second, 1);
}

TEST_F(DetectionEntryTest, ARecorderThatOffersATabOpensThePage) {
    storage_test::InstallRaid();
    storage_test::Raid().badtrack_supported = 1;
    int entry = -1;
    EXPECT_EQ(Choose(&entry), "");
    EXPECT_EQ(entry, kDiskDetectEntry);
}

} // namespace
