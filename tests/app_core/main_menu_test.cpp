// The main menu over the real layout: its slots and the Up and Down keys on
// recorders with and without IP channels, the tip band following the focus,
// the rights and channel checks of each item with their boxes, a frame run
// nested in the menu (re-shown unless the frame closed everything), Esc, and
// the menu as it looks in both languages. What a test does while the modal
// menu runs is a script of steps (support/dialogs_fixture.h).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/main_menu.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/playback_hooks.h"
#include "app/core/shutdown_dialog.h"
#include "app/core/stand_in.h"
#include "base/seam.h"
#include "ov/ctrl/button.h"
#include "ov/keyboard.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

constexpr int kUserSlot = 1;
constexpr int kAdmin = -1; // a "rights" value that logs in the administrator

std::string TipText(HWND menu) {
    char text[256] = {};
    GetDlgItemText(menu, 0, text, sizeof text);
    return text;
}

std::string Hint(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource("mainmenu", key, &r) == 1 && r->caption ? r->caption : "";
}

intptr_t FocusedId(HWND menu) {
    return GetDlgCtrlID(GetFocusChild(menu));
}

// The frame a test registers for the camera group: it records that it ran
// and at which page, and ends with the code the test chose.
int g_frameRuns = 0;
int g_framePage = -1;
int g_frameCode = 0;
bool g_menuShownDuringFrame = true;

int TestFrame(HWND owner, int start) {
    ++g_frameRuns;
    g_framePage = start;
    g_menuShownDuringFrame = IsWindowVisible(owner);
    return g_frameCode;
}

class MainMenuTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        ResetSeamCalls();
    }
    void TearDown() override {
        sim_set_user_record(kUserSlot, nullptr);
        reset_display_states();
        BoxScriptTest::TearDown();
    }
    // Logs in a user holding exactly rights (kAdmin: the administrator).
    static void LogInWith(int64_t rights) {
        if (rights == kAdmin) {
            set_display_login(MainDisplayIndex, 0, 1);
            return;
        }
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = static_cast<uint32_t>(rights);
        ASSERT_EQ(sim_set_user_record(kUserSlot, &user), 0);
        set_display_login(MainDisplayIndex, kUserSlot, 1);
    }
    // Opens the menu over the host; once it is initialised the steps run
    // inside its loop, one a message. The last step must close it.
    void Run(std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        EXPECT_EQ(mainmenu_open(host_), 0);
        Pump();
        Steps().clear();
        EXPECT_EQ(mainmenu_window(), HWND_INVALID);
    }
    static HWND Menu() { return mainmenu_window(); }
    static std::function<void()> Close() {
        return [] { SendMessage(Menu(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); };
    }
};

