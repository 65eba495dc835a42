// The IP camera advanced settings sheet: its tabs per mode and camera, the
// network tab's checks and answers, the password tab's checks, answers and
// validated flag, and how both tabs look in both languages.
#include "app/camera/ipcadvset.h"

#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "ipc_dialog_script.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"

namespace dialogs_test {
namespace {

// The sheet is asked anew on each call, because the answer changes with the tab. The fields and
// buttons are children of the page, so looking them up in the dialog itself would not find them.
HWND ActivePage() {
    return static_cast<HWND>(
        SendMessage(GetDlgItem(ipcadvset_window(), kPageSheetId), SHEET_GET_ACTIVE_PAGE, 0, 0));
}

class IpcAdvancedTest : public IpcDialogTest<ipcadvset_window> {
  protected:
    void SetUp() override {
        IpcDialogTest::SetUp();
        // The simulator's write counters are not part of the fixture. Clearing them here keeps
        // requests from an earlier test out of this one's counts.
        sim_reset_camera_write_calls();
    }
    // Mode 0 opens the sheet with the network and password tabs, mode 1 with the password tab
    // alone. The camera is an IP channel number counted from 1.
    int Run(int mode, int camera, std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps), [mode, camera](HWND host) {
            return ipcadvset_create(mode, host, camera);
        });
    }
    static HWND PageItem(intptr_t id) { return GetDlgItem(ActivePage(), id); }
    // Sets the text and then sends the typed notification itself, so the page reacts as it does to
    // the keyboard, for instance by enabling Apply again. Only the pointer is captured, so the
    // text must live until the step has run.
    static Step Set(intptr_t id, const char* text) {
        return [id, text] {
            SetWindowText(PageItem(id), text);
            SendMessage(ActivePage(), WMSG_COMMAND, MAKEWPARAM(id, EDIT_NOTE_TYPED),
                        static_cast<LPARAM>(PageItem(id)));
        };
    }
    // Posted, so the step ends at once. OK and Apply may open a message box, and a sent command
    // would not return until that box was answered, which is the job of the next step.
    static Step Press(intptr_t id) {
        return [id] { PostMessage(ActivePage(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    static Step ToPasswordTab() {
        return
            [] { SendMessage(GetDlgItem(Dialog(), kPageSheetId), SHEET_SET_ACTIVE_INDEX, 1, 0); };
    }
    // Takes the place of the fixture's general Answer and looks for the box over the sheet. The
    // text goes to said; a null said is passed where the text does not matter.
    static Step Answer(std::string* said) {
        return [said] { AnswerBoxOver(Dialog(), 0, said); };
    }
};

TEST_F(IpcAdvancedTest, TheTabsFollowTheModeAndTheCamerasChannel) {
    // A camera's overall channel is its number plus the 4 analog channels, so camera 12 is channel
    // 16 and camera 13 is channel 17. In mode 0 that last step disables both tabs, while in mode 1
    // the password tab stays enabled for the same camera.
    struct Case {
        int mode;
        int camera;
        int tabs;
        bool noTabRow;
        bool enabled;
    } const cases[] = {
        {0, 3, 2, false, true},   // channel 7
        {0, 12, 2, false, true},  // channel 16
        {0, 13, 2, false, false}, // channel 17: neither tab
        {1, 3, 1, true, true},    {1, 13, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.camera));
        int tabs = 0;
        bool noTabRow = false, enabled = false;
        std::string number, title;
        Run(c.mode, c.camera,
            {[&] {
                 const HWND sheet = GetDlgItem(Dialog(), kPageSheetId);
                 tabs = static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0));
                 noTabRow = (GetWindowStyle(sheet) & SHEET_STYLE_NO_TABS) != 0;
                 char text[32] = {};
                 // With both tabs disabled the sheet has moved on to the last.
                 GetWindowText(GetDlgItem(ActivePage(), c.mode == 0 && c.enabled ? kIpcAdvNumberId
                                                                                 : kIpcPwdNumberId),
                               text, sizeof text);
                 number = text;
                 // A disabled tab cannot be chosen.
                 enabled = SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, c.tabs - 1, 0) == 0;
             },
             [] { SendMessage(Dialog(), WMSG_CLOSE, 0, 0); }});
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(noTabRow, c.noTabRow);
        // The sheet answers 0 when it accepts the tab. The tab tried is the last one, index 1 in
        // mode 0 and index 0 in mode 1.
        EXPECT_EQ(enabled, c.enabled);
        // The page shows the IP number and not the overall channel: camera 3 reads D3 although it
        // is channel 7.
        EXPECT_EQ(number, "D" + std::to_string(c.camera));
    }
}

