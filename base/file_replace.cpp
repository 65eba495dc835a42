// Whole-file replacement through a temporary file and rename.
#include "base/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<unsigned> g_tempCounter{0};

// The file a rename must replace: the target of a symbolic link, else path.
std::string ResolveTarget(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            free(real);
            return resolved;
        }
    }
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates a new, unique file beside target; -1 when none can be made.
int CreateTemp(const std::string& target, std::string* tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        snprintf(suffix, sizeof suffix, ".tmp.%ld.%u", static_cast<long>(getpid()),
                 g_tempCounter.fetch_add(1));
        *tempPath = target + suffix;
        // Mode 0666 lets the umask decide, as for a file made by fopen.
        const int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

void SyncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

ReplaceResult ReplaceFileContent(const std::string& path, std::string_view text) {
    const std::string target = ResolveTarget(path);
    std::string temp;
    const int fd = CreateTemp(target, &temp);
    if (fd < 0) return ReplaceResult::TempFailed;

    bool ok = true;
    struct stat old;
    if (stat(target.c_str(), &old) == 0) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
        // Only a privileged caller can keep another owner; others own the new file.
        if (ok && fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) ok = false;
    }
    ok = ok && WriteAll(fd, text) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return ReplaceResult::WriteFailed;
    }
    SyncDirectory(DirectoryOf(target));
    return ReplaceResult::Ok;
}
