// The general settings page of the system frame: the language and the
// resolution through the simulated recorder, the other fields through a
// recorder double; the save's answers, the daylight-saving tab's states and
// boxes, the more tab's transparency and boxes, what leaving undoes, and how
// the three tabs look.
#include "app/system/displayset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/display_settings.h"
#include "app/common/labelled_controls.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login_dialog.h"
#include "app/system/system.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/preview.h"
#include "sim/kept_records.h"
#include "support/display_records_double.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr int kDisplayEntry = 0;
constexpr int kGeneralTab = 0;
constexpr int kDstTab = 1;
constexpr int kMoreTab = 2;

class DisplaysetPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        date_format_ = DateFormat;
        GetMouseSpeed(&mouse_.scale, &mouse_.threshold);
    }
    void TearDown() override {
        DateFormat = date_format_;
        SetMouseSpeed(mouse_.scale, mouse_.threshold);
        // A resolution applied asks the live view for its restore countdown.
        live_view_values().resolution_restore_requested = 0;
        FrameTest::TearDown();
    }
    // The capability record of the case: a copy the case may change.
    static dev_ability& Ability() { return const_cast<dev_ability&>(*g_dev_ability); }
    // Runs body on the page with tab index chosen; the tab's window.
    void WithTab(int index, const std::function<void(HWND tab)>& body) {
        ov_test::WithAreaPage(kSystemArea, kDisplayEntry, live_, [&](HWND window) {
            const HWND sheet = GetDlgItem(window, kPageSheetId);
            ASSERT_TRUE(IsWindow(sheet));
            SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
            const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_ACTIVE_PAGE, 0, 0));
            ASSERT_TRUE(IsWindow(tab));
            Pump();
            body(tab);
        });
    }
    static void Command(HWND tab, intptr_t id, int code = 0) {
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void Choose(HWND tab, intptr_t id, int value) {
        SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        Command(tab, id, COMBO_NOTE_CHANGED);
    }
    static void Click(HWND tab, intptr_t id) {
        const LRESULT on = SendDlgItemMessage(tab, id, BUTTON_GET_CHECK, 0, 0);
        SendDlgItemMessage(tab, id, BUTTON_SET_CHECK, on ? 0 : 1, 0);
        Command(tab, id, BUTTON_NOTE_CLICKED);
    }
    static int Current(HWND tab, intptr_t id) {
        return static_cast<int>(SendDlgItemMessage(tab, id, COMBO_GET_CUR_INDEX, 0, 0));
    }
    static bool Enabled(HWND tab, intptr_t id) { return IsWindowEnabled(GetDlgItem(tab, id)) != 0; }
    static std::string Text(HWND tab, intptr_t id) {
        char text[64] = {};
        GetWindowText(GetDlgItem(tab, id), text, sizeof text);
        return text;
    }
    // Runs action and reads the text of the message box it opens (closing
    // it with Esc); empty when none opened.
    std::string BoxOf(const std::function<void()>& action) {
        const std::vector<std::string> texts = BoxesOf(action, {0});
        return texts.empty() ? "" : texts[0];
    }
    // Runs action and answers the boxes it opens in turn (0: Esc, else the
    // letter typed); what they said.
    std::vector<std::string> BoxesOf(const std::function<void()>& action,
                                     const std::vector<int>& answers) {
        std::vector<std::string> texts;
        Steps().clear();
        for (const int answer : answers)
            Steps().push_back([&texts, answer] {
                const HWND box = GetActiveWindow();
                const char* attention = find_caption("commons", "attention");
                const char* title = GetWindowCaption(box);
                if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                    return;
                HWND last = 0;
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    if (GetDlgCtrlID(h) <= 0) last = h;
                texts.emplace_back(last && GetWindowCaption(last) ? GetWindowCaption(last) : "?");
                if (answer)
                    SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(answer), 0);
                else
                    SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
        return texts;
    }
    static std::string Caption(const char* section, const char* key) {
        const char* c = find_caption(section, key);
        return c ? c : "";
    }
    static std::string CodeText(int code) { return ov_test::SaveFailedText(code); }

    uint8_t date_format_ = 0;
    mouse_pair mouse_{};
};

TEST_F(DisplaysetPageTest, TheLanguageAndTheResolutionGoThroughTheSimulatedRecorder) {
    // A resolution lower in the VGA list: the choice closes every window and
    // the page shows it when it opens again.
    const int was = sim_get_language_id();
    WithTab(kGeneralTab, [&](HWND tab) {
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
        Choose(tab, kDisplaysetVgaId, 2);
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
        Command(tab, kPageApplyId);
    });
    WithTab(kGeneralTab, [&](HWND tab) { EXPECT_EQ(Current(tab, kDisplaysetVgaId), 2); });
    output_config c{};
    sim_get_output_config(0, &c);
    EXPECT_EQ(c.vga_resolution, 2);
    c.vga_resolution = 0;
    sim_set_output_config(0, &c);
    EXPECT_EQ(sim_get_language_id(), was);
}

TEST_F(DisplaysetPageTest, OtherFieldsGoToTheRecorderAndBack) {
    ov_test::DisplayRecordsDouble recorder;
    config_set<uint8_t>(recorder.config, config_at::kDateFormat, 0);
    recorder.time = date_time_record{2026, 3, 4, 5, 6, 7, 0, 0}; // zone index 14, UTC
    WithTab(kGeneralTab, [&](HWND tab) {
        EXPECT_EQ(Current(tab, kDisplaysetZoneId), kUtcZoneIndex);
        EXPECT_EQ(Text(tab, kDisplaysetDateId), "2026-03-04");
        Choose(tab, kDisplaysetDateFormatId, 2);
        EXPECT_EQ(Text(tab, kDisplaysetDateId), "04-03-2026");
        Choose(tab, kDisplaysetZoneId, 27); // +8:00
        EXPECT_EQ(SendDlgItemMessage(tab, kDisplaysetTimeId, COMBO_GET_FIELD, 1, 0), 13);
        Click(tab, kDisplaysetPasswordId);
        Command(tab, kPageApplyId);
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
    });
    ASSERT_EQ(recorder.configs_written.size(), 1u);
    const output_config& w = recorder.configs_written[0];
    EXPECT_EQ(config_get<uint8_t>(w, config_at::kDateFormat), 2);
    EXPECT_EQ(w.login_state, 1);
    ASSERT_EQ(recorder.times_written.size(), 1u);
    const date_time_record& t = recorder.times_written[0];
    EXPECT_EQ(t.zone_hours, 8);
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(time_zone_index.load(), 27);
    // Nothing changed: Apply writes the record but no device time.
    WithTab(kGeneralTab, [&](HWND tab) {
        EXPECT_EQ(Current(tab, kDisplaysetDateFormatId), 2);
        EXPECT_EQ(SendDlgItemMessage(tab, kDisplaysetPasswordId, BUTTON_GET_CHECK, 0, 0), 1);
        Click(tab, kDisplaysetWizardId);
        Command(tab, kPageApplyId);
    });
    EXPECT_EQ(recorder.configs_written.size(), 2u);
    EXPECT_EQ(recorder.times_written.size(), 1u);
    time_zone_index = kUtcZoneIndex;
}

TEST_F(DisplaysetPageTest, TheSavesAnswersShowTheirBoxes) {
    struct Case {
        const char* name;
        int answer;
        std::string box;
        bool applyStays;
    } const cases[] = {
        {"saved", 0, "", false},
        {"resolution not supported", kResultResolutionNotSupported,
         Caption(kDisplaysetSection, "err_not_sup_resolution"), true},
        {"already told", kSaveReported, "", true},
        {"any other code", 0x200123, CodeText(0x200123), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::DisplayRecordsDouble recorder;
        recorder.set_answer = c.answer;
        WithTab(kGeneralTab, [&](HWND tab) {
            Click(tab, kDisplaysetWizardId);
            EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }), c.box);
            EXPECT_EQ(Enabled(tab, kPageApplyId), c.applyStays);
        });
    }
}

