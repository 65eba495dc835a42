/*
 * Builds the key tables from which the key windows take rectangles, characters, codes and
 * arrow-key neighbours. The NUM and EN tables are written out; the punctuation and PinYin tables
 * are derived from EN on the first request, so moving an EN letter key moves its counterpart in
 * both. A neighbour is a position in the same table, so adding, removing or reordering keys means
 * renumbering the links. LayoutKeys hands the tables out as constants, and StringKeyText supplies
 * the text of the keys that type several characters.
 */
#include "gui/ime/softkbd/skb_layouts.h"

#include <cstddef>

namespace skb {

namespace {

constexpr int C = kCharKey;
constexpr int F = kFuncKey;

// The wide backspace at position 18 spans two columns, so links are not always mirrored: down from
// 14 ('@') leads to 18, but up from 18 leads to 13 ('/'). Right edges are exclusive: x = 77
// belongs to '2', not '1', and x = 264 falls in the gap between '.' and '-'.
const std::vector<KeyData> kNum = {
    {2, 2, 77, 33, '1', 2, C, 4, 19, 1, 5, 0},
    {77, 2, 152, 33, '2', 3, C, 0, 20, 2, 6, 0},
    {152, 2, 227, 33, '3', 4, C, 1, 21, 3, 7, 0},
    {227, 2, 264, 33, '.', 52, C, 2, 23, 4, 8, 0},
    {265, 2, 302, 33, '-', 12, C, 3, 23, 0, 9, 0},
    {2, 38, 77, 69, '4', 5, C, 9, 0, 6, 10, 0},
    {77, 38, 152, 69, '5', 6, C, 5, 1, 7, 11, 0},
    {152, 38, 227, 69, '6', 7, C, 6, 2, 8, 12, 0},
    {227, 38, 264, 69, '_', 12, C, 7, 3, 9, 13, 0},
    {265, 38, 302, 69, ':', 39, C, 8, 4, 5, 14, 0},
    {2, 74, 77, 105, '7', 8, C, 14, 5, 11, 15, 0},
    {77, 74, 152, 105, '8', 9, C, 10, 6, 12, 16, 0},
    {152, 74, 227, 105, '9', 10, C, 11, 7, 13, 17, 0},
    {227, 74, 264, 105, '/', 53, C, 12, 8, 14, 18, 0},
    {265, 74, 302, 105, '@', 3, C, 13, 9, 10, 18, 0},
    {2, 110, 77, 141, ' ', kCodePinyinSwitch, F, 18, 10, 16, 19, 0},
    {77, 110, 152, 141, '0', 11, C, 15, 11, 17, 20, 0},
    {152, 110, 227, 141, ' ', kCodePunctSwitch, F, 16, 12, 18, 21, 0},
    {227, 110, 302, 141, ' ', kCodeBackspace, F, 17, 13, 15, 23, 0},
    {2, 146, 77, 177, ' ', kCodeEnSwitch, F, 23, 15, 20, 0, 0},
    {77, 146, 152, 177, ' ', kCodeSpace, C, 19, 16, 21, 1, 0},
    {152, 146, 189, 177, ' ', kCodePageUp, F, 20, 17, 22, 2, 0},
    {190, 146, 227, 177, ' ', kCodePageDown, F, 21, 17, 23, 2, 0},
    {227, 146, 302, 177, ' ', kCodeEnter, F, 22, 18, 19, 3, 0},
};

// The rows start at positions 0, 10, 20, 29 and 38. MakePunct replaces characters and codes by
// position and MakePinyin drops the first ten keys, so both depend on this order.
const std::vector<KeyData> kEn = {
    {2, 2, 31, 33, '1', 2, C, 9, 38, 1, 10, 0},
    {32, 2, 61, 33, '2', 3, C, 0, 39, 2, 11, 0},
    {62, 2, 91, 33, '3', 4, C, 1, 40, 3, 12, 0},
    {92, 2, 121, 33, '4', 5, C, 2, 40, 4, 13, 0},
    {122, 2, 151, 33, '5', 6, C, 3, 40, 5, 14, 0},
    {152, 2, 181, 33, '6', 7, C, 4, 40, 6, 15, 0},
    {182, 2, 211, 33, '7', 8, C, 5, 41, 7, 16, 0},
    {212, 2, 241, 33, '8', 9, C, 6, 42, 8, 17, 0},
    {242, 2, 271, 33, '9', 10, C, 7, 43, 9, 18, 0},
    {272, 2, 301, 33, '0', 11, C, 8, 43, 0, 19, 0},
    {2, 38, 31, 69, 'q', 16, C, 19, 0, 11, 20, 0},
    {32, 38, 61, 69, 'w', 17, C, 10, 1, 12, 21, 0},
    {62, 38, 91, 69, 'e', 18, C, 11, 2, 13, 22, 0},
    {92, 38, 121, 69, 'r', 19, C, 12, 3, 14, 23, 0},
    {122, 38, 151, 69, 't', 20, C, 13, 4, 15, 24, 0},
    {152, 38, 181, 69, 'y', 21, C, 14, 5, 16, 25, 0},
    {182, 38, 211, 69, 'u', 22, C, 15, 6, 17, 26, 0},
    {212, 38, 241, 69, 'i', 23, C, 16, 7, 18, 27, 0},
    {242, 38, 271, 69, 'o', 24, C, 17, 8, 19, 28, 0},
    {272, 38, 301, 69, 'p', 25, C, 18, 10, 10, 28, 0},
    {16, 74, 45, 105, 'a', 30, C, 28, 10, 21, 29, 0},
    {46, 74, 75, 105, 's', 31, C, 20, 11, 22, 30, 0},
    {76, 74, 105, 105, 'd', 32, C, 21, 12, 23, 31, 0},
    {106, 74, 135, 105, 'f', 33, C, 22, 13, 24, 32, 0},
    {136, 74, 165, 105, 'g', 34, C, 23, 14, 25, 33, 0},
    {166, 74, 195, 105, 'h', 35, C, 24, 15, 26, 34, 0},
    {196, 74, 225, 105, 'j', 36, C, 25, 16, 27, 35, 0},
    {226, 74, 255, 105, 'k', 37, C, 26, 17, 28, 36, 0},
    {256, 74, 285, 105, 'l', 38, C, 27, 18, 20, 37, 0},
    {2, 110, 31, 141, ' ', kCodeCaps, F, 37, 20, 30, 38, 0},
    {32, 110, 61, 141, 'z', 44, C, 29, 21, 31, 39, 0},
    {62, 110, 91, 141, 'x', 45, C, 30, 22, 32, 40, 0},
    {92, 110, 121, 141, 'c', 46, C, 31, 23, 33, 40, 0},
    {122, 110, 151, 141, 'v', 47, C, 32, 24, 34, 40, 0},
    {152, 110, 181, 141, 'b', 48, C, 33, 25, 35, 40, 0},
    {182, 110, 211, 141, 'n', 49, C, 34, 26, 36, 41, 0},
    {212, 110, 241, 141, 'm', 50, C, 35, 27, 37, 42, 0},
    {242, 110, 301, 141, ' ', kCodeBackspace, F, 36, 28, 29, 43, 0},
    {2, 146, 39, 177, ' ', kCodeNumSwitch, F, 43, 29, 39, 0, 0},
    {40, 146, 77, 177, ' ', kCodePinyinSwitch, F, 38, 30, 40, 1, 0},
    {78, 146, 165, 177, ' ', kCodeSpace, C, 39, 31, 41, 2, 0},
    {166, 146, 203, 177, ' ', kCodePageUp, F, 40, 35, 42, 6, 0},
    {204, 146, 241, 177, ' ', kCodePageDown, F, 41, 36, 43, 7, 0},
    {242, 146, 301, 177, ' ', kCodeEnter, F, 42, 37, 38, 8, 0},
};

std::vector<KeyData> MakePunct() {
    struct Key {
        int character, code;
    };
    // Keys 29 and 33-43 are function or string keys.
    const Key keys[44] = {
        {'.', 52},
        {'-', 12},
        {'_', 12},
        {':', 39},
        {'/', 53},
        {'@', 3},
        {',', 51},
        {'?', 53},
        {'!', 2},
        {'\'', 40},
        {';', 39},
        {'(', 10},
        {')', 11},
        {'$', 5},
        {'&', 8},
        {'"', 40},
        {'[', 26},
        {']', 27},
        {'{', 26},
        {'}', 27},
        {'#', 4},
        {'%', 6},
        {'^', 7},
        {'*', 9},
        {'+', 13},
        {'=', 13},
        {'\\', 43},
        {'|', 43},
        {'~', 41},
        {' ', kCodeEnSwitch},
        {'<', 51},
        {'>', 52},
        {'`', 41},
        {' ', kCodeDots},
        {' ', kCodeWww},
        {' ', kCodeCom},
        {' ', kCodeCn},
        {' ', kCodeBackspace},
        {' ', kCodeNumSwitch},
        {' ', kCodePinyinSwitch},
        {' ', kCodeSpace},
        {' ', kCodePageUp},
        {' ', kCodePageDown},
        {' ', kCodeEnter},
    };
    // Rectangles, kinds and links stay those of EN; position 10, 'q' with code 16 there, becomes
    // ';' with code 39.
    std::vector<KeyData> out = kEn;
    // The loop runs to the size of EN and indexes keys unchecked, so the two must keep the same
    // length.
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].character = keys[i].character;
        out[i].code = keys[i].code;
    }
    // The four text keys count as character keys and so get the character mask; it is their code
    // that makes ReleaseKey type a string.
    for (int i = 33; i <= 36; ++i)
        out[std::size_t(i)].kind = kCharKey;
    return out;
}

