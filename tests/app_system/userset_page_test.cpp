// The user management page: who sees which tab, the list, the add and
// modify dialogs' checks in their order (with a name checker that accepts
// names, so the later checks are reached), users added, changed and deleted
// through the simulated recorder, the change-password tab with its
// lock-out, and how the page and its dialogs look.
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <functional>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "app/core/password_change.h"
#include "app/system/system.h"
#include "app/common/channel_checks.h"
#include "app/system/user_dialogs.h"
#include "app/system/user_rights_dialog.h"
#include "app/system/users.h"
#include "app_core/login_script.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/keyboard.h"
#include "support/dialog_steps.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

// The entry that WithTab hands to WithAreaPage together with kSystemArea, so every test using
// WithTab opens the same page.
constexpr int kUserEntry = 7;
// Passes the dialogs' password rule, where "abcdefgh" and "abc" are refused. Tests also use it as
// the password the recorder must accept after a save.
constexpr char kGoodPassword[] = "Abcd1234";

// Zero means the name is allowed. With nullptr installed in its place the tables expect the
// invalidname box even for "bob", so any test that needs a name to be saved installs this first.
int AcceptNames(const char*) {
    return 0;
}

// The buffer starts zeroed, so a call that writes nothing gives an empty string; at most 127
// characters are kept.
std::string TextOf(HWND window, intptr_t id) {
    char text[128] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

// A caption that is not found becomes an empty string, because a std::string must not be built
// from a null pointer.
std::string Caption(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

// Inside the box that is the active window: keeps its text and answers
// with the letter ('y' or 'n'; 0 presses Esc). Nothing without a box.
void AnswerActiveBox(char letter, std::string* text) {
    // The box is known by its title, which must equal the "attention" caption. On the early return
    // text is left untouched, so a caller that starts with an empty string reads "" as "no box
    // came up".
    const HWND box = GetActiveWindow();
    const char* title = GetWindowCaption(box);
    const char* attention = find_caption("commons", "attention");
    if (!IsOpenDialog(box) || !title || !attention || std::strcmp(title, attention) != 0) return;
    // The message has no id of its own to ask for, so the walk over the children keeps the last
    // one whose id is zero or below and takes its caption as the box's text.
    HWND last = 0;
    for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
        if (GetDlgCtrlID(h) <= 0) last = h;
    // Read before any key is sent, since the answer closes the box and its children go with it.
    if (text) *text = last ? GetWindowCaption(last) : "";
    if (letter)
        SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
    else
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
}

// What a dialog step saw after OK: the box's text ("" for none), the
// control with the focus and the text left in a field.
struct Seen {
    std::string box;
    intptr_t focus = 0;
    // Not set by the steps: the caller fills it with InDialog's result once the dialog's loop has
    // ended.
    bool closed = false;
};

// Fixture for the page and its dialogs. Each test starts with a default simulated recorder, the
// administrator logged in and no lock-outs. The user table, name checker and locks are global, so
// whatever a test changes there has to be undone in TearDown or it reaches the next test.
class UsersetPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Created after the base set-up and released before the base tear-down, so the settings
        // live strictly inside the frame fixture's lifetime.
        settings_ = std::make_unique<login_test::TestSettings>();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        // Lock counters outlive a test, and a leftover failure would shift the count at which the
        // lock-out test expects the lock.
        reset_login_locks();
    }
    void TearDown() override {
        // Slot 0 belongs to the administrator and is not emptied; slots 1 and up are cleared with
        // a null record.
        for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
            sim_set_user_record(slot, nullptr);
        // The administrator's record stays, but its MAC can have been changed through the modify
        // dialog, so it goes back to all zeros, which the list test expects to see.
        const uint8_t none[6] = {};
        sim_set_admin_mac(none);
        // Back to no checker, the state in which the dialogs refuse every name these tests try.
        set_user_name_checker(nullptr);
        reset_login_locks();
        settings_.reset();
        FrameTest::TearDown();
    }

    // Runs body on the page's only tab.
    void WithTab(const std::function<void(HWND tab)>& body) {
        // The page exists only while this callback runs, so body must not keep the tab handle. A
        // failed ASSERT in here leaves just the callback: body is then skipped, yet WithTab
        // returns normally to the test.
        ov_test::WithAreaPage(kSystemArea, kUserEntry, live_, [&](HWND window) {
            const HWND sheet = GetDlgItem(window, kPageSheetId);
            ASSERT_TRUE(IsWindow(sheet));
            EXPECT_EQ(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0), 1);
            const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_ACTIVE_PAGE, 0, 0));
            ASSERT_TRUE(IsWindow(tab));
            // Handles messages still queued from opening the page, so body starts from a settled
            // tab.
            Pump();
            body(tab);
        });
    }

    // Runs the dialog that open makes over owner; each step gets the dialog
    // and runs inside its loop (a box a step's posted command opens runs the
    // next step) while the dialog is open. The test closes a dialog the
    // steps leave open; true when the dialog closed by itself.
    bool InDialog(HWND owner, const std::function<int(HWND)>& open,
                  const std::vector<std::function<void(HWND)>>& steps) {
        // State shared between InDialog and its queued steps: the dialog's handle, whether open is
        // still running, and whether the last step had to close the dialog.
        struct Run {
            HWND dialog = HWND_INVALID;
            bool open = true;
            bool closed_by_test = false;
        };
        // Every step that uses the state copies this pointer, so the state lives as long as any
        // queued step does.
        auto run = std::make_shared<Run>();
        Steps().clear();
        // The dialog is the active window when this first step runs. Later steps use the kept
        // handle, because by then a message box may be the active window instead.
        Steps().push_back([run] { run->dialog = GetActiveWindow(); });
        for (const auto& s : steps)
            Steps().push_back([run, s] {
                // Once open has returned the dialog is gone. Steps still in the queue then run as
                // no-ops instead of sending to a dead handle.
                if (run->open) s(run->dialog);
            });
        // Closes a dialog that the steps left open. Without it open would not return and the test
        // would hang. The mark set here is what turns the result into false.
        Steps().push_back([run] {
            if (!run->open) return;
            run->closed_by_test = true;
            SendMessage(run->dialog, WMSG_CLOSE, 0, 0);
        });
        // Posted before open is called, since open returns only when the dialog has closed; the
        // message waits in the queue until the dialog's own loop picks it up.
        PostNextStep(live_);
        open(owner);
        // Must come before the Pump: steps that are still pending run there, and this flag is what
        // makes them do nothing.
        run->open = false;
        Pump();
        // Nothing may stay queued, or the next dialog or box would start with a step from this
        // one.
        Steps().clear();
        // Example: an accepted OK ends open before the last step gets to act, so the result is
        // true; a refused OK leaves the dialog up, the last step closes it, and the result is
        // false.
        return !run->closed_by_test;
    }
    // OK over the dialog, the box it opened answered, and the focus after it.
    static std::vector<std::function<void(HWND)>> OkAndSee(Seen* seen) {
        // OK is posted, not sent. The step returns first and the dialog checks its fields
        // afterwards, so a box opened by that check can run the next step; a sent OK would hold
        // this step until the box was answered.
        return {[](HWND d) { PostMessage(d, WMSG_COMMAND, DIALOG_ID_OK, 0); },
                [seen](HWND d) {
                    // Without a box nothing is answered and seen->box keeps its initial "", which
                    // stands for "no box" in the comparisons.
                    if (IsOpenDialog(LastBox(d))) AnswerBoxOver(d, 0, &seen->box);
                },
                [seen](HWND d) { seen->focus = GetDlgCtrlID(GetFocusChild(d)); }};
    }
    static void Type(HWND d, intptr_t id, const char* text) { SetDlgItemText(d, id, text); }
    static void Check(HWND d, intptr_t id) {
        SendDlgItemMessage(d, id, BUTTON_SET_CHECK, 1, 0);
        // The clicked note is sent by hand so that the dialog reacts as it would to a user's click
        // and enables the password fields.
        SendMessage(d, WMSG_COMMAND, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0);
    }
    static HWND List(HWND tab) { return GetDlgItem(tab, kUserListId); }
    static int Rows(HWND tab) {
        return static_cast<int>(SendMessage(List(tab), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    static std::string Cell(HWND tab, int slot, int column) {
        // Rows carry the user's slot as their value, so tests name a user by slot and do not
        // depend on the row's position when slots between users are empty.
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(List(tab), LISTVIEW_FIND_BY_VALUE, static_cast<WPARAM>(slot), 0));
        char text[64] = {};
        // The record tells the list which column to read and where to write; text starts zeroed,
        // so a cell that gives nothing reads as "".
        ListViewSubItemRecord r{};
        r.column = column;
        r.text = text;
        r.textLength = sizeof text;
        SendMessage(List(tab), LISTVIEW_GET_SUBITEM_TEXT, reinterpret_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&r));
        return text;
    }
    static void Select(HWND tab, int slot) {
        // The handle found for the slot is passed on unchanged as the row to select, so the slot
        // must be in the list.
        const auto row =
            SendMessage(List(tab), LISTVIEW_FIND_BY_VALUE, static_cast<WPARAM>(slot), 0);
        SendMessage(List(tab), LISTVIEW_SELECT_ITEM, 0, row);
    }
    // A user placed straight in the recorder's table.
    static void Place(int slot, const char* name, const char* password, uint8_t level = 0) {
        // Zero-initialised, so a placed user has no rights, no channels and an all-zero MAC unless
        // the test sets them afterwards.
        user_record user{};
        std::snprintf(user.name, sizeof user.name, "%s", name);
        // Copies the characters only. The terminator comes from the zeroed record, so the password
        // must be shorter than the field.
        std::memcpy(user.password, password, std::strlen(password));
        user.level = level;
        // A failed ASSERT leaves only Place, not the test that called it.
        ASSERT_EQ(sim_set_user_record(slot, &user), 0);
    }
    static user_record Stored(int slot) {
        // Reads the recorder's own table, not the application's copy from app_user_table. Tests
        // use this to tell a saved value from one that is only held in a dialog.
        user_record users[SIM_USER_COUNT];
        sim_get_user_table(0, users);
        return users[slot];
    }

    std::unique_ptr<login_test::TestSettings> settings_;
};

