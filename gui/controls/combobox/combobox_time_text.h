// Time texts of the time field: stepping the field under the caret and
// giving a typed text to the drop-down spinner, both with the hour-24 rule
// (a time of hour 24 has no minutes or seconds).
#pragma once

#include <cstddef>

#include "ov/ctrl/spintime.h"

// Bytes of a time text with its end ("08:30-17:45").
constexpr size_t kComboTimeBytes = 16;

// Steps the field of `text` under `caret` by one within the spinner's field
// range, with wrap-around, and rebuilds the text as two-digit fields between
// the spinner's separators. False, with the text unchanged, when a separator
// of the kind is missing or the kind is not 1, 2 or 3.
bool StepComboTimeField(char* text, size_t size, int caret, bool up, const SpinTimeData& d);

// Gives a time text to the spinner field by field: each part outside its
// field's range becomes the range's maximum. The field after an hour may go
// no higher than 0 when that hour is 24, else 59. Stops at a missing
// separator; another kind than 1, 2 or 3 changes nothing.
void CommitComboTime(const char* text, SpinTimeData* d);
