// The log type tables: which minor types the log search offers on three
// recorders, the captions of majors, minors and parameters, and the fallback
// text of a code no table holds.
#include <set>
#include <string>
#include <vector>

#include "app/search/log_types.h"
#include "sim/device.h"
#include "support/box_script.h"

namespace logs_test {
namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::CaptionSwap;

// Compares the log type filters and texts with expected tables under different recorder abilities.
// The filters read the shared pointer g_dev_ability, so a test first points it at the simulator's
// own record or at custom_, and only then asks for lists or texts. Each change to custom_ starts
// from a fresh copy of saved_, so no recorder inherits settings from the one before. Lists are
// compared as packed values, with the major above the minor, which Listed collects and V builds
// for the expected side.
class LogTypesTest : public BoxScriptTest {
  protected:
    // The model the simulator starts with: 8 IP channels, word 168 0x3B7,
    // word 248 0x3AF, one GUI output.
    void UseSimulated() { g_dev_ability = saved_; }
    // An analog recorder without IP channels or optional features.
    void UseBareAnalog() {
        // Starting from the full copy means that fields not named below keep the simulator's
        // values, and that nothing from an earlier recorder remains.
        custom_ = *saved_;
        custom_.analog_channels = 4;
        custom_.cvbs_out = 1;
        custom_.ip_channels = 0;
        custom_.features1 = 0;
        custom_.net_features = 0;
        custom_.gui_on = 1;
        custom_.esata_ports = 0;
        custom_.setup60 = 0;
        custom_.setup1108[0] = custom_.setup1108[1] = 0;
        custom_.flag1184 = 0;
        g_dev_ability = &custom_;
    }
    // A recorder with every capability the filters read.
    void UseEverything() {
        // The copy also undoes what UseBareAnalog switched off, so the recorders can be set up in
        // any order.
        custom_ = *saved_;
        custom_.analog_channels = 4;
        custom_.cvbs_out = 1;
        custom_.ip_channels = 16;
        custom_.features1 = SIM_FEATURE_AUTO_FORMAT | SIM_FEATURE_PICTURES | SIM_FEATURE_CLOUD |
                            SIM_FEATURE_HOT_SPARE | SIM_FEATURE_PLATES;
        custom_.net_features = SIM_NET_FEATURE_WIFI;
        custom_.gui_on = 2;
        custom_.esata_ports = 0;
        // The word is 32 bits wide at offset 60, so on a little-endian machine bit 16 is the
        // lowest bit of the half at offset 62.
        custom_.setup60 = 1u << 16; // u16 at 62: removable disks
        custom_.setup1108[0] = 0;
        custom_.setup1108[1] = 1; // u16 at 1110: transparent channels
        custom_.flag1184 = 1;
        g_dev_ability = &custom_;
    }
    // Only the first n rows are filled, so the loop stops there. The set drops order and repeats;
    // the order is checked by a test of its own.
    static std::set<uint32_t> Listed(int major) {
        std::vector<log_minor_row> rows(kLogMinorMax);
        const int n = log_minor_list(major, rows.data(), static_cast<int>(rows.size()));
        std::set<uint32_t> values;
        for (int i = 0; i < n; ++i)
            values.insert(rows[static_cast<size_t>(i)].value);
        return values;
    }
};

// Builds the same layout as a row's value: V(3, 320) is 0x30140. The cast comes before the shift
// so that the arithmetic is unsigned.
uint32_t V(int major, int minor) {
    return static_cast<uint32_t>(major) << 16 | static_cast<uint32_t>(minor);
}

TEST_F(LogTypesTest, MinorListFollowsTheRecordersCapabilities) {
    // These values index the listed array, so their order must match its columns.
    enum Rec { simulated, bare, everything };
    // A row with false in all three columns is a minor that stays out even when every capability
    // is on. The other rows tie a minor to the abilities that differ between the recorders.
    struct Case {
        const char* name;
        int major;
        int minor;
        bool listed[3]; // simulated, bare analog, everything
    } const cases[] = {
        {"alarm input", 1, 1, {true, true, true}},
        {"video quality never", 1, 24, {false, false, false}},
        {"smart event needs IP", 1, 32, {true, false, true}},
        {"last smart event needs IP", 1, 65, {true, false, true}},
        {"video signal error needs analog", 2, 42, {true, true, true}},
        {"IP camera offline", 2, 41, {true, false, true}},
        {"standard mismatch needs CVBS and analog", 2, 46, {false, true, true}},
        {"array exception never", 2, 32, {false, false, false}},
        {"working device needs hot spare", 2, 66, {false, false, true}},
        {"cloud upload", 2, 72, {false, false, true}},
        {"temperature sensor needs word 248", 2, 82, {false, false, true}},
        {"local format unless disks format themselves", 3, 92, {true, true, false}},
        {"remote format likewise", 3, 130, {true, true, false}},
        {"add IP camera", 3, 99, {true, false, true}},
        {"IP camera file export", 3, 193, {true, false, true}},
        {"picture export", 3, 149, {true, false, true}},
        {"network disk never", 3, 106, {false, false, false}},
        {"array never", 3, 262, {false, false, false}},
        {"output switch needs two GUI outputs", 3, 320, {false, false, true}},
        {"disk load", 3, 768, {true, false, true}},
        {"transparent channel", 3, 116, {true, false, true}},
        {"hot spare operation", 3, 321, {false, false, true}},
        {"voice talk unless word 248", 3, 124, {true, true, false}},
        {"cloud disable", 3, 329, {false, false, true}},
        {"cloud volume", 3, 340, {false, false, true}},
        {"remote picture deletion", 3, 8480, {false, false, true}},
        {"plate list import", 3, 206, {false, false, true}},
        {"login always", 3, 80, {true, true, true}},
        {"picture recording start", 4, 179, {true, false, true}},
        {"auto format", 4, 182, {false, false, true}},
        {"array information never", 4, 169, {false, false, false}},
        {"running status", 4, 170, {true, false, true}},
        {"network resume", 4, 174, {true, false, true}},
    };
    const std::vector<std::pair<Rec, const char*>> records = {
        {simulated, "simulated"}, {bare, "bare analog"}, {everything, "everything"}};
    for (const auto& [rec, recName] : records) {
        SCOPED_TRACE(recName);
        if (rec == simulated) UseSimulated();
        if (rec == bare) UseBareAnalog();
        if (rec == everything) UseEverything();
        // Has to be read after the recorder is chosen, since the filters look at g_dev_ability at
        // the time of the call. One list serves all the cases of that recorder.
        const std::set<uint32_t> all = Listed(kLogMajorAll);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The single query, the list of one major and the list of all majors must agree; a
            // filter applied in only one of them would show here.
            EXPECT_EQ(log_minor_listed(c.major, c.minor), c.listed[rec]);
            EXPECT_EQ(Listed(c.major).count(V(c.major, c.minor)), c.listed[rec] ? 1u : 0u);
            EXPECT_EQ(all.count(V(c.major, c.minor)), c.listed[rec] ? 1u : 0u);
        }
    }
}

