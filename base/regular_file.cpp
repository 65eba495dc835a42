#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/startup_fault.h"

namespace {

// The open(2) flags of an fopen mode; -1 for a mode fopen refuses.
int OpenFlags(const char* mode) {
    int flags;
    switch (mode[0]) {
        case 'r':
            flags = 0;
            break;
        case 'w':
            flags = O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = O_CREAT | O_APPEND;
            break;
        default:
            return -1;
    }
    bool update = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+') update = true;
        if (*m == 'x') flags |= O_EXCL;
    }
    if (update) return flags | O_RDWR;
    return flags | (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
}

} // namespace

FILE* OpenRegularFile(const char* path, const char* mode) {
    const int flags = path && mode ? OpenFlags(mode) : -1;
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK: opening a pipe without a writer would wait for one.
    const int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        NoteStartupFault("file", path, error == ENOENT ? "missing" : "cannot be opened");
        errno = error;
        return nullptr;
    }
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    // Reads of a regular file never see O_NONBLOCK; it is cleared all the same
    // so the stream behaves as fopen's would.
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    FILE* file = error ? nullptr : fdopen(fd, mode);
    if (!file) {
        if (!error) error = errno;
        close(fd);
        errno = error;
    }
    if (!file)
        NoteStartupFault("file", path, error == EISDIR ? "a directory" : "not a regular file");
    return file;
}
