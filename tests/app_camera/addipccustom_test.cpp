// The custom adding dialog: its defaults, the protocol rules on a change, the
// add loop over a device's channels with the chooser (one channel and many,
// partly added, failures, Cancel), the continue box, the checks made before
// anything is sent, its place among the live view's pop-ups, and how it looks
// in both languages.
#include "app/camera/addipccustom.h"

#include <string>
#include <vector>

#include "app/camera/channoset.h"
#include "app/core/live_view_popups.h"
#include "ipc_dialog_script.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/text.h"

namespace dialogs_test {
namespace {

// Drives the dialog with a list of steps, run in order while it is open, against the fake device
// in device_. The tests set up the device's answers first, collect what they see into locals
// during the steps, and check those locals after the dialog has closed.
class AddIpcTest : public IpcDialogTest<addipccustom_window> {
  protected:
    void SetUp() override {
        IpcDialogTest::SetUp();
        reset_preview_popups();
        // The continue choice and the pop-up registrations live outside the dialog and outlast it,
        // so they are reset before and after each test; otherwise one test's choice would change
        // how the next one's dialog behaves.
        addipccustom_continue = 0;
        // Port and user per protocol number. The values differ from one protocol to the next, so a
        // field left over from the previous protocol shows up as a wrong value.
        device_.defaults[1] = {8000, "admin"};
        device_.defaults[14] = {554, "root"};
        device_.defaults[37] = {5060, ""};
        device_.defaults[130] = {9000, "custom"};
    }
    void TearDown() override {
        addipccustom_continue = 0;
        reset_preview_popups();
        IpcDialogTest::TearDown();
    }
    // Hides the base's Run so that a test passes only its steps; the dialog under test is created
    // here.
    int Run(std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps),
                                     [](HWND host) { return addipccustom_create(host); });
    }
    // The chooser's buttons, pressed from inside its loop.
    static Step Chooser(intptr_t id) {
        // The chooser's window is looked up when the step runs, since it does not exist yet when
        // the list of steps is built. The command is posted, not sent, so the step returns before
        // the chooser handles the button and closes.
        return [id] { PostMessage(channoset_window(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    static Step Add() { return Command(kAddIpcAddId); }
};

TEST_F(AddIpcTest, OpensWithItsDefaultsAsTheLiveViewsOtherPopup) {
    std::string port, user, password;
    // The flags and the transfer value start out opposite to what is expected, so the checks on
    // them fail if the step that reads them never runs.
    int protocol = 0, transfer = -1;
    bool address = false, deviceId = true, cancelFocused = false, registered = false;
    Run({[&] {
             address = Shown(kAddIpcAddressId);
             deviceId = Shown(kAddIpcDeviceIdId);
             protocol = Value(kAddIpcProtocolId);
             transfer = Value(kAddIpcTransferId);
             port = Text(kAddIpcPortId);
             user = Text(kAddIpcUserId);
             password = Text(kAddIpcPasswordId);
             cancelFocused = Focused(DIALOG_ID_CANCEL);
             registered = preview_popup_window(kPopupIpcInfo) == Dialog();
         },
         Command(DIALOG_ID_CANCEL)});
    EXPECT_TRUE(address);
    EXPECT_FALSE(deviceId);
    EXPECT_EQ(protocol, 1);
    EXPECT_EQ(transfer, 0);
    EXPECT_EQ(port, "8000");
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(password, "");
    EXPECT_TRUE(cancelFocused);
    EXPECT_TRUE(registered);
    // Closing must also free the pop-up's place, or the live view would go on holding a window
    // that is gone.
    EXPECT_EQ(preview_popup_window(kPopupIpcInfo), HWND_INVALID);
}

TEST_F(AddIpcTest, TheProtocolRulesHoldOnEveryChange) {
    // Each row gives the state expected after changing to that protocol. Protocol 14 shows port
    // 554 but locks the field; protocol 130 shows port 0 and not the device's default of 9000, and
    // also drops the transfer choice to 0.
    struct Case {
        int protocol;
        bool deviceIdRow;
        std::string deviceId, port, user;
        bool portOn, transferOn, loginOn;
        int transfer;
    } const cases[] = {
        {37, true, "34020000001320000001", "5060", "", true, true, false, 6},
        {14, false, "", "554", "root", false, true, true, 6},
        {130, false, "", "0", "custom", false, false, true, 0},
        {1, false, "", "8000", "admin", true, true, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        bool deviceIdRow = false, addressRow = true, portOn = false, transferOn = false,
             userOn = false, passwordOn = false;
        std::string deviceId, port, user;
        int transfer = -1;
        // The transfer is set to 6 before the protocol changes, so the result tells a kept choice
        // (6) from a reset one (0).
        Run({Choose(kAddIpcTransferId, 6), Choose(kAddIpcProtocolId, c.protocol),
             [&] {
                 deviceIdRow = Shown(kAddIpcDeviceIdId);
                 addressRow = Shown(kAddIpcAddressId);
                 deviceId = Text(kAddIpcDeviceIdId);
                 port = Text(kAddIpcPortId);
                 user = Text(kAddIpcUserId);
                 portOn = Enabled(kAddIpcPortId);
                 transferOn = Enabled(kAddIpcTransferId);
                 userOn = Enabled(kAddIpcUserId);
                 passwordOn = Enabled(kAddIpcPasswordId);
                 transfer = Value(kAddIpcTransferId);
             },
             Command(DIALOG_ID_CANCEL)});
        EXPECT_EQ(deviceIdRow, c.deviceIdRow);
        // The device ID row and the address row take turns: exactly one of them is shown for any
        // protocol.
        EXPECT_EQ(addressRow, !c.deviceIdRow);
        // The text is compared only where the row is shown; for the other protocols the empty
        // string in the table is not checked.
        if (c.deviceIdRow) EXPECT_EQ(deviceId, c.deviceId);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(user, c.user);
        EXPECT_EQ(portOn, c.portOn);
        EXPECT_EQ(transferOn, c.transferOn);
        EXPECT_EQ(userOn, c.loginOn);
        EXPECT_EQ(passwordOn, c.loginOn);
        EXPECT_EQ(transfer, c.transfer);
    }
}

TEST_F(AddIpcTest, EachChosenNewChannelOfTheDeviceBecomesACamera) {
    // Bit n of added stands for channel n + 1: 0b0101 marks channels 1 and 3 as present, which
    // leaves "add 2" and "add 4". In addResults each add takes the next result, so {0, -4, 0} lets
    // channel 1 through, fails on channel 2 and never reaches channel 3. A device of one channel
    // brings up no chooser, so those rows have no chooser steps.
    struct Case {
        const char* name;
        int channels;
        uint64_t added;
        int countResult;
        std::vector<int> addResults;
        std::vector<Step> chooser; // what is done in the chooser
        std::vector<std::string> adds;
        bool closed;
        const char* key; // the box shown, "" none
    } const cases[] = {
        {"one channel", 1, 0, 0, {}, {}, {"add 1"}, true, ""},
        // The device cannot be asked: taken as one channel; every add
        // succeeded, so the add succeeded.
        {"no answer", 0, 0, -1, {}, {}, {"add 1"}, true, ""},
        {"partly added", 4, 0b0101, 0, {}, {Chooser(DIALOG_ID_OK)}, {"add 2", "add 4"}, true, ""},
        {"all added", 2, 0b11, 0, {}, {Chooser(DIALOG_ID_OK)}, {}, false, ""},
        {"chooser cancelled", 4, 0, 0, {}, {Chooser(DIALOG_ID_CANCEL)}, {}, false, ""},
        {"nothing new checked",
         3,
         0b001,
         0,
         {},
         {[] {
              // The "all" box sits inside the scrolling area, not directly in the chooser, so the
              // area is asked for its handle.
              const HWND all =
                  static_cast<HWND>(SendMessage(GetDlgItem(channoset_window(), kChannoAreaId),
                                                SCROLLWND_GET_CONTROL, kChannoAllId, 0));
              SendMessage(all, BUTTON_SET_CHECK, 0, 0);
              // The click notice is sent by hand after the box is cleared, so that the chooser
              // reacts and clears the channel boxes too; OK then finds nothing to add.
              SendMessage(channoset_window(), WMSG_CONTAINER_CMD,
                          MAKEWPARAM(kChannoAllId, BUTTON_NOTE_CLICKED), static_cast<LPARAM>(all));
          },
          Chooser(DIALOG_ID_OK)},
         {},
         false,
         ""},
        {"a failure stops the loop",
         3,
         0,
         0,
         {0, -4, 0},
         {Chooser(DIALOG_ID_OK)},
         {"add 1", "add 2"},
         false,
         "ipcadd_conflict"},
        {"refused", 1, 0, 0, {-1}, {}, {"add 1"}, false, "used_hint"},
        {"bandwidth", 1, 0, 0, {-9}, {}, {"add 1"}, false, "netband_hint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One device_ serves all the rows, so the calls and records of the previous row are
        // dropped here; otherwise they would count towards this one.
        device_.calls.clear();
        device_.added.clear();
        device_.channel_count = c.channels;
        device_.added_mask = c.added;
        device_.channel_count_result = c.countResult;
        device_.add_results = c.addResults;
        std::string said;
        bool open = false;
        std::vector<Step> steps{Type(kAddIpcAddressId, "10.0.0.20"),
                                Type(kAddIpcPasswordId, "Secret12"), Add()};
        steps.insert(steps.end(), c.chooser.begin(), c.chooser.end());
        // A message box is answered only in rows that expect one, after the chooser's steps,
        // because it appears once an add has failed.
        if (*c.key) steps.push_back(Answer(&said));
        // Only a dialog that should stay open gets the probe and a Cancel. Where it closes by
        // itself there is nothing left to cancel, and open keeps its initial false, which is what
        // the check below expects.
        if (!c.closed)
            steps.insert(steps.end(),
                         {[&] { open = IsOpenDialog(Dialog()); }, Command(DIALOG_ID_CANCEL)});
        Run(steps);
        std::vector<std::string> adds;
        // Keeps just the add requests, in order, since the device also logs others such as the
        // channel query.
        for (const std::string& call : device_.calls)
            if (call.rfind("add ", 0) == 0) adds.push_back(call);
        EXPECT_EQ(adds, c.adds);
        EXPECT_EQ(open, !c.closed);
        if (*c.key) EXPECT_EQ(said, LayoutText("cameraset", c.key));
        // Every record the device took must carry the typed address and login together with
        // protocol 1's defaults. Rows without records pass through this loop unchecked; their adds
        // were compared above.
        for (const ipc_record& r : device_.added) {
            EXPECT_STREQ(r.address, "10.0.0.20");
            EXPECT_EQ(r.protocol, 1);
            EXPECT_EQ(r.manage_port, 8000);
            EXPECT_STREQ(r.user_name, "admin");
            // The length is capped at 16, so the text is read correctly even if the field has no
            // terminator. The check of after_password then shows that the copy did not run into
            // what follows.
            EXPECT_EQ(std::string(r.password, strnlen(r.password, 16)), "Secret12");
            EXPECT_EQ(r.after_password, 0);
        }
    }
}

TEST_F(AddIpcTest, ADeviceOfMoreThan64ChannelsOffersTheFirst64) {
    device_.channel_count = 70;
    int offered = 0;
    Run({Type(kAddIpcAddressId, "10.0.0.30"), Add(),
         [&] {
             const HWND area = GetDlgItem(channoset_window(), kChannoAreaId);
             // Counts boxes by asking for consecutive ids until one has no window. With 70
             // channels the ids at offsets 0 to 63 answer and offset 64 does not, which gives 64.
             while (IsWindow(static_cast<HWND>(
                 SendMessage(area, SCROLLWND_GET_CONTROL, kChannoFirstBoxId + offered, 0))))
                 ++offered;
         },
         Chooser(DIALOG_ID_OK)});
    EXPECT_EQ(offered, 64);
    EXPECT_EQ(device_.Count("add "), 64);
    // The last record shows that the adds ended at channel 64, which the count alone would not
    // prove.
    EXPECT_EQ(device_.added.back().channel_port, 64);
}

TEST_F(AddIpcTest, TheContinueBoxKeepsTheDialogOpenAndIsRemembered) {
    bool open = false, checkedAgain = false;
    std::string address;
    Run({[] {
             // Setting the check only changes the button's state; the command sent next is what
             // tells the dialog about it, as a real click would.
             SendMessage(Item(kAddIpcContinueId), BUTTON_SET_CHECK, 1, 0);
             SendMessage(Dialog(), WMSG_COMMAND, kAddIpcContinueId, 0);
         },
         Type(kAddIpcAddressId, "10.0.0.40"), Add(),
         [&] {
             open = IsOpenDialog(Dialog());
             address = Text(kAddIpcAddressId);
         },
         Command(DIALOG_ID_CANCEL)});
    EXPECT_TRUE(open);
    EXPECT_EQ(address, "10.0.0.40");
    EXPECT_EQ(device_.Count("add "), 1);
    EXPECT_EQ(addipccustom_continue, 1);
    // A second, newly created dialog must show the box checked, which proves that the choice
    // outlives the window.
    Run({[&] { checkedAgain = SendMessage(Item(kAddIpcContinueId), BUTTON_GET_CHECK, 0, 0) == 1; },
         Command(DIALOG_ID_CANCEL)});
    EXPECT_TRUE(checkedAgain);
}

TEST_F(AddIpcTest, WrongFieldsAreRefusedBeforeAnyRequest) {
    // Each row makes one field wrong and names the text expected in the box and the field that
    // must then have the focus. The ports 0 and 65536 lie just outside the valid range 1..65535,
    // and 65536 would wrap to 0 if it were cut to 16 bits before the check.
    struct Case {
        const char* name;
        std::vector<Step> edits;
        const char* section;
        const char* key;
        intptr_t focus;
    } const cases[] = {
        {"empty address", {Type(kAddIpcAddressId, "")}, "cameraset", "ipaddr", kAddIpcAddressId},
        {"empty device id",
         {Choose(kAddIpcProtocolId, 37), Type(kAddIpcDeviceIdId, "")},
         "cameraset",
         "ipaddr",
         kAddIpcDeviceIdId},
        {"device id beyond ASCII",
         {Choose(kAddIpcProtocolId, 37), Type(kAddIpcDeviceIdId, "3402\xb2\xe2")},
         "netset",
         "sip_serverid_err",
         kAddIpcDeviceIdId},
        {"port 0",
         {Type(kAddIpcAddressId, "10.0.0.1"), Type(kAddIpcPortId, "0")},
         "cameraset",
         "mgport",
         kAddIpcPortId},
        {"port 65536",
         {Type(kAddIpcAddressId, "10.0.0.1"), Type(kAddIpcPortId, "65536")},
         "cameraset",
         "mgport",
         kAddIpcPortId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_.calls.clear();
        std::string said;
        bool focused = false;
        std::vector<Step> steps = c.edits;
        // The focus is read after the box has been answered, because while it is open the focus is
        // not yet back in the dialog.
        steps.insert(steps.end(), {Add(), Answer(&said), [&] { focused = Focused(c.focus); },
                                   Command(DIALOG_ID_CANCEL)});
        Run(steps);
        // Looks for the text inside the message, not for equality, so the box may say more than
        // the hint itself.
        EXPECT_NE(said.find(LayoutText(c.section, c.key)), std::string::npos) << said;
        EXPECT_TRUE(focused);
        EXPECT_EQ(device_.Count("channels"), 0);
        EXPECT_EQ(device_.Count("add"), 0);
    }
}

TEST_F(AddIpcTest, WithEveryIpChannelInUseTheHintComesFirst) {
    UseChannels(4, 2);
    // Both of the two IP channels are taken. No address is typed either, so getting addmax_hint
    // and not the address message shows which check runs first.
    device_.used = {1, 2};
    std::string said;
    Run({Add(), Answer(&said), Command(DIALOG_ID_CANCEL)});
    EXPECT_EQ(said, LayoutText("cameraset", "addmax_hint"));
    EXPECT_EQ(device_.Count("channels"), 0);
    EXPECT_EQ(device_.Count("add"), 0);
}

// The found-device list shows its columns up to "MAC Address" whole, each
// header in its column; the ones after come in by scrolling.
TEST_F(AddIpcTest, TheListShowsItsColumnsUpToTheMacAddressWhole) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language == 1 ? "en" : "zh");
        RestartIn(language);
        UseChannels(4, 16);
        int client = 0, macEnd = 0;
        std::vector<std::string> cut;
        Run({[&] {
                 const HWND list = GetDlgItem(Dialog(), kAddIpcListId);
                 RECT rc{};
                 GetClientRect(list, &rc);
                 client = rc.right - rc.left;
                 const HDC dc = GetClientDC(list);
                 // Text widths depend on the selected font, so the list's own font is selected
                 // before measuring.
                 SelectFont(dc, GetWindowFont(list));
                 const int count =
                     static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0));
                 int x = 0;
                 // Here x is the left edge of column i. The loop ends at the first column that
                 // starts at or beyond the client's right edge, so columns reached only by
                 // scrolling are not measured.
                 for (int i = 0; i < count && x < client; ++i) {
                     char text[64] = {};
                     ListViewColumnRecord c{};
                     c.headerText = text;
                     // One byte fewer than the buffer, which leaves room for the terminator.
                     c.textMax = sizeof text - 1;
                     SendMessage(list, LISTVIEW_GET_COLUMN, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&c));
                     x += c.width;
                     SIZE size{};
                     GetTextExtent(dc, text, -1, &size);
                     // In a column 100 wide a header of up to 92 fits, and one of 93 counts as
                     // cut.
                     if (size.cx + 8 > c.width) cut.push_back(text); // 4 free each side
                     if (std::string(text) == LayoutText("addipccustom", "list_sipcmac"))
                         macEnd = x;
                 }
                 ReleaseDC(dc);
             },
             Command(DIALOG_ID_CANCEL)});
        // If the column is never found macEnd stays 0, and the comparison with the client width
        // would pass without proving anything.
        EXPECT_GT(macEnd, 0);
        EXPECT_LE(macEnd, client) << "the MAC address column runs past the list's edge";
        // front() is evaluated only when the check fails, and the list then has at least one
        // entry.
        EXPECT_TRUE(cut.empty()) << "headers cut: " << cut.front();
    }
}

TEST_F(AddIpcTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "addipccustom_en"}, {2, "addipccustom_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        UseChannels(4, 16);
        ov_test::RgbImage image;
        // The picture is taken while the dialog is open, with an address typed in, and is compared
        // with the stored image after it closes.
        Run({Type(kAddIpcAddressId, "192.168.1.64"), Picture(c.name, &image),
             Command(DIALOG_ID_CANCEL)});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
