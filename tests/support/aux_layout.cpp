/*
 * Builds a temporary auxiliary layout file from pieces of the main one and loads it in place of
 * the usual tables. The constructor assembles the text, lets the edit change it, writes it, then
 * points both the auxiliary path and the directory setting at it before loading under a two-output
 * profile. The destructor undoes whichever of these steps were reached, so an early return leaves
 * nothing behind.
 */
#include "support/aux_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/config.h"
#include "gui/kernel/window_resource.h"
#include "sim/device.h"

namespace ov_test {

namespace {

constexpr char kAuxFile[] = "/720x576.cfg";

// The section (from its "[name]" line to the next section) of the main layout.
std::string SectionOf(const std::string& text, const std::string& name) {
    const std::string head = "\n[" + name + "]\n";
    const size_t from = text.find(head);
    if (from == std::string::npos) {
        ADD_FAILURE() << "no section " << name;
        return "";
    }
    // Searching from past the header's own newline finds the next section. In
    // "x\n[a]\nk=1\n[b]\n", from is 1 and to is 9, which gives "[a]\nk=1\n" with its last newline
    // kept, so sections can be joined directly.
    const size_t to = text.find("\n[", from + 1);
    return text.substr(from + 1, to == std::string::npos ? std::string::npos : to - from);
}

} // namespace

AuxLayout::AuxLayout(const std::vector<std::string>& sections, const Edit& edit) {
    std::ifstream in(OV_RES_ROOT "/conf/1024x768.cfg");
    std::stringstream all;
    all << in.rdbuf();
    const std::string main = all.str();
    std::string text = "[menuinfo]\nwin_width=704\nwin_height=576\n";
    text += SectionOf(main, "bitmapinfo");
    text += "[global_defines]\n";
    for (const std::string& s : sections)
        text += SectionOf(main, s);
    if (edit) edit(text);

    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/aux_layout_XXXXXX";
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make " << pattern;
        return;
    }
    dir_ = pattern;
    const std::string path = dir_ + kAuxFile;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(path) << text;
    // The output's stock bitmaps come from its configuration, read while it lives.
    savedAuxPath_ = AUXSETCFILEPATH;
    snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", path.c_str());
    if (sim_set_dir_path((dir_ + "/").c_str()) != 0) {
        ADD_FAILURE() << "directory too long: " << dir_;
        return;
    }
    profile_.emplace();
    const int loaded = LoadWindowResources();
    sim_set_dir_path(nullptr);
    loaded_ = loaded == 1 && ReloadLanguageResources() == 1;
}

AuxLayout::~AuxLayout() {
    if (profile_) {
        // The profile must go first, or the reload would still see two outputs.
        profile_.reset();
        // The one output's tables again, with their captions.
        LoadWindowResources();
        ReloadLanguageResources();
    }
    if (!savedAuxPath_.empty()) snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", savedAuxPath_.c_str());
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

void AuxLayout::SetValue(std::string& text, const std::string& key, const std::string& value) {
    // The leading newline ties the key to a line start: "width" does not match "win_width=704".
    // Only the first such line changes.
    const std::string head = "\n" + key + "=";
    const size_t at = text.find(head);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no line " << key;
        return;
    }
    const size_t from = at + head.size();
    const size_t to = text.find('\n', from);
    text.replace(from, to == std::string::npos ? std::string::npos : to - from, value);
}

} // namespace ov_test
