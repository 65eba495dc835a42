// Sizes, bit rates, addresses, log hosts and the text checks, with their
// exact texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/common/formatting.h"
#include "app/common/text_checks.h"
#include "base/seam.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Checks the writers that turn numbers and addresses into text, the parsers that read them back
// and the checks on typed text. Most tests walk a table of inputs with their exact expected text.
// Buffers are often filled beforehand, so a writer that does nothing or writes too much is
// noticed. The last group runs on the box fixture, as it needs the device abilities and the local
// host's word.
std::string Size(uint64_t value, const char* unit) {
    char text[64] = "stale";
    format_size(text, sizeof text, value, unit);
    return text;
}

TEST(Formatting, SizesMoveToBiggerUnits) {
    // A value below 10240 keeps its unit and gets a comma; from 10240 on it moves up and shows two
    // decimals. The 0.005 is added before rounding: 10241 B is 10.00098 KB, becomes 10.00598 and
    // prints as 10.01. TB is the top unit, so 1234567 TB stays and has a single comma, and a unit
    // such as frames is not converted.
    struct Case {
        uint64_t value;
        const char* unit;
        const char* text;
    } const cases[] = {
        {0, "GB", "0GB"},
        {999, "GB", "999GB"},
        {1000, "GB", "1,000GB"},
        {1005, "GB", "1,005GB"},
        {10239, "GB", "10,239GB"},
        {10240, "GB", "10.00TB"},
        {10300, "GB", "10.06TB"}, // 10.0586 + 0.005
        {999, "TB", "999TB"},
        {1234567, "TB", "1234,567TB"},
        {999, "MB", "999MB"},
        {1001, "MB", "1,001MB"},
        {10240, "MB", "10.00GB"},
        {0xA00000, "MB", "10.00TB"},
        {10240, "KB", "10.00MB"},
        {0xA00000, "KB", "10.00GB"},
        {0x280000000, "KB", "10.00TB"},
        {1000, "KB", "1,000KB"},
        {512, "B", "512B"},
        {1000, "B", "1,000B"},
        {10240, "B", "10.00KB"},
        {10241, "B", "10.01KB"},
        {0xA00000, "B", "10.00MB"},
        {0x280000000, "B", "10.00GB"},
        {0xA0000000000, "B", "10.00TB"},
        {999, "frames", "999frames"},
        {2001, "frames", "2,001frames"},
        {0xFFFFFFFFFFFFFFFF, "GB", "18014398509481984.00TB"}, // no wrap-around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << c.unit);
        EXPECT_EQ(Size(c.value, c.unit), c.text);
    }
}

TEST(Formatting, SizeWritersStayInTheirBuffers) {
    // Six bytes hold five characters and the terminator, so 10.06TB loses its unit.
    char text[6] = "stale";
    format_size(text, sizeof text, 10300, "GB");
    EXPECT_STREQ(text, "10.06");
    // A null buffer, a size of 0 and a null unit are each ignored; the last check finds the
    // earlier text still there.
    format_size(nullptr, 8, 1, "GB");
    format_size(text, 0, 1, "GB");
    format_size(text, sizeof text, 1, nullptr);
    EXPECT_STREQ(text, "10.06");
}

