// The file management window: its tabs by playback mode and capability bit,
// the search kind each tab names and the one restored at the close, the
// decode slots released at the close, the sub-picture wait that leaves the
// window to the user, the tab keys, the list keys and exports, and how the
// locked-file tab looks in both languages.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/labelled_controls.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/playback_hooks.h"
#include "app/search/filemanage.h"
#include "app/search/tag_manage.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "support/box_reader.h"
#include "support/dialog_steps.h"
#include "support/dialogs_fixture.h"
#include "tests/app_search/paint_tree.h"
#include "tests/app_search/test_files.h"

namespace dialogs_test {
namespace {

using logs_test::PaintTree;

// State behind the test's file source. The fixture resets it to these defaults before each test,
// and a test sets fields before opening the window, because the window asks the source for them as
// its tabs are set up.
struct TestFiles {
    int count = 0;
    int confirm = 0;     // the lock info's confirm word
    // A refusal by default. With 0 the request counts as accepted, and the picture tab then waits
    // on its timer until the slot is filled or the poll bound is reached.
    int subPicture = -1; // the sub-picture request's answer
    int requests = 0;
    int askedW = 0, askedH = 0; // the decode size slot 20 held at the request
};
TestFiles g_files;

// Both arguments are ignored, so whatever the window asks for, it gets the same total.
int Count(int, int) {
    return g_files.count;
}
// Valid indexes run from 0 to count - 1; outside them the answer is -1 and out is left untouched.
// Ids start at 1, so index 0 gives id 1 and index 105 gives id 106.
int LockInfo(int index, file_lock_info* out) {
    if (index < 0 || index >= g_files.count) return -1;
    *out = file_lock_info{};
    out->id = index + 1;
    out->size = 1000u;
    out->confirm = g_files.confirm;
    return 0;
}
// Records the decode size at the moment of the call, so the window must have written it into the
// slot before asking. A later request overwrites the recorded size, while requests goes on
// counting.
int SubPicture(int) {
    ++g_files.requests;
    g_files.askedW = picture_slot(kSubPictureSlot).decode_width;
    g_files.askedH = picture_slot(kSubPictureSlot).decode_height;
    return g_files.subPicture;
}
// Has static storage because the fixture registers its address; the functions read g_files when
// called, so a test can change the answers without registering the source again.
constexpr file_manage_source kTestSource{Count, LockInfo, SubPicture};

// Fixture for tests that open the real window over g_files. It swaps in a private copy of the
// device abilities, so a test can flip capability bits without touching the shared ones.
class FileManageTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // This has to succeed first: the lines below dereference g_dev_ability to make the copy.
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        real_ = g_dev_ability;
        ability_ = *real_;
        // With the picture bit set, the tabs are 0 clips, 1 pictures, 2 locked files and 3 tags.
        // The tests below switch by these numbers, so clearing the bit would shift the last two
        // down by one.
        ability_.features1 |= SIM_FEATURE_PICTURES;
        g_dev_ability = &ability_;
        g_files = TestFiles{};
        set_file_manage_source(&kTestSource);
    }
    // g_dev_ability points into this fixture object, so it goes back to the real abilities before
    // the object is destroyed. The search kind and the decode slots are global too, and would
    // otherwise carry over into the next test.
    void TearDown() override {
        set_file_manage_source(nullptr);
        g_dev_ability = real_;
        search_kind_of(MainDisplayIndex) = 0;
        release_picture_slots();
        DialogsTest::TearDown();
    }
    // Opens the window and runs the steps inside it, one message each; a
    // window left open is closed at the end.
    void WithWindow(int mode, std::vector<std::function<void()>> steps) {
        // The steps are queued before the window exists, because filemanage_create does not return
        // until the window has closed. Its message loop runs them, which is also why they may
        // capture the caller's locals by reference.
        for (auto& step : steps)
            Steps().push_back(std::move(step));
        // Queued last, so it closes the window after the caller's steps. The check covers a window
        // that is already gone by then.
        Steps().push_back([] {
            if (IsWindow(filemanage_window())) SendMessage(filemanage_window(), WMSG_CLOSE, 0, 0);
        });
        // Posted before the create call, so the first step is waiting when the window's loop
        // starts to take messages.
        PostNextStep(host_);
        EXPECT_EQ(filemanage_create(host_, mode), 0);
        EXPECT_EQ(filemanage_window(), HWND_INVALID);
        // Drops whatever did not run, since a leftover step could hold references to locals of a
        // test that has ended.
        Steps().clear();
    }
    static HWND Sheet() { return GetDlgItem(filemanage_window(), kPageSheetId); }
    static int Active() {
        return static_cast<int>(SendMessage(Sheet(), SHEET_GET_ACTIVE_INDEX, 0, 0));
    }
    // Joins the sheet's titles in tab order with a bar between them, such as "Clips|Locked
    // Files|Tags", so one string comparison checks the number, the order and the text of the tabs.
    static std::string Titles() {
        std::string all;
        const int n = static_cast<int>(SendMessage(Sheet(), SHEET_GET_PAGE_COUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char title[64] = {};
            SendMessage(Sheet(), SHEET_GET_TITLE, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(title));
            all += std::string(i ? "|" : "") + title;
        }
        return all;
    }
    // The size passed is one less than the zeroed buffer, so the last byte stays zero and the text
    // is terminated even when it fills the buffer.
    static std::string Text(HWND page, intptr_t id) {
        char buf[128] = {};
        SendDlgItemMessage(page, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // A missing control can come back as null or as HWND_INVALID, and both count as not shown.
    static bool Shown(HWND page, intptr_t id) {
        const HWND w = GetDlgItem(page, id);
        return w && w != HWND_INVALID && IsWindowVisible(w);
    }
    // The text of the box that a command of page opens; empty when it opens
    // none. The reading step then stays queued (its message is posted) and,
    // when it runs later, does nothing: it outlives this call, so it holds
    // its own reading, and it must not close a box another step waits for.
    std::string BoxOf(const std::function<void()>& act) {
        struct Reading {
            bool open = true;
            std::string box;
        };
        const auto reading = std::make_shared<Reading>();
        // Goes to the front of the queue so that it runs before the steps WithWindow has already
        // queued. At the back, the next step or the closing one would run while the box is open.
        Steps().push_front([reading] {
            if (reading->open) reading->box = search_test::ReadAndCloseBox();
        });
        PostNextStep(host_);
        act();
        // Set once act has returned, when a box it opened has been dealt with. A reading step that
        // runs after this point sees false and leaves other boxes alone.
        reading->open = false;
        return reading->box;
    }

    // The abilities pointer found at set-up, which TearDown puts back.
    const dev_ability* real_ = nullptr;
    dev_ability ability_{};
};

// The third case keeps the picture bit set and still expects one tab, which shows that the smart
// search mode overrides the capability bit.
TEST_F(FileManageTest, TabsFollowThePlaybackModeAndThePictureBit) {
    struct Case {
        int mode;
        bool pictures;
        const char* tabs;
    } const cases[] = {
        {0, true, "Clips|Pictures|Locked Files|Tags"},
        {0, false, "Clips|Locked Files|Tags"},
        {kPlaybackModeSmartSearch, true, "Clips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabs);
        // The cases share one ability_, so the bit is written both ways; otherwise the case
        // without pictures would leave it cleared for the one after it.
        if (c.pictures)
            ability_.features1 |= SIM_FEATURE_PICTURES;
        else
            ability_.features1 &= ~SIM_FEATURE_PICTURES;
        // Read inside the window and compared after it has closed, because the sheet no longer
        // exists once WithWindow returns.
        std::string tabs;
        WithWindow(c.mode, {[&] { tabs = Titles(); }});
        EXPECT_EQ(tabs, c.tabs);
    }
}

TEST_F(FileManageTest, EachTabNamesItsSearchKindAndTheCloseRestoresTheFirst) {
    // A kind that differs from the three the tabs set, so the last check can tell a restored value
    // from one a tab left behind.
    search_kind_of(MainDisplayIndex) = 4;
    std::vector<int> kinds;
    // The sheet tells the window of a switch by message: each look is a step.
    WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
                   [&] {
                       // Each step first reads the kind set by the previous switch and then asks
                       // for the next one. Reading right after the switch in the same step could
                       // still see the old kind.
                       kinds.push_back(search_kind_of(MainDisplayIndex));
                       SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 1, 0);
                   },
                   [&] {
                       kinds.push_back(search_kind_of(MainDisplayIndex));
                       SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 0, 0);
                   },
                   [&] { kinds.push_back(search_kind_of(MainDisplayIndex)); }});
    EXPECT_EQ(kinds, (std::vector<int>{kSearchKindLockedFiles, kSearchKindManagedPictures,
                                       kSearchKindClips}));
    EXPECT_EQ(search_kind_of(MainDisplayIndex), 4);
}

