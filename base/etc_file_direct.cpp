// Configuration look-ups and changes directly on files, without loading them.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/regular_file.h"
#include "base/startup_fault.h"
#include "base/etc_line.h"
#include "base/file_replace.h"
#include "ov/etcfile.h"

namespace {

// Look-ups stream the file line by line and stop at the first match; changes read the whole text
// into memory, build a new text and hand it to ReplaceFileContent. Both sides read lines with
// etc::ParseLine, so they agree that a section runs from its header to the next header of whatever
// name. No state is kept between calls. The changing functions have closed their read handle
// before the replacement starts, and hold both texts in WipedText.
constexpr int kIntTextLen = 50;

class FileCloser {
  public:
    explicit FileCloser(FILE* f) : f_(f) {}
    ~FileCloser() {
        if (f_) fclose(f_);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

  private:
    FILE* f_;
};

// A lone CR counts too, because the line cutter ends a line there just as it does at LF.
bool HasLineBreak(const char* s) {
    return strpbrk(s, "\r\n") != nullptr;
}

int ToEtcResult(ReplaceResult r) {
    switch (r) {
        case ReplaceResult::Ok:
            return ETC_OK;
        case ReplaceResult::TempFailed:
            return ETC_TMPFILEFAILED;
        case ReplaceResult::WriteFailed:
            break;
    }
    return ETC_FILEIOFAILED;
}

// No blanks go around '=', since ParseLine keeps everything after it verbatim and a blank would
// become part of the value.
void AppendKeyLine(std::string* out, std::string_view key, std::string_view value) {
    out->append(key);
    out->push_back('=');
    out->append(value);
    out->push_back('\n');
}

enum class ReadResult { Ok, Missing, NotOpened, Failed };

// Reads a file that is to be rewritten. Opening it for update first keeps the
// rule that only a writable file is changed.
ReadResult ReadForUpdate(const char* path, std::string* text) {
    FILE* file = etc::OpenUnbuffered(path, "r+b");
    // "r+b" does not create a file, so ENOENT is told apart: SetValueToEtcFile then makes a new
    // file, while other failures stop it.
    if (!file) return errno == ENOENT ? ReadResult::Missing : ReadResult::NotOpened;
    FileCloser closer(file);
    return etc::ReadAll(file, text) ? ReadResult::Ok : ReadResult::Failed;
}

// The new text of a file in which (section, key) gets value.
std::string RewriteWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    std::string out;
    // A new section adds six characters of punctuation. Room is reserved because regrowth would
    // free the old buffer with its text unwiped.
    out.reserve(text.size() + key.size() + value.size() + section.size() + 8);
    etc::TextLines lines(text);
    etc::Line line;
    bool inSection = false;
    while (lines.Next(&line)) {
        out.append(line.raw);
        const etc::ParsedLine p = etc::ParseLine(line.text);
        if (p.kind == etc::LineKind::Section && p.name == section) {
            inSection = true;
            // A header on the last line without a line end would swallow the key line.
            if (line.raw.size() == line.text.size() && lines.Offset() == text.size())
                out.push_back('\n');
            break;
        }
    }
    // The leading line end closes an unterminated last line, or leaves a blank line if the text
    // already ended with one.
    if (!inSection) {
        out.append("\n[").append(section).append("]\n");
        AppendKeyLine(&out, key, value);
        return out;
    }

    // The section's other keys are written back as key=value; its comments,
    // blank lines and every line of the wanted key are dropped.
    bool keyFound = false;
    size_t rest = lines.Offset();
    while (lines.Next(&line)) {
        const etc::ParsedLine p = etc::ParseLine(line.text);
        if (p.kind == etc::LineKind::Section) break;
        // Moved on only after the header test, so the next section's header stays in the tail that
        // is copied unchanged.
        rest = lines.Offset();
        if (p.kind != etc::LineKind::Key) continue;
        if (p.key == key)
            keyFound = true;
        else
            AppendKeyLine(&out, p.key, p.value);
    }
    // The wanted key ends up last in its section: setting x to 5 in the lines [a], x=1, y=2, [b]
    // gives [a], y=2, x=5, [b].
    AppendKeyLine(&out, key, value);
    if (!keyFound) out.push_back('\n');
    out.append(text.substr(rest));
    return out;
}

} // namespace

