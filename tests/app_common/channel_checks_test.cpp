// Channel check-box groups: the all-box rules and the channel sets read from
// and written to a group, over models with and without analog channels.
#include <vector>

#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/video.h"
#include "support/golden.h"
#include "tests/app_common/box_script.h"

namespace dialogs_test {
namespace {

class ChannelChecksTest : public BoxScriptTest {
  protected:
    // A group of base with analog A1..A<analog> and D1..D<ip> boxes.
    HWND MakeGroup(int analog, int ip, intptr_t base = 0) {
        UseChannels(analog, ip);
        const HWND group = CreateWindowEx(SCROLLWND_CLASS_NAME, "", WSTYLE_VISIBLE, 0,
                                          base + kCheckGroupWindowId, 10, 10, 400, 120, host_, 0);
        EXPECT_NE(group, HWND_INVALID);
        SendMessage(group, SCROLLWND_SET_CONTAINER_PROC, 0,
                    reinterpret_cast<LPARAM>(channel_list_container_proc));
        auto add = [&](intptr_t id) {
            const ControlTemplate t{BUTTON_CLASS_NAME,
                                    BUTTON_TYPE_AUTO_3STATE | WSTYLE_VISIBLE,
                                    0,
                                    0,
                                    60,
                                    20,
                                    base + id,
                                    "",
                                    0,
                                    0};
            SendMessage(group, SCROLLWND_ADD_CONTROLS, 1, reinterpret_cast<LPARAM>(&t));
        };
        if (analog) add(kCheckGroupAllAnalogId);
        for (int i = 0; i < analog; ++i)
            add(kCheckGroupFirstAnalogId + i);
        if (ip) add(kCheckGroupAllIpId);
        for (int k = 0; k < ip; ++k)
            add(kCheckGroupFirstIpId + k);
        return group;
    }
    static int Check(HWND group, intptr_t id) {
        const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
        return static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0));
    }
    static void SetCheck(HWND group, intptr_t id, int state) {
        const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
        SendMessage(box, BUTTON_SET_CHECK, state, 0);
    }
    static std::vector<uint32_t> Bits(const big_bit& set) {
        std::vector<uint32_t> bits;
        for (uint32_t i = 0; i < 256; ++i)
            if (big_bit_check(&set, i)) bits.push_back(i);
        return bits;
    }
};

