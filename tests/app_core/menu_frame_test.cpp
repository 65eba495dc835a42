// The frame runner on frames the suite defines as menu_area data over a
// layout of its own (tests/data/menu_frames): buttons hidden with shift and
// with gap, a missing entry key, a frame without divider or exit button, the
// first page, a refused entry, an entry without a page, and the close codes
// of Esc and of the exit button; a page's first input counting its use.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_usage.h"
#include "base/seam.h"
#include "ov/keyboard.h"
#include "sim/device.h"
#include "support/dialogs_fixture.h"
#include "support/test_layout.h"

namespace dialogs_test {
namespace {

constexpr intptr_t kBase = 0x7700;
constexpr int kSlotUser = 1;

int g_testPageMade = 0;
bool g_secondShown = false;

bool SecondShown() {
    return g_secondShown;
}

const page_descriptor kTestPage{
    .section = "menutest_page",
    .window_key = "win_menutest_page",
    .create = [](HWND) { ++g_testPageMade; },
};

constexpr menu_rule kParameters{.any_right = kRightLocalParameters};

// first: a built page; second: hidden with shift unless SecondShown; third:
// needs the parameters right; fourth: hidden with gap; fifth: no page;
// sixth: its key is missing from the layout.
const menu_entry_row kFullEntries[] = {
    {"first", "entry_bmp", "entry_sel_bmp", "menutest_page", &kTestPage},
    {"second",
     "entry_bmp",
     "entry_sel_bmp",
     "menutest_other",
     nullptr,
     {},
     menu_hide::with_shift,
     SecondShown},
    {"third", "entry_bmp", "entry_sel_bmp", "menutest_other", nullptr, kParameters},
    {"fourth", "entry_bmp", "entry_sel_bmp", "menutest_other", nullptr, {}, menu_hide::with_gap},
    {"fifth", "entry_bmp", "entry_sel_bmp"},
    {"sixth", "entry_bmp", "entry_sel_bmp", "menutest_other"},
};
const menu_first_choice kFullFirst[] = {{2, kParameters}};
menu_frame_state g_fullState;
const menu_area kFullArea{
    .section = "menutest",
    .rect_key = "menutest_rect",
    .id_base = kBase,
    .usage_group = kGroupSystem,
    .entries = kFullEntries,
    .entry_count = 6,
    .fallback_section = "menutest_page",
    .fallback_key = "win_menutest_page",
    .first_choices = kFullFirst,
    .first_choice_count = 1,
    .first_fallback = 0,
    .in_frame_check = menu_area_permission,
    .state = &g_fullState,
};

// No divider, no exit button, and only the keys "first" and "third".
const menu_entry_row kBareEntries[] = {
    {"first", "entry_bmp", "entry_sel_bmp", "menutest_page", &kTestPage},
    {"second", "entry_bmp", "entry_sel_bmp", "menutest_other"},
    {"third", "entry_bmp", "entry_sel_bmp", "menutest_other"},
};
menu_frame_state g_bareState;
const menu_area kBareArea{
    .section = "menubare",
    .rect_key = "menubare_rect",
    .id_base = kBase,
    .usage_group = kGroupSystem,
    .entries = kBareEntries,
    .entry_count = 3,
    .fallback_section = "menutest_page",
    .fallback_key = "win_menutest_page",
    .state = &g_bareState,
};

bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

HWND LastHosted(HWND host) {
    HWND last = 0;
    for (HWND h = GetFirstHosted(host); h && h != HWND_INVALID; h = GetNextHosted(host, h))
        last = h;
    return last;
}

class MenuFrameTest : public DialogsTest {
  protected:
    void SetUp() override {
        layout_ = std::make_unique<ov_test::ExtendedLayout>("menu_frames/layout.cfg");
        ASSERT_TRUE(layout_->ok());
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        g_testPageMade = 0;
        g_secondShown = false;
        ResetSeamCalls();
    }
    void TearDown() override {
        sim_set_user_record(kSlotUser, nullptr);
        reset_display_states();
        DialogsTest::TearDown();
        layout_.reset();
    }
    // A user holding exactly rights.
    static void LogInWith(uint32_t rights) {
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = rights;
        ASSERT_EQ(sim_set_user_record(kSlotUser, &user), 0);
        set_display_login(MainDisplayIndex, kSlotUser, 1);
    }
    // Runs area's frame at entry start; once its first page is open the
    // steps run inside it, one a message. The frame's close code.
    int Run(const menu_area& area, int start, std::vector<std::function<void()>> steps) {
        Steps().push_back([] {}); // the first page opens from its posted request
        for (auto& step : steps)
            Steps().push_back(std::move(step));
        PostNextStep(host_);
        return menu_area_open(area, host_, start);
    }
    static HWND Button(const menu_area& area, int entry) {
        return GetDlgItem(area.state->frame, area.id_base + entry);
    }
    static RECT RectOf(HWND w) {
        RECT rc{};
        GetWindowRect(w, &rc);
        return rc;
    }

