// The e-mail, FTP, SNMP and SIP tabs of the network page as System ->
// Network opens them, over a recorder that records the writes: what each
// checks, in which order, what it writes over the stored record and how it
// reports a refusal.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/network/netsvc_tabs.h"
#include "ov/ctrl/static.h"
#include "ov/msgbox.h"
#include "ov/sysres.h"
#include "tests/app_network/netsvc_fixture.h"

namespace netsvc_test {
namespace {

// ---- E-mail

constexpr intptr_t kAuth = 20346, kUser = 20347, kPassword = 20348, kServer = 20349, kPort = 20350,
                   kSsl = 20351, kSender = 20353, kReceiver = 20354, kReceiverName = 20355,
                   kReceiverAddress = 20356, kAttach = 20357, kInterval = 20358, kTest = 20359;

class EmailTabTest : public NetsvcTest {};

// Every refused case spoils one field and names the box that must get the focus. Without
// authentication an empty user passes, as "no server" shows by stopping at the server instead.
// Ports 1 and 65535 pass while 0 and 65536 do not. "a@@b" is accepted as a sender but "@b" is not,
// and an empty shown receiver is enough when another one, here receiver 3, has an address.
TEST_F(EmailTabTest, TheTestChecksEveryFieldInOrder) {
    struct Case {
        const char* name;
        bool auth;
        const char* user;
        const char* server;
        const char* port;
        const char* sender;
        const char* receiver; // the shown receiver's address
        const char* other;    // receiver 3's stored address
        int focus;            // 0: the test mail went out
        int answer = -1;
    } const cases[] = {
        {"no user", true, "", "mail.example.org", "25", "a@b", "c@d", "", kUser},
        {"no server", false, "", "", "25", "a@b", "c@d", "", kServer},
        {"port 0", false, "", "mail.example.org", "0", "a@b", "c@d", "", kPort},
        {"port 65536", false, "", "mail.example.org", "65536", "a@b", "c@d", "", kPort},
        {"no sender", false, "", "mail.example.org", "25", "", "c@d", "", kSender},
        {"sender @", false, "", "mail.example.org", "25", "@b", "c@d", "", kSender},
        {"bad receiver", false, "", "mail.example.org", "25", "a@b", "c d@e", "", kReceiverAddress},
        {"no receiver", false, "", "mail.example.org", "25", "a@b", "", "", kReceiverAddress},
        {"another receiver", false, "", "mail.example.org", "1", "a@@b", "", "x@y", 0},
        {"sent", true, "me", "mail.example.org", "65535", "a@b", "c@d", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is reset for each case and filled before the tab opens, so that the tab
        // starts from this case's values and not the last one's.
        Double().email = email_config{};
        strcpy(Double().email.receivers[2].address, c.other);
        Double().test_mail_answer = c.answer;
        WithTab("tab_netset_email", [&](HWND tab) {
            Click(tab, kAuth, c.auth);
            Type(tab, kUser, c.user);
            Type(tab, kServer, c.server);
            Type(tab, kPort, c.port);
            Type(tab, kSender, c.sender);
            Type(tab, kReceiverAddress, c.receiver);
            // Cleared after the typing, so that only what the test button causes is counted.
            Double().writes.clear();
            const auto boxes = Boxes([&] { Command(tab, kTest); });
            ASSERT_EQ(boxes.size(), 1u);
            // A refusal shows its one box, sends nothing and puts the focus on the offending
            // field. The return leaves only this lambda, and the loop goes on with the next case.
            if (c.focus) {
                EXPECT_TRUE(Double().writes.empty());
                EXPECT_EQ(Focused(tab), c.focus);
                return;
            }
            EXPECT_EQ(Double().writes, std::vector<std::string>{"test mail"});
            EXPECT_EQ(boxes[0], Caption("netset", c.answer == 0 ? "sendsuccess" : "sendfail"));
            // SetUp lowered this flag, so a raised one here would come from the tab's own work.
            EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        });
    }
}

// The system icon a box shows: its index among the large system icons, -1
// for none.
int IconOf(HWND box) {
    for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h)) {
        const char* cls = GetClassName(h);
        // The class name is compared without regard to case. The static's type is a number within
        // the masked bits, not a single flag, so it is compared for equality.
        if (!cls || strcasecmp(cls, STATIC_CLASS_NAME) != 0 ||
            (GetWindowStyle(h) & STATIC_TYPE_MASK) != STATIC_TYPE_ICON)
            continue;
        const auto image = static_cast<HICON>(SendMessage(h, STATIC_GET_IMAGE, 0, 0));
        // A static without an image is passed over, since a null handle could otherwise match an
        // empty entry of the icon table.
        for (int i = 0; i < SYSTEM_ICON_COUNT; ++i)
            if (image && LargeSystemIcon[i] == image) return i;
    }
    return -1;
}

// Whether the test mail went out or not, its box is information.
TEST_F(EmailTabTest, TheTestMailsAnswerIsInformationEitherWay) {
    // One success and two different failures; the text differs between them, but the icon must
    // not.
    for (const int answer : {0, -1, 0x200005}) {
        SCOPED_TRACE(answer);
        Double().email = email_config{};
        Double().test_mail_answer = answer;
        WithTab("tab_netset_email", [&](HWND tab) {
            Type(tab, kServer, "mail.example.org");
            Type(tab, kPort, "25");
            Type(tab, kSender, "a@b");
            Type(tab, kReceiverAddress, "c@d");
            // IconOf returns -1 for a box without a known icon, so -2 left here means that no box
            // was seen.
            int icon = -2;
            std::string text;
            // Boxes returns only texts, so this step is queued by hand to read the icon as well
            // while the box is still open.
            Steps().push_back([&] {
                const HWND top = TopDialog();
                if (!top) return;
                icon = IconOf(top);
                text = ov_test::BoxText(top);
                ov_test::AnswerBox(top, 0);
            });
            // The step has to be armed before the command that raises the box.
            PostNextStep(live_);
            Command(tab, kTest);
            ov_test::Settle();
            Steps().clear();
            EXPECT_EQ(text, Caption("netset", answer == 0 ? "sendsuccess" : "sendfail"));
            // Shifting the icon flag right by 4 gives its index in the table that IconOf searches.
            EXPECT_EQ(icon, static_cast<int>(MSGBOX_ICON_INFO >> 4));
        });
    }
}

// The bad sender goes through on Apply, although the test button would refuse it; only port 70000
// stops the save. After the correction the record is written with the edits laid over the stored
// one.
TEST_F(EmailTabTest, ApplyChecksOnlyThePortAndKeepsTheStoredAccountWithoutAuthentication) {
    strcpy(Double().email.user, "stored");
    strcpy(Double().email.password, "secret");
    Double().email.picture_interval = 3;
    WithTab("tab_netset_email", [&](HWND tab) {
        // The stored record has authentication and the attachment off, so the account and interval
        // boxes start disabled.
        EXPECT_FALSE(Enabled(tab, kUser));
        EXPECT_FALSE(Enabled(tab, kInterval));
        Type(tab, kSender, "not an address");
        Type(tab, kPort, "70000");
        Double().writes.clear();
        auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Focused(tab), kPort);
        EXPECT_TRUE(Double().writes.empty());
        Type(tab, kPort, "587");
        // Ticking the attachment enables the interval, whose new value 5 then replaces the stored
        // 3.
        Click(tab, kAttach, true);
        EXPECT_TRUE(Enabled(tab, kInterval));
        Choose(tab, kInterval, 5);
        boxes = Boxes([&] { Command(tab, kPageApplyId); });
        // The double refuses writes with -1 unless told otherwise. The refusal is reported with
        // its code, and Apply stays enabled so that the user can try again.
        EXPECT_EQ(boxes, std::vector<std::string>{SaveFailed(-1)});
        EXPECT_TRUE(ApplyEnabled(tab));
        // The double keeps the record even when it refuses the write, which is why it can be
        // examined here.
        const email_config& w = Double().written_email;
        EXPECT_STREQ(w.user, "stored");
        EXPECT_STREQ(w.password, "secret");
        EXPECT_EQ(w.port, 587);
        EXPECT_STREQ(w.sender_address, "not an address");
        EXPECT_EQ(w.attach_picture, 1);
        EXPECT_EQ(w.picture_interval, 5);
    });
}

