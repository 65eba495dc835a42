/*
 * Reads a caption file into memory and hands out its captions in file order. Load or SetText
 * supplies the text, Seek then finds a section, and Next walks on from there. Captions are views,
 * not copies, so callers should use them before the text is replaced.
 */
#include "gui/kernel/language_file.h"

#include <cstdio>
#include <utility>

#include "base/config.h"

namespace winres {

bool LanguageFile::Load(int index) {
    char name[32];
    snprintf(name, sizeof name, "gui_value%d.cfg", index);
    const std::string path = std::string(GetResourceRoot()) + "string/" + name;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    text_.clear();
    const bool ok = etc::ReadAll(file, &text_);
    fclose(file);
    // The reader of the former text is dropped, so Seek must come before Next.
    lines_ = etc::TextLines(std::string_view());
    return ok;
}

void LanguageFile::SetText(std::string text) {
    text_ = std::move(text);
    lines_ = etc::TextLines(std::string_view());
}

bool LanguageFile::Seek(const std::string& section) {
    etc::TextLines lines(text_);
    etc::Line line;
    while (lines.Next(&line)) {
        if (!etc::MayBeHeader(line.text)) continue;
        const etc::ParsedLine parsed = etc::ParseLine(line.text);
        if (parsed.kind == etc::LineKind::Section && parsed.name == section) {
            lines_ = etc::TextLines(text_);
            lines_.Seek(lines.Offset());
            return true;
        }
    }
    return false;
}

bool LanguageFile::Next(std::string_view* caption) {
    etc::Line line;
    while (lines_.Next(&line)) {
        std::string_view text = line.text;
        if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
            text = text.substr(0, nul);
        const size_t first = text.find_first_not_of(" \t");
        // Comment lines are passed over, but a blank line is not skipped here.
        if (first != std::string_view::npos && (text[first] == ';' || text[first] == '#')) continue;
        if (etc::MayBeHeader(text)) return false;
        // "Open = x" is cut to "Open " and then trimmed to "Open"; without '=' the whole line
        // stays.
        text = text.substr(0, text.find('='));
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        *caption = text;
        return true;
    }
    return false;
}

} // namespace winres
