// The exporting window: without a worker it fails at once; the log text or a
// selection's count on its timer while a worker runs; the worker's result text,
// the OK button of a full device, Cancel's closing caption and the dialog's
// close-after request; Cancel during an export waits for the worker; the
// held flags come back on every path.
#include <pthread.h>

#include <memory>
#include <string>

#include "app/common/captions.h"
#include "app/core/live_view.h"
#include "app/search/export_dialog.h"
#include "app/search/exporting_window.h"
#include "app/search/face_results.h"
#include "app/search/search_tasks.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "support/dialogs_fixture.h"
#include "support/golden.h"
#include "support/page_check.h"
#include "tests/app_search/test_threads.h"

namespace dialogs_test {
namespace {

// A starter that holds the worker back until the test lets it run (or never
// runs it, when the test reports for it).
struct Held {
    search_routine routine = nullptr;
    void* arg = nullptr;
    pthread_t thread{};
    bool started = false;
};
Held g_held;

int HoldBack(search_routine routine, void* arg, void** handle) {
    g_held = Held{routine, arg};
    *handle = &g_held;
    return 0;
}
void JoinHeld(void* handle) {
    auto* held = static_cast<Held*>(handle);
    if (held->started) pthread_join(held->thread, nullptr);
    held->started = false;
}
constexpr search_task_runner kHeldRunner{HoldBack, JoinHeld};

void LetRun() {
    ASSERT_EQ(pthread_create(&g_held.thread, nullptr, g_held.routine, g_held.arg), 0);
    g_held.started = true;
}

std::string Text(HWND window, intptr_t id) {
    const char* c = GetWindowCaption(GetDlgItem(window, id));
    return c ? c : "";
}
bool Visible(HWND window, intptr_t id) {
    const HWND w = GetDlgItem(window, id);
    return IsWindow(w) && IsWindowVisible(w);
}
std::string ErrorText(int code) {
    char text[kExportErrorTextSize] = {};
    export_error_text(code, text);
    return text;
}

class ExportingTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        exporting_closes_dialog();
        faceresult_exports() = faceresult_export_state{};
    }
    void TearDown() override {
        set_search_task_runner(nullptr);
        export_kind = kExportKindResults;
        faceresult_exports() = faceresult_export_state{};
        DialogsTest::TearDown();
    }
    // Runs the window for kind with step inside it; the step must close it.
    void Run(int kind, const std::function<void(HWND)>& step) {
        export_kind = kind;
        Steps().push_back([&] {
            const HWND window = exporting_window();
            ASSERT_TRUE(IsWindow(window));
            step(window);
        });
        Steps().push_back([] {
            if (IsWindow(exporting_window())) SendMessage(exporting_window(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        exporting_create(host_);
        Pump();
        Steps().clear();
        EXPECT_EQ(exporting_window(), HWND_INVALID);
    }
    static bool FlagsHeld() {
        return GetPowerKeyDownFlag() == 1 && get_idle_close_flag(MainDisplayIndex) == 0 &&
               OutputSwitchAllowed.load() == 0;
    }
    static void ExpectFlagsFree() {
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
        EXPECT_EQ(OutputSwitchAllowed.load(), 1);
    }
};

// The recorder refuses to start the worker: the export, whatever its kind,
// fails at once. The window says so with its OK in Cancel's place, not
// busy, and holds none of the flags an export holds.
TEST_F(ExportingTest, WithoutAWorkerTheExportFailsAtOnce) {
    const char* ok = find_caption("exporting", "ok");
    ASSERT_NE(ok, nullptr);
    struct Case {
        const char* name;
        int kind;
        int chosen; // items in the list page's selection
    } const cases[] = {
        {"log export", kExportKindLogSearch, 0},
        {"selection", kExportKindFaceResults, 3},
        {"empty selection", kExportKindFaceResults, 0},
        {"all results", kExportKindPictureResults, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faceresult_exports() = faceresult_export_state{};
        faceresult_exports().page = 1;
        result_item item{};
        item.channel = 2;
        for (int i = 0; i < c.chosen; ++i)
            selection_add(faceresult_exports().selections[1], i, item);
        std::string text, title, button;
        bool cancelShown = false, okShown = true, busy = true, held = true;
        Run(c.kind, [&](HWND window) {
            busy = GetCurrentCursor() == GetSystemCursor(IDC_WAIT);
            held = FlagsHeld();
            text = Text(window, kExportingTextId);
            title = GetWindowCaption(window);
            cancelShown = Visible(window, kExportingCancelId);
            okShown = Visible(window, kExportingOkId);
            button = Text(window, kExportingCancelId);
            SendMessage(window, WMSG_COMMAND, kExportingCancelId, 0);
        });
        EXPECT_EQ(text, ErrorText(kExportFailed));
        EXPECT_EQ(title, c.kind == kExportKindLogSearch
                             ? find_caption("logsearch", "export")
                             : find_caption("exporting", "win_exporting"));
        EXPECT_TRUE(cancelShown);
        EXPECT_EQ(button, ok);
        EXPECT_FALSE(okShown);
        EXPECT_FALSE(busy);
        EXPECT_FALSE(held);
        EXPECT_EQ(exporting_result(), kExportFailed);
        EXPECT_FALSE(exporting_closes_dialog());
        ExpectFlagsFree();
    }
}

// While the worker runs (taken as started, it never does here) the timer
// tells the export and Cancel waits for its report, which closes the window.
TEST_F(ExportingTest, WhileTheWorkerRunsTheTimerTellsTheExportAndCancelCloses) {
    set_search_task_runner(&kHeldRunner);
    const std::string exporting = find_caption("exporting", "exporting");
    struct Case {
        const char* name;
        int kind;
        int chosen; // items in the list page's selection
        std::string text;
    } const cases[] = {
        {"log export", kExportKindLogSearch, 0, exporting + " ..."},
        {"selection", kExportKindFaceResults, 3, exporting + " 0/3:"},
        {"empty selection", kExportKindFaceResults, 0, exporting},
        {"all results", kExportKindPictureResults, 3, exporting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faceresult_exports() = faceresult_export_state{};
        faceresult_exports().page = 1;
        result_item item{};
        item.channel = 2;
        for (int i = 0; i < c.chosen; ++i)
            selection_add(faceresult_exports().selections[1], i, item);
        std::string text, title;
        bool cancelShown = false, okShown = true, busy = false;
        Run(c.kind, [&](HWND window) {
            busy = GetCurrentCursor() == GetSystemCursor(IDC_WAIT);
            SendMessage(window, WMSG_TIMER, kExportingTimerId, 0);
            text = Text(window, kExportingTextId);
            title = GetWindowCaption(window);
            cancelShown = Visible(window, kExportingCancelId);
            okShown = Visible(window, kExportingOkId);
            SendMessage(window, WMSG_COMMAND, kExportingCancelId, 0);
            SendMessage(window, kMsgExportDone, static_cast<WPARAM>(kExportFailed), 0);
        });
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(title, c.kind == kExportKindLogSearch
                             ? find_caption("logsearch", "export")
                             : find_caption("exporting", "win_exporting"));
        EXPECT_TRUE(cancelShown);
        EXPECT_FALSE(okShown);
        // Busy while the export runs, no longer once the window has closed.
        EXPECT_TRUE(busy);
        EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(IDC_ARROW));
        EXPECT_FALSE(exporting_closes_dialog());
        ExpectFlagsFree();
    }
}

TEST_F(ExportingTest, TheWorkersResultEndsTheExport) {
    struct Case {
        const char* name;
        int kind;
        int result;
        bool ok;         // OK shown (a full device)
        bool closeAfter; // Cancel then closes the export dialog
    } const cases[] = {
        {"done, kind 1", 1, 0, false, true},
        {"done, kind 7", 7, 0, false, true},
        {"done, log", kExportKindLogSearch, 0, false, false},
        {"done, pictures", kExportKindPictures, 0, false, false},
        {"no space", 1, kExportNoSpace, true, false},
        {"failed", 7, kExportFailed, false, false},
    };
    set_search_task_runner(&kHeldRunner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool held = false, barShown = true, okShown = false;
        std::string text, cancel;
        Run(c.kind, [&](HWND window) {
            held = FlagsHeld();
            // What the worker reports.
            SendMessage(window, kMsgExportDone, static_cast<WPARAM>(c.result), 0);
            text = Text(window, kExportingTextId);
            cancel = Text(window, kExportingCancelId);
            okShown = Visible(window, kExportingOkId);
            barShown = Visible(window, kExportingProgressId);
            ExpectFlagsFree();
            SendMessage(window, WMSG_COMMAND, c.ok ? kExportingOkId : kExportingCancelId, 0);
        });
        EXPECT_TRUE(held);
        EXPECT_EQ(exporting_result(), c.result);
        EXPECT_EQ(text, ErrorText(c.result));
        EXPECT_EQ(okShown, c.ok);
        EXPECT_FALSE(barShown);
        EXPECT_EQ(cancel,
                  c.ok ? find_caption("exporting", "cancel") : find_caption("exporting", "ok"));
        EXPECT_EQ(exporting_closes_dialog(), c.closeAfter);
        EXPECT_FALSE(exporting_closes_dialog()); // answered once
        ExpectFlagsFree();
    }
}

TEST_F(ExportingTest, TheWorkerFindsNoDeviceOnlyForPlateInformation) {
    struct Case {
        const char* name;
        int kind;
        int plateInfo;
        int result;
    } const cases[] = {
        {"selection with plates", kExportKindFaceResults, 1, kExportNoDevice},
        {"all with plates", kExportKindPictureResults, 1, kExportNoDevice},
        {"selection without plates", kExportKindFaceResults, 0, kExportFailed},
        {"log", kExportKindLogSearch, 1, kExportFailed},
    };
    set_search_task_runner(&search_test::kThreads);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faceresult_exports().plate_info = c.plateInfo;
        std::string text;
        // Looked at again from the window's loop until the worker reported.
        std::function<void()> whenDone = [&] {
            const HWND window = exporting_window();
            if (Visible(window, kExportingProgressId)) {
                Steps().push_front(whenDone);
                return;
            }
            text = Text(window, kExportingTextId);
            SendMessage(window, WMSG_COMMAND, kExportingCancelId, 0);
        };
        Run(c.kind, [&](HWND) { Steps().push_front(whenDone); });
        EXPECT_EQ(exporting_result(), c.result);
        EXPECT_EQ(text, ErrorText(c.result));
        ExpectFlagsFree();
    }
}

TEST_F(ExportingTest, CancelDuringTheExportWaitsForTheWorker) {
    set_search_task_runner(&kHeldRunner);
    bool openAfterCancel = false, heldAfterCancel = false;
    Run(kExportKindFaceResults, [&](HWND window) {
        SendMessage(window, WMSG_COMMAND, kExportingCancelId, 0);
        // The window stays, the flags held, until the worker has reported.
        openAfterCancel = IsWindow(window) && exporting_window() == window;
        heldAfterCancel = FlagsHeld();
        LetRun();
    });
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(heldAfterCancel);
    EXPECT_FALSE(g_held.started); // joined
    EXPECT_EQ(exporting_result(), kExportFailed);
    ExpectFlagsFree();
}

TEST_F(ExportingTest, EndingTheWindowMidExportJoinsTheWorker) {
    set_search_task_runner(&kHeldRunner);
    Run(kExportKindLogSearch, [&](HWND window) {
        LetRun();
        EndDialog(window, 0);
    });
    EXPECT_FALSE(g_held.started);
    ExpectFlagsFree();
}

// While a selection exports, and once the export has ended.
TEST_F(ExportingTest, LooksAsItsGoldenPicturesInBothLanguages) {
    struct Case {
        const char* shot;
        int language;
        bool ended;
    } const cases[] = {
        {"exporting_en", 1, false},
        {"exporting_zh", 2, false},
        {"exporting_done_en", 1, true},
        {"exporting_done_zh", 2, true},
    };
    // Taken as started, the worker never runs: the window shows an export
    // under way until the test reports for it.
    set_search_task_runner(&kHeldRunner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        RestartIn(c.language);
        faceresult_exports() = faceresult_export_state{};
        faceresult_exports().page = 1;
        result_item item{};
        item.channel = 1;
        for (int i = 0; i < 12; ++i)
            selection_add(faceresult_exports().selections[1], i, item);
        ov_test::RgbImage picture;
        Run(kExportKindFaceResults, [&](HWND window) {
            SendMessage(window, WMSG_TIMER, kExportingTimerId, 0);
            // What the worker reports.
            if (c.ended) SendMessage(window, kMsgExportDone, static_cast<WPARAM>(kExportFailed), 0);
            ov_test::PaintPage(window);
            picture = ov_test::PagePicture(window);
            if (!c.ended)
                SendMessage(window, kMsgExportDone, static_cast<WPARAM>(kExportFailed), 0);
            SendMessage(window, WMSG_COMMAND, kExportingCancelId, 0);
        });
        ov_test::ExpectMatchesGolden(c.shot, picture);
    }
    RestartIn(1);
}

} // namespace
} // namespace dialogs_test
