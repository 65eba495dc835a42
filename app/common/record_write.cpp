/*
 * Merges a user's edits into a freshly read copy of a record and writes the result back.
 * kept_record holds two copies, the record as read and as edited; their difference is what counts
 * as an edit. Its write passes both to write_changes, which reads the record again, has
 * overlay_changes lay the differences over it and hands the merged copy to the writer. Call read
 * before editing, because it replaces the edited copy.
 */
#include "app/common/record_write.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The bytes [first, end) of a bound field, or an empty span for a row that
// holds no whole field (unbound, or through accessors).
struct field_span {
    size_t first = 0;
    size_t end = 0;
};

// Clips the field to the record: with size 100, a field at 96 of width 8 becomes [96, 100).
field_span FieldOf(const control_row& row, size_t size) {
    const row_binding& b = row.bind;
    if (b.value == row_value::none || b.get || b.set || b.width == 0) return {};
    const size_t first = b.offset;
    if (first >= size) return {};
    return {first, std::min(size, first + b.width)};
}

bool Differs(const uint8_t* a, const uint8_t* b, size_t first, size_t end) {
    return std::memcmp(a + first, b + first, end - first) != 0;
}

} // namespace

// Bytes the user left alone keep their value from fresh, even if it changed since as_read was
// taken. Where both changed, the edit wins.
void overlay_changes(void* fresh, const void* edited, const void* as_read, size_t size,
                     const record_layout& layout) {
    auto* to = static_cast<uint8_t*>(fresh);
    const auto* mine = static_cast<const uint8_t*>(edited);
    const auto* was = static_cast<const uint8_t*>(as_read);
    // Which bytes the writer may write.
    std::vector<uint8_t> owned(size, layout.owned_count == 0 ? 1 : 0);
    for (size_t i = 0; i < layout.owned_count; ++i) {
        const record_bytes& r = layout.owned[i];
        if (r.first >= size) continue;
        std::fill_n(owned.begin() + static_cast<std::ptrdiff_t>(r.first),
                    std::min(r.count, size - r.first), uint8_t{1});
    }
    // A field changes whole: a shorter text leaves no tail of the old one
    // behind it, a number or an address none of its old bytes.
    std::vector<uint8_t> done(size, 0);
    // Example for a two-byte number read as 0x0050, edited to 0x0051 and now 0x0150 in fresh:
    // copying just the changed byte would give 0x0151, which nobody set; copying the whole field
    // gives 0x0051.
    const auto whole = [&](field_span f) {
        if (f.end <= f.first) return;
        if (Differs(mine, was, f.first, f.end)) {
            for (size_t b = f.first; b < f.end; ++b)
                if (owned[b]) to[b] = mine[b];
        }
        std::fill(done.begin() + static_cast<std::ptrdiff_t>(f.first),
                  done.begin() + static_cast<std::ptrdiff_t>(f.end), uint8_t{1});
    };
    for (int t = 0; t < layout.table_count; ++t) {
        const row_table& table = layout.tables[t];
        for (int i = 0; i < table.count; ++i)
            whole(FieldOf(table.rows[i], size));
    }
    for (size_t i = 0; i < layout.field_count; ++i) {
        const record_bytes& r = layout.fields[i];
        if (r.first < size) whole({r.first, std::min(size, r.first + r.count)});
    }
    // Bytes outside the named fields have no known grouping, so they are merged one at a time.
    for (size_t b = 0; b < size; ++b)
        if (!done[b] && owned[b] && mine[b] != was[b]) to[b] = mine[b];
}

int write_changes(size_t size, const void* edited, const void* as_read, const record_layout& layout,
                  const record_reader& read, const record_writer& write, bool* unread) {
    wiped_bytes merged(size, 0);
    const int code = read(merged.data());
    if (unread) *unread = code != 0;
    if (code != 0) return code;
    overlay_changes(merged.data(), edited, as_read, size, layout);
    return write(merged.data());
}

// The layout is copied, but its tables, fields and owned ranges are held by pointer and must
// outlive this object. A field_list that supplied them must not grow meanwhile.
kept_record::kept_record(size_t size, record_reader read, record_writer write, record_layout layout)
    : reader_(std::move(read)), writer_(std::move(write)), layout_(layout), as_read_(size, 0),
      edited_(size, 0) {}

int kept_record::read() {
    std::fill(as_read_.begin(), as_read_.end(), uint8_t{0});
    const int code = reader_(as_read_.data());
    // A failing reader may have filled part of the record, so it is cleared again.
    if (code != 0) std::fill(as_read_.begin(), as_read_.end(), uint8_t{0});
    read_ = code == 0;
    edited_ = as_read_;
    return code;
}

bool kept_record::changed() const {
    return std::memcmp(edited_.data(), as_read_.data(), edited_.size()) != 0;
}

int kept_record::write() {
    const int code =
        write_changes(edited_.size(), edited_.data(), as_read_.data(), layout_, reader_, writer_);
    // The baseline becomes the edited copy, not the merged one, so changes made elsewhere do not
    // show up here until the next read.
    if (code == 0) {
        as_read_ = edited_;
        read_ = true;
    }
    return code;
}