// Opens and closes the window with no step in between, so the slots must be released by the close
// itself, even though the window did not fill them. A slot counts as released when it is not in
// use, has no pixels and is not ready.
TEST_F(FileManageTest, TheCloseReleasesEveryDecodedPicture) {
    const std::array<uint32_t, 4> pixels{1, 2, 3, 4};
    for (int i = 0; i < kDecodeSlots; ++i) {
        ASSERT_EQ(fill_picture_slot(i, pixels.data(), 2, 2), 0);
        // The mark is set by hand, so that the check after the close sees it go from true to
        // false.
        picture_slot(i).in_use = true;
    }
    WithWindow(0, {});
    for (int i = 0; i < kDecodeSlots; ++i) {
        EXPECT_FALSE(picture_slot(i).in_use) << i;
        EXPECT_EQ(picture_slot(i).bitmap.bits, nullptr) << i;
        EXPECT_EQ(picture_slot(i).ready.load(), 0) << i;
    }
}

TEST_F(FileManageTest, TheSubPictureWaitLeavesTheWindowToTheUser) {
    // The request is accepted, but no picture arrives by itself. The page stays in its wait until
    // the third step fills the slot.
    g_files.subPicture = 0;
    g_files.count = 5;
    // Declared outside the steps so the pixels exist for as long as the window runs.
    const std::vector<uint32_t> picture(640 * 480, 0x336699u);
    bool waiting = false, answered = false;
    std::string size;
    WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 1, 0); },
                   [&] {
                       const HWND page = filemanage_pic_page();
                       waiting = IsTimerInstalled(page, kSubPictureTimerId) != 0;
                   },
                   // The window's loop runs this step while the wait goes on.
                   [&] {
                       const HWND page = filemanage_pic_page();
                       // This is a later message than the one that first saw the timer. Finding
                       // the timer still installed proves that the wait returned to the window's
                       // loop instead of blocking it.
                       answered = IsTimerInstalled(page, kSubPictureTimerId) != 0;
                       // Plays the decoder's part: the picture is put in the slot and one timer
                       // message is sent directly, so the test does not depend on the timer's
                       // period. That one poll must show the size, stop the timer and keep the
                       // slot in use.
                       fill_picture_slot(kSubPictureSlot, picture.data(), 640, 480);
                       SendMessage(page, WMSG_TIMER, kSubPictureTimerId, 0);
                       size = Text(page, kPicSizeId);
                       EXPECT_TRUE(Shown(page, kPicSizeId));
                       EXPECT_FALSE(IsTimerInstalled(page, kSubPictureTimerId));
                       EXPECT_TRUE(picture_slot(kSubPictureSlot).in_use);
                   }});
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(answered);
    // The text gives the size of the picture that arrived, 640 x 480, and not the 448 x 288 that
    // was asked for.
    EXPECT_EQ(size, "Resolution: 640 x 480");
    EXPECT_FALSE(picture_slot(kSubPictureSlot).in_use);
    // The decoder was asked for the enlarged picture's size.
    EXPECT_EQ(g_files.askedW, 448);
    EXPECT_EQ(g_files.askedH, 288);
}

