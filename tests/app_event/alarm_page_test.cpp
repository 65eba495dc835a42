// The system menu's alarm page and its copy dialogs, over a recorder double
// with local ports and IP cameras: which recorder has alarm ports, the port
// codes and labels, the edits a port keeps while others are chosen and what
// Apply writes, the answers of a write, what Copy chooses and carries, each
// field to the recorder and back, and how the tabs and dialogs look.
#include "app/event/alarm_page.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/core/event_hooks.h"
#include "app/core/shutdown_hint.h"
#include "app/event/alarm_ports.h"
#include "app/event/copy_alarm_ports.h"
#include "app/event/event_sources.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "support/menu_frame_fixture.h"
#include "support/golden.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

constexpr int kAlarmEntry = 3;

// The recorder's alarm ports by code, the cameras at IP positions and every
// write.
struct AlarmRecorder {
    std::map<int, alarm_in_record> inputs;
    std::map<int, alarm_out_record> outputs;
    std::map<int, holiday_arming_day> holidays; // of the inputs
    std::set<int> unreadable;
    std::map<int, std::pair<uint8_t, uint8_t>> cameras; // position: inputs, outputs
    int answer = 0;
    std::vector<int> in_written, out_written;
};
AlarmRecorder* g_r = nullptr;

const event_settings_source kDouble = [] {
    event_settings_source s{};
    s.read_alarm_in = [](int code, void* r) {
        auto* c = static_cast<alarm_in_config*>(r);
        *c = alarm_in_config{};
        if (g_r->unreadable.count(code)) return -1;
        c->record = g_r->inputs[code];
        return 0;
    };
    s.read_alarm_out = [](int code, void* r) {
        auto* c = static_cast<alarm_out_config*>(r);
        *c = alarm_out_config{};
        if (g_r->unreadable.count(code)) return -1;
        c->record = g_r->outputs[code];
        return 0;
    };
    s.write_alarm_in = [](int code, const void* r) {
        g_r->in_written.push_back(code);
        if (g_r->answer == 0) g_r->inputs[code] = static_cast<const alarm_in_config*>(r)->record;
        return g_r->answer;
    };
    s.read_alarm_in_holiday = [](int code, void* r) {
        auto* c = static_cast<alarm_holiday_config*>(r);
        *c = alarm_holiday_config{};
        if (g_r->unreadable.count(code)) return -1;
        c->row = g_r->holidays[code];
        return 0;
    };
    s.write_alarm_in_holiday = [](int code, const void* r) {
        g_r->holidays[code] = static_cast<const alarm_holiday_config*>(r)->row;
        return 0;
    };
    s.write_alarm_out = [](int code, const void* r) {
        g_r->out_written.push_back(code);
        if (g_r->answer == 0) g_r->outputs[code] = static_cast<const alarm_out_config*>(r)->record;
        return g_r->answer;
    };
    return s;
}();

const alarm_port_source kPorts{
    [](big_bit* out) {
        big_bit_zero(out);
        for (auto& [k, counts] : g_r->cameras)
            big_bit_set(out, static_cast<uint32_t>(k));
        return 0;
    },
    [](int k, uint8_t* in, uint8_t* out) {
        *in = g_r->cameras.count(k) ? g_r->cameras[k].first : 0;
        *out = g_r->cameras.count(k) ? g_r->cameras[k].second : 0;
        return 0;
    },
};

class AlarmPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{.analog = 4, .ip = 4, .alarm_inputs = 2, .alarm_outputs = 1});
        LogIn(frames_test::kAdmin);
        g_r = &recorder_;
        recorder_.cameras[0] = {2, 1};
        set_event_settings_source(&kDouble);
        set_alarm_port_source(&kPorts);
    }
    void TearDown() override {
        set_event_settings_source(nullptr);
        set_alarm_port_source(nullptr);
        g_r = nullptr;
        FrameTest::TearDown();
    }
    // The page at its tab (0 status, 1 inputs, 2 outputs).
    void WithTab(int index, const std::function<void(HWND tab)>& body) {
        ov_test::WithAreaPage(kSystemArea, kAlarmEntry, live_, [&](HWND page) {
            const HWND sheet = GetDlgItem(page, kPageSheetId);
            SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
            body(static_cast<HWND>(SendMessage(sheet, SHEET_GET_ACTIVE_PAGE, 0, 0)));
        });
    }
    static void Command(HWND tab, intptr_t id, int code = 0) {
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void ChoosePort(HWND tab, intptr_t combo, int port) {
        SendMessage(GetDlgItem(tab, combo), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(port), 0);
        Command(tab, combo, COMBO_NOTE_CHANGED);
    }
    static void SetName(HWND tab, intptr_t id, const char* name) {
        SetWindowText(GetDlgItem(tab, id), name);
        Command(tab, id, EDIT_NOTE_CHANGED);
    }
    static std::string Text(HWND tab, intptr_t id) {
        char text[64] = {};
        GetWindowText(GetDlgItem(tab, id), text, sizeof text - 1);
        return text;
    }
    static bool ApplyEnabled(HWND tab) { return IsWindowEnabled(GetDlgItem(tab, kPageApplyId)); }
    // Runs action; the box or dialog it opens gets step (then Esc when it
    // is still open); the box's text.
    std::string Inside(const std::function<void()>& action,
                       const std::function<void(HWND)>& step = nullptr) {
        std::string text;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            if (!IsDialog(box)) return;
            if (step) {
                step(box);
                return;
            }
            // A message box, not the frame under it.
            const char* attention = find_caption("commons", "attention");
            const char* title = GetWindowCaption(box);
            if (!title || !attention || std::strcmp(title, attention) != 0) return;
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
    AlarmRecorder recorder_;
};

// Local ports, or an IP camera with ports, give the recorder alarm inputs
// (outputs).
TEST_F(AlarmPageTest, AlarmPortsCountTheIpCamerasToo) {
    struct Case {
        const char* name;
        uint8_t local_in, local_out;
        std::map<int, std::pair<uint8_t, uint8_t>> cameras;
        int inputs, outputs;
    } const cases[] = {
        {"none", 0, 0, {}, 0, 0},
        {"local inputs", 2, 0, {}, 1, 0},
        {"local outputs", 0, 1, {}, 0, 1},
        {"a camera with both", 0, 0, {{2, {1, 1}}}, 1, 1},
        {"a camera with inputs only", 0, 0, {{0, {3, 0}}}, 1, 0},
        {"a camera beyond the IP channels", 0, 0, {{4, {1, 1}}}, 0, 0},
    };
    for (const Case& c : cases) {
        custom_.alarm_inputs = c.local_in;
        custom_.alarm_outputs = c.local_out;
        recorder_.cameras = c.cameras;
        EXPECT_EQ(area_event().has_alarm_inputs(), c.inputs) << c.name;
        EXPECT_EQ(area_event().has_alarm_outputs(), c.outputs) << c.name;
    }
}

// The simulated recorder's model has no alarm port of its own and no IP
// camera: the system frame refuses the alarm item there.
TEST_F(AlarmPageTest, TheModelHasNoAlarmPorts) {
    g_dev_ability = saved_;
    set_alarm_port_source(nullptr);
    EXPECT_EQ(area_event().has_alarm_inputs(), 0);
    EXPECT_EQ(area_event().has_alarm_outputs(), 0);
}

// Local ports first, then each camera's by position: codes 256 x (k + 1) + j.
TEST_F(AlarmPageTest, PortsAreListedWithTheirCodes) {
    recorder_.cameras = {{0, {1, 0}}, {2, {2, 1}}};
    struct Case {
        bool inputs;
        std::vector<int> codes;
        std::vector<std::string> labels;
    } const cases[] = {
        {true, {0, 1, 256, 768, 769}, {"Local<-1", "Local<-2", "D5<-1", "D7<-1", "D7<-2"}},
        {false, {0, 768}, {"Local->1", "D7->1"}},
    };
    for (const Case& c : cases) {
        alarm_port ports[16];
        const int n = list_alarm_ports(c.inputs, ports, 16);
        std::vector<int> codes;
        std::vector<std::string> labels;
        for (int i = 0; i < n; ++i) {
            codes.push_back(ports[i].code);
            char text[64];
            alarm_port_label(ports[i].code, c.inputs, text, sizeof text);
            labels.emplace_back(text);
        }
        EXPECT_EQ(codes, c.codes) << c.inputs;
        EXPECT_EQ(labels, c.labels) << c.inputs;
    }
    // The combo keys its items with code + 1.
    WithTab(1, [&](HWND tab) {
        const HWND combo = GetDlgItem(tab, kAlarmInputPortId);
        EXPECT_EQ(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0), 1);
        ChoosePort(tab, kAlarmInputPortId, 770);
        EXPECT_EQ(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0), 770);
    });
}