TEST_F(UsersetPageTest, TheAdministratorGetsTheListAndAnyOtherUserTheChangeTab) {
    // Slot 1 stays empty on purpose: guest in slot 2 is the second row shown and must get the
    // number 2, where slot + 1 would give 3.
    Place(2, "guest", "guest1234", 1);
    WithTab([&](HWND tab) {
        EXPECT_TRUE(IsWindow(List(tab)));
        // The old-password field belongs to the change tab, so its absence shows that the
        // administrator did not get that tab.
        EXPECT_FALSE(IsWindow(GetDlgItem(tab, kUserOldPasswordId)));
        ASSERT_EQ(Rows(tab), 2);
        // Running number, name, rating of the kept password, level, MAC.
        EXPECT_EQ(Cell(tab, 0, 0), "1");
        EXPECT_EQ(Cell(tab, 0, 1), "admin");
        EXPECT_EQ(Cell(tab, 0, 2), Caption("commons", "passwd_risk")); // five characters
        EXPECT_EQ(Cell(tab, 0, 3), Caption("usermodify", "high"));
        EXPECT_EQ(Cell(tab, 0, 4), "00:00:00:00:00:00");
        EXPECT_EQ(Cell(tab, 2, 0), "2") << "numbers count shown rows, not slots";
        EXPECT_EQ(Cell(tab, 2, 1), "guest");
        EXPECT_EQ(Cell(tab, 2, 2), Caption("commons", "passwd_weak")); // two kinds
        EXPECT_EQ(Cell(tab, 2, 3), Caption("usermodify", "middle"));
    });
    Place(frames_test::kSlotUser, "operator", "op3rator99");
    // Switches who is logged in on the main display. The tab is chosen when the page is built, so
    // the change shows in the next WithTab.
    set_display_login(MainDisplayIndex, frames_test::kSlotUser, 1);
    WithTab([&](HWND tab) {
        EXPECT_FALSE(IsWindow(List(tab)));
        EXPECT_EQ(TextOf(tab, kUserCurrentNameId), "operator");
        EXPECT_EQ(TextOf(tab, kUserTipId), Caption("commons", "passwd_rule"));
        // Nothing has been typed yet; Apply is enabled by the typed note of a field.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kPageApplyId)));
    });
}

