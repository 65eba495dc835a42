/* Fixed-size block allocator: one pool created on first use, general heap beyond it. */
#ifndef OV_BLOCKHEAP_H
#define OV_BLOCKHEAP_H

#include <pthread.h>
#include "ov/types.h"

OV_BEGIN_DECLS

typedef struct BlockDataHeap {
    pthread_mutex_t lock;
    size_t blockSize;  /* payload plus the tag in front of it */
    size_t blockCount; /* blocks in the pool */
    size_t freeHint;   /* every pool block below it is in use */
    unsigned char* pool;
} BlockDataHeap;

/* Tags in front of every payload handed out. */
#define BDH_TAG_FREE 0
#define BDH_TAG_HEAP 1
#define BDH_TAG_POOL 2

void InitBlockDataHeap(BlockDataHeap* heap, size_t payloadSize, size_t blockCount);
void* BlockDataAlloc(BlockDataHeap* heap);
void BlockDataFree(BlockDataHeap* heap, void* payload);
void DestroyBlockDataHeap(BlockDataHeap* heap);

OV_END_DECLS

#endif