// A port left with edits keeps them; Apply writes the current port and then
// every port with edits; a port never edited is not written.
TEST_F(AlarmPageTest, EditsOfEveryPortAreKeptAndWrittenByApply) {
    recorder_.inputs[1].type = 1;
    WithTab(1, [&](HWND tab) {
        SetName(tab, kAlarmInputNameId, "Door");
        ChoosePort(tab, kAlarmInputPortId, 2);
        EXPECT_EQ(Text(tab, kAlarmInputNameId), "");
        EXPECT_EQ(SendMessage(GetDlgItem(tab, kAlarmInputTypeId), COMBO_GET_CUR_INDEX, 0, 0), 1);
        ChoosePort(tab, kAlarmInputPortId, 257); // the camera's first, not edited
        ChoosePort(tab, kAlarmInputPortId, 1);
        EXPECT_EQ(Text(tab, kAlarmInputNameId), "Door");
        ChoosePort(tab, kAlarmInputPortId, 258);
        SetName(tab, kAlarmInputNameId, "Gate");
        EXPECT_TRUE(ApplyEnabled(tab));
        Command(tab, kPageApplyId);
        EXPECT_FALSE(ApplyEnabled(tab));
    });
    EXPECT_EQ(recorder_.in_written, (std::vector<int>{257, 0}));
    EXPECT_STREQ(recorder_.inputs[0].name, "Door");
    EXPECT_STREQ(recorder_.inputs[257].name, "Gate");
}

// A port that cannot be read is not taken: the page stays on its port with
// its edits, which Apply then writes there.
TEST_F(AlarmPageTest, APortThatCannotBeReadIsNotTaken) {
    recorder_.unreadable = {1};
    WithTab(1, [&](HWND tab) {
        SetName(tab, kAlarmInputNameId, "Door");
        EXPECT_EQ(Inside([&] { ChoosePort(tab, kAlarmInputPortId, 2); }),
                  find_caption("commons", "getalarmhint"));
        EXPECT_EQ(SendMessage(GetDlgItem(tab, kAlarmInputPortId), COMBO_GET_CUR_INDEX, 0, 0), 1);
        Command(tab, kPageApplyId);
    });
    EXPECT_EQ(recorder_.in_written, std::vector<int>{0});
    EXPECT_STREQ(recorder_.inputs[0].name, "Door");
}