// Covers the two ways a wait ends without a picture. A refused request (-1) reports its error with
// no tick at all; an accepted one reports the timeout after kSubPictureWaitPolls ticks, since the
// slot is never filled.
TEST_F(FileManageTest, TheSubPictureWaitEndsAfterItsBound) {
    struct Case {
        int answer;
        int ticks;
        const char* line;
    } const cases[] = {
        {-1, 0, "######## get sub pic from hd error! ########\n"},
        {0, kSubPictureWaitPolls, "***** get sub bitmap timeout ! *****\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        g_files.subPicture = c.answer;
        bool stillWaiting = true, sizeShown = true;
        // Capture starts before the window opens, because a refused request prints its line while
        // the tab is being switched, before the second step runs.
        testing::internal::CaptureStdout();
        WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 1, 0); },
                       [&] {
                           const HWND page = filemanage_pic_page();
                           for (int i = 0; i < c.ticks; ++i)
                               SendMessage(page, WMSG_TIMER, kSubPictureTimerId, 0);
                           stillWaiting = IsTimerInstalled(page, kSubPictureTimerId) != 0;
                           sizeShown = Shown(page, kPicSizeId);
                       }});
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_FALSE(stillWaiting);
        EXPECT_FALSE(sizeShown);
    }
}

// An answer of 0 means the key was handled, even when there is no tab to move to: key 106 on tab 3
// answers 0 and stays on 3. An answer of -1 leaves the key to others, as for key 28 or while a
// control is being edited.
TEST_F(FileManageTest, LeftAndRightMoveBetweenTabsUnlessAControlEdits) {
    struct Case {
        int start;
        int key;
        bool editing;
        int answer;
        int active;
    } const cases[] = {
        {0, 105, false, 0, 0}, // the first tab: handled, nothing before it
        {0, 106, false, 0, 1}, {2, 105, false, 0, 1}, {3, 106, false, 0, 3},
        {1, 106, true, -1, 1}, {1, 105, true, -1, 1}, {1, 28, false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
        int answer = 0, active = -1;
        WithWindow(0, {[&] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, c.start, 0); },
                       [&] {
                           // The edit mode takes no window argument, so it is raised just around
                           // the call and cleared before the window closes and the next case
                           // starts.
                           if (c.editing) BeginControlEditMode();
                           answer = switch_tab_by_key(filemanage_window(), c.key);
                           if (c.editing) ClearControlEditMode();
                           active = Active();
                       }});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(active, c.active);
    }
}

