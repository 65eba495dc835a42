/*
 * Turns a table of control rows into live controls and moves values between those controls and a
 * plain record. Creation looks up a row's key in the layout, makes the control with or without a
 * label, then fills its combo box. Showing and collecting walk the same table, find a control by
 * its id and pick the message by the binding's kind. Both pass numbers through read_row_field and
 * write_row_field as int64_t, so accessors and raw fields look alike to them; text takes its own
 * path. The controls have to exist before values are shown or collected.
 */
#include "app/common/control_rows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/wiped.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Texts of the number kind: an int64 in decimal.
constexpr int kNumberTextSize = 24;

// The kinds that travel as an int64_t. Text is excluded because its width is an array size, not
// the size of a number.
bool IsNumber(row_value v) {
    return v != row_value::none && v != row_value::text;
}

// The bytes are copied out with memcpy, so the field needs no particular alignment or type. The
// sign matters when widening: a one-byte 0xFF reads as -1 when signed and as 255 when not.
int64_t ReadField(const row_binding& b, const void* record) {
    const auto* at = static_cast<const unsigned char*>(record) + b.offset;
    switch (b.width) {
        case 1: {
            uint8_t v;
            memcpy(&v, at, 1);
            return b.is_signed ? static_cast<int8_t>(v) : v;
        }
        case 2: {
            uint16_t v;
            memcpy(&v, at, 2);
            return b.is_signed ? static_cast<int16_t>(v) : v;
        }
        case 4: {
            uint32_t v;
            memcpy(&v, at, 4);
            // The cast to int64_t keeps negative values: with int32_t and uint32_t as the two
            // branches, the common type would be uint32_t and -1 would come back as 4294967295.
            return b.is_signed ? static_cast<int32_t>(v) : static_cast<int64_t>(v);
        }
        case 8: {
            int64_t v;
            memcpy(&v, at, 8);
            return v;
        }
        default:
            return 0;
    }
}

// Keeps the low bytes of the value, with no range check: 300 written to a one-byte field is stored
// as 44. Signed and unsigned fields take the same bytes, so is_signed plays no part here. Any
// other width writes nothing.
void WriteField(const row_binding& b, void* record, int64_t value) {
    auto* at = static_cast<unsigned char*>(record) + b.offset;
    switch (b.width) {
        case 1: {
            const auto v = static_cast<uint8_t>(value);
            memcpy(at, &v, 1);
            break;
        }
        case 2: {
            const auto v = static_cast<uint16_t>(value);
            memcpy(at, &v, 2);
            break;
        }
        case 4: {
            const auto v = static_cast<uint32_t>(value);
            memcpy(at, &v, 4);
            break;
        }
        case 8:
            memcpy(at, &value, 8);
            break;
        default:
            break;
    }
}