// Apply lays only what the user changed over the port as the recorder holds
// it now: a name filling its whole field, a type the combo cannot show and
// a linkage switch held as another non-zero value go back as they are, and
// what another writer changed since the page opened stays; a name typed to
// the field's full width is written whole.
TEST_F(AlarmPageTest, AnApplyWritesOnlyWhatTheUserChanged) {
    constexpr size_t kNameSize = sizeof(alarm_in_record::name);
    const std::string full(kNameSize, 'N');
    const std::string typed(kNameSize, 'T');
    const arming_segment other{8, 0, 9, 0};
    struct Case {
        const char* name;
        int tab;
        std::function<void(HWND)> edit;
        std::string stored_name;
    } const cases[] = {
        {"the linkage switch", 1,
         [](HWND tab) {
             SendMessage(GetDlgItem(tab, kAlarmInputLinkageOnId), BUTTON_SET_CHECK, 0, 0);
             Command(tab, kAlarmInputLinkageOnId, BUTTON_NOTE_CLICKED);
         },
         full},
        {"a full-width name", 1,
         [&typed](HWND tab) { SetName(tab, kAlarmInputNameId, typed.c_str()); }, typed},
        {"the hold time", 2,
         [](HWND tab) {
             SendMessage(GetDlgItem(tab, kAlarmOutputDelayId), COMBO_SET_CUR_INDEX, 7, 0);
             Command(tab, kAlarmOutputDelayId, COMBO_NOTE_CHANGED);
         },
         full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.inputs[0] = alarm_in_record{};
        recorder_.outputs[0] = alarm_out_record{};
        recorder_.holidays[0] = holiday_arming_day{};
        std::memcpy(recorder_.inputs[0].name, full.data(), kNameSize);
        std::memcpy(recorder_.outputs[0].name, full.data(), kNameSize);
        recorder_.inputs[0].type = 5;
        recorder_.inputs[0].linkage_on = 9;
        recorder_.outputs[0].delay = 40;
        WithTab(c.tab, [&](HWND tab) {
            // Another writer, after the page read the port.
            recorder_.inputs[0].linkage.actions = LINKAGE_ACTION_AUDIO;
            recorder_.inputs[0].schedule[6][0] = other;
            recorder_.outputs[0].schedule[6][0] = other;
            recorder_.holidays[0].segments[0] = other;
            c.edit(tab);
            Pump(); // the edit's own notifications
            EXPECT_EQ(Inside([&] { Command(tab, kPageApplyId); }), "");
            EXPECT_FALSE(ApplyEnabled(tab));
        });
        const bool input = c.tab == 1;
        const char* name = input ? recorder_.inputs[0].name : recorder_.outputs[0].name;
        EXPECT_EQ(std::string(name, kNameSize), c.stored_name);
        if (input) {
            EXPECT_EQ(recorder_.inputs[0].type, 5);
            EXPECT_EQ(recorder_.inputs[0].linkage_on, c.stored_name == full ? 0 : 9);
            EXPECT_EQ(recorder_.inputs[0].linkage.actions, LINKAGE_ACTION_AUDIO);
            EXPECT_EQ(recorder_.inputs[0].schedule[6][0].start_hour, 8);
            EXPECT_EQ(recorder_.holidays[0].segments[0].start_hour, 8);
        } else {
            EXPECT_EQ(recorder_.outputs[0].delay, 7);
            EXPECT_EQ(recorder_.outputs[0].schedule[6][0].start_hour, 8);
        }
    }
}

// A port whose read failed when the tab opened shows zeros; an edit of it
// is laid over its fresh read at Apply: while that read fails nothing is
// written, the read-failure box says so and the edit stays for the next
// Apply, which writes it over what the recorder holds.
TEST_F(AlarmPageTest, AnUnreadPortIsWrittenOnlyOverItsFreshRead) {
    recorder_.inputs[0].type = 1;
    recorder_.holidays[0].segments[0] = arming_segment{8, 0, 9, 0};
    recorder_.unreadable = {0};
    WithTab(1, [&](HWND tab) {
        EXPECT_EQ(Text(tab, kAlarmInputNameId), "");
        SetName(tab, kAlarmInputNameId, "Door");
        EXPECT_EQ(Inside([&] { Command(tab, kPageApplyId); }),
                  find_caption("commons", "getalarmhint"));
        EXPECT_TRUE(ApplyEnabled(tab));
        EXPECT_TRUE(recorder_.in_written.empty());
        recorder_.unreadable.clear();
        EXPECT_EQ(Inside([&] { Command(tab, kPageApplyId); }), "");
        EXPECT_FALSE(ApplyEnabled(tab));
    });
    EXPECT_EQ(recorder_.in_written, std::vector<int>{0});
    EXPECT_STREQ(recorder_.inputs[0].name, "Door");
    EXPECT_EQ(recorder_.inputs[0].type, 1);
    EXPECT_EQ(recorder_.holidays[0].segments[0].start_hour, 8);
}

// The answers of a write: the name hint, the restart question (No disables
// Apply), any other code as a saving failure with Apply left enabled.
TEST_F(AlarmPageTest, TheAnswersOfAWriteAreReported) {
    struct Case {
        int tab;
        int answer;
        std::string text;
        bool apply_after;
    } const cases[] = {
        {1, kAlarmNameTaken, "", true},
        {1, kAlarmInputRestart, find_caption(kAlarmsetSection, "reboothint"), false},
        {2, kAlarmOutputRestart, find_caption(kAlarmsetSection, "reboothint"), false},
        {2, kAlarmInputRestart, "Saving failed (error 2097402).", true},
        {1, -1, "Saving failed.", true},
    };
    for (const Case& c : cases) {
        recorder_.answer = c.answer;
        WithTab(c.tab, [&](HWND tab) {
            const intptr_t name = c.tab == 1 ? kAlarmInputNameId : kAlarmOutputNameId;
            SetName(tab, name, "X");
            std::string text;
            Inside([&] { Command(tab, kPageApplyId); },
                   [&](HWND box) {
                       HWND last = 0;
                       for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                            h = GetNextChild(box, h))
                           if (GetDlgCtrlID(h) <= 0) last = h;
                       text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "";
                       SendMessage(box, WMSG_CHAR, 'n', 0);
                       if (IsWindow(box)) SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                   });
            if (!c.text.empty()) EXPECT_EQ(text, c.text) << c.answer;
            EXPECT_EQ(ApplyEnabled(tab), c.apply_after) << c.answer;
        });
    }
}

