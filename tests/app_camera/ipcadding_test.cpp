// The adding progress dialog: the worker's messages and the rows they make,
// Exit hidden until the end, the outcome texts and close codes, and the
// flags every close puts back.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/camera/ipc_dialogs.h"
#include "app/camera/ipcmanage.h"
#include "app/common/app_ids.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ipc_dialog_script.h"
#include "ov/ctrl/listview.h"
#include "support/wait.h"

namespace dialogs_test {
namespace {

using ov_test::MakeIpcRecord;

// The worker's adding, held until the test lets it end with its outcome.
struct HeldWork {
    // The work is handed to the dialog as a plain function without arguments, so everything the
    // worker and the test share has to be static. Function-local statics are made at first use,
    // which the language keeps sound between threads.
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& Go() {
        static std::condition_variable cv;
        return cv;
    }
    // A plain bool, so it is read and written only with Lock held; the wait in Work tests it under
    // the same lock.
    static bool& Released() {
        static bool released = false;
        return released;
    }
    static std::atomic<int>& Outcome() {
        static std::atomic<int> outcome{1};
        return outcome;
    }
    // Set before Work returns, so it says that the wait is over, not that the dialog's code has
    // stored the outcome yet. Settle therefore checks ipcadding_result as well.
    static std::atomic<bool>& Done() {
        static std::atomic<bool> done{false};
        return done;
    }
    static std::atomic<bool>& Started() {
        static std::atomic<bool> started{false};
        return started;
    }
    // Started is raised before the wait, so a test can tell that the worker is running while it is
    // still held. Because the wait tests Released first, a Release that came earlier is not lost:
    // Work then goes straight through.
    static int Work() {
        Started() = true;
        std::unique_lock lock(Lock());
        Go().wait(lock, [] { return Released(); });
        Done() = true;
        return Outcome().load();
    }
    // The outcome is stored before Released is set. In the other order the worker could wake and
    // return the outcome of an earlier case.
    static void Release(int outcome) {
        Outcome() = outcome;
        {
            std::lock_guard lock(Lock());
            Released() = true;
        }
        Go().notify_all();
    }
};

class IpcAddingTest : public IpcDialogTest<ipcadding_window> {
  protected:
    void SetUp() override {
        IpcDialogTest::SetUp();
        set_ipc_adding_work(HeldWork::Work);
        // Three cameras exist before any message arrives, on channels 2, 5 and 9 with ports 8002,
        // 8005 and 8009. The messages carry only a channel number, so these records are there for
        // the rows to draw on.
        device_.used = {2, 5, 9};
        for (int n : {2, 5, 9})
            device_.records[n] = MakeIpcRecord("10.0.0.1", 1, 8000 + n, "admin", 1, 0);
    }
    void TearDown() override {
        Settle(); // a worker never released ends now
        set_ipc_adding_work(nullptr);
        IpcDialogTest::TearDown();
    }
    int Run(std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps),
                                     [](HWND host) { return ipcadding_create(host); });
    }
    // Posted, not sent, so the message goes through the queue as one from another thread would.
    // Messages posted by successive steps keep their order.
    static Step Post(int message, int n) {
        return
            [message, n] { PostMessage(ipcadding_window(), message, static_cast<WPARAM>(n), 0); };
    }
    // Lets the worker end and waits for its end message to arrive.
    static Step Finish(int outcome) {
        return [outcome] {
            HeldWork::Release(outcome);
            EXPECT_TRUE(ExitShown());
        };
    }
    // The queue is pumped inside the wait because Exit appears only when the dialog handles the
    // worker's end message. Waiting without pumping would block the very thread that has to handle
    // it.
    static bool ExitShown() {
        return ov_test::WaitUntil([] {
            ov_test::PumpQueue();
            return IsWindowVisible(Item(kIpcAddingExitId)) != 0;
        });
    }
    // The worker of the last run ended and its outcome written; the next
    // run starts held again.
    static void Settle() {
        // Without a started worker there is nothing to wait for. The exchange also clears the
        // mark, so the call in TearDown returns at once when a test has already settled its last
        // run.
        if (!HeldWork::Started().exchange(false)) return;
        bool released = false;
        {
            // The lock is held only for this read. Release takes the same mutex, which is not
            // recursive, so calling it with the lock still held would hang.
            std::lock_guard lock(HeldWork::Lock());
            released = HeldWork::Released();
        }
        if (!released) HeldWork::Release(kIpcAddingNoneFound);
        // Both conditions are needed: Done comes before Work returns, and the result is written
        // after that. Going on too early would let the old worker's result land in the next run.
        EXPECT_TRUE(ov_test::WaitUntil([] {
            return HeldWork::Done().load() && ipcadding_result.load() == HeldWork::Outcome().load();
        }));
        std::lock_guard lock(HeldWork::Lock());
        // From here the next worker waits again. This must come after the wait above, or the old
        // worker could find Released false and stay held.
        HeldWork::Released() = false;
        HeldWork::Done() = false;
    }
    // Reads the list back as channel numbers. A row's value is the channel counted from 0, so a
    // value of 4 is returned as 5.
    static std::vector<int> Rows() {
        const HWND list = Item(kIpcAddingListId);
        std::vector<int> rows;
        const int n = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            rows.push_back(static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE,
                                                        static_cast<WPARAM>(i), 0)) +
                           1);
        return rows;
    }
};

