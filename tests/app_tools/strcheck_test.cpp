// The string-check tool: the placeholder samples, the texts it collects and
// their cap, the parts of a screenshot's name, and the tool itself under the
// dummy driver over a small layout of its own (tests/data/strcheck): stepping
// by hand, and the tour that saves one picture of every window per language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/tools/strcheck.h"
#include "base/config.h"
#include "base/display_model.h"
#include "gui/kernel/window_resource.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/gui_fixture.h"

namespace {

namespace fs = std::filesystem;

uint32_t Le16(const uint8_t* p) {
    return p[0] | p[1] << 8;
}
uint32_t Le32(const uint8_t* p) {
    return Le16(p) | Le16(p + 2) << 16;
}

TEST(StrcheckTextTest, PlaceholdersGetTheirSamplesInThreePasses) {
    std::string manyCodes;
    for (int i = 0; i < 300; ++i)
        manyCodes += "%d";
    const struct {
        const char* caption;
        std::string shown;
    } cases[] = {
        {"Saved %d of %d", "Saved 1234TEST of 1234TEST"},
        {"%s%x", "abcdTESTTESTTEST"},
        {"Disk %d: %s", "Disk 1234TEST: abcdTEST"},
        {"no codes, 100%", "no codes, 100%"},
        {"%%d", "%1234TEST"},
        {"", ""},
        // 300 samples would need 2400 bytes: that pass leaves its input.
        {manyCodes.c_str(), manyCodes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strcheck_fill_placeholders(c.caption), c.shown) << c.caption;
    EXPECT_EQ(strcheck_fill_placeholders(nullptr), "");
}

ControlResource Record(const char* name, const char* value) {
    ControlResource r{};
    snprintf(r.name, sizeof r.name, "%s", name);
    snprintf(r.value, sizeof r.value, "%s", value);
    r.caption = name;
    return r;
}

TEST(StrcheckTextTest, CollectsHintsOrEverythingAsRecordIndexes) {
    // A name longer than the old 50-byte slots is kept whole: only its index is stored.
    const std::string longName(LEN_RES_NAME - 1, 'n');
    const ControlResource records[] = {
        Record("title", "static"), Record("saved", "hint"),  Record(longName.c_str(), "HINT_Q"),
        Record("ok", "button"),    Record("warn", "hint_w"), Record("near", "hint_x"),
        Record("info", "Hint_I"),  Record("err", "hint_e"),
    };
    int indexes[8] = {};
    ASSERT_EQ(strcheck_collect(records, 8, 0, indexes, 8), 5);
    EXPECT_EQ(std::vector<int>(indexes, indexes + 5), (std::vector<int>{1, 2, 4, 6, 7}));
    ASSERT_EQ(strcheck_collect(records, 8, 1, indexes, 8), 8);
    EXPECT_EQ(indexes[7], 7);
    EXPECT_EQ(strcheck_collect(nullptr, 8, 1, indexes, 8), 0);
}

TEST(StrcheckTextTest, AWindowOfMoreTextsThanTheCapKeepsTheFirstOnes) {
    std::vector<ControlResource> records(kStrcheckMaxStrings + 50, Record("row", "hint"));
    std::vector<int> indexes(kStrcheckMaxStrings + 50, -1);
    EXPECT_EQ(strcheck_collect(records.data(), static_cast<int>(records.size()), 1, indexes.data(),
                               kStrcheckMaxStrings),
              kStrcheckMaxStrings);
    EXPECT_EQ(indexes[kStrcheckMaxStrings - 1], kStrcheckMaxStrings - 1);
    EXPECT_EQ(indexes[kStrcheckMaxStrings], -1); // nothing written past the cap
}

TEST(StrcheckTextTest, SectionNamesLoseWhatWouldLeaveTheFolder) {
    const struct {
        const char* section;
        const char* part;
    } cases[] = {
        {"preview", "preview"}, {"ptz_set-2", "ptz_set-2"},
        {"a/b", "ab"},          {"../../etc/passwd", "etcpasswd"},
        {"..", "window"},       {"....//..", "window"},
        {".../x", ".x"},        {"a\\..\\b", "ab"},
        {"v1.2", "v1.2"},       {"line\nbreak", "linebreak"},
        {"/", "window"},        {"", "window"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strcheck_safe_file_part(c.section), c.part) << c.section;
    EXPECT_EQ(strcheck_safe_file_part(nullptr), "window");
}

TEST(StrcheckTextTest, ShotNamesTellLanguageWindowAndCount) {
    const struct {
        int language;
        const char* section;
        int count;
        const char* name;
    } cases[] = {
        {1, "preview", 1, "English_preview_1.bmp"},
        {2, "cameramenu", 3, "Simplified_Chinese_cameramenu_3.bmp"},
        {59, "../x", 2, "Slovak_x_2.bmp"},
        {3, "commons", 1, "ENGLISH_commons_1.bmp"},
        {254, "commons", 1, "ENGLISH_commons_1.bmp"},
        {255, "commons", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strcheck_shot_name(c.language, c.section, c.count), c.name) << c.language;
    const std::string longSection(300, 'w');
    const std::string cut = strcheck_shot_name(1, longSection.c_str(), 12);
    EXPECT_EQ(cut.size(), kStrcheckShotNameMax);
    EXPECT_EQ(cut.substr(cut.size() - 7), "_12.bmp");
}

// ---- The dialog over a small layout.

// Captions of the test layout's records, in record order.
const char* const kEnglish[] = {"Alpha %d", "Saved %d of %d", "Delete %s?", "Disk full", "%s%x"};
const char* const kChinese[] = {"甲 %d", "已保存 %d/%d", "删除 %s？", "磁盘已满", "%s%x"};
const BuiltinCaptionTables kTables{{kEnglish, kChinese}, std::size(kEnglish)};

// Windows of the layout with texts, as their pictures are named.
const char* const kShotWindows[] = {"alpha", "beta", "gamma"};
constexpr int kEnglishId = 1;
constexpr int kChineseId = 2;

// Posted to the suite's stand-in live view for each step of g_script, whose
// steps are the dialog's control ids or a right click.
constexpr int kMsgScript = 0x9100;
constexpr intptr_t kRightClick = -1;
constexpr int kGuardTimer = 0x77;
constexpr int kGuardSteps = 600;

struct Seen {
    int window;
    std::string text;
    bool previous;
    bool next;
    // The automatic stepping's controls.
    bool autoChecked = false;
    bool combosEnabled = false;
    bool startShown = false;
};
std::vector<Seen> g_seen;
std::vector<intptr_t> g_script;
size_t g_step = 0;
bool g_guardFired = false;

bool ItemEnabled(HWND dialog, intptr_t id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

// The live view's part for the tool: it opens the tool on its message and
// ends the loop when closed.
LRESULT HostProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kMsgStringCheck:
            strcheck_open(window);
            return 0;
        case kMsgScript: {
            // Each step records what the last command left, once the
            // controls have taken their notes, then sends the next one.
            const HWND dialog = strcheck_dialog();
            if (dialog == HWND_INVALID) return 0;
            if (g_step > 0)
                g_seen.push_back(
                    {strcheck_window_index(), strcheck_shown_text(),
                     ItemEnabled(dialog, kStrcheckPrevious), ItemEnabled(dialog, kStrcheckNext),
                     SendDlgItemMessage(dialog, kStrcheckAutoBox, BUTTON_GET_CHECK, 0, 0) != 0,
                     ItemEnabled(dialog, kStrcheckLanguageCombo) &&
                         ItemEnabled(dialog, kStrcheckWindowCombo),
                     (GetWindowStyle(GetDlgItem(dialog, kStrcheckStart)) & WSTYLE_VISIBLE) != 0});
            if (g_step < g_script.size()) {
                const intptr_t id = g_script[g_step++];
                if (id == kRightClick)
                    SendMessage(dialog, WMSG_RBUTTON_DOWN, 0, 0);
                else if (id == kStrcheckAutoBox)
                    SendDlgItemMessage(dialog, id, BUTTON_CLICK, 0, 0);
                else
                    SendMessage(dialog, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
                PostMessage(window, kMsgScript, 0, 0);
            } else {
                SendMessage(dialog, WMSG_COMMAND, kStrcheckCancel, 0);
                PostMessage(window, WMSG_CLOSE, 0, 0);
            }
            return 0;
        }
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kGuardTimer) {
                g_guardFired = true;
                if (strcheck_dialog() != HWND_INVALID)
                    PostMessage(strcheck_dialog(), WMSG_CLOSE, 0, 0);
                PostMessage(window, WMSG_CLOSE, 0, 0);
            }
            return 0;
        case WMSG_CLOSE:
            KillTimer(window, kGuardTimer);
            DestroyPreviewWindow(window);
            PostQuitMessage(window);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tool steps itself on its timer inside its own modal loop, which the
// test waits in: the toolkit keeps the real clock, and the guard timer bounds
// the wait.
class StrcheckToolTest : public ov_test::GuiTest {
  protected:
    StrcheckToolTest() { manualClock_ = false; }
    void SetUp() override {
        CurrentDisplayIndex = MainDisplayIndex = 2;
        AuxDisplayIndex = 1;
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        reset_display_states();
        reset_live_view_state();
        reset_preview_popups();
        g_seen.clear();
        g_script.clear();
        g_step = 0;
        g_guardFired = false;

        // The build's toolkit sections, then the small layout instead of the real one.
        const std::string real = ReadText(std::string(OV_RES_ROOT) + "/conf/1024x768.cfg");
        const size_t cut = real.find("[menuinfo]");
        ASSERT_NE(cut, std::string::npos);
        root_ = fs::temp_directory_path() / ("ov_strcheck_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "conf");
        std::ofstream(root_ / "conf" / "1024x768.cfg")
            << real.substr(0, cut)
            << ReadText(std::string(OV_TEST_DATA_DIR) + "/strcheck/layout.cfg");
        const std::string rootText = root_.string() + "/";
        SetResourceRoot(rootText.c_str());
        SetBuiltinCaptionTables(&kTables);
        strcheck_set_shot_dir((root_ / "shots").c_str());
        SetSettingsLanguageId(DisplaySettings, kEnglishId);
        // As the program's switch does, before the toolkit starts.
        strcheck_request_tour(tour_ ? 1 : 0);
        GuiTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());

        MainWindowCreateInfo info;
        init_preview_create_info(&info);
        info.MainWindowProc = HostProc;
        host_ = CreateMainWindow(&info);
        ASSERT_NE(host_, HWND_INVALID);
        SetTimer(host_, kGuardTimer, kGuardSteps);
    }
    void TearDown() override {
        GuiTest::TearDown();
        strcheck_request_tour(0);
        strcheck_set_shot_dir(nullptr);
        SetBuiltinCaptionTables(nullptr);
        SetResourceRoot(nullptr);
        SetSettingsLanguageId(DisplaySettings, kEnglishId);
        sim_set_language_id(kEnglishId);
        reset_display_states();
        reset_live_view_state();
        reset_preview_popups();
        fs::remove_all(root_);
    }

    // Runs the host's loop until the host is closed.
    void Run() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, host_, 0, 0, 1, 1)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        MainWindowThreadCleanup(host_);
        host_ = HWND_INVALID;
        ASSERT_FALSE(g_guardFired) << "the tool did not finish";
    }

    fs::path root_;
    HWND host_ = HWND_INVALID;
    bool tour_ = false;
};

class StrcheckTourTest : public StrcheckToolTest {
  protected:
    StrcheckTourTest() { tour_ = true; }
};

TEST_F(StrcheckToolTest, StepsThroughTheHintsOfEveryWindowByHand) {
    g_script = {kStrcheckNext,     kStrcheckNext,     kStrcheckNext,     kStrcheckNext,
                kStrcheckPrevious, kStrcheckPrevious, kStrcheckPrevious, kStrcheckPrevious};
    PostMessage(host_, kMsgStringCheck, 0, 0);
    PostMessage(host_, kMsgScript, 0, 0);
    Run();

    // Window indexes: 0 alpha, 1 empty (skipped), 2 ../beta, 3 gamma; "title"
    // is no hint and is never shown.
    const std::vector<Seen> expected = {
        {0, "Delete abcdTEST?", true, true},
        {2, "Disk full", true, true},
        {3, "abcdTESTTESTTEST", true, false},
        {3, "abcdTESTTESTTEST", true, false},
        {2, "Disk full", true, true},
        {0, "Delete abcdTEST?", true, true},
        {0, "Saved 1234TEST of 1234TEST", false, true},
        {0, "Saved 1234TEST of 1234TEST", false, true},
    };
    ASSERT_EQ(g_seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_seen[i].window, expected[i].window);
        EXPECT_EQ(g_seen[i].text, expected[i].text);
        EXPECT_EQ(g_seen[i].previous, expected[i].previous);
        EXPECT_EQ(g_seen[i].next, expected[i].next);
    }
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    EXPECT_EQ(OutputSwitchAllowed.load(), 1);
}

TEST_F(StrcheckToolTest, StopAfterStartGivesTheStepsBackToTheHand) {
    g_script = {kStrcheckAutoBox, kStrcheckStart, kStrcheckStop};
    PostMessage(host_, kMsgStringCheck, 0, 0);
    PostMessage(host_, kMsgScript, 0, 0);
    Run();

    ASSERT_EQ(g_seen.size(), 3u);
    // Ticked: the steps are the timer's, the combo boxes still free.
    EXPECT_TRUE(g_seen[0].autoChecked);
    EXPECT_FALSE(g_seen[0].next);
    EXPECT_TRUE(g_seen[0].combosEnabled);
    EXPECT_TRUE(g_seen[0].startShown);
    // Started: the combo boxes are locked and Stop stands in for Start.
    EXPECT_FALSE(g_seen[1].combosEnabled);
    EXPECT_FALSE(g_seen[1].startShown);
    // Stopped: all back, the box unticked, Next free again.
    EXPECT_FALSE(g_seen[2].autoChecked);
    EXPECT_TRUE(g_seen[2].combosEnabled);
    EXPECT_TRUE(g_seen[2].startShown);
    EXPECT_TRUE(g_seen[2].next);
}

TEST_F(StrcheckToolTest, ARightClickSavesTheScreenCountingPerWindow) {
    g_script = {kRightClick, kRightClick, kStrcheckNext, kStrcheckNext, kRightClick};
    PostMessage(host_, kMsgStringCheck, 0, 0);
    PostMessage(host_, kMsgScript, 0, 0);
    Run();

    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(root_ / "shots"))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"English_alpha_1.bmp", "English_alpha_2.bmp",
                                              "English_beta_1.bmp"}));
}

