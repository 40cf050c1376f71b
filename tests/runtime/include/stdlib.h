#ifndef RUNTIME_STDLIB_H
#define RUNTIME_STDLIB_H
#include <stddef.h>
void exit(int status);
void abort(void);
#endif
