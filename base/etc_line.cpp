// Cutting configuration text into lines and reading the meaning of a line.
#include "base/etc_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/regular_file.h"
#include "ov/etcfile.h"

namespace etc {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

enum class Cut { Line, NeedMore, End };

// Finds the end of the line that starts at p. A line ends at LF, CR or CR LF;
// after kMaxLineChars characters without a line end the line is cut there. A
// terminator right after a full-length line still belongs to that line.
Cut CutLine(const char* p, size_t n, bool eof, size_t* textLen, size_t* consumed) {
    if (n == 0) return eof ? Cut::End : Cut::NeedMore;
    // memchr is far quicker than a loop over the characters for typical lines.
    const size_t limit = std::min(n, kMaxLineChars + 1);
    const auto* lf = static_cast<const char*>(memchr(p, '\n', limit));
    const size_t lfAt = lf ? static_cast<size_t>(lf - p) : limit;
    const auto* cr = static_cast<const char*>(memchr(p, '\r', lfAt));
    if (cr) {
        const size_t i = static_cast<size_t>(cr - p);
        if (i + 1 < n) {
            *textLen = i;
            *consumed = i + 1 + (p[i + 1] == '\n' ? 1 : 0);
            return Cut::Line;
        }
        if (!eof) return Cut::NeedMore;
        *textLen = i;
        *consumed = i + 1;
        return Cut::Line;
    }
    if (lf) {
        *textLen = lfAt;
        *consumed = lfAt + 1;
        return Cut::Line;
    }
    if (limit == kMaxLineChars + 1) {
        // kMaxLineChars characters and no line end right after them: cut.
        *textLen = kMaxLineChars;
        *consumed = kMaxLineChars;
        return Cut::Line;
    }
    if (!eof) return Cut::NeedMore;
    *textLen = n;
    *consumed = n;
    return Cut::Line;
}

} // namespace

ParsedLine ParseLine(std::string_view text) {
    // A stray NUL ends the line's text, as it would in a C string.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    ParsedLine out;
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i == text.size()) {
        out.kind = LineKind::Blank;
        return out;
    }
    const char first = text[i];
    if (first == ';' || first == '#') {
        out.kind = LineKind::Comment;
        return out;
    }
    if (first == '[') {
        ++i;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        size_t end = text.find_first_of("];#", i);
        if (end == std::string_view::npos) end = text.size();
        out.kind = LineKind::Section;
        out.name = TrimTrailingBlanks(text.substr(i, end - i));
        return out;
    }
    out.kind = LineKind::Key;
    const size_t eq = text.find('=', i);
    const size_t scanEnd = eq == std::string_view::npos ? text.size() : eq;
    // A comment mark before the '=' ends the key; the value is then empty.
    size_t keyEnd = scanEnd;
    for (size_t j = i; j < scanEnd; ++j) {
        if (text[j] == ';' || text[j] == '#') {
            keyEnd = j;
            break;
        }
    }
    if (keyEnd == eq) out.value = text.substr(eq + 1);
    out.key = TrimTrailingBlanks(text.substr(i, keyEnd - i));
    return out;
}

bool TextLines::Next(Line* line) {
    size_t len = 0, used = 0;
    const size_t left = text_.size() - pos_;
    if (CutLine(text_.data() + pos_, left, true, &len, &used) != Cut::Line) return false;
    line->text = text_.substr(pos_, len);
    line->raw = text_.substr(pos_, used);
    pos_ += used;
    return true;
}

bool FileLines::Next(Line* line) {
    for (;;) {
        size_t len = 0, used = 0;
        switch (CutLine(buf_ + pos_, end_ - pos_, eof_, &len, &used)) {
            case Cut::Line:
                line->text = std::string_view(buf_ + pos_, len);
                line->raw = std::string_view(buf_ + pos_, used);
                pos_ += used;
                return true;
            case Cut::End:
                return false;
            case Cut::NeedMore:
                break;
        }
        // Keep the unfinished line and fill the rest of the buffer behind it.
        if (pos_ > 0) {
            memmove(buf_, buf_ + pos_, end_ - pos_);
            end_ -= pos_;
            pos_ = 0;
        }
        const size_t got = fread(buf_ + end_, 1, sizeof buf_ - end_, file_);
        end_ += got;
        if (got == 0) {
            if (ferror(file_)) {
                failed_ = true;
                return false;
            }
            eof_ = true;
        }
    }
}

void Wipe(void* data, size_t size) {
    if (data && size > 0) explicit_bzero(data, size);
}

FILE* OpenUnbuffered(const char* path, const char* mode) {
    FILE* file = OpenRegularFile(path, mode);
    if (file) setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

bool ReadAll(FILE* file, std::string* out) {
    constexpr size_t kFirstRoom = 16384;
    struct stat st {};
    const bool sized = fstat(fileno(file), &st) == 0 && st.st_size > 0;
    // One more byte than the file holds, so the end is seen without growing.
    out->reserve(sized ? static_cast<size_t>(st.st_size) + 1 : kFirstRoom);
    for (;;) {
        if (out->size() == out->capacity()) {
            // Grown by hand: the string's own growth would free the old
            // buffer as it is.
            std::string larger;
            larger.reserve(out->capacity() * 2);
            larger.append(*out);
            Wipe(out->data(), out->size());
            out->swap(larger);
        }
        const size_t had = out->size();
        out->resize(out->capacity());
        const size_t got = fread(out->data() + had, 1, out->size() - had, file);
        out->resize(had + got);
        if (got == 0) return !ferror(file);
    }
}

Whole ReadWhole(const char* text, int* value) {
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return Whole::kNotANumber;
    long long v = 0;
    bool over = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        over = over || v > static_cast<long long>(INT_MAX) + 1;
        if (over) v = static_cast<long long>(INT_MAX) + 1;
    }
    while (IsBlank(*p))
        ++p;
    if (*p != '\0') return Whole::kNotANumber;
    if (negative) v = -v;
    if (over || v > INT_MAX || v < INT_MIN) return Whole::kOutOfRange;
    *value = static_cast<int>(v);
    return Whole::kNumber;
}

int TextToInt(const char* text, int* value) {
    // Values are 32-bit even where long is wider: clamp like a 32-bit strtol.
    errno = 0;
    const long v = strtol(text, nullptr, 0);
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
        *value = v < 0 ? INT_MIN : INT_MAX;
        return ETC_INTCONV;
    }
    *value = static_cast<int>(v);
    return ETC_OK;
}

} // namespace etc