// Turns every failed lookup into HWND_INVALID, the one value the show and collect loops test for.
HWND Control(HWND parent, intptr_t id) {
    const HWND h = GetDlgItem(parent, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void ShowValue(HWND control, const control_row& row, const void* record) {
    const row_binding& b = row.bind;
    if (b.value == row_value::text) {
        // The field may fill its width without a terminator: it is shown
        // whole, through wiped storage (the field may be a password).
        const char* field = static_cast<const char*>(record) + b.offset;
        wiped_bytes text(size_t{b.width} + 1, 0);
        // strnlen stops at the field's end, and the extra zero byte of the buffer ends the text: a
        // full 32-byte field is shown from 33 bytes.
        std::memcpy(text.data(), field, strnlen(field, b.width));
        SetWindowText(control, reinterpret_cast<const char*>(text.data()));
        return;
    }
    const int64_t v = read_row_field(b, record);
    const auto w = static_cast<WPARAM>(v);
    switch (b.value) {
        case row_value::check:
            // Any nonzero field shows as ticked; a field holding 4 is collected again as 1.
            SendMessage(control, BUTTON_SET_CHECK, v ? 1 : 0, 0);
            break;
        case row_value::choice:
            SendMessage(control, COMBO_SET_CUR_INDEX, w, 0);
            break;
        case row_value::spin:
            SendMessage(control, COMBO_SPIN_SET_VALUE, w, 0);
            break;
        case row_value::position:
            SendMessage(control, TRACKBAR_SET_POS, w, 0);
            break;
        case row_value::number: {
            // The longest int64_t, -9223372036854775808, takes 20 characters and a terminator, so
            // it fits.
            char text[kNumberTextSize];
            snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
            SetWindowText(control, text);
            break;
        }
        default:
            break;
    }
}

void CollectValue(HWND control, const control_row& row, void* record) {
    const row_binding& b = row.bind;
    if (b.value == row_value::text) {
        if (b.width == 0) return;
        // A text as wide as its field is stored whole, without a terminator;
        // a shorter one is terminated and zero-filled.
        auto* field = reinterpret_cast<char*>(static_cast<unsigned char*>(record) + b.offset);
        wiped_bytes text(size_t{b.width} + 1, 0);
        GetWindowText(control, reinterpret_cast<char*>(text.data()), b.width + 1);
        // Clearing the whole field first removes the tail of a longer earlier text, which would
        // otherwise stay behind the new one.
        memset(field, 0, b.width);
        memcpy(field, text.data(), strnlen(reinterpret_cast<const char*>(text.data()), b.width));
        return;
    }
    int64_t v = 0;
    switch (b.value) {
        case row_value::check:
            // Only an answer of 1 counts as ticked; any other state of the button is stored as 0.
            v = SendMessage(control, BUTTON_GET_CHECK, 0, 0) == 1 ? 1 : 0;
            break;
        case row_value::choice:
            v = SendMessage(control, COMBO_GET_CUR_INDEX, 0, 0);
            break;
        case row_value::spin:
            v = SendMessage(control, COMBO_SPIN_GET_VALUE, 0, 0);
            break;
        case row_value::position:
            v = SendMessage(control, TRACKBAR_GET_POS, 0, 0);
            break;
        case row_value::number: {
            char text[kNumberTextSize] = {};
            GetWindowText(control, text, sizeof text);
            // Text without leading digits gives 0, and "12ab" gives 12. A number too large for the
            // field is cut to its width by WriteField.
            v = strtoll(text, nullptr, 10);
            break;
        }
        default:
            // Leaves before the write, so that a kind not handled here does not overwrite the
            // field with 0.
            return;
    }
    write_row_field(b, record, v);
}

} // namespace

HWND create_row(HWND parent, const row_table& table, const control_row& row, uintptr_t addData,
                int display, int shift, int labelShare) {
    const ControlResource* r = layout_record(table.section, row.key, table.from);
    if (!r) return HWND_INVALID;
    // A foot row takes its y from the foot band of the chosen display and ignores both the key's y
    // and the shift. A layout row with y 100 and a shift of -30 lands at 70.
    const int y = row.place == row_place::foot
                      ? foot_button_y(parent, display < 0 ? CurrentDisplayIndex.load() : display)
                      : r->y + shift;
    const char* caption = r->caption ? r->caption : "";
    // The row's own text counts only for an unlabelled control; a labelled one hands the key's
    // caption to its label. A labelShare of 0 leaves the split to the default of
    // create_labelled_control.
    const HWND control =
        !row.labelled    ? CreateWindowEx(row.class_name, row.text ? row.text : caption, row.style,
                                          row.ex_style, row.id, r->x, y, r->w, r->h, parent, addData)
        : labelShare > 0 ? create_labelled_control_share(row.class_name, caption, row.style,
                                                         row.ex_style, row.id, r->x, y, r->w, r->h,
                                                         parent, addData, labelShare)
                         : create_labelled_control(row.class_name, caption, row.style, row.ex_style,
                                                   row.id, r->x, y, r->w, r->h, parent, addData);
    // The combo box is filled through its parent and id, so it has to exist first. Filling it here
    // also means its items are in place before show_rows selects one.
    if (control != HWND_INVALID && row.options.rows)
        fill_option_combo(parent, row.id, row.options.rows, row.options.count,
                          row.options.section ? row.options.section : table.section);
    return control;
}

int create_rows(HWND parent, const row_table& table, const row_creation& how) {
    int made = 0;
    for (int i = 0; i < table.count; ++i) {
        const control_row& row = table.rows[i];
        // One shared bit is enough: a row of groups 2 is made by a creation of groups 6 and
        // skipped by one of groups 5.
        if (!(row.groups & how.groups)) continue;
        const uintptr_t data = how.add_data ? how.add_data(parent, row) : 0;
        // The table is constant, so the extra style bits go into a copy. The callbacks still
        // receive the table's own row.
        control_row styled = row;
        if (how.extra_style) styled.style |= how.extra_style(parent, row);
        const int share = how.label_share ? how.label_share(parent, row) : 0;
        if (create_row(parent, table, styled, data, how.display, how.shift, share) != HWND_INVALID)
            ++made;
    }
    return made;
}

// With duplicate ids the first row wins. The pointer leads into the table's own rows and is valid
// only as long as they are.
const control_row* find_row(const row_table& table, intptr_t id) {
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].id == id) return &table.rows[i];
    return nullptr;
}

// A get accessor takes precedence over offset and width. A null record reads as 0, which cannot be
// told from a stored 0.
int64_t read_row_field(const row_binding& bind, const void* record) {
    if (!IsNumber(bind.value) || !record) return 0;
    return bind.get ? bind.get(record) : ReadField(bind, record);
}

void write_row_field(const row_binding& bind, void* record, int64_t value) {
    if (!IsNumber(bind.value) || !record) return;
    // A binding with get but no set is read-only: its raw field is left alone, since the number
    // get returns need not be the field's own form.
    if (bind.set)
        bind.set(record, value);
    else if (!bind.get)
        WriteField(bind, record, value);
}

void show_rows(HWND parent, const row_table& table, const void* record) {
    if (!record) return;
    for (int i = 0; i < table.count; ++i) {
        const control_row& row = table.rows[i];
        if (row.bind.value == row_value::none) continue;
        if (const HWND control = Control(parent, row.id); control != HWND_INVALID)
            ShowValue(control, row, record);
    }
}

// Fields are written in table order, so when two rows bind the same field the later one decides. A
// row whose control is absent keeps its field's earlier value.
void collect_rows(HWND parent, const row_table& table, void* record) {
    if (!record) return;
    for (int i = 0; i < table.count; ++i) {
        const control_row& row = table.rows[i];
        if (row.bind.value == row_value::none) continue;
        if (const HWND control = Control(parent, row.id); control != HWND_INVALID)
            CollectValue(control, row, record);
    }
}