// The device clock of the general tab is a write of the save too: a
// refusal is told as the record's would be, nothing after it is written,
// and Apply stays for another try.
TEST_F(DisplaysetPageTest, ARefusedClockIsToldAndApplyTriesAgain) {
    constexpr int kRefused = 0x200777;
    ov_test::DisplayRecordsDouble recorder;
    recorder.time = date_time_record{2026, 3, 4, 5, 6, 7, 0, 0};
    recorder.time_answer = kRefused;
    WithTab(kGeneralTab, [&](HWND tab) {
        Choose(tab, kDisplaysetZoneId, 27);
        EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }), CodeText(kRefused));
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
        EXPECT_TRUE(recorder.configs_written.empty());
        EXPECT_EQ(time_zone_index.load(), kUtcZoneIndex);
        recorder.time_answer = 0;
        EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }), "");
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
    });
    EXPECT_EQ(recorder.configs_written.size(), 1u);
    EXPECT_EQ(recorder.times_written.size(), 2u);
    EXPECT_EQ(time_zone_index.load(), 27);
    time_zone_index = kUtcZoneIndex;
}

// The homologous switch is written only when its user turns it: after the
// reboot question, before the record. A declined question writes nothing;
// a refused switch is told and leaves the record unwritten.
TEST_F(DisplaysetPageTest, MoreTabWritesTheHomologousSwitchOnlyWhenItsUserTurnsIt) {
    constexpr int kRefused = 0x200777;
    Ability().display_features |= 0x20;
    const std::string question = Caption(kDisplaysetSection, "param_reboot");
    struct Case {
        const char* name;
        bool turn;
        std::vector<int> answers; // 0: Esc, else the letter typed
        std::vector<std::string> boxes;
        std::vector<int32_t> switches;
        size_t records;
    } const cases[] = {
        {"name only", false, {}, {}, {}, 1},
        {"turned, declined", true, {0}, {question}, {}, 0},
        {"turned, refused", true, {'y', 0}, {question, CodeText(kRefused)}, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::DisplayRecordsDouble recorder;
        recorder.homologous_answer = kRefused;
        WithTab(kMoreTab, [&](HWND tab) {
            SetWindowText(GetDlgItem(tab, kMoreNameId), "Hall");
            Command(tab, kMoreNameId, EDIT_NOTE_CHANGED);
            if (c.turn) Click(tab, kMoreHomologousId);
            Pump();
            EXPECT_EQ(BoxesOf([&] { Command(tab, kPageApplyId); }, c.answers), c.boxes);
            EXPECT_EQ(Enabled(tab, kPageApplyId), c.records == 0);
        });
        EXPECT_EQ(recorder.homologous_written, c.switches);
        EXPECT_EQ(recorder.configs_written.size(), c.records);
    }
}

// Each tab writes its user's edit over the record as the recorder holds it
// now: another writer's change since the tab opened stays, and so does
// every value the tab cannot show (the keeping recorder seeds each field
// with a pattern no control shows). A record that cannot be read afresh is
// not written: a box says so and Apply stays for another try. Neither the
// clock nor the homologous switch is written without an edit.
TEST_F(DisplaysetPageTest, EachTabWritesItsEditOverTheRecordAsItIsNow) {
    struct Case {
        const char* name;
        int tab;
        std::function<void(HWND)> edit;
        std::function<void(output_config&)> change;
    } const cases[] = {
        {"general", kGeneralTab, [](HWND tab) { Choose(tab, kDisplaysetDateFormatId, 2); },
         [](output_config& c) { config_set<uint8_t>(c, config_at::kDateFormat, 2); }},
        {"daylight saving", kDstTab, [](HWND tab) { Click(tab, kDstAutoId); },
         [](output_config& c) { config_set<uint8_t>(c, config_at::kDstAuto, 0); }},
        {"more", kMoreTab, [](HWND tab) { Choose(tab, kMoreIdleTimeId, 3); },
         [](output_config& c) { config_set<uint16_t>(c, config_at::kIdleTime, 3); }},
    };
    const std::string unread = Caption("commons", "getsettingshint");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim_keep_records(1);
        uint8_t* kept = sim_kept_record(SIM_KEPT_OUTPUT_CONFIG, 0);
        ASSERT_NE(kept, nullptr);
        output_config want{};
        WithTab(c.tab, [&](HWND tab) {
            memcpy(&want, kept, sizeof want);
            memcpy(reinterpret_cast<uint8_t*>(&want) + config_at::kDeviceName, "Another writer",
                   sizeof "Another writer");
            memcpy(kept, &want, sizeof want);
            c.edit(tab);
            c.change(want);
            Pump();
            sim_kept_fail_reads(1);
            EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }), unread);
            EXPECT_EQ(sim_kept_write_count(), 0u);
            EXPECT_TRUE(Enabled(tab, kPageApplyId));
            sim_kept_fail_reads(0);
            EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }), "");
            EXPECT_FALSE(Enabled(tab, kPageApplyId));
        });
        EXPECT_EQ(memcmp(kept, &want, sizeof want), 0);
        EXPECT_EQ(sim_kept_writes(SIM_KEPT_DEVICE_TIME, 0), 0u);
        EXPECT_EQ(sim_kept_writes(SIM_KEPT_HOMOLOGOUS_OUTPUT, 0), 0u);
        sim_keep_records(0);
    }
    DateFormat = date_format_;
}