    std::unique_ptr<ov_test::ExtendedLayout> layout_;
};

// The runner keeps kMenuMaxEntries entries per frame: an area with more is
// refused where it is registered, opened and listed, instead of overrunning.
TEST_F(MenuFrameTest, AnAreaWithMoreEntriesThanTheRunnerHoldsIsRefused) {
    EXPECT_TRUE(menu_area_fits(kFullArea));
    menu_entry_row many[kMenuMaxEntries + 1];
    for (menu_entry_row& row : many)
        row = kBareEntries[0];
    menu_frame_state state;
    menu_area big = kBareArea;
    big.entries = many;
    big.entry_count = kMenuMaxEntries + 1;
    big.state = &state;
    EXPECT_FALSE(menu_area_fits(big));
    testing::internal::CaptureStderr();
    set_menu_area(&big);
    EXPECT_EQ(menu_area_open(big, host_, 0), 0);
    menu_area_load_entries(big);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("menubare"), std::string::npos) << said;
    int count = -1;
    EXPECT_NE(menu_group_entries(kGroupSystem, &count), big.state->entries);
    EXPECT_EQ(state.frame, HWND_INVALID) << "no frame opened";
    EXPECT_EQ(state.entries[0].resource, nullptr) << "nothing loaded";
}

TEST_F(MenuFrameTest, ButtonsFollowTheHideRules) {
    constexpr int kAbsent = -1;
    struct Case {
        bool secondShown;
        int tops[6]; // client y of each entry's button, kAbsent for none
    } const cases[] = {
        // Second hidden with shift: the later buttons move up by its height
        // (46); fourth hidden with gap leaves its place; sixth has no key.
        {false, {10, kAbsent, 68, kAbsent, 172, kAbsent}},
        {true, {10, 62, 114, kAbsent, 218, kAbsent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondShown ? "second shown" : "second hidden");
        g_secondShown = c.secondShown;
        std::map<int, int> tops;
        const int code =
            Run(kFullArea, 0, {[&] {
                    for (int i = 0; i < 6; ++i)
                        tops[i] = Exists(Button(kFullArea, i)) ? RectOf(Button(kFullArea, i)).top
                                                               : kAbsent;
                    const HWND frame = kFullArea.state->frame;
                    EXPECT_TRUE(Exists(GetDlgItem(frame, menu_area_exit_id(kFullArea))));
                    SendMessage(frame, WMSG_CLOSE, 0, 0);
                }});
        EXPECT_EQ(code, 0);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(tops[i], c.tops[i]) << "entry " << i;
    }
}

// How each frame opens its first page and ends.
TEST_F(MenuFrameTest, FramesOpenTheirFirstPageAndCloseWithTheirCodes) {
    enum class End { Esc, ExitButton };
    struct Case {
        const char* name;
        const menu_area* area;
        int start;
        End end;
        int code;
        bool pageInArea;  // the page fills the page area right of the divider
        bool exitButton;  // the frame has an exit button
        int testPageMade; // the built page's creator ran
    } const cases[] = {
        {"Esc closes with 0", &kFullArea, 0, End::Esc, 0, true, true, 1},
        {"the exit button closes all with 10", &kFullArea, 0, End::ExitButton, 10, true, true, 1},
        {"a stand-in first page", &kFullArea, 2, End::Esc, 0, true, true, 0},
        {"a hidden entry still opens first", &kFullArea, 3, End::Esc, 0, true, true, 0},
        {"no divider: the page at its own place", &kBareArea, 0, End::Esc, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_testPageMade = 0;
        const menu_area& area = *c.area;
        const int code =
            Run(area, c.start, {[&] {
                    const HWND frame = area.state->frame;
                    EXPECT_EQ(area.state->current_id, area.id_base + c.start);
                    ASSERT_TRUE(Exists(area.state->page));
                    // The column keeps the keys: Esc and the arrows reach the frame.
                    EXPECT_EQ(GetActiveWindow(), frame);
                    if (Exists(Button(area, c.start))) {
                        EXPECT_FALSE(IsWindowEnabled(Button(area, c.start)));
                    }
                    RECT pageArea{};
                    EXPECT_EQ(menu_area_page_rect(area, frame, &pageArea) == 0, c.pageInArea);
                    const RECT page = RectOf(area.state->page);
                    if (c.pageInArea) {
                        EXPECT_EQ(page.left, pageArea.left);
                        EXPECT_EQ(page.top, pageArea.top);
                    } else {
                        // Its layout rectangle on the 1024 x 768 design screen.
                        EXPECT_EQ(page.left, 256);
                        EXPECT_EQ(page.top, 80);
                    }
                    const HWND exit = GetDlgItem(frame, menu_area_exit_id(area));
                    EXPECT_EQ(Exists(exit), c.exitButton);
                    if (c.end == End::Esc)
                        SendMessage(frame, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                    else
                        SendMessage(frame, WMSG_COMMAND,
                                    static_cast<WPARAM>(menu_area_exit_id(area)), 0);
                }});
        EXPECT_EQ(code, c.code);
        Pump();
        EXPECT_EQ(area.state->frame, HWND_INVALID);
        EXPECT_EQ(area.state->page, HWND_INVALID);
        EXPECT_EQ(g_testPageMade, c.testPageMade);
        EXPECT_TRUE(IsWindowEnabled(host_));
    }
}

TEST_F(MenuFrameTest, TheFirstPageFollowsTheRules) {
    struct Case {
        uint32_t rights;
        int first;
    } const cases[] = {{kRightLocalParameters, 2}, {0, 0}};
    for (const Case& c : cases) {
        LogInWith(c.rights);
        EXPECT_EQ(menu_area_permission(kFullArea, MainDisplayIndex, host_, -1), c.first)
            << std::hex << c.rights;
    }
    // An item beyond the entries is refused without a box.
    EXPECT_EQ(menu_area_permission(kFullArea, MainDisplayIndex, host_, 6), -1);
    EXPECT_EQ(LastHosted(host_), HWND(0));
}

TEST_F(MenuFrameTest, ChoosingEntries) {
    struct Case {
        const char* name;
        uint32_t rights;
        int entry;
        bool boxOverPage; // a refusal's box, hosted by the open page
        int current;      // the entry whose button is current afterwards
        bool pageAfterwards;
    } const cases[] = {
        {"a stand-in page replaces the open page", kRightLocalParameters, 2, false, 2, true},
        {"a refused entry keeps the open page", 0, 2, true, 0, true},
        {"an entry without a page leaves the area empty", 0, 4, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogInWith(c.rights);
        ResetSeamCalls();
        bool boxOverPage = false;
        HWND before = HWND_INVALID;
        const int code = Run(kFullArea, 0,
                             {[&] {
                                  before = kFullArea.state->page;
                                  PostNextStep(host_); // the next step runs inside a refusal's box
                                  SendMessage(kFullArea.state->frame, WMSG_COMMAND,
                                              static_cast<WPARAM>(kBase + c.entry), 0);
                              },
                              [&] {
                                  // Only a refusal leaves the page open (a closed page's handle is
                                  // gone).
                                  const HWND box =
                                      kFullArea.state->page == before ? LastHosted(before) : 0;
                                  boxOverPage = Exists(box) && IsDialog(box);
                                  if (boxOverPage)
                                      SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                              },
                              [&] {
                                  EXPECT_EQ(boxOverPage, c.boxOverPage);
                                  EXPECT_EQ(kFullArea.state->current_id, kBase + c.current);
                                  EXPECT_EQ(Exists(kFullArea.state->page), c.pageAfterwards);
                                  if (c.boxOverPage) {
                                      EXPECT_EQ(kFullArea.state->page, before);
                                  }
                                  EXPECT_EQ(IsWindowEnabled(Button(kFullArea, 0)), c.current != 0);
                                  SendMessage(kFullArea.state->frame, WMSG_CLOSE, 0, 0);
                              }});
        EXPECT_EQ(code, 0);
        EXPECT_EQ(SeamCalls("stand_in_page_create"), c.entry == 2 && !c.boxOverPage ? 1 : 0);
    }
}

// Uses of (group, item) on the main display's menu-usage table.
int UsesOf(int group, int item) {
    menu_usage_row rows[kMenuUsageRows];
    const int n = menu_usage_copy(MainDisplayIndex, rows, kMenuUsageRows);
    for (int i = 0; i < n; ++i)
        if (rows[i].group == group && rows[i].item == item) return rows[i].count;
    return -1;
}

// A page opened from a frame raises the use mark; its first counted input
// counts one use of its entry for the main menu's ranking.
TEST_F(MenuFrameTest, APageCountsOneUseOfItsEntryPerOpening) {
    struct Input {
        int message;
        WPARAM wParam;
    };
    constexpr Input kDown{WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN};
    constexpr Input kPress{WMSG_LBUTTON_DOWN, 0};
    constexpr Input kUncounted{WMSG_KEY_DOWN, SCANCODE_NVR_UNCOUNTED};
    constexpr Input kLeft{WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT};
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        int uses;
    } const cases[] = {
        {"an untouched page counts nothing", {}, 0},
        {"a key counts", {kDown}, 1},
        {"a press counts", {kPress}, 1},
        {"one opening counts once", {kDown, kPress, kDown}, 1},
        {"the panel's uncounted code does not", {kUncounted}, 0},
        {"Left outside playback only leaves the page", {kLeft}, 0},
        {"an uncounted code leaves the mark for the next", {kUncounted, kDown}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu_usage_init();
        menu_usage_pending = 0;
        bool raised = false;
        const int code = Run(kFullArea, 0, {[&] {
                                 raised = menu_usage_pending != 0;
                                 for (const Input& in : c.inputs)
                                     SendMessage(kFullArea.state->page, in.message, in.wParam, 0);
                                 SendMessage(kFullArea.state->frame, WMSG_CLOSE, 0, 0);
                             }});
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(raised);
        EXPECT_EQ(UsesOf(kFullArea.usage_group, 0), c.uses);
    }
    menu_usage_init();
    menu_usage_pending = 0;
}

// Right hands the keys to the open page; on the stand-in page, which has
// nothing to walk, Left gives them back to the column at its exit button.
TEST_F(MenuFrameTest, LeftOnTheStandInPageGivesTheKeysBackToTheColumn) {
    Run(kFullArea, 1, {[&] {
            const HWND frame = kFullArea.state->frame;
            const HWND page = kFullArea.state->page;
            EXPECT_TRUE(Exists(page));
            EXPECT_EQ(GetActiveWindow(), frame);
            SendMessage(frame, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
            EXPECT_EQ(GetActiveWindow(), page);
            SendMessage(page, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
            EXPECT_EQ(GetActiveWindow(), page);
            SendMessage(page, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
            EXPECT_EQ(GetActiveWindow(), frame);
            EXPECT_EQ(GetDlgCtrlID(GetFocusChild(frame)), menu_area_exit_id(kFullArea));
            SendMessage(frame, WMSG_CLOSE, 0, 0);
        }});
}

} // namespace
} // namespace dialogs_test
