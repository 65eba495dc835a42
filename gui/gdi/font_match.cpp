// Matching a logical-font request against the registered device fonts: marks
// for type, family and charset, then the nearest size among full matches,
// then among charset matches alone.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "gui/gdi/devfont.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/logfont.h"
#include "ov/font.h"
#include "ov/fixstr.h"

namespace {

constexpr unsigned char kTypeMark = 0x1;
constexpr unsigned char kFamilyMark = 0x2;
constexpr unsigned char kCharsetMark = 0x4;
constexpr unsigned char kAllMarks = kTypeMark | kFamilyMark | kCharsetMark;

DevFont* Next(DevFont* devfont, bool multiByte) {
    return multiByte ? devfont->mbc_next : devfont->sbc_next;
}

// Whether a set that accepts the requested charset name is the device font's own.
bool CharsetAccepts(const char* requested, const DevFont* devfont) {
    for (const CharsetOperations* ops : CharsetSearchOrder)
        if (ops->name_test(requested) == 0 && ops == devfont->charset_ops) return true;
    return false;
}

unsigned char Marks(const LogFont* font, int typeCode, const char* charset,
                    const DevFont* devfont) {
    unsigned char marks = 0;
    if (strcmp(font->type, "*") == 0 || (typeCode != -1 && FontTypeCode(devfont->name) == typeCode))
        marks |= kTypeMark;
    char family[LEN_FONT_NAME + 1];
    if (ReadFontNameFamily(devfont->name, family) == 0 && strcasecmp(family, font->family) == 0)
        marks |= kFamilyMark;
    if (CharsetAccepts(charset, devfont)) marks |= kCharsetMark;
    return marks;
}

// The device font of the list with all the wanted marks whose size comes
// nearest; the earliest wins a tie.
DevFont* NearestSize(LogFont* font, DevFont* head, bool multiByte, const unsigned char* marks,
                     unsigned char wanted) {
    DevFont* best = nullptr;
    int bestDistance = 256;
    int i = 0;
    for (DevFont* d = head; d; d = Next(d, multiByte), ++i) {
        if ((marks[i] & wanted) != wanted) continue;
        const int distance = abs(font->size - d->font_ops->fit_size(font, d, font->size));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
}

DevFont* Match(LogFont* font, const char* charset, bool multiByte) {
    DevFont* head = multiByte ? FirstMultiByteDevFont() : FirstSingleByteDevFont();
    const int count = multiByte ? MultiByteDevFontCount() : SingleByteDevFontCount();
    if (!head || count <= 0) return nullptr;
    auto* marks = reinterpret_cast<unsigned char*>(FixStrAlloc(count));
    if (!marks) return nullptr;
    const int typeCode = FontTypeCode(font->type);
    int i = 0;
    for (DevFont* d = head; d && i < count; d = Next(d, multiByte), ++i)
        marks[i] = Marks(font, typeCode, charset, d);
    DevFont* chosen = NearestSize(font, head, multiByte, marks, kAllMarks);
    if (!chosen) chosen = NearestSize(font, head, multiByte, marks, kCharsetMark);
    FreeFixStr(reinterpret_cast<char*>(marks));
    return chosen;
}

DevFont* SystemSingleByteDevFont() {
    return g_SysLogFont[SYSFONT_DEFAULT] ? g_SysLogFont[SYSFONT_DEFAULT]->sbc_devfont : nullptr;
}

} // namespace

DevFont* MatchSingleByteDevFont(LogFont* font) {
    const CharsetOperations* ops = MatchCharsetOperations(font->charset);
    char charset[LEN_FONT_NAME + 1];
    if (ops && !IsMultiByteCharset(ops)) {
        strcpy(charset, font->charset);
    } else {
        // A multi-byte request takes its single-byte part in system font 0's charset.
        DevFont* system = SystemSingleByteDevFont();
        if (!system || ReadFontNameCharset(system->name, charset) != 0) return nullptr;
    }
    DevFont* chosen = Match(font, charset, false);
    if (!chosen) chosen = SystemSingleByteDevFont();
    if (chosen) chosen->font_ops->fit_size(font, chosen, font->size);
    return chosen;
}

DevFont* MatchMultiByteDevFont(LogFont* font) {
    const CharsetOperations* ops = MatchCharsetOperations(font->charset);
    if (!ops || !IsMultiByteCharset(ops)) return nullptr;
    DevFont* chosen = Match(font, font->charset, true);
    if (chosen) chosen->font_ops->fit_size(font, chosen, font->size);
    return chosen;
}