// The copy dialog: each row carries its port, so a local port left out
// (unreadable) shifts nothing; OK fills the three parts, Cancel none.
TEST_F(AlarmPageTest, TheCopyDialogChoosesPortsByTheirRows) {
    custom_.alarm_inputs = 3;
    recorder_.unreadable = {1};
    struct Case {
        const char* name;
        std::vector<int> rows; // checked
        intptr_t button;
        uint32_t local;
        uint64_t camera0;
    } const cases[] = {
        {"every row", {0, 1, 2, 3}, DIALOG_ID_OK, 0x5, 0x3},
        {"the second local row is port 2", {1}, DIALOG_ID_OK, 0x4, 0},
        {"a camera port", {3}, DIALOG_ID_OK, 0, 0x2},
        {"none", {}, DIALOG_ID_OK, 0, 0},
        {"Cancel", {0, 3}, DIALOG_ID_CANCEL, 0, 0},
    };
    for (const Case& c : cases) {
        int rows = 0;
        Inside([&] { copyalarmin_create(live_); },
               [&](HWND dialog) {
                   const HWND list = GetDlgItem(dialog, kCopyAlarmInListId);
                   rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
                   for (int r : c.rows)
                       SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(r), 0);
                   SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(c.button, 0), 0);
               });
        EXPECT_EQ(rows, 4) << c.name;
        EXPECT_EQ(copyalarmin_result.local[0], c.local) << c.name;
        EXPECT_EQ(copyalarmin_result.ports[0], c.camera0) << c.name;
        EXPECT_EQ(big_bit_get(&copyalarmin_result.cameras, 0) != 0, c.camera0 != 0) << c.name;
    }
}

// Copy carries the current input onto the chosen ports, each keeping its
// own name and trigger channels; Apply writes them.
TEST_F(AlarmPageTest, CopyKeepsEachTargetsNameAndTriggers) {
    recorder_.inputs[1] = alarm_in_record{};
    std::strcpy(recorder_.inputs[1].name, "Window");
    big_bit_set(&recorder_.inputs[1].triggers, 5);
    recorder_.inputs[0].linkage.actions = LINKAGE_ACTION_AUDIO;
    WithTab(1, [&](HWND tab) {
        SendMessage(GetDlgItem(tab, kAlarmInputTypeId), COMBO_SET_CUR_INDEX, 1, 0);
        Command(tab, kAlarmInputTypeId, COMBO_NOTE_CHANGED);
        Inside([&] { Command(tab, kPageCopyId); },
               [](HWND dialog) {
                   const HWND list = GetDlgItem(dialog, kCopyAlarmInListId);
                   SendMessage(list, LISTVIEW_CHECK_ITEM, 1, 0);
                   SendMessage(list, LISTVIEW_CHECK_ITEM, 2, 0);
                   SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, 0), 0);
               });
        EXPECT_TRUE(ApplyEnabled(tab));
        Command(tab, kPageApplyId);
    });
    EXPECT_EQ(recorder_.in_written, (std::vector<int>{0, 1, 256}));
    for (int code : {1, 256}) {
        EXPECT_EQ(recorder_.inputs[code].type, 1) << code;
        EXPECT_EQ(recorder_.inputs[code].linkage.actions, LINKAGE_ACTION_AUDIO) << code;
    }
    EXPECT_STREQ(recorder_.inputs[1].name, "Window");
    EXPECT_TRUE(big_bit_get(&recorder_.inputs[1].triggers, 5));
}

// An input's name and type, an output's delay: to the recorder and back.
TEST_F(AlarmPageTest, FieldsGoToTheRecorderAndBack) {
    WithTab(1, [&](HWND tab) {
        SetName(tab, kAlarmInputNameId, "Door");
        SendMessage(GetDlgItem(tab, kAlarmInputTypeId), COMBO_SET_CUR_INDEX, 1, 0);
        Command(tab, kAlarmInputTypeId, COMBO_NOTE_CHANGED);
        Command(tab, kPageApplyId);
    });
    WithTab(2, [&](HWND tab) {
        SendMessage(GetDlgItem(tab, kAlarmOutputDelayId), COMBO_SET_CUR_INDEX, 7, 0);
        Command(tab, kAlarmOutputDelayId, COMBO_NOTE_CHANGED);
        Command(tab, kPageApplyId);
    });
    EXPECT_EQ(recorder_.outputs[0].delay, 7);
    WithTab(1, [&](HWND tab) {
        EXPECT_EQ(Text(tab, kAlarmInputNameId), "Door");
        EXPECT_EQ(SendMessage(GetDlgItem(tab, kAlarmInputTypeId), COMBO_GET_CUR_INDEX, 0, 0), 1);
    });
    WithTab(2, [&](HWND tab) {
        EXPECT_EQ(Text(tab, kAlarmOutputDelayId), find_caption("typecfg", "delay_value_manual"));
    });
}

