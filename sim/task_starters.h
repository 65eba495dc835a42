/* Starting the workers of pages. */
#ifndef SIM_TASK_STARTERS_H
#define SIM_TASK_STARTERS_H

#include "ov/types.h"

OV_BEGIN_DECLS

typedef void* (*sim_start_routine)(void*);

/* The middleware's task creation: starts nothing and returns -1, so windows
 * whose workers start through it wait until they are cancelled. */
int sim_create_task(void* handle_out, void* handle, int priority, int stack_size,
                    sim_start_routine routine, int flag, void* argument);

/* Runs routine on a new detached thread with a null argument and a stack of
 * at least 256 KB; the name (or handle slot), priority, stack size and
 * argument are not used. 0, or -1 when no thread could be started. */
int sim_create_thread(const void* name, int priority, int stack_size, sim_start_routine routine,
                      void* argument);

OV_END_DECLS

#endif
