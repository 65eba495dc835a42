// Temporary folders and files for the configuration suites.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ov/fixstr.h"

namespace etc_test {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
  public:
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer ending in a null byte.
    // If it fails, path_ stays empty and the destructor removes nothing.
    TempDir() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/ov_etc_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() { RemoveTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Names in the folder (without "." and ".."), sorted.
    std::vector<std::string> List(const std::string& sub = "") const {
        std::vector<std::string> names;
        DIR* d = opendir((path_ + (sub.empty() ? "" : "/" + sub)).c_str());
        // A folder that cannot be opened gives the same empty list as a folder with nothing in it.
        if (!d) return names;
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    static void RemoveTree(const std::string& path) {
        // Without this stop, a failed constructor would have the destructor work on an empty path.
        if (path.empty()) return;
        struct stat st;
        // lstat looks at a symbolic link itself, so a link to a folder is unlinked below and the
        // folder it points to keeps its contents.
        if (lstat(path.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            if (DIR* d = opendir(path.c_str())) {
                while (dirent* e = readdir(d)) {
                    const std::string n = e->d_name;
                    if (n != "." && n != "..") RemoveTree(path + "/" + n);
                }
                closedir(d);
            }
            // rmdir takes only an empty folder, which is why the entries go first.
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }

    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be opened reads as "", the same as an empty one.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every configuration test runs with the fixed-string pools in place, as the
// toolkit does after start-up.
template <class Base> class WithPools : public Base {
  protected:
    // A fatal failure here keeps the test body from running. dir_ is a member, so its folder
    // exists before SetUp and goes only after TearDown.
    void SetUp() override { ASSERT_EQ(CreateFixStrPools(), 1); }
    void TearDown() override { DestroyFixStrPools(); }
    TempDir dir_;
};

using PoolsTest = WithPools<::testing::Test>;

} // namespace etc_test
