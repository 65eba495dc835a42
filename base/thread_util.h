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

// A thread whose starter waits until it has posted a handshake, started in
// halves so that several such threads come up side by side (each start waits
// for another processor to take the new thread): Begin makes the thread, its
// entry getting the handshake semaphore; Finish waits for the post, at once
// when nothing was begun. The destructor finishes what is left.
class HandshakeStart {
  public:
    HandshakeStart() { sem_init(&handshake_, 0, 0); }
    ~HandshakeStart() {
        Finish();
        sem_destroy(&handshake_);
    }
    HandshakeStart(const HandshakeStart&) = delete;
    HandshakeStart& operator=(const HandshakeStart&) = delete;

    // StartServiceThread with the handshake as the entry's argument; false
    // when the thread could not be made. Once per object.
    bool Begin(pthread_t* thread, void* (*entry)(void*), bool detached);
    void Finish();

  private:
    sem_t handshake_;
    bool begun_ = false;
};