// Slot k holds item key k's rectangle; without IP channels VCA search is
// left out, the later items move up one slot and the last slot stays empty.
// Up and Down switch between the two rows of one column.
TEST_F(MainMenuTest, SlotsAndUpDownFollowTheIpChannels) {
    struct Case {
        int ip;
        std::vector<int> items;   // the item in each slot, -1 empty
        std::vector<int> partner; // the slot Up and Down lead to from each slot
    } const cases[] = {
        {8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 0, 1, 2, 3, 4}},
        {0, {0, 1, 3, 4, 5, 6, 7, 8, 9, -1}, {5, 6, 7, 8, 4, 0, 1, 2, 3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        UseChannels(4, c.ip);
        Run({[&] {
                 const mainmenu_slot* slots = mainmenu_slots();
                 for (int k = 0; k < kMainMenuSlots; ++k) {
                     const int item = c.items[static_cast<size_t>(k)];
                     EXPECT_EQ(slots[k].id, item < 0 ? 0 : MainMenuItemId(item)) << k;
                     if (item < 0) continue;
                     // The button sits in the slot's rectangle (the menu's client
                     // coordinates).
                     const HWND button = GetDlgItem(Menu(), slots[k].id);
                     RECT rc{};
                     GetWindowRect(button, &rc);
                     EXPECT_EQ(rc.left, slots[k].x) << k;
                     EXPECT_EQ(rc.top, slots[k].y) << k;
                     EXPECT_EQ(mainmenu_find_slot(Menu(), button), k);
                 }
                 EXPECT_EQ(IsWindow(GetDlgItem(Menu(), MainMenuItemId(kMainMenuVcaSearch))),
                           c.ip > 0);
                 EXPECT_EQ(FocusedId(Menu()), MainMenuItemId(kMainMenuPlayback));
             },
             [&] {
                 const mainmenu_slot* slots = mainmenu_slots();
                 for (int k = 0; k < kMainMenuSlots; ++k) {
                     const int to = c.partner[static_cast<size_t>(k)];
                     if (to < 0) continue;
                     for (int key : {SCANCODE_CURSORBLOCKUP, SCANCODE_CURSORBLOCKDOWN}) {
                         SetFocusChild(GetDlgItem(Menu(), slots[k].id));
                         SendMessage(Menu(), WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
                         EXPECT_EQ(FocusedId(Menu()), slots[to].id) << k << " key " << key;
                     }
                 }
             },
             Close()});
    }
}

// The tip band shows the focused item's hint and is empty when an item
// loses the focus; the manual item's hint follows the analog channels and
// the picture capture.
TEST_F(MainMenuTest, TheTipFollowsTheFocus) {
    struct Case {
        int analog;
        uint32_t features1;
        int item;
        const char* hint;
    } const cases[] = {
        {4, 0, kMainMenuPlayback, "playback_hint"},
        {4, 0, kMainMenuShutdown, "shutdown_hint"},
        {4, 0, kMainMenuCamera, "cameraconfig_hint"},
        {4, 0x80, kMainMenuManual, "manual_diag_hint"},
        {4, 0, kMainMenuManual, "manual_diag_nopic_hint"},
        {0, 0x80, kMainMenuManual, "manual_hint"},
        {0, 0, kMainMenuManual, "manual_nopic_hint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        UseChannels(c.analog, 8);
        custom_.features1 = c.features1;
        Run({[&] {
                 EXPECT_EQ(TipText(Menu()), Hint("playback_hint"));
                 SetFocusChild(GetDlgItem(Menu(), MainMenuItemId(c.item)));
             },
             [&] {
                 EXPECT_EQ(TipText(Menu()), Hint(c.hint));
                 EXPECT_FALSE(Hint(c.hint).empty());
                 // The exit button takes the focus: no item has it.
                 SetFocusChild(GetDlgItem(Menu(), 2));
             },
             [&] { EXPECT_EQ(TipText(Menu()), ""); }, Close()});
    }
}

// The pointer moving onto an item reports it focused before the item it
// leaves reports the loss: the band still shows the item under the pointer.
TEST_F(MainMenuTest, TheTipFollowsTheFocusThatTheMouseMoves) {
    UseChannels(4, 8);
    struct Case {
        int item;
        const char* hint;
    } const cases[] = {
        {kMainMenuSystem, "systemconfig_hint"},
        {kMainMenuCamera, "cameraconfig_hint"},
        {kMainMenuPlayback, "playback_hint"}, // the item focused at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        Run({[&] {
                 SendMessage(GetDlgItem(Menu(), MainMenuItemId(c.item)), WMSG_MOUSE_HOVER, 1, 0);
             },
             [&] {
                 EXPECT_EQ(FocusedId(Menu()), MainMenuItemId(c.item));
                 EXPECT_FALSE(Hint(c.hint).empty());
                 EXPECT_EQ(TipText(Menu()), Hint(c.hint));
             },
             Close()});
    }
}

