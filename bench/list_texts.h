// The reference side of the list-filling goals: what a list view shows, read
// back cell by cell into the row-major blocks that add_list_rows takes.
#pragma once

#include <cstddef>
#include <vector>

#include "app/common/list_columns.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"

namespace bench_toolkit {

inline int ListRows(HWND list) {
    return static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
}

inline std::vector<char> ReadListTexts(HWND list, int rows, int columns) {
    std::vector<char> texts(static_cast<size_t>(rows * columns * kListCellTextSize));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            ListViewSubItemRecord cell{};
            cell.row = r;
            cell.column = c;
            cell.text = &texts[static_cast<size_t>((r * columns + c) * kListCellTextSize)];
            cell.textLength = kListCellTextSize;
            SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
        }
    return texts;
}

// Row r's block of a ReadListTexts result.
inline const char* RowTexts(const std::vector<char>& texts, int row, int columns) {
    return &texts[static_cast<size_t>(row * columns * kListCellTextSize)];
}

} // namespace bench_toolkit
