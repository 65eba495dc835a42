// The layout check over the window sections the toolkit has loaded: every
// caption fits its control in the font the control draws it with, sibling
// controls do not overlap, and every control lies inside its window.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace layout_fit {

// What a layout section cannot say by itself, from the placement notes
// (res/layout/placement.txt). One note a line, "#" starts a comment:
//   <section> tips <names...>          captions shown as tips over a picture
//   <section> in <container> <names...> laid out in the container's client area
//   <section> placed <names...>        the code sets the place; only the size counts
struct Notes {
    using Key = std::pair<std::string, std::string>; // section, control name
    std::set<Key> tips;
    std::set<Key> placed;
    // Shown on the outputs where the records they overlap are not.
    std::set<Key> instead;
    std::map<Key, std::string> containers;
};

// Reads the notes; false with a message naming the line on a malformed one.
bool ReadNotes(const std::string& text, Notes* notes, std::string* error);

// One fault, ready to print.
struct Offence {
    const char* what; // "text", "overlap" or "outside"
    std::string section;
    std::string key;
    std::string message;
};

// Captions of every window section in the current language against their
// controls; language names the language in the messages, gb2312 says the
// captions are GB2312 (Chinese) rather than UTF-8.
std::vector<Offence> CheckCaptions(const Notes& notes, const std::string& language, bool gb2312);
// Overlapping siblings and controls outside their window (the same in every
// language).
std::vector<Offence> CheckPlaces(const Notes& notes);

// Texts of the caption tables (GB2312 for Chinese) as UTF-8, for messages.
std::string ToUtf8(const std::string& text);
// UTF-8 as GB2312, for caption tables made by tests.
std::string ToGb2312(const std::string& text);

} // namespace layout_fit
