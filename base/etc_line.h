// Lines of configuration files: how a file is cut into lines and what each line
// means. Every reader (whole file, direct look-up, rewrite) uses these rules.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace etc {

// Longer lines are cut into pieces of this many characters.
constexpr size_t kMaxLineChars = 1023;

enum class LineKind { Blank, Comment, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;  // Section: the name without blanks
    std::string_view key;   // Key: the key without trailing blanks
    std::string_view value; // Key: everything after the first '=', verbatim
};

// Meaning of one line (its text without the line end).
ParsedLine ParseLine(std::string_view text);

// Quick test before ParseLine: only such a line can be a section header.
inline bool MayBeHeader(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return c == '[';
    return false;
}

struct Line {
    std::string_view text; // without the line end, at most kMaxLineChars
    std::string_view raw;  // text and its line end as found in the file
};

// Lines of a text held in memory.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool Next(Line* line);
    size_t Offset() const { return pos_; }
    void Seek(size_t offset) { pos_ = offset; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Configuration files may hold secrets: no buffer that held their text is
// given back without being overwritten.

// Overwrites size bytes so that the compiler cannot drop the store.
void Wipe(void* data, size_t size);

// Opens a configuration file for reading (mode "rb" or "r+b") without the
// stream's own buffer, so that its text lands only in the caller's buffers.
// As OpenRegularFile otherwise.
FILE* OpenUnbuffered(const char* path, const char* mode);

// A text of a configuration file, wiped when it goes.
class WipedText {
  public:
    WipedText() = default;
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;
    ~WipedText() { Wipe(text.data(), text.size()); }
    std::string text;
};

// Lines of an open file, read through a buffer of its own (wiped when the
// reader goes).
class FileLines {
  public:
    explicit FileLines(FILE* file) : file_(file) {}
    ~FileLines() { Wipe(buf_, sizeof buf_); }
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;
    // False at the end of the file or on a read error (Failed() tells which).
    bool Next(Line* line);
    bool Failed() const { return failed_; }

  private:
    FILE* file_;
    char buf_[16384];
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
};

// Reads the rest of an open file into out (empty at the call); false on a
// read error. A buffer outgrown on the way is wiped before it is freed.
bool ReadAll(FILE* file, std::string* out);

// Converts a value like strtol with base 0 into a 32-bit int. Out-of-range
// numbers are stored saturated and give -6 (ETC_INTCONV); otherwise 0.
int TextToInt(const char* text, int* value);

// What a number of the resource tree (a coordinate, a count, a layout
// constant) reads as: a decimal whole number, blanks around it allowed
// ("010" is ten), or nothing the tree may hold.
enum class Whole { kNumber, kNotANumber, kOutOfRange };
// value is set only for kNumber.
Whole ReadWhole(const char* text, int* value);

} // namespace etc
