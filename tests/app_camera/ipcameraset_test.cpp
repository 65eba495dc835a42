// The IP camera edit dialog: the protocol rules at load and on a protocol
// change, the fields carried to the recorder and back, the checks made
// before anything is sent, the recorder's answers with their boxes and
// focus, and how it looks in both languages.
#include "app/camera/ipcameraset.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/core/stand_in.h"
#include "ipc_dialog_script.h"

namespace dialogs_test {
namespace {

using ov_test::MakeIpcRecord;

// Snapshot of the dialog's rows, read in a step while the dialog is open and compared after it has
// closed. Both ReadRows and the expected tables fill it by position, so a field added or moved
// here has to be added or moved in every one of those lists.
struct Rows {
    // Visibility of the address and device id rows; the tables below expect one of the two to be
    // shown and the other hidden, with the device id taking over for protocol 37.
    bool address, deviceId;
    // The texts are read from hidden rows too: after a change from 37 to 1 the device id row is
    // hidden but still expected to hold 34020000001320000099.
    std::string addressText, deviceIdText, port;
    bool portOn, channelPortOn, transferOn, userOn, passwordOn;
    int channelPort, transfer;
};

class IpcEditTest : public IpcDialogTest<ipcameraset_window> {
  protected:
    // Only meaningful inside a step of Run, because it reads the live controls. The initialisers
    // follow the order of the struct: two visibilities, three texts, five enabled flags, then the
    // two selected values.
    static Rows ReadRows() {
        return Rows{Shown(kIpcEditAddressId),       Shown(kIpcEditDeviceIdId),
                    Text(kIpcEditAddressId),        Text(kIpcEditDeviceIdId),
                    Text(kIpcEditPortId),           Enabled(kIpcEditPortId),
                    Enabled(kIpcEditChannelPortId), Enabled(kIpcEditTransferId),
                    Enabled(kIpcEditUserId),        Enabled(kIpcEditPasswordId),
                    Value(kIpcEditChannelPortId),   Value(kIpcEditTransferId)};
    }