// Each item's rights (any one of its bits) and channel checks, on a recorder
// with analog channels and on one with only IP channels: the page the item
// opens first, or the box that refuses it.
TEST_F(MainMenuTest, RightsAndChannelsDecideEachItem) {
    enum Refusal { kNone, kPermission, kNoChannel };
    struct Case {
        int analog;
        int64_t rights;
        int item;
        int page; // when allowed
        Refusal refusal;
    } const cases[] = {
        // Nobody but the system and shutdown items for a user without rights.
        {4, 0, kMainMenuPlayback, 0, kPermission},
        {4, 0, kMainMenuExport, 0, kPermission},
        {4, 0, kMainMenuVcaSearch, 0, kPermission},
        {4, 0, kMainMenuManual, 0, kPermission},
        {4, 0, kMainMenuDisk, 0, kPermission},
        {4, 0, kMainMenuRecord, 0, kPermission},
        {4, 0, kMainMenuCamera, 0, kPermission},
        {4, 0, kMainMenuSystem, 7, kNone},
        {4, 0, kMainMenuMaintenance, 0, kPermission},
        {4, 0, kMainMenuShutdown, 0, kNone},
        // Playback and backup.
        {4, 0x104, kMainMenuPlayback, 0, kNone},
        {4, 0x104, kMainMenuExport, 0, kNone},
        {4, 0x104, kMainMenuVcaSearch, 0, kNone},
        {0, 0x104, kMainMenuPlayback, 0, kNoChannel},
        {0, 0x104, kMainMenuExport, 0, kNoChannel},
        {0, kAdmin, kMainMenuPlayback, 0, kNone},
        // Parameters: manual, record, camera, system and maintenance.
        {4, 0x8, kMainMenuManual, 0, kNone},
        {4, 0x8, kMainMenuRecord, 0, kNone},
        {4, 0x8, kMainMenuCamera, 1, kNone},
        {4, 0x8, kMainMenuSystem, 0, kNone},
        {4, 0x8, kMainMenuMaintenance, 2, kNone},
        {0, 0x8, kMainMenuManual, 0, kNoChannel},
        {0, 0x8, kMainMenuRecord, 0, kNone},
        {0, 0x8, kMainMenuCamera, 0, kNoChannel},
        // Advanced: disks, manual at its disk page, maintenance's third page.
        {4, 0x20, kMainMenuDisk, 0, kNone},
        {4, 0x20, kMainMenuManual, 2, kNone},
        {0, 0x20, kMainMenuManual, 2, kNone},
        {4, 0x20, kMainMenuMaintenance, 3, kNone},
        {4, 0x20, kMainMenuCamera, 0, kPermission},
        // Camera management alone opens the camera list without a channel check.
        {4, 0x80, kMainMenuCamera, 0, kNone},
        {0, 0x80, kMainMenuCamera, 0, kNone},
        {4, 0x80, kMainMenuRecord, 0, kPermission},
        // The log right.
        {4, 0x10, kMainMenuMaintenance, 0, kNone},
        // The administrator.
        {4, kAdmin, kMainMenuCamera, 0, kNone},
        {0, kAdmin, kMainMenuManual, 2, kNone},
        {0, kAdmin, kMainMenuRecord, 0, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "analog " << c.analog << " rights 0x" << std::hex
                                        << c.rights << std::dec << " item " << c.item);
        UseChannels(c.analog, 8);
        LogInWith(c.rights);
        Seen* seen = Expect(0);
        const int page = mainmenu_item_permission(c.item, MainDisplayIndex, host_);
        Drain();
        EXPECT_EQ(seen->shown, c.refusal != kNone);
        if (c.refusal == kNone) {
            EXPECT_EQ(page, c.page);
            continue;
        }
        EXPECT_EQ(page, -1);
        const std::string permission = Caption("commons", "permission");
        if (c.refusal == kPermission)
            EXPECT_EQ(seen->text, permission);
        else
            EXPECT_TRUE(seen->text == Caption("mainmenu", "noavailablechan") ||
                        seen->text == Caption("mainmenu", "addipc_hint"))
                << seen->text;
    }
}

// Choosing an item runs its frame nested in the menu with the menu hidden,
// at the item's first page; the menu comes back unless the frame closed
// everything (code 10). A refused item leaves the menu as it was.
TEST_F(MainMenuTest, AFrameRunsNestedAndTheMenuComesBack) {
    struct Case {
        const char* name;
        int64_t rights;
        int code;
        int runs;
        bool shownAfter;
    } const cases[] = {
        {"Esc in the frame", kAdmin, 0, 1, true},
        {"the frame's exit closed everything", kAdmin, 10, 1, false},
        {"refused: no frame", kRightLocalAdvanced, 0, 0, true},
    };
    const menu_frame_source saved{menu_frame_stand_in(kGroupCamera)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera area's rule as far as the cases go: the parameters right.
        set_menu_frame_source(kGroupCamera,
                              menu_frame_source{
                                  [](HWND owner, int item) {
                                      if (!check_user_right(kRightLocalParameters, -1)) {
                                          show_no_permission_box(owner);
                                          return -1;
                                      }
                                      return item < 0 ? 0 : item;
                                  },
                                  TestFrame,
                              });
        g_frameRuns = 0;
        g_framePage = -1;
        g_frameCode = c.code;
        g_menuShownDuringFrame = true;
        LogInWith(c.rights);
        bool shownAfter = false;
        bool boxShown = false;
        Run({[&] {
                 PostNextStep(host_); // the next step runs inside a refusal's box
                 SendMessage(Menu(), WMSG_COMMAND, MainMenuItemId(kMainMenuCamera), 0);
             },
             [&] {
                 const HWND box = LastBox(Menu());
                 boxShown = IsMainWindow(box);
                 if (boxShown) SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
             },
             [&] {
                 shownAfter = IsWindowVisible(Menu());
                 // Close-all would close the menu too; here the test does.
                 SendMessage(Menu(), WMSG_CLOSE, 0, 0);
             }});
        EXPECT_EQ(g_frameRuns, c.runs);
        EXPECT_EQ(boxShown, c.runs == 0);
        if (c.runs) {
            EXPECT_EQ(g_framePage, 0);
            EXPECT_FALSE(g_menuShownDuringFrame);
        }
        EXPECT_EQ(shownAfter, c.shownAfter);
    }
    set_menu_frame_source(kGroupCamera, saved);
}

