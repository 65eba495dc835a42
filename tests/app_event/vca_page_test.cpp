// The camera menu's smart detection page, opened through the camera frame:
// on the simulated recorder (every read fails, no ability), and over a
// recorder double that keeps each kind's record and ability: the kind
// buttons, the draw buttons beside the view, the enable box, Apply and what
// it writes, and how it looks.
#include "app/event/vca_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/common/captions.h"
#include "app/common/layout.h"
#include "app/common/theme_colors.h"
#include "app/core/event_hooks.h"
#include "app/core/live_view_popups.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_usage.h"
#include "app/core/search_hooks.h"
#include "app/core/settings_page.h"
#include "app/event/event_sources.h"
#include "app/event/vca_geometry.h"
#include "app/event/vca_records.h"
#include "app/event/vca_rule_dialog.h"
#include "app/event/vlpr_dialog.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

constexpr int kVcaEntry = 8;

// A recorder that keeps every channel's record and ability of each kind.
struct VcaRecorder {
    std::map<std::pair<int, int>, std::vector<uint8_t>> records;
    std::map<int, vca_event_ability> abilities; // by kind
    std::vector<std::string> writes;

    std::vector<uint8_t>& Record(int channel, int kind) {
        auto& r = records[{channel, kind}];
        r.resize(vca_record_size(kind));
        return r;
    }
    template <class T> T& As(int channel, int kind) {
        return *reinterpret_cast<T*>(Record(channel, kind).data());
    }
};

VcaRecorder* g_recorder = nullptr;
int g_linkageKind = -1;
std::function<void(const linkage_parts&)> g_linkage;

int Read(int channel, int kind, void* out) {
    const auto& r = g_recorder->Record(channel, kind);
    // Kind 16's holiday row comes apart.
    std::memcpy(out, r.data(), kind == kVcaPir ? kVcaPirRecordBytes : r.size());
    return 0;
}
int ReadAbility(int, int kind, void* out) {
    *static_cast<vca_event_ability*>(out) = g_recorder->abilities[kind];
    return 0;
}
int ReadChannelAbility(int, void* out) {
    std::memset(out, 0, SIM_VCA_CHANNEL_ABILITY_SIZE);
    return 0;
}
int Write(int channel, int kind, const void* in) {
    auto& r = g_recorder->Record(channel, kind);
    std::memcpy(r.data(), in, kind == kVcaPir ? kVcaPirRecordBytes : r.size());
    g_recorder->writes.push_back(std::to_string(kind) + " " + std::to_string(channel));
    return 0;
}
int ReadPirHoliday(int channel, holiday_arming_day* out) {
    std::memcpy(out, g_recorder->Record(channel, kVcaPir).data() + kVcaPirRecordBytes, sizeof *out);
    return 0;
}

class VcaPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        wired_ = &area_event();
        events_ = *wired_;
        events_.open_linkage = [](HWND, int kind, const linkage_parts& parts) {
            g_linkageKind = kind;
            if (g_linkage) g_linkage(parts);
        };
        set_event_hooks(&events_);
        g_linkageKind = -1;
        g_linkage = nullptr;
    }
    void TearDown() override {
        set_event_hooks(wired_);
        set_event_settings_source(nullptr);
        g_recorder = nullptr;
        g_linkage = nullptr;
        FrameTest::TearDown();
    }
    void UseDouble(VcaRecorder& recorder) {
        g_recorder = &recorder;
        event_settings_source table{};
        table.read_vca = Read;
        table.read_vca_event_ability = ReadAbility;
        table.read_vca_channel_ability = ReadChannelAbility;
        table.write_vca = Write;
        table.read_vca_pir_holiday = ReadPirHoliday;
        set_event_settings_source(&table);
    }
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kCameraArea, kVcaEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    // The toolkit started again in language over recorder, the
    // administrator logged in.
    HWND RestartWith(int language, const frames_test::Recorder& recorder) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(recorder);
        LogIn(frames_test::kAdmin);
        return live_;
    }
    // The page's picture with kind current (0: the kind it opens on); check
    // looks at the page first.
    ov_test::RgbImage PictureOfKind(int kind,
                                    const std::function<void(settings_page&)>& check = nullptr) {
        ov_test::RgbImage picture;
        WithPage([&](settings_page& s) {
            if (kind != 0) Command(s, kVcaKindButtonBase + kind, BUTTON_NOTE_CLICKED);
            if (check) check(s);
            UpdateWindow(s.page, TRUE);
            Pump();
            picture = ov_test::PagePicture(s.window);
        });
        return picture;
    }
    static void Command(settings_page& s, intptr_t id, int code = 0) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void Click(settings_page& s, int x, int y) {
        SendMessage(s.page, WMSG_LBUTTON_DOWN, 0, MAKELONG(x, y));
        SendMessage(s.page, WMSG_LBUTTON_UP, 0, MAKELONG(x, y));
    }
    static void Tick(settings_page& s) {
        const HWND box = s.item(kVcaEnableId);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(s, kVcaEnableId, BUTTON_NOTE_CLICKED);
    }
    static void ChooseChannel(settings_page& s, int channel) {
        SendMessage(s.item(kVcaChannelId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(channel), 0);
        Command(s, kVcaChannelId, COMBO_NOTE_CHANGED);
    }
    static bool Enabled(settings_page& s, intptr_t id) { return IsWindowEnabled(s.item(id)); }
    // The kind's button shows the selected-tab mark.
    static bool MarkedChosen(settings_page& s, int kind) {
        const LRESULT state =
            SendMessage(s.item(kVcaKindButtonBase + kind), BUTTON_GET_STATE, 0, 0);
        return (state & BUTTON_STATE_TAB_MARK) != 0;
    }
    // Runs action and answers the box it opens; its text, empty when none.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            const char* attention = find_caption("commons", "attention");
            const char* title = GetWindowCaption(box);
            if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                return;
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
        return text;
    }
    const event_hooks* wired_ = nullptr;
    event_hooks events_{};
};