// Going to the well-known host turns SSL on with port 465, and leaving it turns SSL off with port
// 25. The result is true only if a value really changed: arriving with 1 and 465 already set gives
// false. If both names are that host, or neither is, the settings stay, so port 587 survives in
// the last two cases. Names are compared without regard to case.
TEST_F(EmailTabTest, TheSslSwitchNeedsExactlyOneNameToBeTheWellKnownHost) {
    struct Case {
        const char* old_name;
        const char* new_name;
        uint8_t ssl;
        int32_t port;
        bool changed;
        uint8_t ssl_after;
        int32_t port_after;
    } const cases[] = {
        {"", "SMTP.Example.com", 0, 25, true, 1, 465},
        {"mail.example.org", "smtp.example.com", 1, 465, false, 1, 465},
        {"smtp.example.com", "mail.example.org", 1, 465, true, 0, 25},
        {"SMTP.EXAMPLE.COM", "mail.example.org", 0, 25, false, 0, 25},
        {"smtp.example.com", "Smtp.Example.Com", 0, 587, false, 0, 587},
        {"a.example.org", "b.example.org", 1, 587, false, 1, 587},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.old_name) + " -> " + c.new_name);
        // The name is passed in a writable buffer because the function lowers its letters in
        // place.
        char name[65];
        snprintf(name, sizeof name, "%s", c.new_name);
        uint8_t ssl = c.ssl;
        int32_t port = c.port;
        EXPECT_EQ(email_ssl_switch(c.old_name, name, &ssl, &port), c.changed);
        EXPECT_EQ(ssl, c.ssl_after);
        EXPECT_EQ(port, c.port_after);
        // The name comes back in lower case even when nothing was switched, as "Smtp.Example.Com"
        // shows.
        for (const char* p = name; *p; ++p)
            EXPECT_FALSE(*p >= 'A' && *p <= 'Z') << name;
    }
}