TEST_F(AlarmPageTest, LooksLikeARecorderAlarmPageInBothLanguages) {
    for (int language : {1, 2}) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.analog = 4, .ip = 4, .alarm_inputs = 2, .alarm_outputs = 1});
        LogIn(frames_test::kAdmin);
        std::strcpy(recorder_.inputs[0].name, "Door");
        const char* lang = language == 1 ? "en" : "zh";
        for (int tab = 0; tab < 3; ++tab) {
            ov_test::RgbImage image;
            WithTab(tab, [&](HWND) {
                const HWND page = kSystemArea.state->page;
                ov_test::PaintPage(page);
                image = ov_test::PagePicture(page);
            });
            const std::string name = std::string("alarmset_") + std::to_string(tab) + "_" + lang;
            ov_test::ExpectMatchesGolden(name, image);
        }
        for (bool inputs : {true, false}) {
            ov_test::RgbImage image;
            Inside([&] { inputs ? copyalarmin_create(live_) : copyalarmout_create(live_); },
                   [&](HWND dialog) {
                       RECT rc{};
                       GetWindowRect(dialog, &rc);
                       ov_test::PaintPage(dialog);
                       image = ov_test::PagePicture(dialog);
                       SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_CANCEL, 0), 0);
                   });
            ov_test::ExpectMatchesGolden(
                std::string(inputs ? "copyalarmin_" : "copyalarmout_") + lang, image);
        }
    }
}

// The restart question answered Yes opens the reboot hint with the frame
// disabled; the edits stay to be applied.
TEST_F(AlarmPageTest, ARestartAnsweredYesOpensTheRebootHint) {
    recorder_.answer = kAlarmInputRestart;
    bool hinted = false, frameEnabled = true, applyAfter = false;
    WithTab(1, [&](HWND tab) {
        SetName(tab, kAlarmInputNameId, "X");
        Steps().clear();
        Steps().push_back([] {
            const HWND box = GetActiveWindow();
            if (IsDialog(box)) SendMessage(box, WMSG_CHAR, 'y', 0);
        });
        Steps().push_back([&] {
            hinted = IsDialog(shutdownhint_window()) == 1;
            frameEnabled = IsWindowEnabled(kSystemArea.state->frame) != 0;
            PostMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(live_);
        Command(tab, kPageApplyId);
        Pump();
        Steps().clear();
        applyAfter = ApplyEnabled(tab);
    });
    EXPECT_TRUE(hinted);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(applyAfter);
}

// A port is supported when it is local or its camera's channel is among the
// first 16: another is refused and the combo returns to the current port.
TEST_F(AlarmPageTest, APortBeyondTheSupportedChannelsIsRefused) {
    custom_.ip_channels = 16;
    recorder_.cameras = {{11, {1, 1}}, {12, {1, 1}}};
    struct Case {
        int tab;
        intptr_t combo;
        int port; // code + 1
        std::string box;
        int shown; // the combo's port afterwards
    } const cases[] = {
        {1, kAlarmInputPortId, alarm_port_code(11, 0) + 1, "", alarm_port_code(11, 0) + 1},
        {1, kAlarmInputPortId, alarm_port_code(12, 0) + 1,
         find_caption("commons", "alarmin_not_sup"), 1},
        {2, kAlarmOutputPortId, alarm_port_code(12, 0) + 1,
         find_caption("commons", "alarmout_not_sup"), 1},
    };
    for (const Case& c : cases) {
        WithTab(c.tab, [&](HWND tab) {
            EXPECT_EQ(Inside([&] { ChoosePort(tab, c.combo, c.port); }), c.box) << c.port;
            EXPECT_EQ(SendMessage(GetDlgItem(tab, c.combo), COMBO_GET_CUR_INDEX, 0, 0), c.shown)
                << c.port;
        });
    }
}

} // namespace
} // namespace dialogs_test
