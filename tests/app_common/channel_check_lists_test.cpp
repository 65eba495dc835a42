// Check-list views read as alarm port masks and channel sets, over capability
// records with and without IP cameras.
#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "ov/ctrl/listview.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// The IP cameras of a case: active positions and their port counts.
std::map<int, int> g_cameraPorts;
bool g_portsFail = false;

// Answers as the IP channel source. The set is zeroed first, so a caller's leftovers cannot pass
// for cameras; the keys of g_cameraPorts are bit numbers from 0.
int CameraActive(big_bit* out) {
    big_bit_zero(out);
    for (const auto& [position, ports] : g_cameraPorts)
        big_bit_set(out, static_cast<uint32_t>(position));
    return 0;
}

// An unknown position succeeds with zero ports, and a failure leaves both outputs unwritten.
// Inputs and outputs get the same count, so one row layout serves both kinds.
int CameraPorts(int position, uint8_t* inputs, uint8_t* outputs) {
    if (g_portsFail) return -1;
    const auto it = g_cameraPorts.find(position);
    *inputs = *outputs = static_cast<uint8_t>(it == g_cameraPorts.end() ? 0 : it->second);
    return 0;
}

class CheckListsTest : public BoxScriptTest {
  protected:
    // The two sources are plain functions without a context argument, so the cases hand them their
    // cameras through globals, which are emptied here for each test.
    void SetUp() override {
        BoxScriptTest::SetUp();
        g_cameraPorts.clear();
        g_portsFail = false;
        set_ip_channel_set_source(CameraActive);
        set_alarm_port_count_source(CameraPorts);
    }
    void TearDown() override {
        set_ip_channel_set_source(nullptr);
        set_alarm_port_count_source(nullptr);
        BoxScriptTest::TearDown();
    }
    // A check list of rows with these stored values; the rows listed in checked are checked.
    HWND MakeList(int rows, const std::vector<int>& checked, const std::vector<int>& values = {}) {
        const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_VISIBLE, 0, 40, 20, 20,
                                         400, 300, host_, 0);
        EXPECT_NE(list, HWND_INVALID);
        ListViewColumnRecord column{};
        column.index = 0;
        column.width = 200;
        column.headerText = const_cast<char*>("Port");
        SendMessage(list, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&column));
        for (int r = 0; r < rows; ++r) {
            const int value = r < static_cast<int>(values.size()) ? values[r] : r;
            ListViewItemRecord row{value, 24, 0, LISTVIEW_ROW_CHECK_ZONE};
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&row));
        }
        for (int r : checked)
            SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(r), 0);
        return list;
    }
    // UseChannels puts custom_ in use as the current record, and the port counts are then set in
    // that same record.
    void UsePorts(int inputs, int outputs, int ip) {
        UseChannels(0, ip);
        custom_.alarm_inputs = static_cast<uint8_t>(inputs);
        custom_.alarm_outputs = static_cast<uint8_t>(outputs);
    }
};

// The non-zero masks as position -> mask.
template <typename Mask> std::map<int, uint32_t> MasksOf(const Mask* masks) {
    // A mask that should have been cleared appears as an extra key, so comparing the maps also
    // checks the positions a case does not mention.
    std::map<int, uint32_t> out;
    for (int b = 0; b < kAlarmDeviceMax; ++b)
        if (masks[b]) out[b] = masks[b];
    return out;
}

struct AlarmCase {
    const char* name;
    int local, ip;
    std::map<int, int> cameras; // active position -> ports
    int rows;
    std::vector<int> checked;
    // Local ports 0 to 31 are the bits of low, 32 to 63 those of high. Checked rows 33 and 63 give
    // bits 1 and 31 of high, 0x80000002; row 65 has no bit.
    uint32_t low, high;
    std::vector<uint32_t> devices;
    // Bit n stands for the camera's port n. Input masks have 32 bits and output masks 8, so port 9
    // gives 0x200 among the inputs and nothing among the outputs.
    std::map<int, uint32_t> inputMasks, outputMasks;
};

