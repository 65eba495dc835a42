// Saving a loaded configuration: the file is replaced whole, never rewritten
// in place, so a writer killed part-way leaves the old or the new text; and
// the temporaries that such a writer leaves are cleared by the next write.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/etc_fixture.h"
#include "ov/etcfile.h"

namespace {

using etc_test::ReadFile;
using etc_test::WriteFile;

class EtcSaveTest : public etc_test::PoolsTest {
  protected:
    EtcFile* Load(const std::string& text) {
        const std::string path = dir_.File("source.txt");
        WriteFile(path, text);
        EtcFile* etc = LoadEtcFile(path.c_str());
        unlink(path.c_str());
        return etc;
    }
};

enum class Before { Missing, LongerFile, Mode0640, LinkToFile, Fifo, Folder, NoFolder };

struct SaveCase {
    const char* name;
    Before before;
    int result;
    std::vector<std::string> after; // the folder's names once the save returned
};

TEST_F(EtcSaveTest, SaveReplacesTheFileOrLeavesWhatIsThere) {
    const std::string text = "[a]\nx=1\n\n[b]\ny=two words\n\n";
    const std::vector<SaveCase> cases = {
        {"new_file", Before::Missing, ETC_OK, {"s.cfg"}},
        {"longer_file_replaced", Before::LongerFile, ETC_OK, {"s.cfg"}},
        {"mode_kept", Before::Mode0640, ETC_OK, {"s.cfg"}},
        {"link_followed", Before::LinkToFile, ETC_OK, {"real.cfg", "s.cfg"}},
        {"fifo_left_alone", Before::Fifo, ETC_FILEIOFAILED, {"s.cfg"}},
        {"folder_left_alone", Before::Folder, ETC_FILEIOFAILED, {"s.cfg"}},
        {"missing_folder", Before::NoFolder, ETC_FILEIOFAILED, {}},
    };
    EtcFile* etc = Load(text);
    ASSERT_NE(etc, nullptr);
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        etc_test::TempDir dir;
        const std::string path = dir.File(c.before == Before::NoFolder ? "no/s.cfg" : "s.cfg");
        std::string content = text; // what the saved file holds afterwards
        switch (c.before) {
            case Before::Missing:
            case Before::NoFolder:
                break;
            case Before::LongerFile:
                WriteFile(path, std::string(4096, 'z'));
                break;
            case Before::Mode0640:
                WriteFile(path, "[old]\n");
                ASSERT_EQ(chmod(path.c_str(), 0640), 0);
                break;
            case Before::LinkToFile:
                WriteFile(dir.File("real.cfg"), "[old]\n");
                ASSERT_EQ(symlink("real.cfg", path.c_str()), 0);
                break;
            case Before::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case Before::Folder:
                ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
                break;
        }
        ASSERT_EQ(SaveEtcToFile(etc, path.c_str()), c.result);
        EXPECT_EQ(dir.List(), c.after);
        struct stat st;
        switch (c.before) {
            case Before::Fifo:
                ASSERT_EQ(lstat(path.c_str(), &st), 0);
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
                break;
            case Before::Folder:
                ASSERT_EQ(lstat(path.c_str(), &st), 0);
                EXPECT_TRUE(S_ISDIR(st.st_mode));
                break;
            case Before::NoFolder:
                break;
            case Before::LinkToFile:
                ASSERT_EQ(lstat(path.c_str(), &st), 0);
                EXPECT_TRUE(S_ISLNK(st.st_mode));
                EXPECT_EQ(ReadFile(dir.File("real.cfg")), content);
                break;
            case Before::Mode0640:
                ASSERT_EQ(stat(path.c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, 0640u);
                EXPECT_EQ(ReadFile(path), content);
                break;
            default:
                EXPECT_EQ(ReadFile(path), content);
                break;
        }
    }
    UnloadEtcFile(etc);
}

// A temporary of a live writer is locked; one whose writer has gone is not.
TEST_F(EtcSaveTest, LeftoverTemporariesOfTheFileAreRemovedByTheNextSave) {
    EtcFile* etc = Load("[s]\nk=v\n");
    ASSERT_NE(etc, nullptr);
    const std::string path = dir_.File("s.cfg");
    WriteFile(path, "[old]\n");
    const std::vector<std::string> stale = {
        ".s.cfg.tmp.999999.0", ".s.cfg.tmp.1.17",
        ".s.cfg.tmp." + std::to_string(getpid()) + ".900", // an earlier process of the same id
        "s.cfg.tmp.4242.3",                                // the older naming
    };
    for (const std::string& name : stale)
        WriteFile(dir_.File(name), std::string(1000, 'x'));
    const std::vector<std::string> kept = {
        ".other.cfg.tmp.5.5", ".s.cfg.tmp.12.x", ".s.cfg.tmp.12", "s.cfg.bak", ".s.cfg.tmp.live.",
        ".s.cfg.tmp.7.1", // held by a writer that is still at work
    };
    for (const std::string& name : kept)
        WriteFile(dir_.File(name), "keep");
    const int live = open(dir_.File(".s.cfg.tmp.7.1").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX | LOCK_NB), 0);