// Shows the order of the checks. The two list keys ask for a row whoever is logged in, while the
// exports look at the permission before the selection: with user slot -1 the permission box comes
// up although nothing is checked either.
TEST_F(FileManageTest, ListKeysAndExportsSayWhatIsMissing) {
    struct Case {
        int userSlot; // 0 the administrator, -1 nobody logged in
        std::vector<std::string> boxes;
    } const cases[] = {
        {0,
         {"Please select an item first.", "Please select an item first.", "No file is checked.",
          "No picture is checked."}},
        {-1,
         {"Please select an item first.", "Please select an item first.",
          "You do not have the permission for this operation.",
          "You do not have the permission for this operation."}},
    };
    // The user slot belongs to the display and not to the fixture, so the test saves it here and
    // puts it back at the end.
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userSlot);
        display_state_of(CurrentDisplayIndex).user_slot = c.userSlot;
        std::vector<std::string> boxes;
        WithWindow(
            0,
            {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
             [&] {
                 const HWND page = filemanage_lockfile_page();
                 // The keys are sent to the page but concern its list, so the list is given the
                 // focus first.
                 SetFocusChild(GetDlgItem(page, kLockListId));
                 for (int key : {151, 154})
                     boxes.push_back(BoxOf([&] { SendMessage(page, WMSG_KEY_DOWN, key, 0); }));
                 boxes.push_back(
                     BoxOf([&] { SendMessage(page, WMSG_COMMAND, kLockExportAllId, 0); }));
                 // The page of the new tab is used in the next step, after the window has handled
                 // the sheet's message about the switch.
                 SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 1, 0);
             },
             [&] {
                 const HWND page = filemanage_pic_page();
                 boxes.push_back(BoxOf([&] { SendMessage(page, WMSG_COMMAND, kPicExportId, 0); }));
             }});
        EXPECT_EQ(boxes, c.boxes);
    }
    display_state_of(CurrentDisplayIndex).user_slot = saved;
}

// With 100 rows a page, 250 files make 3 pages, and the last one starts at result 200. Previous on
// page 1 stays on page 1.
TEST_F(FileManageTest, PagesOfLockedFilesAndThePreviousButtonOnPageOne) {
    g_files.count = 250;
    std::string first, last;
    int afterPrev = 0;
    WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
                   [&] {
                       const HWND page = filemanage_lockfile_page();
                       first = Text(page, kPageTextId);
                       SendMessage(page, WMSG_COMMAND, kPagePrevId, 0);
                       afterPrev = searchresult_get_page(kResultKindLockedFiles);
                       SendMessage(page, WMSG_COMMAND, kPageLastId, 0);
                       last = Text(page, kPageTextId);
                       EXPECT_EQ(searchresult_get_selected(kResultKindLockedFiles), 200);
                   }});
    EXPECT_EQ(first, "Total: 250  Page: 1/3");
    EXPECT_EQ(afterPrev, 1);
    EXPECT_EQ(last, "Total: 250  Page: 3/3");
}

// The locked-file tab shows the selected file's first frame beside the list.
TEST_F(FileManageTest, TheLockedFileTabShowsThePreviewOfItsFile) {
    // The preview frames come from a second source, the recorded files. It is set apart from
    // g_files, and both are given 250 entries so that the locked files have recordings behind
    // them.
    set_record_file_source(&search_test::kTestFiles);
    search_test::Files().count = 250;
    search_test::Files().pictures = true;
    g_files.count = 250;
    uint32_t sky = 0, expected = 0;
    WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
                   [] { PaintTree(filemanage_window()); },
                   [&] {
                       // The picture lies centred in its 288 x 204 frame at (656, 12).
                       int x = 656 + (288 - 240) / 2 + 120, y = 12 + (204 - 176) / 2 + 10;
                       // By the sums above, the point is (656 + 24 + 120, 12 + 14 + 10) = (800,
                       // 36) in the page, which is pixel (120, 10) of the 240 x 176 frame.
                       // GetPixel reads the screen, so the point is converted first.
                       ClientToScreen(filemanage_lockfile_page(), &x, &y);
                       sky = GetPixel(HDC_SCREEN, x, y);
                       const uint32_t rgb = search_test::FramePixel(0, 120, 10, 240, 176);
                       // FramePixel gives red, green and blue as bytes of one number, while
                       // GetPixel answers in the screen's own format. The expected colour is
                       // converted to that format before the two are compared.
                       expected =
                           RGB2Pixel(HDC_SCREEN, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
                   }});
    EXPECT_EQ(sky, expected);
    // The file source and its count are global and not reset by this fixture, so the test clears
    // them itself.
    set_record_file_source(nullptr);
    search_test::Files().count = 0;
}

// A click on a locked file's lock cell asks to change its lock, which the
// recorder refuses; a row the list does not hold does nothing.
TEST_F(FileManageTest, TheLockCellChangesTheLock) {
    g_files.count = 250;
    std::vector<std::string> boxes;
    WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
                   [&] {
                       const HWND page = filemanage_lockfile_page();
                       const HWND list = GetDlgItem(page, kLockListId);
                       // Moves to page 2, so that the row clicked below is not its own result
                       // index: row 5 there is result 100 + 5 = 105.
                       SendMessage(page, WMSG_COMMAND, kPageNextId, 0);
                       // The recorder lists no row: one stands in for a locked file.
                       ListViewItemRecord item{};
                       // Six blank rows make rows 0 to 5 exist. Row 5 is then the last one held
                       // and row 6 the first one past the end.
                       for (int i = 0; i < 6; ++i)
                           SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
                       const NOTIFPROC notify = GetNotificationCallback(list);
                       for (int row : {5, 6})
                           boxes.push_back(BoxOf([&] {
                               notify(list, kLockListId, LISTVIEW_NOTE_CELL_BASE + 3, row);
                           }));
                       // Still 105 after the click on row 6, so a row outside the list does not
                       // move the selection either.
                       EXPECT_EQ(searchresult_get_selected(kResultKindLockedFiles), 105);
                   }});
    EXPECT_EQ(boxes, (std::vector<std::string>{"The file operation failed.", ""}));
}

