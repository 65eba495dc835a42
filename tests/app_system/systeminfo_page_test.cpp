// The system information page: the tabs a recorder has, the device tab's
// texts and QR code, the channel, record (refreshed each second on the
// toolkit's clock) and alarm lists, the WAN and Wi-Fi links, the network
// rows over bonding, interface count and the IPv6 and PPPoE bits, the disk
// list and its changes, and how every tab looks.
#include "app/system/systeminfo.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/common/device_info.h"
#include "app/common/channel_names.h"
#include "app/common/display_settings.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "ov/timer.h"
#include "support/display_records_double.h"
#include "support/golden.h"
#include "tests/app_system/liveinfo_fixture.h"
#include "tests/app_system/status_double.h"

namespace liveinfo_test {
namespace {

using systeminfo_test::Double;

// The first four places are the same on both kinds of recorder. With kNetWireless the one network
// tab becomes three (WAN, Wi-Fi and LAN), which moves the disk tab from 5 to 7, so a test must
// pick the constant that fits the features it sets.
constexpr int kDeviceTab = 0;
constexpr int kChannelTab = 1;
constexpr int kRecordTab = 2;
constexpr int kAlarmTab = 3;
// On a recorder with the WAN and Wi-Fi tabs.
constexpr int kWanTab = 4;
constexpr int kWifiTab = 5;
constexpr int kLanTab = 6;
constexpr int kWiredNetTab = 4;
constexpr int kWiredDiskTab = 5;
constexpr int kWirelessDiskTab = 7;

// Kept at file level because ReadDevice is a free function. SetUp zeroes it, so no identity is
// carried from one test to the next.
device_info g_device{};
int ReadDevice(int32_t, device_info_answer* out) {
    *out = device_info_answer{};
    out->info = g_device;
    return 0;
}

// Bit n stands for the IP channel D(n+1): setting bit 1 lists D2 and leaves D1 out.
big_bit g_ip_set{};
int IpSet(big_bit* out) {
    *out = g_ip_set;
    return 0;
}

class SysinfoTest : public LiveinfoTest {
  protected:
    // The base fixture is set up first and torn down last, so the replaced sources are in place
    // only between the two. Records and the IP set start zeroed here; a test sets its own values
    // after this.
    void SetUp() override {
        LiveinfoTest::SetUp();
        systeminfo_test::Install();
        g_device = device_info{};
        set_device_info_source(ReadDevice);
        g_ip_set = big_bit{};
        set_ip_channel_set_source(IpSet);
    }
    void TearDown() override {
        systeminfo_test::Remove();
        set_device_info_source(nullptr);
        set_ip_channel_set_source(nullptr);
        LiveinfoTest::TearDown();
    }
    // The page stands only while body runs. The record and disk tests rely on this when they
    // check, after the call, that refreshes have stopped and the disk listener has been let go.
    void WithSysinfoTab(int index, const std::function<void(HWND page, HWND tab)>& body) {
        WithTab(kMaintenanceArea, kSysinfoEntry, index, body);
    }
    static channel_state Channel(bool enabled, const char* name) {
        channel_state c{};
        c.enabled = enabled ? 1 : 0;
        std::strncpy(c.name, name, sizeof c.name);
        return c;
    }
    static std::string Word(const char* key) { return Caption("systeminfo", key); }
};

TEST_F(SysinfoTest, TheTabsAreThoseOfTheRecorder) {
    // Titles are compared in order, not just as a set, which also ties the tab constants above to
    // their places in the sheet.
    const auto keys = [](std::vector<const char*> list) {
        std::vector<std::string> titles;
        for (const char* k : list)
            titles.push_back(Caption("systeminfo", k));
        return titles;
    };
    ov_test::WithAreaPage(kMaintenanceArea, kSysinfoEntry, live_, [&](HWND page) {
        EXPECT_EQ(Titles(page), keys({"tab_systeminfo_sysinfo", "tab_systeminfo_chanstatus",
                                      "tab_systeminfo_recordstatus", "tab_systeminfo_alarmstatus",
                                      "tab_systeminfo_netstatus", "tab_systeminfo_hddstatus"}));
    });
    Ability().net_features = kNetWireless;
    ov_test::WithAreaPage(kMaintenanceArea, kSysinfoEntry, live_, [&](HWND page) {
        EXPECT_EQ(Titles(page), keys({"tab_systeminfo_sysinfo", "tab_systeminfo_chanstatus",
                                      "tab_systeminfo_recordstatus", "tab_systeminfo_alarmstatus",
                                      "tab_systeminfo_wanstatus", "tab_systeminfo_wifistatus",
                                      "tab_systeminfo_lanstatus", "tab_systeminfo_hddstatus"}));
    });
}

TEST_F(SysinfoTest, WithoutAChannelTheChannelAndRecordTabsCannotBeChosen) {
    Ability().analog_channels = 0;
    Ability().ip_channels = 0;
    ov_test::WithAreaPage(kMaintenanceArea, kSysinfoEntry, live_, [&](HWND page) {
        // The sheet answers -1 for a tab it refuses and 0 for one it shows. The alarm tab is tried
        // last to show that the sheet still switches, so the two refusals belong to the channel
        // and record tabs themselves.
        EXPECT_EQ(SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kChannelTab, 0), -1);
        EXPECT_EQ(SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kRecordTab, 0), -1);
        EXPECT_EQ(SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kAlarmTab, 0), 0);
    });
}