    // Opens the dialog for one channel and plays the steps on it. The tests use channel 0 for a
    // new camera and the camera's own number otherwise, so channel 3 appears as D3. The result is
    // 1 after a save and 0 after a cancel.
    int Run(int channel, std::vector<Step> steps) {
        return DialogScriptTest::Run(
            std::move(steps), [channel](HWND host) { return ipcameraset_create(host, channel); });
    }
    // Gives the fake recorder a default port and user for each protocol the tests choose. The
    // values differ between protocols, so a field filled from the wrong entry shows up as a
    // mismatch.
    void SetUp() override {
        IpcDialogTest::SetUp();
        device_.defaults[1] = {8000, "admin"};
        device_.defaults[14] = {554, "root"};
        // The user field is disabled for protocol 37, yet the default name is still written into
        // it; the protocol change test expects to find "unused" there.
        device_.defaults[37] = {5060, "unused"};
        // Port 9000 must not appear in the dialog: a custom protocol shows port 0, while the user
        // name "custom" is taken from this entry.
        device_.defaults[130] = {9000, "custom"};
    }
};

// Uses EXPECT rather than ASSERT, so one run reports all the wrong rows of a case together; the
// caller's SCOPED_TRACE tells which case it was.
void ExpectRows(const Rows& got, const Rows& want) {
    EXPECT_EQ(got.address, want.address);
    EXPECT_EQ(got.deviceId, want.deviceId);
    EXPECT_EQ(got.addressText, want.addressText);
    EXPECT_EQ(got.deviceIdText, want.deviceIdText);
    EXPECT_EQ(got.port, want.port);
    EXPECT_EQ(got.portOn, want.portOn);
    EXPECT_EQ(got.channelPortOn, want.channelPortOn);
    EXPECT_EQ(got.transferOn, want.transferOn);
    EXPECT_EQ(got.userOn, want.userOn);
    EXPECT_EQ(got.passwordOn, want.passwordOn);
    EXPECT_EQ(got.channelPort, want.channelPort);
    EXPECT_EQ(got.transfer, want.transfer);
}

// Opens a stored camera and cancels at once, so what is read comes from loading alone, without a
// protocol change to fetch defaults.
TEST_F(IpcEditTest, TheProtocolRulesHoldAtLoad) {
    struct Case {
        // The arguments of MakeIpcRecord are address, protocol, management port, user name,
        // channel port and transfer mode. The protocol 37 entry keeps two things in its address:
        // the device id, then the IP address in parentheses.
        ipc_record stored;
        Rows want;
    } const cases[] = {
        {MakeIpcRecord("10.0.0.5", 1, 8000, "admin", 2, 6),
         {true, false, "10.0.0.5", "", "8000", true, true, true, true, true, 2, 6}},
        {MakeIpcRecord("34020000001320000099(10.0.0.7)", 37, 5060, "", 3, 5),
         {false, true, "10.0.0.7", "34020000001320000099", "5060", true, true, true, false, false,
          3, 5}},
        {MakeIpcRecord("10.0.0.8", 14, 554, "root", 4, 6),
         {true, false, "10.0.0.8", "", "554", false, true, true, true, true, 4, 6}},
        // A custom protocol shows port 0 whatever is stored.
        {MakeIpcRecord("10.0.0.9", 130, 9000, "custom", 7, 6),
         {true, false, "10.0.0.9", "", "0", false, false, false, true, true, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.protocol);
        device_.records[3] = c.stored;
        // The table's records carry no password of interest, so one is put into the fake's copy;
        // without it an empty password field would prove nothing.
        std::strcpy(device_.records[3].password, "secret");
        Rows got{};
        // The starting values are the opposite of what is expected below, so the checks fail if
        // the reading step never runs.
        std::string password = "x", number;
        bool cancelFocused = false, addType = true;
        Run(3, {[&] {
                    got = ReadRows();
                    password = Text(kIpcEditPasswordId);
                    number = Text(kIpcEditNumberId);
                    cancelFocused = Focused(DIALOG_ID_CANCEL);
                    // The test is whether the control exists at all, not whether it is visible:
                    // the adding method belongs to a new camera, and channel 3 is an existing one.
                    addType = IsWindow(Item(kIpcEditAddTypeId));
                },
                Command(DIALOG_ID_CANCEL)});
        ExpectRows(got, c.want);
        EXPECT_EQ(password, ""); // never filled from the record
        EXPECT_EQ(number, "D3");
        EXPECT_TRUE(cancelFocused);
        EXPECT_FALSE(addType);
    }
}

// Opens a stored camera, picks a protocol and reads the rows after the change. Port and user have
// to come from the recorder's defaults, while channel port and transfer mode keep their stored
// values unless the chosen protocol is custom.
TEST_F(IpcEditTest, TheProtocolRulesHoldOnEveryChange) {
    struct Case {
        ipc_record stored;
        // Serves both as the value picked in the protocol box and as the key of the defaults
        // request counted below.
        int chosen;
        Rows want;
        // Kept apart from Rows because the name comes from the defaults. The second case stores an
        // empty user and picks the protocol it already has, and still ends with "unused".
        std::string user;
    } const cases[] = {
        // To 37 from another protocol: the default device id.
        {MakeIpcRecord("10.0.0.5", 1, 8000, "admin", 2, 6),
         37,
         {false, true, "10.0.0.5", "34020000001320000001", "5060", true, true, true, false, false,
          2, 6},
         "unused"},
        // To 37 on a camera stored with 37: its own id.
        {MakeIpcRecord("34020000001320000099(10.0.0.7)", 37, 5060, "", 3, 5),
         37,
         {false, true, "10.0.0.7", "34020000001320000099", "5060", true, true, true, false, false,
          3, 5},
         "unused"},
        // From 37 to another protocol: the address between the parentheses.
        {MakeIpcRecord("34020000001320000099(10.0.0.7)", 37, 5060, "", 3, 5),
         1,
         {true, false, "10.0.0.7", "34020000001320000099", "8000", true, true, true, true, true, 3,
          5},
         "admin"},
        {MakeIpcRecord("10.0.0.8", 1, 8000, "admin", 4, 6),
         14,
         {true, false, "10.0.0.8", "", "554", false, true, true, true, true, 4, 6},
         "root"},
        {MakeIpcRecord("10.0.0.9", 1, 8000, "admin", 7, 6),
         130,
         {true, false, "10.0.0.9", "", "0", false, false, false, true, true, 1, 0},
         "custom"},
        // Back from a custom protocol: every row is open again.
        {MakeIpcRecord("10.0.0.9", 130, 0, "admin", 1, 0),
         1,
         {true, false, "10.0.0.9", "", "8000", true, true, true, true, true, 1, 0},
         "admin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.protocol) + " -> " + std::to_string(c.chosen));
        device_.records[5] = c.stored;
        // Protocols 37 and 1 are each chosen by two cases, so requests left from an earlier case
        // would spoil the count of one.
        device_.calls.clear();
        Rows got{};
        std::string user;
        Run(5, {Choose(kIpcEditProtocolId, c.chosen),
                [&] {
                    got = ReadRows();
                    user = Text(kIpcEditUserId);
                },
                Command(DIALOG_ID_CANCEL)});
        ExpectRows(got, c.want);
        EXPECT_EQ(user, c.user);
        // The count covers the run from opening to cancel, so loading the camera and choosing the
        // protocol may together ask for these defaults just once, even when the chosen protocol is
        // the stored one.
        EXPECT_EQ(device_.Count("defaults " + std::to_string(c.chosen)), 1);
    }
}

// Three runs on channel 2 that build on each other: each save becomes the record that the next run
// loads, so their order matters.
TEST_F(IpcEditTest, TheFieldsGoToTheRecorderAndTheRestOfTheRecordStays) {
    ipc_record stored = MakeIpcRecord("10.0.0.5", 1, 8000, "admin", 2, 6);
    std::strcpy(stored.password, "stored-pass");
    // A marker that must survive the save. It would be lost if the dialog built a fresh record
    // instead of changing the one it had read.
    stored.reserved129[10] = 0x5A; // bytes the dialog does not own
    // Nonzero on purpose: the save has to write 0 here, which could not be told from an untouched
    // field if it started as 0.
    stored.after_password = 9;
    device_.records[2] = stored;
    // Each typed or chosen value differs from the stored one, for example port 8080 against 8000
    // and channel port 4 against 2, so a field that is not carried over is noticed.
    const int code = Run(2, {Type(kIpcEditAddressId, "192.168.1.64"), Type(kIpcEditPortId, "8080"),
                             Choose(kIpcEditChannelPortId, 4), Choose(kIpcEditTransferId, 5),
                             Type(kIpcEditUserId, "operator"), Command(DIALOG_ID_OK)});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(device_.Count("write 2"), 1);
    // A reference to the fake's latest written record, not a copy. The next save changes what it
    // shows, so the checks through it stand before the second run.
    const ipc_record& w = device_.last_written;
    EXPECT_STREQ(w.address, "192.168.1.64");
    EXPECT_EQ(w.protocol, 1);
    EXPECT_EQ(w.manage_port, 8080);
    EXPECT_EQ(w.channel_port, 4);
    EXPECT_EQ(w.transfer_mode, 5);
    EXPECT_STREQ(w.user_name, "operator");
    EXPECT_EQ(w.add_type, kAddTypeManual);
    EXPECT_EQ(w.after_password, 0);
    EXPECT_EQ(w.reserved129[10], 0x5A);
    // An empty password field keeps the stored password.
    EXPECT_STREQ(w.password, "stored-pass");

    // Read back, the dialog shows what was saved; a typed password replaces the stored one.
    Rows got{};
    // The rows are read before the password is typed, so they show what loading the saved record
    // gives.
    Run(2,
        {[&] { got = ReadRows(); }, Type(kIpcEditPasswordId, "new-pass-1"), Command(DIALOG_ID_OK)});
    EXPECT_EQ(got.addressText, "192.168.1.64");
    EXPECT_EQ(got.port, "8080");
    EXPECT_EQ(got.channelPort, 4);
    EXPECT_EQ(got.transfer, 5);
    EXPECT_STREQ(device_.last_written.password, "new-pass-1");

    // A protocol-37 camera stores its device id in the address field.
    Run(2, {Choose(kIpcEditProtocolId, 37), Type(kIpcEditDeviceIdId, "34020000001320000042"),
            Command(DIALOG_ID_OK)});
    // The id is sent alone, without the parentheses and IP address that the loaded protocol 37
    // records have in the same field.
    EXPECT_STREQ(device_.last_written.address, "34020000001320000042");
    EXPECT_EQ(device_.last_written.protocol, 37);
}

// Each case spoils one field of a valid camera and presses OK. The dialog has to show the matching
// text, put the focus on the bad field, stay open and send no write.
TEST_F(IpcEditTest, WrongFieldsAreRefusedBeforeAnyRequest) {
    struct Case {
        const char* name;
        // The device id cases choose protocol 37 first, because under the stored protocol 1 that
        // row is hidden and its content would not be the field being checked.
        std::vector<Step> edits;
        // Section and key name the caption that the box has to contain.
        const char* section;
        const char* key;
        intptr_t focus;
    } const cases[] = {
        {"empty address",
         {Type(kIpcEditAddressId, "")},
         "ipcameraset",
         "ipaddr",
         kIpcEditAddressId},
        {"empty device id",
         {Choose(kIpcEditProtocolId, 37), Type(kIpcEditDeviceIdId, "")},
         "ipcameraset",
         "deviceid",
         kIpcEditDeviceIdId},
        {"device id beyond ASCII",
         {Choose(kIpcEditProtocolId, 37), Type(kIpcEditDeviceIdId, "3402\xb2\xe2")},
         "netset",
         "sip_serverid_err",
         kIpcEditDeviceIdId},
        {"port 0", {Type(kIpcEditPortId, "0")}, "cameraset", "mgport", kIpcEditPortId},
        {"port 65536", {Type(kIpcEditPortId, "65536")}, "cameraset", "mgport", kIpcEditPortId},
        {"no port", {Type(kIpcEditPortId, "")}, "cameraset", "mgport", kIpcEditPortId},
    };
    // The port cases stand on the edges of the valid range 1 to 65535: 0 is just below it and
    // 65536 just above, and an empty field is refused with the same text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is valid and set again for each case, so a refusal can come only from the
        // case's own edits.
        device_.records[1] = MakeIpcRecord("10.0.0.5", 1, 8000, "admin", 1, 0);
        device_.calls.clear();
        std::string said;
        bool focused = false, open = false;
        // Copied because the table is const and the steps shared by all cases have to follow the
        // edits.
        std::vector<Step> steps = c.edits;
        // Focus and open state are read after the box has been answered, since the focus belongs
        // to the box while it is up. Cancel comes last and ends the run, which is why the result
        // below is 0.
        steps.insert(steps.end(), {Command(DIALOG_ID_OK), Answer(&said),
                                   [&] {
                                       focused = Focused(c.focus);
                                       open = IsOpenDialog(ipcameraset_window());
                                   },
                                   Command(DIALOG_ID_CANCEL)});
        EXPECT_EQ(Run(1, steps), 0);
        // A search rather than an equality, so the box may carry more text around the caption.
        EXPECT_NE(said.find(LayoutText(c.section, c.key)), std::string::npos) << said;
        EXPECT_TRUE(focused);
        EXPECT_TRUE(open);
        EXPECT_EQ(device_.Count("write"), 0);
    }
}

// The fields are valid here, so OK reaches the write and the fake answers with the case's result.
// Each failure shows its own box and leaves the dialog open.
TEST_F(IpcEditTest, TheRecordersAnswersShowTheirBoxAndFocus) {
    struct Case {
        int result;
        const char* section;
        const char* key;
        // 0 means the case expects no particular focus; only the address conflict, -4, sends the
        // user back to a field.
        intptr_t focus;
    } const cases[] = {
        {-14, "cameraset", "lanmismatch_hint", 0},
        {-5, "commons", "savefailed", 0},
        {-4, "cameraset", "ipcadd_conflict", kIpcEditAddressId},
        {-1, "cameraset", "used_hint", 0},
        {0x200010, "commons", "savefailed_code", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        device_.records[1] = MakeIpcRecord("10.0.0.5", 1, 8000, "admin", 1, 0);
        device_.write_result = c.result;
        std::string said;
        bool focused = true;
        // The final Cancel can work only if the dialog is still open after the box, so a result of
        // 0 also shows that the failed save did not close it.
        EXPECT_EQ(Run(1, {Command(DIALOG_ID_OK), Answer(&said),
                          [&] { focused = c.focus == 0 || Focused(c.focus); },
                          Command(DIALOG_ID_CANCEL)}),
                  0);
        const std::string text = LayoutText(c.section, c.key);
        // The caption for a result without its own text is a format that takes the code, so only
        // the part before the first '%' can be compared. A caption without '%' gives npos, and
        // substr then compares the whole text.
        EXPECT_EQ(said.substr(0, text.find('%')), text.substr(0, text.find('%')));
        EXPECT_TRUE(focused);
    }
    // -6 closes as a success, without a box.
    device_.write_result = -6;
    // The script has no Cancel and no answer to a box, so the dialog has to close by itself after
    // OK.
    EXPECT_EQ(Run(1, {Command(DIALOG_ID_OK)}), 1);
}

// Saving without the record that was read would lose the bytes the dialog does not own, so OK has
// to be refused when the read failed.
TEST_F(IpcEditTest, ACameraWhoseRecordCannotBeReadIsNotSavedOver) {
    device_.unreadable.insert(6);
    std::string said;
    // Address and port are typed with valid values so that the field checks pass and the refusal
    // comes from the failed read.
    EXPECT_EQ(Run(6, {Type(kIpcEditAddressId, "10.0.0.1"), Type(kIpcEditPortId, "8000"),
                      Command(DIALOG_ID_OK), Answer(&said), Command(DIALOG_ID_CANCEL)}),
              0);
    EXPECT_EQ(said, LayoutText("commons", "getcamerahint"));
    EXPECT_EQ(device_.Count("write"), 0);
}

// Channel 0 stands for the camera to be added. With plug and play its address and port are closed;
// choosing manual has to open them without reopening the dialog.
TEST_F(IpcEditTest, ANewCameraChoosesItsAddingMethod) {
    device_.records[0] = MakeIpcRecord("", 1, 8000, "admin", 1, 0);
    device_.records[0].add_type = kAddTypePlugAndPlay;
    bool rowShown = false, fieldsOff = false, fieldsOn = false;
    int addressY = 0, numberBottom = 0;
    // The first step reads the state as loaded, the second comes after the change, so the two
    // flags show the same controls before and after it.
    Run(0, {[&] {
                rowShown = Shown(kIpcEditAddTypeId);
                fieldsOff = !Enabled(kIpcEditAddressId) && !Enabled(kIpcEditPortId);
            },
            Choose(kIpcEditAddTypeId, kAddTypeManual),
            [&] {
                fieldsOn = Enabled(kIpcEditAddressId) && Enabled(kIpcEditPortId);
                RECT a{}, n{};
                // Both rectangles are in screen coordinates, so the address's top and the number's
                // bottom can be compared directly.
                GetWindowRect(Item(kIpcEditAddressId), &a);
                GetWindowRect(Item(kIpcEditNumberId), &n);
                addressY = a.top;
                numberBottom = n.bottom;
            },
            Command(DIALOG_ID_CANCEL)});
    EXPECT_TRUE(rowShown);
    EXPECT_TRUE(fieldsOff);
    EXPECT_TRUE(fieldsOn);
    // Below the adding method, which is below the number.
    EXPECT_GT(addressY, numberBottom);
    // An existing camera's rows close up where the adding method would be.
    device_.records[1] = MakeIpcRecord("10.0.0.5", 1, 8000, "admin", 1, 0);
    // Reuses addressY and numberBottom, so the comparison for the new camera has to be finished
    // before this run.
    Run(1, {[&] {
                RECT a{}, n{};
                GetWindowRect(Item(kIpcEditAddressId), &a);
                GetWindowRect(Item(kIpcEditNumberId), &n);
                addressY = a.top;
                numberBottom = n.bottom;
            },
            Command(DIALOG_ID_CANCEL)});
    // Equal values mean that the rows touch: the address starts exactly where the number row ends,
    // with no gap left for the absent adding method.
    EXPECT_EQ(addressY, numberBottom);
}

// Opening the custom protocol dialog and cancelling it must leave the selection alone, even if the
// list of protocols is filled again on return.
TEST_F(IpcEditTest, CustomProtocolsKeepTheChosenProtocol) {
    device_.records[1] = MakeIpcRecord("10.0.0.5", 14, 554, "root", 1, 0);
    int before = 0, after = 0;
    Run(1, {[&] { before = Value(kIpcEditProtocolId); }, Command(kIpcEditCustomProtocolsId),
            [&] {
                // The protocol dialog over the camera dialog: cancelled.
                HWND protocols = 0;
                // Walks all windows hosted by the camera dialog and keeps the last, which is the
                // one opened latest. The walk ends on either a null handle or HWND_INVALID.
                for (HWND h = GetFirstHosted(Dialog()); h && h != HWND_INVALID;
                     h = GetNextHosted(Dialog(), h))
                    protocols = h;
                // A failed ASSERT leaves only this lambda, so the later steps still run, but no
                // message is sent to a window that is not there.
                ASSERT_TRUE(protocols && IsDialog(protocols));
                // Sent, not posted, so the cancel has been handled before this step returns and
                // the next one reads the protocol.
                SendMessage(protocols, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            },
            [&] { after = Value(kIpcEditProtocolId); }, Command(DIALOG_ID_CANCEL)});
    EXPECT_EQ(before, 14);
    EXPECT_EQ(after, 14);
}

// Compares a picture of the dialog with a stored one for each language. The name in the table
// serves for the trace, the picture and the stored image.
TEST_F(IpcEditTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "ipcameraset_en"}, {2, "ipcameraset_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        UseChannels(4, 16);
        // Everything visible has to be fixed for a picture to match, so the channel counts and the
        // camera's values are set explicitly for each language.
        device_.records[3] = MakeIpcRecord("192.168.1.64", 1, 8000, "admin", 1, 0);
        ov_test::RgbImage image;
        Run(3, {Picture(c.name, &image), Command(DIALOG_ID_CANCEL)});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
