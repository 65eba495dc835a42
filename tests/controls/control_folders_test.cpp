// The controls' folders: a control includes the headers of its own folder and
// of gui/controls/common only. What one control takes from another goes
// through a declared base in common or the public headers of include/ov.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder a line includes from as "gui/controls/<folder>/...", or "".
std::string IncludedControlFolder(const std::string& line) {
    const std::string prefix = "#include \"gui/controls/";
    const size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, prefix.size(), prefix) != 0) return "";
    const size_t start = at + prefix.size();
    const size_t slash = line.find('/', start);
    const size_t quote = line.find('"', start);
    if (slash == std::string::npos || (quote != std::string::npos && quote < slash)) return "";
    return line.substr(start, slash - start);
}

TEST(ControlFolders, NoControlIncludesAnotherControlsHeaders) {
    const fs::path controls = fs::path(OV_TEST_DATA_DIR) / ".." / ".." / "gui" / "controls";
    int sources = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(controls)) {
        const std::string own = folder.path().filename().string();
        if (!folder.is_directory() || own == "common") continue;
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
            if (!file.is_regular_file()) continue;
            ++sources;
            std::ifstream in(file.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string from = IncludedControlFolder(line);
                if (!from.empty() && from != own && from != "common")
                    ADD_FAILURE() << own << "/" << file.path().filename().string() << ":" << number
                                  << ": " << line;
            }
        }
    }
    EXPECT_GT(sources, 0) << "no control sources under " << controls;
}

} // namespace
