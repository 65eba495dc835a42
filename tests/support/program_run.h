// Running the real program from a test: where it is built, and one run of it
// in a working folder with its output captured and a time limit.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ov_test {

// The file of that name beside the running test program.
std::string BesideThisTest(const char* name);

struct ProgramRun {
    bool ended = false; // false: still running at the limit, then killed
    int status = 0;     // as waitpid reports it
    std::string output; // what the captured streams printed
};

struct ProgramRunOptions {
    bool captureStdout = true;
    bool captureStderr = true;
    // Environment changes in the child: a null value removes the variable.
    std::vector<std::pair<std::string, const char*>> env;
    int limitMs = 30000;
};

// Runs program (no arguments) with dir as its working folder.
ProgramRun RunProgram(const std::string& program, const std::string& dir,
                      const ProgramRunOptions& options);

} // namespace ov_test
