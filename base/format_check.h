// Texts from the language tables are used as printf formats. A translation
// may carry conversions the call does not supply (or of another kind), which
// would read arguments that are not there. These checks compare a format's
// conversions with what the caller passes before it is formatted.
#pragma once

#include <cstddef>

// True when format's conversions are exactly those of kinds, in order: one
// letter per argument, 's' for a string, 'd' for an int (d, i, u, x, X, o or
// c). "%%" is no conversion. Widths, precisions and flags are allowed; '*'
// widths, '$' positions, length modifiers and every other conversion are not.
bool FormatTakes(const char* format, const char* kinds);

// snprintf of format with the arguments when FormatTakes(format, kinds),
// otherwise the text itself copied unformatted; always terminated and cut
// to size. Returns the length written.
int FormatChecked(char* out, size_t size, const char* format, const char* kinds, ...);
