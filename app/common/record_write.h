// The one way a settings record is written: read the recorder's record
// afresh, lay over it only the fields the user changed (the edited record
// against the record as it was read and shown), and write that. So a page
// never writes back what it read long ago, what it never read or what it
// cannot show, and two tabs or dialogs that write one record never undo
// each other's edits.
//
// A field is a bound row's field (app/common/control_rows.h), or a field the
// writer names (an address, a text no row binds), compared and laid over
// whole; every byte that no such field holds is compared and laid over on
// its own. A part may own only some ranges of the record: nothing
// outside them is written from the edit.
//
// The settings model (app/core/settings_page.h) saves every settings page
// this way; a dialog that edits a record keeps it in a kept_record:
//
//   kept_record port{sizeof(upnp_config), ReadUpnp, WriteUpnp};
//   if (port.read() != 0) ...          // the record as read, and to edit
//   port.as<upnp_config>().port = 80;  // edits
//   const int code = port.write();     // fresh read, the edits over it, write
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/common/channel_cache.h"
#include "app/common/control_rows.h"
#include "app/common/wiped.h"

// What tells a record's fields apart, and what of it may be written.
struct record_layout {
    // Row tables whose bound fields lie in the record.
    const row_table* tables = nullptr;
    int table_count = 0;
    // Fields no row binds, each written whole when any of its bytes changed.
    const record_bytes* fields = nullptr;
    size_t field_count = 0;
    // The ranges the writer owns; none: every byte.
    const record_bytes* owned = nullptr;
    size_t owned_count = 0;
};

// Names a record's fields for a layout: add(first, size, count) adds count
// fields of size bytes each, one after another from offset first.
struct field_list {
    std::vector<record_bytes> fields;
    field_list& add(size_t first, size_t size, size_t count = 1) {
        for (size_t i = 0; i < count; ++i)
            fields.push_back(record_bytes{first + i * size, size});
        return *this;
    }
    record_layout layout() const {
        record_layout l;
        l.fields = fields.data();
        l.field_count = fields.size();
        return l;
    }
};

// Lays the fields of edited that differ from as_read over fresh (all three
// size bytes).
void overlay_changes(void* fresh, const void* edited, const void* as_read, size_t size,
                     const record_layout& layout = {});

using record_reader = std::function<int(void* out)>;
using record_writer = std::function<int(const void* record)>;

// The write itself: read (into a zeroed record of size bytes) the record as
// the recorder holds it now; when that fails, its code, and nothing is
// written; else the changed fields of edited over it, written through write:
// write's code. *unread (when given) tells a failed read. The merged copy is
// wiped before it returns.
int write_changes(size_t size, const void* edited, const void* as_read, const record_layout& layout,
                  const record_reader& read, const record_writer& write, bool* unread = nullptr);

// A settings record a dialog (or a window off the settings model) edits: as
// it was read, and as edited; both wiped when it goes.
class kept_record {
  public:
    kept_record(size_t size, record_reader read, record_writer write, record_layout layout = {});

    // Reads the record: 0 (the record as read, and to edit) or the
    // recorder's code (both zeroed; a write then still reads afresh first).
    int read();
    bool was_read() const { return read_; }
    void* data() { return edited_.data(); }
    const void* data() const { return edited_.data(); }
    const void* as_read() const { return as_read_.data(); }
    size_t size() const { return edited_.size(); }
    template <class T> T& as() { return *reinterpret_cast<T*>(edited_.data()); }
    template <class T> const T& as() const { return *reinterpret_cast<const T*>(edited_.data()); }
    template <class T> const T& as_read() const {
        return *reinterpret_cast<const T*>(as_read_.data());
    }
    // Whether anything was edited since the read (or the last write).
    bool changed() const;
    // The record as edited now counts as read: a window that lays what its
    // controls show over the record it read takes that as what its user's
    // edits are told from, so that a value a control cannot show is not
    // taken for an edit.
    void rebase() { as_read_ = edited_; }
    // The edits written over the record read afresh: 0, after which the
    // record as edited counts as read, or the failed read's or write's code
    // (the edits kept).
    int write();

  private:
    record_reader reader_;
    record_writer writer_;
    record_layout layout_;
    wiped_bytes as_read_;
    wiped_bytes edited_;
    bool read_ = false;
};
