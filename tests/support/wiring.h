// The suites run with the layers wired as the program wires them (the one
// wiring list, main/wiring.h); wiring.cpp does it before the first test.
#pragma once

#include <string>
#include <vector>

namespace ov_test {

// Wires every layer's services tables through the program's own list.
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
