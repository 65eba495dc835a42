// Input-method code tables: the ".tab" file read into a checked record with
// its phrase text, and the lookup that turns typed keys into blocks of
// candidate texts. Plain data, no window; used by the soft keyboard's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ime {

constexpr int kHeaderSize = 416;
constexpr int kItemSize = 12;
constexpr int kKeyCount = 64;
constexpr int kKeyMapSize = 128;
constexpr char kMagic[6] = {'C', 'C', 'E', 'G', 'B', 0};
// Header offsets of the fields the lookup uses.
constexpr int kOffBlockSize = 72;
constexpr int kOffItemCount = 76;
constexpr int kOffKeyMap = 80;
constexpr int kOffKeyNames = 208;
constexpr int kOffFirstItem = 272;
constexpr int kOffPhraseCount = 400;
// Values above this are GB2312 characters, the rest phrase numbers.
constexpr unsigned kFirstCharValue = 0xA1A0;
// Candidate slots of one block and the text room of each.
constexpr int kSlotCount = 16;
constexpr int kSlotSize = 20;
constexpr int kBlockTextLimit = 57;
constexpr int kMaxTypedKeys = 32;
constexpr int kPackedKeys = 10;
// A table larger than this is refused (the full GB2312 list is far smaller).
constexpr uint32_t kMaxItems = 1u << 20;

struct CodeItem {
    uint32_t key1;
    uint32_t key2;
    uint16_t value;
};

struct CodeTable {
    uint8_t header[kHeaderSize] = {};
    int32_t blockSize = 0;
    uint32_t itemCount = 0;
    int32_t phraseCount = 0;
    uint8_t keyMap[kKeyMapSize] = {};
    char keyNames[kKeyCount] = {};
    uint16_t firstItem[kKeyCount] = {};
    std::vector<CodeItem> items;
    // The whole ".phr" file, its offsets checked at load.
    std::vector<uint8_t> phrases;
    // The association file must exist for a table with phrases; its contents
    // are not read.
    FILE* assoc = nullptr;
    bool builtIn = false;

    // The end of key k's item range: the next key's first item, the item
    // count after the last key.
    uint32_t RangeEnd(int k) const { return k + 1 < kKeyCount ? firstItem[k + 1] : itemCount; }
    // Phrase i's text, or "error" for a number or length out of range.
    std::string Phrase(unsigned i) const;
};

// Why a table was refused (kOk when it was not).
enum class TableError { kOk, kShort, kMagic, kCounts, kKeyMap, kIndex, kPhrases };

// Checks and fills table from the bytes of a ".tab" file and, for a table with
// phrases, of its ".phr" file. Nothing outside the given bytes is read.
TableError ParseCodeTable(const uint8_t* tab, size_t tabSize, const uint8_t* phr, size_t phrSize,
                          CodeTable* table);
// The built-in internal-code table: hexadecimal digits, no items.
void InitInternalCodeTable(CodeTable* table);

// The lookup over one table: typed keys, the search position and the
// candidate slots of the current block.
class Lookup {
  public:
    void SetTable(const CodeTable* table) {
        table_ = table;
        Clear();
    }
    void Clear();
    // ImeTranslateKeys over the table (see ime_tables.h).
    int Translate(const char* typed, char* out, int size, int start);
    int Continue(const char* chosen, char* out, int size, int start);

  private:
    bool MapKeys(const char* typed);
    void Search(int n);
    bool Collect(uint32_t from);
    int WriteSlots(char* out, int size, int start, bool reread);
    void Pack(int n);

    const CodeTable* table_ = nullptr;
    uint8_t keys_[kMaxTypedKeys] = {};
    int keyCount_ = 0;
    uint32_t typed1_ = 0, typed2_ = 0;
    uint32_t item_ = 0, end_ = 0;
    uint32_t cache_[kMaxTypedKeys + 2] = {};
    int matched_ = 0;
    int count_ = 0;
    bool more_ = false;
    uint32_t next_ = 0;
    // Where the search for the typed keys ended (candidate 0) and the
    // candidate number of the first slot.
    uint32_t searchPos_ = 0;
    int first_ = 0;
    std::string last_;
    bool haveLast_ = false;
    char slots_[kSlotCount][kSlotSize] = {};
};

} // namespace ime
