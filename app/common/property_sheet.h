// The property-sheet builder: a window's tabs as a table. Each tab is a page
// of the sheet titled by its layout key, whose procedure reaches the window's
// state through sheet_tab_owner.
//
//   constexpr sheet_tab kTabs[] = {{"tab_result_graph", GraphProc},
//                                  {"tab_result_list", ListProc}};
//   constexpr property_sheet kSheet{"searchresult", "tab_searchresult", kSheetStyle};
//   build_property_sheet(window, kSheet, kTabs);
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/app_ids.h"
#include "app/common/layout.h"
#include "ov/types.h"

struct sheet_tab {
    // The key of the tab's title; null: an untitled tab.
    const char* key;
    WNDPROC proc;
    // Whether the window has the tab; null: always.
    bool (*offered)(HWND window) = nullptr;
    // The section of the title's key when the tab is another window's page;
    // null: the sheet's own.
    const char* section = nullptr;
};

// Which tab is made active once the tabs are added.
enum class sheet_start : uint8_t {
    // The first, activated again.
    first,
    // The first, unless it is active already (activating it again would move
    // the focus its page's start set).
    first_unless_active,
    // None is activated by the builder (the window chooses).
    none,
};

struct property_sheet {
    const char* section;
    // The sheet's key: no sheet without it; null: no key asked for.
    const char* key;
    DWORD style;
    // The sheet covers the key's rectangle; false: the whole client area.
    bool at_key = false;
    sheet_start start = sheet_start::first;
    // A tab whose title key is missing is added untitled; false: left out.
    bool untitled_when_missing = false;
    intptr_t id = kPageSheetId;
    layout_source from = layout_source::main;
};

// Makes the sheet in window (at area when given) and adds its tabs in table
// order; each tab page's additional data is window. indexes (count entries,
// may be null) receives each tab's index in the sheet, -1 for a tab not
// added. The sheet, HWND_INVALID when its key is missing or it could not be
// made.
HWND build_property_sheet(HWND window, const property_sheet& sheet, const sheet_tab* tabs,
                          int count, int* indexes = nullptr, const RECT* area = nullptr);

template <size_t N>
HWND build_property_sheet(HWND window, const property_sheet& sheet, const sheet_tab (&tabs)[N],
                          int* indexes = nullptr, const RECT* area = nullptr) {
    return build_property_sheet(window, sheet, tabs, static_cast<int>(N), indexes, area);
}

// Adds one tab to a sheet made for window: its index, -1 when it was not
// added.
int add_sheet_tab(HWND sheet, HWND window, const property_sheet& desc, const sheet_tab& tab);

// The window a tab page belongs to (its additional data).
HWND sheet_tab_owner(HWND tab);