TEST_F(SysinfoTest, TheDeviceTabShowsTheRecordersIdentity) {
    struct Case {
        const char* name;
        device_info info;
        std::vector<std::string> texts; // name, model, serial, version
    };
    device_info full{};
    std::memset(full.name, 'N', sizeof full.name);       // all 32 bytes, no end
    std::memset(full.model, 'M', sizeof full.model - 1); // the longest model
    std::strcpy(full.serial, "4L0123456789");
    // The version text takes the high byte, then the low byte, then the build number: 0x0402 with
    // 15 gives V4.2.15. The date follows as two digits each for year, month and day, so 19, 4 and
    // 25 give 190425.
    full.version = 0x0402;
    full.version_build = 15;
    full.build_year = 0x0113; // 275: its low byte is 19
    full.build_month = 4;
    full.build_day = 25;
    const Case cases[] = {
        {"zeroed", device_info{}, {"", "", "", "V0.0.0, Build 000000"}},
        {"full",
         full,
         {std::string(32, 'N'), std::string(63, 'M'), "4L0123456789", "V4.2.15, Build 190425"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_device = c.info;
        WithSysinfoTab(kDeviceTab, [&](HWND, HWND tab) {
            EXPECT_EQ(TextOf(tab, kSysinfoNameId), c.texts[0]);
            EXPECT_EQ(TextOf(tab, kSysinfoModelId), c.texts[1]);
            EXPECT_EQ(TextOf(tab, kSysinfoSerialId), c.texts[2]);
            EXPECT_EQ(TextOf(tab, kSysinfoVersionId), c.texts[3]);
            EXPECT_TRUE(Exists(tab, kSysinfoQrTipId));
        });
        // The program's copy follows what the tab read.
        EXPECT_EQ(std::memcmp(&app_device_info(), &c.info, sizeof c.info), 0);
    }
}

// The screen's pixel of the tab's client point.
uint32_t PixelAt(HWND tab, int x, int y) {
    // GetPixelRGB reads the screen's own surface, so the client point is first turned into a
    // screen point; x and y are local copies, changed in place. The page must have been painted
    // before this is called, or the pixel is what stood there earlier.
    ClientToScreen(tab, &x, &y);
    uint8_t r = 0, g = 0, b = 0;
    GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// The place in the HDMI list of the first mode at or above (below) 1080 lines.
int HdmiModePosition(bool large) {
    mode_list_entry list[SIM_MODE_LIST_ENTRIES];
    // Ids start at -1 so that entries the mode call leaves untouched fail the id >= 0 check below,
    // instead of passing for modes below the bound.
    for (mode_list_entry& row : list)
        row = mode_list_entry{-1, {}};
    sim_get_hdmi_display_modes(list, 1);
    // The result is the place in the list and not the mode's id, since the caller stores it in
    // hdmi_resolution. It is -1 when no mode fits, which the caller must check before the cast to
    // uint8_t would turn it into 255.
    for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i)
        if (list[i].id >= 0 && (list[i].id >= 109) == large) return i;
    return -1;
}

TEST_F(SysinfoTest, TheQrCodeIsDrawnWithAQuietBorderInModulesOfTheResolution) {
    // A 3 x 3 map: the corners and the middle dark.
    Double().qr = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    Double().qr_side = 3;
    constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large);
        ov_test::DisplayRecordsDouble recorder;
        const int position = HdmiModePosition(large);
        ASSERT_GE(position, 0);
        recorder.config.hdmi_resolution = static_cast<uint8_t>(position);
        // A module is 6 pixels wide in a large mode and 4 in a small one. The drawn code is 5
        // modules wide, 3 of the map and one of border on either side, so it spans 30 or 20
        // pixels.
        const int m = large ? 6 : 4;
        WithSysinfoTab(kDeviceTab, [&](HWND page, HWND tab) {
            const systeminfo_state* s = systeminfo_state_of(tab);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->qr_module, m);
            ov_test::PaintPage(page);
            Pump();
            const int x = s->qr_x, y = s->qr_y;
            // The quiet border is white, each module's square black or white.
            EXPECT_EQ(PixelAt(tab, x + 1, y + 1), kWhite);
            // The last pixel inside the far corner: with modules of 4 this is x + 19, still in the
            // border.
            EXPECT_EQ(PixelAt(tab, x + 5 * m - 1, y + 5 * m - 1), kWhite);
            for (int k = 0; k < 9; ++k) {
                // Aims at the middle of module k, stepping over the border with the + 1. For k = 5
                // and m = 4 the column is 2 and the row 1, so the point is x + 14, y + 10.
                const int mx = x + m * (k % 3 + 1) + m / 2, my = y + m * (k / 3 + 1) + m / 2;
                // In a 3 x 3 map read row by row, the corners and the middle are the even places
                // 0, 2, 4, 6 and 8.
                EXPECT_EQ(PixelAt(tab, mx, my), k % 2 == 0 ? kBlack : kWhite) << k;
            }
        });
    }
}

