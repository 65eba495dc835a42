// The toolkit's own configuration files: where they are and how the toolkit
// reads its settings from them.
#pragma once

#include <cstddef>

#include "ov/etcfile.h"

// Room of ETCFILEPATH and AUXSETCFILEPATH, terminator included.
constexpr size_t kEtcPathMax = 4096;

// The resource tree every configuration, layout, bitmap and font is read from:
// "../guiRes/zaduvRes/" relative to the program's folder unless changed. The
// text always ends with '/'. Change it only before start-up (tests point it at
// a folder of their own); null restores the default.
const char* GetResourceRoot();
void SetResourceRoot(const char* root);

// Builds the main configuration path and reads ("system", "gal_engine") from
// it; only when that succeeds are ETCFILEPATH and AUXSETCFILEPATH filled.
// 1 on success, else 0.
int ResolveConfigPaths();
// Loads hOvEtc from ETCFILEPATH unless it is loaded already; false on failure.
// A newly loaded configuration is handed to the main-configuration reader.
bool LoadMainConfig();
// ResolveConfigPaths and LoadMainConfig in one read of the file: the engine
// key is read from the loaded configuration, and only then are the paths
// filled and hOvEtc set. A configuration loaded already (a test's own) is
// kept, the paths resolved as ResolveConfigPaths does. The toolkit keeps the
// loaded configuration until it ends, so that no look-up opens the file again.
bool ResolveAndLoadMainConfig();
// Called with each newly loaded main configuration before anything else reads
// it, by whoever keeps settings of their own (the simulator, which takes its
// secrets out of it); null for none.
void SetMainConfigReader(void (*reader)(EtcFile* etc));
// Unloads hOvEtc and hAuxOvEtc when they are loaded and sets them to null.
void UnloadConfigs();

// Read-only look-ups: the loaded configuration when there is one, otherwise the
// file itself. Results as GetValueFromEtc / GetIntValueFromEtc; a length of 0
// or less is refused with -1 (these never write).
int GetOvEtcValue(const char* section, const char* key, char* value, int len);
int GetOvEtcIntValue(const char* section, const char* key, int* value);
// The same on the auxiliary output's configuration, section "menuinfo".
int GetAuxOvEtcValue(const char* key, char* value, int len);
int GetAuxOvEtcIntValue(const char* key, int* value);