// A model whose video standard needs a reboot asks first: No keeps the
// choice on screen and writes nothing.
TEST_F(DisplaysetPageTest, ANewVideoStandardAsksBeforeItReboots) {
    dev_ability& a = Ability();
    a.cvbs_out = 1;
    a.display_features |= 0x02;
    ov_test::DisplayRecordsDouble recorder;
    config_set<uint8_t>(recorder.config, config_at::kVideoStandard, 2);
    WithTab(kGeneralTab, [&](HWND tab) {
        Choose(tab, kDisplaysetVideoStandardId, 1);
        EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }),
                  Caption(kDisplaysetSection, "outtype_param_reboot"));
        EXPECT_EQ(Current(tab, kDisplaysetVideoStandardId), 1);
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
    });
    EXPECT_TRUE(recorder.configs_written.empty());
}

// The operation password is the administrator's: another user saves it as
// it stands, and cannot change its box.
TEST_F(DisplaysetPageTest, OnlyTheAdministratorSwitchesTheOperationPassword) {
    LogIn(kRightLocalParameters);
    ov_test::DisplayRecordsDouble recorder;
    recorder.config.login_state = 1;
    WithTab(kGeneralTab, [&](HWND tab) {
        EXPECT_FALSE(Enabled(tab, kDisplaysetPasswordId));
        EXPECT_FALSE(Enabled(tab, kDisplaysetPasswordId + kLabelIdOffset));
        SendDlgItemMessage(tab, kDisplaysetPasswordId, BUTTON_SET_CHECK, 0, 0);
        Click(tab, kDisplaysetWizardId);
        Command(tab, kPageApplyId);
    });
    ASSERT_EQ(recorder.configs_written.size(), 1u);
    EXPECT_EQ(recorder.configs_written[0].login_state, 1);
}