TEST_F(UsersetPageTest, RowsSharingACaptionEachShowTheirOwnUsersTexts) {
    // The users overlap in pairs: admin and slot 3 share a rating, guest and bob share the other,
    // guest and slot 3 share a level. A row that picked up another row's text would therefore show
    // up as a wrong cell.
    Place(2, "guest", "guest1234", 1);
    Place(3, "abcdefghijklmnopqrst", "", 1);
    Place(4, "bob", "guest1234", 0);
    WithTab([&](HWND tab) {
        ASSERT_EQ(Rows(tab), 4);
        struct Case {
            int slot;
            const char *number, *name, *rating, *level;
        } const cases[] = {
            {0, "1", "admin", "passwd_risk", "high"},
            {2, "2", "guest", "passwd_weak", "middle"},
            {3, "3", "abcdefghijklmnop", "passwd_risk", "middle"}, // names cut to 16
            {4, "4", "bob", "passwd_weak", "low"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.slot);
            EXPECT_EQ(Cell(tab, c.slot, 0), c.number);
            EXPECT_EQ(Cell(tab, c.slot, 1), c.name);
            EXPECT_EQ(Cell(tab, c.slot, 2), Caption("commons", c.rating));
            EXPECT_EQ(Cell(tab, c.slot, 3), Caption("usermodify", c.level));
        }
    });
}

