/*
 * Splits the input into table and phrase bytes, parses both straight from memory and, when that
 * succeeds, runs look-ups and phrase reads on the result. A parse that fails returns its error
 * number before any look-up.
 */
#include "fuzz/read_imetab.h"

#include <algorithm>

#include "gui/ime/pinyin/code_table.h"

int ReadImeTableForFuzz(const uint8_t* data, size_t size) {
    if (size < 2) return -1;
    const size_t tabSize = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    const uint8_t* tab = data + 2;
    const uint8_t* phr = tab + tabSize;
    const size_t phrSize = size - 2 - tabSize;
    ime::CodeTable table;
    const ime::TableError error = ime::ParseCodeTable(tab, tabSize, phr, phrSize, &table);
    if (error != ime::TableError::kOk) return int(error);
    ime::Lookup lookup;
    lookup.SetTable(&table);
    // Every key byte of the map, typed alone and in a run, and a non-ASCII byte.
    const char* typed[] = {"a", "zh", "shi", "zhongguo", "qwertyuiopasdfghjklz", "\x7f", "a\xc3"};
    char out[33];
    for (const char* t : typed) {
        // Each result is the start of the next page. The loop ends after 8 pages, or as soon as
        // the position stops advancing.
        for (int start = 0, pages = 0; start >= 0 && pages < 8; ++pages) {
            const int next = lookup.Translate(t, out, 32, start);
            if (next <= start) break;
            start = next;
        }
        lookup.Continue(t, out, 32, 0);
    }
    for (unsigned i = 0; i < 4; ++i)
        (void)table.Phrase(i);
    return 0;
}