TEST_F(SysinfoTest, AQrCodeLargerThanItsMapOrNoneDrawsNothing) {
    for (const int side : {0, 91}) {
        SCOPED_TRACE(side);
        // The map is full of dark modules in both rounds, so the side alone can be the reason that
        // nothing is drawn.
        Double().qr.assign(SIM_QRCODE_MAP_SIZE, 1);
        Double().qr_side = side;
        WithSysinfoTab(kDeviceTab, [&](HWND page, HWND tab) {
            ov_test::PaintPage(page);
            Pump();
            const systeminfo_state* s = systeminfo_state_of(tab);
            // This point would lie in the white border if a code had been drawn. Asking for "not
            // white" keeps the test free of the tab's background colour.
            EXPECT_NE(PixelAt(tab, s->qr_x + 1, s->qr_y + 1), 0xFFFFFFu);
        });
    }
}

// The tip beside the code offers it only when the recorder gives one; the
// simulated recorder gives none, and the tip says so instead.
TEST_F(SysinfoTest, TheQrTipOffersACodeOnlyWhenThereIsOne) {
    struct Case {
        std::vector<uint8_t> map;
        int side;
        const char* key;
    } const cases[] = {
        {{1, 0, 1, 0, 1, 0, 1, 0, 1}, 3, "sys_qrcode_tip"},
        {{}, 0, "sys_qrcode_none"},
        {std::vector<uint8_t>(SIM_QRCODE_MAP_SIZE, 1), 91, "sys_qrcode_none"}, // cannot be held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Double().qr = c.map;
        Double().qr_side = c.side;
        WithSysinfoTab(kDeviceTab, [&](HWND, HWND tab) {
            EXPECT_EQ(TextOf(tab, kSysinfoQrTipId), Word(c.key));
        });
    }
    // TearDown calls Remove a second time, which merely sets the same null sources again.
    systeminfo_test::Remove(); // the simulated recorder's own answer
    WithSysinfoTab(kDeviceTab, [&](HWND, HWND tab) {
        EXPECT_EQ(TextOf(tab, kSysinfoQrTipId), Word("sys_qrcode_none"));
    });
}

TEST_F(SysinfoTest, ChannelRowsTellEachDetectionsState) {
    Ability().analog_channels = 2;
    Ability().ip_channels = 2;
    big_bit_set(&g_ip_set, 1); // D2 connected, D1 not listed
    channel_state a1 = Channel(true, "Gate");
    a1.motion_on = 1;
    a1.motion = 1;
    a1.tamper_on = 1;
    a1.exception = 1;
    Double().channels[1] = a1;
    Double().channels[2] = Channel(false, "Yard");
    channel_state d2 = Channel(true, "Door");
    d2.loss_on = 1;
    // Records are numbered with the analog channels first: after A1 and A2, D1 is 3 and D2 is 4.
    Double().channels[4] = d2;
    const std::string on = Word("chanstatus_on"), off = Word("chanstatus_off"),
                      happen = Word("chanstatus_happen"), none = Word("chanstatus_nonsupport");
    WithSysinfoTab(kChannelTab, [&](HWND, HWND tab) {
        // After the name come the state, motion, tamper, loss and exception. A1's motion is both
        // watched and seen, so it reads "happen"; its tamper is watched only, so "on"; its loss is
        // neither, so "off". The disabled A2 has no state for the three detections, yet still
        // tells its exception, while D2, an IP channel, has none for the exception.
        EXPECT_EQ(Rows(tab, kChannelListId),
                  (std::vector<std::string>{"A1|Gate|" + Word("chanstatus_enable") + "|" + happen +
                                                "|" + on + "|" + off + "|" + happen,
                                            "A2|Yard|" + Word("chanstatus_disable") + "|" + none +
                                                "|" + none + "|" + none + "|" + off,
                                            "D2|Door|" + Word("chanstatus_connect") + "|" + off +
                                                "|" + off + "|" + on + "|" + none}));
    });
    // Without analog channels there is no video exception column.
    Ability().analog_channels = 0;
    WithSysinfoTab(kChannelTab, [&](HWND, HWND tab) {
        // With no analog channels D2 becomes channel 2, so it now takes the record set above for
        // A2: the name is "Yard" and the zero enabled flag reads as disconnected. The row also
        // ends one cell earlier.
        ASSERT_EQ(Rows(tab, kChannelListId).size(), 1u);
        EXPECT_EQ(Rows(tab, kChannelListId)[0], "D2|Yard|" + Word("chanstatus_disconnect") + "|" +
                                                    none + "|" + none + "|" + none);
    });
}

