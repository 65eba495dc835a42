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

// Lines of an open file, read through a buffer of its own.
class FileLines {
  public:
    explicit FileLines(FILE* file) : file_(file) {}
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

// Reads the rest of an open file; false on a read error.
bool ReadAll(FILE* file, std::string* out);

// Converts a value like strtol with base 0 into a 32-bit int. Out-of-range
// numbers are stored saturated and give -6 (ETC_INTCONV); otherwise 0.
int TextToInt(const char* text, int* value);

} // namespace etc