// The stored server is empty, so the typed name counts as a move to the well-known host. The
// switch happens on Apply, not while typing: its notice comes first, then the box of the refused
// save.
TEST_F(EmailTabTest, TypingTheWellKnownHostSwitchesPortAndSslWithItsBox) {
    Double().email.port = 25;
    WithTab("tab_netset_email", [&](HWND tab) {
        Type(tab, kServer, "SMTP.Example.com");
        const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
        EXPECT_EQ(boxes,
                  (std::vector<std::string>{Caption("netset", "smtp_port_ssl"), SaveFailed(-1)}));
        // The tab's own boxes must follow the switch as well as the written record, and the server
        // is shown in lower case.
        EXPECT_EQ(TextOf(tab, kPort), "465");
        EXPECT_TRUE(Ticked(tab, kSsl));
        EXPECT_EQ(TextOf(tab, kServer), "smtp.example.com");
        EXPECT_EQ(Double().written_email.port, 465);
        EXPECT_EQ(Double().written_email.ssl_on, 1);
    });
}

TEST_F(EmailTabTest, AReceiverSwitchKeepsTheShownOneAndABadAddressSnapsBack) {
    strcpy(Double().email.receivers[1].name, "second");
    WithTab("tab_netset_email", [&](HWND tab) {
        Type(tab, kReceiverName, "first");
        Type(tab, kReceiverAddress, "first@example.org");
        // Switching stores the shown name and address under receiver 0 before it loads receiver 1;
        // choosing 0 again proves that the typed address was kept.
        Choose(tab, kReceiver, 1);
        EXPECT_EQ(TextOf(tab, kReceiverName), "second");
        Choose(tab, kReceiver, 0);
        EXPECT_EQ(TextOf(tab, kReceiverAddress), "first@example.org");
        Type(tab, kReceiverAddress, "no at sign");
        // The address without an @ refuses the switch: one box appears, the list returns to
        // receiver 0, and the bad text stays in place to be corrected.
        const auto boxes = Boxes([&] { Choose(tab, kReceiver, 2); });
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Value(tab, kReceiver), 0);
        EXPECT_EQ(Focused(tab), kReceiverAddress);
        EXPECT_EQ(TextOf(tab, kReceiverAddress), "no at sign");
        Type(tab, kReceiverAddress, "fixed@example.org");
        // The stored port is 0, so a valid one is typed to get past Apply's port check.
        Type(tab, kPort, "25");
        // The boxes do not matter here, only the record written. Apply takes in the shown
        // receiver's edits without a switch, and receiver 1 keeps its stored name.
        Boxes([&] { Command(tab, kPageApplyId); });
        EXPECT_STREQ(Double().written_email.receivers[0].name, "first");
        EXPECT_STREQ(Double().written_email.receivers[0].address, "fixed@example.org");
        EXPECT_STREQ(Double().written_email.receivers[1].name, "second");
    });
}