// Each row has one bad field. The lowest port allowed depends on the device's port mode: 1999 is a
// valid port in mode 0 but is refused in mode 1, where ports start at 2000.
TEST_F(IpcAdvancedTest, TheNetworkTabChecksItsFieldsBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char* address;
        const char* port;
        uint16_t portMode;
        const char* key;
        std::string minimum;
        intptr_t focus;
    } const cases[] = {
        {"empty address", "", "8000", 0, "ipaddr", "", kIpcAdvAddressId},
        {"port 0", "10.0.0.9", "0", 0, "mgport", "1", kIpcAdvPortId},
        {"port 65536", "10.0.0.9", "65536", 0, "mgport", "1", kIpcAdvPortId},
        {"port 1999 in the high mode", "10.0.0.9", "1999", 1, "mgport", "2000", kIpcAdvPortId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The double lives for the whole test, so calls and port mode are set anew for each row.
        device_.calls.clear();
        device_.port_mode = c.portMode;
        std::string said;
        bool focused = false;
        EXPECT_EQ(
            Run(0, 2,
                {Set(kIpcAdvAddressId, c.address), Set(kIpcAdvPortId, c.port), Press(DIALOG_ID_OK),
                 Answer(&said), [&] { focused = GetFocusChild(ActivePage()) == PageItem(c.focus); },
                 Press(DIALOG_ID_CANCEL)}),
            0);
        // The message is searched and not compared whole, because the port message also carries
        // the allowed range, whose minimum is checked next.
        EXPECT_NE(said.find(LayoutText("ipcadvset", c.key)), std::string::npos) << said;
        if (!c.minimum.empty()) EXPECT_NE(said.find(c.minimum), std::string::npos) << said;
        EXPECT_TRUE(focused);
        // The refusal has to come before anything is sent: a request that reached the camera could
        // already have changed its address.
        EXPECT_EQ(device_.Count("network"), 0);
    }
}

TEST_F(IpcAdvancedTest, TheNetworkTabSendsAndReportsTheAnswer) {
    // The middleware refuses: the camera is reported unreachable.
    set_ipc_device(nullptr);
    std::string said;
    EXPECT_EQ(Run(0, 2,
                  {Set(kIpcAdvAddressId, "10.0.0.9"), Set(kIpcAdvPortId, "8000"),
                   Press(DIALOG_ID_OK), Answer(&said), Press(DIALOG_ID_CANCEL)}),
              0);
    EXPECT_EQ(said, LayoutText("cameraset", "used_hint"));
    // The request did go out once. This tells a refusal by the middleware from a field check that
    // stopped before sending.
    EXPECT_EQ(sim_camera_write_calls(SIM_WRITE_IPC_NETWORK), 1);
    // From here this second double answers in place of the middleware, so its own calls are looked
    // at and not those of device_.
    ov_test::IpcCameraDouble device;
    // Taken: the restart box, then OK closes with 1; Apply keeps the sheet.
    bool applyOff = false;
    // Apply sends and keeps the sheet open, then OK sends again and closes with 1. The text is
    // taken from Apply's box, and the box after OK is only dismissed.
    EXPECT_EQ(
        Run(0, 2,
            {Set(kIpcAdvAddressId, "10.0.0.9"), Set(kIpcAdvPortId, "8000"), Press(kPageApplyId),
             Answer(&said), [&] { applyOff = !IsWindowEnabled(PageItem(kPageApplyId)); },
             Press(DIALOG_ID_OK), Answer(nullptr)}),
        1);
    EXPECT_EQ(said, LayoutText("alarmset", "ipcreboot"));
    EXPECT_TRUE(applyOff);
    // Two equal requests, one from Apply and one from OK: the network tab does not skip the second
    // although nothing was edited in between.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"network 2 10.0.0.9:8000", "network 2 10.0.0.9:8000"}));
    // Each refusal code has its own text. The sheet stays open after the box, so every run needs
    // the Cancel at its end.
    struct Case {
        int code;
        const char* section;
        const char* key;
    } const answers[] = {{-14, "cameraset", "lanmismatch_hint"},
                         {-5, "commons", "savefailed"},
                         {-4, "cameraset", "ipcadd_conflict"}};
    for (const Case& c : answers) {
        SCOPED_TRACE(c.code);
        device.network_result = c.code;
        Run(0, 2,
            {Set(kIpcAdvAddressId, "10.0.0.9"), Set(kIpcAdvPortId, "8000"), Press(DIALOG_ID_OK),
             Answer(&said), Press(DIALOG_ID_CANCEL)});
        EXPECT_EQ(said, LayoutText(c.section, c.key));
    }
}