// Inputs -> box, focus and what is left in the fields, in the check order.
TEST_F(UsersetPageTest, TheAddDialogChecksInItsOrder) {
    struct Case {
        const char* what;
        // False installs no checker, which makes the dialog refuse the name with the invalidname
        // box.
        bool accept_names;
        const char* name;
        const char* password;
        const char* confirm;
        const char* section;
        const char* key; // null: no box, the dialog closed
        intptr_t focus;
        // True only for the mismatch row: there the confirmation is emptied for retyping, while
        // the other refusals leave it as typed.
        bool confirm_emptied;
    } const cases[] = {
        {"empty name first", true, "", "", "", "useradd", "namenull", kAddNameId, false},
        {"the recorder refuses", false, "bob", kGoodPassword, kGoodPassword, "useradd",
         "invalidname", kAddNameId, false},
        {"a used name", true, "admin", kGoodPassword, kGoodPassword, "useradd", "nameused",
         kAddNameId, false},
        {"no password", true, "bob", "", "", "useradd", "passwdnull", kAddPasswordId, false},
        {"a weak password", true, "bob", "abcdefgh", "abcdefgh", "useradd", "passwdinvalid",
         kAddPasswordId, false},
        {"another confirmation", true, "bob", kGoodPassword, "Abcd12345", "useradd",
         "passwdmismatch", kAddConfirmId, true},
        {"accepted", true, "bob", kGoodPassword, kGoodPassword, nullptr, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_user_name_checker(c.accept_names ? AcceptNames : nullptr);
        // The slot the new user goes into. The refused rows leave it empty, so the accepted row
        // has to be the last one: after it "bob" occupies the slot.
        user_edit_index = 1;
        Seen seen;
        std::string password, confirm;
        // The steps capture the row and the strings by reference. This holds because InDialog runs
        // or drops every step before the loop body ends.
        auto steps = std::vector<std::function<void(HWND)>>{[&](HWND d) {
            Type(d, kAddNameId, c.name);
            Type(d, kAddPasswordId, c.password);
            Type(d, kAddConfirmId, c.confirm);
        }};
        for (auto& s : OkAndSee(&seen))
            steps.push_back(s);
        // Runs after the box has been answered, so it sees what the refusal left in the fields.
        // When the dialog was accepted this step is skipped and both strings stay empty.
        steps.push_back([&](HWND d) {
            password = TextOf(d, kAddPasswordId);
            confirm = TextOf(d, kAddConfirmId);
        });
        seen.closed = InDialog(live_, useradd_create, steps);
        if (!c.key) {
            EXPECT_TRUE(seen.closed);
            EXPECT_STREQ(Stored(1).name, "bob");
            EXPECT_EQ(sim_check_user_password(1, kGoodPassword), 1);
            // The dialog closed, so password and confirm were never read and must not be compared.
            continue;
        }
        EXPECT_EQ(seen.box, Caption(c.section, c.key));
        EXPECT_EQ(seen.focus, c.focus);
        EXPECT_EQ(password, c.password) << "the password stays as typed";
        // Example: "Abcd12345" against "Abcd1234" is a mismatch and leaves "", while the weak
        // "abcdefgh" stays in both fields.
        EXPECT_EQ(confirm, c.confirm_emptied ? "" : c.confirm);
        // An empty name marks a free slot, so a refused dialog must not have written anything.
        EXPECT_EQ(Stored(1).name[0], '\0');
    }
}

TEST_F(UsersetPageTest, TheModifyDialogChecksInItsOrder) {
    // Two users are needed: bob is edited in slot 1, and carol supplies the name that is already
    // taken.
    Place(1, "bob", "bobby123");
    Place(2, "carol", "carol123");
    struct Case {
        const char* what;
        int slot;
        bool accept_names;
        const char* name; // slots 1..31
        const char* old;  // slot 0
        // Ticks the box that asks for a new password. Left unticked, the password fields are not
        // checked and the stored password stays.
        bool change;
        const char* password;
        const char* confirm;
        const char* key; // section "usermodify"; null: closed
        intptr_t focus;
    } const cases[] = {
        {"empty name", 1, true, "", nullptr, false, "", "", "namenull", kModifyNameId},
        {"refused name", 1, false, "bobby", nullptr, false, "", "", "invalidname", kModifyNameId},
        {"another user's name", 1, true, "carol", nullptr, false, "", "", "nameused",
         kModifyNameId},
        {"a wrong current password", 0, true, nullptr, "wrong", false, "", "", "oldpasswderror",
         kModifyOldPasswordId},
        {"box unchecked: no password check", 0, true, nullptr, login_test::kTestPassword, false, "",
         "", nullptr, 0},
        {"empty new password", 1, true, "bob", nullptr, true, "", "", "passwdnull",
         kModifyPasswordId},
        {"weak new password", 1, true, "bob", nullptr, true, "abc", "abc", "passwdinvalid",
         kModifyPasswordId},
        {"other confirmation", 1, true, "bob", nullptr, true, kGoodPassword, "x", "passwdmismatch",
         kModifyConfirmId},
        {"renamed with a new password", 1, true, "robert", nullptr, true, kGoodPassword,
         kGoodPassword, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_user_name_checker(c.accept_names ? AcceptNames : nullptr);
        // Selects the record the dialog edits: 0 opens the administrator's form with the
        // old-password field, 1 opens bob's with an editable name.
        user_edit_index = c.slot;
        Seen seen;
        std::string old;
        auto steps = std::vector<std::function<void(HWND)>>{[&](HWND d) {
            // A null entry means the field is not offered for that slot, so nothing is typed into
            // it.
            if (c.name) Type(d, kModifyNameId, c.name);
            if (c.old) Type(d, kModifyOldPasswordId, c.old);
            // Ticked before the passwords are typed, because the two fields are disabled until
            // then.
            if (c.change) Check(d, kModifyChangeId);
            Type(d, kModifyPasswordId, c.password);
            Type(d, kModifyConfirmId, c.confirm);
        }};
        for (auto& s : OkAndSee(&seen))
            steps.push_back(s);
        steps.push_back([&](HWND d) { old = TextOf(d, kModifyOldPasswordId); });
        seen.closed = InDialog(live_, usermodify_create, steps);
        if (!c.key) {
            EXPECT_TRUE(seen.closed);
            continue;
        }
        EXPECT_EQ(seen.box, Caption("usermodify", c.key));
        EXPECT_EQ(seen.focus, c.focus);
        // Slot 0 reaches this line only for the wrong-password row, as the other slot 0 row closes
        // the dialog and has already left the loop body.
        if (c.slot == 0) EXPECT_EQ(old, "") << "a wrong current password is emptied";
    }
    // The rename row is the last one, so the earlier rows all still edit "bob". These checks read
    // the recorder after it: new name, new password in use, old password refused.
    EXPECT_STREQ(Stored(1).name, "robert");
    EXPECT_EQ(sim_check_user_password(1, kGoodPassword), 1);
    EXPECT_EQ(sim_check_user_password(1, "bobby123"), 0);
    EXPECT_EQ(login_lock_of(0)->failures, 0) << "the right password ended the series";
}

// The administrator's dialog has no level row and its name is fixed; with
// the box unchecked the password fields are disabled; the missing level row
// moves only the MAC row up.
TEST_F(UsersetPageTest, TheAdministratorsDialogHasNoLevelAndAFixedName) {
    Place(1, "bob", "bobby123");
    struct Case {
        int slot;
        bool level;
        bool old;
    } const cases[] = {{0, false, true}, {1, true, false}};
    // Collects the distance from check box to rule tip for both users, so that they can be
    // compared after the loop.
    std::vector<int> tips;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        user_edit_index = c.slot;
        bool level = false, old = false, nameEdit = false, fieldsOff = false;
        RECT mac{}, check{}, tip{};
        // The single step only looks and measures; InDialog then closes the dialog, so nothing is
        // saved.
        InDialog(live_, usermodify_create, {[&](HWND d) {
                     level = IsWindow(GetDlgItem(d, kModifyLevelId));
                     old = IsWindow(GetDlgItem(d, kModifyOldPasswordId));
                     const char* cls = GetClassName(GetDlgItem(d, kModifyNameId));
                     // A fixed name is a static control. Any other class counts as editable, and a
                     // missing control, which has no class name, does not.
                     nameEdit = cls && strcasecmp(cls, STATIC_CLASS_NAME) != 0;
                     fieldsOff = !IsWindowEnabled(GetDlgItem(d, kModifyPasswordId)) &&
                                 !IsWindowEnabled(GetDlgItem(d, kModifyConfirmId));
                     GetWindowRect(GetDlgItem(d, kModifyMacId), &mac);
                     GetWindowRect(GetDlgItem(d, kModifyChangeId), &check);
                     GetWindowRect(GetDlgItem(d, kModifyTipId), &tip);
                 }});
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(old, c.old);
        EXPECT_EQ(nameEdit, c.slot != 0);
        EXPECT_TRUE(fieldsOff);
        // The rows below a missing one move up by its height: the MAC row
        // stands four rows under the check box, less the administrator's
        // missing level row.
        constexpr int kRowStep = 42, kLevelHeight = 32;
        // Measured from the check box, so the dialog's place on the screen does not matter. Bob: 4
        // * 42 = 168; administrator: 168 - 32 = 136.
        EXPECT_EQ(mac.top - check.top, 4 * kRowStep - (c.slot == 0 ? kLevelHeight : 0));
        tips.push_back(tip.top - check.top);
    }
    // Only the MAC row moves for the missing level row: the rule tip keeps
    // its place.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], tips[1]);
}

// Add a user, change its level, rights and channels and log in with it;
// then delete it, which only Yes does.
TEST_F(UsersetPageTest, AUserIsAddedChangedAndDeletedThroughTheRecorder) {
    set_user_name_checker(AcceptNames);
    WithTab([&](HWND tab) {
        // Opened through the tab's own command instead of useradd_create. The command returns only
        // after the page has handled the closed dialog, so the rows can be checked straight
        // afterwards.
        InDialog(tab,
                 [](HWND owner) {
                     return static_cast<int>(SendMessage(owner, WMSG_COMMAND, kUserAddId, 0));
                 },
                 {[](HWND d) {
                     Type(d, kAddNameId, "bob");
                     Type(d, kAddPasswordId, kGoodPassword);
                     Type(d, kAddConfirmId, kGoodPassword);
                     // Combo index 1 is stored as level 1, which the record is checked for below.
                     SendDlgItemMessage(d, kAddLevelId, COMBO_SET_CUR_INDEX, 1, 0);
                     Type(d, kAddMacId, "00:1a:2b:3c:4d:5e");
                     PostMessage(d, WMSG_COMMAND, DIALOG_ID_OK, 0);
                 }});
        EXPECT_EQ(Rows(tab), 2) << "the list is filled again";
        EXPECT_EQ(Cell(tab, 1, 1), "bob");
    });
    user_record bob = Stored(1);
    EXPECT_STREQ(bob.name, "bob");
    EXPECT_EQ(bob.level, 1);
    const uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    EXPECT_EQ(std::memcmp(bob.mac, mac, sizeof mac), 0);
    // Rights and a channel set, as the rights dialog writes them.
    refresh_user_table_copy();
    user_record& copy = app_user_table()[1];
    copy.rights = kRightLocalParameters;
    // Bits count from zero, so bit 0 is channel 1. Rights and channel are set to something other
    // than empty so that the reset by the level change can be seen.
    big_bit_set(&copy.channel_rights[3], 0);
    ASSERT_EQ(sim_set_user_record(1, &copy), 0);
    // A new level takes the recorder's defaults (zero here).
    user_edit_index = 1;
    // The level goes from 1 to 0 and the password box stays unticked, so rights and channels are
    // replaced while the password must survive.
    InDialog(live_, usermodify_create, {[](HWND d) {
                 SendDlgItemMessage(d, kModifyLevelId, COMBO_SET_CUR_INDEX, 0, 0);
                 PostMessage(d, WMSG_COMMAND, DIALOG_ID_OK, 0);
             }});
    bob = Stored(1);
    EXPECT_EQ(bob.level, 0);
    EXPECT_EQ(bob.rights, 0u);
    EXPECT_EQ(big_bit_empty(&bob.channel_rights[3]), 1);
    EXPECT_EQ(sim_check_user_password(1, kGoodPassword), 1) << "the hash stays";
    // No has to come before Yes: the first pass must leave the user in place for the second one to
    // delete.
    for (const auto& [letter, keeps] : {std::pair{'n', true}, std::pair{'y', false}}) {
        // Before C++20 a lambda cannot capture a structured binding, so the values are copied into
        // plain variables.
        const char answer = letter;
        const bool kept = keeps;
        std::string asked;
        WithTab([&](HWND tab) {
            Select(tab, 1);
            // Queued and posted before the key is sent, because that SendMessage does not return
            // until the question has been answered; the box's own loop runs the step.
            Steps().push_back([&] { AnswerActiveBox(answer, &asked); });
            PostNextStep(live_);
            SetFocusChild(List(tab));
            // This key asks to delete the selected row. Row and focus are set first, as the key
            // acts on the list's selection.
            SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_SNAPSHOT, 0);
            Pump();
            EXPECT_EQ(Rows(tab), kept ? 2 : 1);
        });
        EXPECT_EQ(asked, Caption("userset", "deleteuser"));
        EXPECT_EQ(Stored(1).name[0] != '\0', kept);
    }
}