TEST_F(EmailTabTest, WithoutThePictureBitTheTabHasNoPictureRows) {
    // The features have to be set before the tab opens, as its rows are made for the recorder in
    // use.
    Recorder(kServiceTabs & ~SIM_NET_FEATURE_EMAIL_PICTURE);
    WithTab("tab_netset_email", [&](HWND tab) {
        // The controls must not exist at all; being hidden would not be enough.
        EXPECT_FALSE(IsWindow(GetDlgItem(tab, kAttach)));
        EXPECT_FALSE(IsWindow(GetDlgItem(tab, kInterval)));
        EXPECT_TRUE(GetWindowStyle(GetDlgItem(tab, kPassword)) & EDIT_STYLE_PASSWORD);
    });
}

// ---- FTP

constexpr intptr_t kFtpServer = 20368, kFtpEnable = 20369, kFtpProtocol = 20370,
                   kFtpAddress = 20371, kFtpPort = 20372, kFtpStructure = 20375, kFirst = 20376,
                   kFirstName = 20377, kSecond = 20378, kSecondName = 20379;

class FtpTabTest : public NetsvcTest {};

// Structure 0 uses no level, 1 the first and 2 both. A name box is enabled only for the custom
// choice, which is 4 on the first level and 3 on the second. So structure 2 with levels 2 and 3
// enables both lists but only the second name. With the server disabled every row is off, whatever
// the structure.
TEST_F(FtpTabTest, TheLevelRowsFollowTheStructureTheModesAndTheEnabledBox) {
    struct Case {
        int structure, first, second;
        bool enabled;
        bool first_on, first_name_on, second_on, second_name_on;
    } const cases[] = {
        {0, 4, 3, true, false, false, false, false}, {1, 1, 3, true, true, false, false, false},
        {1, 4, 3, true, true, true, false, false},   {2, 4, 1, true, true, true, true, false},
        {2, 2, 3, true, true, false, true, true},    {2, 4, 3, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.structure << c.first << c.second << c.enabled);
        ftp_config& r = Double().ftp[0];
        // Starts from an empty record, so no name or level is left over from the case before.
        r = ftp_config{};
        r.enabled = c.enabled;
        r.dir_structure = c.structure;
        r.first_dir = static_cast<uint16_t>(c.first);
        r.second_dir = static_cast<uint16_t>(c.second);
        strcpy(r.first_dir_name, "one");
        strcpy(r.second_dir_name, "two");
        WithTab("tab_netset_ftp", [&](HWND tab) {
            EXPECT_EQ(Enabled(tab, kFirst), c.first_on);
            EXPECT_EQ(Enabled(tab, kFirstName), c.first_name_on);
            EXPECT_EQ(Enabled(tab, kSecond), c.second_on);
            EXPECT_EQ(Enabled(tab, kSecondName), c.second_name_on);
            // The text depends on structure and level but not on the enabled box: the disabled
            // last case still shows "one".
            EXPECT_EQ(TextOf(tab, kFirstName), c.structure != 0 && c.first == 4 ? "one" : "");
            // Ticking the box offers what the structure uses.
            Click(tab, kFtpEnable, false);
            EXPECT_FALSE(Enabled(tab, kFtpProtocol));
            Click(tab, kFtpEnable, true);
            EXPECT_TRUE(Enabled(tab, kFtpStructure));
            // After the ticking, the expected values come from the structure and level alone,
            // because the case that started disabled is now enabled too.
            EXPECT_EQ(Enabled(tab, kFirst), c.structure != 0);
            EXPECT_EQ(Enabled(tab, kSecondName), c.structure == 2 && c.second == 3);
        });
    }
}

