// List view cells kept with their row, and their texts.
#include "gui/controls/listview/listview_cells.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

// Keeps a row's cells and their texts in as few allocations as it can. RowCells starts in the
// block Place is given and moves to spill_ once an insert finds no free slot there; data_ points
// at whichever is in use. CellText switches likewise between local_ and heap_. A text passed
// without a length must not be null.
CellText& CellText::operator=(const char* text) {
    assign(text, std::strlen(text));
    return *this;
}

// The text may lie in this one's own storage: the old heap block goes last.
void CellText::assign(const char* text, size_t length) {
    // The limit lets size_ hold the length with its terminator still countable in 32 bits.
    length = std::min<size_t>(length, std::numeric_limits<uint32_t>::max() - 1);
    char* old = heap_;
    if (length < kLocal) {
        std::memmove(local_, text, length);
        local_[length] = '\0';
        heap_ = nullptr;
    } else {
        // Allocated before a member changes, so a failed new leaves the old text whole.
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        heap_ = copy;
    }
    size_ = static_cast<uint32_t>(length);
    delete[] old;
}

void CellText::Release() {
    delete[] heap_;
    heap_ = nullptr;
    size_ = 0;
    local_[0] = '\0';
}

// Doesn't free this one's own heap block: call it only on a new or released text.
void CellText::Take(CellText& other) noexcept {
    heap_ = other.heap_;
    size_ = other.size_;
    if (!heap_) std::memcpy(local_, other.local_, size_ + 1);
    other.heap_ = nullptr;
    other.size_ = 0;
    other.local_[0] = '\0';
}

// Counts by room_, not size_: erased and moved-out slots still hold constructed cells.
RowCells::~RowCells() {
    for (uint32_t i = 0; i < room_; ++i)
        placed_[i].~ListViewCell();
}

void RowCells::Place(ListViewCell* place, size_t count) {
    placed_ = data_ = place;
    for (size_t i = 0; i < count; ++i)
        new (place + i) ListViewCell{};
    room_ = size_ = static_cast<uint32_t>(count);
}

void RowCells::insert(size_t at, ListViewCell cell) {
    at = std::min<size_t>(at, size_);
    // Only an earlier erase leaves a free slot: a row placed with 4 cells and cut to 3 takes one
    // insert here, and the next moves all to spill_.
    if (data_ == placed_ && size_ < room_) {
        for (size_t i = size_; i > at; --i)
            placed_[i] = std::move(placed_[i - 1]);
        placed_[at] = std::move(cell);
        ++size_;
        return;
    }
    if (data_ == placed_) {
        std::vector<ListViewCell> moved;
        moved.reserve(size_ + 1);
        for (uint32_t i = 0; i < size_; ++i)
            moved.push_back(std::move(placed_[i]));
        spill_ = std::move(moved);
    }
    spill_.insert(spill_.begin() + static_cast<std::ptrdiff_t>(at), std::move(cell));
    data_ = spill_.data();
    ++size_;
}

void RowCells::erase(size_t at) {
    if (at >= size_) return;
    if (data_ == placed_) {
        for (size_t i = at; i + 1 < size_; ++i)
            placed_[i] = std::move(placed_[i + 1]);
        // The vacated slot is reset but stays constructed, ready for a later insert.
        placed_[size_ - 1] = ListViewCell{};
    } else {
        spill_.erase(spill_.begin() + static_cast<std::ptrdiff_t>(at));
        data_ = spill_.data();
    }
    --size_;
}
