// The one-touch window and its worker on a thread of their own: the
// recorder is busy exactly while the window is up, whatever the adapter
// answers; the window ticks every half second, cannot be closed while the
// worker runs, and goes when a worker cannot start; the one-touch dialog
// hands the name over and reports the answer.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/core/live_view.h"
#include "app/storage/raid.h"
#include "base/display_model.h"
#include "ov/dc.h"
#include "ov/input.h"
#include "support/dialog_steps.h"
#include "support/wait.h"
#include "tests/app_storage/raid_double.h"

namespace dialogs_test {
namespace {

using storage_test::Raid;

constexpr intptr_t kProgressId = 8198;
constexpr intptr_t kNameId = 19888;

struct Busy {
    int box_flag, switching, timeout;
    bool operator==(const Busy&) const = default;
};
constexpr Busy kIdle{0, 1, 1};
constexpr Busy kBusy{1, 0, 0};

Busy Now() {
    return Busy{GetPowerKeyDownFlag(), OutputSwitchAllowed.load(),
                get_idle_close_flag(MainDisplayIndex)};
}

// A step that waits for ready by handing the loop back until it holds (then
// acts), failing when it never does.
struct When {
    std::function<bool()> ready;
    std::function<void()> act;
    std::chrono::steady_clock::time_point until =
        std::chrono::steady_clock::now() + ov_test::kWaitBound;
    void operator()() const {
        if (ready()) {
            act();
            return;
        }
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "a step waited in vain";
            return;
        }
        Steps().push_front(*this);
    }
};

bool Arrived() {
    std::lock_guard guard(Raid().lock);
    return Raid().onetouch_arrived > 0;
}

class OneTouchTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        storage_test::InstallRaid();
        set_idle_close_allowed(MainDisplayIndex, 1);
        raid_onetouch_result = -1;
    }
    void TearDown() override {
        storage_test::RemoveRaid();
        BoxScriptTest::TearDown();
    }
    HWND Window() const { return LastBox(host_); }
    // A pixel of the bar's filled end: the first block left of its middle.
    uint32_t BarStart() const {
        RECT rc{};
        GetWindowRect(GetDlgItem(Window(), kProgressId), &rc);
        int x = rc.left + 6, y = (rc.top + rc.bottom) / 2;
        ClientToScreen(Window(), &x, &y);
        UpdateTree(Window());
        uint8_t r = 0, g = 0, b = 0;
        return GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
    }
    void Run(std::vector<Step> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        array_onetouching_create(host_);
        Pump();
        Steps().clear();
        Raid().JoinWorkers();
    }
};

TEST_F(OneTouchTest, TheRecorderIsBusyWhileTheWindowIsUpWhateverTheAnswer) {
    for (const int answer : {-1, 0, 129}) {
        SCOPED_TRACE(answer);
        storage_test::InstallRaid();
        Raid().onetouch_held = true;
        Raid().onetouch_answer = answer;
        Busy during{};
        bool stayed = false;
        snprintf(raid_onetouch_name, sizeof raid_onetouch_name, "%s", "Vault");
        Run({[&] {
            ASSERT_TRUE(ov_test::WaitFor(Arrived));
            during = Now();
            // A close request while the worker runs leaves the window up.
            SendMessage(Window(), WMSG_CLOSE, 0, 0);
            stayed = IsOpenDialog(Window());
            Raid().Release();
        }});
        EXPECT_EQ(during, kBusy);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(Now(), kIdle);
        EXPECT_EQ(raid_onetouch_result, answer);
        EXPECT_EQ(Raid().onetouch_name, "Vault");
        EXPECT_FALSE(IsOpenDialog(Window()));
    }
}

TEST_F(OneTouchTest, TheBarFollowsTheAdapterEveryHalfSecond) {
    Raid().onetouch_held = true;
    int early = -1, first = -1, second = -1;
    uint32_t empty = 0, unknown = 1, half = 0;
    Run({[&] {
        ASSERT_TRUE(ov_test::WaitFor(Arrived));
        empty = BarStart();
        Advance(400);
        early = Raid().progress_reads;
        Advance(100);
        first = Raid().progress_reads;
        // The adapter has no figure yet: the bar stays empty.
        unknown = BarStart();
        Raid().progress = 50;
        Advance(500);
        second = Raid().progress_reads;
        half = BarStart();
        Raid().Release();
    }});
    EXPECT_EQ(early, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(unknown, empty);
    EXPECT_NE(half, empty);
}

TEST_F(OneTouchTest, AWorkerThatCannotStartEndsTheWindowAndGivesTheRecorderBack) {
    Raid().start_answer = -1;
    Run({});
    EXPECT_EQ(Now(), kIdle);
    EXPECT_EQ(raid_onetouch_result, -1);
    EXPECT_EQ(Raid().onetouch_arrived, 0);
    EXPECT_FALSE(IsOpenDialog(Window()));
}

TEST_F(OneTouchTest, TheDialogHandsTheNameOverAndReportsTheAnswer) {
    struct Case {
        int answer;
        std::string box;
        bool open_after;
    } const cases[] = {
        {0, "The arrays have been created.", false},
        {129, "One-touch set-up needs more physical disks.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        storage_test::InstallRaid();
        Raid().onetouch_answer = c.answer;
        std::string box;
        bool open_after = false;
        Steps().clear();
        Steps().push_back([this] { SetDlgItemText(Window(), kNameId, "Courtyard"); });
        Steps().push_back([this] { PostMessage(Window(), WMSG_COMMAND, DIALOG_ID_OK, 0); });
        // The box comes once the progress window has gone.
        Steps().push_back(When{[this] {
                                   const HWND top = LastBox(Window());
                                   if (!top || top == HWND_INVALID || !IsOpenDialog(top))
                                       return false;
                                   const HWND bar = GetDlgItem(top, kProgressId);
                                   return !bar || bar == HWND_INVALID;
                               },
                               [this, &box] { AnswerBoxOver(Window(), 0, &box); }});
        Steps().push_back([this, &open_after] {
            open_after = IsOpenDialog(Window());
            if (open_after) SendMessage(Window(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        array_onetouch_create(host_);
        Pump();
        Steps().clear();
        Raid().JoinWorkers();
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(open_after, c.open_after);
        EXPECT_EQ(Raid().onetouch_name, "Courtyard");
    }
}

} // namespace
} // namespace dialogs_test