// A lock whose change must be confirmed changes only on Yes: No, a box
// closed without an answer and a question that could not be asked (its
// text missing) leave it.
TEST_F(FileManageTest, AConfirmedLockChangesOnlyOnYes) {
    g_files.count = 3;
    // Makes LockInfo ask for a confirmation for each of the three files. With the default of 0, as
    // in the test before, the failure box comes with no question first.
    g_files.confirm = 1;
    const std::string question = "The lock of this file has expired. Change it anyway?";
    struct Case {
        const char* name;
        // The key that answers the question; 0 closes the box without an answer. In the last case
        // no box opens, so its letter goes unused.
        int letter;
        bool asked;
        std::vector<std::string> boxes;
    } const cases[] = {
        {"yes", 'y', true, {question, "The file operation failed."}},
        {"no", 'n', true, {question}},
        {"closed", 0, true, {question}},
        {"not asked", 'y', false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the question's text away for that one case. Being declared in the loop body, the
        // swap lasts until the window has closed and ends before the next case.
        std::optional<CaptionSwap> unasked;
        if (!c.asked) unasked.emplace("searchresult", "lockexpired", nullptr);
        std::vector<std::string> boxes;
        // Each step answers the box open over the window, if any.
        const auto answer = [&boxes](int letter) {
            // The letter is captured by value, because the step runs long after the call that made
            // it has returned; boxes is by reference, as the results are gathered there.
            return [&boxes, letter] {
                const HWND box = GetActiveWindow();
                // With no box open, the active window is the file window itself or no dialog, and
                // the step does nothing. This is what happens to the second step when the answer
                // was No.
                if (!IsDialog(box) || box == filemanage_window()) return;
                boxes.push_back(ov_test::BoxText(box));
                ov_test::AnswerBox(box, letter);
            };
        };
        WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
                       [&] {
                           const HWND list = GetDlgItem(filemanage_lockfile_page(), kLockListId);
                           ListViewItemRecord item{};
                           SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
                           // Pushed to the front in reverse: the step with the case's letter goes
                           // in last and so runs first, on the question. The one with 0 then
                           // closes the failure box that follows a Yes.
                           Steps().push_front(answer(0));
                           Steps().push_front(answer(c.letter));
                           PostNextStep(host_);
                           GetNotificationCallback(list)(list, kLockListId,
                                                         LISTVIEW_NOTE_CELL_BASE + 3, 0);
                       }});
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(FileManageTest, LockedFileTabLooksLikeARecorderPageInBothLanguages) {
    struct Case {
        int language;
        const char* shot;
    } const cases[] = {{1, "filemanage_lockfile_en"}, {2, "filemanage_lockfile_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        RestartIn(c.language);
        // Put in place again after the restart, so that the tabs still follow ability_ and the
        // locked files stay at index 2.
        g_dev_ability = &ability_;
        g_files.count = 250;
        ov_test::RgbImage image;
        WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 2, 0); },
                       [] { PaintTree(filemanage_window()); },
                       [&] {
                           RECT rc{};
                           GetWindowRect(filemanage_window(), &rc);
                           // The capture is a step of its own after the painting, while the window
                           // is still on the screen. The comparison waits until the window has
                           // closed.
                           image = CaptureScreen(rc);
                       }});
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

// ---- The clip tab.

HWND TabPage(int index) {
    // The index counts the tabs that are present, so these numbers hold while the picture bit is
    // set. The page is returned whether or not it is the active one.
    const HWND sheet = GetDlgItem(filemanage_window(), kPageSheetId);
    return static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, index, 0));
}

int HeaderCheck(HWND page, intptr_t list) {
    return static_cast<int>(SendDlgItemMessage(page, list, LISTVIEW_GET_HEADER_CHECK, 0, 0));
}