TEST_F(UsersetPageTest, AFullTableRefusesAnotherUser) {
    // Fills every slot after the administrator's, so the list shows exactly SIM_USER_COUNT rows
    // and no slot is free.
    for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
        Place(slot, ("u" + std::to_string(slot)).c_str(), "");
    std::string said;
    WithTab([&](HWND tab) {
        EXPECT_EQ(Rows(tab), SIM_USER_COUNT);
        // The refusal is a plain message, so Esc is enough to close it; its text is kept for the
        // check below.
        Steps().push_back([&] { AnswerActiveBox(0, &said); });
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, kUserAddId, 0);
        Pump();
    });
    EXPECT_EQ(said, Caption("userset", "user_limit"));
}

// The logged-in user's own password: every code, the lock-out of wrong old
// passwords (a locked user is not checked), and the new password in use.
TEST_F(UsersetPageTest, TheChangeTabChecksTheOldPasswordAsALogin) {
    Place(frames_test::kSlotUser, "operator", "op3rator99");
    set_display_login(MainDisplayIndex, frames_test::kSlotUser, 1);
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirm;
        // Empty for the accepted row: no box opens, AnswerActiveBox finds none and said stays "".
        std::string box;
        intptr_t focus;
    };
    // The last row really changes the password from "op3rator99" to kGoodPassword, so it must stay
    // last; the lock-out loop below counts on kGoodPassword being the current one.
    const Case cases[] = {
        {"wrong", kGoodPassword, kGoodPassword, Caption("userset", "oldpasswderror"),
         kUserOldPasswordId},
        {"op3rator99", "", "", Caption("userset", "passwdnull"), kUserNewPasswordId},
        {"op3rator99", "abc", "abc", Caption("useradd", "passwdinvalid"), kUserNewPasswordId},
        {"op3rator99", kGoodPassword, "x", Caption("userset", "passwdmismatch"), kUserConfirmId},
        {"op3rator99", kGoodPassword, kGoodPassword, "", 0},
    };
    WithTab([&](HWND tab) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            Type(tab, kUserOldPasswordId, c.old);
            Type(tab, kUserNewPasswordId, c.fresh);
            Type(tab, kUserConfirmId, c.confirm);
            // Setting the texts is followed by the typed note, which is what makes the tab enable
            // Apply.
            SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kUserOldPasswordId, EDIT_NOTE_TYPED), 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tab, kPageApplyId)));
            std::string said;
            Steps().push_back([&] { AnswerActiveBox(0, &said); });
            PostNextStep(live_);
            SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            Pump();
            EXPECT_EQ(said, c.box);
            // The accepted row has focus 0 and is not checked, since no field is refused.
            if (c.focus) EXPECT_EQ(GetDlgCtrlID(GetFocusChild(tab)), c.focus);
        }
        EXPECT_EQ(sim_check_user_password(frames_test::kSlotUser, kGoodPassword), 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kPageApplyId)));
        // Seven wrong old passwords lock the user; the right one is then
        // refused unchecked.
        for (int i = 0; i < kLoginLockFailures + 1; ++i) {
            Type(tab, kUserOldPasswordId, i < kLoginLockFailures ? "wrong" : kGoodPassword);
            Type(tab, kUserNewPasswordId, "Other123");
            Type(tab, kUserConfirmId, "Other123");
            std::string said;
            Steps().push_back([&] { AnswerActiveBox(0, &said); });
            PostNextStep(live_);
            SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            Pump();
            // From i = 6 on, which is the seventh failure, the user must be locked; the box must
            // then say something other than the plain wrong-password text, and the old-password
            // field is emptied.
            if (i + 1 >= kLoginLockFailures) {
                EXPECT_EQ(login_lock_is_locked(frames_test::kSlotUser), 1) << i;
                EXPECT_NE(said, Caption("userset", "oldpasswderror")) << i;
                EXPECT_EQ(TextOf(tab, kUserOldPasswordId), "");
            }
        }
    });
    // The last try had the right old password and a valid new one, so an unchanged password shows
    // that the lock alone stopped it.
    EXPECT_EQ(sim_check_user_password(frames_test::kSlotUser, "Other123"), 0);
}

