// Where the program works from: the resource tree lies beside its own folder
// ("../guiRes/zaduvRes/" from there), and every path in the tree's
// configuration is written from that folder.
#pragma once

// Makes the program's own folder (that of the file it was started from) the
// working folder, wherever it was started from. 0, or -1 after saying on
// standard error why it could not; the working folder is then left as it
// was.
int enter_program_folder();
