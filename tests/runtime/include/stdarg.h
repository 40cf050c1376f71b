/* Variable argument lists. Under morvin a list is a pointer that walks the
   caller's argument block: __builtin_next_arg gives the address just past
   the last named argument, and every argument takes a slot rounded up to
   the word size. clang's build uses its own built-ins. */
#ifndef RUNTIME_STDARG_H
#define RUNTIME_STDARG_H
#ifdef __clang__
#ifndef RUNTIME_VA_LIST
#define RUNTIME_VA_LIST
typedef __builtin_va_list va_list;
#endif
#define va_start(ap, last) __builtin_va_start(ap, last)
#define va_arg(ap, type) __builtin_va_arg(ap, type)
#define va_end(ap) __builtin_va_end(ap)
#else
#ifndef RUNTIME_VA_LIST
#define RUNTIME_VA_LIST
typedef char *va_list;
#endif
#define __va_slot(type) ((sizeof(type) + sizeof(int) - 1) / sizeof(int) * sizeof(int))
#define va_start(ap, last) ((ap) = (char *)__builtin_next_arg(last))
#define va_arg(ap, type) ((ap) += __va_slot(type), *(type *)((ap) - __va_slot(type)))
#define va_end(ap) ((void)0)
#endif
#endif
