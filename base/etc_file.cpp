// Configuration files held in memory: sections of key/value pairs, every text
// owned by the EtcFile.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/regular_file.h"
#include "base/startup_fault.h"
#include "base/etc_line.h"
#include "base/file_replace.h"
#include "ov/etcfile.h"
#include "ov/fixstr.h"

namespace {

constexpr int kInitialSections = 16;
constexpr int kSectionGrowth = 8;
constexpr int kInitialKeys = 8;
constexpr int kKeyGrowth = 4;
// Values are read into a buffer this large before they are converted.
constexpr int kIntTextLen = 50;

EtcSection* const kNoCapacity =
    reinterpret_cast<EtcSection*>(static_cast<intptr_t>(ETC_READONLYOBJ));

// The texts a file was loaded with live in one block of its own, so that a
// configuration of tens of thousands of keys is read with one allocation and
// given back with one wipe and one free. Texts set later are fixed strings
// of their own; a text of the block that is replaced or removed is wiped
// where it stands and its bytes stay with the block.
struct TextBlock {
    const EtcFile* file = nullptr;
    char* data = nullptr;
    size_t size = 0; // bytes reserved
    size_t used = 0;

    bool Holds(const char* text) const {
        const auto at = reinterpret_cast<uintptr_t>(text);
        const auto start = reinterpret_cast<uintptr_t>(data);
        return data && at >= start && at - start < size;
    }
    // A copy of s at the end of the block, or null when it does not fit.
    char* Add(std::string_view s) {
        if (s.size() >= size - used) return nullptr;
        char* copy = data + used;
        if (!s.empty()) memcpy(copy, s.data(), s.size());
        copy[s.size()] = '\0';
        used += s.size() + 1;
        return copy;
    }
};

// The blocks of the loaded files. A section does not know its file, so a
// text is matched against every block; there are only a few.
struct TextBlocks {
    std::mutex lock;
    std::vector<TextBlock> blocks;

