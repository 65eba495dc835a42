// The discovery-device network dialog: its rows, the address, mask and port
// checks made before anything is sent, the request it sends, the device's
// answers, and how it looks in both languages.
#include "app/camera/ipcqlmpset.h"

#include <string>
#include <vector>

#include "ipc_dialog_script.h"

namespace dialogs_test {
namespace {

// Adds two helpers to the shared dialog fixture, so a test here is a list of steps played against
// a freshly created dialog plus checks on what the steps recorded.
class DiscoveryTest : public IpcDialogTest<ipcqlmpset_window> {
  protected:
    // Hides the base class's two-argument Run by supplying the function that creates this dialog.
    // The result tells how the dialog ended: the tests expect 1 when a request was accepted and 0
    // when Cancel closed it.
    int Run(std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps),
                                     [](HWND host) { return ipcqlmpset_create(host, 1); });
    }
    // Only types the four fields and presses nothing, so the caller must append OK or Cancel.
    static std::vector<Step> Fill(const char* address, const char* mask, const char* port,
                                  const char* password) {
        return {Type(kQlmpAddressId, address), Type(kQlmpMaskId, mask), Type(kQlmpPortId, port),
                Type(kQlmpPasswordId, password)};
    }
};

TEST(DiscoveryTexts, AddressesAreFourOctetsAndMasksAreContiguous) {
    struct Case {
        const char* text;
        bool address;
        bool mask;
    } const cases[] = {
        {"192.168.1.64", true, false},
        {"255.255.255.0", true, true},
        {"255.255.255.255", true, true},
        {"255.0.0.0", true, true},
        {"255.0.255.0", true, false},
        {"0.0.0.0", true, false},
        {"256.1.1.1", false, false},
        {"1.2.3", false, false},
        {"1.2.3.4.5", false, false},
        {"1..3.4", false, false},
        {"a.b.c.d", false, false},
        {"1234.1.1.1", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t bytes[4] = {};
        EXPECT_EQ(parse_ipv4(c.text, bytes), c.address);
        // The mask check runs only for text expected to parse, so bytes left by a refused parse
        // are never judged.
        EXPECT_EQ(c.address && is_subnet_mask(bytes), c.mask);
    }
}

TEST_F(DiscoveryTest, TheAddressRowShowsWithTheMaskPortAndPassword) {
    // Each flag starts at the opposite of its expected value, so a step that never ran fails the
    // test. The controls are read inside the script, while the dialog is still open.
    bool address = false, deviceId = true, mask = false, port = false, password = false;
    Run({[&] {
             address = Shown(kQlmpAddressId);
             deviceId = Shown(kQlmpDeviceIdId);
             mask = Shown(kQlmpMaskId);
             port = Shown(kQlmpPortId);
             password = Shown(kQlmpPasswordId);
         },
         Command(DIALOG_ID_CANCEL)});
    EXPECT_TRUE(address);
    EXPECT_FALSE(deviceId);
    EXPECT_TRUE(mask);
    EXPECT_TRUE(port);
    EXPECT_TRUE(password);
}

// Each case spoils one field and leaves the others valid, so the message and the focus can only be
// due to that field. Ports 0 and 65536 lie just outside what 16 bits can hold as a nonzero number.
TEST_F(DiscoveryTest, WrongFieldsAreRefusedBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char* address;
        const char* mask;
        const char* port;
        const char* key;
        intptr_t focus;
    } const cases[] = {
        {"empty address", "", "255.255.255.0", "8000", "ipaddr", kQlmpAddressId},
        {"part of an address", "10.0..5", "255.255.255.0", "8000", "ipaddr", kQlmpAddressId},
        {"empty mask", "10.0.0.5", "", "8000", "ipcsubmask", kQlmpMaskId},
        {"mask with a hole", "10.0.0.5", "255.0.255.0", "8000", "ipcsubmask", kQlmpMaskId},
        {"zero mask", "10.0.0.5", "0.0.0.0", "8000", "ipcsubmask", kQlmpMaskId},
        {"port 0", "10.0.0.5", "255.255.255.0", "0", "ipcmgport", kQlmpPortId},
        {"port 65536", "10.0.0.5", "255.255.255.0", "65536", "ipcmgport", kQlmpPortId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's device outlives each run, so its call list is emptied to keep the count
        // below to this case.
        device_.calls.clear();
        std::string said;
        bool focused = false;
        std::vector<Step> steps = Fill(c.address, c.mask, c.port, "Admin123");
        // Focus is read after the message has been answered and before Cancel closes the dialog.
        steps.insert(steps.end(), {Command(DIALOG_ID_OK), Answer(&said),
                                   [&] { focused = Focused(c.focus); }, Command(DIALOG_ID_CANCEL)});
        EXPECT_EQ(Run(steps), 0);
        // Looks for the field's caption within the message, so the wording around it is not
        // checked.
        EXPECT_NE(said.find(LayoutText("ipcqlmpset", c.key)), std::string::npos) << said;
        EXPECT_TRUE(focused);
        EXPECT_EQ(device_.Count("discovered"), 0);
    }
}

TEST_F(DiscoveryTest, TheRequestCarriesTheFieldsAndTheAnswerIsShown) {
    // No Cancel follows OK, so the 1 comes from the dialog closing itself once the device accepts.
    EXPECT_EQ(
        Run(Join(Fill("10.0.0.5", "255.255.255.0", "8000", "Admin123"), {Command(DIALOG_ID_OK)})),
        1);
    const discovered_network_request& r = device_.last_discovered;
    EXPECT_EQ(std::vector<int>(r.address, r.address + 4), (std::vector<int>{10, 0, 0, 5}));
    EXPECT_EQ(std::vector<int>(r.mask, r.mask + 4), (std::vector<int>{255, 255, 255, 0}));
    EXPECT_EQ(r.manage_port, 8000);
    // The read stops at 16 bytes, so it does not depend on a terminator being there.
    EXPECT_EQ(std::string(r.password, strnlen(r.password, 16)), "Admin123");
    struct Case {
        int code;
        const char* section;
        const char* key;
        bool passwordEmptied;
    } const cases[] = {
        {-1, "ipcqlmpset", "passwdfail", true},
        {kQlmpWrongPassword, "ipcqlmpset", "passwdfail", true},
        {-2, "ipcqlmpset", "netfail", false},
        {kQlmpNetworkBusy, "ipcqlmpset", "netfail", false},
        {-3, "ipcqlmpset", "notsupport", false},
        {-6, "commons", "savefailed", false},
    };
    // A refusal keeps the dialog open, which is why each script still needs Cancel and returns 0.
    // Only the two wrong-password codes empty the password; after the others it stays for another
    // try.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        device_.discovered_result = c.code;
        std::string said;
        bool emptied = false;
        EXPECT_EQ(Run(Join(Fill("10.0.0.5", "255.255.255.0", "8000", "Admin123"),
                           {Command(DIALOG_ID_OK), Answer(&said),
                            [&] { emptied = Text(kQlmpPasswordId).empty(); },
                            Command(DIALOG_ID_CANCEL)})),
                  0);
        EXPECT_EQ(said, LayoutText(c.section, c.key));
        EXPECT_EQ(emptied, c.passwordEmptied);
    }
    // The middleware refuses every request: a wrong password, as it says.
    set_ipc_device(nullptr);
    // Zeroed so that the count of 1 below belongs to this request alone, proving the message
    // followed a real attempt and not a field check.
    sim_reset_camera_write_calls();
    std::string said;
    Run(Join(Fill("10.0.0.5", "255.255.255.0", "8000", "Admin123"),
             {Command(DIALOG_ID_OK), Answer(&said), Command(DIALOG_ID_CANCEL)}));
    EXPECT_EQ(said, LayoutText("ipcqlmpset", "passwdfail"));
    EXPECT_EQ(sim_camera_write_calls(SIM_WRITE_DISCOVERED), 1);
}

TEST_F(DiscoveryTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "ipcqlmpset_en"}, {2, "ipcqlmpset_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is switched before the dialog is created, so its texts are loaded in that
        // language.
        RestartIn(c.language);
        ov_test::RgbImage image;
        Run({Type(kQlmpAddressId, "192.168.1.64"), Type(kQlmpMaskId, "255.255.255.0"),
             Type(kQlmpPortId, "8000"), Picture(c.name, &image), Command(DIALOG_ID_CANCEL)});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
