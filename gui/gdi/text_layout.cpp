// Line measurement of the rectangle layout: words, spaces, tabs and single
// characters are taken until a line feed or return, or (when breaking) until
// the line is full.
//
// A character that would cross the right edge goes to the next line unless it
// is the line's only one, as does a word that does not fit in the space left;
// a space or tab may end a line past the edge (it shows nothing). A
// full-width closing mark never starts a line, and a line never ends inside
// the run of full-width characters that a closing mark ends (back to a space,
// another mark or a narrow character): the run goes down whole with its mark
// when both fit a line, so that no word is cut from its mark. Otherwise only
// the character before a mark that would start a line goes down with it.
#include <algorithm>
#include <vector>

#include "gui/gdi/text_layout.h"
#include "ov/mbtext.h"

namespace {

bool IsDelimiter(unsigned char b) {
    return b == '\t' || b == '\n' || b == '\r' || b == ' ';
}

// Full-width marks that close a phrase: a line never starts with one.
bool IsClosingMark(unsigned short c) {
    switch (c) {
        case 0x3001: // ideographic comma
        case 0x3002: // ideographic full stop
        case 0x3009: // closing angle brackets, corner brackets, lenticular
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x2019: // right quotation marks
        case 0x201D:
        case 0x2026: // ellipsis
        case 0xFF01: // full-width ! ) , . : ; ? ] }
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
            return true;
        default:
            return false;
    }
}

class LineWalk {
  public:
    LineWalk(const LineRules& rules, const unsigned char* text, int len, int available)
        : r_(rules), text_(text), len_(len), available_(available) {}

    TextLine Forward();
    TextLine Backward();
    // A line ended because it was full hands its last character on with a
    // closing mark that would otherwise start the next line.
    TextLine KeepClosingMarksOff(TextLine line) const;

  private:
    const char* At(int offset) const { return reinterpret_cast<const char*>(text_ + offset); }
    int Width(int offset, int n) const {
        SIZE size;
        ComputeTextExtent(r_.font, r_.dc, At(offset), n, &size);
        return size.cx;
    }
    bool Breaking() const { return r_.format & (DTF_WORDBREAK | DTF_CHARBREAK); }
    bool WordBreak() const { return r_.format & DTF_WORDBREAK; }
    bool Full() const { return Breaking() && width_ > available_; }
    // A tab or space at `offset`: its width added. False for other bytes.
    bool TakeBlank(int offset);
    bool StartsWithClosingMark(int offset) const;
    int RunStart(int offset) const;
    int RunEnd(int offset) const;
    TextLine SingleLine() const;
    // Leading characters of the word at [offset, offset + n) that fit in the
    // space left (at least one on an empty line); their bytes, 0 for none.
    int FitHead(int offset, int n, int* width) const;
    int FitTail(int offset, int n, int* width) const;

