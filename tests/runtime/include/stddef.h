/* The run-time's <stddef.h>: size_t, ptrdiff_t, NULL and offsetof. */
#ifndef RUNTIME_STDDEF_H
#define RUNTIME_STDDEF_H
typedef unsigned int size_t;
typedef int ptrdiff_t;
/* C++ converts no void pointer to another pointer type implicitly. */
#ifdef __cplusplus
#define NULL 0
#else
#define NULL ((void *)0)
#endif
#define offsetof(type, member) ((size_t)&((type *)0)->member)
#endif