// The rights dialog's boxes: the IP camera boxes only with IP channels (the
// boxes below them move up, their flags stay), the word written by Apply,
// and Cancel back to the word of the last Apply.
TEST_F(UsersetPageTest, TheRightsTabsEditTheRightsWord) {
    // Bits of the rights word used here. The test starts with 0x80 | 0x10 = 0x90 and expects 0x80
    // | 0x08 = 0x88 after Apply.
    constexpr uint32_t kLocalCamera = 0x80, kLocalLog = 0x10, kLocalParam = 0x08;
    constexpr intptr_t kLogBox = 20528, kParamBox = 20529, kCameraBox = 20530, kAdvanceBox = 20531;
    struct Case {
        int ip;
        bool camera_box;
    } const cases[] = {{8, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        frames_test::Recorder r;
        r.ip = c.ip;
        Use(r);
        Place(1, "bob", "bobby123");
        refresh_user_table_copy();
        user_record bob = Stored(1);
        bob.rights = kLocalCamera | kLocalLog;
        ASSERT_EQ(sim_set_user_record(1, &bob), 0);
        // Refreshed again after the write, so that the application's copy holds the same starting
        // word as the recorder when the dialog opens.
        refresh_user_table_copy();
        user_edit_index = 1;
        bool camera = false;
        RECT log{}, advance{};
        // No tab is chosen here: the sheet's first active page is the one with these boxes.
        InDialog(live_, userright_create, {[&](HWND d) {
                     const HWND tab = static_cast<HWND>(
                         SendMessage(GetDlgItem(d, kPageSheetId), SHEET_GET_ACTIVE_PAGE, 0, 0));
                     camera = IsWindow(GetDlgItem(tab, kCameraBox));
                     GetWindowRect(GetDlgItem(tab, kLogBox), &log);
                     GetWindowRect(GetDlgItem(tab, kAdvanceBox), &advance);
                     // Log off, parameters on, then Apply and Cancel.
                     SendDlgItemMessage(tab, kLogBox, BUTTON_SET_CHECK, 0, 0);
                     SendDlgItemMessage(tab, kParamBox, BUTTON_SET_CHECK, 1, 0);
                     // One clicked note after both changes is enough, because Apply reads the
                     // state of the boxes themselves.
                     SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kParamBox, BUTTON_NOTE_CLICKED), 0);
                     EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tab, kPageApplyId)));
                     SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kPageApplyId)));
                     // This change comes after Apply and is dropped by Cancel. If Cancel kept it,
                     // the word would end as 0x80 instead of 0x88.
                     SendDlgItemMessage(tab, kParamBox, BUTTON_SET_CHECK, 0, 0);
                     PostMessage(tab, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
                 }});
        EXPECT_EQ(camera, c.camera_box);
        constexpr int kBoxHeight = 34;
        // The boxes run log, parameters, camera, advanced. With the camera box the distance is 3 *
        // 34 = 102, without it 2 * 34 = 68.
        EXPECT_EQ(advance.top - log.top, kBoxHeight * (c.camera_box ? 3 : 2));
        // Holds in both cases: without IP channels the camera box is missing, yet its bit 0x80
        // must pass through Apply unchanged.
        EXPECT_EQ(Stored(1).rights, kLocalCamera | kLocalParam) << "Apply's word stays";
        EXPECT_EQ(app_user_table()[1].rights, kLocalCamera | kLocalParam);
        sim_set_user_record(1, nullptr);
    }
}

