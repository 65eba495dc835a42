/*
 * Starts threads with a fixed stack size and pairs a starter's wait with the semaphore post of its
 * thread.
 */
#include "base/thread_util.h"

#include <cerrno>

int StartServiceThread(pthread_t* thread, void* (*entry)(void*), void* arg, bool detached) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kMinThreadStack);
    if (detached) pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    int result = pthread_create(thread, &attr, entry, arg);
    pthread_attr_destroy(&attr);
    return result;
}

void SemWaitRetrying(sem_t* sem) {
    while (sem_wait(sem) != 0 && errno == EINTR) {
    }
}

bool HandshakeStart::Begin(pthread_t* thread, void* (*entry)(void*), bool detached) {
    begun_ = StartServiceThread(thread, entry, &handshake_, detached) == 0;
    return begun_;
}

void HandshakeStart::Finish() {
    if (begun_) SemWaitRetrying(&handshake_);
    // Cleared so that the destructor, after an explicit Finish, does not wait for a second post.
    begun_ = false;
}