    const LineRules& r_;
    const unsigned char* text_;
    int len_;
    int available_;
    int width_ = 0;
};

bool LineWalk::TakeBlank(int offset) {
    const unsigned char b = text_[offset];
    if (b == '\t' && (r_.format & DTF_EXPANDTABS)) {
        width_ += r_.tabWidth;
        BeginTextOnFont(r_.dc);
    } else if (b == '\t' || b == ' ') {
        width_ += Width(offset, 1);
    } else {
        return false;
    }
    return true;
}

TextLine LineWalk::SingleLine() const {
    SIZE size;
    if (r_.format & DTF_EXPANDTABS) {
        ComputeTabbedTextExtent(r_.font, r_.dc, r_.tabWidth, At(0), len_, &size, nullptr);
        // The tabbed measure ends lines at a line feed or return; a closing
        // one still shows its glyph's width.
        const unsigned char last = text_[len_ - 1];
        if (last == '\n' || last == '\r') size.cx += Width(len_ - 1, 1);
    } else {
        ComputeTextExtent(r_.font, r_.dc, At(0), len_, &size);
    }
    return TextLine{len_, size.cx};
}

int LineWalk::FitHead(int offset, int n, int* width) const {
    int count = 0;
    SIZE size;
    const int room = available_ - width_;
    int bytes = room > 0 ? ComputeTextExtentPoint(r_.font, r_.dc, false, 0, At(offset), n, room,
                                                  &count, nullptr, nullptr, &size)
                         : 0;
    *width = bytes > 0 ? size.cx : 0;
    if (bytes == 0 && width_ == 0) {
        bytes = GetFirstMCharLen(r_.font, At(offset), n);
        *width = Width(offset, bytes);
    }
    return bytes;
}

int LineWalk::FitTail(int offset, int n, int* width) const {
    std::vector<int> starts(size_t(n) + 1);
    const int chars = GetTextMCharInfo(r_.font, At(offset), n, starts.data());
    starts[size_t(chars)] = n;
    const int room = available_ - width_;
    int taken = 0, bytes = 0;
    for (int c = chars - 1; c >= 0; --c) {
        const int w = Width(offset + starts[size_t(c)], starts[size_t(c) + 1] - starts[size_t(c)]);
        if (taken + w > room && !(taken == 0 && width_ == 0)) break;
        taken += w;
        bytes = n - starts[size_t(c)];
        if (taken > room) break; // the one character of an empty line
    }
    *width = taken;
    return bytes;
}

TextLine LineWalk::Forward() {
    if (r_.format & DTF_SINGLELINE) return SingleLine();
    int pos = 0;
    while (pos < len_) {
        bool took = false;
        if (!(r_.format & DTF_CHARBREAK)) {
            WordInfo info{};
            GetFirstWord(r_.font, At(pos), len_ - pos, &info);
            const int wordLen = std::clamp(info.len, 0, len_ - pos);
            if (wordLen > 0) {
                const int w = Width(pos, wordLen);
                if (WordBreak() && w > available_) {
                    int cut = 0;
                    const int bytes = FitHead(pos, wordLen, &cut);
                    return TextLine{pos + bytes, width_ + cut};
                }
                if (WordBreak() && width_ + w > available_) return TextLine{pos, width_};
                pos += wordLen;
                width_ += w;
                took = true;
            }
        }
        if (pos < len_) {
            if (text_[pos] == '\n' || text_[pos] == '\r') return TextLine{pos + 1, width_};
            if (TakeBlank(pos)) {
                ++pos;
                took = true;
            }
        }
        if (!took) {
            const int n = GetFirstMCharLen(r_.font, At(pos), len_ - pos);
            if (n <= 0) break;
            const int w = Width(pos, n);
            if (Breaking() && pos > 0 && width_ + w > available_) break;
            pos += n;
            width_ += w;
        }
        if (Full()) break;
    }
    return TextLine{pos, width_};
}

bool LineWalk::StartsWithClosingMark(int offset) const {
    unsigned short c = 0;
    return MB2WC(r_.font, &c, At(offset), len_ - offset) > 1 && IsClosingMark(c);
}

// The run of full-width characters other than closing marks around an
// offset: where it starts before it and where it ends after it.
int LineWalk::RunStart(int offset) const {
    int start = offset;
    while (start > 0) {
        const int n = GetLastMCharLen(r_.font, At(0), start);
        if (n <= 1 || n > start || StartsWithClosingMark(start - n)) break;
        start -= n;
    }
    return start;
}

int LineWalk::RunEnd(int offset) const {
    int end = offset;
    while (end < len_) {
        const int n = GetFirstMCharLen(r_.font, At(end), len_ - end);
        if (n <= 1 || StartsWithClosingMark(end)) break;
        end += n;
    }
    return end;
}

TextLine LineWalk::KeepClosingMarksOff(TextLine line) const {
    if (!Breaking() || line.bytes <= 0 || line.bytes >= len_) return line;
    if (!IsDelimiter(text_[line.bytes - 1])) {
        const int start = RunStart(line.bytes);
        const int end = RunEnd(line.bytes);
        if (start > 0 && start < line.bytes && end < len_ && StartsWithClosingMark(end)) {
            const int mark = GetFirstMCharLen(r_.font, At(end), len_ - end);
            if (Width(start, end + mark - start) <= available_)
                return TextLine{start, line.width - Width(start, line.bytes - start)};
        }
    }
    // A few closing marks in a row at most; the line keeps its first character.
    for (int round = 0; round < 4; ++round) {
        if (IsDelimiter(text_[line.bytes - 1]) || !StartsWithClosingMark(line.bytes)) break;
        const int n = GetLastMCharLen(r_.font, At(0), line.bytes);
        if (n <= 0 || n >= line.bytes) break;
        line = TextLine{line.bytes - n, line.width - Width(line.bytes - n, n)};
    }
    return line;
}

TextLine LineWalk::Backward() {
    if (r_.format & DTF_SINGLELINE) return SingleLine();
    int pos = len_; // the line is [pos, len_)
    while (pos > 0) {
        bool took = false;
        if (!(r_.format & DTF_CHARBREAK)) {
            int start = pos;
            while (start > 0 && !IsDelimiter(text_[start - 1]))
                --start;
            const int wordLen = pos - start;
            if (wordLen > 0) {
                const int w = Width(start, wordLen);
                if (WordBreak() && w > available_) {
                    int cut = 0;
                    const int bytes = FitTail(start, wordLen, &cut);
                    return TextLine{len_ - pos + bytes, width_ + cut};
                }
                if (WordBreak() && width_ + w > available_) return TextLine{len_ - pos, width_};
                pos = start;
                width_ += w;
                took = true;
            }
        }
        if (pos > 0) {
            const unsigned char b = text_[pos - 1];
            if (b == '\n' || b == '\r') return TextLine{len_ - pos + 1, width_};
            if (TakeBlank(pos - 1)) {
                --pos;
                took = true;
            }
        }
        if (!took) {
            const int n = GetLastMCharLen(r_.font, At(0), pos);
            if (n <= 0 || n > pos) break;
            const int w = Width(pos - n, n);
            if (Breaking() && pos < len_ && width_ + w > available_) break;
            pos -= n;
            width_ += w;
        }
        if (Full()) break;
    }
    return TextLine{len_ - pos, width_};
}

} // namespace

TextLine MeasureTextLine(const LineRules& rules, const unsigned char* text, int len,
                         int available) {
    if (len <= 0) return TextLine{0, 0};
    LineWalk walk(rules, text, len, available);
    return rules.backward ? walk.Backward() : walk.KeepClosingMarksOff(walk.Forward());
}