// The channel tab: each kind's set in the working record until Apply or OK;
// local backup adds local playback at a kind switch and at the save; no tab
// without a channel.
TEST_F(UsersetPageTest, TheChannelTabKeepsEachKindsSetUntilItSaves) {
    // Each number serves both as the index in the kind combo and as the index into channel_rights.
    constexpr int kPlayback = 3, kBackup = 7, kRecord = 1;
    Place(1, "bob", "bobby123");
    refresh_user_table_copy();
    user_edit_index = 1;
    // Channels count from 1 and the set's bits from 0, so ticking channel 2 is checked as bit 1
    // and channel 4 as bit 3. The note is sent by hand so that the tab takes the change as a
    // click.
    auto tick = [](HWND tab, int channel) {
        const intptr_t id = kCheckGroupFirstAnalogId + channel - 1;
        const HWND box = channel_check_box(tab, channel, 0);
        SendMessage(box, BUTTON_SET_CHECK, 1, 0);
        SendMessage(tab, WMSG_CONTAINER_CMD, MAKEWPARAM(id, BUTTON_NOTE_CLICKED),
                    static_cast<LPARAM>(box));
    };
    // The changed note makes the tab store the set of the kind it is leaving and show the set of
    // the new one.
    auto kind = [](HWND tab, int k) {
        SendDlgItemMessage(tab, kRightKindId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(k), 0);
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kRightKindId, COMBO_NOTE_CHANGED), 0);
    };
    big_bit beforeApply{}, shownPlayback{};
    InDialog(live_, userright_create, {[&](HWND d) {
                 const HWND sheet = GetDlgItem(d, kPageSheetId);
                 SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, 2, 0);
                 const HWND tab =
                     static_cast<HWND>(SendMessage(sheet, SHEET_GET_ACTIVE_PAGE, 0, 0));
                 // Channel 2 is ticked for backup; leaving backup also adds it to playback.
                 // Channel 4 is then ticked for record, and the final switch shows playback with
                 // channel 2 although nobody ticked it there.
                 kind(tab, kBackup);
                 tick(tab, 2);
                 kind(tab, kRecord);
                 tick(tab, 4);
                 kind(tab, kPlayback);
                 get_channel_check_set(tab, 0, &shownPlayback);
                 // Read from the recorder while the dialog is still open, to show that kind
                 // switches change only the working record.
                 beforeApply = Stored(1).channel_rights[kPlayback];
                 PostMessage(tab, WMSG_COMMAND, DIALOG_ID_OK, 0);
             }});
    EXPECT_EQ(big_bit_empty(&beforeApply), 1) << "nothing written before OK";
    EXPECT_EQ(big_bit_check(&shownPlayback, 1), 1) << "backup gives playback at the switch";
    const user_record bob = Stored(1);
    EXPECT_EQ(big_bit_check(&bob.channel_rights[kBackup], 1), 1);
    EXPECT_EQ(big_bit_check(&bob.channel_rights[kPlayback], 1), 1);
    EXPECT_EQ(big_bit_check(&bob.channel_rights[kRecord], 3), 1);
    // Channel 2 was ticked under backup only, so finding it in record would mean that the sets had
    // run into each other at a switch.
    EXPECT_EQ(big_bit_check(&bob.channel_rights[kRecord], 1), 0);
    // Without any channel the tab cannot be chosen.
    frames_test::Recorder none;
    none.analog = 0;
    none.ip = 0;
    Use(none);
    // Starts at 0, so the -1 expected below can only come from the sheet refusing the tab.
    LRESULT chosen = 0;
    InDialog(live_, userright_create, {[&](HWND d) {
                 chosen = SendMessage(GetDlgItem(d, kPageSheetId), SHEET_SET_ACTIVE_INDEX, 2, 0);
             }});
    EXPECT_EQ(chosen, -1);
}

