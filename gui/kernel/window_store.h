// Where window records live. A handle is its record's address, and handles
// outlive their windows (a page asks IsWindow of a dialog that has closed):
// so a record's place is never given to a later window, and it stays mapped
// after its window is gone, zeroed, its data type reading 0. Asking about a
// destroyed window's handle then reads no freed memory and finds no other
// window. Pages that hold only released places go back to the system.
#pragma once

#include <cstddef>

struct WindowRecord;

// Room for the largest record.
constexpr size_t kWindowRecordRoom = 1024;

// A zeroed place for a record of size bytes (at most kWindowRecordRoom);
// null when none can be had.
void* NewWindowRecord(size_t size);
// Marks the record dead and gives its place up for good: the data type reads
// 0 from then on, and nothing else of the record may be read.
void ReleaseWindowRecord(WindowRecord* w);
