// Channel check-box groups: the all-box rules and the channel sets read from
// and written to a group, over models with and without analog channels.
#include <string>
#include <vector>

#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/paint.h"
#include "ov/video.h"
#include "sim/device.h"
#include "support/box_script.h"
#include "support/golden.h"

namespace dialogs_test {
namespace {

class ChannelChecksTest : public BoxScriptTest {
  protected:
    // A group of base with analog A1..A<analog> and D1..D<ip> boxes.
    HWND MakeGroup(int analog, int ip, intptr_t base = 0) {
        // The counts go into the capability record as well, so that the routines, which are not
        // passed any counts, agree with the boxes made here.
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
            // The template lives on the stack; SendMessage returns only after the group has
            // handled the message, so the pointer is still valid when it is used.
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
    // The id includes the group's base. The box has to exist, as its handle is not checked here:
    // callers ask for an all-box only where the model has channels of that kind.
    static int Check(HWND group, intptr_t id) {
        const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
        return static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0));
    }
    static void SetCheck(HWND group, intptr_t id, int state) {
        const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
        SendMessage(box, BUTTON_SET_CHECK, state, 0);
    }
    // Every box of the group as "name=state", with "x" after a disabled one:
    // "AA=0 A1=1 A2=2x DA=0 D1=0". Enabling is notified: pumped first.
    std::string Snapshot(HWND group, intptr_t base = 0) {
        Pump();
        std::string text;
        auto add = [&](const std::string& name, intptr_t id) {
            const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
            // Ids are tried up to the largest possible group and those without a box are passed
            // over, so the text shows exactly which boxes exist.
            if (!box || box == HWND_INVALID) return;
            if (!text.empty()) text += ' ';
            text += name + "=" + std::to_string(SendMessage(box, BUTTON_GET_CHECK, 0, 0));
            if (!IsWindowEnabled(box)) text += 'x';
        };
        add("AA", base + kCheckGroupAllAnalogId);
        for (int i = 0; i < kCheckGroupMaxAnalog; ++i)
            add("A" + std::to_string(i + 1), base + kCheckGroupFirstAnalogId + i);
        add("DA", base + kCheckGroupAllIpId);
        for (int k = 0; k < kCheckGroupMaxIp; ++k)
            add("D" + std::to_string(k + 1), base + kCheckGroupFirstIpId + k);
        return text;
    }
};

// The middleware's answers to the manual-status routine, set by each case.
struct ManualAnswers {
    // Bits are IP positions from 0, without the analog channels, unlike the set below, whose bits
    // run over all channels.
    big_bit active;
    big_bit manual;             // channels under manual operation (bit channel-1)
    // Channel numbers from 1, so a 2 here is bit 1 of the manual set.
    std::vector<int> recording; // channels that record manually
    int recordingKind = kManualRecord;
    std::vector<int> askedKinds; // the kinds of the status requests
};
// The sources have no context argument, so their answers are kept in a global. Assigning a fresh
// value before a call also empties askedKinds.
ManualAnswers g_manual;

int ManualActive(big_bit* out) {
    *out = g_manual.active;
    return 0;
}
int ManualSet(int, big_bit* out) {
    *out = g_manual.manual;
    return 0;
}
// Writes just the type byte, and only for a channel that records under the kind asked for;
// otherwise the record keeps what the caller put there.
int ManualStatus(int kind, int channel, void* record) {
    g_manual.askedKinds.push_back(kind);
    auto* bytes = static_cast<uint8_t*>(record);
    for (int c : g_manual.recording)
        if (c == channel && kind == g_manual.recordingKind)
            bytes[SIM_MANUAL_STATUS_TYPE_BYTE] = SIM_RECORD_TYPE_MANUAL;
    return 0;
}

// Bits 0 to A - 1 are the analog channels and bit A + k is D(k + 1): with 4 analog channels bit 4
// is D1, with 32 bit 95 is D64. With 4 + 2 boxes, bits 6 and 200 have no box and are missing when
// the set is read back.
TEST_F(ChannelChecksTest, SetsReadAndWrittenOverSeveralModels) {
    struct Case {
        const char* name;
        int analog, ip;
        std::vector<uint32_t> in;
        // An all-box is checked only if the set has every channel of its kind: bits 0 to 3 on a 4
        // + 4 model check the analog one and leave the IP one clear.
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
        // The next case makes a group with the same window id in the same host, so this one has to
        // go first.
        DestroyWindow(group);
    }
}

TEST_F(ChannelChecksTest, GetReadsA2AndD1AsBitsOneAndA) {
    const HWND group = MakeGroup(4, 4, kCheckGroupSecondBase);
    SetCheck(group, kCheckGroupSecondBase + kCheckGroupFirstAnalogId + 1, BUTTON_CHECKED);
    SetCheck(group, kCheckGroupSecondBase + kCheckGroupFirstIpId, BUTTON_CHECKED);
    // The third state does not count as checked, so D2 is missing from the set. A2 gives bit 1,
    // and D1 gives bit 4, the first after four analog channels.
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
        // The states expected after the step. The steps build on each other, since the boxes are
        // not reset in between.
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
        // The handlers get the id in the low 16 bits and the notification code above it, and act
        // on code 0 only. After the step with code 5, A1 is clear but the all-analog box is still
        // checked.
        const WPARAM w = static_cast<WPARAM>(s.code) << 16 | static_cast<WPARAM>(s.id);
        // An all-box passes its state to its whole kind, while a single box can only clear its
        // all-box. Checking the last box again does not check the all-box, unlike
        // set_channel_check_set, which works it out from the set.
        if (s.id == kAllA || s.id == kAllD)
            on_channel_all_check(host_, w, 0, 0);
        else
            on_channel_check(host_, w, 0, 0);
        EXPECT_EQ(Check(group, kAllA), s.allA);
        EXPECT_EQ(Check(group, kAllD), s.allD);
        EXPECT_EQ(Check(group, kA1), s.a1);
        EXPECT_EQ(Check(group, kD1), s.d1);
    }
    // The state is passed on as given, the third state included, and reaches the all-boxes as well
    // as the channel boxes.
    set_all_channel_checks(host_, BUTTON_INDETERMINATE, 0);
    for (intptr_t id : {kAllA, kAllD, kA1 + 2, kD1 + 1})
        EXPECT_EQ(Check(group, id), BUTTON_INDETERMINATE) << id;
}

