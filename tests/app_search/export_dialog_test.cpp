// The export dialog: its caption, filter preset and buttons by export kind,
// the buttons the device's erase flag shows, what the export button does,
// the texts of the export results, and its picture in both languages.
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/common/disks.h"
#include "app/search/export_dialog.h"
#include "app/search/exporting_window.h"
#include "app/search/new_folder.h"
#include "app/search/result_window_hooks.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/preview.h"
#include "support/box_script.h"
#include "support/etc_fixture.h"
#include "support/golden.h"
#include "support/page_check.h"

namespace logs_test {
namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::LastBox;
using dialogs_test::PostNextStep;
using dialogs_test::Steps;

// What the test's result windows were asked and answer.
struct Calls {
    // Counts calls of the second hook, which stands for the export itself; a case expects 1 here
    // or in pageExporter, depending on its kind.
    int exporting = 0;
    int pageExporter = 0;
    // An answer set by the test rather than a count: with true, the export dialog of kind 0 is
    // expected to close once its export has returned.
    bool closeAfter = false;
    // content and report are handed out together by one hook, and export_filter_of_kind picks its
    // filter from the pair.
    int content = 0;
    int report = 0;
};
// The hooks capture nothing, so this global is how they and the test bodies share counts and
// answers. SetUp clears it for each test; a loop that counts calls must clear it again for each
// case.
Calls g_calls;

// The lambdas fill result_window_hooks by position, so a member added or moved there has to be
// matched here. The object has static storage, so the pointer given to set_result_window_hooks
// stays valid between tests.
const result_window_hooks kTestHooks{
    [](HWND) {},
    [](HWND) {
        ++g_calls.exporting;
        return 0;
    },
    [](int, HWND) {
        ++g_calls.pageExporter;
        return 0;
    },
    [] {},
    [](int* content, int* report) {
        *content = g_calls.content;
        *report = g_calls.report;
    },
    [] { return g_calls.closeAfter; },
};

// A control that was not created counts as not visible, so false does not tell hidden from absent;
// Made tells these two apart. Both 0 and HWND_INVALID are taken as no window.
bool Visible(HWND dialog, intptr_t id) {
    const HWND w = GetDlgItem(dialog, id);
    return w && w != HWND_INVALID && IsWindowVisible(w);
}

// True for a hidden control as well, which suits the checks of what a kind creates whatever the
// erase flag then shows.
bool Made(HWND dialog, intptr_t id) {
    const HWND w = GetDlgItem(dialog, id);
    return w && w != HWND_INVALID;
}

// A null caption becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string Text(HWND w) {
    const char* c = GetWindowCaption(w);
    return c ? c : "";
}