// Rows are expected in the order the cameras were reported: 5 and then 2 gives {5, 2}. With 16 IP
// channels, 0, 17 and -1 make no row, a change makes none for a camera not yet added, and a
// repeated channel keeps its single row.
TEST_F(IpcAddingTest, AddedCamerasBecomeRowsInChannelOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> messages; // (message, channel)
        std::vector<int> rows;
    } const cases[] = {
        {"two added", {{kMsgIpcAdded, 5}, {kMsgIpcAdded, 2}}, {5, 2}},
        {"out of range", {{kMsgIpcAdded, 0}, {kMsgIpcAdded, 17}, {kMsgIpcAdded, -1}}, {}},
        {"changed before added", {{kMsgIpcChanged, 5}}, {}},
        {"changed after added", {{kMsgIpcAdded, 9}, {kMsgIpcChanged, 9}}, {9}},
        {"added twice", {{kMsgIpcAdded, 2}, {kMsgIpcAdded, 2}}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> rows;
        std::vector<Step> steps;
        for (const auto& [message, n] : c.messages)
            steps.push_back(Post(message, n));
        // The rows are read while the worker is still held, so they come from the posted messages
        // alone and not from anything done at the end.
        steps.push_back([&] { rows = Rows(); });
        steps.push_back(Finish(kIpcAddingAdded));
        steps.push_back(Command(kIpcAddingExitId));
        Run(steps);
        EXPECT_EQ(rows, c.rows);
        Settle();
    }
}

TEST_F(IpcAddingTest, ExitWorksOnlyOnceTheWorkerIsDone) {
    bool openAfterEarlyExit = false, exitShown = true;
    // The first Exit command arrives while the worker is held and must be ignored, although it
    // reaches the dialog directly. The second, after Finish, closes it with 1. Both flags start at
    // the failing value, so a skipped step is noticed.
    const int code = Run({Command(kIpcAddingExitId),
                          [&] {
                              openAfterEarlyExit = IsOpenDialog(ipcadding_window());
                              exitShown = IsWindowVisible(Item(kIpcAddingExitId));
                          },
                          Finish(kIpcAddingAdded), Command(kIpcAddingExitId)});
    EXPECT_TRUE(openAfterEarlyExit);
    EXPECT_FALSE(exitShown);
    EXPECT_EQ(code, 1);
}