// A group no area registered opens its counted stand-in; nobody logged in
// on the main display makes the items do nothing, shutdown included.
TEST_F(MainMenuTest, StandInFramesAndNoUser) {
    const menu_frame_source saved{menu_frame_stand_in(kGroupCamera)};
    set_menu_frame_source(kGroupCamera, menu_frame_stand_in(kGroupCamera));
    Run({[] { SendMessage(Menu(), WMSG_COMMAND, MainMenuItemId(kMainMenuCamera), 0); },
         [] {
             EXPECT_EQ(SeamCalls("stand_in_frame_open"), 1);
             EXPECT_TRUE(IsWindowVisible(Menu()));
             set_display_login(MainDisplayIndex, kNoUser, kNoUser);
             SendMessage(Menu(), WMSG_COMMAND, MainMenuItemId(kMainMenuCamera), 0);
             SendMessage(Menu(), WMSG_COMMAND, MainMenuItemId(kMainMenuShutdown), 0);
             EXPECT_EQ(SeamCalls("stand_in_frame_open"), 1);
             EXPECT_EQ(shutdown_dialog_window(), HWND_INVALID);
             EXPECT_TRUE(IsMainWindow(stand_in_window("win_camera")));
             SendMessage(stand_in_window("win_camera"), WMSG_CLOSE, 0, 0);
             set_display_login(MainDisplayIndex, 0, 1);
             PostMessage(Menu(), WMSG_COMMAND, MainMenuItemId(kMainMenuShutdown), 0);
         },
         // The shutdown dialog runs over the menu; its Cancel gives the menu back.
         [] {
             ASSERT_TRUE(IsDialog(shutdown_dialog_window()));
             PostMessage(shutdown_dialog_window(), WMSG_COMMAND, kShutdownCancelId, 0);
         },
         [] { EXPECT_TRUE(IsWindowVisible(Menu())); }, Close()});
    set_menu_frame_source(kGroupCamera, saved);
}

// The playback item leaves the menu hidden and says where playback was
// entered from; the playback stand-in's close path gives the menu back.
int g_playbackSource = -1;

TEST_F(MainMenuTest, PlaybackIsEnteredFromTheMenuAndGivesItBack) {
    const playback_hooks* const saved = &area_playback();
    playback_hooks recording = kPlaybackStandIn;
    recording.set_entry_source = [](int display, int source) {
        g_playbackSource = source;
        kPlaybackStandIn.set_entry_source(display, source);
    };
    set_playback_hooks(&recording);
    g_playbackSource = -1;
    Run({[] { SendMessage(Menu(), WMSG_COMMAND, MainMenuItemId(kMainMenuPlayback), 0); },
         [] {
             EXPECT_EQ(g_playbackSource, kPlaybackFromMainMenu);
             const HWND playback = stand_in_window("win_playback");
             EXPECT_TRUE(IsMainWindow(playback));
             EXPECT_TRUE(IsWindowVisible(Menu()));
             SendMessage(playback, WMSG_CLOSE, 0, 0);
         },
         Close()});
    set_playback_hooks(saved);
}

// The menu as a person sees it, in both languages (the Chinese fonts load
// only when the recorder starts in Chinese).
TEST_F(MainMenuTest, LooksLikeARecorderMainMenuInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "mainmenu_en"}, {2, "mainmenu_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        ov_test::RgbImage image;
        Run({[] {},
             [] {
                 // Paints wait behind posted steps: the menu and its buttons now.
                 UpdateWindow(Menu(), TRUE);
                 for (HWND h = GetNextChild(Menu(), 0); h && h != HWND_INVALID;
                      h = GetNextChild(Menu(), h))
                     UpdateWindow(h, TRUE);
             },
             [&] {
                 RECT rc{};
                 GetWindowRect(Menu(), &rc);
                 image = CaptureScreen(rc);
                 SaveScreenshot(c.name, image);
             },
             Close()});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