// A window and everything inside it painted now.
void PaintAll(HWND window) {
    // The parent is painted before its children, so that its background cannot cover controls
    // already drawn.
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

// The text of the last box over dialog, which is then closed with key (0: Esc).
std::string ReadBox(HWND dialog, int letter = 0) {
    // When no box lies over the dialog, LastBox gives the dialog itself, and the empty result lets
    // a test expect that no box came up.
    const HWND shown = LastBox(dialog);
    if (shown == dialog || !IsDialog(shown)) return "";
    std::string box;
    // The message is found by its control ID, which is zero or negative, unlike the buttons' IDs.
    // If several children qualify, the last one's text is kept. It is read before the key below
    // closes the box.
    for (HWND h = GetNextChild(shown, 0); h && h != HWND_INVALID; h = GetNextChild(shown, h))
        if (GetDlgCtrlID(h) <= 0) box = Text(h);
    // A letter goes in as a typed character, such as 'y' to answer yes to a question; without one,
    // Escape dismisses the box.
    if (letter)
        SendMessage(shown, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
    else
        SendMessage(shown, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    return box;
}

// The dialog takes its inputs from globals: the kind, the erase flag, the hooks and the preview
// mode. SetUp and TearDown reset them around each test so that no test sees what the one before it
// left.
class ExportDialogTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        g_calls = Calls{};
        export_device_erases = 0;
        set_result_window_hooks(&kTestHooks);
    }
    void TearDown() override {
        // The globals are put back before the base fixture is torn down, in the reverse order of
        // SetUp.
        set_result_window_hooks(nullptr);
        export_kind = kExportKindResults;
        export_device_erases = 0;
        set_preview_mode(MainDisplayIndex, 0);
        BoxScriptTest::TearDown();
    }
    // Opens the dialog for kind and runs body with it; a dialog body left open
    // is closed. body may post commands: steps after it run once they ran.
    void WithDialog(int kind, const std::function<void(HWND)>& body,
                    const std::vector<std::function<void(HWND)>>& more = {}) {
        // export_create takes just the host window, so the kind has to be in this global before
        // the call.
        export_kind = kind;
        // The queued steps refer to dialog and ended by reference, so none of them may be left to
        // run after this function returns.
        HWND dialog = 0;
        bool ended = false;
        // The handle is not known until the dialog is up, so the first step, run from the dialog's
        // own message loop, looks it up and keeps it for the later steps.
        Steps().push_back([&] {
            dialog = LastBox(host_);
            body(dialog);
        });
        // Each step is copied into its lambda. It is skipped once export_create has returned,
        // because the handle then belongs to a closed dialog.
        for (const auto& step : more)
            Steps().push_back([&, step] {
                if (!ended) step(dialog);
            });
        // Queued last, so that a body which leaves the dialog open cannot keep export_create from
        // returning.
        Steps().push_back([&] {
            if (!ended) SendMessage(dialog, WMSG_CLOSE, 0, 0);
        });
        // The first step must be posted before export_create, which does not return until the
        // dialog has closed.
        PostNextStep(host_);
        EXPECT_EQ(export_create(host_), 0);
        // Set before Drain, so that a step which runs from here on neither uses nor closes the
        // dead dialog.
        ended = true;
        Drain();
    }
};

TEST_F(ExportDialogTest, KindsSetCaptionFilterAndButtons) {
    struct Case {
        int kind;
        const char* captionSection;
        const char* captionKey;
        int filter;
        bool okCancel;
        bool import;
        const char* exportCaption; // (section, key) of 18245's caption
    } const cases[] = {
        {0, "export", "win_export", 6, false, false, "backup"},
        {2, "logsearch", "export", 3, false, false, "logexport"},
        {4, "logsearch", "export", 3, false, false, "logexport"},
        {5, "export", "win_export", 1, false, false, "backup"},
        {9, "export", "win_export", 6, false, false, "backup"},
        {10, "export", "upload", 1, true, false, nullptr},
        {11, "logsearch", "export", 2, false, false, "logexport"},
        {12, "logsearch", "export", 1, false, false, "logexport"},
        {16, "vcadetectionset", "vlpr_bw_imex", 2, false, true, "export"},
        {3, "export", "win_export", 6, false, false, "backup"},
        {14, "export", "win_export", 12, false, false, "backup"},
        {17, "export", "win_export", 12, false, false, "backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        WithDialog(c.kind, [&](HWND dialog) {
            EXPECT_EQ(Text(dialog), Caption(c.captionSection, c.captionKey));
            // The kind changes the preset row and not the list: the combobox holds the same number
            // of rows in every case, and its current row must agree with export_filter_index.
            EXPECT_EQ(export_filter_index, c.filter);
            EXPECT_EQ(SendDlgItemMessage(dialog, kExportFilterId, COMBO_GET_COUNT, 0, 0),
                      kExportFileTypeRows);
            EXPECT_EQ(SendDlgItemMessage(dialog, kExportFilterId, COMBO_GET_CUR_INDEX, 0, 0),
                      c.filter);
            // The buttons come in two sets that exclude each other. Kind 10 gets OK and Cancel;
            // the other kinds here get Close, New folder and the export button, and kind 16 gets
            // Import as well.
            EXPECT_EQ(Made(dialog, kExportOkId), c.okCancel);
            EXPECT_EQ(Made(dialog, kExportCancelId), c.okCancel);
            EXPECT_EQ(Made(dialog, kExportCloseId), !c.okCancel);
            EXPECT_EQ(Made(dialog, kExportNewFolderId), !c.okCancel);
            EXPECT_EQ(Made(dialog, kExportBackupId), !c.okCancel);
            EXPECT_EQ(Made(dialog, kExportImportId), c.import);
            // Null for kind 10, which has no export button whose caption could be read.
            if (c.exportCaption) {
                // "logexport" is a mark of this table and not a caption key: it stands for the key
                // "export" in section "logsearch". Other values are keys in section "export". The
                // std::string makes this compare text and not pointers.
                const std::string expected = std::string(c.exportCaption) == "logexport"
                                                 ? Caption("logsearch", "export")
                                                 : Caption("export", c.exportCaption);
                EXPECT_EQ(Text(GetDlgItem(dialog, kExportBackupId)), expected);
            }
        });
    }
}

