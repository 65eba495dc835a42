// The new-folder dialog: which names it refuses, where it makes the folder,
// and how each way out ends it.
#include <string>
#include <vector>

#include "app/search/new_folder.h"
#include "ov/ctrl/button.h"
#include "support/aux_layout.h"
#include "support/box_script.h"
#include "support/etc_fixture.h"

namespace logs_test {
namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::LastBox;
using dialogs_test::PostNextStep;
using dialogs_test::Steps;

// Checks the name rule on its own, then drives the real dialog over a host window. newfolder_open
// does not return until the dialog ends, so a test queues steps first, posts the first with
// PostNextStep and lets the dialog's own loop run them. The steps find the dialog with LastBox,
// type, press a button and note what they see in locals they hold by reference. The checks on
// closing, box text and folders follow once the call has returned and the queue is drained.
TEST(FolderNameTest, RefusesWhatCouldLeaveTheDirectoryOrIsNoName) {
    struct Case {
        const char* name;
        // A dot name is exactly "." or "..": "..x" passes, and "../up" counts as a separator. The
        // GB2312 bytes lie above 0x7F and must pass although 0x7F itself is refused; where char is
        // signed they are negative, so a plain "below 0x20" test would refuse them.
        folder_name_check expected;
    } const cases[] = {
        {"Backup 2016", folder_name_check::ok},
        {"\xB1\xB8\xB7\xDD", folder_name_check::ok}, // a GB2312 name
        {"..x", folder_name_check::ok},
        {".hidden", folder_name_check::ok},
        {"", folder_name_check::empty},
        {nullptr, folder_name_check::empty},
        {".", folder_name_check::dot_name},
        {"..", folder_name_check::dot_name},
        {"/", folder_name_check::separator},
        {"../up", folder_name_check::separator},
        {"a/b", folder_name_check::separator},
        {"a\\b", folder_name_check::separator},
        {"tab\there", folder_name_check::control_char},
        {"line\n", folder_name_check::control_char},
        {"del\x7F", folder_name_check::control_char},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(check_folder_name(c.name), c.expected);
    }
}

class NewFolderTest : public BoxScriptTest {
  protected:
    struct Outcome {
        std::string box; // the text of the box OK opened, empty when none
        bool closedByOk; // the dialog ended on OK alone
    };
    // Opens the dialog over the host, types name and presses OK; a box is
    // read and closed, and a dialog still open is cancelled.
    Outcome TypeAndOk(const char* directory, const std::string& name) {
        // closedByOk starts true and is cleared by the second step, which does so when it finds
        // the dialog still open.
        Outcome out{"", true};
        HWND dialog = 0;
        bool ended = false; // the dialog's handle is stale once it ended
        Steps().push_back([&] {
            dialog = LastBox(host_);
            SetDlgItemText(dialog, kNewFolderNameId, name.c_str());
            // Posted: a box OK opens runs its loop after this step returns.
            PostMessage(dialog, WMSG_COMMAND, kNewFolderOkId, 0);
        });
        // Runs either inside the loop of a box that OK opened, or after OK has ended the dialog,
        // when the handle must not be used.
        Steps().push_back([&] {
            if (ended) return; // ended by OK
            out.closedByOk = false;
            const HWND box = LastBox(dialog);
            if (box != dialog && IsDialog(box)) {
                // The message is the child without a positive id; the box's buttons have ids and
                // are passed over.
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    if (GetDlgCtrlID(h) <= 0) out.box = GetWindowCaption(h);
                SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            }
        });
        // A refused name leaves the dialog open, and without this Cancel newfolder_open would not
        // return.
        Steps().push_back([&] {
            if (!ended) SendMessage(dialog, WMSG_COMMAND, kNewFolderCancelId, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(newfolder_open(host_, directory), 0);
        ended = true;
        // Steps still queued refer to this function's locals, so they must run before it returns,
        // and after ended is set.
        Drain();
        return out;
    }
};

TEST_F(NewFolderTest, MakesTheFolderInsideTheBrowsedDirectoryOrSaysWhyNot) {
    etc_test::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    struct Case {
        const char* name;
        bool hasDirectory;
        const char* typed;
        const char* boxKey; // null: no box, the dialog closes
        // The directory's whole listing after the case. All cases share one directory, so "clips"
        // from the first stays in each later row, and the second fails because of it.
        std::vector<std::string> folders;
    } const cases[] = {
        {"a plain name", true, "clips", nullptr, {"clips"}},
        {"the same again", true, "clips", "create_failed", {"clips"}},
        {"nothing typed", true, "", "name_empty", {"clips"}},
        {"up a level", true, "..", "name_invalid", {"clips"}},
        {"a path out", true, "../escape", "name_invalid", {"clips"}},
        {"a control character", true, "a\tb", "name_invalid", {"clips"}},
        {"no device chosen", false, "other", "no_device", {"clips"}},
        {"cut at 32 characters",
         true,
         "0123456789abcdefghijklmnopqrstuvwxyz",
         nullptr,
         {"0123456789abcdefghijklmnopqrstuv", "clips"}},
    };
    // The order of the rows matters. The last types 36 characters, and the 32 kept are ten digits
    // and the letters a to v.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = TypeAndOk(c.hasDirectory ? dir.Path().c_str() : nullptr, c.typed);
        EXPECT_EQ(out.closedByOk, c.boxKey == nullptr);
        EXPECT_EQ(out.box, c.boxKey ? Caption("newfolder", c.boxKey) : "");
        EXPECT_EQ(dir.List(), c.folders);
    }
}

TEST_F(NewFolderTest, CancelMakesNothingAndTheNameFieldHasItsLabel) {
    etc_test::TempDir dir;
    HWND dialog = 0;
    bool labelled = false;
    Steps().push_back([&] {
        dialog = LastBox(host_);
        // Looked up while the dialog exists; its controls are gone once newfolder_open returns.
        labelled = IsWindow(GetDlgItem(dialog, kNewFolderNameId + 256));
        EXPECT_EQ(GetFocusChild(dialog), GetDlgItem(dialog, kNewFolderCancelId));
        SetDlgItemText(dialog, kNewFolderNameId, "kept");
        SendMessage(dialog, WMSG_COMMAND, kNewFolderCancelId, 0);
    });
    PostNextStep(host_);
    EXPECT_EQ(newfolder_open(host_, dir.Path().c_str()), 0);
    Drain();
    // Also shows that the step ran, since labelled starts false.
    EXPECT_TRUE(labelled);
    EXPECT_NE(dialog, HWND_INVALID);
    EXPECT_TRUE(dir.List().empty());
}

// On the auxiliary display the dialog takes its size and keys from the
// auxiliary output's layout, its buttons 40 pixels above the client bottom.
TEST_F(NewFolderTest, TheAuxiliaryDisplayTakesItsOwnLayout) {
    ov_test::AuxLayout layout({"newfolder"}, [](std::string& text) {
        ov_test::AuxLayout::SetValue(text, "win_newfolder_w", "400");
        ov_test::AuxLayout::SetValue(text, "win_newfolder_h", "180");
        ov_test::AuxLayout::SetValue(text, "ok_x", "90");
        ov_test::AuxLayout::SetValue(text, "cancel_x", "210");
    });
    ASSERT_TRUE(layout.Loaded());
    RECT window{}, client{}, ok{}, cancel{};
    {
        // The block ends the surface after the host on it is destroyed; the rectangles outlive
        // both for the checks below.
        ov_test::AuxSurface surface;
        ASSERT_TRUE(surface.Ready());
        const HWND host = MakeHost(RECT{0, 0, ov_test::AuxSurface::kWidth, 100});
        Steps().push_back([&, host] {
            const HWND dialog = LastBox(host);
            GetWindowRect(dialog, &window);
            GetClientRect(dialog, &client);
            GetWindowRect(GetDlgItem(dialog, kNewFolderOkId), &ok);
            GetWindowRect(GetDlgItem(dialog, kNewFolderCancelId), &cancel);
            SendMessage(dialog, WMSG_COMMAND, kNewFolderCancelId, 0);
        });
        PostNextStep(host);
        // The directory need not exist, as the dialog is cancelled before a folder is made.
        EXPECT_EQ(newfolder_open(host, "/nonexistent"), 0);
        Pump();
        if (DestroyMainWindow(host)) MainWindowThreadCleanup(host);
        Pump();
    }
    EXPECT_EQ(window.right - window.left, 400);
    EXPECT_EQ(window.left, (ov_test::AuxSurface::kWidth - 400) / 2);
    EXPECT_EQ(window.top, (ov_test::AuxSurface::kHeight - 180) / 2);
    // A control's rectangle is in its parent's client coordinates, so this is the layout's 90
    // without window.left added.
    EXPECT_EQ(ok.left, 90);
    EXPECT_EQ(cancel.left, 210);
    EXPECT_EQ(ok.top, client.bottom - 40);
    EXPECT_EQ(cancel.top, client.bottom - 40);
}

} // namespace
} // namespace logs_test
