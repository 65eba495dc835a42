// The camera menu's video diagnosis page, opened through the camera frame:
// on the simulated recorder (every read fails, writes are taken), and over
// a recorder double: the thresholds' trackbars and spin boxes following
// each other by notification code, Default, Copy carrying only the page's
// fields, and how it looks.
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/camera/camera_device.h"
#include "app/camera/camera_menu.h"
#include "app/camera/diagnosisset_page.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/core/event_hooks.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

constexpr int kDiagnosisEntry = 9;
constexpr intptr_t kBlurTrack = kDiagnosisBlurId + 1;
constexpr intptr_t kBlurSpin = kDiagnosisBlurId + 2;

// Diagnosis records kept per channel; every write recorded.
class DiagnosisDouble {
  public:
    DiagnosisDouble() {
        g_self = this;
        table_ = camera_pages_device();
        table_.read_diagnosis = [](int channel, video_diagnosis_record* out) {
            *out = g_self->records[channel];
            return 0;
        };
        table_.write_diagnosis = [](int channel, const video_diagnosis_record* r) {
            g_self->written.push_back(channel);
            g_self->records[channel] = *r;
            return 0;
        };
        set_camera_page_device(&table_);
    }
    ~DiagnosisDouble() {
        set_camera_page_device(nullptr);
        g_self = nullptr;
    }
    std::map<int, video_diagnosis_record> records;
    std::vector<int> written;

  private:
    camera_page_device table_{};
    static inline DiagnosisDouble* g_self = nullptr;
};

class DiagnosisPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        sim_reset_camera_requests();
    }
    void TearDown() override {
        set_event_hooks(nullptr);
        FrameTest::TearDown();
    }
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kCameraArea, kDiagnosisEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    static void Command(settings_page& s, intptr_t id, int code) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static bool Enabled(settings_page& s, intptr_t id) { return IsWindowEnabled(s.item(id)) != 0; }
    static LRESULT Track(settings_page& s, intptr_t id) {
        return SendMessage(s.item(id), TRACKBAR_GET_POS, 0, 0);
    }
    static LRESULT Spin(settings_page& s, intptr_t id) {
        return SendMessage(s.item(id), COMBO_SPIN_GET_VALUE, 0, 0);
    }
};