// The rows follow the order of the checks: a new password is there, its level is enough, the
// confirmation matches, and only then the camera is asked. The weak row also has a confirmation
// that differs, so its text proves that the level comes first.
TEST_F(IpcAdvancedTest, ThePasswordTabRefusesInItsOrder) {
    struct Case {
        const char* name;
        const char* old;
        const char* fresh;
        const char* confirm;
        int level;
        int result;
        const char* section;
        const char* key;
        intptr_t focus;
        bool emptied;
    } const cases[] = {
        {"empty", "Old12345", "", "", 1, 0, "ipcadvset", "passwdnull", kIpcPwdNewId, false},
        // The level is checked before the confirmation.
        {"weak", "Old12345", "abcdefgh", "other", 0, 0, "ipcadvset", "passwdinvalid", kIpcPwdNewId,
         false},
        {"mismatch", "Old12345", "Abcd1234", "Abcd1235", 1, 0, "ipcadvset", "passwdmismatch",
         kIpcPwdConfirmId, true},
        {"wrong current", "Old12345", "Abcd1234", "Abcd1234", 1, -10, "ipcadvset", "passwdfail",
         kIpcPwdOldId, true},
        {"unreachable", "Old12345", "Abcd1234", "Abcd1234", 1, -1, "cameraset", "used_hint", 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_.calls.clear();
        device_.password_level = c.level;
        device_.password_result = c.result;
        std::string said;
        // Where a row names no field to focus, the step below returns early, and focused keeps
        // this true so that the check after the run still holds.
        bool focused = true, emptied = false;
        EXPECT_EQ(Run(1, 2,
                      {Set(kIpcPwdOldId, c.old), Set(kIpcPwdNewId, c.fresh),
                       Set(kIpcPwdConfirmId, c.confirm), Press(DIALOG_ID_OK), Answer(&said),
                       [&] {
                           if (!c.focus) return;
                           focused = GetFocusChild(ActivePage()) == PageItem(c.focus);
                           emptied = GetWindowTextLength(PageItem(c.focus)) == 0;
                       },
                       Press(DIALOG_ID_CANCEL)}),
                  0);
        EXPECT_EQ(said, LayoutText(c.section, c.key));
        EXPECT_TRUE(focused);
        // A field can be empty for two reasons: the dialog cleared it after the refusal, or the
        // row typed nothing as the new password. The second is not a clearing but gives the same
        // length of 0.
        if (c.focus) EXPECT_EQ(emptied, c.emptied || c.fresh[0] == '\0');
        // The rows with a result other than 0 are the two in which the camera is asked and
        // refuses. The first three stop at a check in the dialog, so no request may be counted.
        EXPECT_EQ(device_.Count("password"), c.result != 0 ? 1 : 0);
    }
}

// With no double in place the middleware rates the password. "abcdefgh" is too weak and nothing is
// sent, while "Abcd1234" passes, is sent once and is then reported as unreachable.
TEST_F(IpcAdvancedTest, TheMiddlewareRatesThePasswordAndRefusesTheChange) {
    set_ipc_device(nullptr);
    struct Case {
        const char* fresh;
        const char* key;
        int sent;
    } const cases[] = {{"abcdefgh", "passwdinvalid", 0}, {"Abcd1234", "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fresh);
        // The counter adds up over runs, so it is cleared for each row to make sent the count of
        // that row alone.
        sim_reset_camera_write_calls();
        std::string said;
        Run(1, 2,
            {Set(kIpcPwdOldId, "Old12345"), Set(kIpcPwdNewId, c.fresh),
             Set(kIpcPwdConfirmId, c.fresh), Press(DIALOG_ID_OK), Answer(&said),
             Press(DIALOG_ID_CANCEL)});
        EXPECT_EQ(said,
                  *c.key ? LayoutText("ipcadvset", c.key) : LayoutText("cameraset", "used_hint"));
        EXPECT_EQ(sim_camera_write_calls(SIM_WRITE_IPC_PASSWORD), c.sent);
    }
}

TEST_F(IpcAdvancedTest, EveryPasswordEditAsksForTheCheckAgain) {
    // Applied once: OK closes without a second request.
    EXPECT_EQ(Run(1, 2,
                  {Set(kIpcPwdOldId, "Old12345"), Set(kIpcPwdNewId, "Abcd1234"),
                   Set(kIpcPwdConfirmId, "Abcd1234"), Press(kPageApplyId), Press(DIALOG_ID_OK)}),
              1);
    EXPECT_EQ(device_.Count("password"), 1);
    // An edit of any field after Apply, the new password's too, checks again.
    const intptr_t fields[] = {kIpcPwdOldId, kIpcPwdNewId, kIpcPwdConfirmId};
    // An edit after Apply takes the mark away, so OK sends a second request. The new password and
    // its confirmation are retyped with the same text, as they must still match; the typed
    // notification alone counts as an edit. The current password does change.
    for (intptr_t field : fields) {
        SCOPED_TRACE(field);
        device_.calls.clear();
        bool applyOn = false;
        EXPECT_EQ(
            Run(1, 2,
                {Set(kIpcPwdOldId, "Old12345"), Set(kIpcPwdNewId, "Abcd1234"),
                 Set(kIpcPwdConfirmId, "Abcd1234"), Press(kPageApplyId),
                 Set(field, field == kIpcPwdOldId ? "Old54321" : "Abcd1234"),
                 [&] { applyOn = IsWindowEnabled(PageItem(kPageApplyId)); }, Press(DIALOG_ID_OK)}),
            1);
        // The edit has to enable Apply again as well, because there is now something to send.
        EXPECT_TRUE(applyOn);
        EXPECT_EQ(device_.Count("password"), 2);
    }
}

TEST_F(IpcAdvancedTest, TheFieldsTakeTheirLimits) {
    int port = 0, address = 0;
    std::vector<int> passwords;
    // PageItem looks only in the active page, so the network limits are read first and the
    // password limits after the tab has been changed.
    Run(0, 2,
        {[&] {
             port = static_cast<int>(SendMessage(PageItem(kIpcAdvPortId), EDIT_GET_LIMIT, 0, 0));
             address =
                 static_cast<int>(SendMessage(PageItem(kIpcAdvAddressId), EDIT_GET_LIMIT, 0, 0));
         },
         ToPasswordTab(),
         [&] {
             for (intptr_t id : {kIpcPwdOldId, kIpcPwdNewId, kIpcPwdConfirmId})
                 passwords.push_back(
                     static_cast<int>(SendMessage(PageItem(id), EDIT_GET_LIMIT, 0, 0)));
         },
         Press(DIALOG_ID_CANCEL)});
    // Five characters are just enough for the highest port, 65535. A number such as 99999 still
    // fits, so the limit does not replace the range check.
    EXPECT_EQ(port, 5);
    EXPECT_EQ(address, 64);
    EXPECT_EQ(passwords, (std::vector<int>{16, 16, 16}));
}

TEST_F(IpcAdvancedTest, LooksLikeARecorderSheetInBothLanguages) {
    struct Case {
        int language;
        const char* net;
        const char* pwd;
    } const cases[] = {{1, "ipcadvset_net_en", "ipcadvset_pwd_en"},
                       {2, "ipcadvset_net_zh", "ipcadvset_pwd_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        RestartIn(c.language);
        // The channel counts are set again after the restart and before the sheet opens, since
        // they decide which tabs are enabled.
        UseChannels(4, 16);
        ov_test::RgbImage net, pwd;
        // Both pictures come from one run, with the tab changed in between. They are compared only
        // after the sheet has closed.
        Run(0, 2,
            {Picture(c.net, &net), ToPasswordTab(), Picture(c.pwd, &pwd), Press(DIALOG_ID_CANCEL)});
        ov_test::ExpectMatchesGolden(c.net, net);
        ov_test::ExpectMatchesGolden(c.pwd, pwd);
    }
}

} // namespace
} // namespace dialogs_test
