// The resolution selection and the restore countdown over the real layout:
// the rows the capability asks for with positions as item values, Next
// writing the chosen positions and opening the countdown when the main
// output's resolution changed, the refused VGA change, the countdown's
// seconds on the test clock (15 down to 1, the revert on the 16th tick, also
// without its text), Cancel and Keep, and which bytes revert and keep touch
// by the main display index. What a test does while a modal dialog runs is a
// script of steps (support/dialogs_fixture.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/resolution_select.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/preview.h"
#include "sim/device.h"
#include "support/dialog_steps.h"

namespace dialogs_test {
namespace {

// The outputs a test's capability record has.
enum class Outputs { kSingle, kBoth, kCombined };

class CountdownTest : public DialogScriptTest<resolution_restore_window> {
  protected:
    void SetUp() override {
        DialogScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        sim_get_output_config(0, &original_);
        main_ = MainDisplayIndex;
        aux_ = AuxDisplayIndex;
    }
    void TearDown() override {
        MainDisplayIndex = main_;
        AuxDisplayIndex = aux_;
        sim_set_output_config(0, &original_);
        set_saved_resolution({0, 0});
        OutputSwitchReady = 0;
        reset_live_view_state();
        reset_display_states();
        DialogScriptTest::TearDown();
    }
    void Use(Outputs outputs, int mainIndex) {
        custom_.hdmi_out = 1;
        custom_.vga_out = outputs == Outputs::kSingle ? 0 : 1;
        custom_.display_features = outputs == Outputs::kCombined ? 1 : 0;
        g_dev_ability = &custom_;
        MainDisplayIndex = mainIndex;
    }
    // The configuration's VGA and HDMI positions.
    static void SetResolutions(int vga, int hdmi) {
        output_config c{};
        sim_get_output_config(0, &c);
        c.vga_resolution = static_cast<uint8_t>(vga);
        c.hdmi_resolution = static_cast<uint8_t>(hdmi);
        sim_set_output_config(0, &c);
    }
    static std::pair<int, int> Resolutions() {
        output_config c{};
        sim_get_output_config(0, &c);
        return {c.vga_resolution, c.hdmi_resolution};
    }
    int RunCountdown(std::vector<Step> steps) {
        return Run(std::move(steps), resolution_restore_open);
    }
    output_config original_{};
    int main_ = 2;
    int aux_ = 3;
};

// The line shows 15 .. 1 on successive seconds and the 16th tick brings the
// saved resolution back; the seconds are counted without the line's text too.
TEST_F(CountdownTest, CountsFifteenSecondsThenReverts) {
    for (bool withText : {true, false}) {
        SCOPED_TRACE(withText);
        Use(Outputs::kBoth, 2);
        set_saved_resolution({1, 2});
        SetResolutions(1, 4);
        std::unique_ptr<CaptionSwap> gone;
        if (!withText)
            gone = std::make_unique<CaptionSwap>(kResolutionSection, "resolution_restore", nullptr);
        std::vector<std::string> texts;
        std::vector<int> seconds;
        bool hiddenAtFirst = false, switching = true;
        std::vector<Step> steps{[&] {
            hiddenAtFirst =
                !IsWindowVisible(GetDlgItem(resolution_restore_window(), kRestoreTextId));
            switching = OutputSwitchAllowed != 0;
            Advance(1000);
        }};
        for (int i = 0; i < kRestoreSeconds; ++i)
            steps.push_back([&] {
                texts.push_back(
                    GetWindowCaption(GetDlgItem(resolution_restore_window(), kRestoreTextId)));
                seconds.push_back(resolution_restore_seconds());
                Advance(1000);
            });
        bool openAfter = true;
        steps.push_back([&] { openAfter = IsOpenDialog(resolution_restore_window()); });
        EXPECT_EQ(RunCountdown(steps), 0);
        EXPECT_TRUE(hiddenAtFirst);
        EXPECT_FALSE(switching) << "no output switch during the countdown";
        ASSERT_EQ(texts.size(), static_cast<size_t>(kRestoreSeconds));
        for (int i = 0; i < kRestoreSeconds; ++i) {
            EXPECT_EQ(seconds[i], i + 1);
            const std::string shown = withText ? "The previous resolution returns in " +
                                                     std::to_string(kRestoreSeconds - i) + " s."
                                               : "";
            EXPECT_EQ(texts[i], shown) << i;
        }
        EXPECT_FALSE(openAfter) << "the 16th tick closed it";
        EXPECT_EQ(Resolutions(), std::make_pair(1, 2)) << "reverted";
        EXPECT_NE(OutputSwitchAllowed.load(), 0);
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
    }
}

// Revert (Cancel) writes the saved resolutions back at once, Keep makes the
// current ones the saved ones; both touch the main output's bytes only.
TEST_F(CountdownTest, RevertAndKeepFollowTheMainDisplay) {
    struct Case {
        Outputs outputs;
        int mainIndex;
        std::pair<int, int> reverted; // saved (1, 2) over current (4, 5)
        saved_resolution kept;        // current (4, 5) over saved (1, 2)
    } const cases[] = {
        {Outputs::kBoth, 2, {4, 2}, {1, 5}},     {Outputs::kBoth, 3, {1, 5}, {4, 2}},
        {Outputs::kCombined, 2, {1, 2}, {4, 5}}, {Outputs::kCombined, 3, {1, 2}, {4, 5}},
        {Outputs::kSingle, 3, {1, 5}, {4, 2}},   {Outputs::kSingle, 2, {4, 5}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.outputs)) + "/" +
                     std::to_string(c.mainIndex));
        Use(c.outputs, c.mainIndex);
        set_saved_resolution({1, 2});
        SetResolutions(4, 5);
        EXPECT_EQ(RunCountdown({Command(kRestoreRevertId)}), 0);
        EXPECT_EQ(Resolutions(), c.reverted);
        set_saved_resolution({1, 2});
        SetResolutions(4, 5);
        EXPECT_EQ(RunCountdown({Command(kRestoreKeepId)}), 0);
        EXPECT_EQ(Resolutions(), std::make_pair(4, 5)) << "kept as it is";
        EXPECT_EQ(get_saved_resolution().vga, c.kept.vga);
        EXPECT_EQ(get_saved_resolution().hdmi, c.kept.hdmi);
    }
    // Kept values are what a later revert returns to.
    Use(Outputs::kCombined, 2);
    SetResolutions(3, 3);
    EXPECT_EQ(RunCountdown({Command(kRestoreKeepId)}), 0);
    SetResolutions(0, 0);
    EXPECT_EQ(RunCountdown({Command(kRestoreRevertId)}), 0);
    EXPECT_EQ(Resolutions(), std::make_pair(3, 3));
}

