// Delivering what a keyboard produced to the target edit: single bytes,
// GB2312 or Big5 pairs, or UTF-8 characters packed into WMSG_CHAR.
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/display_model.h"
#include "gui/ime/softkbd/softkbd.h"
#include "ov/font.h"
#include "ov/message.h"
#include "ov/window.h"

namespace skb {

namespace {

// Turns a keyboard's text into WMSG_CHAR messages. SendImeString chooses the route:
// kOutputLanguage follows the current language's charset, and the other modes either convert to
// UTF-8 through iconv or send the local bytes, pairing those of a character. EncodeTypedCharacter
// handles one character and only fills the message parameters, leaving the sending to its caller.
// Text for a missing or closed target is dropped.
constexpr int kInputKindUtf8 = 22;
constexpr int kInputKindBytes = 1;
constexpr size_t kConvertRoom = 1024;

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// starts none (a stray continuation byte, 0xFE, 0xFF).
int Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if (c < 0xC0) return 0;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    if (c < 0xF8) return 4;
    if (c < 0xFC) return 5;
    if (c < 0xFE) return 6;
    return 0;
}

bool IsTarget(HWND target) {
    return target && target != HWND_INVALID && IsWindow(target);
}

void SendUtf8Chars(HWND target, const std::string& s) {
    if (!IsTarget(target)) return;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0;
    while (i < s.size()) {
        const int n = Utf8Length(p[i]);
        // A byte that starts no sequence, or a sequence running past the end, costs one byte, and
        // the scan tries again at the next.
        if (n == 0 || i + size_t(n) > s.size()) {
            ++i;
            continue;
        }
        WPARAM w = 0;
        LPARAM l = 0;
        PackUtf8Char(p + i, n, &w, &l);
        PostMessage(target, WMSG_CHAR, w, l);
        i += size_t(n);
    }
}

} // namespace

// The first byte takes the lowest 8 bits: E4 BD A0 gives a wParam of 0xA0BDE4 and an lParam of 0.
// Bytes five and six, if present, go into lParam.
void PackUtf8Char(const unsigned char* p, int n, WPARAM* wParam, LPARAM* lParam) {
    WPARAM w = 0;
    LPARAM l = 0;
    for (int k = 0; k < n && k < 4; ++k)
        w |= WPARAM(p[k]) << (8 * k);
    for (int k = 4; k < n && k < 6; ++k)
        l |= LPARAM(p[k]) << (8 * (k - 4));
    *wParam = w;
    *lParam = l;
}

int LanguageInputKind() {
    char family[LEN_FONT_NAME + 1] = {};
    char charset[LEN_FONT_NAME + 1] = {};
    GetLangBoxFontNames(LanguageIdToIndex(SettingsLanguageId(DisplaySettings)), family, charset);
    return strcmp(charset, "UTF-8") == 0 ? kInputKindUtf8 : kInputKindBytes;
}

// Leaves out untouched when it returns false.
bool ConvertToUtf8(int mode, const std::string& in, std::string* out) {
    iconv_t cd = iconv_open("UTF-8", mode == kOutputBig5 ? "BIG5" : "GB2312");
    if (cd == iconv_t(-1)) return false;
    char buffer[kConvertRoom];
    char* src = const_cast<char*>(in.data());
    // At most 256 bytes are converted. As 128 two-byte characters they need 384 bytes at three
    // each in UTF-8, well within the buffer.
    size_t left = std::min(in.size(), kConvertRoom / 4);
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    if (r == size_t(-1)) return false;
    out->assign(buffer, size_t(dst - buffer));
    return true;
}

namespace {

// The converter's name of a charset of the font tables ("GB2312-0",
// "ISO8859-1", "BIG5").
std::string IconvName(const char* charset) {
    std::string name(charset);
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "-0") == 0)
        name.resize(name.size() - 2);
    // "ISO8859-1" becomes "ISO-8859-1", while "GB2312-0" has already lost its "-0" above.
    if (name.rfind("ISO8859-", 0) == 0) name.insert(3, "-");
    return name;
}

} // namespace

// The character comes with its first UTF-8 byte in the lowest 8 bits. Returns 1 with both
// parameters set, or 0 with them unchanged.
int EncodeTypedCharacter(uint32_t utf8, WPARAM* wParam, LPARAM* lParam) {
    unsigned char bytes[4];
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<unsigned char>(utf8 >> (8 * k));
    const int n = Utf8Length(bytes[0]);
    // Four bytes are all that the argument holds, so longer sequences are refused with the invalid
    // lead bytes.
    if (n < 1 || n > 4) return 0;
    if (LanguageInputKind() == kInputKindUtf8) {
        PackUtf8Char(bytes, n, wParam, lParam);
        return 1;
    }
    char family[LEN_FONT_NAME + 1] = {};
    char charset[LEN_FONT_NAME + 1] = {};
    GetLangBoxFontNames(LanguageIdToIndex(SettingsLanguageId(DisplaySettings)), family, charset);
    iconv_t cd = iconv_open(IconvName(charset).c_str(), "UTF-8");
    if (cd == iconv_t(-1)) return 0;
    char out[4];
    char* src = reinterpret_cast<char*>(bytes);
    size_t left = size_t(n);
    char* dst = out;
    size_t room = sizeof out;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    const size_t written = size_t(dst - out);
    // Success needs the whole character consumed and some output; one that the charset lacks is
    // refused.
    if (r == size_t(-1) || left != 0 || written == 0) return 0;
    WPARAM w = 0;
    for (size_t k = 0; k < written; ++k)
        w |= WPARAM(static_cast<unsigned char>(out[k])) << (8 * k);
    *wParam = w;
    *lParam = 0;
    return 1;
}

void SendImeString(SoftKeyboardData* d, const std::string& s) {
    const HWND target = d->target;
    if (s.empty() || !IsTarget(target)) return;
    if (d->outputMode == kOutputLanguage) {
        if (LanguageInputKind() == kInputKindUtf8) {
            SendUtf8Chars(target, s);
            return;
        }
        // Unsigned bytes keep values from 0x80 up from being sign-extended in wParam.
        for (unsigned char c : s)
            PostMessage(target, WMSG_CHAR, c, 0);
        return;
    }
    if (d->convert) {
        std::string utf8;
        // If the conversion fails, nothing is sent.
        if (ConvertToUtf8(d->outputMode, s, &utf8)) SendUtf8Chars(target, utf8);
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        // Letters sent as typed go one byte each; only the two bytes of a
        // character travel as a pair.
        if (p[i] < 0x80 || i + 1 >= s.size()) {
            PostMessage(target, WMSG_CHAR, p[i], 0);
            ++i;
            continue;
        }
        // The lead byte goes in the low half: C4 E3 is sent as 0xE3C4, the same order
        // EncodeTypedCharacter uses.
        const unsigned pair = unsigned(p[i + 1]) << 8 | p[i];
        printf("send local zhcn/zhtw code, wDByte = %x\n", pair);
        PostMessage(target, WMSG_CHAR, pair, 0);
        i += 2;
    }
}

} // namespace skb
