// The whole wizard with its real pages, from the start guide: which pages a
// recorder's capabilities chain together, Next through every page to Finish,
// Previous back to the guide, Cancel answered No and Yes on every page, the
// nested pages all closed by the end, the disk page still hearing of disks
// after the camera page went back to it, and the platform page's Next,
// which alone leaves the display's mode and idle time-out alone.
#include <string>
#include <vector>

#include "app/common/disks.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/start_guide.h"
#include "tests/app_wizard/wizard_page_fixture.h"

namespace dialogs_test {
namespace {

// Each page's window and its Next (Finish on the last page).
struct page_info {
    P page;
    HWND (*window)();
    intptr_t next;
};
const page_info kPages[] = {
    {P::time, starttime_window, 4112},
    {P::wan, startwan_window, 28349},
    {P::wifi, startwifi_window, 28342},
    {P::network, startnetset_window, 4112},
    {P::platform, startplatformset_window, 4112},
    {P::diskmode, startdiskmode_window, 20066},
    {P::disk, startdisk_window, 4112},
    {P::camera, startcamera_window, 4112},
    {P::record, startrecord_window, DIALOG_ID_OK},
};
// The Previous of each page, in the order above.
const intptr_t kPrevious[] = {4113, 28348, 28341, 4113, 4113, 20065, 4113, 4113, 4113};
static_assert(std::size(kPrevious) == std::size(kPages));
constexpr P kGuide = P::end;

// The page on top: the last open one of the chain, the guide under them all.
int TopIndex() {
    for (int i = static_cast<int>(std::size(kPages)) - 1; i >= 0; --i)
        if (IsWindow(kPages[i].window()) && IsWindowVisible(kPages[i].window())) return i;
    return -1;
}
P TopPage() {
    const int i = TopIndex();
    return i < 0 ? kGuide : kPages[i].page;
}

bool AllClosed() {
    for (const page_info& p : kPages)
        if (p.window() != HWND_INVALID) return false;
    return startguide_window() == HWND_INVALID;
}

class WizardChainTest : public WizardPageTest {
  protected:
    void SetUp() override {
        WizardPageTest::SetUp();
        UseBuiltPages();
        set_start_guide_override(1);
        custom_ = *saved_;
        g_dev_ability = &custom_;
    }
    void TearDown() override {
        set_start_guide_override(-1);
        WizardPageTest::TearDown();
    }
    // The guide's Next first; the steps then run inside the pages' loops.
    int FromGuide(std::vector<Step> steps) {
        steps.insert(steps.begin(),
                     [] { PostMessage(startguide_window(), WMSG_COMMAND, kStartGuideNextId, 0); });
        return Run(startguide_create, std::move(steps));
    }
    // Presses the top page's Next (or Previous), noting the page first.
    Step Press(bool next) {
        return [this, next] {
            const int i = TopIndex();
            seen_pages_.push_back(i < 0 ? kGuide : kPages[i].page);
            if (i < 0) return;
            PostMessage(kPages[i].window(), WMSG_COMMAND, next ? kPages[i].next : kPrevious[i], 0);
        };
    }
    std::vector<Step> Presses(int count, bool next) {
        std::vector<Step> steps;
        for (int i = 0; i < count; ++i)
            steps.push_back(Press(next));
        return steps;
    }
    static Step CancelAnswered(char letter) {
        return [letter] {
            const int i = TopIndex();
            if (i >= 0) PostMessage(kPages[i].window(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            Steps().push_front([letter] {
                const int top = TopIndex();
                if (top >= 0) AnswerBoxOver(kPages[top].window(), letter, nullptr);
            });
        };
    }

    std::vector<P> seen_pages_;
};

struct chain_case {
    const char* name;
    uint32_t net_on, net_off;
    uint32_t features_off;
    int ip;
    std::vector<P> pages;
};

const chain_case kChains[] = {
    {"the simulated model",
     0,
     0,
     0,
     -1,
     {P::time, P::network, P::diskmode, P::disk, P::camera, P::record}},
    {"WAN and Wi-Fi",
     kWizardWanFlag,
     0,
     0,
     -1,
     {P::time, P::wan, P::wifi, P::network, P::diskmode, P::disk, P::camera, P::record}},
    {"platform access",
     kWizardPlatformFlag,
     0,
     0,
     -1,
     {P::time, P::network, P::platform, P::diskmode, P::disk, P::camera, P::record}},
    {"no disk mode, no IP channel",
     0,
     0,
     kWizardDiskModeFlag,
     0,
     {P::time, P::network, P::disk, P::record}},
    {"everything",
     kWizardWanFlag | kWizardPlatformFlag,
     0,
     0,
     -1,
     {P::time, P::wan, P::wifi, P::network, P::platform, P::diskmode, P::disk, P::camera,
      P::record}},
};

void Use(dev_ability& a, const chain_case& c) {
    a.net_features = (a.net_features | c.net_on) & ~c.net_off;
    a.features1 &= ~c.features_off;
    if (c.ip >= 0) a.ip_channels = static_cast<uint16_t>(c.ip);
}

TEST_F(WizardChainTest, NextWalksTheRecordersChainToFinishOnTheLiveView) {
    for (const chain_case& c : kChains) {
        SCOPED_TRACE(c.name);
        custom_ = *saved_;
        Use(custom_, c);
        seen_pages_.clear();
        EXPECT_EQ(FromGuide(Presses(static_cast<int>(c.pages.size()), true)), CLOSE_ALL_CODE);
        EXPECT_EQ(seen_pages_, c.pages);
        EXPECT_TRUE(AllClosed());
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
        EXPECT_EQ(disk_change_listener.load(), HWND_INVALID);
    }
}

// Previous uncovers the page below, down to the guide, which Exit leaves.
TEST_F(WizardChainTest, PreviousGoesBackPageByPageToTheGuide) {
    const chain_case& c = kChains[4];
    Use(custom_, c);
    const int pages = static_cast<int>(c.pages.size());
    std::vector<Step> steps = Presses(pages - 1, true);
    for (Step& s : Presses(pages + 1, false))
        steps.push_back(std::move(s));
    steps.push_back([] { PostMessage(startguide_window(), WMSG_COMMAND, kStartGuideExitId, 0); });
    steps.push_back([] { AnswerBoxOver(startguide_window(), 'y', nullptr); });
    EXPECT_EQ(FromGuide(std::move(steps)), CLOSE_ALL_CODE);
    std::vector<P> wanted(c.pages.begin(), c.pages.end() - 1);
    for (int i = pages - 1; i >= 0; --i)
        wanted.push_back(c.pages[static_cast<size_t>(i)]);
    wanted.push_back(kGuide);
    EXPECT_EQ(seen_pages_, wanted);
    EXPECT_TRUE(AllClosed());
}

// On every page Cancel asks: No leaves the page as it was, Yes ends the
// wizard with every page closed.
TEST_F(WizardChainTest, CancelAsksOnEveryPageAndYesEndsTheWizard) {
    const chain_case& c = kChains[4];
    Use(custom_, c);
    for (size_t k = 0; k < c.pages.size(); ++k) {
        SCOPED_TRACE(static_cast<int>(k));
        P stayed = kGuide;
        std::vector<Step> steps = Presses(static_cast<int>(k), true);
        steps.push_back(CancelAnswered('n'));
        steps.push_back([&stayed] { stayed = TopPage(); });
        steps.push_back(CancelAnswered('y'));
        EXPECT_EQ(FromGuide(std::move(steps)), CLOSE_ALL_CODE);
        EXPECT_EQ(stayed, c.pages[k]);
        EXPECT_TRUE(AllClosed());
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    }
}

// The disk page hears of disks and stands as the disk menu's page while it
// is open, the camera page over it included, and no longer once it closed.
TEST_F(WizardChainTest, TheDiskPageStaysTheListenerUnderTheCameraPage) {
    Use(custom_, kChains[0]);
    menu_frame_state* diskMenu = menu_group_area(kGroupDisk)->state;
    HWND listener = HWND_INVALID, openPage = HWND_INVALID, disk = HWND_INVALID;
    P back = kGuide;
    EXPECT_EQ(FromGuide(Join(Presses(4, true), {Press(false),
                                                [&] {
                                                    back = TopPage();
                                                    disk = startdisk_window();
                                                    listener = disk_change_listener;
                                                    openPage = diskMenu->page;
                                                },
                                                CancelAnswered('y')})),
              CLOSE_ALL_CODE);
    EXPECT_EQ(back, P::disk);
    EXPECT_NE(disk, HWND_INVALID);
    EXPECT_EQ(listener, disk);
    EXPECT_EQ(openPage, disk);
    EXPECT_EQ(disk_change_listener.load(), HWND_INVALID);
    EXPECT_EQ(diskMenu->page, HWND_INVALID);
}

// Every page but the platform page starts the next one in the wizard's
// mode without the idle time-out; the platform page leaves both as it
// finds them.
TEST_F(WizardChainTest, OnlyThePlatformPagesNextLeavesTheModeAsItIs) {
    Use(custom_, kChains[2]);
    struct after {
        int mode;
        int idle;
    };
    std::vector<after> seen;
    const auto loosen = [] {
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
        set_idle_close_allowed(MainDisplayIndex, 1);
    };
    const auto note = [&seen] {
        seen.push_back({get_preview_mode(MainDisplayIndex), get_idle_close_flag(MainDisplayIndex)});
    };
    EXPECT_EQ(FromGuide({Press(true), Press(true), loosen, Press(true), note, loosen, Press(true),
                         note, CancelAnswered('y')}),
              CLOSE_ALL_CODE);
    ASSERT_EQ(seen.size(), 2u);
    // After the platform page's Next: as loosened; after the disk-mode page's: the wizard's.
    EXPECT_EQ(seen[0].mode, PREVIEW_MODE_LIVE);
    EXPECT_EQ(seen[0].idle, 1);
    EXPECT_EQ(seen[1].mode, PREVIEW_MODE_START_UP);
    EXPECT_EQ(seen[1].idle, 0);
}

} // namespace
} // namespace dialogs_test