// The simulated recorder: channel 1 and kind 1, whose button marks it; no
// plate button, so the kinds after it move up a slot; no rules and no
// enable box; one ability read per kind shown; Apply cannot read the
// record afresh, writes nothing and stays.
TEST_F(VcaPageTest, OnTheSimulatedRecorderEveryReadAndWriteFails) {
    testing::internal::CaptureStdout();
    WithPage([&](settings_page& s) {
        const std::string printed = testing::internal::GetCapturedStdout();
        size_t reads = 0;
        for (size_t at = printed.find("sc_get_smd_event_abi error!"); at != std::string::npos;
             at = printed.find("sc_get_smd_event_abi error!", at + 1))
            ++reads;
        EXPECT_EQ(reads, 1u);
        EXPECT_EQ(s.channel, 1);
        EXPECT_EQ(vca_current_kind, kVcaFace);
        EXPECT_FALSE(Enabled(s, kVcaKindButtonBase + 1));
        EXPECT_TRUE(MarkedChosen(s, 1));
        EXPECT_EQ(s.item(kVcaKindButtonBase + 2), HWND_INVALID);
        int enabled = 0;
        for (int k = 3; k <= kVcaKinds; ++k)
            enabled += Enabled(s, kVcaKindButtonBase + k) ? 1 : 0;
        EXPECT_EQ(enabled, 14);
        const RECT first = frames_test::ChildRect(s.item(kVcaKindButtonBase + 1));
        const RECT third = frames_test::ChildRect(s.item(kVcaKindButtonBase + 3));
        const RECT eighth = frames_test::ChildRect(s.item(kVcaKindButtonBase + 8));
        const int step = third.left - first.left;
        EXPECT_GT(step, 0);
        EXPECT_EQ(eighth.left - first.left, 6 * step);
        EXPECT_EQ(SendMessage(s.item(kVcaRuleId), COMBO_GET_COUNT, 0, 0), 0);
        EXPECT_FALSE(Enabled(s, kVcaRuleId));
        EXPECT_FALSE(Enabled(s, kVcaRuleSetId));
        EXPECT_FALSE(Enabled(s, kVcaEnableId));
        EXPECT_FALSE(Enabled(s, kVcaSavePictureId));
        EXPECT_FALSE(Enabled(s, kPageApplyId));

        // Apply reads the record afresh first: that read fails, so nothing
        // is written, the page says so and Apply stays.
        Command(s, kVcaSavePictureId, BUTTON_NOTE_CLICKED);
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        // Another channel cannot be read either: the page says so and stays
        // on it; the same channel again only disables Apply.
        EXPECT_EQ(BoxOf([&] { ChooseChannel(s, 2); }), find_caption("commons", "getcamerahint"));
        EXPECT_EQ(s.channel, 2);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
        Command(s, kVcaSavePictureId, BUTTON_NOTE_CLICKED);
        EXPECT_EQ(BoxOf([&] { ChooseChannel(s, 2); }), "");
        EXPECT_FALSE(Enabled(s, kPageApplyId));
        // A kind button reads the kind again and disables Apply.
        Command(s, kVcaSavePictureId, BUTTON_NOTE_CLICKED);
        Command(s, kVcaKindButtonBase + 4, BUTTON_NOTE_CLICKED);
        EXPECT_EQ(vca_current_kind, 4);
        EXPECT_FALSE(Enabled(s, kVcaKindButtonBase + 4));
        EXPECT_TRUE(Enabled(s, kVcaKindButtonBase + 1));
        // The chosen kind's button is marked as the chosen tab, in the text
        // colour; the one left is a plain button again.
        EXPECT_TRUE(MarkedChosen(s, 4));
        EXPECT_FALSE(MarkedChosen(s, 1));
        EXPECT_EQ(GetWindowElementColorEx(s.item(kVcaKindButtonBase + 4), WEC_FC_CONTROL_DISABLED),
                  theme_pixel(HDC_SCREEN, theme_color::text));
        EXPECT_EQ(GetWindowElementColorEx(s.item(kVcaKindButtonBase + 1), WEC_FC_CONTROL_DISABLED),
                  WinElementColors[WEC_FC_CONTROL_DISABLED]);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
    });
}

// With plate recognition the kind-2 button takes slot 1 and kind 8 the
// row's last slot.
TEST_F(VcaPageTest, ThePlateButtonComesWithPlateRecognition) {
    frames_test::Recorder plates;
    plates.features = SIM_FEATURE_PLATES;
    Use(plates);
    WithPage([&](settings_page& s) {
        ASSERT_NE(s.item(kVcaKindButtonBase + 2), HWND_INVALID);
        const RECT first = frames_test::ChildRect(s.item(kVcaKindButtonBase + 1));
        const RECT second = frames_test::ChildRect(s.item(kVcaKindButtonBase + 2));
        const RECT eighth = frames_test::ChildRect(s.item(kVcaKindButtonBase + 8));
        EXPECT_EQ(eighth.left - first.left, 7 * (second.left - first.left));
    });
}

// The draw buttons stand in a column right of the video frame.
TEST_F(VcaPageTest, DrawButtonsStandBesideTheVideo) {
    WithPage([&](settings_page& s) {
        const RECT line = frames_test::ChildRect(s.item(kVcaDrawLineId));
        const RECT rect = frames_test::ChildRect(s.item(kVcaDrawRectId));
        const RECT del = frames_test::ChildRect(s.item(kVcaDeleteAllId));
        const RECT view = s.view;
        EXPECT_GE(line.left, view.right);
        EXPECT_EQ(line.left, rect.left);
        EXPECT_EQ(line.left, del.left);
        EXPECT_LT(line.top, rect.top);
        EXPECT_LT(rect.top, del.top);
    });
}