TEST(Formatting, SizeTextsParseBackToBytes) {
    // Commas are skipped and KB, MB and GB shift by 10, 20 and 30 bits. Plain bytes and the
    // fractional TB text give 0, so 0 can mean an unread text as well as no size.
    struct Case {
        const char* text;
        uint64_t bytes;
    } const cases[] = {
        {"1,005GB", 1005ull << 30},
        {"2.50TB", 0},
        {"12KB", 12 << 10},
        {"3MB", 3 << 20},
        {"512B", 0},
        {"B", 0},
        {"", 0},
        {"1,000,000KB", 1000000ull << 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Not zero, so that a text that cannot be read is seen to store 0 and not to leave the
        // variable alone.
        uint64_t out = 7;
        EXPECT_EQ(parse_size_text(c.text, &out), c.bytes);
        EXPECT_EQ(out, c.bytes);
    }
    EXPECT_EQ(parse_size_text(nullptr, nullptr), 0u);
    // 72 characters with the unit, more than the parser accepts; it gives 0 and not a number cut
    // short.
    const std::string tooLong = std::string(70, '1') + "GB";
    EXPECT_EQ(parse_size_text(tooLong.c_str(), nullptr), 0u);
}

TEST(Formatting, BitRates) {
    // Plain bps change to Kbps at 1024, but Kbps run on to 10,239: 0x9FFFFF is one bit short of
    // 10240 Kbps and is cut down, and 0xA00000 becomes 10Mbps. At 1.5 times 2^30 two decimals
    // appear, while one bit over 1000 Gbps shows none.
    struct Case {
        uint64_t bps;
        const char* text;
    } const cases[] = {
        {0, "0bps"},
        {999, "999bps"},
        {1000, "1,000bps"},
        {1023, "1,023bps"},
        {1024, "1Kbps"},
        {1024000, "1,000Kbps"},
        {0xA00000, "10Mbps"},
        {0x9FFFFF, "10,239Kbps"},
        {1610612736, "1.50Gbps"},
        {1ull << 30, "1Gbps"},
        {1000ull << 30, "1,000Gbps"},
        {(1000ull << 30) + 1, "1,000Gbps"},
        {1234567ull << 30, "1,234,567Gbps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[32] = "stale";
        format_bit_rate(text, sizeof text, c.bps);
        EXPECT_STREQ(text, c.text);
    }
    // Cut to three characters and the terminator, even in the middle of a number.
    char small[4];
    format_bit_rate(small, sizeof small, 1024000);
    EXPECT_STREQ(small, "1,0");
}

TEST(Formatting, MacAddresses) {
    const uint8_t mac[kMacBytes] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    char text[18];
    format_mac_address(mac, text, sizeof text);
    EXPECT_STREQ(text, "00:1a:2b:3c:4d:5e");
    // A smaller buffer keeps what fits, terminated.
    const uint8_t high[kMacBytes] = {0xFF, 0xA0, 0x09, 0, 0, 0x10};
    // The cut may fall inside a byte: size 2 leaves a single f. The full text needs 18, six pairs,
    // five colons and the terminator.
    for (const auto& [size, cut] : std::vector<std::pair<int, std::string>>{
             {1, ""}, {2, "f"}, {4, "ff:"}, {17, "ff:a0:09:00:00:1"}, {18, "ff:a0:09:00:00:10"}}) {
        char small[18];
        std::memset(small, 'x', sizeof small);
        format_mac_address(high, small, size);
        EXPECT_EQ(std::string(small), cut) << size;
    }

    // The parser takes digits in either case, with or without separators, and returns the number
    // of whole bytes it stored.
    struct Case {
        const char* text;
        int bytes;
        uint8_t mac[kMacBytes];
    } const cases[] = {
        {"00-1A-2b-3C-4d-5E", 6, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
        {"001a2b3c4d5e77", 6, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}, // stops after 12 digits
        {"ff:e", 1, {0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},           // a lone digit is no byte
        {"xyz", 0, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t out[kMacBytes];
        // Bytes past the returned count must keep this filler, so a caller who ignores the count
        // would use old data.
        memset(out, 0xEE, sizeof out);
        EXPECT_EQ(parse_mac_address(c.text, out), c.bytes);
        EXPECT_EQ(memcmp(out, c.mac, sizeof out), 0);
    }
}

TEST(Formatting, HostsDisksAndZeroAddress) {
    char text[kZeroIpTextSize] = {};
    EXPECT_EQ(get_zero_ip_text(text), 0);
    EXPECT_STREQ(text, "0.0.0.0");
    // Null is refused with -1 and not written to.
    EXPECT_EQ(get_zero_ip_text(nullptr), -1);

    log_remote_host host{};
    snprintf(host.host, sizeof host.host, "%s", "10.1.2.3");
    host.port = 514;
    char line[96];
    // Direction 0 puts an arrow towards the host, 1 an arrow away from it; any other value leaves
    // out both arrow and channel, as the third call shows.
    format_log_remote_host(0, 3, host, line, sizeof line);
    EXPECT_STREQ(line, "10.1.2.3:514<-3");
    format_log_remote_host(1, 4, host, line, sizeof line);
    EXPECT_STREQ(line, "10.1.2.3:514->4");
    format_log_remote_host(2, 4, host, line, sizeof line);
    EXPECT_STREQ(line, "10.1.2.3:514");
    memset(host.host, 'h', sizeof host.host); // no terminator in the record
    format_log_remote_host(0, 1, host, line, sizeof line);
    // The host field is read no further than its own 68 bytes, and the port still follows.
    EXPECT_EQ(std::string(line), std::string(68, 'h') + ":514<-1");
}

TEST(TextChecks, Digits) {
    // An empty text passes, so a caller that needs a number has to test for emptiness as well.
    EXPECT_EQ(is_all_digits(""), 1);
    EXPECT_EQ(is_all_digits("0123456789"), 1);
    EXPECT_EQ(is_all_digits("12a"), 0);
    EXPECT_EQ(is_all_digits(" 1"), 0);
    EXPECT_EQ(is_all_digits("-1"), 0);
}

TEST(TextChecks, EmailAddresses) {
    // An empty address is valid, meaning none was given. Otherwise there must be an @ with text on
    // both sides; spaces, commas, semicolons, parentheses and bytes outside ASCII are refused.
    struct Case {
        const char* text;
        int valid;
    } const cases[] = {
        {"", 1},
        {"a@b", 1},
        {"first.last+tag@mail.example.org", 1},
        {"o'neil#1{x}|~`^_=?/&%$!*@x", 1},
        {"@ab", 0},
        {"ab@", 0},
        {"ab", 0},
        {"a b@c", 0},
        {"a@b,c", 0},
        {"a@(b)", 0},
        {"a@b;c", 0},
        {"a@\xe4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_valid_email_address(c.text), c.valid);
    }
}

TEST(TextChecks, SpecialSmtpHostIsLowerCasedInPlace) {
    // The simulator's setting names the host; its default here.
    char host[] = "SMTP.Example.COM";
    EXPECT_EQ(is_special_smtp_host(host), 1);
    EXPECT_STREQ(host, "smtp.example.com");
    char other[] = "Mail.Example.org";
    EXPECT_EQ(is_special_smtp_host(other), 0);
    // The text is changed even when the answer is 0, so a caller who needs the original spelling
    // has to keep a copy.
    EXPECT_STREQ(other, "mail.example.org");
    EXPECT_EQ(is_special_smtp_host(nullptr), 0);
}

// Takes the box fixture for its custom_ abilities, which the capacity part edits.
class FormattingLayoutTest : public BoxScriptTest {};

TEST_F(FormattingLayoutTest, LocalHostAndCapacityAndBonding) {
    char text[32];
    format_log_local_host(0, 2, text, sizeof text);
    EXPECT_STREQ(text, "Local<-2");
    format_log_local_host(1, 5, text, sizeof text);
    EXPECT_STREQ(text, "Local->5");
    // Neither direction, so the arrow and the number are left out.
    format_log_local_host(7, 5, text, sizeof text);
    EXPECT_STREQ(text, "Local");

    // The size is divided by 1024 and cut, not rounded, to one decimal: 10300 GB is 10.058 TB and
    // reads 10.0, and the largest value ends in .9 instead of moving up to 4194304.0.
    struct Case {
        uint32_t gb;
        const char* text;
    } const cases[] = {{16384, "16.0TB"},
                       {10300, "10.0TB"},
                       {1536, "1.5TB"},
                       {0, "0.0TB"},
                       {0xFFFFFFFF, "4194303.9TB"}};
    for (const Case& c : cases) {
        custom_.max_capacity_gb = c.gb;
        // The writer takes the capacity from this global pointer and not from an argument, so it
        // must point at the edited record first.
        g_dev_ability = &custom_;
        char capacity[kCapacityTextSize];
        format_capacity_tb(capacity);
        EXPECT_STREQ(capacity, c.text);
    }

    // Clears the counters, so the count below covers just the two calls that follow.
    ResetSeamCalls();
    char bond[kBondNameSize] = "none";
    EXPECT_EQ(get_bond_interface_name(bond, 1), 0);
    EXPECT_EQ(get_bond_interface_name(bond, 0), 0);
    EXPECT_STREQ(bond, "none");
    // One of the two calls asks the simulator about bonding and the other returns without asking;
    // the name stays as it was after both.
    EXPECT_EQ(SeamCalls("sim_net_bonding_on"), 1);
}

} // namespace
} // namespace dialogs_test