std::vector<KeyData> MakePinyin() {
    // Without the digit row 34 keys remain. They keep their EN coordinates, which leaves the strip
    // above kPinyinKeyTop free of keys.
    std::vector<KeyData> out(kEn.begin() + 10, kEn.end());
    // Links are positions, so they shift with the keys: 'a' moves from 20 to 10 and its links 28,
    // 10, 21, 29 become 18, 0, 11, 19.
    for (KeyData& k : out) {
        k.toLeft -= 10;
        k.toUp -= 10;
        k.toRight -= 10;
        k.toDown -= 10;
    }
    // This was EN's key for switching to PinYin; here it leads back to EN.
    out[29].code = kCodeEnSwitch;
    // The top row pointed up at the dropped digits, so its shifted links are negative ('q' has
    // -10). They now wrap to the bottom row, and link marks the keys as bordering the candidate
    // view.
    const int ups[10] = {28, 29, 30, 30, 30, 30, 31, 32, 33, 33};
    for (int i = 0; i < 10; ++i) {
        out[std::size_t(i)].toUp = ups[i];
        out[std::size_t(i)].link = kLinkUpToView;
    }
    // The bottom row's downward links went negative as well. The EN numbers are put back, but they
    // now name the letters q, w, e, u, i and o instead of digits.
    const int downs[6] = {0, 1, 2, 6, 7, 8};
    for (int i = 0; i < 6; ++i) {
        out[std::size_t(28 + i)].toDown = downs[i];
        out[std::size_t(28 + i)].link = kLinkDownToView;
    }
    // Each row closes on itself: right from 'p' (9) returns to 'q' (0), left from 'a' (10) goes to
    // 'l' (18).
    out[9].toRight = 0;
    out[10].toLeft = 18;
    out[18].toRight = 10;
    out[19].toLeft = 27;
    out[27].toRight = 19;
    out[28].toLeft = 33;
    out[33].toRight = 28;
    return out;
}

} // namespace

// The derived tables are built once and live until the program ends, so the reference stays valid.
// Building them reads kEn, so this must not be called from another file's static initialiser. A
// value outside the enum gets EN.
const std::vector<KeyData>& LayoutKeys(Layout layout) {
    static const std::vector<KeyData> punct = MakePunct();
    static const std::vector<KeyData> pinyin = MakePinyin();
    switch (layout) {
        case kLayoutNum:
            return kNum;
        case kLayoutPunct:
            return punct;
        case kLayoutPinyin:
            return pinyin;
        default:
            return kEn;
    }
}

// ReleaseKey takes null to mean an ordinary key, so a new text key needs a case here besides its
// code. The results are literals and are not to be freed.
const char* StringKeyText(int code) {
    switch (code) {
        case kCodeDots:
            return "...";
        case kCodeWww:
            return "www.";
        case kCodeCom:
            return ".com";
        case kCodeCn:
            return ".cn";
        default:
            return nullptr;
    }
}

} // namespace skb