TEST_F(ChannelChecksTest, SetsReadAndWrittenOverSeveralModels) {
    struct Case {
        const char* name;
        int analog, ip;
        std::vector<uint32_t> in;
        int allAnalog, allIp;
        std::vector<uint32_t> out;
    } cases[] = {
        {"A + 1 only checks D1", 4, 4, {4}, 0, 0, {4}},
        {"every analog channel", 4, 4, {0, 1, 2, 3}, 1, 0, {0, 1, 2, 3}},
        {"every channel", 2, 3, {0, 1, 2, 3, 4}, 1, 1, {0, 1, 2, 3, 4}},
        {"IP-only recorder", 0, 8, {0, 7}, 0, 0, {0, 7}},
        {"bits past the boxes are dropped", 4, 2, {1, 6, 200}, 0, 0, {1}},
        {"32 analog, 64 IP", 32, 64, {31, 32, 95}, 0, 0, {31, 32, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND group = MakeGroup(c.analog, c.ip);
        big_bit set;
        big_bit_zero(&set);
        for (uint32_t b : c.in)
            big_bit_set(&set, b);
        EXPECT_EQ(set_channel_check_set(host_, set), 0);
        if (c.analog) {
            EXPECT_EQ(Check(group, kCheckGroupAllAnalogId), c.allAnalog);
        }
        if (c.ip) {
            EXPECT_EQ(Check(group, kCheckGroupAllIpId), c.allIp);
        }
        big_bit read;
        EXPECT_EQ(get_channel_check_set(host_, 0, &read), &read);
        EXPECT_EQ(Bits(read), c.out);
        DestroyWindow(group);
    }
}

TEST_F(ChannelChecksTest, GetReadsA2AndD1AsBitsOneAndA) {
    const HWND group = MakeGroup(4, 4, kCheckGroupSecondBase);
    SetCheck(group, kCheckGroupSecondBase + kCheckGroupFirstAnalogId + 1, BUTTON_CHECKED);
    SetCheck(group, kCheckGroupSecondBase + kCheckGroupFirstIpId, BUTTON_CHECKED);
    SetCheck(group, kCheckGroupSecondBase + kCheckGroupFirstIpId + 1, BUTTON_INDETERMINATE);
    big_bit read;
    get_channel_check_set(host_, kCheckGroupSecondBase, &read);
    EXPECT_EQ(Bits(read), (std::vector<uint32_t>{1, 4}));
    // Without the group: the set is empty and writing fails.
    get_channel_check_set(host_, 0, &read);
    EXPECT_TRUE(Bits(read).empty());
    EXPECT_EQ(set_channel_check_set(host_, read), -1);
}

TEST_F(ChannelChecksTest, AllBoxRules) {
    const HWND group = MakeGroup(3, 3);
    constexpr intptr_t kA1 = kCheckGroupFirstAnalogId, kD1 = kCheckGroupFirstIpId;
    constexpr intptr_t kAllA = kCheckGroupAllAnalogId, kAllD = kCheckGroupAllIpId;
    // Each step checks (or clears) a box, then runs the handler with its id and code.
    struct Step {
        intptr_t id;
        int state;
        int code;
        int allA, allD, a1, d1;
    } steps[] = {
        {kAllA, 1, 0, 1, 0, 1, 0},   // all-analog checks every analog box
        {kAllD, 1, 0, 1, 1, 1, 1},   // all-IP checks every IP box
        {kD1 + 2, 0, 0, 1, 0, 1, 1}, // unchecking D3 clears the all-IP box
        {kD1 + 2, 1, 0, 1, 0, 1, 1}, // checking it again changes nothing else
        {kA1, 0, 5, 1, 0, 0, 1},     // another notification code is ignored
        {kA1, 0, 0, 0, 0, 0, 1},     // unchecking A1 clears the all-analog box
        {kA1, 1, 0, 0, 0, 1, 1},     // every analog box checked: all-box stays clear
        {kAllD, 0, 0, 0, 0, 1, 0},   // all-IP cleared clears every IP box
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        SetCheck(group, s.id, s.state);
        const WPARAM w = static_cast<WPARAM>(s.code) << 16 | static_cast<WPARAM>(s.id);
        if (s.id == kAllA || s.id == kAllD)
            on_channel_all_check(host_, w, 0, 0);
        else
            on_channel_check(host_, w, 0, 0);
        EXPECT_EQ(Check(group, kAllA), s.allA);
        EXPECT_EQ(Check(group, kAllD), s.allD);
        EXPECT_EQ(Check(group, kA1), s.a1);
        EXPECT_EQ(Check(group, kD1), s.d1);
    }
    set_all_channel_checks(host_, BUTTON_INDETERMINATE, 0);
    for (intptr_t id : {kAllA, kAllD, kA1 + 2, kD1 + 1})
        EXPECT_EQ(Check(group, id), BUTTON_INDETERMINATE) << id;
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

big_bit g_checkActive;
int CheckActiveSet(big_bit* out) {
    *out = g_checkActive;
    return 0;
}

class CheckListTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        big_bit_zero(&g_checkActive);
        set_ip_channel_set_source(CheckActiveSet);
    }
    void TearDown() override {
        set_ip_channel_set_source(nullptr);
        BoxScriptTest::TearDown();
    }
    int Create(int columns, int filter, const char* allAnalog = "chk_all_analog",
               const char* allIp = "chk_all_ip") {
        return create_channel_check_list(host_, "commons", "chk_group", allAnalog, allIp,
                                         "chk_cell", BUTTON_TYPE_AUTO_3STATE | WSTYLE_VISIBLE, 0, 0,
                                         columns, filter, 0);
    }
    std::vector<intptr_t> BoxIds() {
        std::vector<intptr_t> ids;
        const HWND group = GetDlgItem(host_, kCheckGroupWindowId);
        for (intptr_t id = kCheckGroupAllAnalogId; id < kCheckGroupFirstIpId + kCheckGroupMaxIp;
             ++id) {
            const HWND b = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
            if (b && b != HWND_INVALID) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(CheckListTest, IdsHeightsAndOverflowPerModel) {
    ControlResource* rect = nullptr;
    ASSERT_TRUE(GetControlResource("commons", "chk_group", &rect));
    const int top = rect->y, full = rect->h;
    constexpr intptr_t kAllA = kCheckGroupAllAnalogId, kAllD = kCheckGroupAllIpId;
    constexpr intptr_t kA = kCheckGroupFirstAnalogId, kD = kCheckGroupFirstIpId;
    struct Case {
        const char* name;
        int analog, ip, columns, filter;
        int result; // below the group, relative to the rectangle's y
        bool scrollBar;
        std::vector<intptr_t> ids;
    } cases[] = {
        {"4 + 2 in one row each",
         4,
         2,
         8,
         kCheckFilterAll,
         34 + 26 + 8 + 28 + 26 + 22,
         false,
         {kAllA, kAllD, kA, kA + 1, kA + 2, kA + 3, kD, kD + 1}},
        {"IP only",
         0,
         3,
         8,
         kCheckFilterAll,
         std::max(34 + 28 + 26 + 22, 72),
         false,
         {kAllD, kD, kD + 1, kD + 2}},
        {"analog rights only, none granted", 4, 4, 8, kCheckFilterAnalogRights, 0, false, {}},
        {"video diagnosis: no box", 4, 4, 8, kCheckFilterVideoDiagnosis, 0, false, {}},
        {"32 + 32 overflow", 32, 32, 8, kCheckFilterAll, full, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseChannels(c.analog, c.ip);
        EXPECT_EQ(Create(c.columns, c.filter), top + c.result);
        const HWND group = GetDlgItem(host_, kCheckGroupWindowId);
        ASSERT_NE(group, HWND_NULL);
        EXPECT_EQ((GetWindowStyle(group) & WSTYLE_VSCROLL) != 0, c.scrollBar);
        const std::vector<intptr_t> ids = BoxIds();
        if (!c.ids.empty()) {
            EXPECT_EQ(ids, c.ids);
        }
        if (c.result == 0) {
            EXPECT_FALSE(IsWindowVisible(group));
        }
        if (c.scrollBar) {
            EXPECT_EQ(ids.size(), 2u + 64u); // all boxes are made, the view scrolls
        }
        DestroyWindow(group);
    }
}

TEST_F(CheckListTest, MissingArgumentsAreRefused) {
    UseChannels(4, 4);
    EXPECT_EQ(Create(0, kCheckFilterAll), -1);
    EXPECT_EQ(create_channel_check_list(host_, nullptr, "chk_group", nullptr, nullptr, "chk_cell",
                                        0, 0, 0, 8, 0, 0),
              -1);
    EXPECT_EQ(GetDlgItem(host_, kCheckGroupWindowId), HWND_NULL);
}

TEST_F(CheckListTest, AGroupOfFortyEightChannelsScrollsAndLooksRight) {
    UseChannels(32, 16);
    for (uint32_t k = 0; k < 16; ++k)
        big_bit_set(&g_checkActive, k);
    ASSERT_GT(Create(8, kCheckFilterAll), 0);
    const HWND group = GetDlgItem(host_, kCheckGroupWindowId);
    big_bit set;
    big_bit_zero(&set);
    for (uint32_t b : {0u, 5u, 31u, 32u})
        big_bit_set(&set, b);
    set_channel_check_set(host_, set);
    Pump(150);
    RECT rc{};
    GetWindowRect(group, &rc);
    int x = rc.left, y = rc.top;
    ClientToScreen(host_, &x, &y);
    ov_test::ExpectMatchesGolden("channel_check_group", ScreenSurface,
                                 RECT{x, y, x + rc.right - rc.left, y + rc.bottom - rc.top});
}

} // namespace
} // namespace dialogs_test