// With no files the header box starts unchecked and there is still 1 page; with 250 it starts
// checked and there are 3. Two presses of the reverse key must flip it and flip it back, whichever
// state it started in.
TEST_F(FileManageTest, TheClipHeaderBoxFollowsTheResultAndTheKeysFlipIt) {
    struct Case {
        int files;
        int header; // after the refresh
        int pages;
    } const cases[] = {{0, LISTVIEW_HEAD_UNCHECKED, 1}, {250, LISTVIEW_HEAD_CHECKED, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        // Set before the window opens, because the clip tab takes its total from the search state
        // when it refreshes.
        search_state_of(MainDisplayIndex).file_count = c.files;
        std::vector<int> headers;
        std::string itemBox, total, selected;
        int selectedIndex = -1;
        WithWindow(0, {[&] {
                       const HWND page = TabPage(0);
                       headers.push_back(HeaderCheck(page, kClipListId));
                       EXPECT_EQ(searchresult_get_page_count(kResultKindClips), c.pages);
                       SendMessage(page, WMSG_COMMAND, kPageLastId, 0);
                       selectedIndex = searchresult_get_selected(kResultKindClips);
                       SetFocusChild(GetDlgItem(page, kClipListId));
                       for (int i = 0; i < 2; ++i) {
                           SendMessage(page, WMSG_KEY_DOWN, SCANCODE_NVR_REVERSE, 0);
                           headers.push_back(HeaderCheck(page, kClipListId));
                       }
                       // The page lists no clip row: no row is selected.
                       itemBox =
                           BoxOf([&] { SendMessage(page, WMSG_KEY_DOWN, SCANCODE_NVR_SWITCH, 0); });
                       total = Text(page, kClipTotalId);
                       selected = Text(page, kClipSelectedId);
                   }});
        // Stops here if a step did not run, since the lines below index the vector.
        ASSERT_EQ(headers.size(), 3u);
        EXPECT_EQ(headers[0], c.header);
        EXPECT_NE(headers[1], headers[0]);
        EXPECT_EQ(headers[2], headers[0]);
        // The first result of the last page: 100 * (3 - 1) = 200 for 250 files, and 0 for the
        // single empty page.
        EXPECT_EQ(selectedIndex, 100 * (c.pages - 1));
        EXPECT_EQ(itemBox, "Please select an item first.");
        EXPECT_EQ(total, "Total size: 0B");
        EXPECT_EQ(selected, "Selected clips: 0");
    }
    search_state_of(MainDisplayIndex).file_count = 0;
}

// The permission box also lowers the flag a confirmation box raised; the
// other box leaves it as it was.
TEST_F(FileManageTest, BothClipExportsTellTheUserWhatStoppedThem) {
    struct Case {
        int userSlot;
        const char* box;
        int flagAfter;
    } const cases[] = {{0, "No clip to export.", 1},
                       {-1, "You do not have the permission for this operation.", 0}};
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userSlot);
        display_state_of(CurrentDisplayIndex).user_slot = c.userSlot;
        std::vector<std::string> boxes;
        std::vector<int> flags;
        WithWindow(0, {[&] {
                       const HWND page = TabPage(0);
                       for (intptr_t id : {kClipExportId, kClipExportAllId}) {
                           // Raised before each press, because the permission box of the first
                           // export lowers it and the second must be seen to lower it as well.
                           SetPowerKeyDownFlag(1);
                           boxes.push_back(BoxOf([&] { SendMessage(page, WMSG_COMMAND, id, 0); }));
                           flags.push_back(GetPowerKeyDownFlag());
                       }
                   }});
        EXPECT_EQ(boxes, (std::vector<std::string>{c.box, c.box}));
        EXPECT_EQ(flags, (std::vector<int>{c.flagAfter, c.flagAfter}));
    }
    SetPowerKeyDownFlag(0);
    display_state_of(CurrentDisplayIndex).user_slot = saved;
}

// The picture and locked-file exports' permission box lowers the power-key
// flag too, as the clip exports' does.
TEST_F(FileManageTest, EveryExportsPermissionBoxLowersThePowerKeyFlag) {
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    display_state_of(CurrentDisplayIndex).user_slot = -1;
    std::vector<std::string> boxes;
    std::vector<int> flags;
    WithWindow(0, {[&] {
                   // Pages 1 and 2 are used without being made active. Each of the four ids is
                   // tried on both pages, and the check below skips those a page does not have,
                   // which leaves two exports a page and four boxes in all.
                   for (int tab = 1; tab < 3; ++tab) {
                       const HWND page = TabPage(tab);
                       for (intptr_t id :
                            {kPicExportId, kPicExportAllId, kLockExportId, kLockExportAllId}) {
                           if (!IsWindow(GetDlgItem(page, id))) continue;
                           SetPowerKeyDownFlag(1);
                           boxes.push_back(BoxOf([&] { SendMessage(page, WMSG_COMMAND, id, 0); }));
                           flags.push_back(GetPowerKeyDownFlag());
                       }
                   }
               }});
    const std::string permission = "You do not have the permission for this operation.";
    EXPECT_EQ(boxes, std::vector<std::string>(4, permission));
    EXPECT_EQ(flags, std::vector<int>(4, 0));
    SetPowerKeyDownFlag(0);
    display_state_of(CurrentDisplayIndex).user_slot = saved;
}

// ---- The tag tab.

