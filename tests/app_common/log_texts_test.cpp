// The texts of a log entry: alarm-port names, the camera and user texts and
// the object row the detail chooses by major, minor and information kind.
#include "app/common/log_texts.h"

#include <cstring>
#include <string>

#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Turns hand-built log records and alarm-port codes into the texts of a log entry and compares
// them with fixed wording. A record starts zeroed and gets only the fields a case needs; the text
// routines then pick label and value from it. Ports on IP devices are named through a host source
// installed for the test, which here knows device 2 alone and answers -1 for others. That source
// is process-wide state, so it is removed again after each test. The camera texts depend on the
// channel counts, which must be set before the routines run.
int TestHost(int device, log_remote_host* host) {
    if (device != 2) return -1;
    snprintf(host->host, sizeof host->host, "10.0.0.2");
    host->port = 8000;
    return 0;
}

log_record Record(int32_t major, int32_t minor) {
    log_record r{};
    r.major = major;
    r.minor = minor;
    return r;
}

class LogTextsTest : public BoxScriptTest {
  protected:
    // Clears the host source even when a test stopped early, so a later test does not find
    // TestHost still installed.
    void TearDown() override {
        set_alarm_device_host_source(nullptr);
        BoxScriptTest::TearDown();
    }
    // The buffer is filled with x first, so a text written without its terminator would show up as
    // trailing x characters.
    static std::string Port(int code, int direction) {
        char text[kAlarmPortNameSize];
        memset(text, 'x', sizeof text);
        EXPECT_EQ(format_alarm_port_name(text, code, direction), 0);
        return text;
    }
    // Both buffers are prefilled for the same reason as in Port; a routine that left one untouched
    // would return x characters instead of a plausible empty text.
    static std::pair<std::string, std::string> Object(const log_record& r) {
        char label[kLogLabelSize];
        char value[kLogValueSize];
        memset(label, 'x', sizeof label);
        memset(value, 'x', sizeof value);
        logdetail_object_text(label, value, r);
        return {label, value};
    }
};

TEST_F(LogTextsTest, AlarmPortsNameTheRecorderOrTheIpDevice) {
    // The low byte of the code is the port and the part above it the device, 0 being the recorder
    // itself: 0x0204 is port 4 on device 2. Direction 0 gives an input arrow, 1 an output arrow,
    // and other values the name alone.
    struct Case {
        int code, direction;
        const char* text;
    } const cases[] = {
        {3, 0, "Local<-3"},
        {3, 1, "Local->3"},
        {3, 7, "Local"},
        {0x0103, 0, ":0<-3"}, // a device no source knows: a zero host
        {0x0204, 1, "10.0.0.2:8000->4"},
        {0x0204, 2, "10.0.0.2:8000"},
    };
    set_alarm_device_host_source(TestHost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Port(c.code, c.direction), c.text);
    }
    set_alarm_device_host_source(nullptr);
    // With no source installed even device 2 falls back to the zero host, an empty address and
    // port 0.
    EXPECT_EQ(Port(0x0204, 0), ":0<-4");
    EXPECT_EQ(format_alarm_port_name(nullptr, 3, 0), 0);
}

