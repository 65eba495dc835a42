// Texts a list fill writes row after row (the caption of a type, a level),
// made once each per fill: a page of rows repeats few of them, and each
// caption looked up by name costs far more than a row's other work.
#pragma once

#include <cstdint>

#include "app/common/list_columns.h"

template <int Capacity> class text_memo {
  public:
    // The text of key (a, b): the one kept, or the one make(text, size)
    // writes into an emptied cell of kListCellTextSize bytes, kept while there
    // is room. Valid until the next get or clear.
    template <typename Make> const char* get(int32_t a, int32_t b, Make make) {
        for (int i = 0; i < count_; ++i)
            if (entries_[i].a == a && entries_[i].b == b) return entries_[i].text;
        Entry& e = count_ < Capacity ? entries_[count_++] : spare_;
        e.a = a;
        e.b = b;
        e.text[0] = '\0';
        make(e.text, static_cast<int>(sizeof e.text));
        return e.text;
    }
    // Forgets every text: the next fill may run in another language.
    void clear() { count_ = 0; }

  private:
    struct Entry {
        int32_t a = 0;
        int32_t b = 0;
        char text[kListCellTextSize] = {};
    };
    Entry entries_[Capacity];
    Entry spare_;
    int count_ = 0;
};
