#include "gui/gdi/rawbitmap_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "base/regular_file.h"
#include "gui/gdi/font_name.h"

bool ReadRawBitmapFontShape(const char* name, RawBitmapFontShape* shape) {
    if (!name || ReadFontNameCharset(name, shape->charset) != 0) return false;
    shape->width = ReadFontNameWidth(name);
    shape->height = fontGetHeightFromName(name);
    return shape->width >= 1 && shape->height >= 1;
}

size_t RawBitmapGlyphBytes(int width, int height) {
    return RawBitmapFontDataSize(width, height, 1);
}

size_t RawBitmapFontDataSize(int width, int height, int count) {
    if (width < 1 || height < 1 || count < 0) return 0;
    size_t size = 0;
    if (__builtin_mul_overflow(static_cast<size_t>(width / 8 + (width % 8 != 0)),
                               static_cast<size_t>(height), &size) ||
        __builtin_mul_overflow(size, static_cast<size_t>(count), &size))
        return 0;
    return size;
}

unsigned char* ReadRawBitmapFontData(const char* path, size_t size) {
    // Only a regular file: a pipe in its place must not hold up the start.
    FILE* fp = OpenRegularFile(path, "rb");
    if (!fp) return nullptr;
    // A size from a damaged name is refused by the file's length before
    // anything that large is asked of the heap.
    struct stat st {};
    if (fstat(fileno(fp), &st) != 0 || st.st_size < 0 || static_cast<size_t>(st.st_size) < size) {
        fclose(fp);
        return nullptr;
    }
    auto* data = static_cast<unsigned char*>(malloc(size ? size : 1));
    const bool ok = data && fread(data, 1, size, fp) == size;
    fclose(fp);
    if (!ok) {
        free(data);
        return nullptr;
    }
    return data;
}