// Analog and IP channels are counted together. With 4 analog channels 12 IP channels still fit, so
// D13 is the first one disabled. With 18 analog channels none fits and the all-IP box is disabled
// too, though the all-analog box stays enabled.
TEST_F(ChannelChecksTest, OnlyTheFirstSixteenChannelsStayEnabled) {
    struct Case {
        const char* name;
        int analog, ip;
        const char* after;
    } cases[] = {
        {"analog and IP share the sixteen", 4, 14,
         "AA=0 A1=0 A2=0 A3=0 A4=0 DA=0 D1=0 D2=0 D3=0 D4=0 D5=0 D6=0 D7=0 D8=0 D9=0 D10=0 "
         "D11=0 D12=0 D13=0x D14=0x"},
        {"analog past 16, every IP box off", 18, 2,
         "AA=0 A1=0 A2=0 A3=0 A4=0 A5=0 A6=0 A7=0 A8=0 A9=0 A10=0 A11=0 A12=0 A13=0 A14=0 "
         "A15=0 A16=0 A17=0x A18=0x DA=0x D1=0x D2=0x"},
        {"IP only", 0, 18,
         "DA=0 D1=0 D2=0 D3=0 D4=0 D5=0 D6=0 D7=0 D8=0 D9=0 D10=0 D11=0 D12=0 D13=0 D14=0 "
         "D15=0 D16=0 D17=0x D18=0x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND group = MakeGroup(c.analog, c.ip);
        // Boxes disabled before are enabled again where they qualify.
        for (intptr_t id : {kCheckGroupAllAnalogId, kCheckGroupFirstAnalogId, kCheckGroupAllIpId,
                            kCheckGroupFirstIpId}) {
            const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
            if (box && box != HWND_INVALID) EnableWindow(box, FALSE);
        }
        enable_first16_channel_checks(host_);
        EXPECT_EQ(Snapshot(group), c.after);
        DestroyWindow(group);
    }
    enable_first16_channel_checks(host_); // without a group: nothing
}

TEST_F(ChannelChecksTest, BoxesFollowTheManualStatus) {
    const manual_status_sources sources{ManualSet, ManualStatus};
    set_manual_status_sources(&sources);
    set_ip_channel_set_source(ManualActive);
    struct Case {
        const char* name;
        int analog, ip;
        big_bit active, manual;
        std::vector<int> recording;
        int kind;
        const char* after; // the boxes start clear but A1 and D1 in the third state
    };
    // Channels outside the manual set keep their state, which is why A1 or D1 can still show 2.
    // Within the set a recording channel is checked and the others get the third state. An all-box
    // is 0 unless every usable channel of its kind is in the set; then it is 1 if one of them
    // records and 2 if none does. IP boxes of inactive channels are disabled, and so is the all-IP
    // box when no channel is active.
    const Case cases[] = {
        Case{"nothing under manual operation",
             3,
             3,
             BitsOf({0, 2}),
             BitsOf({}),
             {},
             kManualRecord,
             "AA=0 A1=2 A2=0 A3=0 DA=0 D1=2 D2=0x D3=0"},
        Case{"every analog channel, A2 recording",
             3,
             3,
             BitsOf({}),
             BitsOf({0, 1, 2}),
             {2},
             kManualRecord,
             "AA=1 A1=2 A2=1 A3=2 DA=0x D1=2x D2=0x D3=0x"},
        Case{"every analog channel, none recording",
             3,
             0,
             BitsOf({}),
             BitsOf({0, 1, 2}),
             {},
             kManualRecord,
             "AA=2 A1=2 A2=2 A3=2"},
        Case{"some analog channels",
             3,
             0,
             BitsOf({}),
             BitsOf({1, 2}),
             {2, 3},
             kManualRecord,
             "AA=0 A1=2 A2=1 A3=1"},
        Case{"snapshot status is asked for the snapshot page",
             2,
             0,
             BitsOf({}),
             BitsOf({0, 1}),
             {1},
             kManualSnapshot,
             "AA=2 A1=2 A2=2"},
        // 12 analog: D1..D4 are channels 13..16, D5 and on are past 16.
        Case{"active IP channels up to 16",
             12,
             6,
             BitsOf({0, 1, 2, 4}),
             BitsOf({12, 13, 14, 16}),
             {14},
             kManualRecord,
             "AA=0 A1=2 A2=0 A3=0 A4=0 A5=0 A6=0 A7=0 A8=0 A9=0 A10=0 A11=0 A12=0 "
             "DA=1 D1=2 D2=1 D3=2 D4=0x D5=0x D6=0x"},
        Case{"an active IP channel outside the set",
             0,
             3,
             BitsOf({0, 1}),
             BitsOf({0}),
             {1},
             kManualRecord,
             "DA=0 D1=1 D2=0 D3=0x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND group = MakeGroup(c.analog, c.ip);
        if (c.analog) SetCheck(group, kCheckGroupFirstAnalogId, BUTTON_INDETERMINATE);
        if (c.ip) SetCheck(group, kCheckGroupFirstIpId, BUTTON_INDETERMINATE);
        // The recording kind keeps its default, so in the snapshot case channel 1 records under
        // the other kind, and both boxes end in the third state.
        g_manual = ManualAnswers{c.active, c.manual, c.recording};
        // In the case with 12 analog channels D1 to D3, bits 12 to 14, are active and in the set,
        // and channel 14 records: D2 and the all-IP box are checked. D4 is disabled as inactive,
        // D5 because it is channel 17.
        set_channel_checks_from_status(host_, c.kind);
        EXPECT_EQ(Snapshot(group), c.after);
        for (int kind : g_manual.askedKinds)
            EXPECT_EQ(kind, c.kind);
        DestroyWindow(group);
    }
    set_manual_status_sources(nullptr);
    set_ip_channel_set_source(nullptr);
}

TEST_F(ChannelChecksTest, TheSimulatedRecorderHasNoChannelUnderManualOperation) {
    const HWND group = MakeGroup(2, 2);
    set_channel_checks_from_status(host_, kManualRecord);
    // With no sources set, no channel is under manual operation and no IP channel is active: the
    // analog boxes stay enabled and clear, the IP boxes are disabled.
    EXPECT_EQ(Snapshot(group), "AA=0 A1=0 A2=0 DA=0x D1=0x D2=0x");
}

TEST_F(ChannelChecksTest, SingleBoxesOfTheSecondGroup) {
    const HWND first = MakeGroup(4, 2);
    const HWND second = MakeGroup(4, 2, kCheckGroupSecondBase);
    constexpr intptr_t kA2 = kCheckGroupSecondBase + kCheckGroupFirstAnalogId + 1;
    set_all_channel_checks(host_, BUTTON_CHECKED, 0);
    set_all_channel_checks(host_, BUTTON_CHECKED, kCheckGroupSecondBase);
    // Neither call runs the all-box rules: clearing A2 leaves the all-analog box checked, and
    // disabling the all-IP box leaves D1 and D2 enabled.
    uncheck_group_item(host_, kA2);
    disable_group_item(host_, kA2);
    disable_group_item(host_, kCheckGroupSecondBase + kCheckGroupAllIpId);
    EXPECT_EQ(Snapshot(second, kCheckGroupSecondBase), "AA=1 A1=1 A2=0x A3=1 A4=1 DA=1x D1=1 D2=1");
    // The group of base 0 has the same ids less 4096: untouched.
    uncheck_group_item(host_, kA2 - kCheckGroupSecondBase);
    // A2 is still checked although its own id was passed: uncheck_group_item works on the second
    // group and has no effect for an id without that base.
    EXPECT_EQ(Snapshot(first), "AA=1 A1=1 A2=1 A3=1 A4=1 DA=1 D1=1 D2=1");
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
        // Cleared before the source is installed, so each test starts without an active IP channel
        // and sets the bits it needs.
        big_bit_zero(&g_checkActive);
        set_ip_channel_set_source(CheckActiveSet);
    }
    void TearDown() override {
        set_ip_channel_set_source(nullptr);
        BoxScriptTest::TearDown();
    }
    int Create(int columns, int filter, const char* allAnalog = "chk_all_analog",
               const char* allIp = "chk_all_ip", intptr_t base = 0) {
        // The columns, the filter, the all-box names and the base vary; the rectangle and the cell
        // come from the "commons" section. The result is the y below the group, or -1 when the
        // arguments are refused.
        return create_channel_check_list(host_, "commons", "chk_group", allAnalog, allIp,
                                         "chk_cell", BUTTON_TYPE_AUTO_3STATE | WSTYLE_VISIBLE, 0, 0,
                                         columns, filter, base);
    }
    // The group's area on the screen.
    RECT ScreenArea(HWND group) {
        RECT rc{};
        GetWindowRect(group, &rc);
        // The rectangle is relative to the host but the golden images are compared on the screen,
        // so the corner is converted and the size carried over.
        int x = rc.left, y = rc.top;
        ClientToScreen(host_, &x, &y);
        return RECT{x, y, x + rc.right - rc.left, y + rc.bottom - rc.top};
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
        // The first case adds up to 144. The IP-only sum lacks the 26 + 8 and is 110, which is
        // more than the minimum of 72. Zero means that no box was made and the group is hidden;
        // the full height means that the content overflows the rectangle and a scroll bar is
        // added.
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
        // The window is made even when the filter leaves no box, so it has to be destroyed in
        // those cases too.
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
    // Zero columns, and below a missing section name, are refused without leaving a group window
    // behind, as the last check shows.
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
    // A1, A6 and A32, then D1: bit 32 is the first IP channel after 32 analog ones.
    for (uint32_t b : {0u, 5u, 31u, 32u})
        big_bit_set(&set, b);
    set_channel_check_set(host_, set);
    Pump();
    ov_test::ExpectMatchesGolden("channel_check_group", ScreenSurface, ScreenArea(group));
}

// A manual record page on a recorder of 20 analog channels: the channels
// under manual operation in the third state, those recording manually
// checked, and everything past channel 16 disabled.
TEST_F(CheckListTest, ManualStatesAndTheSixteenChannelLimitLookRight) {
    UseChannels(20, 4);
    big_bit_set(&g_checkActive, 0);
    const manual_status_sources sources{ManualSet, ManualStatus};
    set_manual_status_sources(&sources);
    // Bits 0 to 19 are the analog channels and bit 20 is D1, the one active IP channel. Channels
    // 2, 5 and 18 record; 18 lies past the limit, so its box is among the disabled ones.
    g_manual = ManualAnswers{
        g_checkActive,
        BitsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
        {2, 5, 18}};
    ASSERT_GT(Create(8, kCheckFilterAll), 0);
    const HWND group = GetDlgItem(host_, kCheckGroupWindowId);
    set_channel_checks_from_status(host_, kManualRecord);
    // Both calls decide which boxes are enabled, so the limit comes last: A17 to A20 end up
    // disabled, and so does D1, which is active but is channel 21.
    enable_first16_channel_checks(host_);
    set_manual_status_sources(nullptr);
    Pump();
    ov_test::ExpectMatchesGolden("channel_check_group_manual", ScreenSurface, ScreenArea(group));
}

// The search page's second group, scrolled to its IP rows: its analog rows
// hidden and the IP rows moved up into their place, then shown and moved back.
TEST_F(CheckListTest, TheIpRowsMoveUpWhileTheAnalogRowsAreHidden) {
    constexpr intptr_t kBase = kCheckGroupSecondBase;
    constexpr intptr_t kAllA = kBase + kCheckGroupAllAnalogId, kAllD = kBase + kCheckGroupAllIpId;
    constexpr intptr_t kA1 = kBase + kCheckGroupFirstAnalogId, kD1 = kBase + kCheckGroupFirstIpId;
    UseChannels(32, 16);
    ASSERT_GT(Create(8, kCheckFilterAll, "chk_all_analog", "chk_all_ip", kBase), 0);
    const HWND group = GetDlgItem(host_, kBase + kCheckGroupWindowId);
    ASSERT_NE(group, HWND_NULL);
    auto content = [&](int message) { return static_cast<int>(SendMessage(group, message, 0, 0)); };
    const int height = content(SCROLLWND_GET_CONTENT_HEIGHT);
    // Scrolled to the end so that the return of the view to the top can be seen later. The
    // assertion that follows makes sure the group was long enough to scroll at all.
    SendMessage(group, SCROLLWND_SET_CONTENT_POS, 0, height);
    ASSERT_GT(content(SCROLLWND_GET_CONTENT_Y), 0);
    auto box = [&](intptr_t id) {
        return static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
    };
    auto rect = [&](intptr_t id) {
        RECT rc{};
        GetWindowRect(box(id), &rc);
        return rc;
    };
    auto visible = [&](intptr_t id) { return IsWindowVisible(box(id)) != 0; };
    // These positions lie within the content and do not depend on the scroll position: A1's top is
    // compared again once the view is back at 0, and must be the same.
    const RECT allA = rect(kAllA), allD = rect(kAllD), a1 = rect(kA1), d4 = rect(kD1 + 3);
    // The page moves the IP part up by the distance between the two all-boxes.
    const int offset = allD.top - allA.top;

    // The all-box is passed separately because its id lies outside the run of channel ids. The
    // range ends at the largest possible analog id, so the caller needs no channel count.
    show_channel_check_range(host_, kAllA, kA1, kA1 + kCheckGroupMaxAnalog - 1, SW_HIDE);
    // Takes no base: it moves the all-IP box and the IP rows of the second group, upwards for a
    // negative distance.
    move_channel_check_rows(host_, -offset);
    for (intptr_t id : {kAllA, kA1, kA1 + 7})
        EXPECT_FALSE(visible(id)) << id;
    for (intptr_t id : {kAllD, kD1, kD1 + 3})
        EXPECT_TRUE(visible(id)) << id;
    EXPECT_EQ(rect(kAllD).top, allA.top);
    EXPECT_EQ(rect(kD1 + 3).top, d4.top - offset);
    EXPECT_EQ(rect(kD1 + 3).left, d4.left);
    EXPECT_EQ(rect(kD1 + 3).bottom - rect(kD1 + 3).top, d4.bottom - d4.top);
    EXPECT_EQ(rect(kA1).top, a1.top); // the analog boxes stay where they are
    // The content shrinks with the rows: the view is back at their top and
    // does not scroll into an empty area.
    EXPECT_EQ(content(SCROLLWND_GET_CONTENT_Y), 0);
    EXPECT_LT(content(SCROLLWND_GET_CONTENT_HEIGHT), height);
    Pump();
    ov_test::ExpectMatchesGolden("channel_check_group_ip_moved_up", ScreenSurface,
                                 ScreenArea(group));

    // Moves are relative, so the opposite distance has to be applied exactly once to bring back
    // both the places and the content height.
    move_channel_check_rows(host_, offset);
    show_channel_check_range(host_, kAllA, kA1, kA1 + kCheckGroupMaxAnalog - 1, SW_SHOWNORMAL);
    EXPECT_TRUE(visible(kAllA));
    EXPECT_TRUE(visible(kA1 + 7));
    EXPECT_EQ(rect(kAllD).top, allD.top);
    EXPECT_EQ(rect(kD1 + 3).top, d4.top);
    EXPECT_EQ(content(SCROLLWND_GET_CONTENT_HEIGHT), height);

    // An empty range hides the extra box even when showing.
    show_channel_check_range(host_, kAllD, kD1 + 1, kD1, SW_SHOW);
    // The first id, D2, lies above the last, D1, so the range is empty. The all-IP box is then
    // hidden despite SW_SHOW, while D1, which is not in the range, keeps its state.
    EXPECT_FALSE(visible(kAllD));
    EXPECT_TRUE(visible(kD1));
    // Without the second group nothing happens.
    DestroyWindow(group);
    show_channel_check_range(host_, kAllA, kA1, kA1 + 1, SW_HIDE);
    move_channel_check_rows(host_, 10);
}

} // namespace
} // namespace dialogs_test
