// The layout check over the program's own layout (every window section of the
// build's 1024x768.cfg) in English and Chinese, with the fonts it loads.
#include <gtest/gtest.h>

#include <sstream>

#include "layout_toolkit.h"
#include "ov/etcfile.h"

namespace {

class AssembledLayoutTest : public layout_test::LayoutToolkitTest {};

TEST_F(AssembledLayoutTest, EveryCaptionFitsAndEveryControlHasItsOwnPlace) {
    layout_fit::Notes notes;
    std::string error;
    const std::string text = layout_test::ReadText(layout_test::NotesPath());
    ASSERT_FALSE(text.empty()) << layout_test::NotesPath();
    ASSERT_TRUE(layout_fit::ReadNotes(text, &notes, &error)) << error;
    StartToolkit();
    ASSERT_GT(SystemInfo.window_count, 0);

    const std::vector<layout_fit::Offence> offences = CheckAll(notes);
    std::string report;
    for (const layout_fit::Offence& o : offences)
        report += "  " + o.message + "\n";
    EXPECT_TRUE(offences.empty())
        << offences.size() << " layout record(s) in res/layout need mending (texts measured in "
        << "the control's system font; controls placed by the code or laid out in a page or "
        << "group are noted in res/layout/placement.txt):\n"
        << report;
}

// The menus speak one English: a caption spells a word as the frames and
// pages around it do ("Behavior", "Color"), never the other way beside them.
TEST(AssembledLayoutWording, EnglishCaptionsKeepOneSpelling) {
    const std::string text = layout_test::ReadText(std::string(OV_RES_ROOT) + "/conf/1024x768.cfg");
    ASSERT_FALSE(text.empty());
    const char* const others[] = {"Behaviour", "behaviour", "Colour", "colour"};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("_cap0=") == std::string::npos) continue;
        for (const char* other : others)
            EXPECT_EQ(line.find(other), std::string::npos) << line;
    }
}

// The pages of a frame are each left by a button of one name: the PTZ page's
// says what the pages beside it say, in both languages.
TEST(AssembledLayoutWording, ThePagesOfAFrameAreLeftByOneButton) {
    const std::string cfg = std::string(OV_RES_ROOT) + "/conf/1024x768.cfg";
    struct Exit {
        const char* section;
        const char* key;
    } const exits[] = {{"ptzset", "back"},
                       {"osdset", "base_close"},
                       {"colorset", "base_close"},
                       {"motionset", "base_close"}};
    for (const char* language : {"_cap0", "_cap1"}) {
        std::string first;
        for (const Exit& e : exits) {
            char caption[64] = {};
            ASSERT_EQ(GetValueFromEtcFile(cfg.c_str(), e.section,
                                          (std::string(e.key) + language).c_str(), caption,
                                          sizeof caption),
                      ETC_OK)
                << e.section << " " << e.key;
            if (first.empty()) first = caption;
            EXPECT_EQ(caption, first) << e.section << " " << e.key << language;
        }
    }
}

} // namespace