TEST_F(LogTextsTest, UserTextTakesTheOperationsSideAndAtMostSixteenCharacters) {
    // Any nonzero remote value selects the remote user, not just 1. An empty local name becomes
    // N/A, while an empty remote name stays empty.
    struct Case {
        int32_t remote;
        const char* local;
        const char* remote_user;
        const char* text;
    } const cases[] = {
        {0, "admin", "guest", "admin"},
        {0, "", "guest", "N/A"},
        {1, "admin", "guest", "guest"},
        {5, "admin", "", ""},
        {0, "abcdefghijklmnopq", "", "abcdefghijklmnop"},
        {1, "", "0123456789abcdef", "0123456789abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log_record r{};
        r.remote = c.remote;
        // Names of 16 characters fill the field without a terminator.
        memcpy(r.local_user, c.local, std::min(strlen(c.local), sizeof r.local_user));
        memcpy(r.remote_user, c.remote_user, std::min(strlen(c.remote_user), sizeof r.remote_user));
        r.param_type = 0x41414141; // the bytes after the names are no part of them
        // Sixteen characters and a terminator, since a full name field has no terminator of its
        // own.
        char text[kLogUserNameSize + 1];
        memset(text, 'x', sizeof text);
        logdetail_user_text(text, r);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(LogTextsTest, ChannelTextIsTheShortNameOrNotAvailable) {
    UseChannels(4, 8);
    // Analog channels come first, so with 4 of them channel 5 is D1 and channel 12 is D8 (12 - 4).
    // Zero and negative numbers name no camera.
    struct Case {
        int channel;
        const char* text;
    } const cases[] = {{1, "A1"}, {4, "A4"}, {5, "D1"}, {12, "D8"}, {0, "N/A"}, {-3, "N/A"}};
    for (const Case& c : cases) {
        char text[kLogValueSize];
        logdetail_channel_text(text, c.channel);
        EXPECT_STREQ(text, c.text) << c.channel;
    }
}

TEST_F(LogTextsTest, ObjectRowFollowsMajorMinorAndInformationKind) {
    UseChannels(4, 8);
    // Voice channels are split like cameras: with 2 analog ones, channel 2 is Analog 2 and channel
    // 3 is IP 1.
    custom_.voice_channels = 2;
    // Minor codes mean something only within their major, and the information kind counts only for
    // major 3. Combinations without a rule of their own end in the camera row, which reads N/A for
    // channel 0. For the transfer rows only channel 2 gives RS-232.
    struct Case {
        int32_t major, minor, info_kind, channel;
        const char* label;
        const char* value;
    } const cases[] = {
        {1, 1, 0, 0, "Alarm Input", "Local<-3"},
        {1, 2, 0, 0, "Alarm Output", "Local->5"},
        {1, 3, 0, 6, "Camera No.", "D2"},
        {2, 35, 0, 0, "HDD No.", "9"},
        {2, 36, 0, 0, "HDD No.", "9"},
        {2, 37, 0, 1, "Camera No.", "A1"},
        {3, 92, 0, 0, "HDD No.", "9"},
        {3, 769, 0, 0, "HDD No.", "9"},
        {3, 116, 0, 0, "Transfer Channel", "RS-485"},
        {3, 117, 0, 1, "Transfer Channel", "RS-485"},
        {3, 116, 0, 2, "Transfer Channel", "RS-232"},
        {3, 116, 0, 3, "Transfer Channel", "RS-485"},
        {3, 124, 0, 2, "Voice Channel", "Analog 2"},
        {3, 125, 0, 3, "Voice Channel", "IP 1"},
        {3, 98, 0, 0, "Alarm Output", "Local->5"},
        {3, 137, 0, 0, "Alarm Output", "Local->5"},
        {3, 50, 100, 0, "Alarm Input", "Local<-3"},
        {3, 50, 0x20000026, 0, "Alarm Input", "Local<-3"},
        {3, 50, 101, 0, "Alarm Output", "Local->5"},
        {3, 50, 0x20000028, 0, "Alarm Output", "Local->5"},
        {3, 50, 102, 0, "Camera No.", "N/A"},
        {4, 161, 0, 0, "HDD No.", "9"},
        {4, 182, 0, 0, "HDD No.", "9"},
        {4, 100, 100, 0, "Camera No.", "N/A"}, // the kinds choose among operations only
        {0, 0, 0, 0, "Camera No.", "N/A"},     // a zeroed record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "/" + std::to_string(c.minor));
        log_record r = Record(c.major, c.minor);
        r.info_kind = c.info_kind;
        r.channel = c.channel;
        // Disk, input and output get different numbers, so the value shows which field the routine
        // read.
        r.disk = 9;
        r.alarm_in = 3;
        r.alarm_out = 5;
        const auto [label, value] = Object(r);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(value, c.value);
    }
    // Without buffers nothing is written.
    char label[kLogLabelSize] = "kept";
    // One missing buffer is enough to stop the call: the label is valid here and must still be
    // left alone.
    logdetail_object_text(label, nullptr, Record(1, 1));
    EXPECT_STREQ(label, "kept");
}

} // namespace
} // namespace dialogs_test
