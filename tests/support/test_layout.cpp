/*
 * Gives a test its own copy of the program's layout with extra window sections at the end, and
 * points the toolkit at it while one object lives. The constructor reads both texts, converts the
 * sections, raises the window count, writes the joined layout under a temporary directory, and
 * only after that installs the resource root and the caption tables. Captions come from the
 * unconverted UTF-8 sections, in record order, and follow the program's own in each language. The
 * destructor takes the two installs back before it deletes the directory.
 */
#include "support/test_layout.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "base/config.h"

namespace ov_test {
namespace {

namespace fs = std::filesystem;

bool ReadText(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// The layout's Chinese texts are GB2312, as the assembled file keeps them.
bool ToGb2312(const std::string& utf8, std::string* out) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // GB2312 needs at most two bytes a character, so two per UTF-8 byte cannot run out; the extra
    // one keeps the buffer from being empty.
    std::string result(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = result.data();
    size_t toLeft = result.size();
    const size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    // One character that has no GB2312 form fails the whole text. *out is written only after
    // success, so a caller may pass the same string as input and output.
    if (done == static_cast<size_t>(-1)) return false;
    // toLeft is what iconv did not use: for "AB" the buffer has 5 bytes, 3 are left, and 2 remain.
    result.resize(result.size() - toLeft);
    *out = result;
    return true;
}

// The captions of the records of sections, in record order: each control
// line "name=class" starts a record, whose captions are name_cap0 and
// name_cap1.
std::vector<std::map<int, std::string>> RecordCaptions(const std::string& sections) {
    std::vector<std::map<int, std::string>> records;
    std::map<std::string, size_t> open; // control name -> record of its section
    std::istringstream lines(sections);
    bool inBitmaps = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Names count within one section only, so a control name used again in a later section
            // gets its own record.
            open.clear();
            inBitmaps = false;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || inBitmaps) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "bmpnumber") {
            inBitmaps = true;
            continue;
        }
        if (key == "controlnumber" || key.rfind("caption_lang", 0) == 0) continue;
        for (int lang = 0; lang < BUILTIN_LANGUAGE_COUNT; ++lang) {
            const std::string tail = "_cap" + std::to_string(lang);
            if (key.size() > tail.size() && key.ends_with(tail)) {
                // For "ok_cap1" the name is "ok" and lang is 1. A caption is kept only when its
                // control line came earlier in the same section.
                const auto it = open.find(key.substr(0, key.size() - tail.size()));
                if (it != open.end()) records[it->second][lang] = value;
            }
        }
        const bool coordinate = key.ends_with("_x") || key.ends_with("_y") || key.ends_with("_w") ||
                                key.ends_with("_h");
        if (!coordinate && key.find("_cap") == std::string::npos) {
            open[key] = records.size();
            records.emplace_back();
        }
    }
    return records;
}

int SectionCount(const std::string& sections) {
    int n = 0;
    std::istringstream lines(sections);
    for (std::string line; std::getline(lines, line);)
        n += !line.empty() && line[0] == '[';
    return n;
}

// The layout with count more windows in its "win_number".
bool AddWindows(std::string* layout, int count) {
    // The newline in front ties the match to the start of a line, so a longer key that merely ends
    // in win_number is not taken.
    const std::string key = "\nwin_number=";
    const size_t at = layout->find(key);
    if (at == std::string::npos) return false;
    const size_t start = at + key.size();
    // On a last line without a newline, end is npos; end - start is then huge, and substr and
    // replace stop at the end of the text.
    const size_t end = layout->find('\n', start);
    const int number = std::stoi(layout->substr(start, end - start));
    layout->replace(start, end - start, std::to_string(number + count));
    return true;
}

std::atomic<int> g_serial{0};

} // namespace

ExtendedLayout::ExtendedLayout(const std::string& sectionsFile) {
    std::string layout, sections, encoded;
    const std::string real = std::string(OV_RES_ROOT) + "/conf/1024x768.cfg";
    const std::string extra = std::string(OV_TEST_DATA_DIR) + "/" + sectionsFile;
    if (!ReadText(real, &layout) || !ReadText(extra, &sections)) {
        ADD_FAILURE() << "cannot read " << real << " or " << extra;
        return;
    }
    if (!ToGb2312(sections, &encoded) || !AddWindows(&layout, SectionCount(sections))) {
        ADD_FAILURE() << "cannot append " << extra;
        return;
    }
    // root_ stays empty until both inputs are ready, which tells the destructor whether there is a
    // directory to delete. Process id and serial keep parallel runs and several objects apart.
    root_ = (fs::temp_directory_path() /
             ("ov_layout_" + std::to_string(getpid()) + "_" + std::to_string(g_serial++)))
                .string();
    std::error_code ec;
    fs::create_directories(fs::path(root_) / "conf", ec);
    std::ofstream(fs::path(root_) / "conf" / "1024x768.cfg", std::ios::binary) << layout << "\n"
                                                                               << encoded;

    // The program's captions, then those of the appended records.
    const BuiltinCaptionTables& generated = GeneratedCaptionTables();
    const auto records = RecordCaptions(sections);
    for (int lang = 0; lang < BUILTIN_LANGUAGE_COUNT; ++lang) {
        for (const auto& record : records) {
            const auto it = record.find(lang);
            std::string text = it == record.end() ? "" : it->second;
            if (lang > 0 && !ToGb2312(text, &text)) text.clear();
            // A record without a caption still adds an empty text; skipping it would shift every
            // later caption to the wrong record.
            texts_[lang].push_back(text);
        }
        for (size_t i = 0; i < generated.count; ++i)
            pointers_[lang].push_back(generated.texts[lang][i]);
        // Pointers are taken once texts_[lang] is complete, since a growing vector moves its
        // strings and would leave earlier c_str() pointers dangling.
        for (const std::string& t : texts_[lang])
            pointers_[lang].push_back(t.c_str());
        tables_.texts[lang] = pointers_[lang].data();
    }
    tables_.count = generated.count + records.size();
    const std::string rootText = root_ + "/";
    SetResourceRoot(rootText.c_str());
    SetBuiltinCaptionTables(&tables_);
    ok_ = true;
}

ExtendedLayout::~ExtendedLayout() {
    if (ok_) {
        SetBuiltinCaptionTables(nullptr);
        SetResourceRoot(nullptr);
    }
    if (!root_.empty()) {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
}

} // namespace ov_test