// Keep refreshes the display's context three more times where the
// capability word at byte 812 has bit 0x200 (for calls of such boards).
TEST_F(CountdownTest, KeepRefreshesThreeMoreTimesWhereTheRecorderAsks) {
    constexpr uint32_t kMoreCalls = 0x200;
    int refreshes[2] = {0, 0};
    for (bool more : {false, true}) {
        SCOPED_TRACE(more);
        Use(Outputs::kBoth, 2);
        custom_.features3 = more ? custom_.features3 | kMoreCalls : custom_.features3 & ~kMoreCalls;
        int before = 0;
        EXPECT_EQ(
            RunCountdown({[&] { before = display_context_refreshes(); }, Command(kRestoreKeepId)}),
            0);
        refreshes[more] = display_context_refreshes() - before;
    }
    EXPECT_GE(refreshes[0], 1);
    EXPECT_EQ(refreshes[1] - refreshes[0], 3);
}

HWND Selection() {
    return resolutionsel_window();
}

// A command to the selection (the fixture's own steps act on the countdown).
Step SelectionCommand(intptr_t id) {
    return [id] { PostMessage(Selection(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
}

std::vector<std::string> ItemTexts(HWND combo) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

using SelectionTest = CountdownTest;

// The rows by the capability: their lists, their chosen positions, the
// HDMI row right below the VGA row, the focus on Next; Exit changes nothing.
TEST_F(SelectionTest, RowsFollowTheCapability) {
    mode_list_entry vga[SIM_MODE_LIST_ENTRIES], hdmi[SIM_MODE_LIST_ENTRIES];
    for (auto* list : {vga, hdmi})
        for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i)
            list[i].id = -1;
    sim_get_vga_display_modes(vga, 2);
    sim_get_hdmi_display_modes(hdmi, 1);
    auto texts = [](const mode_list_entry* list) {
        std::vector<std::string> t;
        for (int i = 0; i < SIM_MODE_LIST_ENTRIES && list[i].id != -1; ++i)
            t.emplace_back(list[i].text);
        return t;
    };
    struct Case {
        Outputs outputs;
        const mode_list_entry* first;
        int firstAt;
        bool second;
    } const cases[] = {
        {Outputs::kSingle, vga, 2, false},
        {Outputs::kBoth, vga, 2, true},
        {Outputs::kCombined, vga, 3, false}, // one row for both, of the VGA modes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outputs));
        Use(c.outputs, 2);
        SetResolutions(2, 3);
        std::vector<std::string> firstItems, secondItems;
        int firstAt = -1, secondAt = -1, rowStep = -1;
        bool nextFocused = false;
        EXPECT_EQ(Run({[&] {
                           const HWND a = GetDlgItem(Selection(), kResolutionFirstId);
                           const HWND b = GetDlgItem(Selection(), kResolutionHdmiId);
                           firstItems = ItemTexts(a);
                           firstAt = static_cast<int>(SendMessage(a, COMBO_GET_CUR_INDEX, 0, 0));
                           if (IsWindow(b)) {
                               secondItems = ItemTexts(b);
                               secondAt =
                                   static_cast<int>(SendMessage(b, COMBO_GET_CUR_INDEX, 0, 0));
                               RECT ra{}, rb{};
                               GetWindowRect(a, &ra);
                               GetWindowRect(b, &rb);
                               rowStep = rb.top - ra.top;
                           }
                           nextFocused = GetFocusChild(Selection()) ==
                                         GetDlgItem(Selection(), kResolutionNextId);
                       },
                       SelectionCommand(kResolutionExitId)},
                      resolutionsel_create),
                  0);
        EXPECT_EQ(firstItems, texts(c.first));
        EXPECT_EQ(firstAt, c.firstAt);
        EXPECT_EQ(secondItems, c.second ? texts(hdmi) : std::vector<std::string>{});
        EXPECT_EQ(secondAt, c.second ? 3 : -1);
        ControlResource* row = nullptr;
        GetControlResource(kResolutionSelSection, "resolution_vga", &row);
        if (c.second) EXPECT_EQ(rowStep, row->h) << "right below";
        EXPECT_TRUE(nextFocused);
        EXPECT_EQ(Resolutions(), std::make_pair(2, 3)) << "Exit writes nothing";
    }
}

// The selection opens the start-up road: from then on the output switch
// and the output key may act (SwitchDispDev refuses before).
TEST_F(SelectionTest, OpeningArmsTheOutputSwitch) {
    Use(Outputs::kBoth, 2);
    OutputSwitchReady = 0;
    EXPECT_EQ(Run({SelectionCommand(kResolutionExitId)}, resolutionsel_create), 0);
    EXPECT_EQ(OutputSwitchReady.load(), 1);
}

// Next writes the chosen positions; a change of the main output's
// resolution opens the countdown, whose revert brings the old one back.
TEST_F(SelectionTest, NextWritesThePositionsAndAChangeOpensTheCountdown) {
    Use(Outputs::kBoth, 2);
    SetResolutions(0, 0);
    bool counted = false;
    EXPECT_EQ(
        Run({[] {
                 SendDlgItemMessage(Selection(), kResolutionFirstId, COMBO_SET_CUR_INDEX, 1, 0);
                 SendDlgItemMessage(Selection(), kResolutionHdmiId, COMBO_SET_CUR_INDEX, 4, 0);
             },
             SelectionCommand(kResolutionNextId),
             [&] {
                 counted = IsOpenDialog(resolution_restore_window());
                 EXPECT_EQ(Resolutions(), std::make_pair(1, 4));
                 PostMessage(resolution_restore_window(), WMSG_COMMAND, kRestoreRevertId, 0);
             }},
            resolutionsel_create),
        0);
    EXPECT_TRUE(counted);
    EXPECT_EQ(Resolutions(), std::make_pair(1, 0)) << "the main output's HDMI came back";
    EXPECT_EQ(live_view_values().resolution_restore_requested, 0);

    // The VGA output alone changed: not the main output's, no countdown.
    SetResolutions(0, 0);
    EXPECT_EQ(
        Run({[] { SendDlgItemMessage(Selection(), kResolutionFirstId, COMBO_SET_CUR_INDEX, 2, 0); },
             SelectionCommand(kResolutionNextId)},
            resolutionsel_create),
        0);
    EXPECT_EQ(Resolutions(), std::make_pair(2, 0));
}

// The VGA output of an auxiliary display that shows something else keeps
// its resolution: a warning, the old position back, the dialog open.
TEST_F(SelectionTest, AVgaChangeOnABusyAuxiliaryDisplayIsRefused) {
    Use(Outputs::kBoth, 2);
    AuxDisplayIndex = 3;
    set_preview_mode(3, PREVIEW_MODE_PLAYBACK);
    SetResolutions(2, 0);
    std::string said;
    int back = -1;
    EXPECT_EQ(
        Run({[] { SendDlgItemMessage(Selection(), kResolutionFirstId, COMBO_SET_CUR_INDEX, 4, 0); },
             SelectionCommand(kResolutionNextId), [&] { AnswerBoxOver(Selection(), 0, &said); },
             [&] {
                 back = static_cast<int>(SendDlgItemMessage(Selection(), kResolutionFirstId,
                                                            COMBO_GET_CUR_INDEX, 0, 0));
             },
             SelectionCommand(kResolutionExitId)},
            resolutionsel_create),
        0);
    EXPECT_EQ(said, LayoutText(kResolutionSelSection, "resolution_vga_hint"));
    EXPECT_EQ(back, 2);
    EXPECT_EQ(Resolutions(), std::make_pair(2, 0));
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

TEST_F(SelectionTest, LookLikeARecordersDialogsInBothLanguages) {
    struct Case {
        int language;
        const char* selection;
        const char* countdown;
    } const cases[] = {{1, "resolutionsel_en", "resolution_en"},
                       {2, "resolutionsel_zh", "resolution_zh"}};
    auto Picture = [](HWND window, const char* name) {
        UpdateTree(window);
        RECT rc{};
        GetWindowRect(window, &rc);
        ov_test::RgbImage image = CaptureScreen(rc);
        SaveScreenshot(name, image);
        return image;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        RestartIn(c.language);
        Use(Outputs::kBoth, 2);
        SetResolutions(0, 0);
        ov_test::RgbImage selection, countdown;
        Run({[] {}, [&] { selection = Picture(Selection(), c.selection); },
             SelectionCommand(kResolutionExitId)},
            resolutionsel_create);
        RunCountdown({[this] { Advance(1000); }, [] {},
                      [&] { countdown = Picture(resolution_restore_window(), c.countdown); },
                      Command(kRestoreKeepId)});
        ov_test::ExpectMatchesGolden(c.selection, selection);
        ov_test::ExpectMatchesGolden(c.countdown, countdown);
    }
}

} // namespace
} // namespace dialogs_test
