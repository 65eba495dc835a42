// The one wiring list: every folder fills the services tables of the folders
// below it, once, before the toolkit starts. The program entry and the test
// support call it, so the suites run wired as the program runs.
#pragma once

void WireAllServices();
