// Read/write streams over C stdio files and over blocks of memory, so that
// every image decoder reads files and memory images alike.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/regular_file.h"
#include "ov/image.h"

namespace {

long StdioSeek(RWStream* s, long offset, int whence) {
    if (fseek(s->state.stdio.fp, offset, whence) != 0) return -1;
    return ftell(s->state.stdio.fp);
}

size_t StdioRead(RWStream* s, void* buffer, size_t size, size_t count) {
    return fread(buffer, size, count, s->state.stdio.fp);
}

size_t StdioWrite(RWStream* s, const void* buffer, size_t size, size_t count) {
    return fwrite(buffer, size, count, s->state.stdio.fp);
}

int StdioClose(RWStream* s) {
    if (s->state.stdio.autoclose) fclose(s->state.stdio.fp);
    free(s);
    return 0;
}

int StdioEof(RWStream* s) {
    return feof(s->state.stdio.fp);
}

// Positions are kept as addresses but compared as integers, so a target
// outside the block is clamped without forming an out-of-range pointer.
long MemSeek(RWStream* s, long offset, int whence) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(s->state.mem.base);
    const uintptr_t stop = reinterpret_cast<uintptr_t>(s->state.mem.stop);
    uintptr_t from;
    switch (whence) {
        case SEEK_SET:
            from = base;
            break;
        case SEEK_CUR:
            from = reinterpret_cast<uintptr_t>(s->state.mem.here);
            break;
        case SEEK_END:
            from = stop;
            break;
        default:
            return -1;
    }
    uintptr_t target;
    if (offset < 0) {
        const uintptr_t back = uintptr_t(0) - static_cast<uintptr_t>(offset);
        target = back > from - base ? base : from - back;
    } else {
        const uintptr_t ahead = static_cast<uintptr_t>(offset);
        target = ahead > stop - from ? stop : from + ahead;
    }
    s->state.mem.here = s->state.mem.base + (target - base);
    return static_cast<long>(target - base);
}

// The count is cut to the whole elements left before stop.
size_t MemCount(const RWStream* s, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    const size_t left = static_cast<size_t>(s->state.mem.stop - s->state.mem.here);
    return count > left / size ? left / size : count;
}

size_t MemRead(RWStream* s, void* buffer, size_t size, size_t count) {
    count = MemCount(s, size, count);
    if (count) memcpy(buffer, s->state.mem.here, size * count);
    s->state.mem.here += size * count;
    return count;
}

size_t MemWrite(RWStream* s, const void* buffer, size_t size, size_t count) {
    count = MemCount(s, size, count);
    if (count) memcpy(s->state.mem.here, buffer, size * count);
    s->state.mem.here += size * count;
    return count;
}

int MemEof(RWStream* s) {
    return s->state.mem.here >= s->state.mem.stop;
}

int MemClose(RWStream* s) {
    free(s);
    return 0;
}

int MemCloseKeep(RWStream*) {
    return 0;
}

void SetUpMem(RWStream* s, void* memory, size_t size) {
    auto* base = static_cast<uint8_t*>(memory);
    const uintptr_t start = reinterpret_cast<uintptr_t>(base);
    s->seek = MemSeek;
    s->read = MemRead;
    s->write = MemWrite;
    s->close = MemClose;
    s->eof = MemEof;
    s->kind = RW_KIND_MEMORY;
    s->state.mem.base = base;
    s->state.mem.here = base;
    // A size running past the top of the address space ends at the top.
    s->state.mem.stop = size > UINTPTR_MAX - start ? base + (UINTPTR_MAX - start) : base + size;
}

} // namespace

extern "C" {

RWStream* ORVL_AllocRW(void) {
    auto* s = static_cast<RWStream*>(calloc(1, sizeof(RWStream)));
    if (s) s->kind = RW_KIND_ALLOCATED;
    return s;
}

void ORVL_FreeRW(RWStream* stream) {
    free(stream);
}

RWStream* ORVL_RWFromFP(FILE* fp, int autoclose) {
    RWStream* s = ORVL_AllocRW();
    if (!s) return nullptr;
    s->seek = StdioSeek;
    s->read = StdioRead;
    s->write = StdioWrite;
    s->close = StdioClose;
    s->eof = StdioEof;
    s->kind = RW_KIND_STDIO;
    s->state.stdio.autoclose = autoclose;
    s->state.stdio.fp = fp;
    return s;
}

// Only a regular file is opened (a pipe named as an image would block the
// reader). The FILE is closed again when no record can be had for it.
RWStream* ORVL_RWFromFile(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    FILE* fp = OpenRegularFile(path, mode);
    if (!fp) return nullptr;
    RWStream* s = ORVL_RWFromFP(fp, 1);
    if (!s) fclose(fp);
    return s;
}

RWStream* ORVL_RWFromMem(void* memory, size_t size) {
    RWStream* s = ORVL_AllocRW();
    if (s) SetUpMem(s, memory, size);
    return s;
}

void ORVL_InitMemRW(RWStream* stream, void* memory, size_t size) {
    if (!stream) return;
    SetUpMem(stream, memory, size);
    stream->close = MemCloseKeep;
}

int ORVL_RWgetc(RWStream* stream) {
    uint8_t c;
    return stream->read(stream, &c, 1, 1) == 1 ? c : -1;
}

} // extern "C"