// Through the double: the enable byte, a line drawn by two clicks and its
// direction kept, written for the channel; the page opened again shows
// them, and a point nobody moved comes back exactly.
TEST_F(VcaPageTest, ALineAndItsEnableGoToTheRecorderAndBack) {
    VcaRecorder recorder;
    UseDouble(recorder);
    recorder.abilities[kVcaLine].word[10] = 4; // rules
    recorder.abilities[kVcaLine].word[13] = 1; // enable allowed
    auto& line = recorder.As<vca_line_record>(1, kVcaLine);
    line.rule[1].points = 2;
    line.rule[1].x1 = 333, line.rule[1].y1 = 777, line.rule[1].x2 = 10, line.rule[1].y2 = 11;
    line.rule[1].direction = 2;
    line.rule[1].carried17[0] = 5;
    int width = 0;
    WithPage([&](settings_page& s) {
        Command(s, kVcaKindButtonBase + kVcaLine, BUTTON_NOTE_CLICKED);
        EXPECT_EQ(SendMessage(s.item(kVcaRuleId), COMBO_GET_COUNT, 0, 0), 4);
        EXPECT_TRUE(Enabled(s, kVcaEnableId));
        EXPECT_TRUE(Enabled(s, kVcaDrawLineId));
        Tick(s);
        const RECT v = s.view;
        width = v.right - v.left;
        Click(s, v.left + 66, v.top + 50);
        Click(s, v.left + 198, v.top + 150);
        EXPECT_FALSE(Enabled(s, kVcaDrawLineId)); // complete: drawing ends
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        Command(s, kPageApplyId);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
        // Rule 2 holds the recorder's complete line, rule 3 nothing.
        for (int rule : {1, 2}) {
            SendMessage(s.item(kVcaRuleId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(rule), 0);
            Command(s, kVcaRuleId, COMBO_NOTE_CHANGED);
            EXPECT_EQ(vca_current_rule, rule);
            EXPECT_EQ(Enabled(s, kVcaDrawLineId), rule == 2);
        }
    });
    EXPECT_EQ(recorder.writes, std::vector<std::string>{"3 1"});
    const vca_line_record& written = recorder.As<vca_line_record>(1, kVcaLine);
    EXPECT_EQ(written.enable, 1);
    EXPECT_EQ(written.rule[0].points, 2u);
    EXPECT_EQ(written.rule[0].x1, 66 * 1000 / width);
    EXPECT_EQ(written.rule[1].x1, 333);
    EXPECT_EQ(written.rule[1].y1, 777);
    EXPECT_EQ(written.rule[1].y2, 11);
    EXPECT_EQ(written.rule[1].direction, 2u);
    EXPECT_EQ(written.rule[1].carried17[0], 5);
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

TEST_F(VcaPageTest, LooksLikeARecorderSmartDetectionPageInBothLanguages) {
    ov_test::ExpectPageGoldens(kCameraArea, kVcaEntry, "vcadetectionset", [this](int language) {
        return RestartWith(language, frames_test::Recorder{});
    });
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The current rule drawn over the view: a line with its arrow and side
// labels, a region with its number, a plate scene with two lanes; in both
// languages.
TEST_F(VcaPageTest, RulesAreDrawnOverTheView) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(VcaRecorder&)> fill;
    } const cases[] = {
        {"vcadetectionset_line", kVcaLine,
         [](VcaRecorder& r) {
             r.abilities[kVcaLine].word[10] = 4;
             r.abilities[kVcaLine].word[13] = 1;
             auto& rec = r.As<vca_line_record>(1, kVcaLine);
             rec.enable = 1;
             rec.rule[0] = vca_line_rule{2, 200, 700, 800, 300, 1, 0, {}};
         }},
        {"vcadetectionset_region", kVcaIntrusion,
         [](VcaRecorder& r) {
             r.abilities[kVcaIntrusion].word[15] = 4;
             r.abilities[kVcaIntrusion].word[18] = 1;
             auto& rec = r.As<vca_region_record>(1, kVcaIntrusion);
             rec.rule[0].points = 4;
             const vca_point p[] = {{150, 200}, {800, 150}, {850, 800}, {250, 700}};
             for (int i = 0; i < 4; ++i)
                 rec.rule[0].point[i] = p[i];
         }},
        {"vcadetectionset_plate", kVcaPlate,
         [](VcaRecorder& r) {
             r.abilities[kVcaPlate].word[26] = 1;
             r.abilities[kVcaPlate].word[30] = 1;
             auto& rec = r.As<vca_plate_record>(1, kVcaPlate);
             vca_plate_scene& s = rec.scene[0];
             s.lanes = 2;
             s.x1 = 250, s.y1 = 750, s.x2 = 250, s.y2 = 250;
             const uint16_t xs[] = {500, 750};
             for (int i = 0; i < 2; ++i) {
                 s.lane[i].x1 = s.lane[i].x2 = xs[i];
                 s.lane[i].y1 = 750;
                 s.lane[i].y2 = 250;
                 s.lane[i].area_points = 4;
                 const uint16_t left = i == 0 ? 250 : 500;
                 const vca_point a[] = {{left, 250}, {xs[i], 250}, {xs[i], 750}, {left, 750}};
                 for (int p = 0; p < 4; ++p)
                     s.lane[i].area[p] = a[p];
             }
         }},
    };
    for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
        SCOPED_TRACE(suffix);
        frames_test::Recorder plates;
        plates.features = SIM_FEATURE_PLATES;
        RestartWith(language, plates);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            VcaRecorder recorder;
            c.fill(recorder);
            UseDouble(recorder);
            const ov_test::RgbImage picture = PictureOfKind(c.kind, [&](settings_page& s) {
                EXPECT_EQ(SendMessage(s.item(kVcaEnableId), BUTTON_GET_CHECK, 0, 0),
                          c.kind == kVcaLine);
            });
            ov_test::ExpectMatchesGolden(std::string(c.name) + suffix, picture);
        }
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The linkage dialog (kind 6) shows the tabs the kind's ability allows and
// edits the kind's schedule and linkage through the exchange block; what it
// leaves is written by Apply.
TEST_F(VcaPageTest, TheLinkageDialogEditsTheKindsScheduleAndLinkage) {
    VcaRecorder recorder;
    recorder.abilities[kVcaLine].word[10] = 4;
    recorder.abilities[kVcaLine].word[11] = 1; // camera tab
    recorder.abilities[kVcaLine].word[12] = 0; // no schedule tab
    recorder.As<vca_line_record>(1, kVcaLine).block.schedule[7][0] = arming_segment{1, 0, 2, 0};
    UseDouble(recorder);
    linkage_parts seen;
    g_linkage = [&](const linkage_parts& parts) {
        seen = parts;
        ASSERT_NE(parts.scene_rows, nullptr);
        EXPECT_EQ(parts.scene_rows[7][0].time.end_hour, 2);
        parts.scene_rows[3][1].time = arming_segment{8, 0, 17, 30};
        parts.linkage->actions = LINKAGE_ACTION_EMAIL;
        big_bit_set(parts.triggers, 1);
    };
    WithPage([&](settings_page& s) {
        Command(s, kVcaKindButtonBase + kVcaLine, BUTTON_NOTE_CLICKED);
        Command(s, kVcaLinkageId, BUTTON_NOTE_CLICKED);
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(g_linkageKind, kLinkageVca);
    EXPECT_TRUE(seen.camera_tab);
    EXPECT_FALSE(seen.schedule_tab);
    const vca_linkage_block& b = recorder.As<vca_line_record>(1, kVcaLine).block;
    EXPECT_EQ(b.schedule[3][1].end_minute, 30);
    EXPECT_EQ(b.schedule[7][0].end_hour, 2);
    EXPECT_EQ(b.linkage.actions, LINKAGE_ACTION_EMAIL);
    EXPECT_TRUE(big_bit_check(&b.triggers, 1));
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

int g_faceWrites = 0;
int g_faceAnswer = 0;
int WriteFace(int, int enable) {
    g_faceWrites += enable;
    return g_faceAnswer;
}

// On a recorder that recognises faces its switch sits above the rows, which
// move down; the save button comes with the first click and writes the
// switch at once. A refusal is reported, success is not.
TEST_F(VcaPageTest, TheFaceRecognitionSwitchIsSavedAtOnce) {
    custom_.reserved1186[0] = 1;
    event_settings_source table{};
    table.write_face_recognition = WriteFace;
    set_event_settings_source(&table);
    struct {
        int answer;
        const char* box;
    } const cases[] = {{0, nullptr}, {-1, "savefailed"}};
    for (const auto& c : cases) {
        g_faceAnswer = c.answer;
        g_faceWrites = 0;
        WithPage([&](settings_page& s) {
            const HWND box = s.item(kVcaFaceRecognitionId);
            ASSERT_NE(box, HWND_INVALID);
            const RECT face = frames_test::ChildRect(box);
            const RECT camera = frames_test::ChildRect(s.item(kVcaChannelId));
            EXPECT_EQ(camera.top, face.bottom + 4 + 16 - face.top);
            EXPECT_FALSE(Enabled(s, kVcaFaceSaveId));
            SendMessage(box, BUTTON_SET_CHECK, 1, 0);
            Command(s, kVcaFaceRecognitionId, BUTTON_NOTE_CLICKED);
            EXPECT_TRUE(Enabled(s, kVcaFaceSaveId));
            EXPECT_EQ(BoxOf([&] { Command(s, kVcaFaceSaveId, BUTTON_NOTE_CLICKED); }),
                      c.box ? find_caption("commons", c.box) : "");
        });
        EXPECT_EQ(g_faceWrites, 1);
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The plate kind: a scene combo beside the rule combo when the kind offers
// several scenes, and a linkage per plate list; the "other" list's schedule
// chooses scenes, the black list's rows carry none.
TEST_F(VcaPageTest, ThePlateKindHasScenesAndAListLinkageEach) {
    frames_test::Recorder plates;
    plates.features = SIM_FEATURE_PLATES;
    Use(plates);
    VcaRecorder recorder;
    recorder.abilities[kVcaPlate].word[0] = 1;
    recorder.abilities[kVcaPlate].word[1] = 3; // scenes
    recorder.abilities[kVcaPlate].word[26] = 1;
    recorder.As<vca_plate_record>(1, kVcaPlate).other.schedule[0][0].scene = 2;
    recorder.As<vca_plate_record>(1, kVcaPlate).black.schedule[0][1].start_hour = 7;
    UseDouble(recorder);
    std::vector<linkage_parts> seen;
    g_linkage = [&](const linkage_parts& parts) {
        seen.push_back(parts);
        parts.scene_rows[0][0].scene = 1;
    };
    WithPage([&](settings_page& s) {
        Command(s, kVcaKindButtonBase + kVcaPlate, BUTTON_NOTE_CLICKED);
        EXPECT_FALSE(IsWindowVisible(s.item(kVcaLinkageId)));
        EXPECT_TRUE(IsWindowVisible(s.item(kVcaOtherLinkageId)));
        ASSERT_TRUE(IsWindowVisible(s.item(kVcaSceneId)));
        EXPECT_EQ(SendMessage(s.item(kVcaSceneId), COMBO_GET_COUNT, 0, 0), 3);
        SendMessage(s.item(kVcaSceneId), COMBO_SET_CUR_INDEX, 2, 0);
        Command(s, kVcaSceneId, COMBO_NOTE_CHANGED);
        EXPECT_EQ(vca_current_scene, 2);
        Command(s, kVcaOtherLinkageId, BUTTON_NOTE_CLICKED);
        Command(s, kVcaBlackLinkageId, BUTTON_NOTE_CLICKED);
        Command(s, kPageApplyId);
        // Back to a kind without scenes: one linkage button, no scene combo.
        Command(s, kVcaKindButtonBase + kVcaLine, BUTTON_NOTE_CLICKED);
        EXPECT_TRUE(IsWindowVisible(s.item(kVcaLinkageId)));
        EXPECT_FALSE(IsWindowVisible(s.item(kVcaSceneId)));
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].scene_mode);
    EXPECT_EQ(seen[0].scene_count, 3);
    EXPECT_FALSE(seen[1].scene_mode);
    const vca_plate_record& written = recorder.As<vca_plate_record>(1, kVcaPlate);
    EXPECT_EQ(written.other.schedule[0][0].scene, 1);
    EXPECT_EQ(written.black.schedule[0][1].start_hour, 7);
}

// The "other" list's schedule chooses scenes only where the plate kind is
// offered with more than one scene; otherwise its rows keep their scenes.
TEST_F(VcaPageTest, ThePlateScheduleChoosesScenesOnlyWhereThereAreSeveral) {
    const struct {
        uint32_t offered, scenes;
        bool scene_mode;
    } cases[] = {{1, 3, true}, {1, 1, false}, {1, 0, false}, {0, 3, false}};
    frames_test::Recorder plates;
    plates.features = SIM_FEATURE_PLATES;
    Use(plates);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offered << "/" << c.scenes);
        VcaRecorder recorder;
        recorder.abilities[kVcaPlate].word[0] = c.offered;
        recorder.abilities[kVcaPlate].word[1] = c.scenes;
        recorder.abilities[kVcaPlate].word[26] = 1;
        UseDouble(recorder);
        std::vector<linkage_parts> seen;
        g_linkage = [&](const linkage_parts& parts) { seen.push_back(parts); };
        WithPage([&](settings_page& s) {
            Command(s, kVcaKindButtonBase + kVcaPlate, BUTTON_NOTE_CLICKED);
            Command(s, kVcaOtherLinkageId, BUTTON_NOTE_CLICKED);
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].scene_mode, c.scene_mode);
    }
}

std::vector<plate_list_entry>* g_plates = nullptr;

int ReadPlates(int, void* list, int32_t* count) {
    if (!g_plates) return -1;
    std::memcpy(list, g_plates->data(), g_plates->size() * sizeof(plate_list_entry));
    *count = static_cast<int32_t>(g_plates->size());
    return 0;
}

plate_list_entry Plate(const char* number, uint32_t type) {
    plate_list_entry e{};
    std::strncpy(e.plate, number, sizeof e.plate);
    e.type = type;
    return e;
}

std::string CellText(HWND list, int row, int column) {
    const LRESULT r = SendMessage(list, LISTVIEW_FIND_BY_VALUE, static_cast<WPARAM>(row), 0);
    char text[128] = {};
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = text;
    cell.textLength = sizeof text;
    SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, static_cast<WPARAM>(r),
                reinterpret_cast<LPARAM>(&cell));
    return text;
}

// The plate kind shows the recorder's plate list beside the view (a plate
// filling its field shown bounded); import/export runs the export dialog
// through the search area and reads the list again; Rule Settings opens
// the vehicle settings dialog, whose lane change repaints and enables Apply.
TEST_F(VcaPageTest, ThePlateKindShowsItsListAndVehicleSettings) {
    frames_test::Recorder plates;
    plates.features = SIM_FEATURE_PLATES;
    Use(plates);
    VcaRecorder recorder;
    recorder.abilities[kVcaPlate].word[26] = 1; // one rule
    UseDouble(recorder);
    std::vector<plate_list_entry> list = {Plate("A12345", kVcaListBlack),
                                          Plate("B777", kVcaListWhite)};
    std::memset(list[1].plate, '7', sizeof list[1].plate); // unterminated
    g_plates = &list;
    event_settings_source table = event_settings();
    table.read_plate_list = ReadPlates;
    set_event_settings_source(&table);
    search_hooks search = area_search();
    const search_hooks* wired = &area_search();
    static int exports;
    static std::vector<plate_list_entry>* imported;
    exports = 0;
    imported = &list;
    search.export_plate_list = [](HWND) {
        ++exports;
        imported->push_back(Plate("C1", kVcaListOther));
    };
    set_search_hooks(&search);
    std::string dialog;
    WithPage([&](settings_page& s) {
        Command(s, kVcaKindButtonBase + kVcaPlate, BUTTON_NOTE_CLICKED);
        const HWND view = s.item(kVcaPlateListId);
        ASSERT_TRUE(IsWindowVisible(view));
        EXPECT_TRUE(IsWindowVisible(s.item(kVcaPlateImportId)));
        EXPECT_EQ(SendMessage(view, LISTVIEW_GET_ITEM_COUNT, 0, 0), 2);
        EXPECT_EQ(CellText(view, 0, 1), "A12345");
        EXPECT_EQ(CellText(view, 0, 2), find_caption("typecfg", "plate_black"));
        EXPECT_EQ(CellText(view, 1, 1), std::string(32, '7'));
        EXPECT_EQ(CellText(view, 1, 2), find_caption("typecfg", "plate_white"));
        // The list sits at the view's top, the list view below the button's
        // row.
        const RECT button = frames_test::ChildRect(s.item(kVcaPlateImportId));
        EXPECT_EQ(button.top, layout_record(kVcaSection, "viewbg")->y);
        EXPECT_EQ(frames_test::ChildRect(s.item(kVcaPlateListTitleId)).top, button.top);
        EXPECT_EQ(frames_test::ChildRect(view).top,
                  button.top + layout_record(kVcaSection, "vlpr_bw_im_ex")->h);
        Command(s, kVcaPlateImportId, BUTTON_NOTE_CLICKED);
        EXPECT_EQ(exports, 1);
        EXPECT_EQ(SendMessage(view, LISTVIEW_GET_ITEM_COUNT, 0, 0), 3);
        EXPECT_EQ(CellText(view, 2, 2), find_caption("typecfg", "plate_other"));
        // A failed read keeps the rows.
        g_plates = nullptr;
        Command(s, kVcaPlateImportId, BUTTON_NOTE_CLICKED);
        EXPECT_EQ(SendMessage(view, LISTVIEW_GET_ITEM_COUNT, 0, 0), 3);

        ASSERT_TRUE(Enabled(s, kVcaRuleSetId));
        Steps().clear();
        Steps().push_back([&] {
            const HWND active = GetActiveWindow();
            dialog = GetWindowCaption(active) ? GetWindowCaption(active) : "";
            SendMessage(active, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(live_);
        Command(s, kVcaRuleSetId, BUTTON_NOTE_CLICKED);
        Pump();
        Steps().clear();
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        // Another kind hides the list.
        Command(s, kVcaKindButtonBase + kVcaLine, BUTTON_NOTE_CLICKED);
        EXPECT_FALSE(IsWindowVisible(view));
    });
    EXPECT_EQ(dialog, find_caption("vlprset", "win_vlprset"));
    set_search_hooks(wired);
    g_plates = nullptr;
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// A plate drag holds the mouse and ends with the next release, also one
// that reaches the page off the tab's client area (the page's window or the
// tab told of a release elsewhere, or the held mouse released over another
// window): Apply is enabled again and the mouse let go.
TEST_F(VcaPageTest, APlateDragEndsWithAReleaseOffTheTab) {
    frames_test::Recorder plates;
    plates.features = SIM_FEATURE_PLATES;
    Use(plates);
    VcaRecorder recorder;
    recorder.abilities[kVcaPlate].word[26] = 1; // one rule
    vca_plate_scene& scene = recorder.As<vca_plate_record>(1, kVcaPlate).scene[0];
    scene.lanes = 1;
    scene.x1 = scene.x2 = 250, scene.y1 = 750, scene.y2 = 250;
    scene.lane[0].x1 = scene.lane[0].x2 = 750, scene.lane[0].y1 = 750, scene.lane[0].y2 = 250;
    scene.lane[0].area_points = 4;
    const vca_point area[] = {{250, 250}, {750, 250}, {750, 750}, {250, 750}};
    for (int p = 0; p < 4; ++p)
        scene.lane[0].area[p] = area[p];
    UseDouble(recorder);
    enum class Release { kWindow, kTab, kHeld };
    for (const Release release : {Release::kWindow, Release::kTab, Release::kHeld}) {
        SCOPED_TRACE(static_cast<int>(release));
        WithPage([&](settings_page& s) {
            Command(s, kVcaKindButtonBase + kVcaPlate, BUTTON_NOTE_CLICKED);
            const RECT v = s.view;
            // Inside the lane's area, off its lines: the area is dragged.
            SendMessage(s.page, WMSG_LBUTTON_DOWN, 0, MAKELONG(v.left + 130, v.top + 100));
            ASSERT_TRUE(vca_edit.dragging);
            EXPECT_EQ(GetCapture(), s.page);
            Command(s, kPageApplyId);
            ASSERT_FALSE(Enabled(s, kPageApplyId));
            if (release == Release::kHeld)
                // What the desktop hands the holder of the mouse: screen
                // coordinates, here over the menu's column.
                SendMessage(s.page, WMSG_LBUTTON_UP, KS_CAPTURED, MAKELONG(5, 5));
            else
                SendMessage(release == Release::kWindow ? s.window : s.page, WMSG_NC_LBUTTON_UP, 0,
                            0);
            EXPECT_FALSE(vca_edit.dragging);
            EXPECT_TRUE(Enabled(s, kPageApplyId));
            EXPECT_NE(GetCapture(), s.page);
        });
    }
}

int UsesOfThePage() {
    menu_usage_row rows[kMenuUsageRows];
    const int n = menu_usage_copy(MainDisplayIndex, rows, kMenuUsageRows);
    for (int i = 0; i < n; ++i)
        if (rows[i].group == kGroupCamera && rows[i].item == kVcaEntry) return rows[i].count;
    return 0;
}

// The page has one tab: Right stays on the page, Left gives the keys back
// to the menu's column. Right counts the page's first use, Left does not.
TEST_F(VcaPageTest, LeftLeadsBackToTheMenuAndRightStays) {
    struct Case {
        WPARAM key;
        bool column;
        int uses;
    } const cases[] = {{SCANCODE_CURSORBLOCKRIGHT, false, 1}, {SCANCODE_CURSORBLOCKLEFT, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        menu_usage_init();
        bool column = false;
        WithPage([&](settings_page& s) {
            SetActiveWindow(s.window);
            EXPECT_EQ(SendMessage(s.window, WMSG_KEY_DOWN, c.key, 0), 0);
            column =
                GetActiveWindow() == cameramenu_frame &&
                GetDlgCtrlID(GetFocusChild(cameramenu_frame)) == menu_area_exit_id(kCameraArea);
        });
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(UsesOfThePage(), c.uses);
    }
    menu_usage_init();
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The page on a recorder that recognises faces (its switch and save button
// above the rows, which move down) and on one with plate recognition
// showing the vehicle kind (its three list linkages and the plate list),
// in both languages.
TEST_F(VcaPageTest, TheFaceRowAndTheVehicleKindLookRightInBothLanguages) {
    struct Shot {
        const char* name;
        bool faces;
        int kind;
    } const shots[] = {
        {"vcadetectionset_face", true, kVcaFace},
        {"vcadetectionset_vehicle", false, kVcaPlate},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            frames_test::Recorder plates;
            plates.features = SIM_FEATURE_PLATES;
            RestartWith(language, shot.faces ? frames_test::Recorder{} : plates);
            custom_.reserved1186[0] = shot.faces ? 1 : 0;
            VcaRecorder recorder;
            recorder.abilities[kVcaPlate].word[0] = 1;
            recorder.abilities[kVcaPlate].word[1] = 2; // scenes
            recorder.abilities[kVcaPlate].word[26] = 1;
            recorder.abilities[kVcaPlate].word[30] = 1;
            UseDouble(recorder);
            // The face kind is the one the page opens on.
            const ov_test::RgbImage picture = PictureOfKind(shot.faces ? 0 : shot.kind);
            ov_test::ExpectMatchesGolden(std::string(shot.name) + suffix, picture);
        }
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The draw buttons stand in a column right of the video frame on a main
// output, and in a row under it on an auxiliary one, whose 576 lines
// stretch the frame's height (480 designed) but not its top.
TEST_F(VcaPageTest, DrawButtonsGoBesideTheFrameOrUnderIt) {
    struct Case {
        const char* what;
        int display;
        POINT line, rect, del;
    } const cases[] = {
        {"main output", 2, {288, 256}, {288, 296}, {288, 336}},
        {"auxiliary output", 1, {16, 510}, {16, 542}, {140, 510}},
    };
    const int saved = CurrentDisplayIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentDisplayIndex = c.display;
        WithPage([&](settings_page& s) {
            const struct {
                intptr_t id;
                POINT at;
            } buttons[] = {
                {kVcaDrawLineId, c.line}, {kVcaDrawRectId, c.rect}, {kVcaDeleteAllId, c.del}};
            for (const auto& b : buttons) {
                const RECT r = frames_test::ChildRect(s.item(b.id));
                EXPECT_EQ(r.left, b.at.x) << b.id;
                EXPECT_EQ(r.top, b.at.y) << b.id;
                // Its title follows it.
                const RECT t = frames_test::ChildRect(s.item(b.id + 1));
                EXPECT_EQ(t.top, r.top) << b.id;
            }
        });
        CurrentDisplayIndex = saved;
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// A channel that offers no smart detection (above 16) is refused: the page
// says so and stays on its channel, the combo back on it.
TEST_F(VcaPageTest, AChannelWithoutSmartDetectionIsRefused) {
    frames_test::Recorder many;
    many.analog = 20;
    many.ip = 0;
    Use(many);
    WithPage([&](settings_page& s) {
        EXPECT_EQ(BoxOf([&] { ChooseChannel(s, 17); }), find_caption("commons", "chan_not_sup"));
        EXPECT_EQ(s.channel, 1);
        EXPECT_EQ(SendMessage(s.item(kVcaChannelId), COMBO_GET_CUR_INDEX, 0, 0), 1);
    });
}

// A close-all while a dialog of the page is open (the idle time-out, a
// language change) ends the dialog first and the page after it: the page's
// command, still under way when its dialog ends, finds its state alive.
TEST_F(VcaPageTest, ACloseAllUnderTheRuleAndLinkageDialogsEndsThePage) {
    VcaRecorder recorder;
    UseDouble(recorder);
    recorder.abilities[kVcaLine].word[10] = 4; // rules
    recorder.abilities[kVcaLine].word[13] = 1; // enable allowed
    for (const intptr_t button : {kVcaRuleSetId, kVcaLinkageId}) {
        SCOPED_TRACE(button);
        // The recorder's own linkage dialog.
        set_event_hooks(wired_);
        bool offered = false;
        const int code = ov_test::WithAreaPage(kCameraArea, kVcaEntry, live_, [&](HWND window) {
            settings_page& s = *settings_page_of(window);
            Command(s, kVcaKindButtonBase + kVcaLine, BUTTON_NOTE_CLICKED);
            offered = Enabled(s, button);
            Steps().clear();
            Steps().push_back([] { close_all_windows_and_repaint(); });
            PostNextStep(live_);
            Command(s, button, BUTTON_NOTE_CLICKED);
            Pump();
            Steps().clear();
        });
        set_event_hooks(&events_);
        EXPECT_TRUE(offered);
        EXPECT_EQ(code, CLOSE_ALL_CODE);
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// Through the recorder double and back, for a line, a region and the plate
// kind: the kind's enable, its geometry (drawn by clicks; the plate scene
// laid out anew for another lane count) and a rule parameter set in the
// kind's settings dialog, written by Apply; the page opened again shows
// the enable and geometry and its dialog the parameter.
TEST_F(VcaPageTest, EnableGeometryAndParametersGoToTheRecorderAndBack) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(vca_event_ability&)> ability;
        std::function<void(settings_page&)> draw;
        // Runs in the kind's settings dialog: sets (set) or reads back; the
        // window whose OK or Cancel ends the dialog.
        std::function<HWND(HWND dialog, bool set)> parameter;
        std::function<void(VcaRecorder&)> written;
        std::function<bool()> drawn_again;
    } const cases[] = {
        {"line", kVcaLine,
         [](vca_event_ability& a) {
             a.word[10] = 4, a.word[13] = 1;               // rules, enable
             a.word[1] = 1, a.word[2] = 1, a.word[3] = 10; // sensitivity
         },
         [](settings_page& s) {
             Click(s, s.view.left + 40, s.view.top + 40);
             Click(s, s.view.left + 200, s.view.top + 150);
         },
         [](HWND dialog, bool set) {
             const HWND bar = GetDlgItem(dialog, kRuleCrossSensId);
             if (set) {
                 SendMessage(bar, TRACKBAR_SET_POS, 7, 0);
             } else {
                 EXPECT_EQ(SendMessage(bar, TRACKBAR_GET_POS, 0, 0), 7);
             }
             return dialog;
         },
         [](VcaRecorder& r) {
             const vca_line_rule& rule = r.As<vca_line_record>(1, kVcaLine).rule[0];
             EXPECT_EQ(r.As<vca_line_record>(1, kVcaLine).enable, 1);
             EXPECT_EQ(rule.points, 2u);
             EXPECT_EQ(rule.sensitivity, 7);
         },
         [] { return vca_edit.line[0].points == 2; }},
        {"region", kVcaIntrusion,
         [](vca_event_ability& a) {
             a.word[15] = 4, a.word[18] = 1;               // rules, enable
             a.word[0] = 1, a.word[1] = 1, a.word[2] = 10; // sensitivity
         },
         [](settings_page& s) {
             const RECT v = s.view;
             Click(s, v.left + 30, v.top + 30);
             Click(s, v.left + 200, v.top + 40);
             Click(s, v.left + 220, v.top + 170);
             Click(s, v.left + 40, v.top + 160);
         },
         [](HWND dialog, bool set) {
             const HWND bar = GetDlgItem(dialog, kRuleIntrusionSensId);
             if (set) {
                 SendMessage(bar, TRACKBAR_SET_POS, 6, 0);
             } else {
                 EXPECT_EQ(SendMessage(bar, TRACKBAR_GET_POS, 0, 0), 6);
             }
             return dialog;
         },
         [](VcaRecorder& r) {
             const vca_region_record& rec = r.As<vca_region_record>(1, kVcaIntrusion);
             EXPECT_EQ(rec.enable, 1);
             EXPECT_EQ(rec.rule[0].points, 4u);
             EXPECT_EQ(rec.rule[0].sensitivity, 6);
         },
         [] { return vca_edit.region[0].points == 4; }},
        {"plate", kVcaPlate,
         [](vca_event_ability& a) {
             a.word[26] = 1, a.word[30] = 1; // rules, enable
             a.word[2] = 1, a.word[3] = 4;   // lanes
             a.word[6] = 4;                  // lane area vertices
         },
         [](settings_page&) {},
         [](HWND dialog, bool set) {
             const HWND tab = static_cast<HWND>(
                 SendMessage(GetDlgItem(dialog, kPageSheetId), SHEET_GET_PAGE, 0, 0));
             const HWND lanes = GetDlgItem(tab, kVlprLanesId);
             if (set) {
                 SendMessage(lanes, COMBO_SET_CUR_INDEX, 2, 0);
                 SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kVlprLanesId, COMBO_NOTE_CHANGED), 0);
             } else {
                 EXPECT_EQ(SendMessage(lanes, COMBO_GET_CUR_INDEX, 0, 0), 2);
             }
             return tab; // each tab has its own OK and Cancel
         },
         [](VcaRecorder& r) {
             const vca_plate_record& rec = r.As<vca_plate_record>(1, kVcaPlate);
             EXPECT_EQ(rec.enable, 1);
             EXPECT_EQ(rec.scene[0].lanes, 2);
             // The scene laid out anew: its line and both lanes' areas.
             EXPECT_NE(rec.scene[0].y1, rec.scene[0].y2);
             EXPECT_EQ(rec.scene[0].lane[1].area_points, 4u);
         },
         [] { return vca_edit.scene[0].lanes == 2; }},
    };
    frames_test::Recorder plates;
    plates.features = SIM_FEATURE_PLATES;
    Use(plates);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VcaRecorder recorder;
        c.ability(recorder.abilities[c.kind]);
        UseDouble(recorder);
        // The kind's settings dialog: the parameter set (or read) and OK.
        const auto inDialog = [&](settings_page& s, bool set) {
            Steps().clear();
            Steps().push_back([&c, set] {
                const HWND ends = c.parameter(GetActiveWindow(), set);
                SendMessage(ends, WMSG_COMMAND, set ? DIALOG_ID_OK : DIALOG_ID_CANCEL, 0);
            });
            PostNextStep(live_);
            Command(s, kVcaRuleSetId, BUTTON_NOTE_CLICKED);
            Pump();
            Steps().clear();
        };
        WithPage([&](settings_page& s) {
            Command(s, kVcaKindButtonBase + c.kind, BUTTON_NOTE_CLICKED);
            Tick(s);
            if (c.kind != kVcaPlate)
                Command(s, c.kind == kVcaLine ? kVcaDrawLineId : kVcaDrawRectId,
                        BUTTON_NOTE_CLICKED);
            c.draw(s);
            inDialog(s, true);
            Command(s, kPageApplyId);
            EXPECT_FALSE(Enabled(s, kPageApplyId));
        });
        c.written(recorder);
        WithPage([&](settings_page& s) {
            Command(s, kVcaKindButtonBase + c.kind, BUTTON_NOTE_CLICKED);
            EXPECT_EQ(SendMessage(s.item(kVcaEnableId), BUTTON_GET_CHECK, 0, 0), 1);
            EXPECT_TRUE(c.drawn_again());
            inDialog(s, false);
        });
    }
}

} // namespace
} // namespace dialogs_test