// Only kIpcAddingAdded closes with 1. The values -1 and 7 stand for outcomes without a text of
// their own, below and above: both get the general failure text and close with 0.
TEST_F(IpcAddingTest, TheOutcomeChoosesTheTextAndTheCloseCode) {
    struct Case {
        int outcome;
        const char* section;
        const char* key;
        int code;
    } const cases[] = {
        {kIpcAddingAdded, "ipcadding", "sucess_add", 1},
        {kIpcAddingNoneFound, "ipcmanage", "unfindipc", 0},
        {kIpcAddingNoChannel, "cameraset", "addmax_hint", 0},
        {-1, "ipcadding", "fail_add", 0},
        {7, "ipcadding", "fail_add", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        std::string text;
        // The text is read between Finish and Exit: before Finish the outcome is not shown, and
        // after Exit the control is gone.
        const int code = Run(
            {Finish(c.outcome), [&] { text = Text(kIpcAddingTextId); }, Command(kIpcAddingExitId)});
        EXPECT_EQ(text, Caption(c.section, c.key));
        EXPECT_EQ(code, c.code);
        Settle();
    }
}

TEST_F(IpcAddingTest, EveryClosePutsTheFlagsBack) {
    // One pass ends through the worker and Exit, the other through a close-all while the worker is
    // still held. In the second pass Settle releases the worker after the dialog has closed.
    for (const bool closeAll : {false, true}) {
        SCOPED_TRACE(closeAll);
        int powerDuring = -1, idleDuring = -1;
        HWND eventsDuring = HWND_INVALID;
        // The first step lets the dialog's start message through.
        std::vector<Step> steps{
            [] {},
            [&] {
                // The flags are sampled only once the worker runs, as they are held for its sake.
                // This wait does not pump messages, which is why the start message has to be
                // through before this step.
                EXPECT_TRUE(ov_test::WaitUntil([] { return HeldWork::Started().load(); }));
                powerDuring = GetPowerKeyDownFlag();
                idleDuring = live_view_state_of(MainDisplayIndex).idle_close_allowed.load();
                eventsDuring = ipc_event_window.load();
            }};
        if (closeAll) {
            steps.push_back([] { PostMessage(ipcadding_window(), WMSG_CLOSE, 0, CLOSE_ALL_CODE); });
        } else {
            steps.push_back(Finish(kIpcAddingNoneFound));
            steps.push_back(Command(kIpcAddingExitId));
        }
        Run(steps);
        // While the worker runs the power-key flag is 1 and closing on idle is not allowed (0).
        // After either close they are back at 0 and 1.
        EXPECT_EQ(powerDuring, 1);
        EXPECT_EQ(idleDuring, 0);
        EXPECT_NE(eventsDuring, HWND_INVALID);
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        EXPECT_EQ(live_view_state_of(MainDisplayIndex).idle_close_allowed.load(), 1);
        // Output switching is held only until the desktop next rebuilds its
        // regions (which lets it go on again), so only its restoration is
        // certain.
        EXPECT_EQ(DisplayReadyFlag.load(), 1);
        EXPECT_EQ(ipc_event_window.load(), HWND_INVALID);
        Settle();
    }
}

// A close-all that comes before the worker runs puts the flags back, and no
// worker starts after it to hold them again.
TEST_F(IpcAddingTest, ACloseAllBeforeTheWorkerLeavesNoFlagHeld) {
    // Sent, so the close is handled inside this first step, ahead of the start message still in
    // the queue. A posted close would queue up behind it and the worker would start first.
    Run({[] { SendMessage(ipcadding_window(), WMSG_CLOSE, 0, CLOSE_ALL_CODE); }});
    // Handles whatever is still queued, so that a worker started late would show in the check
    // below.
    ov_test::PumpQueue();
    EXPECT_FALSE(HeldWork::Started().load());
    EXPECT_EQ(GetPowerKeyDownFlag(), 0);
    EXPECT_EQ(live_view_state_of(MainDisplayIndex).idle_close_allowed.load(), 1);
    EXPECT_EQ(DisplayReadyFlag.load(), 1);
}

TEST_F(IpcAddingTest, TheSimulatedRecorderFindsNoCamera) {
    // Takes the held work out again, so the dialog runs its built-in adding. HeldWork is never
    // started here, and the Settle in TearDown has nothing to do.
    set_ipc_adding_work(nullptr);
    std::string text;
    const int code = Run({[&] {
                              EXPECT_TRUE(ExitShown());
                              text = Text(kIpcAddingTextId);
                          },
                          Command(kIpcAddingExitId)});
    EXPECT_EQ(text, Caption("ipcmanage", "unfindipc"));
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

TEST_F(IpcAddingTest, LooksLikeARecorderAddingDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "ipcadding_en"}, {2, "ipcadding_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        UseChannels(4, 16);
        ov_test::RgbImage image;
        // The picture is taken after Finish, so it shows the outcome text and Exit as well as the
        // rows for channels 2 and 5.
        Run({Post(kMsgIpcAdded, 2), Post(kMsgIpcAdded, 5), Finish(kIpcAddingAdded),
             Picture(c.name, &image), Command(kIpcAddingExitId)});
        ov_test::ExpectMatchesGolden(c.name, image);
        Settle();
    }
}

} // namespace
} // namespace dialogs_test
