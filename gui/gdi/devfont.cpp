// Device-font registry.
#include "gui/gdi/devfont.h"

#include "gui/gdi/font_name.h"
#include "base/display_model.h"

namespace {

// The links sit inside the DevFont records, one field for each list, so nothing is allocated. The
// tail pointer lets a font be appended without a walk through the list.
struct DevFontList {
    DevFont* head = nullptr;
    DevFont* tail = nullptr;
    int count = 0;
};

DevFontList g_singleByte;
DevFontList g_multiByte;

// The style word comes from the name; a name without a valid style field
// gives a plain style rather than every bit set.
void SetStyleFromName(DevFont* devfont) {
    const int style = ReadFontNameStyle(devfont->name);
    devfont->style = style < 0 ? 0 : static_cast<DWORD>(style);
}

} // namespace

// The record is linked, not copied, and must outlive the list. Adding one twice breaks the chain:
// a font that is already the tail would become its own successor.
void AddSingleByteDevFont(DevFont* devfont) {
    SetStyleFromName(devfont);
    devfont->sbc_next = nullptr;
    if (g_singleByte.tail)
        g_singleByte.tail->sbc_next = devfont;
    else
        g_singleByte.head = devfont;
    g_singleByte.tail = devfont;
    ++g_singleByte.count;
}

void AddMultiByteDevFont(DevFont* devfont) {
    SetStyleFromName(devfont);
    devfont->mbc_next = nullptr;
    if (g_multiByte.tail)
        g_multiByte.tail->mbc_next = devfont;
    else
        g_multiByte.head = devfont;
    g_multiByte.tail = devfont;
    ++g_multiByte.count;
}

void AddDevFontByCharset(DevFont* devfont) {
    if (IsMultiByteCharset(devfont->charset_ops))
        AddMultiByteDevFont(devfont);
    else
        AddSingleByteDevFont(devfont);
}

DevFont* FirstSingleByteDevFont() {
    return g_singleByte.head;
}
DevFont* FirstMultiByteDevFont() {
    return g_multiByte.head;
}
int SingleByteDevFontCount() {
    return g_singleByte.count;
}
int MultiByteDevFontCount() {
    return g_multiByte.count;
}

// Just forgets the chains; the DevFont records are not freed here, and their old links stay until
// they are added again.
void ResetDevFontLists() {
    g_singleByte = DevFontList{};
    g_multiByte = DevFontList{};
}

bool IsLanguageSelectable(int bit) {
    if (bit < 0 || bit >= 64) return false;
    // Bit 37, for example, is bit 5 of word 1.
    return (SelectableLanguageMask[bit / 32] >> (bit % 32)) & 1u;
}

// Walks both lists as one, single-byte fonts first: with A and B single-byte and M multi-byte,
// null gives A, then B, M and finally null. If the first list is empty the walk starts at the
// second.
extern "C" DevFont* GetNextDevFont(DevFont* devfont) {
    if (!devfont) return g_singleByte.head ? g_singleByte.head : g_multiByte.head;
    if (devfont->charset_ops->bytes_per_char == 1)
        return devfont->sbc_next ? devfont->sbc_next : g_multiByte.head;
    return devfont->mbc_next;
}