extern "C" {

// A null section searches just the lines before the first header. The buffer is written only when
// the result is ETC_OK.
int GetValueFromEtcFile(const char* path, const char* section, const char* key, char* value,
                        int len) {
    if (!path || !key || !value || len <= 0) return ETC_FILENOTFOUND;
    FILE* file = etc::OpenUnbuffered(path, "rb");
    if (!file) return ETC_FILENOTFOUND;
    FileCloser closer(file);
    etc::FileLines lines(file);
    etc::Line line;

    if (section) {
        bool found = false;
        while (!found && lines.Next(&line)) {
            if (!etc::MayBeHeader(line.text)) continue;
            const etc::ParsedLine p = etc::ParseLine(line.text);
            found = p.kind == etc::LineKind::Section && p.name == section;
        }
        if (!found) {
            // Next() returns false both at the end and on a read error, so Failed() picks the
            // message and the code.
            NoteStartupFault(lines.Failed() ? "file" : "section", lines.Failed() ? path : section,
                             lines.Failed() ? "cannot be read" : "missing");
            return lines.Failed() ? ETC_FILENOTFOUND : ETC_SECTIONNOTFOUND;
        }
    }
    while (lines.Next(&line)) {
        const etc::ParsedLine p = etc::ParseLine(line.text);
        if (p.kind == etc::LineKind::Section) break;
        if (p.kind == etc::LineKind::Key && p.key == key) {
            // A longer value is cut without an error: "hello" with len 4 is stored as "hel".
            const size_t n = std::min(p.value.size(), static_cast<size_t>(len - 1));
            // A key line without '=' leaves data() null, which memcpy must not get even for zero
            // bytes.
            if (n) memcpy(value, p.value.data(), n);
            value[n] = '\0';
            return ETC_OK;
        }
    }
    return lines.Failed() ? ETC_FILENOTFOUND : ETC_KEYNOTFOUND;
}

// Base 0 applies, so "0x10" gives 16 and "010" gives 8. An out-of-range number stores the clamped
// limit along with ETC_INTCONV.
int GetIntValueFromEtcFile(const char* path, const char* section, const char* key, int* value) {
    if (!value) return ETC_FILENOTFOUND;
    char text[kIntTextLen];
    const int ret = GetValueFromEtcFile(path, section, key, text, sizeof text);
    if (ret != ETC_OK) return ret;
    return etc::TextToInt(text, value);
}

int SetValueToEtcFile(const char* path, const char* section, const char* key, const char* value) {
    if (!path || !section || !key || !value) return ETC_FILENOTFOUND;
    // A line break would turn the value into further lines of the file.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return ETC_FILENOTFOUND;

    etc::WipedText read;
    etc::WipedText written;
    std::string& text = read.text;
    std::string& out = written.text;
    switch (ReadForUpdate(path, &text)) {
        case ReadResult::NotOpened:
        case ReadResult::Failed:
            return ETC_FILEIOFAILED;
        case ReadResult::Missing:
            out.append("[").append(section).append("]\n");
            AppendKeyLine(&out, key, value);
            break;
        case ReadResult::Ok:
            out = RewriteWithValue(text, section, key, value);
            break;
    }
    return ToEtcResult(ReplaceFileContent(path, out));
}

int RemoveSectionInEtcFile(const char* path, const char* section) {
    if (!path || !section) return ETC_FILENOTFOUND;
    etc::WipedText read;
    std::string& text = read.text;
    switch (ReadForUpdate(path, &text)) {
        case ReadResult::Missing:
        case ReadResult::NotOpened:
            return ETC_SECTIONNOTFOUND;
        case ReadResult::Failed:
            return ETC_FILEIOFAILED;
        case ReadResult::Ok:
            break;
    }

    etc::TextLines lines(text);
    etc::Line line;
    size_t start = std::string::npos;
    size_t before = 0;
    while (lines.Next(&line)) {
        const etc::ParsedLine p = etc::ParseLine(line.text);
        if (p.kind == etc::LineKind::Section && p.name == section) {
            start = before;
            break;
        }
        // Offset() is already past the line just read, so this remembers where the next one
        // starts. Removing a from "x=1\n[a]\ny=2\n[b]\n" finds start 4 and end 12, leaving
        // "x=1\n[b]\n".
        before = lines.Offset();
    }
    if (start == std::string::npos) return ETC_SECTIONNOTFOUND;
    size_t end = text.size();
    for (size_t at = lines.Offset(); lines.Next(&line); at = lines.Offset()) {
        if (etc::ParseLine(line.text).kind == etc::LineKind::Section) {
            end = at;
            break;
        }
    }
    etc::WipedText written;
    written.text.reserve(text.size());
    written.text.append(text, 0, start).append(text, end, std::string::npos);
    return ToEtcResult(ReplaceFileContent(path, written.text));
}

} // extern "C"
