// The layout check over the program's own layout (every window section of the
// build's 1024x768.cfg) in English and Chinese, with the fonts it loads.
#include <gtest/gtest.h>

#include "layout_toolkit.h"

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

} // namespace