// The rows are the local ports, then the ports of each active camera by rising position. With 2
// local ports, camera 1 with 2 ports and camera 4 with 3, rows 0 and 1 are local, 2 and 3 belong
// to camera 1, and 4 to 6 to camera 4. Checked row 3 is thus port 1 of camera 1 (0x2), and row 6
// is port 2 of camera 4 (0x4).
const AlarmCase kAlarmCases[] = {
    AlarmCase{"local rows only", 4, 0, {}, 4, {0, 3}, 0x9, 0, {}, {}, {}},
    AlarmCase{"local rows past 64 count but set no bit",
              70,
              0,
              {},
              70,
              {33, 63, 65},
              0,
              0x80000002,
              {},
              {},
              {}},
    AlarmCase{"cameras follow the local rows",
              2,
              8,
              {{1, 2}, {4, 3}},
              7,
              {1, 3, 6},
              0x2,
              0,
              {1, 4},
              {{1, 0x2}, {4, 0x4}},
              {{1, 0x2}, {4, 0x4}}},
    AlarmCase{"ports past the mask mark the camera only",
              0,
              4,
              {{2, 40}},
              40,
              {9, 33},
              0,
              0,
              {2},
              {{2, 0x200}},
              {}},
    AlarmCase{
        "inactive positions have no rows", 1, 4, {{3, 1}}, 2, {1}, 0, 0, {3}, {{3, 1}}, {{3, 1}}},
    AlarmCase{"positions past the IP count are not read", 0, 2, {{5, 1}}, 1, {0}, 0, 0, {}, {}, {}},
    AlarmCase{"a short list reads as clear past its end",
              2,
              4,
              {{0, 8}},
              3,
              {0, 2},
              0x1,
              0,
              {0},
              {{0, 1}},
              {{0, 1}}},
};

TEST_F(CheckListsTest, AlarmInputsAndOutputsPerModel) {
    for (const AlarmCase& c : kAlarmCases) {
        SCOPED_TRACE(c.name);
        UsePorts(c.local, c.local, c.ip);
        g_cameraPorts = c.cameras;
        const HWND list = MakeList(c.rows, c.checked);
        // The outputs start with wrong bits, so a matching result shows that the call clears them
        // before it sets its own.
        uint32_t local[2] = {7, 7};
        big_bit devices = BitsOf({200});
        uint32_t inputMasks[kAlarmDeviceMax];
        std::fill(std::begin(inputMasks), std::end(inputMasks), 0xFFu);
        get_checked_alarm_inputs(list, local, &devices, inputMasks);
        EXPECT_EQ(local[0], c.low);
        EXPECT_EQ(local[1], c.high);
        EXPECT_EQ(Bits(devices), c.devices);
        EXPECT_EQ(MasksOf(inputMasks), c.inputMasks);

        uint8_t outputMasks[kAlarmDeviceMax];
        std::fill(std::begin(outputMasks), std::end(outputMasks), 0xFF);
        get_checked_alarm_outputs(list, local, &devices, outputMasks);
        EXPECT_EQ(local[0], c.low);
        EXPECT_EQ(local[1], c.high);
        EXPECT_EQ(Bits(devices), c.devices);
        EXPECT_EQ(MasksOf(outputMasks), c.outputMasks);
        DestroyWindow(list);
    }
}

TEST_F(CheckListsTest, LocalInputsAndOutputsHaveTheirOwnCounts) {
    // Row 3 lies past the 2 inputs and is ignored for them, but it is the last of the 4 outputs:
    // bit 3, 0x8.
    UsePorts(2, 4, 0);
    const HWND list = MakeList(4, {3});
    uint32_t local[2];
    big_bit devices;
    uint32_t inputMasks[kAlarmDeviceMax];
    uint8_t outputMasks[kAlarmDeviceMax];
    get_checked_alarm_inputs(list, local, &devices, inputMasks);
    EXPECT_EQ(local[0], 0u);
    get_checked_alarm_outputs(list, local, &devices, outputMasks);
    EXPECT_EQ(local[0], 0x8u);
}