    bool Holds(const char* text) {
        std::lock_guard guard(lock);
        return std::any_of(blocks.begin(), blocks.end(),
                           [&](const TextBlock& b) { return b.Holds(text); });
    }
    // Takes the file's block out of the list; an empty block when it has none.
    TextBlock Take(const EtcFile* file) {
        std::lock_guard guard(lock);
        const auto it = std::find_if(blocks.begin(), blocks.end(),
                                     [&](const TextBlock& b) { return b.file == file; });
        if (it == blocks.end()) return {};
        const TextBlock taken = *it;
        blocks.erase(it);
        return taken;
    }
    bool Add(const TextBlock& block) {
        std::lock_guard guard(lock);
        try {
            blocks.push_back(block);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
};

TextBlocks& Blocks() {
    static TextBlocks blocks;
    return blocks;
}

void FreeBlock(TextBlock* block) {
    etc::Wipe(block->data, block->used);
    free(block->data);
    *block = TextBlock{};
}

// The block being filled by the load of this thread, if any.
thread_local TextBlock* t_filling = nullptr;

char* DupView(std::string_view s) {
    if (t_filling)
        if (char* copy = t_filling->Add(s)) return copy;
    char* copy = FixStrAlloc(static_cast<int>(s.size()));
    if (copy && !s.empty()) {
        memcpy(copy, s.data(), s.size());
        copy[s.size()] = '\0';
    }
    return copy;
}

// Frees a text of the file, overwritten first: it may be a secret. A text of
// the file's block is only overwritten. The block, when known, is given.
void FreeText(char* text, const TextBlock* block) {
    if (!text) return;
    etc::Wipe(text, strlen(text));
    bool inBlock = false;
    if (block)
        inBlock = block->Holds(text);
    else
        inBlock = (t_filling && t_filling->Holds(text)) || Blocks().Holds(text);
    if (!inBlock) FreeFixStr(text);
}
void FreeText(char* text) {
    FreeText(text, nullptr);
}

// Frees everything a slot holds and leaves it as the slot of a removed
// section. With skip, the texts of that block are left as they are: the
// caller wipes and frees the whole block.
void ClearSection(EtcSection* sect, const TextBlock* skip = nullptr) {
    auto release = [&](char* text) {
        if (!text || (skip && skip->Holds(text))) return;
        FreeText(text, skip);
    };
    for (int i = 0; i < sect->key_nr; ++i) {
        release(sect->keys[i]);
        release(sect->values[i]);
    }
    free(sect->keys);
    free(sect->values);
    release(sect->name);
    *sect = EtcSection{};
}

// Makes the slot a named section with room for kInitialKeys keys.
bool InitSection(EtcSection* sect, std::string_view name) {
    EtcSection s{};
    s.name = DupView(name);
    s.keys = static_cast<char**>(malloc(sizeof(char*) * kInitialKeys));
    s.values = static_cast<char**>(malloc(sizeof(char*) * kInitialKeys));
    if (!s.name || !s.keys || !s.values) {
        FreeText(s.name);
        free(s.keys);
        free(s.values);
        return false;
    }
    s.key_nr_alloc = kInitialKeys;
    *sect = s;
    return true;
}

// Gives both key arrays room for want keys (also less, never fewer than the
// keys held); false when memory runs out.
bool ResizeKeys(EtcSection* sect, int want) {
    auto* keys = static_cast<char**>(realloc(sect->keys, sizeof(char*) * want));
    if (!keys) return false;
    sect->keys = keys;
    auto* values = static_cast<char**>(realloc(sect->values, sizeof(char*) * want));
    if (!values) {
        // The key array holds every key in either size; the capacity is the
        // smaller of the two.
        sect->key_nr_alloc = std::min(sect->key_nr_alloc, want);
        return false;
    }
    sect->values = values;
    sect->key_nr_alloc = want;
    return true;
}

bool GrowKeys(EtcSection* sect) {
    return ResizeKeys(sect, sect->key_nr_alloc + kKeyGrowth);
}

// The capacity of a section whose keys were appended one by one.
int SteppedKeyCapacity(int keys) {
    if (keys <= kInitialKeys) return kInitialKeys;
    return kInitialKeys + (keys - kInitialKeys + kKeyGrowth - 1) / kKeyGrowth * kKeyGrowth;
}

// A file's sections are read in at a doubling capacity, each then cut to the
// capacity the key-by-key growth gives it: a section of a thousand keys is
// not copied two hundred times while it loads.
bool MakeRoomWhileLoading(EtcSection* sect) {
    if (sect->key_nr < sect->key_nr_alloc) return true;
    return ResizeKeys(sect, std::max(sect->key_nr_alloc * 2, sect->key_nr_alloc + kKeyGrowth));
}

void SettleLoadedCapacity(EtcSection* sect) {
    if (!sect) return;
    const int stepped = SteppedKeyCapacity(sect->key_nr);
    // Shrinking in place; should it fail, the larger arrays stay.
    if (stepped < sect->key_nr_alloc) ResizeKeys(sect, stepped);
}

// Appends a key; false when memory runs out (the section is unchanged).
bool AppendKey(EtcSection* sect, std::string_view key, std::string_view value) {
    if (sect->key_nr == sect->key_nr_alloc && !GrowKeys(sect)) return false;
    char* k = DupView(key);
    char* v = DupView(value);
    if (!k || !v) {
        FreeText(k);
        FreeText(v);
        return false;
    }
    sect->keys[sect->key_nr] = k;
    sect->values[sect->key_nr] = v;
    ++sect->key_nr;
    return true;
}

// A slot for a new section: the last slot of a removed section, else the next
// one, growing the array when it is full. Null when memory runs out.
EtcSection* TakeSlot(EtcFile* etc) {
    for (int i = etc->section_nr - 1; i >= 0; --i)
        if (!etc->sections[i].name) return &etc->sections[i];
    if (etc->section_nr == etc->sect_nr_alloc) {
        const int want = etc->sect_nr_alloc + kSectionGrowth;
        auto* grown = static_cast<EtcSection*>(realloc(etc->sections, sizeof(EtcSection) * want));
        if (!grown) return nullptr;
        etc->sections = grown;
        etc->sect_nr_alloc = want;
    }
    EtcSection* slot = &etc->sections[etc->section_nr++];
    *slot = EtcSection{};
    return slot;
}

EtcSection* FindSection(EtcFile* etc, const char* name) {
    for (int i = 0; i < etc->section_nr; ++i) {
        EtcSection* s = &etc->sections[i];
        if (s->name && strcmp(s->name, name) == 0) return s;
    }
    return nullptr;
}

int FindKey(const EtcSection* sect, const char* key) {
    for (int i = 0; i < sect->key_nr; ++i)
        if (strcmp(sect->keys[i], key) == 0) return i;
    return -1;
}

// Creates a section; ETC_READONLYOBJ when the file has no capacity or memory
// runs out, else ETC_OK with *out set.
int CreateSection(EtcFile* etc, std::string_view name, EtcSection** out) {
    if (etc->sect_nr_alloc <= 0) return ETC_READONLYOBJ;
    EtcSection* slot = TakeSlot(etc);
    if (!slot || !InitSection(slot, name)) return ETC_READONLYOBJ;
    *out = slot;
    return ETC_OK;
}

EtcFile* NewEtcFile() {
    auto* etc = static_cast<EtcFile*>(calloc(1, sizeof(EtcFile)));
    if (!etc) return nullptr;
    etc->sections = static_cast<EtcSection*>(calloc(kInitialSections, sizeof(EtcSection)));
    if (!etc->sections) {
        free(etc);
        return nullptr;
    }
    etc->sect_nr_alloc = kInitialSections;
    return etc;
}

// Builds the sections of a whole file's text; key lines before the first
// header belong to no section and are dropped.
bool ParseText(EtcFile* etc, std::string_view text) {
    etc::TextLines lines(text);
    etc::Line line;
    EtcSection* current = nullptr;
    while (lines.Next(&line)) {
        const etc::ParsedLine p = etc::ParseLine(line.text);
        if (p.kind == etc::LineKind::Section) {
            SettleLoadedCapacity(current);
            if (CreateSection(etc, p.name, &current) != ETC_OK) return false;
        } else if (p.kind == etc::LineKind::Key && current) {
            if (!MakeRoomWhileLoading(current) || !AppendKey(current, p.key, p.value)) {
                SettleLoadedCapacity(current);
                return false;
            }
        }
    }
    SettleLoadedCapacity(current);
    return true;
}

void CopyTruncated(const char* src, char* dst, int len) {
    size_t n = strlen(src);
    if (n > static_cast<size_t>(len - 1)) n = static_cast<size_t>(len - 1);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

} // namespace

extern "C" {

EtcFile* LoadEtcFile(const char* path) {
    if (!path) return NewEtcFile();
    FILE* file = etc::OpenUnbuffered(path, "rb");
    if (!file) return nullptr;
    etc::WipedText text;
    const bool readOk = etc::ReadAll(file, &text.text);
    fclose(file);
    if (!readOk) {
        NoteStartupFault("file", path, "cannot be read");
        return nullptr;
    }
    EtcFile* etc = NewEtcFile();
    if (!etc) return nullptr;
    // A line's texts take its bytes plus at most two terminators, and its
    // line end pays for one of them: enough for the usual file. A text that
    // does not fit any more is made a fixed string, as a later one is.
    TextBlock block;
    block.file = etc;
    block.size = text.text.size() + 2 * (text.text.size() / etc::kMaxLineChars) + 2;
    block.data = static_cast<char*>(malloc(block.size));
    if (block.data) t_filling = &block;
    const bool parsed = ParseText(etc, text.text);
    t_filling = nullptr;
    if (block.data && !Blocks().Add(block)) {
        // Unlisted, the block's texts would be taken for fixed strings.
        for (int i = 0; i < etc->section_nr; ++i)
            ClearSection(&etc->sections[i], &block);
        etc->section_nr = 0;
        FreeBlock(&block);
        UnloadEtcFile(etc);
        return nullptr;
    }
    if (!parsed) {
        NoteStartupFault("file", path, "cannot be parsed");
        UnloadEtcFile(etc);
        return nullptr;
    }
    return etc;
}

int UnloadEtcFile(EtcFile* etc) {
    if (!etc) return ETC_FILENOTFOUND;
    TextBlock block = Blocks().Take(etc);
    for (int i = 0; i < etc->section_nr; ++i)
        ClearSection(&etc->sections[i], block.data ? &block : nullptr);
    if (block.data) FreeBlock(&block);
    free(etc->sections);
    free(etc);
    return ETC_OK;
}

EtcSection* FindSectionInEtc(EtcFile* etc, const char* section, BOOL create) {
    if (!etc || !section) return nullptr;
    if (EtcSection* found = FindSection(etc, section)) return found;
    if (!create) return nullptr;
    EtcSection* made = nullptr;
    if (CreateSection(etc, section, &made) != ETC_OK) return kNoCapacity;
    return made;
}

int GetValueFromEtcSec(EtcSection* sect, const char* key, char* value, int len) {
    if (!sect) return ETC_INVALIDOBJ;
    if (!key || !value) return ETC_FILENOTFOUND;
    if (len <= 0) return SetValueToEtcSec(sect, key, value);
    const int i = FindKey(sect, key);
    if (i < 0) return ETC_KEYNOTFOUND;
    CopyTruncated(sect->values[i], value, len);
    return ETC_OK;
}

int GetValueFromEtc(EtcFile* etc, const char* section, const char* key, char* value, int len) {
    if (!etc || !value || !section || !key) return ETC_FILENOTFOUND;
    // A file without capacity is read-only, whatever its sections allow.
    if (len <= 0 && etc->sect_nr_alloc <= 0) return ETC_READONLYOBJ;
    EtcSection* sect = FindSection(etc, section);
    if (!sect) {
        if (len > 0) {
            NoteStartupFault("section", section, "missing");
            return ETC_SECTIONNOTFOUND;
        }
        const int made = CreateSection(etc, section, &sect);
        if (made != ETC_OK) return made;
    }
    return GetValueFromEtcSec(sect, key, value, len);
}

int GetIntValueFromEtc(EtcFile* etc, const char* section, const char* key, int* value) {
    if (!value) return ETC_FILENOTFOUND;
    char text[kIntTextLen];
    const int ret = GetValueFromEtc(etc, section, key, text, sizeof text);
    if (ret != ETC_OK) return ret;
    return etc::TextToInt(text, value);
}

int GetIntValueFromEtcSec(EtcSection* sect, const char* key, int* value) {
    if (!sect) return ETC_INVALIDOBJ;
    if (!value) return ETC_FILENOTFOUND;
    char text[kIntTextLen];
    const int ret = GetValueFromEtcSec(sect, key, text, sizeof text);
    if (ret != ETC_OK) return ret;
    return etc::TextToInt(text, value);
}

int SetValueToEtcSec(EtcSection* sect, const char* key, const char* value) {
    if (!sect) return ETC_INVALIDOBJ;
    if (!key || !value) return ETC_FILENOTFOUND;
    if (sect->key_nr_alloc <= 0) return ETC_READONLYOBJ;
    const int i = FindKey(sect, key);
    if (i < 0) return AppendKey(sect, key, value) ? ETC_OK : ETC_READONLYOBJ;
    char* copy = FixStrDup(value);
    if (!copy) return ETC_READONLYOBJ;
    FreeText(sect->values[i]);
    sect->values[i] = copy;
    return ETC_OK;
}

int RemoveSectionInEtc(EtcFile* etc, const char* section) {
    if (!etc) return ETC_INVALIDOBJ;
    if (!section) return ETC_FILENOTFOUND;
    if (etc->sect_nr_alloc <= 0) return ETC_READONLYOBJ;
    EtcSection* sect = FindSection(etc, section);
    if (!sect) return ETC_SECTIONNOTFOUND;
    ClearSection(sect);
    return ETC_OK;
}

int SaveEtcToFile(EtcFile* etc, const char* path) {
    if (!etc) return ETC_INVALIDOBJ;
    if (!path) return ETC_FILENOTFOUND;
    // Measured first: the text is made in one buffer, which is wiped.
    size_t size = 0;
    for (int i = 0; i < etc->section_nr; ++i) {
        const EtcSection* s = &etc->sections[i];
        if (!s->name) continue;
        size += strlen(s->name) + 4;
        for (int k = 0; k < s->key_nr; ++k)
            size += strlen(s->keys[k]) + strlen(s->values[k]) + 2;
    }
    etc::WipedText out;
    std::string& text = out.text;
    text.reserve(size);
    for (int i = 0; i < etc->section_nr; ++i) {
        const EtcSection* s = &etc->sections[i];
        if (!s->name) continue;
        text.append("[").append(s->name).append("]\n");
        for (int k = 0; k < s->key_nr; ++k)
            text.append(s->keys[k]).append("=").append(s->values[k]).append("\n");
        text.append("\n");
    }
    // Replaced whole, so a writer stopped part-way never leaves a cut file.
    return ReplaceFileContent(path, text) == ReplaceResult::Ok ? ETC_OK : ETC_FILEIOFAILED;
}

} // extern "C"
