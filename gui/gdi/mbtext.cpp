// Multi-byte text segmentation and conversion on a logical font's two charsets.
#include "ov/mbtext.h"

#include <cstring>

namespace {

const unsigned char* U(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// Null marks a font without a multi-byte device font; the callers then fall back to the
// single-byte charset or refuse the conversion.
const CharsetOperations* MultiByte(const LogFont* font) {
    return font->mbc_devfont ? font->mbc_devfont->charset_ops : nullptr;
}
const CharsetOperations* SingleByte(const LogFont* font) {
    return font->sbc_devfont->charset_ops;
}

// Length of the character at text and the charset it belongs to; 0 ends the text.
int CharLen(const LogFont* font, const unsigned char* text, int len,
            const CharsetOperations** charset = nullptr) {
    if (len <= 0) return 0;
    const CharsetOperations* mbc = MultiByte(font);
    if (mbc) {
        // The multi-byte charset is asked first, and the single-byte one takes only what it does
        // not recognise. The other way round, a lead byte could be taken for a character of its
        // own.
        const int n = mbc->first_char_len(text, len);
        if (n > 0) {
            if (charset) *charset = mbc;
            return n;
        }
    }
    if (charset) *charset = SingleByte(font);
    return SingleByte(font)->first_char_len(text, len);
}

// The leading run that one charset splits into words: a run of multi-byte
// characters, or the single-byte bytes before the next multi-byte character.
int WordRun(const LogFont* font, const unsigned char* text, int len,
            const CharsetOperations** charset) {
    const CharsetOperations* mbc = MultiByte(font);
    // Without a multi-byte charset the position is -1, which makes the whole text one single-byte
    // run. For two letters followed by multi-byte characters it is 2, so the run is 2 bytes and
    // the next call starts at position 0.
    const int pos = mbc ? mbc->first_char_pos(text, len) : -1;
    if (pos == 0) {
        *charset = mbc;
        return mbc->first_run_len(text, len);
    }
    *charset = SingleByte(font);
    return pos > 0 ? pos : len;
}

int FromUnicode(const LogFont* font, unsigned short wc, unsigned char* out) {
    // The multi-byte charset is used without a null check, so callers must have tested MultiByte
    // first. Both pass a buffer of 8 bytes; -1 means that neither charset has the character.
    int n = MultiByte(font)->from_unicode(wc, out);
    if (n <= 0) n = SingleByte(font)->from_unicode(wc, out);
    return n > 0 ? n : -1;
}

} // namespace

extern "C" {

int GetTextMCharInfo(LogFont* font, const char* text, int len, int* pos_chars) {
    if (!font || !text) return 0;
    int count = 0;
    for (int pos = 0; pos < len;) {
        const int n = CharLen(font, U(text) + pos, len - pos);
        if (n <= 0) break;
        // Offsets are in bytes: one letter, a two-byte character and another letter give 0, 1 and
        // 3. The array needs room for up to len entries; with a null array the characters are only
        // counted.
        if (pos_chars) pos_chars[count] = pos;
        ++count;
        pos += n;
    }
    return count;
}

int GetFirstMCharLen(LogFont* font, const char* text, int len) {
    if (!font || !text) return 0;
    const int n = CharLen(font, U(text), len);
    return n > 0 ? n : 0;
}

int GetLastMCharLen(LogFont* font, const char* text, int len) {
    if (!font || !text) return 0;
    int last = 0;
    // Walks from the start because a trailing byte cannot be told from a single-byte character by
    // looking backwards. If the walk stops early, the last character recognised counts.
    for (int pos = 0; pos < len;) {
        const int n = CharLen(font, U(text) + pos, len - pos);
        if (n <= 0) break;
        last = n;
        pos += n;
    }
    return last;
}

int GetFirstWord(LogFont* font, const char* text, int len, WordInfo* word_info) {
    if (!font || !text || !word_info) return 0;
    *word_info = WordInfo{0, 0, 0};
    const CharsetOperations* charset = nullptr;
    const int run = WordRun(font, U(text), len, &charset);
    if (run <= 0 || !charset->next_word(U(text), run, word_info)) return 0;
    // The distance to the next word: 5 bytes of word and 2 delimiters give 7.
    return word_info->len + word_info->nr_delimiters;
}

int GetTextWordInfo(LogFont* font, const char* text, int len, int* pos_words,
                    WordInfo* info_words) {
    if (!font || !text) return 0;
    int count = 0;
    int pos = 0;
    while (pos < len) {
        const CharsetOperations* charset = nullptr;
        const int run = WordRun(font, U(text) + pos, len - pos, &charset);
        if (run <= 0) break;
        // Words are split within one run, so none crosses a change of charset. Recorded positions
        // are offsets from the start of the text, not of the run.
        for (int at = pos; at < pos + run;) {
            WordInfo info{0, 0, 0};
            if (!charset->next_word(U(text) + at, pos + run - at, &info)) return count;
            const int step = info.len + info.nr_delimiters;
            // A step of 0 would repeat the same position forever; the words found so far are
            // returned instead.
            if (step <= 0) return count;
            if (pos_words) pos_words[count] = at;
            if (info_words) info_words[count] = info;
            ++count;
            at += step;
        }
        pos += run;
    }
    return count;
}

int MB2WC(LogFont* font, unsigned short* wc, const char* mchar, int len) {
    if (!font || !mchar) return 0;
    const CharsetOperations* charset = nullptr;
    const int n = CharLen(font, U(mchar), len, &charset);
    if (n <= 0) return 0;
    // The result is the byte length, so a caller can step through text with it; a null wc asks for
    // the length only.
    if (wc) *wc = charset->to_unicode(U(mchar));
    return n;
}

int WC2MB(LogFont* font, unsigned char* mchar, unsigned short wc) {
    if (!font || !mchar || wc == 0) return 0;
    // Returns 0 for null arguments or a zero character, and -1 for a font without a multi-byte
    // charset or a character that neither charset has.
    if (!MultiByte(font)) return -1;
    unsigned char bytes[8];
    const int n = FromUnicode(font, wc, bytes);
    // Just the character's own bytes are copied, with no NUL after them; on failure mchar is left
    // unchanged.
    if (n > 0) memcpy(mchar, bytes, static_cast<size_t>(n));
    return n;
}

int MBS2WCS(LogFont* font, unsigned short* dest, const char* src, int len, int n) {
    if (!font || !src) return -1;
    // Up to the NUL: the NUL ends the conversion and is stored as well.
    if (len < 0) len = static_cast<int>(strlen(src)) + 1;
    int count = 0;
    for (int pos = 0; pos < len;) {
        // The limit n applies only when storing; with a null dest the whole text is counted. For
        // "abc", n = 3 stores three characters and no terminator, while n = 4 adds the zero. Both
        // return 3.
        if (dest && count >= n) return count;
        if (src[pos] == '\0') {
            if (dest) dest[count] = 0;
            return count;
        }
        const CharsetOperations* charset = nullptr;
        const int step = CharLen(font, U(src) + pos, len - pos, &charset);
        if (step <= 0) break;
        if (dest) dest[count] = charset->to_unicode(U(src) + pos);
        ++count;
        pos += step;
    }
    return count;
}

int WCS2MBS(LogFont* font, unsigned char* dest, const unsigned short* src, int wclen, int n) {
    if (!font || !src || !MultiByte(font)) return -1;
    int bytes = 0;
    bool endedAtZero = false;
    for (int i = 0; wclen < 0 || i < wclen; ++i) {
        if (src[i] == 0) {
            endedAtZero = true;
            break;
        }
        unsigned char out[8];
        const int k = FromUnicode(font, src[i], out);
        // One character that cannot be converted fails the whole call, although dest may already
        // hold the bytes of earlier ones.
        if (k < 0) return -1;
        // A character is never split: with n = 3 and two-byte characters, conversion stops after 2
        // bytes. The limit holds for a null dest too.
        if (bytes + k > n) break;
        if (dest) memcpy(dest + bytes, out, static_cast<size_t>(k));
        bytes += k;
    }
    // The terminator is written only if the source ended at a zero and a byte is left, and it is
    // not counted in the result.
    if (dest && endedAtZero && bytes < n) dest[bytes] = '\0';
    return bytes;
}

} // extern "C"
