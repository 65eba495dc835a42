// Whole-file replacement through a temporary file and rename.
#include "base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries are ".<name>.tmp.<pid>.<n>" beside the target ("<name>.tmp.<pid>.<n>"
// in older builds), so the leftovers of one target can be told from other files.
std::string TempPrefix(const std::string& target) {
    // Appended, not "." + name: GCC 12 warns of a false overlap in the latter.
    std::string prefix = ".";
    prefix += NameOf(target);
    prefix += ".tmp.";
    return prefix;
}

bool IsDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<pid>.<n>": what follows the prefix in a temporary's name.
bool IsTempSuffix(std::string_view s) {
    const size_t dot = s.find('.');
    return dot != std::string_view::npos && IsDigits(s.substr(0, dot)) &&
           IsDigits(s.substr(dot + 1));
}

bool IsTempOf(const std::string& target, std::string_view entry) {
    for (const std::string& prefix : {TempPrefix(target), NameOf(target) + ".tmp."}) {
        if (entry.size() > prefix.size() && entry.substr(0, prefix.size()) == prefix)
            return IsTempSuffix(entry.substr(prefix.size()));
    }
    return false;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporaries that writers of target killed part-way left behind.
// A writer holds an exclusive lock on its temporary until the rename, and the
// lock goes with the process: a temporary whose lock can be taken belongs to
// no live writer, whatever its process id says.
void RemoveStaleTemps(const std::string& target) {
    const std::string dir = DirectoryOf(target);
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (!IsTempOf(target, e->d_name)) continue;
        const std::string path = dir + "/" + e->d_name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &named) == 0 && SameFile(held, named))
            unlink(path.c_str());
        close(fd);
    }
    closedir(d);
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

// Creates a new, unique file beside target, locked for this writer; -1 when
// none can be made.
int CreateTemp(const std::string& target, std::string* tempPath) {
    const std::string base = DirectoryOf(target) + "/" + TempPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        snprintf(suffix, sizeof suffix, "%ld.%u", static_cast<long>(getpid()),
                 g_tempCounter.fetch_add(1));
        *tempPath = base + suffix;
        // Mode 0666 lets the umask decide, as for a file made by fopen.
        const int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return -1;
            continue;
        }
        // Another writer's clean-up may have taken the new file for a leftover
        // before it was locked; it is still ours when its name still leads to it.
        struct stat held, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
            lstat(tempPath->c_str(), &named) == 0 && SameFile(held, named))
            return fd;
        close(fd);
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
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    // A device, a pipe or a folder is never swapped for a plain file.
    if (exists && !S_ISREG(old.st_mode)) return ReplaceResult::WriteFailed;
    RemoveStaleTemps(target);
    std::string temp;
    const int fd = CreateTemp(target, &temp);
    if (fd < 0) return ReplaceResult::TempFailed;

    bool ok = true;
    if (exists) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
        // Only a privileged caller can keep another owner; others own the new file.
        if (ok && fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) ok = false;
    }
    // fsync reports every failed write-back, so the close after it has
    // nothing left to report.
    ok = ok && WriteAll(fd, text) && fsync(fd) == 0;
    // The lock is held until the rename, so no clean-up takes the file meanwhile.
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) unlink(temp.c_str());
    close(fd);
    if (!ok) return ReplaceResult::WriteFailed;
    SyncDirectory(DirectoryOf(target));
    return ReplaceResult::Ok;
}