// Both tabs and the three dialogs as the screen shows them, in both
// languages.
TEST_F(UsersetPageTest, LooksLikeARecorderUserPageInBothLanguages) {
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        // The old window is dropped before the restart and a new host is made after it. The
        // recorder and its users are then set up again for this language.
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        Place(2, "guest", "guest1234", 1);
        const std::string tail = std::string("_") + suffix;
        ov_test::RgbImage list, change, add, modify, rights;
        // The previous language's pass ended with operator logged in, and the list is shown only
        // to the administrator.
        LogIn(frames_test::kAdmin);
        WithTab([&](HWND) {
            ov_test::PaintPage(kSystemArea.state->page);
            list = ov_test::PagePicture(kSystemArea.state->page);
        });
        // Makes a step that paints the dialog and stores its picture in out. The dialog is left
        // open, so InDialog closes it without saving.
        const auto shot = [](ov_test::RgbImage* out) {
            return [out](HWND d) {
                ov_test::PaintPage(d);
                *out = ov_test::PagePicture(d);
            };
        };
        // Each dialog reads its slot from here: 1 is empty and free for adding, 0 is the
        // administrator for modify, 2 is guest for rights.
        user_edit_index = 1;
        InDialog(live_, useradd_create, {shot(&add)});
        user_edit_index = 0;
        InDialog(live_, usermodify_create, {shot(&modify)});
        user_edit_index = 2;
        InDialog(live_, userright_create, {shot(&rights)});
        Place(frames_test::kSlotUser, "operator", "op3rator99");
        // The change tab is only built for a user other than the administrator, so its picture
        // needs this login.
        set_display_login(MainDisplayIndex, frames_test::kSlotUser, 1);
        WithTab([&](HWND) {
            ov_test::PaintPage(kSystemArea.state->page);
            change = ov_test::PagePicture(kSystemArea.state->page);
        });
        // The suffix gives each language its own reference picture, for example "userset_list_en"
        // and "userset_list_zh".
        ov_test::ExpectMatchesGolden("userset_list" + tail, list);
        ov_test::ExpectMatchesGolden("userset_change" + tail, change);
        ov_test::ExpectMatchesGolden("useradd" + tail, add);
        ov_test::ExpectMatchesGolden("usermodify_admin" + tail, modify);
        ov_test::ExpectMatchesGolden("userright_local" + tail, rights);
    }
}

// The list's keys act on the selected row: the edit key opens the modify
// dialog (the row shows what it saved), the rights key does nothing for the
// administrator.
TEST_F(UsersetPageTest, TheListKeysActOnTheSelectedRow) {
    WithTab([&](HWND tab) {
        SetFocusChild(List(tab));
        std::string said;
        Select(tab, 0);
        bool opened = false;
        // The key message stays inside the tab until the dialog has closed, so the steps run
        // during it and the row can be checked as soon as InDialog returns.
        InDialog(tab,
                 [](HWND owner) {
                     return static_cast<int>(
                         SendMessage(owner, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0));
                 },
                 {[&](HWND d) {
                     opened = GetWindowCaption(d) == Caption("usermodify", "win_usermodify");
                     Type(d, kModifyMacId, "00:00:00:00:00:2a");
                     // The administrator's form refuses a wrong current password even for a change
                     // of the MAC alone, so it has to be typed for OK to save.
                     Type(d, kModifyOldPasswordId, login_test::kTestPassword);
                     PostMessage(d, WMSG_COMMAND, DIALOG_ID_OK, 0);
                 }});
        EXPECT_TRUE(opened);
        EXPECT_EQ(Cell(tab, 0, 4), "00:00:00:00:00:2a");
        Steps().clear();
        said.clear();
        // Watches for an unexpected box: if one opened, its text would land in said and the box
        // would be closed, so the test would fail instead of hanging on it.
        Steps().push_back([&] { AnswerActiveBox(0, &said); });
        PostNextStep(live_);
        SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_REVERSE, 0);
        Pump();
        EXPECT_EQ(said, "") << "no rights dialog and no box for the administrator";
    });
}

} // namespace
} // namespace dialogs_test
