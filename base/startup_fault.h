// Why the toolkit did not start: the last file or configuration section that
// a loader could not use, kept so that the program can say so. Loaders note
// what they could not open, read or decode; the start-up clears the note
// before its first step.
#pragma once

#include <string>

// kind: "file" or "section"; name: the path or the section; why: a few words.
void NoteStartupFault(const char* kind, const char* name, const char* why);
// While one lives, the look-ups of its thread are of what may well be missing
// (an optional setting): what they miss is no fault, and nothing is noted.
class OptionalLookups {
  public:
    OptionalLookups();
    ~OptionalLookups();
    OptionalLookups(const OptionalLookups&) = delete;
    OptionalLookups& operator=(const OptionalLookups&) = delete;
};
void ClearStartupFault();
// "file <name>: <why>", or empty when nothing was noted.
std::string StartupFaultText();
