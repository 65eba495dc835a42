// The start-up wizard: the chain's routing over the recorder's capabilities
// and the pages built so far, and the date and time page opened from the
// start guide: Next, Previous and Cancel, what Next saves (only what
// changed; a zone's daylight-saving rule only with the automatic rule on),
// and how it looks in both languages.
#include "app/wizard/wizard.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/common/display_settings.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/start_guide.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/preview.h"
#include "support/dialog_steps.h"
#include "support/display_records_double.h"
#include "support/golden.h"

namespace dialogs_test {
namespace {

constexpr intptr_t kZoneId = 16432;
constexpr intptr_t kFormatId = 16433;
constexpr intptr_t kDateId = 16434;
constexpr intptr_t kTimeId = 16435;
constexpr intptr_t kNextId = 4112;
constexpr intptr_t kPreviousId = 4113;
constexpr intptr_t kCancelId = 2;

using P = wizard_page;

// What the test's pages saw.
struct PagesRun {
    std::vector<P> opened;
    int answer = 0;
};
PagesRun g_run;

template <P page> int TestPage(HWND) {
    g_run.opened.push_back(page);
    if (g_run.answer == CLOSE_ALL_CODE) finish_start_wizard(MainDisplayIndex);
    return g_run.answer;
}

// A page the program cannot show (its layout is missing): the wizard goes
// on to the page after it.
template <P page> int PassedOver(HWND host) {
    return open_wizard_page_after(page, host);
}

// Every page after the date page, standing in for the real ones.
void UseTestPages() {
    set_wizard_page_creator(P::wan, TestPage<P::wan>);
    set_wizard_page_creator(P::wifi, TestPage<P::wifi>);
    set_wizard_page_creator(P::network, TestPage<P::network>);
    set_wizard_page_creator(P::platform, TestPage<P::platform>);
    set_wizard_page_creator(P::diskmode, TestPage<P::diskmode>);
    set_wizard_page_creator(P::disk, TestPage<P::disk>);
    set_wizard_page_creator(P::camera, TestPage<P::camera>);
    set_wizard_page_creator(P::record, TestPage<P::record>);
}

class WizardTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        set_start_guide_override(1);
        set_display_login(MainDisplayIndex, 0, 1);
        g_run = PagesRun{};
        // The next page ends the wizard unless a test says otherwise.
        g_run.answer = CLOSE_ALL_CODE;
        UseTestPages();
        date_format_ = DateFormat;
    }
    void TearDown() override {
        for (int i = 0; i < kWizardPages; ++i)
            set_wizard_page_creator(static_cast<P>(i), nullptr);
        set_start_guide_override(-1);
        reset_display_states();
        reset_live_view_state();
        DateFormat = date_format_;
        time_zone_index = kUtcZoneIndex;
        BoxScriptTest::TearDown();
    }
    // The start guide over the host, its Next pressed first; the steps then
    // run inside the date page's loop. The guide's close code.
    int RunFromGuide(std::vector<Step> steps) {
        Steps().clear();
        Steps().push_back(
            [] { PostMessage(startguide_window(), WMSG_COMMAND, kStartGuideNextId, 0); });
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        const int code = startguide_create(host_);
        Pump();
        Steps().clear();
        EXPECT_EQ(starttime_window(), HWND_INVALID);
        EXPECT_EQ(startguide_window(), HWND_INVALID);
        return code;
    }
    static Step Command(intptr_t id) {
        return [id] { PostMessage(starttime_window(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    static Step Choose(intptr_t id, int value) {
        return [id, value] {
            SendDlgItemMessage(starttime_window(), id, COMBO_SET_CUR_INDEX,
                               static_cast<WPARAM>(value), 0);
            SendMessage(starttime_window(), WMSG_COMMAND, MAKEWPARAM(id, COMBO_NOTE_CHANGED), 0);
        };
    }
    static Step Answer(char letter, std::string* text = nullptr) {
        return [letter, text] { AnswerBoxOver(starttime_window(), letter, text); };
    }
    static std::vector<Step> CancelYes() { return {Command(kCancelId), Answer('y')}; }
    static std::string Text(intptr_t id) {
        char text[64] = {};
        GetWindowText(GetDlgItem(starttime_window(), id), text, sizeof text);
        return text;
    }

    uint8_t date_format_ = 0;
};

TEST_F(WizardTest, TheChainFollowsTheRecordersCapabilities) {
    struct Case {
        const char* name;
        uint32_t net, features;
        uint16_t ip;
        std::vector<P> pages; // after the password page
    } const cases[] = {
        {"plain, no IP", 0, 0, 0, {P::time, P::network, P::disk, P::record}},
        {"WAN and Wi-Fi",
         kWizardWanFlag,
         0,
         0,
         {P::time, P::wan, P::wifi, P::network, P::disk, P::record}},
        {"platform",
         kWizardPlatformFlag,
         0,
         0,
         {P::time, P::network, P::platform, P::disk, P::record}},
        {"disk mode",
         0,
         kWizardDiskModeFlag,
         0,
         {P::time, P::network, P::diskmode, P::disk, P::record}},
        {"everything, IP cameras",
         kWizardWanFlag | kWizardPlatformFlag,
         kWizardDiskModeFlag,
         8,
         {P::time, P::wan, P::wifi, P::network, P::platform, P::diskmode, P::disk, P::camera,
          P::record}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dev_ability a{};
        a.net_features = c.net;
        a.features1 = c.features;
        a.ip_channels = c.ip;
        std::vector<P> pages;
        for (P p = wizard_next_page(P::password, a); p != P::end; p = wizard_next_page(p, a))
            pages.push_back(p);
        EXPECT_EQ(pages, c.pages);
    }
}

// Pages that cannot be shown are passed over; with none left the wizard
// finishes.
TEST_F(WizardTest, NextOpensTheFirstBuiltPageAfterIt) {
    custom_.net_features = 0;
    custom_.features1 = kWizardDiskModeFlag;
    custom_.ip_channels = 0;
    g_dev_ability = &custom_;
    struct Case {
        const char* name;
        std::vector<P> built;
        std::vector<P> opened;
        int answer;
    } const cases[] = {
        {"network built", {P::network, P::disk}, {P::network}, 0},
        {"network not shown", {P::diskmode, P::record}, {P::diskmode}, 0},
        {"camera skipped without IP channels", {P::camera, P::record}, {P::record}, 0},
        {"nothing built: the wizard finishes", {}, {}, CLOSE_ALL_CODE},
    };
    const std::map<P, std::pair<wizard_creator, wizard_creator>> creators = {
        {P::network, {TestPage<P::network>, PassedOver<P::network>}},
        {P::diskmode, {TestPage<P::diskmode>, PassedOver<P::diskmode>}},
        {P::disk, {TestPage<P::disk>, PassedOver<P::disk>}},
        {P::camera, {TestPage<P::camera>, PassedOver<P::camera>}},
        {P::record, {TestPage<P::record>, PassedOver<P::record>}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_run = PagesRun{};
        for (const auto& [page, creator] : creators)
            set_wizard_page_creator(page, std::count(c.built.begin(), c.built.end(), page)
                                              ? creator.first
                                              : creator.second);
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
        EXPECT_EQ(open_wizard_page_after(P::time, host_), c.answer);
        Pump();
        EXPECT_EQ(g_run.opened, c.opened);
        if (c.answer == CLOSE_ALL_CODE)
            EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    }
}

// The guide opens the date page; its Next opens the network page (which
// here ends the wizard), back on the live view.
TEST_F(WizardTest, TheGuidesNextOpensTheDatePageWhoseNextOpensTheNetworkPage) {
    bool guideHidden = false;
    std::string caption;
    EXPECT_EQ(RunFromGuide({[&] {
                                guideHidden = !IsWindowVisible(startguide_window());
                                caption = GetWindowCaption(starttime_window());
                                EXPECT_EQ(get_preview_mode(MainDisplayIndex),
                                          PREVIEW_MODE_START_UP);
                                EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 0);
                            },
                            Command(kNextId)}),
              CLOSE_ALL_CODE);
    EXPECT_TRUE(guideHidden);
    EXPECT_EQ(g_run.opened, std::vector<P>{P::network});
    EXPECT_EQ(caption, LayoutText("starttime", "win_starttime"));
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
}

// On recorders of the look with side arrows (capability byte 20) the time
// field carries them.
TEST_F(WizardTest, TheTimeFieldTakesSideArrowsByTheCapability) {
    for (const uint8_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        custom_.ui_variant = variant;
        g_dev_ability = &custom_;
        DWORD style = 0;
        EXPECT_EQ(
            RunFromGuide({[&] { style = GetWindowStyle(GetDlgItem(starttime_window(), kTimeId)); },
                          Command(kCancelId), Answer('y')}),
            CLOSE_ALL_CODE);
        EXPECT_EQ((style & COMBO_STYLE_ARROWS_SIDES) != 0, variant != 0);
    }
}

// A next page the operator leaves backwards shows the date page again;
// Previous there shows the guide again.
TEST_F(WizardTest, PreviousGoesBackOnePage) {
    g_run.answer = 0;
    bool dateBack = false, guideBack = false;
    EXPECT_EQ(RunFromGuide(
                  {Command(kNextId), [&] { dateBack = IsWindowVisible(starttime_window()); },
                   Command(kPreviousId), [&] { guideBack = IsWindowVisible(startguide_window()); },
                   [] { PostMessage(startguide_window(), WMSG_COMMAND, kStartGuideExitId, 0); },
                   [] { AnswerBoxOver(startguide_window(), 'y', nullptr); }}),
              CLOSE_ALL_CODE);
    EXPECT_EQ(g_run.opened, std::vector<P>{P::network});
    EXPECT_TRUE(dateBack);
    EXPECT_TRUE(guideBack);
}

// Cancel asks: No leaves the page as it was; Yes ends the wizard and a date
// format only tried on the page goes back to the stored one.
TEST_F(WizardTest, CancelAsksAndYesUndoesTheTriedDateFormat) {
    ov_test::DisplayRecordsDouble recorder;
    config_set<uint8_t>(recorder.config, config_at::kDateFormat, 0);
    recorder.time = date_time_record{2026, 12, 16, 9, 30, 0, 0, 0};
    std::string asked;
    bool stillOpen = false;
    std::string shown;
    EXPECT_EQ(RunFromGuide({Choose(kFormatId, 1), [&] { shown = Text(kDateId); },
                            Command(kCancelId), Answer('n', &asked),
                            [&] { stillOpen = IsWindowVisible(starttime_window()) != 0; },
                            Command(kCancelId), Answer('y')}),
              CLOSE_ALL_CODE);
    EXPECT_EQ(shown, "12-16-2026");
    EXPECT_EQ(asked, LayoutText("commons", "guideexit"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(DateFormat, 0);
    EXPECT_TRUE(recorder.configs_written.empty());
    EXPECT_TRUE(recorder.times_written.empty());
}

TEST_F(WizardTest, NextWritesOnlyWhatChanged) {
    ov_test::DisplayRecordsDouble recorder;
    recorder.time = date_time_record{2026, 12, 16, 9, 30, 0, 0, 0};
    EXPECT_EQ(RunFromGuide({Command(kNextId)}), CLOSE_ALL_CODE);
    EXPECT_TRUE(recorder.configs_written.empty());
    EXPECT_TRUE(recorder.times_written.empty());
    // A new format alone writes the record, not the clock.
    EXPECT_EQ(RunFromGuide({Choose(kFormatId, 2), Command(kNextId)}), CLOSE_ALL_CODE);
    ASSERT_EQ(recorder.configs_written.size(), 1u);
    EXPECT_EQ(config_get<uint8_t>(recorder.configs_written[0], config_at::kDateFormat), 2);
    EXPECT_TRUE(recorder.times_written.empty());
    EXPECT_EQ(DateFormat, 2);
}

// A clock the recorder refuses is told and keeps the page with its new
// zone: nothing after it is written, and the next Next tries it again.
TEST_F(WizardTest, ARefusedClockIsToldAndNextTriesAgain) {
    constexpr int kRefused = 0x200777;
    ov_test::DisplayRecordsDouble recorder;
    recorder.time = date_time_record{2026, 12, 16, 9, 30, 0, 0, 0};
    recorder.time_answer = kRefused;
    config_set<uint8_t>(recorder.config, config_at::kDstAuto, 1);
    std::string told;
    bool stayed = false;
    int zoneAfter = -1;
    EXPECT_EQ(RunFromGuide({Choose(kZoneId, 15), Command(kNextId), Answer(0, &told),
                            [&] {
                                stayed = IsWindowVisible(starttime_window()) != 0;
                                zoneAfter = time_zone_index.load();
                                recorder.time_answer = 0;
                            },
                            Command(kNextId)}),
              CLOSE_ALL_CODE);
    char expected[128];
    std::snprintf(expected, sizeof expected, LayoutText("commons", "savefailed_code").c_str(),
                  kRefused);
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(zoneAfter, kUtcZoneIndex);
    EXPECT_EQ(recorder.times_written.size(), 2u);
    // Paris's rule went with the clock the recorder took, not before.
    ASSERT_EQ(recorder.configs_written.size(), 1u);
    EXPECT_EQ(config_get<uint8_t>(recorder.configs_written[0], config_at::kDstEnable), 1);
    EXPECT_EQ(time_zone_index.load(), 15);
    EXPECT_EQ(g_run.opened, std::vector<P>{P::network});
}

// A new zone is written with the clock; its daylight-saving rule comes along
// only while the automatic rule is on: a zone with a rule turns daylight
// saving on with it, one without turns it off.
TEST_F(WizardTest, ANewZoneBringsItsRuleOnlyWithTheAutomaticRule) {
    struct Case {
        const char* name;
        uint8_t automatic;
        int zone;
        bool written;
        uint8_t enable;
        uint8_t startMonth;
        uint32_t bias;
    } const cases[] = {
        {"automatic, Paris", 1, 15, true, 1, 3, 60},
        {"automatic, Beijing", 1, 27, true, 0, 9, 45},
        {"manual, Paris", 0, 15, false, 1, 9, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::DisplayRecordsDouble recorder;
        recorder.time = date_time_record{2026, 12, 16, 9, 30, 0, 0, 0};
        config_set<uint8_t>(recorder.config, config_at::kDstAuto, c.automatic);
        config_set<uint8_t>(recorder.config, config_at::kDstEnable, 1);
        config_set<uint8_t>(recorder.config, config_at::kDstStart, 9);
        config_set<uint32_t>(recorder.config, config_at::kDstBias, 45);
        EXPECT_EQ(RunFromGuide({Choose(kZoneId, c.zone), Command(kNextId)}), CLOSE_ALL_CODE);
        ASSERT_EQ(recorder.times_written.size(), 1u);
        const time_zone_row* row = time_zone_row_of(c.zone);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(recorder.times_written[0].zone_hours, row->hours);
        EXPECT_EQ(time_zone_index.load(), c.zone);
        ASSERT_EQ(recorder.configs_written.size(), c.written ? 1u : 0u);
        if (!c.written) continue;
        const output_config& w = recorder.configs_written[0];
        EXPECT_EQ(config_get<uint8_t>(w, config_at::kDstEnable), c.enable);
        EXPECT_EQ(config_get<uint8_t>(w, config_at::kDstStart), c.startMonth);
        EXPECT_EQ(config_get<uint32_t>(w, config_at::kDstBias), c.bias);
    }
}

TEST_F(WizardTest, LooksLikeARecorderWizardPageInBothLanguages) {
    for (const auto& [language, name] :
         {std::pair{1, "starttime_en"}, std::pair{2, "starttime_zh"}}) {
        SCOPED_TRACE(name);
        RestartIn(language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::DisplayRecordsDouble recorder;
        recorder.time = date_time_record{2026, 12, 16, 9, 30, 0, 8, 0};
        ov_test::RgbImage picture;
        RunFromGuide({[&] {
                          const HWND page = starttime_window();
                          UpdateTree(page);
                      },
                      [&] {
                          const HWND page = starttime_window();
                          UpdateTree(page);
                          RECT rc{};
                          GetWindowRect(page, &rc);
                          picture = CaptureScreen(rc);
                      },
                      Command(kCancelId), Answer('y')});
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
