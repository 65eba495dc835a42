// The stubs' side of the keeping recorder (sim/kept_records.h): a read or a
// write of a kept record reaches the store while the recorder keeps records,
// and the stub answers as its own header says otherwise:
//
//   int sim_get_email_config(email_config* out) {
//       if (const int kept = sim::KeptRead(SIM_KEPT_EMAIL, 0, out); kept != sim::kNotKept)
//           return kept;
//       ...
#pragma once

#include <climits>
#include <cstddef>
#include <limits>

#include "sim/kept_records.h"

namespace sim {

// What a kept call answers when the recorder does not keep records.
constexpr int kNotKept = INT_MIN;

// Copies size bytes of the kept record, from byte offset, into out: 0 (-1,
// out zeroed, when reads fail or the instance is out of range). A null out
// is -1.
int KeptReadBytes(sim_kept_kind kind, int instance, void* out, size_t size, size_t offset = 0);
// Replaces size bytes of the kept record, from byte offset, with in: 0, or
// -1 (nothing kept) when writes fail, the instance is out of range or in is
// null.
int KeptWriteBytes(sim_kept_kind kind, int instance, const void* in, size_t size,
                   size_t offset = 0);

// A read whose answer wraps the record: zeroes the reply (reply_size bytes)
// and copies the whole kept record into it at byte at; 0, or -1 as
// KeptReadBytes (the reply zeroed). A null reply is -1.
int KeptReadReply(sim_kept_kind kind, int instance, void* reply, size_t reply_size, size_t at);

template <class T> int KeptRead(sim_kept_kind kind, int instance, T* out) {
    return KeptReadBytes(kind, instance, out, sizeof(T));
}
template <class T> int KeptWrite(sim_kept_kind kind, int instance, const T* in) {
    return KeptWriteBytes(kind, instance, in, sizeof(T));
}

// Whether a scalar a write takes fits the field that keeps it (a read
// answers it in that width); one that does not is refused, not cut.
template <class Field> bool Fits(int value) {
    return value >= std::numeric_limits<Field>::min() && value <= std::numeric_limits<Field>::max();
}

} // namespace sim