TEST_F(ExportDialogTest, TheDeviceButtonsMoveRightExceptForThePlateList) {
    for (const auto& [kind, shifted] : {std::pair{0, true}, std::pair{16, false}}) {
        SCOPED_TRACE(kind);
        // shifted is a structured binding, which C++17 does not let a lambda capture directly, so
        // it is copied into a variable of its own.
        WithDialog(kind, [&, shifted = shifted](HWND dialog) {
            RECT rc{};
            GetWindowRect(GetDlgItem(dialog, kExportNewFolderId), &rc);
            ControlResource* r = nullptr;
            ASSERT_EQ(GetControlResource("export", "new", &r), 1);
            // The shift is the button's own width plus a gap of 6. For a resource at x 100 that is
            // 50 wide, kind 0 expects 156 and kind 16 expects 100.
            EXPECT_EQ(rc.left, r->x + (shifted ? r->w + 6 : 0));
        });
    }
}

// For kind 0 the flag swaps New folder and Format for Erase and keeps the export button; for the
// log kinds 4 and 11 it hides all four.
TEST_F(ExportDialogTest, TheEraseFlagPicksTheButtons) {
    struct Case {
        int kind;
        int erases;
        bool newFolder, erase, format, backup;
    } const cases[] = {
        {0, 0, true, false, true, true},     {0, 1, false, true, false, true},
        {4, 0, true, false, true, true},     {4, 1, false, false, false, false},
        {11, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Joins both inputs into one number for the failure message: kind 4 with the flag set
        // traces as 41, kind 11 as 111.
        SCOPED_TRACE(c.kind * 10 + c.erases);
        WithDialog(c.kind, [&](HWND dialog) {
            // The flag changes after the dialog has been built, so the buttons follow it only
            // through the explicit update call.
            export_device_erases = c.erases;
            export_update_buttons(dialog);
            EXPECT_EQ(Visible(dialog, kExportNewFolderId), c.newFolder);
            EXPECT_EQ(Visible(dialog, kExportEraseId), c.erase);
            EXPECT_EQ(Visible(dialog, kExportFormatId), c.format);
            EXPECT_EQ(Visible(dialog, kExportBackupId), c.backup);
        });
        // Cleared here because TearDown does so just once per test, and the next case's dialog
        // must open with the flag off.
        export_device_erases = 0;
    }
}

TEST_F(ExportDialogTest, FormatAndEraseAskTheFormatDialogAboutTheDevice) {
    struct Case {
        int erases;
        intptr_t button;
        const char* caption;
    } const cases[] = {{0, kExportFormatId, "Format"}, {1, kExportEraseId, "Erase"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::string caption;
        WithDialog(kExportKindResults, [&](HWND dialog) {
            export_device_erases = c.erases;
            // WithDialog's closing step is already in the queue, so this one goes to the front; at
            // the back, the next step to run would be the one that closes the export dialog.
            Steps().push_front([&, dialog] {
                const HWND format = LastBox(dialog);
                caption = Text(format);
                SendMessage(format, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
            // Posted before the command is sent, because the format dialog runs inside that
            // SendMessage and needs the step to cancel it.
            PostNextStep(host_);
            SendMessage(dialog, WMSG_COMMAND, c.button, 0);
            // These globals tell the format dialog what to do and for whom. They keep their values
            // after the cancel, which is why they can be checked here and must be reset at the end
            // of the test.
            EXPECT_EQ(disk_op_type, kDiskOpFormatDevice);
            EXPECT_EQ(disk_op_requester, dialog);
            EXPECT_EQ(optical_device_flag, c.erases);
        });
        EXPECT_EQ(caption, c.caption);
    }
    disk_op_type = kDiskOpNone;
    disk_op_requester = HWND_INVALID;
    optical_device_flag = 0;
}

TEST_F(ExportDialogTest, PictureResultsPresetTheirFilterFromWhatTheyExport) {
    struct Case {
        int content, report, filter;
    } const cases[] = {
        {0, 0, 1}, {0, 1, 10}, {1, 0, 6}, {1, 1, 9}, {2, 0, 7}, {2, 1, 11}, {3, 0, 11}, {3, 1, 2},
    };
    for (const Case& c : cases) {
        // Traces content 2 with report 1 as 21.
        SCOPED_TRACE(c.content * 10 + c.report);
        g_calls.content = c.content;
        g_calls.report = c.report;
        // No dialog is needed: the function asks the hooks for content and report, and both
        // picture kinds must give the same answer for the same pair.
        EXPECT_EQ(export_filter_of_kind(kExportKindPictureResults), c.filter);
        EXPECT_EQ(export_filter_of_kind(kExportKindFaceResults), c.filter);
    }
}

// The close-after answer matters for kind 0, which closes with it and stays open without it. Kind
// 12 goes to the page exporter instead and stays open even though the answer is true.
TEST_F(ExportDialogTest, TheExportButtonRunsTheKindsExport) {
    struct Case {
        int kind;
        bool closeAfter;
        int exporting, pageExporter;
        bool stillOpen;
    } const cases[] = {
        {0, false, 1, 0, true}, {0, true, 1, 0, false}, {4, false, 1, 0, true},
        {2, false, 1, 0, true}, {12, true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Cleared for each case, since the counts would otherwise add up; closeAfter has to be set
        // after this.
        g_calls = Calls{};
        g_calls.closeAfter = c.closeAfter;
        // Stays false when the export closes the dialog, because WithDialog then skips the step
        // that would set it.
        bool open = false;
        WithDialog(c.kind,
                   [](HWND dialog) { PostMessage(dialog, WMSG_COMMAND, kExportBackupId, 0); },
                   {[&](HWND dialog) { open = IsMainWindow(dialog); }});
        EXPECT_EQ(g_calls.exporting, c.exporting);
        EXPECT_EQ(g_calls.pageExporter, c.pageExporter);
        EXPECT_EQ(open, c.stillOpen);
    }
}

// A log export runs the exporting window, which waits for its worker (none
// starts on the recorder) until Cancel; the export dialog stays open.
TEST_F(ExportDialogTest, TheExportRunsTheExportingWindow) {
    // Without the counting hooks of SetUp, the button reaches the real exporting window.
    set_result_window_hooks(nullptr);
    std::string title;
    bool open = false;
    WithDialog(kExportKindLogSearch,
               [](HWND dialog) { PostMessage(dialog, WMSG_COMMAND, kExportBackupId, 0); },
               {[&](HWND) {
                    // The exporting window is not the handle passed to the step, so it is fetched
                    // by its own accessor. Its title must be read before Cancel closes it.
                    const HWND window = exporting_window();
                    ASSERT_TRUE(IsWindow(window));
                    title = Text(window);
                    SendMessage(window, WMSG_COMMAND, kExportingCancelId, 0);
                },
                [&](HWND dialog) { open = IsMainWindow(dialog); }});
    EXPECT_EQ(title, Caption("logsearch", "export"));
    EXPECT_TRUE(open);
}

// The plate list's export tells its outcome; the simulated recorder's fails.
TEST_F(ExportDialogTest, ThePlateListExportTellsItsFailure) {
    std::string box;
    // The command is posted, so the first step returns at once and the next one runs while the
    // outcome box is up; ReadBox then closes it with Escape.
    WithDialog(kExportKindPlateList,
               [](HWND dialog) { PostMessage(dialog, WMSG_COMMAND, kExportBackupId, 0); },
               {[&](HWND dialog) { box = ReadBox(dialog); }});
    EXPECT_EQ(box, "Exporting the plate list failed.");
}

TEST_F(ExportDialogTest, ClosingInPlaybackKeepsIdleClosingOff) {
    // The second value is the idle-close flag expected after closing: 1 in mode 0, still 0 during
    // playback.
    for (const auto& [mode, allowed] : {std::pair{0, 1}, std::pair{PREVIEW_MODE_PLAYBACK, 0}}) {
        SCOPED_TRACE(mode);
        set_preview_mode(MainDisplayIndex, mode);
        WithDialog(kExportKindResults, [](HWND dialog) {
            // While the dialog is open the flag is off in both modes, so the difference comes from
            // closing it.
            EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 0);
            SendMessage(dialog, WMSG_COMMAND, kExportCloseId, 0);
        });
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), allowed);
    }
}

TEST_F(ExportDialogTest, ResultTexts) {
    struct Case {
        int code;
        int icon;
        std::string text;
    } const cases[] = {
        {0, 0x40, "Export finished."},
        {106, 0x40, "No matching file found."},
        {0x300091, 0x20, "There is not enough space on the device."},
        {0x300097, 0x40, "At most 4 channels can be exported at once."},
        {0x300099, 0x40, "The time range may not exceed 24 hours."},
        {-6, 0x40, "The device is not supported."},
        {-1, 0x10, "Export failed."},
        {12345, 0x10, "Export failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        char text[kExportErrorTextSize];
        // Filling the buffer first makes a missing terminator show up as trailing x characters in
        // the comparison.
        memset(text, 'x', sizeof text);
        // The return value is the icon and the text comes back through the buffer. An unlisted
        // code such as 12345 gets the same icon and text as -1.
        EXPECT_EQ(export_error_text(c.code, text), c.icon);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(ExportDialogTest, LooksAsItsGoldenPicturesInBothLanguages) {
    for (const auto& [languageId, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        RestartIn(languageId);
        // The hooks are set again after the restart instead of relying on those from SetUp to
        // outlast it.
        set_result_window_hooks(&kTestHooks);
        ov_test::RgbImage picture;
        WithDialog(kExportKindLogSearch, [&](HWND dialog) {
            // The picture is taken from inside the step, so pending painting has to be done first;
            // the comparison can wait until the dialog has closed.
            PaintAll(dialog);
            picture = ov_test::PagePicture(dialog);
        });
        ov_test::ExpectMatchesGolden(std::string("export_") + suffix, picture);
    }
    // Puts language 1 back for the tests that follow.
    RestartIn(1);
}

// ---- The backup devices.

struct TestDevice {
    std::string directory;
    int erases = 0;
};
// The source's callbacks are plain functions without a context argument, so they read the
// directory and the erase flag from here.
TestDevice g_device;

int OneDevice() {
    return 1;
}
int DeviceAt(int index, export_device* out) {
    // There is one device, at index 0; any other index is refused and out is left untouched.
    if (index != 0) return -1;
    *out = export_device{};
    snprintf(out->name, sizeof out->name, "%s", "USB Disk");
    snprintf(out->directory, sizeof out->directory, "%s", g_device.directory.c_str());
    // 1u << 30 is 1073741824 bytes, which the dialog is expected to show as 1024.00MB.
    out->free_bytes = 1u << 30;
    out->erases = g_device.erases;
    return 0;
}
int FilesOf(int, export_file* out, int max) {
    // One entry for each case of the import: row 0 is a plain file, row 1 a folder and row 2 a
    // name that climbs out of the directory.
    const export_file files[] = {
        {"plates.txt", 2048, 1462060800, false},
        {"backup", 0, 1462060800, true},
        {"../plates.txt", 10, 1462060800, false},
    };
    int n = 0;
    // Writes no more than max entries and returns how many were written, not how many exist.
    for (const export_file& f : files)
        if (n < max) out[n++] = f;
    return n;
}
constexpr export_device_source kOneDevice{OneDevice, DeviceAt, FilesOf};

class ExportDeviceTest : public ExportDialogTest {
  protected:
    void TearDown() override {
        // The source goes first, so that nothing asks for a device while g_device is being reset.
        set_export_device_source(nullptr);
        g_device = TestDevice{};
        ExportDialogTest::TearDown();
    }
};

// No device source is set here, so the dialog opens without a device and the button answers with a
// box instead of the new-folder dialog.
TEST_F(ExportDeviceTest, WithoutABackupDeviceNewFolderSaysSo) {
    std::string box;
    WithDialog(kExportKindResults,
               [](HWND dialog) { PostMessage(dialog, WMSG_COMMAND, kExportNewFolderId, 0); },
               {[&](HWND dialog) { box = ReadBox(dialog); }});
    EXPECT_EQ(box, Caption("typecfg", "export_err_nodev"));
}

TEST_F(ExportDeviceTest, ADeviceShowsItsFilesAndTakesANewFolder) {
    // A real directory, because the test ends by checking that the folder was created on disk.
    etc_test::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    g_device.directory = dir.Path();
    set_export_device_source(&kOneDevice);
    WithDialog(kExportKindResults,
               [](HWND dialog) {
                   EXPECT_EQ(SendDlgItemMessage(dialog, kExportDeviceId, COMBO_GET_COUNT, 0, 0), 1);
                   // The list shows the source's three entries unfiltered, the folder and the
                   // climbing name included; those are turned down later, on a double click.
                   EXPECT_EQ(
                       SendDlgItemMessage(dialog, kExportListId, LISTVIEW_GET_ITEM_COUNT, 0, 0), 3);
                   EXPECT_EQ(Text(GetDlgItem(dialog, kExportFreeId)), "1024.00MB");
                   PostMessage(dialog, WMSG_COMMAND, kExportNewFolderId, 0);
               },
               {[&](HWND dialog) {
                    // The new-folder dialog over the export dialog.
                    const HWND folder = LastBox(dialog);
                    // LastBox gives the export dialog itself if nothing opened over it, so this
                    // stops the step before it types into the wrong window.
                    ASSERT_NE(folder, dialog);
                    SetDlgItemText(folder, kNewFolderNameId, "clips");
                    // OK is posted, not sent, so it is handled after this step returns. The empty
                    // step that follows gives it a turn before WithDialog closes the export
                    // dialog.
                    PostMessage(folder, WMSG_COMMAND, kNewFolderOkId, 0);
                },
                [](HWND) {}});
    EXPECT_EQ(dir.List(), std::vector<std::string>{"clips"});
}

TEST_F(ExportDeviceTest, AnErasedDeviceOffersEraseInsteadOfNewFolder) {
    g_device.directory = "/nonexistent";
    // The test does not touch export_device_erases or call the update itself, so the buttons must
    // follow the device's own flag when the dialog opens.
    g_device.erases = 1;
    set_export_device_source(&kOneDevice);
    WithDialog(kExportKindResults, [](HWND dialog) {
        EXPECT_FALSE(Visible(dialog, kExportNewFolderId));
        EXPECT_TRUE(Visible(dialog, kExportEraseId));
    });
}

// A double click on a file of the list imports it as the plate list; a
// folder or a name that leaves the directory is not taken.
TEST_F(ExportDeviceTest, ADoubleClickedFileIsImportedAsThePlateList) {
    g_device.directory = "/media/usb0";
    set_export_device_source(&kOneDevice);
    struct Case {
        int row;
        std::string question;
    } const cases[] = {
        {0, Caption("vcadetectionset", "vlpr_bw_imex_info")},
        {1, ""},
        {2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::string question, outcome;
        WithDialog(kExportKindPlateList, [&](HWND dialog) {
            const HWND list = GetDlgItem(dialog, kExportListId);
            SendMessage(list, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(c.row), 0);
            // The double click is imitated by calling the list's notification callback directly,
            // with the row selected beforehand.
            const NOTIFPROC notify = GetNotificationCallback(list);
            ASSERT_NE(notify, nullptr);
            // Posted steps run in the question's and the outcome's loops.
            Steps().push_front([&] { outcome = ReadBox(dialog); });
            // Pushed to the front after the outcome step, so it runs before it: 'y' first accepts
            // the question, then the outcome box is read and closed with Escape.
            Steps().push_front([&] { question = ReadBox(dialog, 'y'); });
            PostNextStep(host_);
            notify(list, kExportListId, LISTVIEW_NOTE_DBLCLK, 0);
        });
        EXPECT_EQ(question, c.question);
        // Row 0 is accepted and its import is expected to fail; rows 1 and 2 must bring up neither
        // a question nor an outcome.
        EXPECT_EQ(outcome, c.question.empty() ? "" : "Importing the plate list failed.");
    }
}

} // namespace
} // namespace logs_test
