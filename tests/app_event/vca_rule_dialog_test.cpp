// The smart detection page's rule settings dialog: every kind's rows made,
// the current kind's shown; the rows enabled by the kind's ability, the
// audio exception's switches; a trackbar and its spin field showing one
// value; what OK stores and Cancel leaves; a rule index beyond the eight
// entries; and how it looks.
#include "app/event/vca_rule_dialog.h"

#include <cstring>
#include <functional>
#include <vector>

#include "app/common/labelled_controls.h"
#include "app/event/vca_records.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "support/box_script.h"
#include "support/golden.h"

namespace dialogs_test {
namespace {

// The trackbars of every kind's rows.
constexpr intptr_t kTrackbars[] = {
    kRuleFaceSensId,       kRuleCrossSensId,  kRuleIntrusionTimeId,  kRuleIntrusionSensId,
    kRuleIntrusionRatioId, kRuleAudioSensId,  kRuleAudioIntensityId, kRuleAudioDownSensId,
    kRuleDefocusSensId,    kRuleSceneSensId,  kRuleEnterSensId,      kRuleExitSensId,
    kRuleLoiterTimeId,     kRuleLoiterSensId, kRuleDensityRatioId,   kRuleRunSensId,
    kRuleParkTimeId,       kRuleParkSensId,   kRuleLeftTimeId,       kRuleLeftSensId,
    kRuleTakeTimeId,       kRuleTakeSensId,
};

class VcaRuleDialogTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        std::memset(&vca_records, 0, sizeof vca_records);
        vca_current_ability = vca_event_ability{};
        vca_current_kind = kVcaFace;
        vca_current_rule = 0;
        vca_current_scene = 0;
    }
    void TearDown() override {
        Steps().clear();
        BoxScriptTest::TearDown();
    }
    HWND Dialog() const { return LastBox(host_); }
    HWND Item(intptr_t id) const { return GetDlgItem(Dialog(), id); }
    bool Enabled(intptr_t id) const { return IsWindowEnabled(Item(id)); }
    void Command(intptr_t id, int code = 0) const {
        SendMessage(Dialog(), WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    void Toggle(intptr_t id) const {
        const HWND box = Item(id);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(id, BUTTON_NOTE_CLICKED);
    }
    // Runs the dialog for kind and rule; the steps run in its loop, and the
    // last one ends it (OK or Cancel).
    void Run(int kind, int rule, std::vector<std::function<void()>> steps) {
        vca_current_kind = kind;
        vca_current_rule = rule;
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        ruleset_create(host_);
        Steps().clear();
    }
};

// Every kind's rows are made at once; only the current kind's show.
TEST_F(VcaRuleDialogTest, EveryKindsRowsAreMadeAndTheCurrentKindsShown) {
    int made = 0, shown = 0;
    Run(7 /* loitering */, 0, {[&] {
            for (intptr_t id : kTrackbars) {
                made += IsWindow(Item(id)) ? 1 : 0;
                shown += IsWindowVisible(Item(id)) ? 1 : 0;
            }
            EXPECT_TRUE(IsWindowVisible(Item(kRuleLoiterTimeId)));
            EXPECT_TRUE(IsWindowVisible(Item(kRuleLoiterSensId + 1)));
            EXPECT_FALSE(IsWindowVisible(Item(kRuleDirectionId)));
            Command(DIALOG_ID_CANCEL);
        }});
    EXPECT_EQ(made, static_cast<int>(std::size(kTrackbars)));
    EXPECT_EQ(shown, 2);
}

// With an all-zero ability every row is disabled, but for the audio
// exception's box and the two rise rows, which only their box leaves on.
TEST_F(VcaRuleDialogTest, AZeroAbilityDisablesTheRows) {
    struct Case {
        int kind;
        std::vector<intptr_t> enabled, disabled;
    } const cases[] = {
        {1, {}, {kRuleFaceSensId, kRuleFaceSensId + 1}},
        {3, {}, {kRuleDirectionId, kRuleCrossSensId}},
        {4, {}, {kRuleIntrusionTimeId, kRuleIntrusionSensId, kRuleIntrusionRatioId + 1}},
        {13,
         {kRuleAudioInId, kRuleAudioSensId, kRuleAudioIntensityId},
         {kRuleAudioUpId, kRuleAudioDownId, kRuleAudioDownSensId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Run(c.kind, 0, {[&] {
                for (intptr_t id : c.enabled)
                    EXPECT_TRUE(Enabled(id)) << id;
                for (intptr_t id : c.disabled)
                    EXPECT_FALSE(Enabled(id)) << id;
                Command(DIALOG_ID_CANCEL);
            }});
    }
}

// Rule 3 of a region kind: its number shows as 4, its values fill the rows
// within the ability's ranges; the spin field follows the trackbar and the
// trackbar the spin field; OK stores the trackbars into entry 3 only.
TEST_F(VcaRuleDialogTest, OkStoresTheRulesValuesAndCancelLeavesThem) {
    vca_event_ability& a = vca_current_ability;
    a.word[3] = 1, a.word[4] = 5, a.word[5] = 60; // time
    a.word[0] = 1, a.word[1] = 1, a.word[2] = 10; // sensitivity
    vca_region_rule& r = vca_records.region[7 - kVcaRegionFirst].rule[3];
    r.time = 20;
    r.sensitivity = 4;
    Run(7, 3, {[&] {
            EXPECT_STREQ(GetWindowCaption(Item(kRuleNumberId)), "4");
            EXPECT_EQ(SendMessage(Item(kRuleLoiterTimeId), TRACKBAR_GET_POS, 0, 0), 20);
            EXPECT_EQ(SendMessage(Item(kRuleLoiterTimeId + 1), COMBO_SPIN_GET_VALUE, 0, 0), 20);
            EXPECT_TRUE(Enabled(kRuleLoiterTimeId));
            SendMessage(Item(kRuleLoiterTimeId), TRACKBAR_SET_POS, 33, 0);
            Command(kRuleLoiterTimeId, TRACKBAR_NOTE_CHANGED);
            EXPECT_EQ(SendMessage(Item(kRuleLoiterTimeId + 1), COMBO_SPIN_GET_VALUE, 0, 0), 33);
            SendMessage(Item(kRuleLoiterSensId + 1), COMBO_SPIN_SET_VALUE, 7, 0);
            Command(kRuleLoiterSensId + 1, COMBO_NOTE_CHANGED);
            EXPECT_EQ(SendMessage(Item(kRuleLoiterSensId), TRACKBAR_GET_POS, 0, 0), 7);
            Command(DIALOG_ID_OK);
        }});
    EXPECT_EQ(r.time, 33);
    EXPECT_EQ(r.sensitivity, 7);
    EXPECT_EQ(vca_records.region[7 - kVcaRegionFirst].rule[2].time, 0);
    Run(7, 3, {[&] {
            SendMessage(Item(kRuleLoiterTimeId), TRACKBAR_SET_POS, 50, 0);
            Command(DIALOG_ID_CANCEL);
        }});
    EXPECT_EQ(r.time, 33);
}

// A rule index beyond the eight entries: the rows are shown but neither
// filled nor stored.
TEST_F(VcaRuleDialogTest, ARuleBeyondTheEntriesIsNeitherFilledNorStored) {
    vca_current_ability.word[1] = 1;
    vca_current_ability.word[2] = 9;
    const vca_line_record before = vca_records.line;
    Run(3, 8, {[&] {
            EXPECT_TRUE(IsWindowVisible(Item(kRuleCrossSensId)));
            EXPECT_EQ(SendMessage(Item(kRuleDirectionId), COMBO_GET_COUNT, 0, 0), 0);
            SendMessage(Item(kRuleCrossSensId), TRACKBAR_SET_POS, 5, 0);
            Command(DIALOG_ID_OK);
        }});
    EXPECT_EQ(std::memcmp(&before, &vca_records.line, sizeof before), 0);
}

// The audio exception's rise rows follow "audio_up" and the drop row
// "audio_down", each as its ability flag allows; OK stores the switches and
// the three values.
TEST_F(VcaRuleDialogTest, TheAudioSwitchesEnableTheirRows) {
    vca_event_ability& a = vca_current_ability;
    a.word[0] = 1, a.word[1] = 1, a.word[2] = 1, a.word[3] = 1, a.word[4] = 100;
    a.word[5] = 0, a.word[6] = 1, a.word[7] = 100;
    vca_audio_record& rec = vca_records.audio;
    rec.parameters[7] = 1;  // byte 8: sudden rise on
    rec.parameters[5] = 40; // byte 6
    Run(kVcaAudio, 0, {[&] {
            EXPECT_TRUE(Enabled(kRuleAudioSensId));
            EXPECT_FALSE(Enabled(kRuleAudioIntensityId)); // word 5 is 0
            EXPECT_FALSE(Enabled(kRuleAudioDownSensId));  // drop off
            Toggle(kRuleAudioUpId);
            EXPECT_FALSE(Enabled(kRuleAudioSensId));
            Toggle(kRuleAudioDownId);
            EXPECT_TRUE(Enabled(kRuleAudioDownSensId));
            Toggle(kRuleAudioInId);
            SendMessage(Item(kRuleAudioDownSensId), TRACKBAR_SET_POS, 70, 0);
            Command(DIALOG_ID_OK);
        }});
    EXPECT_EQ(rec.enable, 1);
    EXPECT_EQ(rec.parameters[7], 0);  // byte 8
    EXPECT_EQ(rec.parameters[10], 1); // byte 11
    EXPECT_EQ(rec.parameters[9], 70); // byte 10
    EXPECT_EQ(rec.parameters[5], 40); // byte 6
}

void PaintAll(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

TEST_F(VcaRuleDialogTest, LooksLikeARecorderRuleDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "ruleset_en"}, {2, "ruleset_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        vca_current_ability = vca_event_ability{};
        for (int w : {0, 1, 5, 10})
            vca_current_ability.word[w] = 1;
        vca_current_ability.word[2] = 10;
        vca_current_ability.word[7] = 60;
        vca_current_ability.word[12] = 100;
        vca_records.region[0].rule[0] = vca_region_rule{10, 6, 50, 0, {}};
        ov_test::RgbImage image;
        Run(4, 0,
            {[&] {
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 PaintAll(Dialog());
                 image = CaptureScreen(rc);
             },
             [this] { Command(DIALOG_ID_CANCEL); }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
