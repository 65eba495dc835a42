// The format dialog, the formatting window and its worker: the question and
// what a close gives back; the worker's steps, outcomes and result box; a
// window that cannot be closed while its worker runs; a worker that cannot
// start; and a close-all that takes the window's host away mid-run.
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/storage/format.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/preview.h"
#include "support/box_script.h"
#include "tests/app_storage/storage_double.h"

namespace dialogs_test {
namespace {

using storage_test::Double;

// A step that waits for ready by handing the loop back until it holds (then
// acts), failing when it never does.
struct When {
    std::function<bool()> ready;
    std::function<void()> act;
    // The deadline is fixed when the step is built, not when it first runs, and the copy queued
    // again below carries it along. Repeated waiting therefore cannot extend the bound, and steps
    // built together for one run share roughly the same deadline.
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
        // The copy goes to the front so that later steps cannot overtake a wait that has not been
        // met yet.
        Steps().push_front(*this);
    }
};

// The buffer starts zeroed, so a call that writes nothing yields an empty string rather than stray
// bytes. Text beyond 511 characters does not fit.
std::string TextOf(HWND window, intptr_t id) {
    char text[512] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

// The operation under test is described by process-wide globals, so the fixture sets them around
// each test and the helpers fill them in before format_create reads them. Scripted steps queued
// beforehand act on the windows while format_create is still running.
class FormatTest : public BoxScriptTest {
  protected:
    // The type of operation is not set here: a test picks it, through Expand or directly, before
    // it opens the dialog.
    void SetUp() override {
        BoxScriptTest::SetUp();
        storage_test::Install();
        set_idle_close_allowed(MainDisplayIndex, 1);
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
        optical_device_flag = 0;
        partial_expand_flag = 0;
        format_partition_flag = 0;
        disk_op_list = disk_op_list_record{};
    }
    void TearDown() override {
        storage_test::Remove();
        disk_op_type = kDiskOpNone;
        disk_op_requester = HWND_INVALID;
        optical_device_flag = 0;
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
        BoxScriptTest::TearDown();
    }
    // Makes host_ the requester and lists the disks in the order given. Expand({2, 5, 7}) leaves
    // count at 3, number as 2, 5, 7 and state 1 for all three. The count is also the index and
    // moves on in the second assignment, so the number has to be stored first.
    void Expand(std::initializer_list<int> numbers) {
        disk_op_type = kDiskOpExpand;
        disk_op_requester = host_;
        disk_op_list = disk_op_list_record{};
        for (int n : numbers) {
            disk_op_list.number[disk_op_list.count] = n;
            disk_op_list.state[disk_op_list.count++] = 1;
        }
    }
    // The window over the requester: the format dialog, then the formatting
    // window, then the result box.
    HWND Top() const { return LastBox(host_); }
    // The result box is recognised by what it lacks: a live window with neither the formatting
    // window's hint nor the format dialog's warning. A new control in either window does not
    // disturb this, but removing one of those two would.
    bool BoxUp() const {
        const HWND top = Top();
        return IsWindow(top) && !IsWindow(GetDlgItem(top, kFormatingHintId)) &&
               !IsWindow(GetDlgItem(top, kFormatWarnId));
    }
    // Steps: OK in the format dialog, then the caller's, then the result
    // box read and closed into box_.
    void RunOk(std::vector<std::function<void()>> during = {}, bool boxed = true) {
        // Cleared first, so a run without a box leaves box_ empty instead of showing the previous
        // run's text.
        box_.clear();
        Steps().push_back([this] {
            // A null caption is replaced by an empty string, because a std::string must not be
            // assigned from a null pointer.
            caption_ = GetWindowCaption(Top()) ? GetWindowCaption(Top()) : "";
            warning_ = TextOf(Top(), kFormatWarnId);
            // Posted rather than sent, so this step returns before the dialog acts on OK and the
            // run does not start inside the step.
            PostMessage(Top(), WMSG_COMMAND, DIALOG_ID_OK, 0);
        });
        for (auto& step : during)
            Steps().push_back(step);
        // A run that shows no box must pass false, or this step would wait until its deadline and
        // fail the test.
        if (boxed)
            Steps().push_back(When{[this] { return BoxUp(); }, [this] { box_ = ReadBox(Top()); }});
        PostNextStep(host_);
        // The capture spans the whole call, so it also collects the lines printed for the worker's
        // results, which the tests look for in printed_.
        testing::internal::CaptureStdout();
        EXPECT_EQ(format_create(host_), 0);
        printed_ = testing::internal::GetCapturedStdout();
        Drain();
    }
    // Takes the caption of the last child as the box's text. It is copied into a string before
    // Escape is sent, since the pointer may not outlive the closed box.
    static std::string ReadBox(HWND box) {
        HWND text = 0;
        for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
            text = h;
        const char* caption = text ? GetWindowCaption(text) : nullptr;
        std::string shown = caption ? caption : "";
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        return shown;
    }
    // What a run must leave behind whether it succeeded, failed or never started its worker. The
    // cleared requester tells a run from a cancelled question, which leaves it at the host. The
    // menu time-out is left out because its final value depends on the preview mode.
    static void ExpectEverythingGivenBack() {
        EXPECT_EQ(formating_job.run_state.load(), kFormatingDone);
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        EXPECT_EQ(OutputSwitchAllowed.load(), 1);
        EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(IDC_ARROW));
        EXPECT_EQ(disk_op_requester, HWND_INVALID);
    }
    std::string box_, caption_, warning_, printed_;
};

// ---- The question.

TEST_F(FormatTest, CancelAndCloseAllRunNothingAndGiveTheTimeOutBack) {
    // The last case starts with the time-out off, which shows that closing restores the earlier
    // value and does not simply switch it on.
    struct Case {
        const char* name;
        int timeout; // the main display's menu time-out before
        std::function<void(HWND)> close;
    } const cases[] = {
        {"cancel", 1, [](HWND d) { SendMessage(d, WMSG_COMMAND, DIALOG_ID_CANCEL, 0); }},
        {"close-all", 1, [](HWND) { SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0); }},
        {"time-out already off", 0, [](HWND d) { SendMessage(d, WMSG_COMMAND, 2, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Expand({1});
        set_idle_close_allowed(MainDisplayIndex, c.timeout);
        // Starts at a value the flag is not expected to have, so a step that never ran fails the
        // check for 0 below.
        int during = -1;
        Steps().push_back([&] {
            during = get_idle_close_flag(MainDisplayIndex);
            c.close(Top());
        });
        PostNextStep(host_);
        EXPECT_EQ(format_create(host_), 0);
        Drain();
        EXPECT_EQ(during, 0);
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), c.timeout);
        EXPECT_TRUE(Double().expanded.empty());
        EXPECT_EQ(disk_op_requester, host_) << "nothing ran";
    }
}

// The optical flag turns Format into Erase, and the partial flag puts one more sentence before the
// expand warning, with no space between them. With no operation the caption falls back to Format
// and the warning is empty.
TEST_F(FormatTest, TheQuestionNamesTheOperation) {
    struct Case {
        int type, optical, partial;
        const char* caption;
        const char* warning;
    } const cases[] = {
        {kDiskOpFormatDevice, 0, 0, "Format",
         "Formatting deletes everything on the device. Go on?"},
        {kDiskOpFormatDevice, 1, 0, "Erase", "Erasing deletes everything on the disc. Go on?"},
        {kDiskOpExpand, 0, 0, "Expand",
         "Expanding takes a while, and the disks do not record meanwhile. Go on?"},
        {kDiskOpExpand, 0, 1, "Expand",
         "Only part of the disks can be expanded.Expanding takes a while, and the disks do not "
         "record meanwhile. Go on?"},
        {kDiskOpNone, 0, 0, "Format", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        disk_op_type = c.type;
        disk_op_requester = host_;
        optical_device_flag = c.optical;
        partial_expand_flag = c.partial;
        std::string caption, warning;
        Steps().push_back([&] {
            caption = GetWindowCaption(Top());
            warning = TextOf(Top(), kFormatWarnId);
            // Cancel holds the focus in all the cases, so the default choice is the one that
            // deletes nothing.
            EXPECT_EQ(GetDlgCtrlID(GetFocusChild(Top())), DIALOG_ID_CANCEL);
            SendMessage(Top(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        PostNextStep(host_);
        format_create(host_);
        Drain();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(warning, c.warning);
    }
}

// The requester stays at the host and the time-out comes back, just as after a cancel; a real run
// would have cleared the requester.
TEST_F(FormatTest, WithoutAnOperationOkOnlyCloses) {
    disk_op_type = kDiskOpNone;
    disk_op_requester = host_;
    RunOk({}, false);
    EXPECT_EQ(box_, "");
    EXPECT_EQ(disk_op_requester, host_);
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
}

// ---- The worker.

class FormatWorkerTest : public FormatTest {};

TEST_F(FormatWorkerTest, AnExpandOfThreeDisksStepsItsHintAndListsEveryDisk) {
    Expand({2, 5, 7});
    Double().expand_results = {{2, 0}, {5, -1}, {7, 0}};
    // With nothing allowed the worker stops at its first disk. Step k waits for arrival k, reads
    // the hint while the worker is held there, then allows k, so no hint can change or be skipped
    // before it is read.
    Double().allowed = 0;
    std::vector<std::string> hints;
    int power = -1, switching = -1, state = -1;
    std::vector<std::function<void()>> during;
    // The steps run after this loop has ended, so k is captured by value; the results are captured
    // by reference and outlive RunOk.
    for (int k = 1; k <= 3; ++k)
        during.push_back(When{[k] { return Double().Arrived() >= k; },
                              [&, k] {
                                  hints.push_back(TextOf(Top(), kFormatingHintId));
                                  if (k == 1) {
                                      power = GetPowerKeyDownFlag();
                                      switching = OutputSwitchAllowed;
                                      state = formating_job.run_state;
                                  }
                                  Double().Allow(k);
                              }});
    RunOk(during);
    // The hint counts positions in the list, not disk numbers: disk 5 is shown as 2/3.
    EXPECT_EQ(hints, (std::vector<std::string>{
                         "Expanding disk 1/3:", "Expanding disk 2/3:", "Expanding disk 3/3:"}));
    EXPECT_EQ(power, 1);
    EXPECT_EQ(switching, 0);
    EXPECT_EQ(state, kFormatingRunning);
    EXPECT_EQ(Double().expanded, (std::vector<int>{2, 5, 7}));
    // The box groups the disks by outcome, so 7 comes before 5 although it was expanded later.
    EXPECT_EQ(box_, "Disk 2  7  expanded. Disk 5  could not be expanded.");
    // The bracket holds the list index and the result is printed as unsigned hex, so the -1 of
    // disk 5, at index 1, appears as 0xffffffff.
    EXPECT_NE(printed_.find("[GUI]EXPAND*****[0]**ret=0x0********************\n"),
              std::string::npos);
    EXPECT_NE(printed_.find("[GUI]EXPAND*****[1]**ret=0xffffffff********************\n"),
              std::string::npos);
    ExpectEverythingGivenBack();
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
}

// An answer of 0 means done, a negative one failed and 1 not supported. The partition flag selects
// which answer counts and which line is printed, while the wording of the box follows the optical
// flag.
TEST_F(FormatWorkerTest, ABackupDeviceFormatReportsItsOutcome) {
    struct Case {
        const char* name;
        int optical, partitioned, answer;
        const char* printed;
        const char* box;
    } const cases[] = {
        {"USB done", 0, 0, 0, "[GUI]OTHERS******ret=0x0", "The device was formatted."},
        {"disc done", 1, 0, 0, "[GUI]OTHERS******ret=0x0", "The disc was erased."},
        {"USB failed", 0, 0, -1, "[GUI]OTHERS******ret=0xffffffff",
         "The device could not be formatted."},
        {"disc failed", 1, 0, -5, "[GUI]OTHERS******ret=0xfffffffb",
         "The disc could not be erased."},
        {"not supported", 0, 0, 1, "[GUI]OTHERS******ret=0x1", "The device cannot be formatted."},
        {"partitioned", 0, 1, -1, "[GUI]Partition****ret=0xffffffff",
         "The device could not be formatted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed afresh for each case, since the check on device_erases expects exactly one
        // entry, that of the current case.
        storage_test::Install();
        disk_op_type = kDiskOpFormatDevice;
        disk_op_requester = host_;
        optical_device_flag = c.optical;
        format_partition_flag = c.partitioned;
        (c.partitioned ? Double().partition_answer : Double().device_answer) = c.answer;
        RunOk();
        EXPECT_EQ(box_, c.box);
        EXPECT_NE(printed_.find(c.printed), std::string::npos) << printed_;
        EXPECT_EQ(Double().device_erases, (std::vector<int>{c.optical}));
        ExpectEverythingGivenBack();
    }
    format_partition_flag = 0;
}

// The time-out was on before the run, yet it ends off: in playback mode the earlier value is not
// restored.
TEST_F(FormatWorkerTest, PlaybackKeepsTheTimeOutOffAfterARun) {
    disk_op_type = kDiskOpFormatDevice;
    disk_op_requester = host_;
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_PLAYBACK);
    RunOk();
    EXPECT_EQ(box_, "The device was formatted.");
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 0);
}

// The worker is held throughout, so the change from the bare hint to 2/5 can come only from the
// timer that Advance sets off.
TEST_F(FormatWorkerTest, TheTickShowsTheDeviceFormatsStep) {
    disk_op_type = kDiskOpFormatDevice;
    disk_op_requester = host_;
    Double().allowed = 0;
    Double().step = 2;
    Double().steps = 5;
    std::string before, after;
    RunOk({When{[] { return Double().Arrived() >= 1; },
                [&] {
                    before = TextOf(Top(), kFormatingHintId);
                    Advance(kFormatingTimerInterval * 100);
                    after = TextOf(Top(), kFormatingHintId);
                    Double().Allow(INT_MAX);
                }}});
    EXPECT_EQ(before, "Formatting");
    EXPECT_EQ(after, "Formatting 2/5:");
    EXPECT_EQ(box_, "The device was formatted.");
}

TEST_F(FormatWorkerTest, ACloseBeforeTheWorkerEndsIsRefused) {
    Expand({4});
    Double().allowed = 0;
    bool open = false;
    RunOk({When{[] { return Double().Arrived() >= 1; },
                [&] {
                    const HWND window = Top();
                    // Both requests are sent, not posted, so they have been handled by the time
                    // the window is examined. The hint is checked as well, to prove that it is
                    // still the formatting window.
                    SendMessage(window, WMSG_CLOSE, 0, 0);
                    SendMessage(window, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
                    open = IsWindow(window) && IsWindow(GetDlgItem(window, kFormatingHintId));
                    Double().Allow(INT_MAX);
                }}});
    EXPECT_TRUE(open);
    // No result was set for disk 4, and the run reports it as failed.
    EXPECT_EQ(box_, "Disk 4  could not be expanded.");
    ExpectEverythingGivenBack();
}

TEST_F(FormatWorkerTest, AWorkerThatCannotStartEndsTheRunAsAFailure) {
    struct Case {
        int type;
        const char* box;
    } const cases[] = {
        {kDiskOpExpand, "Disk 4  9  could not be expanded."},
        {kDiskOpFormatDevice, "The device could not be formatted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        storage_test::Install();
        Double().start_answer = -1;
        // Expand also sets the operation type, so the case's own type has to be assigned after it.
        Expand({4, 9});
        disk_op_type = c.type;
        RunOk();
        EXPECT_EQ(box_, c.box);
        // No disk was attempted, yet the box lists both as failed.
        EXPECT_TRUE(Double().expanded.empty());
        ExpectEverythingGivenBack();
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
    }
}

// The requester is a page that a close-all destroys, and the formatting
// window with it, while the worker still expands: the window waits for the
// worker, nothing is reached after it is gone, and the run ends cleanly.
std::atomic<bool> g_pageGone{false};
// The flag is atomic because the window's thread sets it here while the releasing thread polls it.
LRESULT PageProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    static constexpr window_tail kPage{window_kind::main_window};
    if (message == WMSG_DESTROY) g_pageGone = true;
    return window_tail_proc(kPage, window, message, wParam, lParam);
}

TEST_F(FormatWorkerTest, ACloseAllTakingTheRequesterWaitsForTheWorker) {
    MainWindowCreateInfo info{};
    info.dwStyle = WSTYLE_VISIBLE;
    info.spCaption = "";
    info.MainWindowProc = PageProc;
    info.hHosting = host_;
    info.lx = 100;
    info.ty = 100;
    info.rx = 900;
    info.by = 600;
    const HWND page = CreateMainWindow(&info);
    ASSERT_NE(page, HWND_INVALID);
    g_pageGone = false;
    Expand({1, 2, 3});
    disk_op_requester = page;
    Double().allowed = 0;
    std::thread releaser;
    // The dialog is looked up over the page, since the page and not the host is the requester in
    // this test.
    Steps().push_back([&] { PostMessage(LastBox(page), WMSG_COMMAND, DIALOG_ID_OK, 0); });
    Steps().push_back(When{[] { return Double().Arrived() >= 1; },
                           [&] {
                               // The close-all blocks this thread until the worker ends, and the
                               // worker is held, so another thread has to release it. It waits for
                               // the page to be destroyed first, which guarantees that the worker
                               // outlasts the page.
                               releaser = std::thread([] {
                                   ov_test::WaitUntil([] { return g_pageGone.load(); });
                                   Double().Allow(INT_MAX);
                               });
                               SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
                           }});
    // Steps are driven through the host because the page is destroyed partway through the run.
    PostNextStep(host_);
    EXPECT_EQ(format_create(page), 0);
    // The thread was started by a step inside format_create, so it is joinable by now; it must be
    // joined before it goes out of scope, or the program would terminate.
    releaser.join();
    Drain();
    EXPECT_TRUE(g_pageGone);
    // All three disks are still expanded: losing the window does not cut the worker's list short.
    EXPECT_EQ(Double().expanded, (std::vector<int>{1, 2, 3}));
    ExpectEverythingGivenBack();
}

} // namespace
} // namespace dialogs_test
