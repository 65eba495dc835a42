// What the string-check tool shows and names: the texts it collects of a
// window, the placeholder samples, and the parts of a screenshot's file name.
#include <strings.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "app/tools/strcheck.h"

namespace {

constexpr std::array<const char*, 5> kHintValues = {"hint", "hint_i", "hint_q", "hint_e", "hint_w"};

struct Placeholder {
    const char* code;
    const char* sample;
};
constexpr std::array<Placeholder, 3> kPlaceholders = {{
    {"%d", "1234TEST"},
    {"%s", "abcdTEST"},
    {"%x", "TESTTEST"},
}};

struct LanguageName {
    int id;
    const char* name;
};
constexpr LanguageName kLanguageNames[] = {
    {1, "English"},    {2, "Simplified_Chinese"},
    {4, "Japanese"},   {10, "Thai"},
    {20, "Russian"},   {21, "Bulgarian"},
    {25, "Hungarian"}, {28, "Turkish"},
    {31, "Hebrew"},    {32, "Greek"},
    {33, "German"},    {34, "Italian"},
    {39, "Czech"},     {41, "French"},
    {42, "Polish"},    {50, "Romanian"},
    {52, "Dutch"},     {53, "Portuguese"},
    {54, "Spanish"},   {59, "Slovak"},
};
constexpr int kLastNamedLanguageId = 254;

// One pass: every code replaced by sample; the input unchanged when the
// result would not fit the filler's buffer.
std::string ReplaceAll(const std::string& text, const Placeholder& p) {
    std::string out;
    const size_t codeLength = strlen(p.code);
    size_t from = 0;
    for (size_t at = text.find(p.code); at != std::string::npos; at = text.find(p.code, from)) {
        out.append(text, from, at - from);
        out += p.sample;
        from = at + codeLength;
    }
    out.append(text, from, std::string::npos);
    return out.size() < kStrcheckTextSize ? out : text;
}

bool IsHint(const char* value) {
    for (const char* hint : kHintValues)
        if (strcasecmp(value, hint) == 0) return true;
    return false;
}

} // namespace

std::string strcheck_fill_placeholders(const char* caption) {
    if (!caption) return {};
    std::string text(caption, strnlen(caption, kStrcheckTextSize - 1));
    for (const Placeholder& p : kPlaceholders)
        text = ReplaceAll(text, p);
    return text;
}

int strcheck_collect(const ControlResource* records, int count, int check_all, int* indexes,
                     int capacity) {
    if (!records || !indexes) return 0;
    int collected = 0;
    for (int i = 0; i < count && collected < capacity; ++i)
        if (check_all || IsHint(records[i].value)) indexes[collected++] = i;
    return collected;
}

const char* strcheck_language_name(int id) {
    for (const LanguageName& l : kLanguageNames)
        if (l.id == id) return l.name;
    return id <= kLastNamedLanguageId ? "ENGLISH" : nullptr;
}

std::string strcheck_safe_file_part(const char* name) {
    std::string out;
    if (name) {
        for (const char* p = name; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) continue;
            out += static_cast<char>(c);
        }
    }
    // Removing one ".." may join two dots into a new one: repeat until none.
    for (size_t at = out.find(".."); at != std::string::npos; at = out.find(".."))
        out.erase(at, 2);
    return out.empty() ? "window" : out;
}

std::string strcheck_shot_name(int language_id, const char* section, int count) {
    const char* language = strcheck_language_name(language_id);
    if (!language) return {};
    // Appended, not "_" + number: GCC 12 warns of a false overlap in the latter.
    std::string tail = "_";
    tail += std::to_string(count);
    tail += ".bmp";
    const std::string head = std::string(language) + "_";
    std::string middle = strcheck_safe_file_part(section);
    const size_t room = kStrcheckShotNameMax - head.size() - tail.size();
    if (middle.size() > room) middle.resize(room);
    return head + middle + tail;
}