TEST_F(StrcheckTourTest, SavesOnePictureOfEveryWindowInEachLanguage) {
    // The recorder starts in Chinese, which the tour shows first.
    EXPECT_EQ(SystemInfo.language, kChineseId);
    strcheck_on_live_view_ready(host_);
    Run();

    std::set<std::string> expected;
    for (const char* language : {"English", "Simplified_Chinese"})
        for (const char* window : kShotWindows)
            expected.insert(std::string(language) + "_" + window + "_1.bmp");
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(root_ / "shots"))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(strcheck_tour_shots(), static_cast<int>(expected.size()));
    EXPECT_FALSE(fs::exists(root_ / "beta_1.bmp"));
    EXPECT_EQ(SystemInfo.language, kEnglishId); // it ended in the other language

    for (const std::string& name : written) {
        SCOPED_TRACE(name);
        const std::string bmp = ReadText((root_ / "shots" / name).string());
        ASSERT_GT(bmp.size(), 54u);
        const auto* b = reinterpret_cast<const uint8_t*>(bmp.data());
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(Le32(b + 2), bmp.size());
        EXPECT_EQ(static_cast<int32_t>(Le32(b + 18)), 1024);
        EXPECT_EQ(std::abs(static_cast<int32_t>(Le32(b + 22))), 768);
        // The dialog is on the picture: far more than one colour.
        const uint32_t offset = Le32(b + 10);
        std::set<std::string> colours;
        const int bytes = Le16(b + 28) / 8;
        for (size_t at = offset; at + bytes <= bmp.size() && colours.size() < 8; at += 997 * bytes)
            colours.insert(bmp.substr(at, bytes));
        EXPECT_GE(colours.size(), 4u);
    }
}

} // namespace
