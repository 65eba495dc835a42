#include "base/startup_fault.h"

#include <cerrno>
#include <mutex>

namespace {
std::mutex g_lock;
std::string g_text;
// Optional look-ups under way on this thread.
thread_local int t_optional = 0;
} // namespace

OptionalLookups::OptionalLookups() {
    ++t_optional;
}

OptionalLookups::~OptionalLookups() {
    --t_optional;
}

void NoteStartupFault(const char* kind, const char* name, const char* why) {
    if (t_optional > 0) return;
    // Callers report their failure through errno as well; keep it.
    const int saved = errno;
    {
        std::lock_guard guard(g_lock);
        g_text = std::string(kind ? kind : "") + " " + (name ? name : "(none)") + ": " +
                 (why ? why : "");
    }
    errno = saved;
}

void ClearStartupFault() {
    std::lock_guard guard(g_lock);
    g_text.clear();
}

std::string StartupFaultText() {
    std::lock_guard guard(g_lock);
    return g_text;
}