// With menus on both outputs the administrator's switch reaches the
// auxiliary display too: off logs it in as the administrator, on logs it
// out; both set whether the displays check the login again.
TEST_F(DisplaysetPageTest, TheOperationPasswordReachesBothDisplays) {
    Ability().gui_on = 2;
    struct Case {
        int32_t stored;
        int auxSlot;
        int recheck;
    } const cases[] = {{1, 0, 0}, {0, kNoUser, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ov_test::DisplayRecordsDouble recorder;
        recorder.config.login_state = c.stored;
        set_display_login(AuxDisplayIndex, 3, 3);
        set_login_last_user_slot(AuxDisplayIndex, 3);
        display_state_of(MainDisplayIndex).login_recheck = 1 - c.recheck;
        display_state_of(AuxDisplayIndex).login_recheck = 1 - c.recheck;
        WithTab(kGeneralTab, [&](HWND tab) {
            Click(tab, kDisplaysetPasswordId);
            Command(tab, kPageApplyId);
        });
        ASSERT_EQ(recorder.configs_written.size(), 1u);
        EXPECT_EQ(recorder.configs_written[0].login_state, 1 - c.stored);
        EXPECT_EQ(display_state_of(AuxDisplayIndex).user_slot, c.auxSlot);
        if (c.auxSlot == 0) EXPECT_EQ(login_last_user_slot(AuxDisplayIndex), 0);
        EXPECT_EQ(display_state_of(AuxDisplayIndex).login_recheck, c.recheck);
        EXPECT_EQ(display_state_of(MainDisplayIndex).login_recheck, c.recheck);
        EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, 0);
    }
    reset_login_dialog_state();
}

