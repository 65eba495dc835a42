// Reading back a number that a control printed with its own printf format.
#pragma once

namespace ctrl {

// Reads the int that format printed into text. The format's widths, flags and
// precision are left out of the reading, so a value wider than its printed
// width ("%02d" of 100) is read whole instead of cut to that width. False
// when the text holds no such number.
bool ScanPrintedValue(const char* text, const char* format, int* value);

} // namespace ctrl