struct TestTags {
    int count = 0;
    int removeAnswer = 0;
    std::vector<int> removed;
    int playing = -1;
    std::vector<int> noted;
};
TestTags g_tags;
// Answers for the tag tab, in the order count, entry, removal. The functions read g_tags when
// called, so a test can replace it as a whole between cases. Entry 5 is "Tag 5" on channel 1 + 5 %
// 4 = 2.
constexpr tag_source kTestTags{
    [] { return g_tags.count; },
    [](int index, tag_entry* out) {
        *out = tag_entry{};
        out->channel = 1 + index % 4;
        snprintf(out->name, sizeof out->name, "Tag %d", index);
        out->time = 1773568800 + index;
        return 0;
    },
    [](int index) {
        // A deletion is recorded and the count lowered only when the answer is 0, so a refused one
        // leaves the list as it was.
        if (g_tags.removeAnswer == 0) {
            g_tags.removed.push_back(index);
            --g_tags.count;
        }
        return g_tags.removeAnswer;
    },
};
// Stands for the playback side: the first function tells which tag is playing, with -1 for none,
// and the second records the index the window reports to it.
constexpr tag_playback_view kTestPlayback{
    [](int) { return g_tags.playing; },
    [](int, int index) { g_tags.noted.push_back(index); },
};

// Adds the tag source and playback view to the file window's set-up. They are removed before the
// base fixture is taken down.
class TagManageTest : public FileManageTest {
  protected:
    void SetUp() override {
        FileManageTest::SetUp();
        g_tags = TestTags{};
        set_tag_source(&kTestTags);
        set_tag_playback_view(&kTestPlayback);
    }
    void TearDown() override {
        set_tag_playback_view(nullptr);
        set_tag_source(nullptr);
        FileManageTest::TearDown();
    }
    // Index 3 holds while the picture bit is set, as the base set-up leaves it.
    static HWND TagPage() { return TabPage(3); }
};

TEST_F(TagManageTest, PageTextCountsTheTagsAndReversesForRightToLeft) {
    struct Case {
        int tags, language;
        // With language 31 the two totals trade places: 250 tags on 3 pages read "Total: 3  Page:
        // 1/250".
        const char* text;
    } const cases[] = {
        {0, 0, "Total: 0  Page: 1/1"},
        {250, 0, "Total: 250  Page: 1/3"},
        {250, 31, "Total: 3  Page: 1/250"},
    };
    const int language = SystemInfo.language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_tags.count = c.tags;
        std::string text;
        int rows = -1;
        // Changed just while the window is open, and put back before the checks. The language
        // number is set directly with no restart, and the captions in the expected texts stay
        // English.
        SystemInfo.language = c.language;
        WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 3, 0); },
                       [&] {
                           text = Text(TagPage(), kPageTextId);
                           rows = static_cast<int>(SendDlgItemMessage(
                               TagPage(), kTagListId, LISTVIEW_GET_ITEM_COUNT, 0, 0));
                       }});
        SystemInfo.language = language;
        EXPECT_EQ(text, c.text);
        // A page holds at most 100 rows, so 250 tags show 100 and 0 tags show none.
        EXPECT_EQ(rows, std::min(c.tags, 100));
    }
}

// Follows the delete cell through its question and what comes after. With 300 tags, deleting tag
// 250 leaves 299, still 3 pages, so the view stays on page 3; deleting tag 99 stays on page 1. The
// tag being played is refused after the question, not before it.
TEST_F(TagManageTest, OnlyADoneDeletionMovesThePage) {
    struct Case {
        const char* name;
        int index;   // the tag whose delete cell is clicked
        char answer; // to the question
        int removeAnswer;
        int playing;
        std::vector<std::string> boxes; // after the question
        int page;                       // afterwards
        std::vector<int> removed;
    } const cases[] = {
        {"done on page 3", 250, 'y', 0, -1, {}, 3, {250}},
        {"done on page 1", 99, 'y', 0, -1, {}, 1, {99}},
        {"answered no", 250, 'n', 0, -1, {}, 3, {}},
        {"closed with Esc", 250, 0, 0, -1, {}, 3, {}},
        {"refused by the source", 250, 'y', -1, -1, {"Saving failed."}, 3, {}},
        {"the tag playing",
         250,
         'y',
         0,
         250,
         {"The tag is being played and cannot be deleted."},
         3,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished deletion lowers the count and fills the records, so each case starts from
        // fresh state.
        g_tags = TestTags{};
        g_tags.count = 300;
        g_tags.removeAnswer = c.removeAnswer;
        g_tags.playing = c.playing;
        std::string question, after;
        int page = 0;
        WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 3, 0); },
                       [&] {
                           const HWND p = TagPage();
                           SendMessage(p, WMSG_COMMAND, kPageLastId, 0); // page 3
                           // The cases use tags of page 1 or page 3 alone. A tag from 100 to 199
                           // would need another press here, as this line would show it page 1.
                           if (c.index < 200) SendMessage(p, WMSG_COMMAND, kPageFirstId, 0);
                           const HWND list = GetDlgItem(p, kTagListId);
                           const NOTIFPROC notify = GetNotificationCallback(list);
                           // The question, then the box that follows it.
                           Steps().push_front(
                               [&] { AnswerBoxOver(filemanage_window(), c.answer, &question); });
                           // Placed second in the queue, right after the step that answers the
                           // question and ahead of the closing step. It is added only when a box
                           // is expected.
                           if (!c.boxes.empty())
                               Steps().insert(Steps().begin() + 1, [&] {
                                   AnswerBoxOver(filemanage_window(), 0, &after);
                               });
                           PostNextStep(host_);
                           // The cell is given by its row on the page: tag 250 is row 50 of page
                           // 3. The call returns once the boxes are answered, so the page can be
                           // read on the next line.
                           notify(list, kTagListId, LISTVIEW_NOTE_CELL_BASE + 4, c.index % 100);
                           page = searchresult_get_page(kResultKindTags);
                       }});
        EXPECT_EQ(question, "Delete this tag?");
        EXPECT_EQ(after, c.boxes.empty() ? "" : c.boxes[0]);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(g_tags.removed, c.removed);
        // Playback is told about the deletions that were carried out and no others: the list is
        // empty after a No, a refusal or a playing tag.
        EXPECT_EQ(g_tags.noted, c.removed);
    }
}

