// Input engine selection: the engine list, the engine in use and its start.
#include "gui/engine/input_engine.h"

#include <cstring>

#include "base/clock.h"
#include "base/config.h"

namespace {

// Keeps the two built-in engines and the pointer to the one in use, through which it is started
// and ended. InitInputEngine checks the configuration and calls StartInputEngine, which ends any
// running engine, selects one and runs its init_input to fill in the engine's operations. A start
// flag pairs each successful init_input with one term_input.
InputEngine g_winEngine = {"Win", InitWinInput, TermWinInput};
InputEngine g_dummyEngine = {"dummy", InitDummyInput, TermDummyInput};
InputEngine* const kEngines[] = {&g_winEngine, &g_dummyEngine};

constexpr size_t kNameChars = 16;
constexpr int kMissingKey = -18;
constexpr int kEngineFailed = -21;

// Set between a successful init_input and its term_input.
bool g_started = false;

} // namespace

InputEngine* CurrentInputEngine = nullptr;

InputEngine* WinInputEngine() {
    return &g_winEngine;
}

InputEngine* DummyInputEngine() {
    return &g_dummyEngine;
}

InputEngine* FindInputEngine(const char* name) {
    if (!name) return nullptr;
    // The comparison is case-sensitive, so "win" does not find "Win".
    for (InputEngine* engine : kEngines)
        if (strncmp(engine->engine_name, name, kNameChars) == 0) return engine;
    return nullptr;
}

int StartInputEngine(const char* name, const char* device, const char* type) {
    // This must come before the selection below: term_input is called through CurrentInputEngine,
    // so switching first would end the wrong engine.
    TerminateInputEngine();
    if (InputEngine* found = FindInputEngine(name)) CurrentInputEngine = found;
    if (!CurrentInputEngine) CurrentInputEngine = kEngines[0];
    InputEngine* engine = CurrentInputEngine;
    strncpy(engine->mouse_device, device ? device : "", sizeof engine->mouse_device - 1);
    engine->mouse_device[sizeof engine->mouse_device - 1] = '\0';
    // On failure g_started stays false, so a later TerminateInputEngine does nothing, though the
    // engine remains selected.
    if (!engine->init_input(engine, engine->mouse_device, type ? type : "")) return kEngineFailed;
    g_started = true;
    return 0;
}

int InitInputEngine() {
    char engine[kNameChars + 1];
    char device[1025];
    char type[kNameChars + 1];
    if (GetOvEtcValue("system", "ial_engine", engine, sizeof engine) != 0 ||
        GetOvEtcValue("system", "mdev", device, sizeof device) != 0 ||
        GetOvEtcValue("system", "mtype", type, sizeof type) != 0)
        return kMissingKey;
    // The keys must exist, but the host window is the only input there is:
    // the "Win" engine runs whatever they name.
    return StartInputEngine("Win", "/dev/mouse", "imps2");
}

void InterruptInputEngineWait() {
    if (CurrentInputEngine == &g_winEngine)
        InterruptWinInputWait();
    else if (CurrentInputEngine == &g_dummyEngine)
        InterruptDummyInputWait();
}

int64_t InputEventTime() {
    return CurrentInputEngine == &g_winEngine ? WinInputEventTime() : ClockNow();
}

void TerminateInputEngine() {
    if (!g_started || !CurrentInputEngine) return;
    // Cleared before the call, so a nested or repeated terminate returns at once.
    g_started = false;
    CurrentInputEngine->term_input();
}
