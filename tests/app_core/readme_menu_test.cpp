// The README's menu table and its list of what is not built say what the
// program has: every entry the table names opens a page of its own, every
// entry the list names still opens the stand-in page, and no entry of a
// frame is left out of both.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_page.h"

namespace {

const std::string kReadme = std::string(OV_TEST_DATA_DIR) + "/../../README.md";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of the section under the heading (up to the next "## ").
std::string Section(const std::string& text, const std::string& heading) {
    const size_t start = text.find("\n## " + heading);
    if (start == std::string::npos) return {};
    const size_t end = text.find("\n## ", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Adds the entry keys written as `key` in text.
void AddKeys(const std::string& text, std::set<std::string>* keys) {
    static const std::regex key("`([a-z0-9_]+)`");
    for (std::sregex_iterator m(text.begin(), text.end(), key), e; m != e; ++m)
        keys->insert((*m)[1]);
}

// The entry keys in the given column of the table rows (rows without that
// column name none).
std::set<std::string> KeysInTableColumn(const std::string& section, int column) {
    std::set<std::string> keys;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("|", 0) != 0) continue;
        std::istringstream cells(line.substr(1));
        std::string cell;
        int c = 0;
        while (c <= column && std::getline(cells, cell, '|'))
            ++c;
        if (c == column + 1) AddKeys(cell, &keys);
    }
    return keys;
}

// The entry keys in the section's list items.
std::set<std::string> KeysInList(const std::string& section) {
    std::set<std::string> keys;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("- ", 0) == 0) AddKeys(line, &keys);
    return keys;
}

// Every entry of every registered frame, by its key: whether its page is
// built (false: the stand-in page opens).
std::map<std::string, bool> FrameEntries() {
    std::map<std::string, bool> entries;
    for (int group = 0; group < kMenuGroupCount; ++group) {
        const menu_area* area = menu_group_area(group);
        if (!area) continue;
        for (int e = 0; e < area->entry_count; ++e) {
            const menu_entry_row& row = area->entries[e];
            entries[row.key] = row.page || registered_menu_page(row.page_section);
        }
    }
    return entries;
}

TEST(ReadmeMenuTable, NamesEveryFrameEntryAsBuiltOrStandingIn) {
    const std::string text = ReadAll(kReadme);
    ASSERT_FALSE(text.empty()) << kReadme;
    const std::set<std::string> built = KeysInTableColumn(Section(text, "The menus"), 2);
    const std::set<std::string> standing = KeysInList(Section(text, "What it does not do"));
    const std::map<std::string, bool> entries = FrameEntries();
    ASSERT_FALSE(entries.empty());
    for (const std::string& key : built) {
        SCOPED_TRACE("menu table: " + key);
        const auto it = entries.find(key);
        ASSERT_NE(it, entries.end()) << "no frame has this entry";
        EXPECT_TRUE(it->second) << "the entry opens the stand-in page";
    }
    for (const std::string& key : standing) {
        SCOPED_TRACE("not built: " + key);
        const auto it = entries.find(key);
        ASSERT_NE(it, entries.end()) << "no frame has this entry";
        EXPECT_FALSE(it->second) << "the entry's page is built";
    }
    for (const auto& [key, isBuilt] : entries) {
        SCOPED_TRACE("frame entry: " + key);
        EXPECT_TRUE(built.count(key) || standing.count(key))
            << "the README names it neither in the menu table nor as not built ("
            << (isBuilt ? "built" : "stand-in") << ")";
    }
}

} // namespace
