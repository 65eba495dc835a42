// Every test program works in a temporary directory of its own.
//
// The suites name their scratch files after the test (a screenshot's xwd, the
// program's present log), under gtest's TempDir(). Two runs of one suite at
// the same time (two checkouts tested on one machine, or a repeat beside a
// running check) would then write and read each other's files: a walk saw
// another run's screen and waited for a menu that its own program had shown
// long before. So each test process makes a directory below the temporary
// one it was given (TEST_TMPDIR, else /tmp) at start, points TEST_TMPDIR at
// it and removes it at its end. The programs a test starts (a copy of itself
// on a display, say) inherit it and share it with their parent.
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Set to the directory by the process that made it; its children keep it.
constexpr const char* kOwnedMark = "OV_TEST_PRIVATE_TMPDIR";

class PrivateTempDir {
  public:
    PrivateTempDir() {
        const char* given = getenv("TEST_TMPDIR");
        const char* mark = getenv(kOwnedMark);
        if (given && mark && *mark && std::string(given) == mark) return; // the parent's
        std::string base = given && *given ? given : "/tmp";
        while (base.size() > 1 && base.back() == '/')
            base.pop_back();
        std::string dir = base + "/ov-test.XXXXXX";
        // Without a directory of its own the program keeps the shared one.
        if (!mkdtemp(dir.data())) return;
        path_ = dir;
        owner_ = getpid();
        setenv("TEST_TMPDIR", path_.c_str(), 1);
        setenv(kOwnedMark, path_.c_str(), 1);
    }
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;
    // Only by its maker: a forked child that exits leaves it to the parent.
    ~PrivateTempDir() {
        if (owner_ != getpid()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::string path_;
    pid_t owner_ = 0;
};

const PrivateTempDir privateTempDir;

} // namespace
