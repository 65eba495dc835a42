// A resource tree of the real program's own for one test: <dir>/bin beside
// <dir>/guiRes/zaduvRes, a tree of links to the build's resource tree that a
// test then changes in place (damages, or gives settings of its own), and
// the program in <dir>/bin, which finds the tree from its own folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "support/program_run.h"

namespace nvrsim_test {

namespace fs = std::filesystem;

// The build's program placed in bin, so that it finds the tree beside bin
// from its own folder: a hard link (a symbolic one would name the build's
// folder), or a copy where the two cannot link. Its path.
inline std::string PlaceProgram(const fs::path& bin) {
    const fs::path built = ov_test::BesideThisTest("nvrsim");
    const fs::path placed = bin / "nvrsim";
    std::error_code failed;
    if (fs::exists(built)) fs::create_hard_link(built, placed, failed);
    if (failed) fs::copy_file(built, placed, failed);
    return placed.string();
}

// Removed with everything in it when the object goes.
class DamagedTree {
  public:
    explicit DamagedTree(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("nvrsim-damaged-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        const fs::path source = fs::canonical(OV_RES_ROOT);
        const fs::path root = dir_ / "guiRes" / "zaduvRes";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path to = root / entry.path().lexically_relative(source);
            if (entry.is_directory() && !entry.is_symlink())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
        PlaceProgram(Bin());
    }
    ~DamagedTree() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path File(const std::string& relative) const {
        return dir_ / "guiRes" / "zaduvRes" / relative;
    }
    fs::path Bin() const { return dir_ / "bin"; }
    // The program that runs on this tree.
    std::string Program() const { return (Bin() / "nvrsim").string(); }

    // The file's first bytes only, as a copy of its own.
    void CutShort(const std::string& relative, size_t keep) {
        std::ifstream in(fs::canonical(File(relative)), std::ios::binary);
        std::string bytes(keep, '\0');
        in.read(bytes.data(), std::streamsize(keep));
        bytes.resize(size_t(in.gcount()));
        fs::remove(File(relative));
        std::ofstream(File(relative), std::ios::binary) << bytes;
    }
    // The file up to the first line that starts with the marker, so the cut
    // stays at the same place however the sections before it grow.
    void CutBefore(const std::string& relative, const std::string& marker) {
        std::ifstream in(fs::canonical(File(relative)), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const size_t at = bytes.find("\n" + marker);
        ASSERT_NE(at, std::string::npos) << marker << " not in " << relative;
        CutShort(relative, at + 1);
    }
    // The file with the first line of the section that starts with `from`
    // replaced by `to`.
    void ReplaceLine(const std::string& relative, const std::string& section,
                     const std::string& from, const std::string& to) {
        std::ifstream in(fs::canonical(File(relative)), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = bytes.find("\n" + from, bytes.find("\n[" + section + "]"));
        ASSERT_NE(at, std::string::npos) << from << " not in " << relative;
        const size_t end = bytes.find('\n', at + 1);
        bytes.replace(at + 1, end - at - 1, to);
        fs::remove(File(relative));
        std::ofstream(File(relative), std::ios::binary) << bytes;
    }
    // The file without the whole section (its header up to the next one's).
    void RemoveSection(const std::string& relative, const std::string& section) {
        std::ifstream in(fs::canonical(File(relative)), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = bytes.find("\n[" + section + "]\n");
        ASSERT_NE(at, std::string::npos) << section << " not in " << relative;
        const size_t next = bytes.find("\n[", at + 1);
        bytes.erase(at, next == std::string::npos ? std::string::npos : next - at);
        fs::remove(File(relative));
        std::ofstream(File(relative), std::ios::binary) << bytes;
    }
    void Remove(const std::string& relative) { fs::remove(File(relative)); }
    void DirectoryInstead(const std::string& relative) {
        Remove(relative);
        fs::create_directory(File(relative));
    }
    void PipeInstead(const std::string& relative) {
        Remove(relative);
        ASSERT_EQ(mkfifo(File(relative).c_str(), 0600), 0);
    }

  private:
    fs::path dir_;
};

} // namespace nvrsim_test