    ASSERT_EQ(SaveEtcToFile(etc, path.c_str()), ETC_OK);
    std::vector<std::string> expected = kept;
    expected.push_back("s.cfg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir_.List(), expected);
    EXPECT_EQ(ReadFile(path), "[s]\nk=v\n\n");
    for (const std::string& name : kept)
        EXPECT_EQ(ReadFile(dir_.File(name)), "keep") << name;

    // Once its writer has gone, the next save clears that one too.
    close(live);
    ASSERT_EQ(SaveEtcToFile(etc, path.c_str()), ETC_OK);
    EXPECT_EQ(dir_.List().size(), kept.size());
    UnloadEtcFile(etc);
}

// Writers killed while they write a large file (the file-size limit stops
// each one with SIGXFSZ half-way through its temporary): the file keeps its
// old text, and the next save leaves the whole new text and nothing else.
TEST_F(EtcSaveTest, WritersKilledPartWayLeaveAWholeFile) {
    std::string big;
    for (int s = 0; s < 200; ++s) {
        big += "[section" + std::to_string(s) + "]\n";
        for (int k = 0; k < 100; ++k)
            big += "key" + std::to_string(k) + "=" + std::string(90, char('a' + k % 26)) + "\n";
        big += "\n";
    }
    EtcFile* etc = Load(big);
    ASSERT_NE(etc, nullptr);
    const std::string path = dir_.File("big.cfg");
    const std::string old = "[old]\nk=1\n";
    WriteFile(path, old);

    // Each writer first clears what the one before it left: one leftover at
    // a time, always the last killed writer's.
    for (int i = 0; i < 3; ++i) {
        const pid_t writer = fork();
        if (writer == 0) {
            const rlimit noCore{0, 0}, half{1 << 20, 1 << 20};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &half);
            SaveEtcToFile(etc, path.c_str());
            _exit(0);
        }
        ASSERT_GT(writer, 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_EQ(ReadFile(path), old);
        const std::vector<std::string> names = dir_.List();
        ASSERT_EQ(names.size(), 2u);
        const std::string& left = names[0]; // "." sorts before "b"
        EXPECT_EQ(left.rfind(".big.cfg.tmp." + std::to_string(writer) + ".", 0), 0u) << left;
        EXPECT_EQ(ReadFile(dir_.File(left)).size(), size_t(1) << 20) << left;
    }

    ASSERT_EQ(SaveEtcToFile(etc, path.c_str()), ETC_OK);
    EXPECT_EQ(dir_.List(), std::vector<std::string>{"big.cfg"});
    EXPECT_EQ(ReadFile(path), big);
    UnloadEtcFile(etc);
}

} // namespace