// What is only tried shows at once and goes when the page is left without
// Apply: by Exit, or by the desktop's close-all.
TEST_F(DisplaysetPageTest, LeavingUndoesTheTriedDateFormatAndMouseSpeed) {
    dev_ability& a = Ability();
    a.resolution_flags |= 0x01;
    struct Case {
        const char* name;
        std::function<void(HWND tab)> leave;
    } const cases[] = {
        {"Exit", [](HWND tab) { Command(tab, kPageExitId); }},
        {"close-all", [](HWND) { SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::DisplayRecordsDouble recorder;
        config_set<uint16_t>(recorder.config, config_at::kMouseScale, 3);
        config_set<uint16_t>(recorder.config, config_at::kMouseThreshold, 5);
        SetMouseSpeed(3, 5);
        WithTab(kGeneralTab, [&](HWND tab) {
            EXPECT_EQ(SendDlgItemMessage(tab, kDisplaysetMouseId, TRACKBAR_GET_POS, 0, 0), 1);
            Choose(tab, kDisplaysetDateFormatId, 1);
            EXPECT_EQ(DateFormat, 1);
            SendDlgItemMessage(tab, kDisplaysetMouseId, TRACKBAR_SET_POS, 3, 0);
            Command(tab, kDisplaysetMouseId, TRACKBAR_NOTE_CHANGED);
            mouse_pair live{};
            GetMouseSpeed(&live.scale, &live.threshold);
            EXPECT_EQ(live.scale, 6);
            c.leave(tab);
            Pump();
        });
        EXPECT_EQ(DateFormat, 0);
        mouse_pair live{};
        GetMouseSpeed(&live.scale, &live.threshold);
        EXPECT_EQ(live.scale, 3);
        EXPECT_EQ(live.threshold, 5);
        EXPECT_TRUE(recorder.configs_written.empty());
    }
}

TEST_F(DisplaysetPageTest, TheDaylightSavingTabIsAbsentInSimplifiedChinese) {
    for (const auto& [language, count] : {std::pair{1, 3}, std::pair{2, 2}}) {
        SCOPED_TRACE(language);
        const int tabs = count;
        const int was = SystemInfo.language;
        SystemInfo.language = language;
        ov_test::WithAreaPage(kSystemArea, kDisplayEntry, live_, [&](HWND window) {
            EXPECT_EQ(SendDlgItemMessage(window, kPageSheetId, SHEET_GET_PAGE_COUNT, 0, 0), tabs);
        });
        SystemInfo.language = was;
    }
}

// The automatic rule turns every rule control off; without it the enable
// box decides, and stays on itself.
TEST_F(DisplaysetPageTest, DaylightSavingControlsFollowTheirTwoBoxes) {
    struct Case {
        bool automatic, enabled;
        bool enableBox, rules;
    } const cases[] = {
        {true, true, false, false},
        {true, false, false, false},
        {false, true, true, true},
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.automatic << c.enabled);
        ov_test::DisplayRecordsDouble recorder;
        config_set<uint8_t>(recorder.config, config_at::kDstAuto, c.automatic);
        config_set<uint8_t>(recorder.config, config_at::kDstEnable, c.enabled);
        WithTab(kDstTab, [&](HWND tab) {
            EXPECT_EQ(Enabled(tab, kDstEnableId), c.enableBox);
            EXPECT_EQ(Enabled(tab, kDstEnableId + kLabelIdOffset), c.enableBox);
            for (intptr_t id : {kDstStartMonthId, kDstStartHourId, kDstEndWeekdayId, kDstBiasId,
                                kDstBiasId + kLabelIdOffset})
                EXPECT_EQ(Enabled(tab, id), c.rules) << id;
            EXPECT_FALSE(Enabled(tab, kPageApplyId));
        });
    }
}

// Each daylight-saving box writes its own byte of the record: the enable
// box byte 256, the automatic box byte 257; while the automatic rule is on,
// byte 256 stays as it was read.
TEST_F(DisplaysetPageTest, EachDaylightSavingBoxWritesItsByte) {
    constexpr size_t kEnableByte = 256, kAutoByte = 257;
    struct Case {
        const char* what;
        uint8_t automatic, enabled; // as stored
        intptr_t box;               // the box clicked
        uint8_t autoAfter, enabledAfter;
    } const cases[] = {
        {"enable ticked", 0, 0, kDstEnableId, 0, 1},
        {"enable cleared", 0, 1, kDstEnableId, 0, 0},
        {"automatic ticked", 0, 0, kDstAutoId, 1, 0},
        {"automatic ticked over daylight saving", 0, 1, kDstAutoId, 1, 1},
        {"automatic cleared", 1, 1, kDstAutoId, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov_test::DisplayRecordsDouble recorder;
        auto* stored = reinterpret_cast<uint8_t*>(&recorder.config);
        stored[kAutoByte] = c.automatic;
        stored[kEnableByte] = c.enabled;
        WithTab(kDstTab, [&](HWND tab) {
            Click(tab, c.box);
            EXPECT_TRUE(Enabled(tab, kPageApplyId));
            Command(tab, kPageApplyId);
            EXPECT_FALSE(Enabled(tab, kPageApplyId));
        });
        ASSERT_EQ(recorder.configs_written.size(), 1u);
        const auto* written = reinterpret_cast<const uint8_t*>(&recorder.configs_written[0]);
        EXPECT_EQ(written[kAutoByte], c.autoAfter);
        EXPECT_EQ(written[kEnableByte], c.enabledAfter);
    }
}

TEST_F(DisplaysetPageTest, DaylightSavingShowsSundayAsSevenAndRefusesOneMonth) {
    ov_test::DisplayRecordsDouble recorder;
    config_set<uint8_t>(recorder.config, config_at::kDstEnable, 1);
    config_set<uint8_t>(recorder.config, config_at::kDstStart + 2, 0); // weekday 0
    config_set<uint32_t>(recorder.config, config_at::kDstBias, 10);
    recorder.set_answer = kResultSameMonth;
    WithTab(kDstTab, [&](HWND tab) {
        EXPECT_EQ(Current(tab, kDstStartWeekdayId), 7);
        EXPECT_EQ(Current(tab, kDstBiasId), 0);
        Choose(tab, kDstBiasId, 3);
        EXPECT_EQ(BoxOf([&] { Command(tab, kPageApplyId); }),
                  Caption(kDisplaysetSection, "samemonth"));
    });
    ASSERT_EQ(recorder.configs_written.size(), 1u);
    EXPECT_EQ(config_get<uint32_t>(recorder.configs_written[0], config_at::kDstBias), 120u);
}

TEST_F(DisplaysetPageTest, MoreTabShowsNeverAndAppliesOnlyANewTransparency) {
    dev_ability& a = Ability();
    a.features3 |= 0x40;
    ov_test::DisplayRecordsDouble recorder;
    config_set<uint8_t>(recorder.config, config_at::kTransparency, 1);
    const auto refreshed = [] {
        const bool changed = MenuTransparencyRecords[0].changed[0] != 0;
        for (MenuTransparency& m : MenuTransparencyRecords)
            m.changed[0] = 0;
        return changed;
    };
    refreshed();
    WithTab(kMoreTab, [&](HWND tab) {
        EXPECT_EQ(Current(tab, kMoreIdleTimeId), 0xFFFF);
        EXPECT_EQ(Current(tab, kMoreTransparencyId), 1);
        Choose(tab, kMoreIdleTimeId, 3);
        Command(tab, kPageApplyId);
        EXPECT_FALSE(refreshed());
        Choose(tab, kMoreTransparencyId, 7);
        Command(tab, kPageApplyId);
        EXPECT_TRUE(refreshed());
        EXPECT_EQ(MenuTransparencyRecords[0].alpha, 7);
    });
    ASSERT_EQ(recorder.configs_written.size(), 2u);
    EXPECT_EQ(config_get<uint16_t>(recorder.configs_written[0], config_at::kIdleTime), 3);
}

// The output mode row is never made and its rows close up; its hint row
// keeps its space only where the recorder asks.
TEST_F(DisplaysetPageTest, MoreTabLeavesOutTheOutputModeRows) {
    dev_ability& a = Ability();
    a.features3 |= 0x40;        // transparency
    a.display_features |= 0x24; // homologous output and the output switches
    a.cvbs_out = 2;             // brightness and the video output
    const ControlResource* mainout = layout_record(kDisplaysetSection, "mainout");
    const ControlResource* mode = layout_record(kDisplaysetSection, "outputmode");
    const ControlResource* hint = layout_record(kDisplaysetSection, "outputhint");
    ASSERT_TRUE(mainout && mode && hint);
    for (const bool keepHint : {false, true}) {
        SCOPED_TRACE(keepHint);
        a.preview_mouse_flags = keepHint ? 0x2u : 0u;
        int top = -1;
        bool made = true;
        WithTab(kMoreTab, [&](HWND tab) {
            RECT rc{}; // in the tab's client area
            GetWindowRect(GetDlgItem(tab, kMoreMainOutputId), &rc);
            top = rc.top;
            made = IsWindow(GetDlgItem(tab, kMoreOutputModeId)) != 0;
        });
        EXPECT_FALSE(made);
        EXPECT_EQ(top, mainout->y - mode->h - (keepHint ? 0 : hint->h));
    }
}

// A layout that adds the output mode list gets it filled by the homologous
// switch: each main output alone, or both together, then the video output;
// nothing chosen until the user chooses.
TEST_F(DisplaysetPageTest, MoreTabRefillsTheOutputModesWithTheHomologousSwitch) {
    dev_ability& a = Ability();
    a.display_features |= 0x20;
    a.aux_vga_hdmi_out = 0;
    struct Case {
        uint8_t hdmi, vga, cvbs;
        bool homologous; // after the click
        std::vector<std::string> items;
    } const cases[] = {
        {1, 1, 1, false, {"HDMI", "VGA", "CVBS"}},
        {1, 0, 0, false, {"HDMI"}},
        {1, 1, 1, true, {"HDMI/VGA", "CVBS"}},
        {1, 1, 0, true, {"HDMI/VGA"}},
    };
    for (const Case& c : cases) {
        a.hdmi_out = c.hdmi;
        a.vga_out = c.vga;
        a.cvbs_out = c.cvbs;
        ov_test::DisplayRecordsDouble recorder;
        WithTab(kMoreTab, [&](HWND tab) {
            const HWND list =
                CreateWindowEx(COMBOBOX_CLASS_NAME, "", WSTYLE_CHILD | COMBO_MODE_DROPDOWN, 0,
                               kMoreOutputModeId, 0, 0, 100, 30, tab, 0);
            ASSERT_TRUE(IsWindow(list));
            SendDlgItemMessage(tab, kMoreHomologousId, BUTTON_SET_CHECK, c.homologous ? 0 : 1, 0);
            Click(tab, kMoreHomologousId);
            std::vector<std::string> items;
            const int n = static_cast<int>(SendMessage(list, COMBO_GET_COUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[32] = {};
                SendMessage(list, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
                items.emplace_back(text);
            }
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(SendMessage(list, COMBO_GET_CUR_SEL, 0, 0), n) << "nothing chosen";
            EXPECT_TRUE(Enabled(tab, kPageApplyId));
        });
    }
}

TEST_F(DisplaysetPageTest, MoreTabReportsANameAndANumberTheRecorderRefuses) {
    struct Case {
        int answer;
        std::string box;
        intptr_t focus;
    } const cases[] = {
        {kResultBadDeviceName, "", kMoreNameId},
        {kResultBadDeviceNumber, "", kMoreNumberId},
        {0x200999, CodeText(0x200999), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ov_test::DisplayRecordsDouble recorder;
        recorder.set_answer = c.answer;
        WithTab(kMoreTab, [&](HWND tab) {
            SetWindowText(GetDlgItem(tab, kMoreNumberId), "12");
            const std::string box = BoxOf([&] { Command(tab, kPageApplyId); });
            EXPECT_FALSE(box.empty());
            if (!c.box.empty()) EXPECT_EQ(box, c.box);
            if (c.focus) EXPECT_EQ(GetFocusChild(tab), GetDlgItem(tab, c.focus));
        });
        ASSERT_EQ(recorder.configs_written.size(), 1u);
        EXPECT_EQ(config_get<int32_t>(recorder.configs_written[0], config_at::kDeviceNumber), 12);
    }
}

// The device number's range is the page's to know: a number typed outside
// 1-255 gets the range box and the focus, and nothing is written; the bounds
// are written as they are, and so is the number the recorder holds.
TEST_F(DisplaysetPageTest, MoreTabRefusesADeviceNumberOutsideItsRange) {
    const std::string range =
        Caption(kDisplaysetSection, "devicenum") + " must lie between 1 and 255.";
    struct Case {
        int32_t held; // the recorder's number
        const char* typed;
        bool written;
    } const cases[] = {
        {12, "0", false}, {12, "256", false}, {12, "", false}, {12, "9999", false},
        {12, "1", true},  {12, "255", true},  {0, "0", true}, // the number the recorder holds is
                                                              // the recorder's to judge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ov_test::DisplayRecordsDouble recorder;
        config_set<int32_t>(recorder.config, config_at::kDeviceNumber, c.held);
        std::string box;
        WithTab(kMoreTab, [&](HWND tab) {
            SetWindowText(GetDlgItem(tab, kMoreNumberId), c.typed);
            box = BoxOf([&] { Command(tab, kPageApplyId); });
            if (!c.written) EXPECT_EQ(GetFocusChild(tab), GetDlgItem(tab, kMoreNumberId));
        });
        EXPECT_EQ(box, c.written ? "" : range);
        ASSERT_EQ(recorder.configs_written.size(), c.written ? 1u : 0u);
        if (c.written)
            EXPECT_EQ(config_get<int32_t>(recorder.configs_written[0], config_at::kDeviceNumber),
                      atoi(c.typed));
    }
}

TEST_F(DisplaysetPageTest, LooksLikeARecorderGeneralPageInBothLanguages) {
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        ov_test::DisplayRecordsDouble recorder;
        recorder.time = date_time_record{2026, 12, 16, 9, 30, 0, 8, 0};
        config_set<uint8_t>(recorder.config, config_at::kDstEnable, 1);
        const uint8_t rules[8] = {3, 2, 7, 2, 11, 1, 7, 2};
        for (int i = 0; i < 4; ++i) {
            config_set<uint8_t>(recorder.config, config_at::kDstStart + i, rules[i]);
            config_set<uint8_t>(recorder.config, config_at::kDstEnd + i, rules[4 + i]);
        }
        config_set<uint32_t>(recorder.config, config_at::kDstBias, 60);
        std::memcpy(reinterpret_cast<uint8_t*>(&recorder.config) + config_at::kDeviceName, "NVR",
                    4);
        config_set<int32_t>(recorder.config, config_at::kDeviceNumber, 255);
        for (const auto& [tab, name] :
             {std::pair{kGeneralTab, "displayset_general"}, std::pair{kDstTab, "displayset_dst"},
              std::pair{kMoreTab, "displayset_more"}}) {
            if (language == 2 && tab == kDstTab) continue;
            const int index = language == 2 && tab == kMoreTab ? 1 : tab;
            const std::string golden = std::string(name) + "_" + suffix;
            SCOPED_TRACE(golden);
            ov_test::RgbImage picture;
            WithTab(index, [&](HWND) {
                const HWND page = kSystemArea.state->page;
                ov_test::PaintPage(page);
                // Painting the tree in one go leaves the tab switch's own
                // repaints queued; the screen shows the page once they ran.
                Pump();
                picture = ov_test::PagePicture(page);
            });
            ov_test::ExpectMatchesGolden(golden, picture);
        }
    }
    time_zone_index = kUtcZoneIndex;
}

} // namespace
} // namespace dialogs_test