TEST_F(SysinfoTest, TheRecordTabRefreshesItsRowsEverySecondWithTheIpRate) {
    Ability().analog_channels = 1;
    Ability().ip_channels = 1;
    big_bit_set(&g_ip_set, 0);
    record_stream_state a1{};
    a1.recording = 1;
    a1.record_type = 0;
    a1.bit_rate = 23; // 2048
    a1.current_rate = 512;
    Double().records[1] = a1;
    record_stream_state d1{};
    // With the top bit set, the rest holds the rate itself and not a code: 3000 << 10 is 3,072,000
    // and is shown as 3000. The value is built unsigned and then cast, because the top bit does
    // not fit a positive int32_t.
    d1.bit_rate = static_cast<int32_t>(0x80000000u | (3000u << 10)); // a custom rate
    d1.byte_counter = 1000;
    Double().records[2] = d1;
    const auto rate = [&](HWND tab, int row) {
        const std::string line = Rows(tab, kRecordListId)[static_cast<size_t>(row)];
        // Finds the fourth bar, after which the fifth cell, the rate, begins. In
        // "a|b|c|d|512/2048|e" that bar is at 7 and the next at 16, so the cut is 16 - 7 - 1 = 8
        // characters from place 8.
        const size_t a = line.find('|', line.find('|', line.find('|', line.find('|') + 1) + 1) + 1);
        return line.substr(a + 1, line.find('|', a + 1) - a - 1);
    };
    WithSysinfoTab(kRecordTab, [&](HWND, HWND tab) {
        const HWND list = GetDlgItem(tab, kRecordListId);
        // The handle of the first row is kept so that the check after the refresh can tell
        // rewritten rows from rows that were deleted and added again.
        const LRESULT firstRow = SendMessage(list, LISTVIEW_FIND_ITEM, 0, 0);
        EXPECT_EQ(rate(tab, 0), "512/2048");
        // An analog row shows the current_rate it is given, but an IP row works its rate out from
        // two readings of the byte counter, so it stays at 0 until there is an earlier reading to
        // compare with.
        EXPECT_EQ(rate(tab, 1), "0/3000"); // the first sample
        EXPECT_NE(Rows(tab, kRecordListId)[0].find(Word("recordon")), std::string::npos);
        // Each row's own texts, though the rows share their captions' look-ups.
        EXPECT_NE(Rows(tab, kRecordListId)[1].find(Word("recordoff")), std::string::npos);
        // 128,000 bytes in a second: 1000 kbit/s.
        Double().records[2].byte_counter = 129000;
        // Advance moves the toolkit's clock by one refresh period, and Pump lets the work due be
        // handled. The counter has to be changed before this pair, since the refresh reads it
        // then.
        Advance(1000);
        Pump();
        EXPECT_EQ(rate(tab, 1), "1000/3000");
        // The same rows, rewritten.
        EXPECT_EQ(SendMessage(list, LISTVIEW_FIND_ITEM, 0, 0), firstRow);
        EXPECT_EQ(Rows(tab, kRecordListId).size(), 2u);
        // A stream that starts again counts from nothing.
        Double().records[2].byte_counter = 500;
        Advance(1000);
        Pump();
        EXPECT_EQ(rate(tab, 1), "0/3000");
        // The counter now stands at 500 for a second reading. The earlier fall from 129000 to 500
        // and this lack of growth both give 0, and the fall must not wrap round to a huge unsigned
        // rate.
        Double().records[2].byte_counter = 500;
        Advance(1000);
        Pump();
        EXPECT_EQ(rate(tab, 1), "0/3000");
    });
    // The page is gone: no more refreshes.
    const int reads = Double().record_reads;
    Advance(3000);
    Pump();
    EXPECT_EQ(Double().record_reads, reads);
}

// The cells the list is sent, counted by column, through the list's own
// procedure.
std::vector<int> g_cell_writes;
WNDPROC g_list_proc = nullptr;
// While it is -1 no write is refused, as no column has that number.
int g_refused_column = -1; // writes of this column are refused
// Stands in front of the list's own procedure and passes on what it does not refuse. A refused
// write is counted first and then answered with -1, without reaching the list, so the cell keeps
// its old text. The counts are indexed unchecked, so g_cell_writes must have its full size before
// a write arrives.
LRESULT CountCellWrites(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == LISTVIEW_SET_SUBITEM && lParam) {
        const int column = reinterpret_cast<const ListViewSubItemRecord*>(lParam)->column;
        ++g_cell_writes[static_cast<size_t>(column)];
        if (column == g_refused_column) return -1;
    }
    return g_list_proc(window, message, wParam, lParam);
}

// Reverses the rows (by their first cell).
int LastFirst(HWND window, HLVROW a, HLVROW b, ListViewSortInfo*) {
    // Reads a row's first cell: the zeroed record leaves the column at 0. These reads pass through
    // CountCellWrites too, but they are no writes and leave the counts alone.
    const auto first = [window](HLVROW row) {
        char text[32] = {};
        ListViewSubItemRecord cell{};
        cell.text = text;
        cell.textLength = sizeof text;
        SendMessage(window, LISTVIEW_GET_SUBITEM_TEXT, reinterpret_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell));
        return std::string(text);
    };
    // Comparing b with a instead of a with b gives descending order: A1, D1, D2 becomes D2, D1,
    // A1.
    return first(b).compare(first(a));
}

