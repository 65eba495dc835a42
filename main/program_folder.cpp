/*
 * Finds the running executable through the /proc/self/exe link, cuts its path at the last slash
 * and makes what is left the process's working directory.
 */
#include "main/program_folder.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

int enter_program_folder() {
    char self[PATH_MAX] = {};
    // readlink adds no terminator, so one byte is held back for it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        fprintf(stderr, "the program's own folder is unknown: %s\n", strerror(errno));
        return -1;
    }
    self[n] = '\0';
    char* slash = strrchr(self, '/');
    if (!slash) return -1;
    // The root keeps its slash.
    slash[slash == self ? 1 : 0] = '\0';
    if (chdir(self) != 0) {
        fprintf(stderr, "cannot work from the program's folder %s: %s\n", self, strerror(errno));
        return -1;
    }
    return 0;
}