TEST_F(CheckListsTest, NullOutputsAndFailingCamerasLeaveNothingBehind) {
    UsePorts(2, 2, 4);
    g_cameraPorts = {{0, 2}};
    // Rows 0 and 1 are local, 2 and 3 the camera's. When the camera's ports cannot be read,
    // checked row 2 belongs to nothing and only row 0 remains, as 0x1.
    const HWND list = MakeList(4, {0, 2});
    uint32_t local[2] = {7, 7};
    big_bit devices = BitsOf({9});
    uint32_t masks[kAlarmDeviceMax] = {5};
    // One null output: nothing is written.
    get_checked_alarm_inputs(list, local, nullptr, masks);
    get_checked_alarm_inputs(list, nullptr, &devices, masks);
    get_checked_alarm_inputs(list, local, &devices, nullptr);
    EXPECT_EQ(local[0], 7u);
    EXPECT_EQ(Bits(devices), (std::vector<uint32_t>{9}));
    EXPECT_EQ(masks[0], 5u);
    // A camera whose ports cannot be read has no rows.
    g_portsFail = true;
    get_checked_alarm_inputs(list, local, &devices, masks);
    EXPECT_EQ(local[0], 0x1u);
    EXPECT_TRUE(Bits(devices).empty());
    EXPECT_EQ(masks[0], 0u);
    // No list: every output cleared.
    local[0] = 3;
    get_checked_alarm_inputs(HWND_INVALID, local, &devices, masks);
    EXPECT_EQ(local[0], 0u);
}

TEST_F(CheckListsTest, TheSimulatedRecorderListsLocalPortsOnly) {
    set_ip_channel_set_source(nullptr);
    set_alarm_port_count_source(nullptr);
    // Sixteen IP channels without an active camera add no rows: row 5 lies past the 4 local inputs
    // and is dropped, row 1 gives 0x2.
    UsePorts(4, 2, 16);
    const HWND list = MakeList(8, {1, 5});
    uint32_t local[2];
    big_bit devices;
    uint32_t masks[kAlarmDeviceMax];
    get_checked_alarm_inputs(list, local, &devices, masks);
    EXPECT_EQ(local[0], 0x2u);
    EXPECT_TRUE(Bits(devices).empty());
    EXPECT_TRUE(MasksOf(masks).empty());
}

TEST_F(CheckListsTest, ChannelSetsFromStoredValues) {
    struct Case {
        const char* name;
        int analog, ip;
        // The channel is the value stored in the row: rows 0 and 2 holding 4 and 7 give bits 4 and
        // 7. No more rows are read than there are channels, so with 1 + 1 channels rows 2 and 3
        // are ignored. A stored -1 is skipped like the values from 256 up.
        std::vector<int> values;
        std::vector<int> checked;
        std::vector<uint32_t> bits;
    } cases[] = {
        {"values, not row numbers", 2, 2, {4, 0, 7, 3}, {0, 2}, {4, 7}},
        {"only the first A + I rows", 1, 1, {0, 1, 2, 3}, {0, 2, 3}, {0}},
        {"values of 256 and more are skipped", 2, 2, {255, 256, 1000, -1}, {0, 1, 2, 3}, {255}},
        {"IP-only recorder", 0, 3, {0, 1, 2}, {2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseChannels(c.analog, c.ip);
        const HWND list = MakeList(static_cast<int>(c.values.size()), c.checked, c.values);
        big_bit set = BitsOf({100});
        EXPECT_EQ(get_checked_channel_set(list, &set), &set);
        EXPECT_EQ(Bits(set), c.bits);
        DestroyWindow(list);
    }
    big_bit set = BitsOf({1});
    // Even without a list the set is cleared and its address returned; a null set comes back as
    // null.
    EXPECT_EQ(get_checked_channel_set(HWND_INVALID, &set), &set);
    EXPECT_TRUE(Bits(set).empty());
    EXPECT_EQ(get_checked_channel_set(HWND_INVALID, nullptr), nullptr);
}

} // namespace
} // namespace dialogs_test
