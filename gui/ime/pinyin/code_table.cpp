// Checking a code table at load and looking typed keys up in it.
#include "gui/ime/pinyin/code_table.h"

#include <algorithm>
#include <cstring>

namespace ime {

namespace {

// Reads a little-endian table and its phrase file into a CodeTable, refusing bad counts and
// offsets, and finds the candidates for typed keys in it. Keys are 6-bit numbers packed five to a
// word, so a prefix is compared through masks. Translate maps the typed text, runs Search for one
// key, then two and so on, and lets Collect copy a block of matching items into slots_; WriteSlots
// writes them out and fetches further blocks as needed. The lookup relies on the checks made at
// load and on items sorted by key1, then key2, within a first key's range.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// The 6-bit fields of the first keys of a packed word: five keys per word.
uint32_t FieldMask(int keys) {
    // Key 0 sits in bits 24 to 29, so two keys give 0x3FFC0000. Zero or fewer keys give an empty
    // mask, which lets any word match.
    uint32_t mask = 0;
    for (int i = 0; i < std::clamp(keys, 0, 5); ++i)
        mask |= 0x3Fu << (24 - 6 * i);
    return mask;
}

uint32_t Mask1(int n) {
    return FieldMask(std::min(n, 5));
}

// Keys six to ten go into the second word; with up to five keys the mask is 0 and key2 plays no
// part in the comparison.
uint32_t Mask2(int n) {
    return FieldMask(std::max(n - 5, 0));
}

// The phrase file: 4 unread bytes, then the start of phrase i at 4 + 4 * i
// and its end in the word after, relative to the text area at 4 + 4 * count.
constexpr size_t kPhraseIndexBase = 4;

bool PhraseBounds(const std::vector<uint8_t>& file, int32_t count, unsigned i, size_t* from,
                  size_t* to) {
    // With count 3 and i 1, the start is read at byte 8, the end at byte 12, and the text area
    // begins at 16; offsets 4 and 10 then mean bytes 20 up to 26.
    const size_t at = kPhraseIndexBase + 4 * size_t(i);
    if (at + 8 > file.size()) return false;
    const size_t text = kPhraseIndexBase + 4 * size_t(count);
    *from = text + Le32(&file[at]);
    *to = text + Le32(&file[at + 4]);
    return *from <= *to && *to <= file.size();
}

} // namespace

// An empty phrase or one over 19 bytes gives "error" too, since a slot holds 19 bytes and the
// closing zero. The word then appears among the candidates like any other text.
std::string CodeTable::Phrase(unsigned i) const {
    size_t from = 0, to = 0;
    if (int64_t(i) >= phraseCount || !PhraseBounds(phrases, phraseCount, i, &from, &to))
        return "error";
    const size_t len = to - from;
    if (len < 1 || len > kSlotSize - 1) return "error";
    return std::string(reinterpret_cast<const char*>(&phrases[from]), len);
}

TableError ParseCodeTable(const uint8_t* tab, size_t tabSize, const uint8_t* phr, size_t phrSize,
                          CodeTable* t) {
    // Checked before anything else, because the reads of header fields below index straight into
    // these bytes.
    if (tabSize < size_t(kHeaderSize)) return TableError::kShort;
    if (memcmp(tab, kMagic, sizeof kMagic) != 0) return TableError::kMagic;
    memcpy(t->header, tab, kHeaderSize);
    t->blockSize = int32_t(Le32(tab + kOffBlockSize));
    t->itemCount = Le32(tab + kOffItemCount);
    t->phraseCount = int32_t(Le32(tab + kOffPhraseCount));
    // A block size below 1 would leave Collect no room for a candidate; the item limit bounds the
    // allocation below.
    if (t->blockSize < 1 || t->itemCount > kMaxItems) return TableError::kCounts;
    // Dividing the remaining bytes, rather than multiplying the count, keeps the test free of
    // overflow.
    if ((tabSize - kHeaderSize) / kItemSize < t->itemCount) return TableError::kShort;
    memcpy(t->keyMap, tab + kOffKeyMap, kKeyMapSize);
    memcpy(t->keyNames, tab + kOffKeyNames, kKeyCount);
    // A key number indexes firstItem and has to fit a 6-bit field, so it must be below 64.
    for (uint8_t k : t->keyMap)
        if (k >= kKeyCount) return TableError::kKeyMap;
    uint16_t previous = 0;
    for (int k = 0; k < kKeyCount; ++k) {
        const uint16_t first = Le16(tab + kOffFirstItem + 2 * k);
        // Equal starts are allowed and mean an empty range; a falling one, or one past the item
        // count, would break the ranges RangeEnd gives.
        if (first < previous || first > t->itemCount) return TableError::kIndex;
        t->firstItem[k] = previous = first;
    }
    t->items.resize(t->itemCount);
    for (uint32_t i = 0; i < t->itemCount; ++i) {
        const uint8_t* p = tab + kHeaderSize + size_t(i) * kItemSize;
        // Ten of an item's twelve bytes are used.
        t->items[i] = CodeItem{Le32(p), Le32(p + 4), Le16(p + 8)};
    }
    t->phrases.clear();
    if (t->phraseCount > 0) {
        // Every phrase's start and end lie inside the file, the start first.
        if (!phr || (phrSize - std::min(phrSize, kPhraseIndexBase)) / 4 < size_t(t->phraseCount))
            return TableError::kPhrases;
        t->phrases.assign(phr, phr + phrSize);
        for (int32_t i = 0; i < t->phraseCount; ++i) {
            size_t from, to;
            if (!PhraseBounds(t->phrases, t->phraseCount, unsigned(i), &from, &to))
                return TableError::kPhrases;
        }
    }
    return TableError::kOk;
}

// The record is cleared first, so the texts copied into the header end in a zero. With no items,
// lookups in this table find nothing, and builtIn keeps FreeImeTable from deleting it.
void InitInternalCodeTable(CodeTable* t) {
    *t = CodeTable{};
    memcpy(t->header, kMagic, sizeof kMagic);
    memcpy(t->header + 6, "IntCode", 7);
    // "【内码】" in GB2312.
    const uint8_t display[] = {0xA1, 0xBE, 0xC4, 0xDA, 0xC2, 0xEB, 0xA1, 0xBF};
    memcpy(t->header + 30, display, sizeof display);
    memcpy(t->header + 46, "0123456789abcdef", 16);
    t->header[63] = 1;
    for (int i = 0; i < 16; ++i) {
        const char c = "0123456789abcdef"[i];
        t->keyMap[uint8_t(c)] = uint8_t(i);
        t->keyNames[i] = "0123456789ABCDEF"[i];
    }
    t->builtIn = true;
}

// ---- Lookup.

void Lookup::Clear() {
    keyCount_ = 0;
    typed1_ = typed2_ = 0;
    item_ = end_ = 0;
    std::fill(std::begin(cache_), std::end(cache_), 0u);
    // A count of 0 also makes Translate search anew for a text it has just seen, which is needed
    // after a change of table.
    matched_ = count_ = 0;
    more_ = false;
    next_ = 0;
    first_ = 0;
    searchPos_ = 0;
    memset(slots_, 0, sizeof slots_);
}

void Lookup::Pack(int n) {
    uint32_t k[kPackedKeys] = {};
    for (int i = 0; i < std::min(n, kPackedKeys); ++i)
        k[i] = keys_[i];
    // Keys past the tenth are left out and unused fields stay 0: keys 1 and 2 give typed1_
    // 0x01080000.
    typed1_ = k[0] << 24 | k[1] << 18 | k[2] << 12 | k[3] << 6 | k[4];
    typed2_ = k[5] << 24 | k[6] << 18 | k[7] << 12 | k[8] << 6 | k[9];
}

bool Lookup::MapKeys(const char* typed) {
    keyCount_ = 0;
    // Keys after the 32nd are dropped without an error; an empty text gives false.
    for (const char* p = typed; *p && keyCount_ < kMaxTypedKeys; ++p) {
        const uint8_t c = uint8_t(*p);
        // Only ASCII has a key; anything else matches nothing.
        if (c >= kKeyMapSize) return false;
        keys_[keyCount_++] = table_->keyMap[c];
    }
    return keyCount_ > 0;
}

void Lookup::Search(int n) {
    Pack(n);
    const int k0 = keys_[0];
    const int packed = std::min(n, kPackedKeys);
    // Calls must run n = 1, 2, 3 in order: each stores where it stopped as the start for the next,
    // since a longer prefix cannot sort before the shorter one.
    uint32_t i = n <= 1 ? table_->firstItem[k0] : cache_[n];
    end_ = table_->RangeEnd(k0);
    i = std::max<uint32_t>(i, table_->firstItem[k0]);
    const uint32_t m1 = Mask1(packed), m2 = Mask2(packed);
    for (; i < end_; ++i) {
        const CodeItem& it = table_->items[i];
        const uint32_t w1 = it.key1 & m1;
        // Stops at the first item not below the typed prefix. That item need not match, which
        // Collect tests; with no such item item_ equals end_.
        if (w1 > typed1_ || (w1 == typed1_ && (it.key2 & m2) >= typed2_)) break;
    }
    cache_[std::min(n + 1, kMaxTypedKeys + 1)] = i;
    item_ = i;
}

// On failure the slots and counts of the previous block stay as they were, which Continue depends
// on.
bool Lookup::Collect(uint32_t a) {
    const int packed = std::min(keyCount_, kPackedKeys);
    const uint32_t m1 = Mask1(packed), m2 = Mask2(packed);
    auto matches = [&](uint32_t i) {
        const CodeItem& it = table_->items[i];
        return (it.key1 & m1) == typed1_ && (it.key2 & m2) == typed2_;
    };
    if (a >= end_ || (table_->items[a].key1 & m1) != typed1_) return false;
    const int limit = std::min(table_->blockSize, kSlotCount);
    char taken[kSlotCount][kSlotSize] = {};
    int n = 0, total = 0;
    // The text limit is tested before a candidate is added, so a total of exactly 57 still admits
    // one more.
    while (a < end_ && n < limit && total <= kBlockTextLimit && matches(a)) {
        const uint16_t v = table_->items[a].value;
        if (v > kFirstCharValue) {
            // Low byte first: 0xA1B0 gives the bytes B0 A1, one GB2312 character.
            taken[n][0] = char(v & 0xFF);
            taken[n][1] = char(v >> 8);
        } else {
            const std::string text = table_->Phrase(v);
            memcpy(taken[n], text.data(), std::min<size_t>(text.size(), kSlotSize - 1));
        }
        total += int(strlen(taken[n]));
        ++n;
        ++a;
    }
    // The test before the loop looked at key1 only; a mismatch in key2 ends up here.
    if (n == 0) return false;
    memcpy(slots_, taken, sizeof slots_);
    count_ = n;
    matched_ = keyCount_;
    more_ = a < end_ && n == limit && matches(a);
    next_ = more_ ? a : 0;
    return true;
}

// Returns the number of the first candidate that did not fit, to be passed as the next start, or
// -1 when there are no more; out may hold text either way. It needs size + 1 bytes, the last for
// the closing zero. With size 10 and two-byte characters, three take 9 and a fourth would make 12,
// so a call from 0 returns 3.
int Lookup::WriteSlots(char* out, int size, int start, bool reread) {
    out[0] = 0;
    int total = 0;
    size_t used = 0;
    for (int a = start;; ++a) {
        // Candidate a is item a of the search; a block cut short by its text
        // limit makes the next block start right after it.
        if (reread && (a < first_ || a >= first_ + count_)) {
            const uint32_t from = searchPos_ + uint32_t(a);
            if (from >= end_ || !Collect(from) || matched_ < keyCount_) return -1;
            first_ = a;
        }
        const int slot = a - first_;
        if (slot >= count_) return -1;
        const int len = int(strlen(slots_[slot]));
        total += len + 1;
        if (total > size) return a;
        if (len == 0) return -1;
        memcpy(out + used, slots_[slot], size_t(len));
        used += size_t(len);
        out[used++] = ' ';
        out[used] = 0;
    }
}

int Lookup::Translate(const char* typed, char* out, int size, int start) {
    if (!table_ || !typed || !out || size < 0 || start < 0) return -1;
    out[0] = 0;
    // A repeated text is answered from the held block when start lies inside it; otherwise the
    // search runs again from the first key.
    const bool same =
        haveLast_ && last_ == typed && count_ > 0 && start >= first_ && start < first_ + count_;
    if (!same) {
        last_ = typed;
        haveLast_ = true;
        Clear();
        if (!MapKeys(typed)) return -1;
        const int n = keyCount_;
        for (int i = 1; i <= n; ++i) {
            keyCount_ = i;
            Search(i);
        }
        searchPos_ = item_;
        first_ = 0;
        if (!Collect(item_) || matched_ < keyCount_) {
            count_ = 0;
            return -1;
        }
    }
    return WriteSlots(out, size, start, true);
}

int Lookup::Continue(const char* chosen, char* out, int size, int start) {
    if (!out || size < 0 || start < 0) return -1;
    out[0] = 0;
    // chosen is only remembered as the last text, null as an empty one; the keys looked up are
    // those left by Translate.
    last_ = chosen ? chosen : "";
    haveLast_ = true;
    memset(slots_, 0, sizeof slots_);
    if (!table_ || matched_ >= keyCount_) {
        Clear();
        return -1;
    }
    // The choice matched fewer keys than were typed: look the rest up again.
    const int m = matched_;
    const int rest = keyCount_ - m;
    std::copy(keys_ + m, keys_ + keyCount_, keys_);
    int found = 0;
    // Tries one key, then two, until a length has no match; the slots then still hold the block of
    // the longest length that had one.
    for (int n = 1; n <= rest; ++n) {
        keyCount_ = n;
        Search(n);
        searchPos_ = item_;
        first_ = 0;
        if (!Collect(item_)) break;
        found = n;
    }
    if (found == 0) {
        Clear();
        return -1;
    }
    keyCount_ = found;
    // searchPos_ may belong to the length that failed, so no further blocks are read and the
    // listing ends with the held one.
    return WriteSlots(out, size, start, false);
}

} // namespace ime
