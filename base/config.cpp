// Paths and handles of the two outputs' configuration files, and the toolkit's
// look-ups in them.
#include "base/config.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Joins a resource root with fixed file names into the paths of two configuration files, and
// answers setting look-ups from a loaded EtcFile or, when none is loaded, from the file on disk.
// The root has to be set first, since both resolve functions build their paths from it.
// ETCFILEPATH and AUXSETCFILEPATH are filled only after the engine key was read, so a failed
// resolve leaves their earlier contents in place. The look-ups share these paths and the handles
// hOvEtc and hAuxOvEtc.
constexpr char kDefaultRoot[] = "../guiRes/zaduvRes/";
constexpr char kMainConfig[] = "conf/1024x768.cfg";
constexpr char kAuxConfig[] = "conf/720x576.cfg";
constexpr char kAuxSection[] = "menuinfo";
// ("system", "gal_engine") is read with room for this many characters.
constexpr int kEngineNameLen = 8;

constexpr std::array<char, kEtcPathMax> DefaultRoot() {
    std::array<char, kEtcPathMax> root{};
    for (size_t i = 0; i < sizeof kDefaultRoot; ++i)
        root[i] = kDefaultRoot[i];
    return root;
}

std::array<char, kEtcPathMax> g_root = DefaultRoot();
// Set at start-up, before any thread could load the configuration.
void (*g_reader)(EtcFile*) = nullptr;

bool JoinPath(char* out, const char* file) {
    const int n = snprintf(out, kEtcPathMax, "%s%s", g_root.data(), file);
    // snprintf returns the length the whole text would have had, so a result of 4096 or more means
    // the path was cut; 4095 characters is the longest accepted.
    return n > 0 && static_cast<size_t>(n) < kEtcPathMax;
}

} // namespace

extern "C" {
char ETCFILEPATH[kEtcPathMax];
char AUXSETCFILEPATH[kEtcPathMax];
EtcFile* hOvEtc = nullptr;
EtcFile* hAuxOvEtc = nullptr;
}

const char* GetResourceRoot() {
    return g_root.data();
}

void SetResourceRoot(const char* root) {
    // A copy, since root may be the text GetResourceRoot returned.
    const std::string given = root && *root ? root : kDefaultRoot;
    const size_t len = given.size();
    // given is never empty here, because null and "" were both replaced by the default, so back()
    // is valid.
    const bool slash = given.back() == '/';
    // Leave room for the file names appended to the root.
    if (len + (slash ? 0 : 1) + sizeof kMainConfig >= kEtcPathMax) return;
    snprintf(g_root.data(), g_root.size(), "%s%s", given.c_str(), slash ? "" : "/");
}

namespace {

// The configuration read from path, handed to the reader.
EtcFile* LoadMain(const char* path) {
    EtcFile* etc = LoadEtcFile(path);
    // The reader runs before hOvEtc is set, so a look-up made inside it still goes to the file.
    // ResolveAndLoadMainConfig may unload etc afterwards when the engine key is missing, which
    // would leave a pointer kept by the reader dangling.
    if (etc && g_reader) g_reader(etc);
    return etc;
}

} // namespace

int ResolveConfigPaths() {
    char mainPath[kEtcPathMax];
    char auxPath[kEtcPathMax];
    if (!JoinPath(mainPath, kMainConfig) || !JoinPath(auxPath, kAuxConfig)) return 0;
    char engine[kEngineNameLen + 1];
    // Only the result counts and the text is dropped; a name longer than 8 characters is cut and
    // still succeeds.
    if (GetValueFromEtcFile(mainPath, "system", "gal_engine", engine, sizeof engine) != ETC_OK)
        return 0;
    memcpy(ETCFILEPATH, mainPath, sizeof mainPath);
    memcpy(AUXSETCFILEPATH, auxPath, sizeof auxPath);
    return 1;
}

bool LoadMainConfig() {
    // After a failed load the handle stays null, so the next call tries the file again.
    if (!hOvEtc) hOvEtc = LoadMain(ETCFILEPATH);
    return hOvEtc != nullptr;
}

bool ResolveAndLoadMainConfig() {
    if (hOvEtc) return ResolveConfigPaths() == 1;
    char mainPath[kEtcPathMax];
    char auxPath[kEtcPathMax];
    if (!JoinPath(mainPath, kMainConfig) || !JoinPath(auxPath, kAuxConfig)) return false;
    EtcFile* etc = LoadMain(mainPath);
    char engine[kEngineNameLen + 1];
    if (!etc || GetValueFromEtc(etc, "system", "gal_engine", engine, sizeof engine) != ETC_OK) {
        if (etc) UnloadEtcFile(etc);
        return false;
    }
    memcpy(ETCFILEPATH, mainPath, sizeof mainPath);
    memcpy(AUXSETCFILEPATH, auxPath, sizeof auxPath);
    hOvEtc = etc;
    return true;
}

void SetMainConfigReader(void (*reader)(EtcFile* etc)) {
    g_reader = reader;
}

void UnloadConfigs() {
    if (hOvEtc) UnloadEtcFile(hOvEtc);
    if (hAuxOvEtc) UnloadEtcFile(hAuxOvEtc);
    hOvEtc = nullptr;
    hAuxOvEtc = nullptr;
}

int GetOvEtcValue(const char* section, const char* key, char* value, int len) {
    // GetValueFromEtc takes a length of 0 or less as a request to set the key, so it must not get
    // that far.
    if (len <= 0) return ETC_FILENOTFOUND;
    if (hOvEtc) return GetValueFromEtc(hOvEtc, section, key, value, len);
    return GetValueFromEtcFile(ETCFILEPATH, section, key, value, len);
}

int GetOvEtcIntValue(const char* section, const char* key, int* value) {
    if (hOvEtc) return GetIntValueFromEtc(hOvEtc, section, key, value);
    return GetIntValueFromEtcFile(ETCFILEPATH, section, key, value);
}

int GetAuxOvEtcValue(const char* key, char* value, int len) {
    if (len <= 0) return ETC_FILENOTFOUND;
    if (hAuxOvEtc) return GetValueFromEtc(hAuxOvEtc, kAuxSection, key, value, len);
    return GetValueFromEtcFile(AUXSETCFILEPATH, kAuxSection, key, value, len);
}

int GetAuxOvEtcIntValue(const char* key, int* value) {
    if (hAuxOvEtc) return GetIntValueFromEtc(hAuxOvEtc, kAuxSection, key, value);
    return GetIntValueFromEtcFile(AUXSETCFILEPATH, kAuxSection, key, value);
}