TEST_F(LogTypesTest, AllListsTheFourTablesInOrder) {
    UseSimulated();
    std::vector<log_minor_row> rows(kLogMinorMax);
    const int n = log_minor_list(kLogMajorAll, rows.data(), kLogMinorMax);
    ASSERT_GT(n, 0);
    EXPECT_EQ(rows[0].value, V(1, 1));
    int lastMajor = 0;
    for (int i = 0; i < n; ++i) {
        const int major = static_cast<int>(rows[static_cast<size_t>(i)].value >> 16);
        // The majors may repeat but not fall, as in 1, 1, 2, 3, 4. The check after the loop then
        // shows that the last table was reached.
        EXPECT_GE(major, lastMajor);
        lastMajor = major;
    }
    EXPECT_EQ(lastMajor, kLogMajorInformation);
    // A major no table has, and room for nothing, give no rows.
    EXPECT_EQ(log_minor_list(7, rows.data(), kLogMinorMax), 0);
    EXPECT_EQ(log_minor_list(kLogMajorAll, rows.data(), 0), 0);
    // A short buffer is filled and no further.
    EXPECT_EQ(log_minor_list(kLogMajorAll, rows.data(), 3), 3);
}

TEST_F(LogTypesTest, RecordingErrorNamesPicturesOnlyWhereTheyAreKept) {
    struct Case {
        const char* name;
        uint32_t features;
        const char* key;
    } const cases[] = {
        {"with pictures", SIM_FEATURE_PICTURES, "logtype_minor_rec_error"},
        {"without", 0, "logtype_minor_rec_error_nopic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom_ = *saved_;
        // Assigned whole and not combined with the old bits, so the picture feature is the only
        // one on in the first case and none is on in the second.
        custom_.features1 = c.features;
        g_dev_ability = &custom_;
        std::vector<log_minor_row> rows(kLogMinorMax);
        const int n = log_minor_list(kLogMajorException, rows.data(), kLogMinorMax);
        // Stays empty when minor 40 is not listed, so a missing row fails the comparison as well
        // as a wrong key.
        std::string key;
        for (int i = 0; i < n; ++i)
            if (rows[static_cast<size_t>(i)].value == V(2, 40))
                key = rows[static_cast<size_t>(i)].key;
        EXPECT_EQ(key, c.key);
        char text[kLogTextSize] = {};
        // The text function makes the same choice between the two keys as the list does, and
        // answers 0 because the code is known.
        EXPECT_EQ(logsearch_exception_text(40, text), 0);
        EXPECT_STREQ(text, Caption("logsearch", c.key));
    }
}

TEST_F(LogTypesTest, TextsOfMajorsMinorsAndParameters) {
    UseSimulated();
    // The answer is 0 for a code the table holds and -1 for one it lacks, but the text is written
    // either way: exception 37 gives the fallback with 37 in it. All answers 0 whatever the minor.
    struct Case {
        const char* name;
        int major;
        int minor;
        int answer;
        std::string text;
    } const cases[] = {
        {"all ignores the minor", kLogMajorAll, 12345, 0, "All"},
        {"alarm", 1, 3, 0, "Motion Detection Started"},
        {"misspelt key", 1, 46, 0, "PIR Alarm Started"},
        {"exception", 2, 35, 0, "HDD Full"},
        {"exception missing", 2, 37, -1, "Unknown Type Value: 37"},
        {"upper-case key", 3, 8481, 0, "Remote: Delete Recordings"},
        {"operation missing", 3, 1, -1, "Unknown Type Value: 1"},
        {"information", 4, 161, 0, "HDD Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char text[kLogTextSize] = {};
        EXPECT_EQ(logsearch_minor_text(text, c.major, c.minor), c.answer);
        EXPECT_EQ(text, c.text);
    }
    // An unknown major differs from an unknown minor: the answer is -1 and the buffer is left
    // alone, which the preset text makes visible. The lookup of a major's own text does write the
    // fallback for 5.
    char text[kLogTextSize] = "untouched";
    EXPECT_EQ(logsearch_minor_text(text, 9, 1), -1);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(logsearch_major_text(text, kLogMajorOperation), 0);
    EXPECT_STREQ(text, "Operation");
    EXPECT_EQ(logsearch_major_text(text, 5), -1);
    EXPECT_STREQ(text, "Unknown Type Value: 5");
}

TEST_F(LogTypesTest, ParameterTextsByTypeAndSecondValue) {
    // For parameter 0x7777 the second value decides: 5 is HDD overwrite, 4, 9 and 0x11000009 are
    // the record schedule, and 3 gives N/A. The first two cases are settled by the parameter
    // alone.
    struct Case {
        const char* name;
        int32_t param;
        int32_t second;
        std::string text;
    } const cases[] = {
        {"first row", 0x1, 0, "Video Output"},
        {"second VCA row", 0x80020, 0, "VCA"},
        {"HDD overwrite", 0x7777, 5, "HDD Overwrite"},
        {"record plan 4", 0x7777, 4, "Record Schedule"},
        {"record plan 9", 0x7777, 9, "Record Schedule"},
        {"record plan wide", 0x7777, 0x11000009, "Record Schedule"},
        {"anything else", 0x7777, 3, "N/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t entry[kLogEntryMinSize] = {};
        // Writes both numbers low byte first, as the entry stores them: 0x80020 becomes 20 00 08
        // 00. Going byte by byte also needs no alignment of the offsets.
        for (int i = 0; i < 4; ++i) {
            entry[kLogEntryParamOffset + i] = static_cast<uint8_t>(c.param >> (8 * i));
            entry[kLogEntrySecondOffset + i] = static_cast<uint8_t>(c.second >> (8 * i));
        }
        // The preset shows that the text is replaced in each case, N/A included.
        char text[kLogTextSize] = "x";
        logsearch_param_text(text, entry);
        EXPECT_EQ(text, c.text);
    }
    // A missing caption keeps the fallback text rather than an empty one.
    const CaptionSwap gone("logsearch", "param_recplan", nullptr);
    uint8_t entry[kLogEntryMinSize] = {};
    // With second value 9 the entry asks for the record schedule caption, which is now gone. The
    // fallback prints the parameter in decimal, 0x77 being 119, and not the second value.
    entry[kLogEntryParamOffset] = 0x77;
    entry[kLogEntrySecondOffset] = 9;
    char text[kLogTextSize] = {};
    logsearch_param_text(text, entry);
    EXPECT_STREQ(text, "Unknown Type Value: 119");
}

TEST_F(LogTypesTest, EveryKeyHasACaptionInBothLanguages) {
    const option_entry* tables[] = {
        log_major_types,           log_alarm_minor_types,       log_exception_minor_types,
        log_operation_minor_types, log_information_minor_types, log_param_types};
    // Runs parallel to tables: the row count at each place belongs to the table at the same place,
    // so a table added to one array needs its count in the other.
    const int rows[] = {kLogMajorRows,     kLogAlarmRows,       kLogExceptionRows,
                        kLogOperationRows, kLogInformationRows, kLogParamRows};
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        // The restart brings up the captions of the language under test; the tables and their keys
        // stay the same.
        RestartIn(language);
        for (size_t t = 0; t < std::size(tables); ++t)
            for (int i = 0; i < rows[t]; ++i) {
                SCOPED_TRACE(tables[t][i].key);
                const char* caption = Caption("logsearch", tables[t][i].key);
                EXPECT_TRUE(caption && *caption);
            }
    }
    // Leaves the program in language 1 for the tests that follow.
    RestartIn(1);
}

} // namespace
} // namespace logs_test
