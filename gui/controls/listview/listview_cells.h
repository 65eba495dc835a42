// A list view row's cells and their texts, kept with the row itself: a row
// of a long list is one allocation, and reading one of its cells' texts
// touches that allocation only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ov/types.h"

// A cell's text: the short texts most cells hold stay in place, longer ones
// go to the heap.
class CellText {
  public:
    CellText() = default;
    CellText(const CellText& other) { assign(other.c_str(), other.size()); }
    CellText(CellText&& other) noexcept { Take(other); }
    CellText& operator=(const CellText& other) {
        if (this != &other) assign(other.c_str(), other.size());
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    CellText& operator=(const char* text);
    ~CellText() { Release(); }

    void assign(const char* text, size_t length);
    const char* c_str() const { return heap_ ? heap_ : local_; }
    const char* data() const { return c_str(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    static constexpr size_t kLocal = 20; // "2026-12-28 10:00:00" and its end
    void Release();
    void Take(CellText& other) noexcept;

    char* heap_ = nullptr;
    uint32_t size_ = 0;
    char local_[kLocal] = {};
};

struct ListViewCell {
    int column = 0;
    uint32_t flags = 0;
    CellText text;
    bool hasText = false;
    DWORD barColor = 0;
    int barStart = 0;
    int barEnd = 0;
    DWORD textColor = 0;
    void* image = nullptr;
    HWND combo = 0; // the combo box over a LISTVIEW_CELL_COMBOBOX cell
};

// The cells of a row, one per column in column order. The cells a row is
// made with lie right after it in its allocation (RowCells::Place); a row
// given more columns later moves them to a block of their own.
class RowCells {
  public:
    RowCells() = default;
    RowCells(const RowCells&) = delete;
    RowCells& operator=(const RowCells&) = delete;
    ~RowCells();

    // Constructs count cells in the room at place, which the owner frees
    // after this is destroyed.
    void Place(ListViewCell* place, size_t count);

    size_t size() const { return size_; }
    ListViewCell& operator[](size_t i) { return data_[i]; }
    const ListViewCell& operator[](size_t i) const { return data_[i]; }
    ListViewCell* begin() { return data_; }
    ListViewCell* end() { return data_ + size_; }

    void insert(size_t at, ListViewCell cell);
    void erase(size_t at);

  private:
    ListViewCell* data_ = nullptr;
    ListViewCell* placed_ = nullptr; // the room after the row
    uint32_t size_ = 0;
    uint32_t room_ = 0; // cells constructed at placed_
    std::vector<ListViewCell> spill_;
};
