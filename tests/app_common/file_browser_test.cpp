// The file browsers' type filter: which names a pattern set matches.
#include "app/common/file_browser.h"

#include <gtest/gtest.h>

namespace {

// Runs file names against numbered filters. Case plays no part and the pattern must reach the end
// of the name, so clip.mp4.txt fails filter 0; filters -1 and 13 and a null name match nothing.
TEST(FileBrowserFilter, NamesAgainstPatterns) {
    struct Case {
        int filter;
        const char* name;
        bool matches;
    } const cases[] = {
        {0, "clip.mp4", true},   {0, "CLIP.MP4", true}, {0, "clip.mp4.txt", false},
        {0, "mp4", false},       {4, "a.mav", true},    {4, "a.dav", true},
        {4, "a.dav.bak", false}, {11, "b.zip", true},   {11, "b.bin", false},
        {12, "readme", true},    {12, "a.b.c", true},   {-1, "clip.mp4", false},
        {13, "clip.mp4", false}, {0, nullptr, false},
    };
    // Streaming a null char pointer is undefined, so the message prints a word instead.
    for (const Case& c : cases)
        EXPECT_EQ(export_filter_matches(c.filter, c.name), c.matches)
            << c.filter << " " << (c.name ? c.name : "(null)");
}

} // namespace