// The typed name replaces the stored one in the tab's memory. Leaving level 4 blanks and disables
// the box, and coming back brings "typed", not "stored".
TEST_F(FtpTabTest, ACustomNameSurvivesALevelChangeAndComesBackWithCustom) {
    ftp_config& r = Double().ftp[0];
    r.enabled = 1;
    r.dir_structure = 1;
    r.first_dir = 4;
    strcpy(r.first_dir_name, "stored");
    WithTab("tab_netset_ftp", [&](HWND tab) {
        Type(tab, kFirstName, "typed");
        Choose(tab, kFirst, 2);
        EXPECT_EQ(TextOf(tab, kFirstName), "");
        EXPECT_FALSE(Enabled(tab, kFirstName));
        Choose(tab, kFirst, 4);
        EXPECT_EQ(TextOf(tab, kFirstName), "typed");
        // Structure 0 empties the level's list, yet going back to structure 1 restores both the
        // custom choice and its name.
        Choose(tab, kFtpStructure, 0);
        EXPECT_FALSE(Enabled(tab, kFirst));
        EXPECT_TRUE(ItemsOf(GetDlgItem(tab, kFirst)).empty());
        Choose(tab, kFtpStructure, 1);
        EXPECT_EQ(Value(tab, kFirst), 4);
        EXPECT_EQ(TextOf(tab, kFirstName), "typed");
    });
}

TEST_F(FtpTabTest, AServerSwitchKeepsItsEditsAndApplyWritesTheShownThenTheOther) {
    Double().ftp[0].enabled = 1;
    Double().ftp[1].enabled = 1;
    WithTab("tab_netset_ftp", [&](HWND tab) {
        Type(tab, kFtpAddress, "main.example.org");
        Choose(tab, kFtpServer, 1);
        Pump();
        EXPECT_EQ(Value(tab, kFtpServer), 1);
        EXPECT_EQ(TextOf(tab, kFtpAddress), "");
        Type(tab, kFtpAddress, "second.example.org");
        Choose(tab, kFtpServer, 0);
        Pump();
        EXPECT_EQ(TextOf(tab, kFtpAddress), "main.example.org");
        // Each server was read once and nothing was written to switch.
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"read ftp 0", "read ftp 1"}));
        Double().writes.clear();
        const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
        // Both writes are refused, but only one box appears, with the plain text and no code.
        EXPECT_EQ(boxes, std::vector<std::string>{Caption("commons", "savefailed")});
        // Each server's edits go over a fresh read of it.
        const std::vector<std::string> applied{"read ftp 0", "ftp 0", "read ftp 1", "ftp 1"};
        // A refusal of the first server does not stop the second from being read and written.
        EXPECT_EQ(Double().writes, applied);
        EXPECT_STREQ(Double().written_ftp[0].server, "main.example.org");
        EXPECT_STREQ(Double().written_ftp[1].server, "second.example.org");
        EXPECT_TRUE(ApplyEnabled(tab));
        // A save the recorder takes is what both servers show from then on.
        Double().write_answer = 0;
        Double().writes.clear();
        // With the write accepted no box is raised, and Apply is disabled since nothing is left to
        // save.
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        EXPECT_EQ(Double().writes, applied);
        EXPECT_FALSE(ApplyEnabled(tab));
        Choose(tab, kFtpServer, 1);
        EXPECT_EQ(TextOf(tab, kFtpAddress), "second.example.org");
    });
}

// The typed 2121 is dropped for the port the source reports for the protocol. The double reports
// -1 by default, and the tab shows that number as it is.
TEST_F(FtpTabTest, AProtocolChangeRewritesThePortWithTheProtocolsOwn) {
    Double().ftp[0].enabled = 1;
    WithTab("tab_netset_ftp", [&](HWND tab) {
        Type(tab, kFtpPort, "2121");
        Choose(tab, kFtpProtocol, 2);
        EXPECT_EQ(TextOf(tab, kFtpPort), "-1");
        EXPECT_TRUE(ApplyEnabled(tab));
    });
}

// ---- SNMP

constexpr intptr_t kSnmpEnable = 20384, kSnmpVersion = 20385, kSnmpPort = 20386, kSnmpRead = 20387,
                   kSnmpWrite = 20388, kTrapPort = 20390;

class SnmpTabTest : public NetsvcTest {};

