// The suites run with the layers wired as the program wires them
// (sim/entry/main.cpp); wiring.cpp does it before the first test.
#pragma once

#include <string>
#include <vector>

namespace ov_test {

// Wires every layer's services tables, as the program does at start-up.
void WireAllServices();

// Every seam linked into the suites: owner folder, name and calls so far,
// sorted by owner and name.
struct SeamEntry {
    std::string owner;
    std::string name;
    int calls;
};
std::vector<SeamEntry> Seams();

} // namespace ov_test