TEST_F(SysinfoTest, TheRecordRefreshSendsTheListOnlyTheCellsThatChanged) {
    Ability().analog_channels = 1;
    Ability().ip_channels = 2;
    big_bit_set(&g_ip_set, 0);
    big_bit_set(&g_ip_set, 1);
    for (int channel = 1; channel <= 3; ++channel) {
        Double().channels[channel] = Channel(true, "Cam");
        Double().records[channel].recording = 1;
        Double().records[channel].byte_counter = 1000;
    }
    WithSysinfoTab(kRecordTab, [&](HWND, HWND tab) {
        const HWND list = GetDlgItem(tab, kRecordListId);
        // Checked before the procedure is replaced, because a failed ASSERT leaves the body at
        // once and would skip the line that puts it back. The checks after that point are EXPECTs
        // for the same reason.
        ASSERT_EQ(Rows(tab, kRecordListId).size(), 3u);
        g_list_proc = SetWindowCallbackProc(list, CountCellWrites);
        struct Step {
            const char* what;
            std::function<void()> change;
            std::vector<int> writes; // by column
        };
        // The steps share one open page and build on each other, so their order matters. D1's
        // counter goes from 1000 to 129000 and its rate from 0 to 1000; standing still then brings
        // the rate back to 0, which is again one changed cell.
        const Step steps[] = {
            {"nothing changed", [] {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {"D1's stream grew: its rate",
             [] { Double().records[2].byte_counter = 129000; },
             {0, 0, 0, 0, 1, 0, 0, 0, 0}},
            {"D1's stream stood still: its rate again", [] {}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
            {"D1's stream grew, its new rate refused by the list",
             [] {
                 // Another 128,000 bytes make the rate 1000 once more, so a write is due and is
                 // counted although refused. The next step expects the whole row, not just the
                 // rate, to be written again.
                 Double().records[2].byte_counter = 257000;
                 g_refused_column = 4;
             },
             {0, 0, 0, 0, 1, 0, 0, 0, 0}},
            {"the list takes writes again: D1's row written whole",
             [] { g_refused_column = -1; },
             {1, 1, 1, 1, 1, 1, 1, 1, 1}},
            {"A1 stopped recording: its state and record type",
             [] { Double().records[1].recording = 0; },
             {0, 1, 0, 0, 0, 0, 1, 0, 0}},
            {"D2 disconnected: its row in grey, every cell",
             [] { Double().channels[3].enabled = 0; },
             {1, 1, 1, 1, 1, 1, 1, 1, 1}},
            {"the rows sorted the other way: the first and last rows written again",
             [list] {
                 // Turning A1, D1, D2 round leaves D1 in the middle. Two of the three rows now
                 // stand where another was, which makes two writes in each of the nine columns.
                 SendMessage(list, LISTVIEW_SORT_BY_FUNCTION, 0,
                             reinterpret_cast<LPARAM>(LastFirst));
             },
             {2, 2, 2, 2, 2, 2, 2, 2, 2}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            // Zeroed after the change and before the clock moves, so that what the change itself
            // sends is left out and the counts are those of the refresh alone. This also gives the
            // vector its size.
            g_cell_writes.assign(kRecordColumnCount, 0);
            Advance(1000);
            Pump();
            EXPECT_EQ(g_cell_writes, step.writes);
        }
        // What the rows show is what a refresh that writes every cell shows.
        const std::vector<std::string> now = Rows(tab, kRecordListId);
        // No record changes between the two readings, and D1's counter has stood still, so its
        // rate is 0 in both and the texts can be compared whole.
        systeminfo_fill_recordstatus(tab, false);
        EXPECT_EQ(now, Rows(tab, kRecordListId));
        SetWindowCallbackProc(list, g_list_proc);
    });
}

TEST_F(SysinfoTest, TheIpRateIsTheCountersGrowthInKilobits) {
    struct Case {
        uint64_t previous, counter, rate;
    };
    // A previous counter of 0 means there is no earlier sample, so 5000 bytes still give 0. From
    // 1000 to 129000 is 128,000 bytes, times 8 and divided by 1024: 1000. A counter that went back
    // gives 0. The last growth, 2^40 bytes, gives 2^33, which needs 64 bits both on the way and in
    // the result.
    const Case cases[] = {{0, 5000, 0},
                          {1000, 1000, 0},
                          {1000, 129000, 1000},
                          {5000, 10, 0},
                          {1, 1u + (1ull << 40), (1ull << 40) * 8 / 1024}};
    for (const Case& c : cases)
        EXPECT_EQ(systeminfo_ip_rate(c.previous, c.counter), c.rate)
            << c.previous << " " << c.counter;
}

TEST_F(SysinfoTest, TheAlarmTabListsInputsThenOutputs) {
    Ability().alarm_inputs = 2;
    Ability().alarm_outputs = 1;
    alarm_in_state in1{};
    std::strcpy(in1.name, "Door");
    in1.type = 1;
    in1.enabled = 1;
    in1.active = 1;
    big_bit_set(&in1.channels, 0);
    big_bit_set(&in1.channels, 1);
    Double().inputs[1] = in1;
    alarm_out_state out1{};
    std::strcpy(out1.name, "Siren");
    Double().outputs[1] = out1;
    const std::string local = Caption("commons", "local");
    const std::string none = Word("chanstatus_nonsupport");
    WithSysinfoTab(kAlarmTab, [&](HWND, HWND tab) {
        // Bits 0 and 1 of the first input's channels are joined to the range "A1~A2 ", with its
        // closing space. Input 2 has no record, so its zeroed answer shows an empty name, the
        // normally open type and "off". An output has neither a contact type nor channels, so both
        // cells hold the "none" word.
        EXPECT_EQ(Rows(tab, kAlarmListId),
                  (std::vector<std::string>{
                      local + "<-1|Door|" + Caption("typecfg", "normallyclose") + "|" +
                          Word("chanstatus_happen") + "|A1~A2 ",
                      local + "<-2||" + Caption("typecfg", "normallyopen") + "|" +
                          Word("chanstatus_off") + "|",
                      local + "->1|Siren|" + none + "|" + Word("chanstatus_on") + "|" + none}));
    });
}

TEST_F(SysinfoTest, TheNetworkRowsFollowBondingInterfacesAndFeatures) {
    struct Case {
        const char* name;
        uint32_t features;
        // The bonding state, passed on as the double's work_mode, counts only together with
        // kNetBonding: the first case also has state 2, but without the feature its two interfaces
        // stay apart.
        uint8_t nics, bonding_state, route_nic;
        int32_t pppoe;
        // One column for the captions and one for each interface shown. Two interfaces give 3, but
        // a bonded pair shares a column and gives 2, as a single interface does.
        int columns;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {"two interfaces",
         kNetIpv6 | kNetPppoe,
         2,
         2,
         0,
         0,
         3,
         {"ipv4", "maskv4", "gatewayv4", "ipv6", "maskv6", "gatewayv6", "macaddr", "predns",
          "altdns", "nicdhcp", "pppoeenable", "pppoeip", "pppoenetmask", "pppoegateway", "route"}},
        {"one interface",
         0,
         1,
         2,
         0,
         0,
         2,
         {"ipv4", "maskv4", "gatewayv4", "macaddr", "predns", "altdns", "nicdhcp"}},
        {"bonded",
         kNetBonding | kNetPppoe,
         2,
         2,
         0,
         0,
         2,
         {"ipv4", "maskv4", "gatewayv4", "macaddr", "predns", "altdns", "nicdhcp", "pppoeenable",
          "pppoeip", "pppoenetmask", "pppoegateway", "nic_main"}},
        {"bonded, state 1",
         kNetBonding,
         2,
         1,
         0,
         0,
         2,
         {"ipv4", "maskv4", "gatewayv4", "macaddr", "predns", "altdns", "nicdhcp"}},
        {"four interfaces",
         0,
         4,
         2,
         0,
         0,
         5,
         {"ipv4", "maskv4", "gatewayv4", "macaddr", "predns", "altdns", "nicdhcp", "route"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ability().net_features = c.features;
        Ability().nic_count = c.nics;
        Double().nic.work_mode = c.bonding_state;
        WithSysinfoTab(kWiredNetTab, [&](HWND, HWND tab) {
            const std::vector<std::string> rows = Rows(tab, kNetListId);
            // The sizes must agree before the loop reads c.rows by the index of a shown row. A
            // failure leaves this body only, so the cases after it still run.
            ASSERT_EQ(rows.size(), c.rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].substr(0, rows[i].find('|')), Caption("netset", c.rows[i]));
            EXPECT_EQ(SendDlgItemMessage(tab, kNetListId, LISTVIEW_GET_COLUMN_COUNT, 0, 0),
                      c.columns);
        });
    }
}

TEST_F(SysinfoTest, PppoeShowsInTheColumnOfItsInterface) {
    Ability().net_features = kNetPppoe;
    Ability().nic_count = 2;
    Double().nic.pppoe_on = 1;
    // Interfaces are counted from 0 here, so 1 is the second one, and "Yes" is expected in the
    // second column of the route row.
    Double().nic.route_nic = 1;
    Double().nic.dhcp[0] = 1;
    Double().interface_address = "192.0.2.5";
    const std::string on = Word("enabled"), off = Word("unenabled");
    WithSysinfoTab(kWiredNetTab, [&](HWND, HWND tab) {
        const std::vector<std::string> rows = Rows(tab, kNetListId);
        // Gives the row's cells from the first bar on, without its caption. An empty first cell
        // therefore shows as "||": the PPPoE rows leave the first interface blank and fill the
        // second.
        const auto row = [&](const char* key) {
            for (const std::string& r : rows)
                if (r.substr(0, r.find('|')) == Caption("netset", key))
                    return r.substr(r.find('|'));
            return std::string("missing");
        };
        EXPECT_EQ(row("ipv4"), "|192.0.2.5|192.0.2.5");
        EXPECT_EQ(row("nicdhcp"), "|" + on + "|" + off);
        EXPECT_EQ(row("pppoeenable"), "||" + on);
        EXPECT_EQ(row("pppoeip"), "||0.0.0.0");
        EXPECT_EQ(row("route"), "|" + Caption("commons", "No") + "|" + Caption("commons", "Yes"));
    });
}

TEST_F(SysinfoTest, TheWanAndWifiTabsShowTheLinks) {
    Ability().net_features = kNetWireless;
    Double().wan.ipv4 = wan_status_address{{192, 0, 2, 9}};
    Double().wan.preferred_dns = wan_status_address{{198, 51, 100, 1}};
    std::strcpy(Double().wan.mac, "00:11:22:33:44:55");
    std::strcpy(Double().wifi.ssid, "Depot");
    Double().wifi.channel_in_use = 11;
    std::strcpy(Double().wifi.version, "802.11n");
    WithSysinfoTab(kWanTab, [&](HWND, HWND tab) {
        EXPECT_EQ(TextOf(tab, kWanIpv4Id), "192.0.2.9");
        EXPECT_EQ(TextOf(tab, kWanMaskId), ""); // 0.0.0.0 is no address
        EXPECT_EQ(TextOf(tab, kWanMacId), "00:11:22:33:44:55");
        EXPECT_EQ(TextOf(tab, kWanPreferredDnsId), "198.51.100.1");
        EXPECT_EQ(TextOf(tab, kWanAlternateDnsId), "");
    });
    ov_test::WithAreaPage(kMaintenanceArea, kSysinfoEntry, live_, [&](HWND page) {
        // The reads made while the page was built are taken as the base, so the checks below hold
        // however many there were.
        const int built = Double().wifi_reads;
        SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kWifiTab, 0);
        Pump();
        const HWND tab = TabAt(page, kWifiTab);
        // Its first showing reads the link again, later ones do not.
        EXPECT_EQ(Double().wifi_reads, built + 1);
        // Leaves the Wi-Fi tab and comes back, to tell a second showing from the first: the count
        // must stay at built + 1.
        SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kLanTab, 0);
        SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kWifiTab, 0);
        Pump();
        EXPECT_EQ(Double().wifi_reads, built + 1);
        EXPECT_EQ(TextOf(tab, kWifiSsidId), "Depot");
        EXPECT_EQ(TextOf(tab, kWifiVersionId), "802.11n");
        // The wifi channel is still 0, which stands for automatic; the text then adds the channel
        // in use, 11, in brackets. An empty caption falls back to "AutoSelect".
        const std::string automatic = Caption("wifiset", "channel_auto");
        EXPECT_EQ(TextOf(tab, kWifiChannelId),
                  (automatic.empty() ? "AutoSelect" : automatic) + "(11)");
        // With a fixed channel the text is that number alone, although channel_in_use is still 11.
        // The new value appears through the refresh button, as changing the record does not by
        // itself tell the tab.
        Double().wifi.channel = 6;
        Command(tab, kWifiRefreshId);
        EXPECT_EQ(TextOf(tab, kWifiChannelId), "6");
    });
}

disk_record Disk(uint16_t second, uint32_t capacity, uint32_t free, int32_t status) {
    disk_record d{};
    d.second = second;
    d.capacity_mb = capacity;
    d.free_mb = free;
    d.status = status;
    d.type = kDiskLocal;
    d.group = 1;
    return d;
}

TEST_F(SysinfoTest, TheDiskTabFollowsDiskChangesUntilThePageCloses) {
    disk_table_record& t = Double().disks;
    t.count = 2;
    t.disks[0] = Disk(0, 1000, 400, kDiskNormal);
    t.disks[1] = Disk(1, 2000, 600, kDiskNormal);
    // Kept outside the body so that the window can still be compared once the page has closed.
    HWND disks = HWND_INVALID;
    WithSysinfoTab(kWiredDiskTab, [&](HWND, HWND tab) {
        disks = tab;
        EXPECT_EQ(disk_change_listener.load(), tab);
        EXPECT_EQ(Rows(tab, kDiskListId).size(), 2u);
        // The sums over both disks: 1000 + 2000 in total and 400 + 600 free.
        EXPECT_EQ(TextOf(tab, kDiskTotalId), "3,000MB");
        EXPECT_EQ(TextOf(tab, kDiskFreeId), "1,000MB");
        // Every disk again: the rows are not added twice.
        SendMessage(tab, kMsgDiskChanged, 0, kDiskChangedAll);
        EXPECT_EQ(Rows(tab, kDiskListId).size(), 2u);
        // One disk: its cells and the sums.
        t.disks[1].free_mb = 100;
        // The message carries the disk's place, 1, and not kDiskChangedAll, so one row is read
        // again. The free sum becomes 400 + 100 = 500.
        SendMessage(tab, kMsgDiskChanged, 1, 0);
        EXPECT_NE(Rows(tab, kDiskListId)[1].find("100MB"), std::string::npos);
        EXPECT_EQ(TextOf(tab, kDiskFreeId), "500MB");
        // A disk being formatted shows its progress; the sums stay.
        t.disks[1].status = kDiskFormatting;
        // A new free size is set along with the formatting state to show that it is left out: the
        // sum stays at 500 and does not become 2,400.
        t.disks[1].free_mb = 2000;
        Double().disk_progress = 42;
        SendMessage(tab, kMsgDiskChanged, 1, 0);
        EXPECT_NE(Rows(tab, kDiskListId)[1].find(" 42%"), std::string::npos);
        EXPECT_EQ(TextOf(tab, kDiskFreeId), "500MB");
    });
    // Compares with the closed tab's window, not with null, so the check does not depend on what
    // value the listener is given on closing.
    EXPECT_NE(disk_change_listener.load(), disks);
}

// ---- How the tabs look.

void ConfiguredRecorder(dev_ability& a) {
    a.net_features = kNetWireless | kNetIpv6 | kNetBonding | kNetPppoe;
    a.nic_count = 2;
    a.alarm_inputs = 2;
    a.alarm_outputs = 1;
    g_device = device_info{};
    std::strcpy(g_device.name, "Recorder");
    std::strcpy(g_device.model, "NVR-16");
    std::strcpy(g_device.serial, "4L0123456789");
    g_device.version = 0x0402;
    g_device.version_build = 15;
    g_device.build_year = 19;
    g_device.build_month = 4;
    g_device.build_day = 25;
    // Must come before the records below, since it replaces the whole double. g_device is not part
    // of the double, so it is unaffected by this and is reset separately above.
    systeminfo_test::Install();
    auto& d = Double();
    // A 21 x 21 code of stripes and a finder corner.
    d.qr_side = 21;
    d.qr.assign(21 * 21, 0);
    for (int k = 0; k < 21 * 21; ++k) {
        const int x = k % 21, y = k / 21;
        // The corner pattern is 7 x 7: a dark ring along rows and columns 0 and 6, a light ring
        // inside it, and a dark 3 x 3 core at places 2 to 4.
        const bool finder =
            x < 7 && y < 7 &&
            (x == 0 || y == 0 || x == 6 || y == 6 || (x > 1 && x < 5 && y > 1 && y < 5));
        // Right of column 8 the dark modules run in slanting stripes, every third one along a row:
        // in row 0 they are at 9, 12, 15 and 18.
        d.qr[static_cast<size_t>(k)] = finder || (x > 8 && (x + y) % 3 == 0) ? 1 : 0;
    }
    channel_state on{};
    on.enabled = 1;
    on.motion_on = 1;
    std::strcpy(on.name, "Gate");
    d.channels[1] = on;
    // The map holds its own copy of the first record, so changing the local one leaves channel 1
    // as "Gate". motion_on carries over, and with motion added channel 2 shows a detection that
    // has happened.
    std::strcpy(on.name, "Lobby");
    on.motion = 1;
    d.channels[2] = on;
    record_stream_state r{};
    r.recording = 1;
    r.stream_type = 1;
    r.bit_rate = 23;
    r.current_rate = 1980;
    r.frame_rate = 8;
    d.records[1] = r;
    channel_resolution res{};
    std::strcpy(res.text, "1920x1080");
    d.resolutions[1] = res;
    alarm_in_state in{};
    std::strcpy(in.name, "Door");
    in.enabled = 1;
    big_bit_set(&in.channels, 0);
    d.inputs[1] = in;
    d.wan.connect_type = 1;
    d.wan.ipv4 = wan_status_address{{10, 1, 20, 7}};
    d.wan.mask = wan_status_address{{255, 255, 255, 0}};
    d.wan.gateway = wan_status_address{{10, 1, 20, 1}};
    std::strcpy(d.wan.mac, "00:0c:29:5a:10:02");
    d.wan.preferred_dns = wan_status_address{{8, 8, 8, 8}};
    std::strcpy(d.wifi.ssid, "Depot");
    d.wifi.channel = 6;
    d.wifi.security = 2;
    d.wifi.gateway = wan_status_address{{192, 168, 1, 1}};
    std::strcpy(d.wifi.version, "802.11n");
    std::strcpy(d.dns.preferred, "192.168.1.1");
    // State 2 together with kNetBonding makes the two interfaces share one column, as in the
    // bonded case of the network test.
    d.nic.work_mode = 2;
    d.nic.bond_dhcp = 1;
    d.interface_address = "192.168.1.64";
    d.disks.count = 2;
    d.disks.disks[0] = Disk(0, 3815447, 1024000, kDiskNormal);
    d.disks.disks[1] = Disk(1, 1907729, 0, kDiskIdle);
}

TEST_F(SysinfoTest, LooksLikeARecordersSystemInformationInBothLanguages) {
    // The places are those of a recorder with Wi-Fi, because ConfiguredRecorder sets kNetWireless;
    // hence the LAN tab at 6 and the disk tab at 7.
    const std::pair<int, const char*> tabs[] = {
        {kDeviceTab, "systeminfo_device"}, {kChannelTab, "systeminfo_channel"},
        {kRecordTab, "systeminfo_record"}, {kAlarmTab, "systeminfo_alarm"},
        {kWanTab, "systeminfo_wan"},       {kWifiTab, "systeminfo_wifi"},
        {kLanTab, "systeminfo_network"},   {kWirelessDiskTab, "systeminfo_hdd"},
    };
    for (const auto& [index, name] : tabs)
        ExpectTabGoldens(kMaintenanceArea, kSysinfoEntry, index, name,
                         [this] { ConfiguredRecorder(Ability()); });
}

} // namespace
} // namespace liveinfo_test
