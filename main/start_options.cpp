/*
 * Scans the command line for the language switch in both its spellings, stores the matching id in
 * the simulated device and gives up at the first bad value.
 */
#include "main/start_options.h"

#include <cstdio>
#include <cstring>

#include "sim/device.h"

namespace {

constexpr const char* kLanguageSwitch = "--language";

struct LanguageName {
    const char* name;
    int32_t id;
};
// The recorder's language ids.
constexpr LanguageName kLanguages[] = {{"en", 1}, {"zh", 2}};

int SetLanguage(const char* value) {
    // A null value matches no entry and ends in the error message, printed as an empty string.
    for (const LanguageName& l : kLanguages)
        if (value && strcmp(value, l.name) == 0) return sim_set_language_id(l.id);
    fprintf(stderr, "%s takes en or zh, not \"%s\"\n", kLanguageSwitch, value ? value : "");
    return -1;
}

} // namespace

int apply_start_options(int argc, char** argv) {
    const size_t n = strlen(kLanguageSwitch);
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* arg = argv[i];
        // Only a prefix test: "--languages" passes it, but its next character is 's', so neither
        // branch below takes it.
        if (strncmp(arg, kLanguageSwitch, n) != 0) continue;
        if (arg[n] == '=') {
            if (SetLanguage(arg + n + 1) != 0) return -1;
        } else if (arg[n] == '\0') {
            // ++i consumes the value, so the loop does not scan it as an argument.
            if (SetLanguage(i + 1 < argc ? argv[++i] : nullptr) != 0) return -1;
        }
    }
    return 0;
}
