/*
 * Splits the input into a table file and a phrase file, writes both and an empty third file to a
 * folder, and loads the table from there by path. The folder is made on the first call and kept
 * until the process ends, so each run overwrites the same names. A table that loads gets a few
 * look-ups before it is released.
 */
#include "fuzz/read_ime_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "gui/ime/pinyin/code_table.h"
#include "gui/ime/pinyin/ime_tables.h"

namespace {

constexpr const char* kFiles[] = {"/table.tab", "/table.tab.phr", "/table.tab.lx"};

// A folder for the run's files, made once, rewritten by each run and removed
// as the process ends.
class RunFolder {
  public:
    RunFolder() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/ov_fuzz_ime_XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~RunFolder() {
        if (path_.empty()) return;
        for (const char* file : kFiles)
            unlink((path_ + file).c_str());
        rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

const std::string& Folder() {
    static const RunFolder folder;
    return folder.Path();
}

bool Write(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    // The stream is closed even after a short write, and a failed close counts as a failed write
    // too.
    const bool ok = size == 0 || fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

} // namespace

int ReadImeFilesForFuzz(const uint8_t* data, size_t size) {
    if (size < 2 || Folder().empty()) return -1;
    // The length is cut to the bytes present: a size of 10 with a stored length of 300 gives 8
    // bytes of table and an empty phrase file.
    const size_t tabSize = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    const std::string tab = Folder() + kFiles[0];
    if (!Write(tab, data + 2, tabSize) ||
        !Write(Folder() + kFiles[1], data + 2 + tabSize, size - 2 - tabSize) ||
        !Write(Folder() + kFiles[2], nullptr, 0))
        return -1;
    ime::CodeTable* table = LoadCodeTable(tab.c_str());
    if (!table) return -1;
    ime::Lookup lookup;
    lookup.SetTable(table);
    char out[33];
    for (const char* typed : {"a", "zh", "zhongguo", "\x7f"})
        lookup.Translate(typed, out, 32, 0);
    // The stream pointer lives in the table, so it is closed before the table is deleted.
    if (table->assoc) fclose(table->assoc);
    delete table;
    return 0;
}
