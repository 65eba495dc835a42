// The control-row table: a window's controls as data. A row names its layout
// key (caption and rectangle), class, id, styles, whether a label stands
// left of it, the option table of a combo box and the field of the window's
// record it shows. One call makes a table's controls from the layout; the
// settings model shows and collects every bound row without code of the
// page's own.
//
// A page or dialog of a few controls is then a table, its handlers and its
// layout section:
//
//   struct my_record { uint8_t enabled; int32_t mode; char name[32]; };
//   constexpr control_row kRows[] = {
//       {"enable", BUTTON_CLASS_NAME, kEnableId, kCheckStyle, 0, false, {},
//        ROW_FIELD(my_record, enabled, row_value::check)},
//       {"mode", COMBOBOX_CLASS_NAME, kModeId, kComboStyle, 0, true, {kModes, kModeRows},
//        ROW_FIELD(my_record, mode, row_value::choice)},
//       {"name", EDIT_CLASS_NAME, kNameId, kEditStyle, 0, true, {},
//        ROW_FIELD(my_record, name, row_value::text)},
//       foot_button("ok", DIALOG_ID_OK),          // app/common/foot_buttons.h
//       foot_button("cancel", DIALOG_ID_CANCEL),
//   };
//   constexpr row_table kTable = row_table_of("mysection", kRows);
//   ... create_rows(window, kTable); show_rows(window, kTable, &record);
//   ... collect_rows(window, kTable, &record);
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "app/common/layout.h"
#include "app/common/option_tables.h"
#include "ov/types.h"

// How a bound row's control holds its field's value.
enum class row_value : uint8_t {
    none,     // not bound
    check,    // a check box or radio button: 0 or 1
    choice,   // a combo box: the value its current item was added with
    spin,     // a spin combo box's number
    position, // a track bar's position
    number,   // the control's text as a decimal number (an edit of digits)
    text,     // the control's text; the field is a character array
};

// Where a bound row's value lives in the window's record: a field at
// `offset` of `width` bytes (1, 2, 4 or 8 for a number, signed or not; the
// array's size for text, the stored text always terminated), or, for what
// is not one field (a bit, a scaled value), the accessors get and set.
struct row_binding {
    row_value value = row_value::none;
    uint16_t offset = 0;
    uint16_t width = 0;
    bool is_signed = false;
    int64_t (*get)(const void* record) = nullptr;
    void (*set)(void* record, int64_t value) = nullptr;
    // The control's notifications that are edits of the field, one bit per
    // code (1u << code); 0: the change notifications of the value's kind.
    uint32_t codes = 0;
};

// Every notification of the control is an edit.
constexpr uint32_t kEveryRowCode = 0xFFFFFFFFu;

// A binding that takes the notifications codes as its edits (row_codes(
// ROW_FIELD(my_record, mode, row_value::choice), kEveryRowCode)).
constexpr row_binding row_codes(row_binding bind, uint32_t codes) {
    bind.codes = codes;
    return bind;
}

// The binding of a record's field: ROW_FIELD(my_record, mode, row_value::choice).
#define ROW_FIELD(Record, field, kind)                                                             \
    row_binding {                                                                                  \
        kind, static_cast<uint16_t>(offsetof(Record, field)),                                      \
            static_cast<uint16_t>(sizeof(Record::field)),                                          \
            std::is_signed_v<std::remove_all_extents_t<decltype(Record::field)>>                   \
    }

// The binding of a value that accessors read and write.
constexpr row_binding row_accessors(row_value kind, int64_t (*get)(const void*),
                                    void (*set)(void*, int64_t)) {
    return row_binding{kind, 0, 0, false, get, set};
}

// A combo box's items: the rows of an option table (app/common/option_tables.h)
// whose captions are read under section (null: the row table's own section).
struct row_options {
    const option_entry* rows = nullptr;
    int count = 0;
    const char* section = nullptr;
};

// Where a row's control is placed: at its key's rectangle, or at its key's
// x, width and height in the foot band of the window (foot_buttons.h).
enum class row_place : uint8_t { layout, foot };

// Every group: rows and creations that do not use groups.
constexpr uint32_t kAllRowGroups = 0xFFFFFFFFu;

// One control of a window.
struct control_row {
    const char* key;
    const char* class_name;
    intptr_t id;
    DWORD style;
    DWORD ex_style = 0;
    // The key's caption labels the control: a label static (id +
    // kLabelIdOffset) takes the row's share (load_ctrl_scale), the control the
    // rest (app/common/labelled_controls.h).
    bool labelled = false;
    row_options options{};
    row_binding bind{};
    row_place place = row_place::layout;
    // The control's text: null, the key's caption; else this text ("" for
    // none, as a picture has).
    const char* text = nullptr;
    // The groups the row belongs to: a creation makes the rows of its groups.
    uint32_t groups = kAllRowGroups;
};

// A window's rows and where their keys are read.
struct row_table {
    const char* section;
    const control_row* rows;
    int count;
    layout_source from = layout_source::main;
};

template <size_t N>
constexpr row_table row_table_of(const char* section, const control_row (&rows)[N],
                                 layout_source from = layout_source::main) {
    return row_table{section, rows, static_cast<int>(N), from};
}

// What a creation gives beyond the table.
struct row_creation {
    // Only rows of these groups are made.
    uint32_t groups = kAllRowGroups;
    // The display whose foot band foot rows sit in; -1: the current display.
    int display = -1;
    // The additional data a row's control is made with (its picture, its
    // icon); null or an answer of 0: none.
    uintptr_t (*add_data)(HWND parent, const control_row& row) = nullptr;
    // Style bits a row's control takes beyond its row's (a variant of the
    // recorder, of the display); null: none.
    DWORD (*extra_style)(HWND parent, const control_row& row) = nullptr;
    // Added to the y of every layout row made: rows below a row that the
    // recorder leaves out move up by its height (a negative shift).
    int shift = 0;
    // The tenths of a labelled row its label takes (a page whose rows take
    // other shares on a small output); null or an answer of 0: the
    // application's share (load_ctrl_scale).
    int (*label_share)(HWND parent, const control_row& row) = nullptr;
};

// Makes the control of every row whose key the layout has, in table order
// (which is also the order the arrow keys walk), and fills each combo box that
// has an option table; a missing key leaves its row out. The number of rows
// made.
int create_rows(HWND parent, const row_table& table, const row_creation& how = {});

// Makes one row's control (and its label) whatever its groups, a layout row
// shift lower: the control, HWND_INVALID when its key is missing or the
// window could not be made.
HWND create_row(HWND parent, const row_table& table, const control_row& row, uintptr_t addData = 0,
                int display = -1, int shift = 0, int labelShare = 0);

// The row of the table with that control id, or null.
const control_row* find_row(const row_table& table, intptr_t id);

// A bound number read from record or written into it (0 and nothing for a
// binding of text or none).
int64_t read_row_field(const row_binding& bind, const void* record);
void write_row_field(const row_binding& bind, void* record, int64_t value);

// The record's values into the bound rows' controls (show) and back
// (collect). Rows without a binding, and rows whose control the window
// lacks, are passed over.
void show_rows(HWND parent, const row_table& table, const void* record);
void collect_rows(HWND parent, const row_table& table, void* record);
