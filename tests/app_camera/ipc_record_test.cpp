// The routines the camera dialogs share: the free IP channel, the protocol
// name check, the combo-box fillers, the text of a set of IP channels and
// the port check.
#include "app/camera/ipc_record.h"

#include <string>
#include <vector>

#include "app/core/camera_hooks.h"
#include "app/core/network_hooks.h"
#include "app/core/stand_in.h"
#include "support/box_script.h"
#include "support/ipc_camera_double.h"

namespace dialogs_test {
namespace {

class IpcRecordTest : public BoxScriptTest {
  protected:
    ov_test::IpcCameraDouble device_;
};

TEST_F(IpcRecordTest, TheNextFreeChannelPrefersStartThenTheFirstFree) {
    struct Case {
        int ip_channels;
        std::set<int> used;
        int start;
        int expected;
    } const cases[] = {
        {8, {}, 0, 1},     {8, {1, 2}, 0, 3},       {8, {1, 2, 3, 4, 5, 6, 7, 8}, 0, -1},
        {8, {1, 3}, 3, 4}, {8, {5, 6, 7, 8}, 6, 1}, {0, {}, 0, -1},
        {4, {2}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        UseChannels(4, c.ip_channels);
        device_.used = c.used;
        EXPECT_EQ(cameraset_next_free_channel(c.start), c.expected);
    }
}

TEST_F(IpcRecordTest, TheMiddlewareHasEveryChannelFree) {
    set_ipc_device(nullptr);
    UseChannels(4, 8);
    EXPECT_EQ(cameraset_next_free_channel(0), 1);
}

TEST_F(IpcRecordTest, AProtocolNameIsUsedByAnotherRowOfTheSameLengthOnly) {
    device_.protocols.push_back({}); // a free row
    device_.protocols[3].name[0] = '\0';
    transfer_protocol_entry longName{};
    longName.id = 131;
    memcpy(longName.name, "ABCDEFGHIJKLMNOP", 16); // 16 characters, unterminated
    device_.protocols.push_back(longName);
    device_.protocols.push_back(transfer_protocol_entry{132, "Mine"});
    const HWND combo = Combo();
    fill_protocol_combo(host_, kComboId);
    struct Case {
        const char* name;
        int length;
        int custom_index;
        int expected;
    } const cases[] = {
        {"RTSP", 4, 0, 1},
        {"RTS", 3, 0, 0},
        {"RTSPX", 4, 0, 0}, // the text too, not only the length
        {"rtsp", 4, 0, 0},
        {"Mine", 4, 4, 0}, // the protocol being edited (128 + 4)
        {"Mine", 4, 5, 1},
        {"", 0, 0, 0}, // never an empty row
        {"ABCDEFGHIJKLMNOP", 16, 0, 1},
        {"ABCDEFGHIJKLMNOPQ", 17, 0, 0}, // longer than the stored name
        {"RTSP", 4, 143, 0},             // no such custom index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.custom_index));
        EXPECT_EQ(is_protocol_name_used(c.name, c.length, c.custom_index), c.expected);
    }
    EXPECT_EQ(is_protocol_name_used(nullptr, 0, 0), 0);
    // The combo offers the named rows by id.
    EXPECT_EQ(ItemsOf(combo), (Items{{1, "Private"},
                                     {14, "RTSP"},
                                     {37, "Platform"},
                                     {131, "ABCDEFGHIJKLMNOP"},
                                     {132, "Mine"}}));
}

TEST_F(IpcRecordTest, TheNetworkAreaAsksForProtocolNamesThroughTheCameraTable) {
    Combo();
    fill_protocol_combo(host_, kComboId);
    ASSERT_NE(area_camera().is_protocol_name_used, nullptr);
    EXPECT_EQ(area_camera().is_protocol_name_used("RTSP", 4, 0), 1);
    // Without the camera area no name is in use.
    EXPECT_EQ(kCameraStandIn.is_protocol_name_used("RTSP", 4, 0), 0);
    // The custom-protocol dialog's stand-in changes no protocol.
    ASSERT_NE(area_network().open_custom_protocols, nullptr);
    EXPECT_EQ(kNetworkStandIn.open_custom_protocols(host_), 0);
    const HWND standIn = stand_in_window("win_managefac");
    EXPECT_TRUE(IsWindow(standIn));
    if (IsWindow(standIn)) SendMessage(standIn, WMSG_CLOSE, 0, 0);
    Pump();
}

TEST_F(IpcRecordTest, TheFillersEmptyTheComboFirst) {
    const HWND combo = Combo();
    SendMessage(combo, COMBO_ADD_STRING, 99, reinterpret_cast<LPARAM>("old"));
    fill_channel_port_combo(host_, kComboId);
    const Items ports = ItemsOf(combo);
    ASSERT_EQ(ports.size(), 16u);
    EXPECT_EQ(ports.front(), (std::pair<int, std::string>{1, "1"}));
    EXPECT_EQ(ports.back(), (std::pair<int, std::string>{16, "16"}));
    fill_transfer_mode_combo(host_, kComboId);
    EXPECT_EQ(ItemsOf(combo), (Items{{0, Caption("typecfg", "transfer_prot_auto")},
                                     {6, Caption("typecfg", "transfer_prot_tcp")},
                                     {5, Caption("typecfg", "transfer_prot_udp")}}));
    // A caption missing leaves its row out.
    {
        CaptionSwap gone("typecfg", "transfer_prot_tcp", nullptr);
        fill_transfer_mode_combo(host_, kComboId);
        EXPECT_EQ(ItemsOf(combo).size(), 2u);
    }
    // The middleware's list is empty: so is the combo.
    set_ipc_device(nullptr);
    fill_protocol_combo(host_, kComboId);
    EXPECT_TRUE(ItemsOf(combo).empty());
}

TEST_F(IpcRecordTest, AChannelSetIsWrittenAsRunsAndCutWithDots) {
    UseChannels(4, 64);
    struct Case {
        std::vector<uint32_t> bits;
        int size;
        const char* expected;
    } const cases[] = {
        {{0, 1, 2, 4}, 64, "D1-D3 D5 "},
        {{7}, 64, "D8 "},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 64, "D1-D8 "},
        {{0, 63}, 64, "D1 D64 "},
        {{62, 63}, 64, "D63-D64 "},
        // Room runs out: the walk stops and later channels are hinted.
        {{0, 2, 4, 6, 8, 10, 12}, 32, "D1 D3 D5 D7 D9 D11 ..."},
        {{0, 2}, 20, "D1 D3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        big_bit set;
        big_bit_zero(&set);
        for (uint32_t b : c.bits)
            big_bit_set(&set, b);
        char text[64];
        memset(text, 'x', sizeof text);
        format_ipc_channel_list(text, c.size, &set);
        EXPECT_STREQ(text, c.expected);
    }
    // An empty set or no buffer leaves the buffer as it was.
    char text[16] = "kept";
    big_bit none;
    big_bit_zero(&none);
    format_ipc_channel_list(text, sizeof text, &none);
    EXPECT_STREQ(text, "kept");
    format_ipc_channel_list(nullptr, 16, &none);
}

TEST_F(IpcRecordTest, APortIsDigitsWithinItsRange) {
    struct Case {
        const char* text;
        int minimum;
        int expected;
    } const cases[] = {
        {"8000", 1, 8000},    {"1", 1, 1},
        {"65535", 1, 65535},  {"0", 1, -1},
        {"65536", 1, -1},     {"", 1, -1},
        {"80a", 1, -1},       {"1999", 2000, -1},
        {"2000", 2000, 2000}, {"99999999999999999999", 1, -1},
        {"-5", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_port(c.text, c.minimum), c.expected);
    }
}

} // namespace
} // namespace dialogs_test
