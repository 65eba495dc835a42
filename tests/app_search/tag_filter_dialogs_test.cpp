// The custom tag dialog and the face filter dialog: what they show, what OK,
// Cancel and Close leave for their callers, the name's limit, and the
// filter's values kept from one opening to the next, with OK running the
// face search through the searching window.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/selection_state.h"
#include "app/core/search_hooks.h"
#include "app/search/face_filter.h"
#include "app/search/searching_window.h"
#include "app/search/tag_custom.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "support/box_reader.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

class TagFilterTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        const char* zone = getenv("TZ");
        hadZone_ = zone != nullptr;
        if (hadZone_) zone_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        face_filter_values() = {};
        tag_dialog_mode() = kTagDialogNew;
        tag_dialog_record() = {};
    }
    void TearDown() override {
        search_kind_of(MainDisplayIndex) = 0;
        if (hadZone_)
            setenv("TZ", zone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        DialogsTest::TearDown();
    }
    // Opens a dialog with open and runs the steps inside its loop; the
    // dialog is closed after the last one when it is still open.
    void Run(const std::function<int(HWND)>& open, std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        Steps().push_back([] {
            if (IsDialog(Active())) SendMessage(Active(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        open(host_);
        Pump();
        Steps().clear();
    }
    static HWND Active() { return GetActiveWindow(); }
    static std::string Text(intptr_t id) {
        char text[128] = {};
        GetDlgItemText(Active(), id, text, sizeof text);
        return text;
    }
    static void Command(intptr_t id) { SendMessage(Active(), WMSG_COMMAND, id, 0); }
    static void Type(intptr_t id, const std::string& text) {
        const HWND edit = GetDlgItem(Active(), id);
        for (char c : text)
            SendMessage(edit, WMSG_CHAR, static_cast<WPARAM>(c), 0);
    }

  private:
    bool hadZone_ = false;
    std::string zone_;
};

TEST_F(TagFilterTest, TheTagDialogLeavesItsResultForTheCaller) {
    struct Case {
        const char* name;
        int mode;
        intptr_t button;
        const char* shownTime;
        const char* shownName;
        int result;
    } const cases[] = {
        {"a new tag confirmed", kTagDialogNew, kTagOkId, "1970-01-01 00:00:00", "", 1},
        {"a new tag cancelled", kTagDialogNew, kTagCancelId, "1970-01-01 00:00:00", "", 1},
        {"an edit confirmed", kTagDialogEdit, kTagOkId, "2026-03-15 10:00:00", "Gate", 0},
        {"an edit cancelled", kTagDialogEdit, kTagCancelId, "2026-03-15 10:00:00", "Gate", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tag_dialog_mode() = c.mode;
        tag_dialog_record() = {1773568800, "Gate"};
        std::string time, name;
        bool closed = false;
        Run(tag_custom_create, {[&] {
                time = Text(kTagTimeId);
                name = Text(kTagNameId);
                Type(kTagNameId, "x");
                Command(c.button);
                closed = !IsDialog(Active());
            }});
        EXPECT_EQ(time, c.shownTime);
        EXPECT_EQ(name, c.shownName);
        EXPECT_EQ(tag_dialog_result(), c.result);
        EXPECT_TRUE(closed);
        if (c.button == kTagOkId) {
            // The caret starts before the shown name.
            EXPECT_EQ(std::string(tag_dialog_name()), "x" + std::string(c.shownName));
        }
    }
}

TEST_F(TagFilterTest, ATagNameTakesAtMostFortyCharacters) {
    std::string name;
    Run(tag_custom_create, {[&] {
            Type(kTagNameId, std::string(45, 'a'));
            name = Text(kTagNameId);
            Command(kTagOkId);
        }});
    EXPECT_EQ(name, std::string(kTagNameMax, 'a'));
    EXPECT_EQ(std::string(tag_dialog_name()), std::string(kTagNameMax, 'a'));
}

// What a filter dialog shows: the switch and each combo box's value and
// whether it can be changed.
struct Shown {
    int enable = -1, gender = -1, age = -1, glasses = -1;
    bool combosEnabled = false;
};
Shown ReadFilter(HWND dialog) {
    Shown s;
    s.enable =
        static_cast<int>(SendDlgItemMessage(dialog, kFilterEnableId, BUTTON_GET_CHECK, 0, 0));
    s.gender =
        static_cast<int>(SendDlgItemMessage(dialog, kFilterGenderId, COMBO_GET_CUR_INDEX, 0, 0));
    s.age = static_cast<int>(SendDlgItemMessage(dialog, kFilterAgeId, COMBO_GET_CUR_INDEX, 0, 0));
    s.glasses =
        static_cast<int>(SendDlgItemMessage(dialog, kFilterGlassesId, COMBO_GET_CUR_INDEX, 0, 0));
    s.combosEnabled = IsWindowEnabled(GetDlgItem(dialog, kFilterAgeId)) != 0;
    return s;
}

void Choose(HWND dialog, int enable, int gender, int age, int glasses) {
    SendDlgItemMessage(dialog, kFilterEnableId, BUTTON_SET_CHECK, enable ? BUTTON_CHECKED : 0, 0);
    SendMessage(dialog, WMSG_COMMAND, kFilterEnableId, 0);
    SendDlgItemMessage(dialog, kFilterGenderId, COMBO_SET_CUR_INDEX, gender, 0);
    SendDlgItemMessage(dialog, kFilterAgeId, COMBO_SET_CUR_INDEX, age, 0);
    SendDlgItemMessage(dialog, kFilterGlassesId, COMBO_SET_CUR_INDEX, glasses, 0);
}

TEST_F(TagFilterTest, TheFilterStartsOffForEveryone) {
    Shown shown;
    Run(filter_create, {[&] { shown = ReadFilter(Active()); }});
    EXPECT_EQ(shown.enable, 0);
    EXPECT_EQ(shown.gender, 0);
    EXPECT_EQ(shown.age, 0);
    EXPECT_EQ(shown.glasses, 0);
    EXPECT_FALSE(shown.combosEnabled);
}

// OK runs the face search (Cancel in the searching window ends it with
// nothing found, which closes the filter) and keeps the choice, even with
// the filter off; Close keeps the earlier choice.
TEST_F(TagFilterTest, OkKeepsTheChoiceAndRunsTheFaceSearch) {
    struct Case {
        const char* name;
        int enable, gender, age, glasses;
        intptr_t button;
        face_filter kept;
    } const cases[] = {
        {"on, confirmed", 1, 2, 4, 1, kFilterOkId, {1, 4, 2, 1}},
        {"off, confirmed: the choice is kept", 0, 1, 8, 2, kFilterOkId, {0, 8, 1, 2}},
        {"closed: the earlier choice stays", 1, 2, 2, 2, kFilterCloseId, {0, 8, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string box;
        bool closed = false;
        Run(filter_create,
            {[&] {
                 Choose(Active(), c.enable, c.gender, c.age, c.glasses);
                 EXPECT_EQ(ReadFilter(Active()).combosEnabled, c.enable != 0);
                 PostNextStep(host_); // the search's loops
                 Command(c.button);
             },
             // The recorder cannot start the search: its box.
             search_test::BoxAfterSearching(&box), [&] { closed = !IsDialog(Active()); }});
        const char* refused = find_caption("searching", "searching_err_start");
        EXPECT_EQ(box, c.button == kFilterOkId && refused ? refused : "");
        // A search that cannot start is an error: the filter stays for
        // another try; Close closes it.
        EXPECT_EQ(closed, c.button != kFilterOkId);
        const face_filter& f = face_filter_values();
        EXPECT_EQ(f.enable, c.kept.enable);
        EXPECT_EQ(f.gender, c.kept.gender);
        EXPECT_EQ(f.age, c.kept.age);
        EXPECT_EQ(f.glasses, c.kept.glasses);
        if (c.button == kFilterOkId) {
            EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindFaceFilter);
        }
        // The next opening shows what was kept.
        Shown again;
        Run(filter_create, {[&] { again = ReadFilter(Active()); }});
        EXPECT_EQ(again.enable, c.kept.enable);
        EXPECT_EQ(again.gender, c.kept.gender);
        EXPECT_EQ(again.age, c.kept.age);
        EXPECT_EQ(again.glasses, c.kept.glasses);
    }
}

// What the playback screen's buttons open through the hooks this area
// registers: a new tag's dialog (whatever the last opening was), the face
// filter, the smart search's searching window, and tag management (the
// file management window).
TEST_F(TagFilterTest, TheRegisteredHooksOpenTheRealWindows) {
    struct Case {
        const char* name;
        std::function<int(HWND)> open;
        bool searching; // the searching window opens, else a dialog
        std::string caption;
    } const cases[] = {
        {"custom tag",
         [](HWND owner) {
             tag_dialog_mode() = kTagDialogEdit;
             area_search().open_custom_tag(owner);
             return 0;
         },
         false, "Add Tag"},
        {"face filter", [](HWND owner) { return area_search().open_face_filter(owner); }, false,
         "Face Filter"},
        {"smart search",
         [](HWND owner) { return area_search().smart_search(MainDisplayIndex, owner); }, true,
         "Search"},
        {"tag management",
         [](HWND owner) {
             area_search().open_tag_manage(owner, 0);
             return 0;
         },
         false, "File Management"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string caption;
        int kind = -1;
        Run(c.open, {[&] {
                const HWND w = c.searching ? searching_window() : Active();
                if (IsWindow(w)) caption = GetWindowCaption(w);
                kind = search_kind_of(MainDisplayIndex);
                if (c.searching) SendMessage(w, WMSG_COMMAND, kSearchingCancelId, 0);
            }});
        EXPECT_EQ(caption, c.caption);
        if (c.searching) EXPECT_EQ(kind, kSearchKindSmart);
    }
    EXPECT_EQ(tag_dialog_mode(), kTagDialogNew);
}

// Both dialogs as a person sees them, in both languages.
TEST_F(TagFilterTest, TheDialogsLookRight) {
    struct Case {
        int language;
        const char* name;
        std::function<int(HWND)> open;
    } const cases[] = {{1, "tag_custom_en", tag_custom_create},
                       {2, "tag_custom_zh", tag_custom_create},
                       {1, "face_filter_en", filter_create},
                       {2, "face_filter_zh", filter_create}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        ov_test::RgbImage image;
        Run(c.open, {[] {},
                     [this] {
                         // Paints wait behind posted steps: the whole dialog now.
                         InvalidateRect(Active(), nullptr, TRUE);
                         Pump();
                     },
                     [&] {
                         RECT rc{};
                         GetWindowRect(Active(), &rc);
                         image = CaptureScreen(rc);
                         SaveScreenshot(c.name, image);
                     }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
