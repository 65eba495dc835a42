// Smart-detection results: the box each result shows, and the message of
// analysis resources used up, numbered by the functions that use them.
#include <string>

#include "app/common/vca_errors.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Checks the boxes of show_vca_error and the text that format_vca_resource_message builds for
// used-up resources. Most results map to one caption; the no-resources result reads the load from
// a replaceable source and formats it. The load has one word per channel, with a bit for each
// function in use there. Boxes are recorded through Expect(0), taken before the call and read
// after it.
class VcaErrorsTest : public BoxScriptTest {};

TEST_F(VcaErrorsTest, ResultsShowTheirBoxes) {
    std::string code0 = Caption("commons", "savefailed_code");
    // Results without a caption of their own show the general text with their number in place of
    // %d, so the expected strings for 0 and 7 are built the same way.
    code0.replace(code0.find("%d"), 2, "0");
    std::string code7 = Caption("commons", "savefailed_code");
    code7.replace(code7.find("%d"), 2, "7");
    struct Case {
        int32_t result;
        std::string text;
    } const cases[] = {
        {kVcaSaveFailed, Caption("commons", "savefailed")},
        {kVcaVerticesHint, Caption("vcadetectionset", "vertices_num_hint")},
        {kVcaLineRuleHint, Caption("vcadetectionset", "line_rule_hint")},
        {kVcaRegionPolygonHint, Caption("vcadetectionset", "regionset_poly_hint")},
        {kVcaRegionStraightHint, Caption("vcadetectionset", "regionset_straight_hint")},
        {kVcaConfigParamError, Caption("commons", "config_param_err")},
        {0, code0},
        {7, code7},
        // The simulated recorder reports no channel's load: the closing text alone.
        {kVcaNoResources, Caption("vcadetectionset", "vca_nomemory_fd_close")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Seen* s = Expect(0);
        EXPECT_EQ(show_vca_error(host_, c.result, kVcaCallerFaceDetection), 0);
        EXPECT_TRUE(s->shown);
        // Guards the comparison below, which two missing captions would also satisfy.
        EXPECT_FALSE(c.text.empty());
        EXPECT_EQ(s->text, c.text);
    }
}

TEST_F(VcaErrorsTest, TheResourcesMessageNumbersTheFunctionsThatUseThemUp) {
    const std::string fr = Caption("vcadetectionset", "vca_nomemory_fr");
    const std::string fd = Caption("vcadetectionset", "vca_nomemory_fd");
    const std::string mpr = Caption("vcadetectionset", "vca_nomemory_mpr");
    struct Case {
        const char* name;
        // word0 is channel D1, word1 D2 and word2 D3, so face detection in word0 and word2 gives
        // the list D1D3.
        uint32_t word0, word1, word2;
        // The kind of caller picks the closing text that opens the message. The numbered lines
        // after it count just the functions in use, and face recognition is listed without
        // channels: "1." is followed directly by its name, then come "2.D1 " and "3.D2 ".
        int kind;
        std::string want;
    } const cases[] = {
        {"nothing in use", 0, 0, 0, kVcaCallerGeneral,
         Caption("vcadetectionset", "vca_nomemory_close")},
        {"faces on channels 1 and 3", kVcaUsesFaceDetection, 0, kVcaUsesFaceDetection,
         kVcaCallerFaceDetection,
         std::string(Caption("vcadetectionset", "vca_nomemory_fd_close")) + "\n1.D1D3 " + fd},
        {"recognition first", kVcaUsesFaceRecognition | kVcaUsesFaceDetection, kVcaUsesMpr, 0,
         kVcaCallerFaceRecognition,
         std::string(Caption("vcadetectionset", "vca_nomemory_fr_close")) + "\n1." + fr +
             "\n2.D1 " + fd + "\n3.D2 " + mpr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t words[kVcaUsageWords] = {c.word0, c.word1, c.word2};
        // The buffer starts as "x", so a call that writes nothing cannot pass for an empty
        // message.
        char out[kVcaMessageMax + 1] = "x";
        format_vca_resource_message(words, c.kind, out, sizeof out);
        EXPECT_EQ(std::string(out), c.want);
    }
    // Without its closing text there is no message at all.
    CaptionSwap missing("vcadetectionset", "vca_nomemory_close", nullptr);
    uint32_t words[kVcaUsageWords] = {kVcaUsesFaceDetection};
    char out[kVcaMessageMax + 1] = "x";
    format_vca_resource_message(words, kVcaCallerGeneral, out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(VcaErrorsTest, ChannelListsStopAtTheirLength) {
    uint32_t words[kVcaUsageWords] = {};
    // Putting the function on every channel makes the list as long as it can get.
    for (uint32_t& w : words)
        w = kVcaUsesFaceDetection;
    char out[kVcaMessageMax + 1] = "";
    format_vca_resource_message(words, kVcaCallerFaceDetection, out, sizeof out);
    const std::string text = out;
    // Adding 3 skips the line break and "1.", so from and to enclose the channel names up to the
    // space before the function's name.
    const size_t from = text.find("\n1.") + 3, to = text.find(' ', from);
    ASSERT_NE(to, std::string::npos);
    // D1 to D9 take 18 characters and the names from D10 on take 3 each, so 63 characters would be
    // filled at D24.
    EXPECT_LE(to - from, 63u);
    EXPECT_EQ(text.compare(from, 9, "D1D2D3D4D"), 0);
}

// The source is passed as a plain function, so the load it reports and the number of its calls are
// kept in globals that the test sets before use.
vca_resource_usage g_usage{};
int g_usageReads = 0;
int ReadUsage(vca_resource_usage* out) {
    ++g_usageReads;
    *out = g_usage;
    return 0;
}

// The no-resources result asks the recorder for its load each time and
// shows the numbered message over the window; without the box title no
// box comes.
TEST_F(VcaErrorsTest, NoResourcesShowsTheRecordersLoad) {
    g_usage = vca_resource_usage{};
    g_usage.word[0] = kVcaUsesFaceRecognition;
    // Both functions are on the third channel and get a line each, numbered 2 and 3 after
    // recognition, and both lines name D3.
    g_usage.word[2] = kVcaUsesFaceDetection | kVcaUsesMpr;
    g_usageReads = 0;
    set_vca_resource_usage_source(ReadUsage);
    const std::string want = std::string(Caption("vcadetectionset", "vca_nomemory_close")) +
                             "\n1." + Caption("vcadetectionset", "vca_nomemory_fr") + "\n2.D3 " +
                             Caption("vcadetectionset", "vca_nomemory_fd") + "\n3.D3 " +
                             Caption("vcadetectionset", "vca_nomemory_mpr");
    Seen* s = Expect(0);
    EXPECT_EQ(show_vca_error(host_, kVcaNoResources, kVcaCallerGeneral), 0);
    EXPECT_TRUE(s->shown);
    EXPECT_EQ(s->title, Caption("commons", "attention"));
    EXPECT_EQ(s->text, want);
    // One box takes one reading, so the message describes a single state of the recorder.
    EXPECT_EQ(g_usageReads, 1);
    {
        CaptionSwap untitled("commons", "attention", nullptr);
        s = Expect(0);
        EXPECT_EQ(show_vca_error(host_, kVcaNoResources, kVcaCallerGeneral), 0);
        Drain();
        EXPECT_FALSE(s->shown);
    }
    // The source outlasts the test and points at this test's figures, so it is removed at the end.
    set_vca_resource_usage_source(nullptr);
}

} // namespace
} // namespace dialogs_test
