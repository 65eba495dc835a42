// The custom stream protocol dialog as the camera pages open it, and the
// hot-spare working-mode page as System -> Hot Spare opens it, over a
// recorder that records the writes.
#include <cstring>
#include <string>
#include <vector>

#include "app/core/camera_hooks.h"
#include "app/core/network_hooks.h"
#include "app/core/settings_page.h"
#include "app/network/clientspareset.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "tests/app_network/netsvc_fixture.h"

namespace netsvc_test {
namespace {

// ---- Custom stream protocols

constexpr intptr_t kEntry = 20496, kName = 20497, kMainType = 20506, kMainPort = 20508,
                   kMainPath = 20509, kSubOn = 20511, kSubType = 20512, kSubPath = 20515;

// Matches only the exact four characters of "Mine". The length test comes first, so a longer name
// such as "Mine2" (length 5) counts as free. The third argument is ignored.
int NameInUse(const char* name, int length, int) {
    return length == 4 && strncmp(name, "Mine", 4) == 0;
}

// Replaces one camera hook for the length of each test. Both tables are static, so the addresses
// given to set_camera_hooks stay valid after the fixture object is gone, saved_ included, which is
// still the one set when TearDown ends.
class CustomProtocolTest : public NetsvcTest {
  protected:
    void SetUp() override {
        NetsvcTest::SetUp();
        // Copies the whole table before changing it: every hook but the name check keeps its
        // current function, and TearDown has the unchanged set to put back.
        saved_ = area_camera();
        camera_hooks hooks = saved_;
        hooks.is_protocol_name_used = NameInUse;
        hooks_ = hooks;
        set_camera_hooks(&hooks_);
    }
    void TearDown() override {
        set_camera_hooks(&saved_);
        NetsvcTest::TearDown();
    }
    // Looked up at each call, not kept, because the dialog does not exist until Run opens it.
    // Steps therefore call this when they run, not when they are built.
    HWND Dialog() const { return LastHosted(live_); }
    // Runs the dialog; the steps run inside it (and inside its boxes).
    void Run(std::vector<std::function<void()>> steps) {
        // All steps are queued and the first is posted before the dialog opens, since they run
        // while open_custom_protocols is still on the stack. A list must thus end with a step that
        // closes the dialog, as Cancel or OK does.
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(live_);
        area_network().open_custom_protocols(live_);
        ov_test::Settle();
        // Drops steps that never ran, so that they cannot fire in a later dialog.
        Steps().clear();
    }
    // A step that posts a command, so that what it opens runs the next steps.
    std::function<void()> Post(intptr_t id) {
        // Posting lets this step return before the command is handled. A sent command would hold
        // the step open until the box it raises had closed, yet closing that box is the work of a
        // later step.
        return [this, id] { PostMessage(Dialog(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    // A step that reads the box on top and closes it.
    std::function<void()> Read(std::string* text) {
        // The string is filled when the step runs, so it must outlive Run.
        return [this, text] {
            const HWND box = TopDialog();
            // A failed ASSERT returns from this lambda only; the remaining steps and the test body
            // go on.
            ASSERT_TRUE(box && box != Dialog());
            // Takes the caption of a child whose ID is zero or below, which leaves out buttons
            // with positive IDs such as OK. If several children qualify, the last one wins.
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) *text = GetWindowCaption(h);
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        };
    }

    static camera_hooks saved_;
    static camera_hooks hooks_;
};
camera_hooks CustomProtocolTest::saved_{};
camera_hooks CustomProtocolTest::hooks_{};

// The stream bits 0x5 have two bits set, 0 and 2, and the type list is expected to hold two rows,
// both reading RTSP with the number 1.
TEST_F(CustomProtocolTest, OffersSixteenEntriesAndTheStreamTypesOfTheRecorder) {
    Double().stream_bits = 0x5;
    std::vector<std::pair<int, std::string>> entries, types;
    bool focusOnCancel = false;
    Run({[&] {
             entries = ItemsOf(GetDlgItem(Dialog(), kEntry));
             types = ItemsOf(GetDlgItem(Dialog(), kMainType));
             focusOnCancel = Focused(Dialog()) == DIALOG_ID_CANCEL;
         },
         Post(DIALOG_ID_CANCEL)});
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries.front().second, Caption("managefac", "custom_fac_title") + " 1");
    // Entries are numbered from 0, so the last of sixteen carries 15.
    EXPECT_EQ(entries.back(), (std::pair<int, std::string>{15, entries.back().second}));
    EXPECT_EQ(types, (std::vector<std::pair<int, std::string>>{{1, "RTSP"}, {1, "RTSP"}}));
    EXPECT_TRUE(focusOnCancel);
    EXPECT_TRUE(Double().writes.empty());
}

// Follows one edit through a refused name, a switch to entry 2 and back, and an Apply that fails.
// "Cam" must survive the switch inside the dialog, because no write has carried it to the recorder
// yet.
TEST_F(CustomProtocolTest, ANameInUseIsRefusedAndAnEntrySwitchWritesNothing) {
    custom_protocol_entry& stored = Double().protocols[0];
    strcpy(stored.sub_path, "/stored/sub");
    stored.sub_port = 8554;
    Double().protocol_read_answer = -1;
    std::string conflict, applied;
    int focus = 0;
    std::vector<std::string> switchWrites;
    std::string otherName, backName;
    // Starts as true so that the check fails if the step that sets it never runs.
    bool subFieldsOn = true;
    Run({[&] { Type(Dialog(), kName, "Mine"); }, Post(DIALOG_ID_OK), Read(&conflict),
         [&] {
             focus = Focused(Dialog());
             Type(Dialog(), kName, "Cam");
             Type(Dialog(), kMainPort, "554");
             Type(Dialog(), kMainPath, "/live");
             Click(Dialog(), kSubOn, false);
             subFieldsOn = Enabled(Dialog(), kSubType) || Enabled(Dialog(), kSubPath);
             Choose(Dialog(), kEntry, 2);
             otherName = TextOf(Dialog(), kName);
             Choose(Dialog(), kEntry, 0);
             backName = TextOf(Dialog(), kName);
             // Copied before Apply is posted; otherwise the table write that Apply makes would be
             // counted against the entry switch.
             switchWrites = Double().writes;
         },
         Post(kPageApplyId), Read(&applied), Post(DIALOG_ID_CANCEL)});
    EXPECT_EQ(conflict, Caption("managefac", "err_name_confict"));
    EXPECT_EQ(focus, kName);
    EXPECT_FALSE(subFieldsOn);
    EXPECT_TRUE(switchWrites.empty());
    // An entry the recorder could not give shows empty, not the one before.
    EXPECT_EQ(otherName, "");
    EXPECT_EQ(backName, "Cam");
    EXPECT_EQ(applied, SaveFailed(-1));
    // A failed table write ends the save: the write of the single entry, which follows when the
    // table is taken, must be absent here.
    EXPECT_EQ(Double().writes, std::vector<std::string>{"protocols"});
    // The whole table goes out, although only entry 0 was edited.
    ASSERT_EQ(Double().written_table.size(), 16u);
    const custom_protocol_entry& w = Double().written_table[0];
    EXPECT_STREQ(w.name, "Cam");
    EXPECT_EQ(w.main_on, 1);
    EXPECT_EQ(w.main_port, 554u);
    EXPECT_STREQ(w.main_path, "/live");
    // The sub stream is off: its fields stay as stored.
    EXPECT_EQ(w.sub_on, 0);
    EXPECT_STREQ(w.sub_path, "/stored/sub");
    EXPECT_EQ(w.sub_port, 8554u);
}

// Apply and OK each write the table and then entry 0, the one shown, which gives four records in
// that order. OK writes again even though Apply has just saved and is disabled.
TEST_F(CustomProtocolTest, ATableTheRecorderTakesIsFollowedByTheShownEntry) {
    Double().write_answer = 0;
    bool applyAfter = true;
    Run({[&] { Type(Dialog(), kName, "Cam"); }, Post(kPageApplyId),
         [&] { applyAfter = ApplyEnabled(Dialog()); }, Post(DIALOG_ID_OK)});
    EXPECT_FALSE(applyAfter);
    EXPECT_EQ(Double().writes,
              (std::vector<std::string>{"protocols", "protocol 0", "protocols", "protocol 0"}));
    // OK closes the dialog itself once the save succeeds, so this list needs no Cancel step.
    EXPECT_FALSE(IsWindow(Dialog()) && IsDialog(Dialog()));
}

// ---- Hot spare

constexpr intptr_t kNormal = 24577, kSpare = 24578, kEnable = 24579, kAddress = 24580,
                   kPassword = 24581, kStatus = 24582, kTip = 24583;

class HotSpareTest : public NetsvcTest {};

// Walks one page through both modes and back. Choosing spare mode hides the spare's fields, while
// clearing the enable tick in normal mode leaves address and password disabled.
TEST_F(HotSpareTest, OpensInNormalModeWithTheStoredSpareAndPollsItsStatus) {
    hot_spare_record& r = Double().spare;
    r.enabled = 1;
    strcpy(r.address, "192.0.2.7");
    strcpy(r.password, "spare-pw");
    WithSparePage([&](HWND tab) {
        EXPECT_TRUE(Ticked(tab, kNormal));
        EXPECT_FALSE(Ticked(tab, kSpare));
        EXPECT_TRUE(Ticked(tab, kEnable));
        EXPECT_TRUE(Enabled(tab, kAddress));
        EXPECT_EQ(TextOf(tab, kAddress), "192.0.2.7");
        EXPECT_EQ(TextOf(tab, kPassword), "spare-pw");
        EXPECT_TRUE(GetWindowStyle(GetDlgItem(tab, kPassword)) & EDIT_STYLE_PASSWORD);
        EXPECT_EQ(TextOf(tab, kStatus), Caption("clientspareset", "disconnect"));
        EXPECT_FALSE(ApplyEnabled(tab));
        EXPECT_TRUE(IsTimerInstalled(tab, kSpareStatusTimer));
        Click(tab, kSpare, true);
        EXPECT_FALSE(Ticked(tab, kNormal));
        for (intptr_t id : {kEnable, kAddress, kPassword, kStatus, kTip})
            EXPECT_FALSE(Shown(tab, id)) << id;
        EXPECT_TRUE(ApplyEnabled(tab));
        Click(tab, kNormal, true);
        EXPECT_FALSE(Ticked(tab, kSpare));
        EXPECT_TRUE(Shown(tab, kTip));
        Click(tab, kEnable, false);
        EXPECT_FALSE(Enabled(tab, kAddress));
        EXPECT_FALSE(Enabled(tab, kPassword));
        // A removal the recorder takes: the next look finds no spare.
        Double().write_answer = 0;
        // The stored spare is enabled and the tick is now off, so Apply turns into a removal. No
        // box may appear when it succeeds.
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        EXPECT_EQ(Double().writes, std::vector<std::string>{"remove spare"});
        // Sending the timer message runs the status poll at once, without waiting for the real
        // timer to fire.
        SendMessage(tab, WMSG_TIMER, kSpareStatusTimer, 0);
        EXPECT_EQ(TextOf(tab, kStatus), "");
    });
}

// The working-mode frame surrounds its layout rectangle, or the whole tab
// when the layout lacks it: its edge drawn over the ground, its inside filled
// as a control is, and nothing outside it.
TEST_F(HotSpareTest, TheWorkingModeFrameFallsBackToTheWholeTab) {
    WithSparePage([&](HWND tab) {
        RECT client{};
        GetClientRect(tab, &client);
        const RECT rect = settings_page_view_frame("clientspareset", "work_mode_rect");
        // Keeps the two cases apart: with the layout rectangle off the left edge, a frame drawn
        // round the whole tab by mistake would be caught by the pixel check just left of it.
        ASSERT_GT(rect.left, client.left);
        struct Case {
            const char* key;
            RECT framed;
        } const cases[] = {{"work_mode_rect", rect}, {"no_such_rect", client}};
        // A marker colour: a pixel that still has it was not drawn on.
        constexpr uint32_t kGround = 0x123456;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            // Each case gets a fresh memory DC the size of the tab, so the frame of the first
            // cannot pass for that of the second.
            const HDC dc = CreateCompatibleDCEx(HDC_SCREEN, client.right, client.bottom);
            ASSERT_NE(dc, HDC_INVALID);
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, kGround);
            FillBox(dc, 0, 0, client.right, client.bottom);
            clientspareset_draw_mode_frame(tab, dc, "clientspareset", c.key);
            const int midY = (c.framed.top + c.framed.bottom) / 2;
            const int midX = (c.framed.left + c.framed.right) / 2;
            EXPECT_NE(GetPixel(dc, c.framed.left, midY), kGround);
            // The bottom of a rectangle is exclusive, so its last row is bottom - 1: for top 10
            // and bottom 50 that is row 49, with midY at 30.
            EXPECT_NE(GetPixel(dc, midX, c.framed.bottom - 1), kGround);
            EXPECT_EQ(GetPixel(dc, midX, midY), WinElementColors[WEC_BKC_CONTROL_NORMAL]);
            // The fallback frame starts at column 0 and has no pixel to its left to test.
            if (c.framed.left > 0) EXPECT_EQ(GetPixel(dc, c.framed.left - 1, midY), kGround);
            DeleteMemDC(dc);
        }
    });
}

// Each row sets the stored state and the user's choices, then lists what Apply may write. A row
// with no writes stops before the recorder is asked: the password is missing, or the question was
// answered 'n'.
TEST_F(HotSpareTest, EveryRefusalIsToldAndKeepsApplyEnabled) {
    struct Case {
        const char* name;
        bool stored, spare_mode, enable;
        const char* password;
        int answer; // the letter for the question, 0 none
        std::vector<std::string> writes;
        // Zero means that the focus is not checked for this row.
        int focus;
        bool told_failure;
    } const cases[] = {
        {"no password", false, false, true, "", 0, {}, kPassword, false},
        {"spare refused", false, false, true, "pw", 0, {"spare"}, 0, true},
        {"removal refused", true, false, false, "", 0, {"remove spare"}, 0, true},
        {"switch declined", false, true, false, "", 'n', {}, 0, false},
        {"switch refused", false, true, false, "", 'y', {"work mode 1"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Double().spare.enabled = c.stored;
        WithSparePage([&](HWND tab) {
            if (c.spare_mode) Click(tab, kSpare, true);
            Click(tab, kEnable, c.enable);
            Type(tab, kPassword, c.password);
            Double().writes.clear();
            // The letter answers the first box only. In "switch refused" the 'y' goes to the
            // question, the recorder then refuses "work mode 1", and the failure is the last box.
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); }, {c.answer, 0, 0});
            EXPECT_EQ(Double().writes, c.writes);
            EXPECT_TRUE(ApplyEnabled(tab));
            EXPECT_EQ(GetPowerKeyDownFlag(), 0);
            if (c.focus) EXPECT_EQ(Focused(tab), c.focus);
            if (c.told_failure) EXPECT_EQ(boxes.back(), SaveFailed(-1));
            if (c.answer) EXPECT_EQ(boxes.front(), Caption("clientspareset", "normal_to_spare"));
        });
    }
}

TEST_F(HotSpareTest, ASwitchTheRecorderTakesEndsInTheRebootWindow) {
    Double().work_mode_answer = SIM_SPARE_SWITCH_REBOOTS;
    WithSparePage([&](HWND tab) {
        Click(tab, kSpare, true);
        bool frameDisabled = false, rebooting = false;
        // The first step accepts the question, which lets the switch go on to the second step's
        // window.
        Steps().push_back([&] { SendMessage(TopDialog(), WMSG_CHAR, 'y', 0); });
        Steps().push_back([&] {
            const HWND hint = TopDialog();
            rebooting = hint != 0;
            // Must be read while the hint is still open, because closing it enables the frame
            // again, as checked below.
            frameDisabled = !IsWindowEnabled(kSystemArea.state->frame);
            if (hint) SendMessage(hint, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(live_);
        Command(tab, kPageApplyId);
        ov_test::Settle();
        Steps().clear();
        EXPECT_TRUE(rebooting);
        EXPECT_TRUE(frameDisabled);
        EXPECT_TRUE(IsWindowEnabled(kSystemArea.state->frame));
        EXPECT_EQ(Double().writes, std::vector<std::string>{"work mode 1"});
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
    });
}

// A switch the recorder takes without a restart leaves a spare, for which
// Apply sends nothing: another mode chosen then is refused and told, and
// Apply stays; choosing spare mode again is what the recorder has.
TEST_F(HotSpareTest, AsASpareApplyClaimsNoSaveItDidNotSend) {
    Double().work_mode_answer = 0;
    WithSparePage([&](HWND tab) {
        Click(tab, kSpare, true);
        // The question is the only box, so a switch that is taken without a restart reports no
        // failure.
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }, {'y', 0}),
                  std::vector<std::string>{Caption("clientspareset", "normal_to_spare")});
        EXPECT_FALSE(ApplyEnabled(tab));
        // Cleared after the switch, so the last check covers only what Apply does once the
        // recorder is a spare.
        Double().writes.clear();
        Click(tab, kNormal, true);
        // The plain failure text, without an error code, since no request was sent that could have
        // returned one.
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }),
                  std::vector<std::string>{Caption("commons", "savefailed")});
        EXPECT_TRUE(ApplyEnabled(tab));
        Click(tab, kSpare, true);
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        EXPECT_FALSE(ApplyEnabled(tab));
        EXPECT_TRUE(Double().writes.empty());
    });
}

} // namespace
} // namespace netsvc_test
