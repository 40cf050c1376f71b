/* The run-time's <stdlib.h>: what its small library provides. */
#ifndef RUNTIME_STDLIB_H
#define RUNTIME_STDLIB_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
void exit(int status);
void abort(void);
int atexit(void (*function)(void));
void *malloc(size_t size);
void *calloc(size_t count, size_t size);
void free(void *block);
#ifdef __cplusplus
}
#endif
#endif
