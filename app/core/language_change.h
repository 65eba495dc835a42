// Changing the language of the whole interface while the program runs: every
// window closes, the toolkit takes the new language (fonts and texts), and
// the live view is rebuilt in it. Only the memory changes: the configuration
// files on disk stay as they are.
#pragma once

extern "C" {
// Switches to a language id (1 English, 2 Chinese, ...; see LanguageIdToIndex
// for the choice index). 1 when the language changed, 0 when it was the
// current one already, -1 for an unknown id or when the toolkit could not
// load the language (the old one then stays where it can).
int change_language(int language_id);
// After a language change: the live view's menus are built again in the new
// language, both live views repainted, and the toolkit's language-switch
// state cleared, so input reaches the windows again.
void rebuild_live_view(void);
}