// An edit hands the tag dialog the tag's index and whether the display was
// out of tag playback (mode 9) when the page was set up.
TEST_F(TagManageTest, AnEditHandsTheDialogItsIndexAndThePlaybackFlag) {
    // Static, so that the hook below can read it without a capture; a lambda with a capture could
    // not be stored as a plain function pointer.
    static int viewMode = 0;
    static const playback_hooks playback = [] {
        playback_hooks t = kPlaybackStandIn;
        t.get_view_state = [](int, playback_view_state* out) {
            *out = playback_view_state{};
            out->mode = viewMode;
        };
        return t;
    }();
    const playback_hooks* const saved = &area_playback();
    set_playback_hooks(&playback);
    struct Case {
        int mode, notInPlayback;
    } const cases[] = {{9, 0}, {2, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set before the window opens, since the page looks at the mode while it is being set up
        // and not when the edit cell is clicked.
        viewMode = c.mode;
        g_tags = TestTags{};
        g_tags.count = 30;
        // Neither value is expected below, so a result left over from the case before cannot pass
        // for a new one.
        tag_dialog_index() = -1;
        tag_dialog_not_in_playback() = -1;
        WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 3, 0); },
                       [&] {
                           const HWND list = GetDlgItem(TagPage(), kTagListId);
                           const NOTIFPROC notify = GetNotificationCallback(list);
                           // Cancels the tag dialog from inside its own loop. Without this step at
                           // the front, the call to notify would not return.
                           Steps().push_front([] {
                               SendMessage(GetActiveWindow(), WMSG_COMMAND, kTagCancelId, 0);
                           });
                           PostNextStep(host_);
                           // Row 5 of page 1 is tag 5, the index the dialog must be handed.
                           notify(list, kTagListId, LISTVIEW_NOTE_CELL_BASE + 3, 5);
                       }});
        EXPECT_EQ(tag_dialog_mode(), kTagDialogEdit);
        EXPECT_EQ(tag_dialog_index(), 5);
        EXPECT_EQ(tag_dialog_not_in_playback(), c.notInPlayback);
    }
    set_playback_hooks(saved);
}

TEST_F(TagManageTest, KeysNeedTheListAndASelectedRow) {
    std::vector<std::string> boxes;
    WithWindow(0, {[] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, 3, 0); },
                   [&] {
                       const HWND p = TagPage();
                       SetFocusChild(GetDlgItem(p, kTagListId));
                       // The tag count is 0 here, so the list has the focus but no selected row,
                       // and both keys must say so.
                       for (int key : {SCANCODE_NVR_EDIT, SCANCODE_NVR_SNAPSHOT})
                           boxes.push_back(BoxOf([&] { SendMessage(p, WMSG_KEY_DOWN, key, 0); }));
                   }});
    EXPECT_EQ(boxes, (std::vector<std::string>{"Please select an item first.",
                                               "Please select an item first."}));
}

TEST_F(TagManageTest, ClipAndTagTabsLookLikeRecorderPagesInBothLanguages) {
    struct Case {
        int language;
        int tab;
        const char* shot;
    } const cases[] = {{1, 0, "filemanage_clip_en"},
                       {2, 0, "filemanage_clip_zh"},
                       {1, 3, "filemanage_tag_en"},
                       {2, 3, "filemanage_tag_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        RestartIn(c.language);
        g_dev_ability = &ability_;
        // The state for both tabs is set in each case: 250 clips for tab 0 and 12 tags for tab 3.
        search_state_of(MainDisplayIndex).file_count = 250;
        g_tags.count = 12;
        ov_test::RgbImage image;
        WithWindow(0, {[&] { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, c.tab, 0); },
                       [] { PaintTree(filemanage_window()); },
                       [&] {
                           RECT rc{};
                           GetWindowRect(filemanage_window(), &rc);
                           image = CaptureScreen(rc);
                       }});
        // Global state that the fixture does not reset, so it is cleared before the picture is
        // compared.
        search_state_of(MainDisplayIndex).file_count = 0;
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

} // namespace
} // namespace dialogs_test