// With the agent on, 0 and 65536 are refused for the SNMP port, 0 is refused for the trap port,
// and 65535 passes for both. With it off, two zeros are saved without complaint.
TEST_F(SnmpTabTest, ThePortsAreCheckedOnlyWhileTheAgentIsOn) {
    struct Case {
        bool on;
        const char* port;
        const char* trap;
        int focus; // 0: written
    } const cases[] = {
        {true, "0", "162", kSnmpPort}, {true, "65536", "162", kSnmpPort},
        {true, "161", "0", kTrapPort}, {true, "65535", "65535", 0},
        {false, "0", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.port << "/" << c.trap);
        WithTab("tab_netset_snmp", [&](HWND tab) {
            // The double never feeds a written record back into its reads, so each case opens with
            // the agent off again.
            EXPECT_FALSE(Enabled(tab, kSnmpPort));
            Click(tab, kSnmpEnable, c.on);
            EXPECT_EQ(Enabled(tab, kTrapPort), c.on);
            Type(tab, kSnmpPort, c.port);
            Type(tab, kTrapPort, c.trap);
            Type(tab, kSnmpRead, "public");
            Double().writes.clear();
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            // One box either way: the port's complaint or the refusal of the save.
            ASSERT_EQ(boxes.size(), 1u);
            if (c.focus) {
                EXPECT_TRUE(Double().writes.empty());
                EXPECT_EQ(Focused(tab), c.focus);
                return;
            }
            EXPECT_EQ(boxes[0], SaveFailed(-1));
            EXPECT_EQ(Double().written_snmp.enabled, c.on ? 1 : 0);
            // With the agent off the typed community is not written. The case before wrote
            // "public", so the empty text shows that a new record arrived.
            EXPECT_STREQ(Double().written_snmp.read_community, c.on ? "public" : "");
        });
    }
}

TEST_F(SnmpTabTest, TheVersionIsV2AloneAndTheCommunitiesAreMasked) {
    WithTab("tab_netset_snmp", [&](HWND tab) {
        // The list holds a single item whose value is 2; the pairs carry the item's value, not its
        // position.
        EXPECT_EQ(ItemsOf(GetDlgItem(tab, kSnmpVersion)),
                  (std::vector<std::pair<int, std::string>>{{2, Caption("netset", "snmp_v2")}}));
        for (intptr_t id : {kSnmpRead, kSnmpWrite})
            EXPECT_TRUE(GetWindowStyle(GetDlgItem(tab, id)) & EDIT_STYLE_PASSWORD) << id;
    });
}

// ---- SIP

constexpr intptr_t kSipServer = 20400, kSipPort = 20401, kSipCycle = 20403, kSipCount = 20404;
constexpr int kYesLetter = 'y', kNoLetter = 'n';

// Gives every case a valid stored record: 5060 is the port that a change is measured against, and
// 60 and 5 are the heartbeat values that rejected input falls back to. They are set after the base
// SetUp, which resets the double.
class SipTabTest : public NetsvcTest {
  protected:
    void SetUp() override {
        NetsvcTest::SetUp();
        Double().sip.port = 5060;
        Double().sip.heartbeat_cycle = 60;
        Double().sip.heartbeat_count = 5;
    }
};

// An empty id and exactly twenty characters pass. Nineteen are refused, and so are nineteen digits
// followed by the byte 0x80, which has the right length but is not ASCII.
TEST_F(SipTabTest, TheServerIdIsEmptyOrTwentyAsciiCharacters) {
    const std::string twenty(20, '1');
    struct Case {
        std::string id;
        bool refused;
    } const cases[] = {{"", false},
                       {twenty, false},
                       {std::string(19, '1'), true},
                       {twenty.substr(0, 19) + "\x80", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.size());
        WithTab("tab_netset_sip", [&](HWND tab) {
            SetWindowText(GetDlgItem(tab, kSipServer), c.id.c_str());
            // This box is told of the change by the changed note, not the typed note that Type
            // sends.
            Command(tab, kSipServer, EDIT_NOTE_CHANGED);
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            ASSERT_EQ(boxes.size(), 1u);
            // An accepted id still brings one box, because the double refuses the write; only the
            // text tells the two outcomes apart.
            EXPECT_EQ(boxes[0], Caption("netset", c.refused ? "sip_serverid_err" : "sip_err"));
            if (c.refused) EXPECT_EQ(Focused(tab), kSipServer);
        });
    }
    // 21 characters cannot be typed.
    WithTab("tab_netset_sip", [&](HWND tab) {
        // The box cuts text set from code as well: of 21 characters the first twenty remain.
        SetWindowText(GetDlgItem(tab, kSipServer), (twenty + "1").c_str());
        EXPECT_EQ(TextOf(tab, kSipServer), twenty);
    });
}

