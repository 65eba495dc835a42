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
#include "app/common/layout.h"
#include "app/event/vca_records.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/keyboard.h"
#include "support/box_script.h"
#include "support/golden.h"
#include "support/two_outputs.h"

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

// The crossing direction: the list offers the three directions, shows the
// stored one and is enabled by word 0; OK stores the chosen entry as the
// rule's 32-bit direction.
TEST_F(VcaRuleDialogTest, TheDirectionListShowsAndStoresTheRulesDirection) {
    struct Case {
        uint32_t stored, allowed, chosen;
    } const cases[] = {{0, 1, 2}, {1, 1, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        vca_current_ability.word[0] = c.allowed;
        vca_line_rule& rule = vca_records.line.rule[5];
        rule.direction = c.stored;
        rule.carried17[0] = 0x5A; // behind the sensitivity, left alone
        Run(kVcaLine, 5, {[&] {
                const HWND list = Item(kRuleDirectionId);
                EXPECT_EQ(SendMessage(list, COMBO_GET_COUNT, 0, 0), 3);
                EXPECT_EQ(SendMessage(list, COMBO_GET_CUR_INDEX, 0, 0), c.stored);
                EXPECT_EQ(Enabled(kRuleDirectionId), c.allowed != 0);
                EXPECT_EQ(Enabled(kRuleDirectionId + kLabelIdOffset), c.allowed != 0);
                SendMessage(list, COMBO_SET_CUR_INDEX, c.chosen, 0);
                Command(DIALOG_ID_OK);
            }});
        EXPECT_EQ(rule.direction, c.chosen);
        EXPECT_EQ(rule.carried17[0], 0x5A);
        EXPECT_EQ(vca_records.line.rule[4].direction, 0u);
    }
}

// Face, defocus and scene change keep their sensitivity in the record's
// byte 1, whatever the rule: a rule index beyond the entries still fills
// and stores it, and shows as the rule number.
TEST_F(VcaRuleDialogTest, KindsWithoutRulesIgnoreTheRuleIndex) {
    struct Case {
        int kind;
        intptr_t track;
        int lo, hi; // the ability's range words
    } const cases[] = {
        {kVcaFace, kRuleFaceSensId, 2, 3},
        {kVcaDefocus, kRuleDefocusSensId, 1, 2},
        {kVcaSceneChange, kRuleSceneSensId, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        vca_current_ability = vca_event_ability{};
        vca_current_ability.word[c.lo] = 1;
        vca_current_ability.word[c.hi] = 9;
        auto* record = static_cast<uint8_t*>(vca_record_of(c.kind));
        record[1] = 3;
        Run(c.kind, 9, {[&] {
                EXPECT_STREQ(GetWindowCaption(Item(kRuleNumberId)), "10");
                EXPECT_TRUE(IsWindowVisible(Item(c.track)));
                EXPECT_EQ(SendMessage(Item(c.track), TRACKBAR_GET_POS, 0, 0), 3);
                EXPECT_EQ(SendMessage(Item(c.track + 1), COMBO_SPIN_GET_VALUE, 0, 0), 3);
                SendMessage(Item(c.track), TRACKBAR_SET_POS, 8, 0);
                Command(DIALOG_ID_OK);
            }});
        EXPECT_EQ(record[1], 8);
    }
}

// The plate kind, passive infrared and unknown kinds have no rows: the rule
// number and the two buttons only, and OK stores nothing; Esc never stores.
TEST_F(VcaRuleDialogTest, KindsWithoutRowsAndEscStoreNothing) {
    for (int w = 0; w < 31; ++w)
        vca_current_ability.word[w] = 5;
    const vca_kind_records before = vca_records;
    for (int kind : {kVcaPlate, kVcaPir, 0, 17}) {
        SCOPED_TRACE(kind);
        int shown = -1;
        Run(kind, 0, {[&] {
                shown = 0;
                for (intptr_t id : kTrackbars)
                    shown += IsWindowVisible(Item(id)) ? 1 : 0;
                EXPECT_TRUE(IsWindowVisible(Item(kRuleNumberId)));
                EXPECT_TRUE(IsWindowVisible(Item(DIALOG_ID_OK)));
                Command(DIALOG_ID_OK);
            }});
        EXPECT_EQ(shown, 0);
    }
    Run(kVcaIntrusion, 1, {[&] {
            SendMessage(Item(kRuleIntrusionSensId), TRACKBAR_SET_POS, 5, 0);
            SendMessage(Item(kRuleIntrusionSensId + 1), COMBO_SPIN_SET_VALUE, 5, 0);
            SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        }});
    EXPECT_EQ(std::memcmp(&before, &vca_records, sizeof before), 0);
}

// A row: the label takes four tenths, the trackbar the rest less the width
// of the sub-page's first spin key, the spin field its own key; OK and
// Cancel sit 45 pixels above the client bottom on a main output, 40 on an
// auxiliary one.
TEST_F(VcaRuleDialogTest, RowsAndButtonsArePlacedByTheirKeys) {
    const ControlResource* time = layout_record(kRuleSection, "intrusion_time");
    const ControlResource* ratio = layout_record(kRuleSection, "intrusion_ratio");
    const ControlResource* spin = layout_record(kRuleSection, "intrusion_time_spin");
    const ControlResource* ratioSpin = layout_record(kRuleSection, "intrusion_ratio_spin");
    const ControlResource* ok = layout_record(kRuleSection, "ok");
    ASSERT_TRUE(time && ratio && spin && ratioSpin && ok);
    // A control's rectangle is in its dialog's client coordinates.
    const auto inDialog = [this](intptr_t id) {
        RECT rc{};
        GetWindowRect(Item(id), &rc);
        return rc;
    };
    RECT label{}, track{}, ratioTrack{}, ratioSpinRect{}, okRect{}, client{};
    Run(kVcaIntrusion, 0, {[&] {
            label = inDialog(kRuleIntrusionTimeId + kLabelIdOffset);
            track = inDialog(kRuleIntrusionTimeId);
            ratioTrack = inDialog(kRuleIntrusionRatioId);
            ratioSpinRect = inDialog(kRuleIntrusionRatioId + 1);
            okRect = inDialog(DIALOG_ID_OK);
            GetClientRect(Dialog(), &client);
            Command(DIALOG_ID_CANCEL);
        }});
    const int labelWidth = time->w * 4 / 10;
    EXPECT_EQ(label.left, time->x);
    EXPECT_EQ(label.right - label.left, labelWidth);
    EXPECT_EQ(track.left, time->x + labelWidth);
    EXPECT_EQ(track.right - track.left, time->w - labelWidth - spin->w);
    EXPECT_EQ(ratioTrack.right - ratioTrack.left, ratio->w - ratio->w * 4 / 10 - spin->w);
    EXPECT_EQ(ratioSpinRect.left, ratioSpin->x);
    EXPECT_EQ(ratioSpinRect.top, ratioSpin->y);
    EXPECT_EQ(okRect.left, ok->x);
    EXPECT_EQ(okRect.top, client.bottom - 45);

    RECT auxClient{}, auxOk{}, auxWindow{};
    {
        ov_test::AuxSurface surface;
        ASSERT_TRUE(surface.Ready());
        const HWND host = MakeHost(RECT{0, 0, ov_test::AuxSurface::kWidth, 100});
        Steps().clear();
        Steps().push_back([&, host] {
            const HWND dialog = LastBox(host);
            GetWindowRect(dialog, &auxWindow);
            GetClientRect(dialog, &auxClient);
            GetWindowRect(GetDlgItem(dialog, DIALOG_ID_OK), &auxOk);
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        vca_current_kind = kVcaFace;
        PostNextStep(host);
        EXPECT_EQ(ruleset_create(host), 0);
        Pump();
        Steps().clear();
        if (DestroyMainWindow(host)) MainWindowThreadCleanup(host);
        Pump();
    }
    const ControlResource* win = layout_record(kRuleSection, "win_ruleset");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(auxWindow.left, (ov_test::AuxSurface::kWidth - win->w) / 2);
    EXPECT_EQ(auxWindow.top, (ov_test::AuxSurface::kHeight - win->h) / 2);
    EXPECT_EQ(auxOk.top, auxClient.bottom - 40);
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
