// Starting the toolkit's own threads.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>

// Every thread the toolkit starts gets at least this much stack.
constexpr size_t kMinThreadStack = 256 * 1024;

// pthread_create with a stack of kMinThreadStack; detached on request.
int StartServiceThread(pthread_t* thread, void* (*entry)(void*), void* arg, bool detached);
// sem_wait that retries when interrupted.
void SemWaitRetrying(sem_t* sem);
