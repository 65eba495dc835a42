// Runs of the readers of small outside formats over in-memory bytes, as the
// fuzz targets and the corpus replay drive them. Each returns what its
// reader made of the bytes, so that a seed can name its expected result.
#pragma once

#include <cstddef>
#include <cstdint>

// The cursor (.CUR) file reader: 0 when the image was accepted (every stored
// byte of it read), -1 when not.
int ReadCursorForFuzz(const uint8_t* data, size_t size);
// The font kerning-table ("kern") parser and its look-up of every pair it
// kept: the number of pairs, or -1 when the table is not usable.
int ReadKerningForFuzz(const uint8_t* data, size_t size);
// A language file: the window captions, then each section named in it (at
// most a few dozen) read caption by caption; the number of captions read.
int ReadLanguageFileForFuzz(const uint8_t* data, size_t size);
// A raw bitmap font: the bytes are the font's name, a line end and the
// font file. The name's shape, the file read as the loader reads it (for a
// single-byte charset of 256 glyphs, else 94 x 94) and the first, middle and
// last glyph read in full. The glyphs read, or -1 when the font is refused.
int ReadRawFontForFuzz(const uint8_t* data, size_t size);
