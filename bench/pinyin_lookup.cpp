// Pinyin lookup on the full generated table (GB2312 hanzi and the phrases).
//
// PinyinKeystroke: one keystroke of a pinyin run, a new typed prefix looked up
// and its first page (32 bytes) written, as the PinYin keyboard does after
// every letter, against a plain loop that scans a vector of the same items'
// letter strings for the prefix and writes the same page.
//
// PinyinPage: one page further down the candidates of a common syllable
// (the page after the one shown), against the same plain scan skipping the
// candidates of the earlier pages.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/ime/pinyin/ime_tables.h"

namespace {

// What a person types, one prefix a keystroke.
const char* const kTyped[] = {"z",       "zh",       "zho",     "zhon",   "zhong", "zhongg",
                              "zhonggu", "zhongguo", "s",       "sh",     "shi",   "shij",
                              "shiji",   "shijia",   "shijian", "l",      "lu",    "lux",
                              "luxi",    "luxia",    "luxian",  "luxiang"};
constexpr const char* kPaged = "shi";
constexpr int kPageSize = 32;

const ime::CodeTable* Table() {
    static const ime::CodeTable* table =
        LoadCodeTable((std::string(OV_RES_ROOT) + "/imetab/pinyin.tab").c_str());
    return table;
}

// The reference: the table's items as letter strings and texts, in table order.
struct Item {
    std::string letters;
    std::string text;
};

std::vector<Item> PlainItems() {
    std::vector<Item> items;
    const ime::CodeTable* t = Table();
    for (const ime::CodeItem& it : t->items) {
        Item item;
        const uint32_t words[2] = {it.key1, it.key2};
        for (uint32_t w : words)
            for (int shift = 24; shift >= 0; shift -= 6)
                if (const uint32_t k = (w >> shift) & 0x3F) item.letters += t->keyNames[k] | 0x20;
        if (it.value > ime::kFirstCharValue)
            item.text = std::string{char(it.value & 0xFF), char(it.value >> 8)};
        else
            item.text = t->Phrase(it.value);
        items.push_back(item);
    }
    return items;
}

int PlainPage(const std::vector<Item>& items, const char* typed, int start, char* out) {
    const size_t n = strlen(typed);
    int number = 0;
    size_t used = 0;
    out[0] = 0;
    for (const Item& it : items) {
        if (it.letters.compare(0, n, typed) != 0) continue;
        if (number++ < start) continue;
        if (used + it.text.size() + 1 > size_t(kPageSize)) return number - 1;
        memcpy(out + used, it.text.data(), it.text.size());
        used += it.text.size();
        out[used++] = ' ';
        out[used] = 0;
    }
    return -1;
}

void BM_Goal_PinyinKeystroke_Toolkit(benchmark::State& state) {
    ime::Lookup lookup;
    lookup.SetTable(Table());
    char out[kPageSize + 1];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup.Translate(kTyped[i], out, kPageSize, 0));
        i = (i + 1) % std::size(kTyped);
    }
}
BENCHMARK(BM_Goal_PinyinKeystroke_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_PinyinKeystroke_Reference(benchmark::State& state) {
    const std::vector<Item> items = PlainItems();
    char out[kPageSize + 1];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainPage(items, kTyped[i], 0, out));
        i = (i + 1) % std::size(kTyped);
    }
}
BENCHMARK(BM_Goal_PinyinKeystroke_Reference)->Unit(benchmark::kMicrosecond);

void BM_Goal_PinyinPage_Toolkit(benchmark::State& state) {
    ime::Lookup lookup;
    lookup.SetTable(Table());
    char out[kPageSize + 1];
    int start = 0;
    for (auto _ : state) {
        const int next = lookup.Translate(kPaged, out, kPageSize, start);
        start = next > 0 ? next : 0;
    }
}
BENCHMARK(BM_Goal_PinyinPage_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_PinyinPage_Reference(benchmark::State& state) {
    const std::vector<Item> items = PlainItems();
    char out[kPageSize + 1];
    int start = 0;
    for (auto _ : state) {
        const int next = PlainPage(items, kPaged, start, out);
        start = next > 0 ? next : 0;
    }
}
BENCHMARK(BM_Goal_PinyinPage_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