TEST_F(DiagnosisPageTest, OnTheSimulatedRecorderNoFaultIsOfferedAndDefaultsFillTheThresholds) {
    WithPage([&](settings_page& s) {
        EXPECT_EQ(s.channel, 1);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
        for (intptr_t id : {intptr_t{kDiagnosisBlurId}, kBlurTrack, kBlurSpin, kBlurSpin + 6})
            EXPECT_FALSE(Enabled(s, id)) << id;
        EXPECT_TRUE(Enabled(s, kDiagnosisEnableId));
        Command(s, kDiagnosisDefaultId, BUTTON_NOTE_CLICKED);
        EXPECT_EQ(Track(s, kBlurTrack), 60);
        EXPECT_EQ(Spin(s, kBlurSpin), 60);
        EXPECT_EQ(Track(s, kDiagnosisBrightnessId + 1), 75);
        EXPECT_EQ(Spin(s, kDiagnosisColourId + 2), 64);
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        // The channel was never read: its edits wait for a read to go over,
        // and nothing is written.
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId, 0); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        // Another channel cannot be read either: the page says so.
        SendMessage(s.item(kDiagnosisChannelId), COMBO_SET_CUR_INDEX, 2, 0);
        EXPECT_EQ(BoxOf([&] { Command(s, kDiagnosisChannelId, COMBO_NOTE_CHANGED); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_EQ(s.channel, 1);
    });
    EXPECT_EQ(sim_camera_request_count(SIM_REQUEST_DIAGNOSIS_WRITE), 0);
    EXPECT_EQ(sim_camera_request_count(SIM_REQUEST_DIAGNOSIS_READ), 3);
}

// A trackbar's notifications other than 3 show its position in the spin
// box, and 5 and 7 are edits; the spin box's 5, 11 and 12 move the
// trackbar and are edits.
TEST_F(DiagnosisPageTest, TheTrackbarAndTheSpinBoxFollowEachOther) {
    DiagnosisDouble recorder;
    struct Case {
        const char* name;
        intptr_t id;
        int code;
        int spin;  // the spin box afterwards
        int track; // the trackbar afterwards
        bool edit;
    } const cases[] = {
        {"trackbar changed", kBlurTrack, TRACKBAR_NOTE_CHANGED, 10, 40, false},
        {"trackbar dragged", kBlurTrack, TRACKBAR_NOTE_DRAGGED, 40, 40, false},
        {"trackbar released", kBlurTrack, TRACKBAR_NOTE_RELEASED, 40, 40, true},
        {"trackbar stepped", kBlurTrack, TRACKBAR_NOTE_STEPPED, 40, 40, true},
        {"spin typed", kBlurSpin, COMBO_NOTE_EDIT_CHANGED, 70, 70, true},
        {"spin clicked", kBlurSpin, COMBO_NOTE_CLICKED, 70, 70, true},
        {"spin key", kBlurSpin, COMBO_NOTE_SPIN_KEY, 70, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.records[1] = video_diagnosis_record{};
        recorder.records[1].thresholds[0] = 10;
        WithPage([&](settings_page& s) {
            ASSERT_EQ(Spin(s, kBlurSpin), 10);
            if (c.id == kBlurTrack)
                SendMessage(s.item(kBlurTrack), TRACKBAR_SET_POS, 40, 0);
            else
                SendMessage(s.item(kBlurSpin), COMBO_SPIN_SET_VALUE, 70, 0);
            Command(s, c.id, c.code);
            EXPECT_EQ(Spin(s, kBlurSpin), c.spin);
            EXPECT_EQ(Track(s, kBlurTrack), c.track);
            EXPECT_EQ(Enabled(s, kPageApplyId), c.edit);
        });
    }
}

// Whatever the four check boxes report is an edit, not only a click.
TEST_F(DiagnosisPageTest, EveryNoteOfACheckBoxIsAnEdit) {
    DiagnosisDouble recorder;
    for (const intptr_t id :
         {kDiagnosisEnableId, kDiagnosisBlurId, kDiagnosisBrightnessId, kDiagnosisColourId})
        for (const int code : {BUTTON_NOTE_CLICKED, BUTTON_NOTE_PUSHED, BUTTON_NOTE_SETFOCUS,
                               BUTTON_NOTE_KILLFOCUS}) {
            SCOPED_TRACE(testing::Message() << id << " " << code);
            WithPage([&](settings_page& s) {
                ASSERT_FALSE(Enabled(s, kPageApplyId));
                Command(s, id, code);
                EXPECT_TRUE(Enabled(s, kPageApplyId));
            });
        }
}

// In the faults' table the mode head and each fault's box take the label
// share of their key's row, the threshold head the rest of its row and the
// spin boxes' column.
TEST_F(DiagnosisPageTest, TheFaultsTableTakesTheLabelShareOfItsRows) {
    WithPage([&](settings_page& s) {
        const int share = load_ctrl_scale();
        const auto key = [](const char* name) {
            const ControlResource* r = layout_record(kDiagnosissetSection, name);
            EXPECT_NE(r, nullptr) << name;
            return r ? *r : ControlResource{};
        };
        // In the tab's client coordinates.
        const auto placed = [&](intptr_t id) {
            RECT rc{};
            GetWindowRect(s.item(id), &rc);
            return rc;
        };
        const ControlResource spin = key("blursens_spin");
        const ControlResource mode = key("mode"), sens = key("sens");
        EXPECT_EQ(placed(kDiagnosisModeId).left, mode.x);
        EXPECT_EQ(placed(kDiagnosisModeId).right, mode.x + mode.w * share / 10);
        EXPECT_EQ(placed(kDiagnosisThresholdId).left, sens.x + sens.w * share / 10);
        EXPECT_EQ(placed(kDiagnosisThresholdId).right, sens.x + sens.w + spin.w);
        const std::pair<intptr_t, const char*> faults[] = {{kDiagnosisBlurId, "blur"},
                                                           {kDiagnosisBrightnessId, "luma"},
                                                           {kDiagnosisColourId, "chroma"}};
        for (const auto& [id, name] : faults) {
            const ControlResource row = key(name);
            EXPECT_EQ(placed(id).left, row.x) << name;
            EXPECT_EQ(placed(id).right, row.x + row.w * share / 10) << name;
            EXPECT_EQ(placed(id).top, row.y) << name;
        }
    });
}

// The recorder variant whose spin boxes have their arrows at the sides gives
// the three threshold spins that style; the others keep theirs.
TEST_F(DiagnosisPageTest, TheRecorderVariantPutsTheSpinArrowsAtTheSides) {
    for (const uint8_t variant : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(variant));
        custom_.ui_variant = variant;
        WithPage([&](settings_page& s) {
            for (intptr_t id : {kDiagnosisBlurId, kDiagnosisBrightnessId, kDiagnosisColourId}) {
                ASSERT_NE(s.item(id + 2), HWND_INVALID) << id;
                EXPECT_EQ((GetWindowStyle(s.item(id + 2)) & COMBO_STYLE_ARROWS_SIDES) != 0,
                          variant != 0)
                    << id;
            }
            EXPECT_EQ(GetWindowStyle(s.item(kDiagnosisChannelId)) & COMBO_STYLE_ARROWS_SIDES, 0u);
        });
    }
}

// Copy carries the switch, fault bits 0..2, the thresholds and the alarm's
// schedule and linkage; a target's other kind bits and bytes stay its own.
TEST_F(DiagnosisPageTest, CopyCarriesOnlyThePagesFields) {
    DiagnosisDouble recorder;
    video_diagnosis_record& source = recorder.records[1];
    source.kinds = SIM_DIAGNOSIS_BLUR | SIM_DIAGNOSIS_COLOUR_CAST | 0x100;
    source.thresholds[0] = 11;
    source.thresholds[1] = 22;
    source.thresholds[2] = 33;
    source.schedule[6][7] = arming_segment{1, 2, 3, 4};
    source.holiday.segments[0] = arming_segment{5, 6, 7, 8};
    reinterpret_cast<uint8_t*>(&source.linkage)[sizeof source.linkage - 1] = 0x5A;
    video_diagnosis_record& target = recorder.records[3];
    target.kinds = SIM_DIAGNOSIS_BRIGHTNESS | 0x80;
    target.reserved5[0] = 9;
    target.reserved19[0] = 7;
    static event_hooks events = kEventStandIn;
    events.copy_to_channels = [](HWND, int, int, big_bit* chosen) {
        big_bit_zero(chosen);
        big_bit_set(chosen, 2);
    };
    set_event_hooks(&events);
    WithPage([&](settings_page& s) {
        SendMessage(s.item(kDiagnosisEnableId), BUTTON_SET_CHECK, 1, 0);
        Command(s, kDiagnosisEnableId, BUTTON_NOTE_CLICKED);
        Command(s, kPageCopyId, 0);
        recorder.written.clear();
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(recorder.written, std::vector<int>({1, 3}));
    const video_diagnosis_record& t = recorder.records[3];
    EXPECT_EQ(t.enabled, 1);
    EXPECT_EQ(t.kinds, SIM_DIAGNOSIS_BLUR | SIM_DIAGNOSIS_COLOUR_CAST | 0x80);
    EXPECT_EQ(std::vector<int>({t.thresholds[0], t.thresholds[1], t.thresholds[2]}),
              std::vector<int>({11, 22, 33}));
    EXPECT_EQ(t.reserved5[0], 9);
    EXPECT_EQ(t.reserved19[0], 7);
    EXPECT_EQ(memcmp(t.schedule, source.schedule, sizeof t.schedule), 0);
    EXPECT_EQ(memcmp(&t.holiday, &source.holiday, sizeof t.holiday), 0);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&t.linkage)[sizeof t.linkage - 1], 0x5A);
}

// What the linkage dialog does to the parts the page hands it.
std::function<void(int kind, const linkage_parts&)> g_linkage;

// The linkage dialog (kind 7) edits the shown channel's record in place:
// its eight schedule rows from byte 64, Monday first, and the linkage
// record from byte 320 to the record's end. Apply writes them with the
// rest of the record; the other channel and the page's own bytes are kept.
TEST_F(DiagnosisPageTest, TheLinkageDialogEditsTheShownChannelsRecord) {
    for (const int shown : {1, 3}) {
        SCOPED_TRACE(shown);
        DiagnosisDouble recorder;
        for (int channel : {1, 3}) {
            video_diagnosis_record& r = recorder.records[channel];
            r.thresholds[0] = static_cast<uint8_t>(10 * channel);
            r.reserved19[0] = static_cast<uint8_t>(channel);
            r.schedule[2][3] = arming_segment{static_cast<uint8_t>(channel), 0, 12, 0};
            r.holiday.segments[0] = arming_segment{1, 0, static_cast<uint8_t>(channel), 0};
            r.linkage.actions = LINKAGE_ACTION_AUDIO | channel << 16;
        }
        static event_hooks events = kEventStandIn;
        events.open_linkage = [](HWND, int kind, const linkage_parts& parts) {
            g_linkage(kind, parts);
        };
        set_event_hooks(&events);
        int kind = -1;
        std::vector<int> seen;
        g_linkage = [&](int k, const linkage_parts& parts) {
            kind = k;
            ASSERT_NE(parts.linkage, nullptr);
            ASSERT_NE(parts.week, nullptr);
            ASSERT_NE(parts.holiday, nullptr);
            EXPECT_EQ(parts.triggers, nullptr);
            EXPECT_EQ(parts.ptz_tables, nullptr);
            seen = {parts.week[2][3].start_hour, parts.holiday->segments[0].end_hour,
                    static_cast<int>(parts.linkage->actions >> 16)};
            parts.week[6][7] = arming_segment{22, 0, 24, 0};
            parts.holiday->segments[7] = arming_segment{23, 0, 24, 0};
            parts.linkage->actions = LINKAGE_ACTION_EMAIL;
            parts.linkage->ip_outputs[63] = 5;
        };
        WithPage([&](settings_page& s) {
            if (shown != 1) {
                SendMessage(s.item(kDiagnosisChannelId), COMBO_SET_CUR_INDEX, shown, 0);
                Command(s, kDiagnosisChannelId, COMBO_NOTE_CHANGED);
                Pump(); // the new channel's controls settle before edits count
                ASSERT_EQ(s.channel, shown);
                Command(s, kPageApplyId, 0);
            }
            ASSERT_FALSE(Enabled(s, kPageApplyId));
            Command(s, kDiagnosisLinkageId, BUTTON_NOTE_CLICKED);
            EXPECT_TRUE(Enabled(s, kPageApplyId));
            recorder.written.clear();
            Command(s, kPageApplyId, 0);
        });
        g_linkage = nullptr;
        EXPECT_EQ(kind, kLinkageDiagnosis);
        EXPECT_EQ(seen, std::vector<int>({shown, shown, shown}));
        EXPECT_EQ(recorder.written, std::vector<int>{shown});
        const video_diagnosis_record& r = recorder.records[shown];
        const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
        // Row 6 segment 7 starts at 64 + (6 * 8 + 7) * 4, row 7 segment 7 at
        // 64 + (7 * 8 + 7) * 4; the last IP output byte ends the record.
        EXPECT_EQ(bytes[284], 22);
        EXPECT_EQ(bytes[316], 23);
        EXPECT_EQ(r.linkage.actions, LINKAGE_ACTION_EMAIL);
        EXPECT_EQ(bytes[sizeof r - 1], 5);
        EXPECT_EQ(r.schedule[2][3].start_hour, shown);
        EXPECT_EQ(r.thresholds[0], 10 * shown);
        EXPECT_EQ(r.reserved19[0], shown);
        const int other = shown == 1 ? 3 : 1;
        EXPECT_EQ(recorder.records[other].linkage.actions, LINKAGE_ACTION_AUDIO | other << 16);
        EXPECT_EQ(recorder.records[other].schedule[6][7].start_hour, 0);
    }
}

TEST_F(DiagnosisPageTest, LooksLikeARecorderDiagnosisPageInBothLanguages) {
    for (const auto& [language, name] :
         {std::pair{1, "videodiagnosisset_en"}, std::pair{2, "videodiagnosisset_zh"}}) {
        SCOPED_TRACE(name);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        DiagnosisDouble recorder;
        recorder.records[1].enabled = 1;
        recorder.records[1].kinds = SIM_DIAGNOSIS_BLUR;
        recorder.records[1].thresholds[0] = 60;
        recorder.records[1].thresholds[1] = 75;
        recorder.records[1].thresholds[2] = 64;
        ov_test::RgbImage picture;
        ov_test::WithAreaPage(kCameraArea, kDiagnosisEntry, live_, [&](HWND window) {
            ov_test::PaintPage(window);
            picture = ov_test::PagePicture(window);
        });
        SaveScreenshot(name, picture);
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