// The stored 5060 is saved without a question. 1024 is refused with a box that names 1025 as the
// limit. 5061 first asks about a restart: "n" ends there with nothing written, while "y" goes on
// to the write, whose refusal brings the second box.
TEST_F(SipTabTest, AChangedPortIsCheckedAndAskedForFirst) {
    struct Case {
        const char* port;
        int answer; // the letter that answers the question, 0 none asked
        // The entry "range" is a marker, not a box's text; that box is checked by searching it for
        // the limit.
        std::vector<std::string> boxes;
        std::vector<std::string> writes;
    } const cases[] = {
        {"5060", 0, {Caption("netset", "sip_err")}, {"sip"}},
        {"1024", 0, {"range"}, {}},
        {"5061", kNoLetter, {Caption("netset", "param_reboot")}, {}},
        {"5061",
         kYesLetter,
         {Caption("netset", "param_reboot"), Caption("netset", "sip_err")},
         {"sip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + char(c.answer ? c.answer : '-'));
        WithTab("tab_netset_sip", [&](HWND tab) {
            Type(tab, kSipPort, c.port);
            Double().writes.clear();
            // The case's letter answers the first box, and Esc closes those that follow.
            auto boxes = Boxes([&] { Command(tab, kPageApplyId); }, {c.answer, 0, 0});
            if (!c.boxes.empty() && c.boxes[0] == "range") {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_NE(boxes[0].find("1025"), std::string::npos) << boxes[0];
                EXPECT_EQ(Focused(tab), kSipPort);
                // Once the range box has been checked, the marker takes its place so that the
                // comparison below works for every case.
                boxes = c.boxes;
            }
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(Double().writes, c.writes);
            // No case ends in a successful save, so Apply stays enabled in each.
            EXPECT_TRUE(ApplyEnabled(tab));
            EXPECT_EQ(GetPowerKeyDownFlag(), 0);
            // The written record outlives a case, so the port is compared only when this case
            // wrote one.
            if (!c.writes.empty()) EXPECT_EQ(Double().written_sip.port, atoi(c.port));
        });
    }
}

// The cycle runs from 5 to 3600 and the count from 3 to 255. A value outside brings its own box
// and returns to the stored one, but the save still goes out: 3601 with 256 gives two range boxes,
// writes 60 and 5, and then shows the refusal.
TEST_F(SipTabTest, AHeartbeatOutOfRangeIsPutBackAndTheSaveGoesOn) {
    struct Case {
        const char* cycle;
        const char* count;
        int boxes; // range boxes before the save's
        int32_t cycle_written, count_written;
    } const cases[] = {
        {"4", "5", 1, 60, 5},
        {"3601", "256", 2, 60, 5},
        {"5", "3", 0, 5, 3},
        {"3600", "255", 0, 3600, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cycle) + "/" + c.count);
        WithTab("tab_netset_sip", [&](HWND tab) {
            Type(tab, kSipCycle, c.cycle);
            Type(tab, kSipCount, c.count);
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            // One more than the range boxes, for the refused save. The largest total is three, as
            // many as Boxes answers by default.
            ASSERT_EQ(boxes.size(), static_cast<size_t>(c.boxes + 1));
            EXPECT_EQ(boxes.back(), Caption("netset", "sip_err"));
            EXPECT_EQ(Double().written_sip.heartbeat_cycle, c.cycle_written);
            EXPECT_EQ(Double().written_sip.heartbeat_count, c.count_written);
            // The boxes on the tab must show the values written, not the rejected ones.
            EXPECT_EQ(atoi(TextOf(tab, kSipCycle).c_str()), c.cycle_written);
            EXPECT_EQ(atoi(TextOf(tab, kSipCount).c_str()), c.count_written);
        });
    }
}

} // namespace
} // namespace netsvc_test
