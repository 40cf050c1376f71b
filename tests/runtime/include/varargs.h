/* Old-style variable arguments: the list starts at the parameter that
   va_alist names, and every argument takes a slot rounded up to the word
   size. For morvin's old-style definitions (clang has no such header). */
#ifndef RUNTIME_VARARGS_H
#define RUNTIME_VARARGS_H
#ifndef RUNTIME_VA_LIST
#define RUNTIME_VA_LIST
typedef char *va_list;
#endif
#undef va_start
#undef va_arg
#undef va_end
#define __va_slot(type) ((sizeof(type) + sizeof(int) - 1) / sizeof(int) * sizeof(int))
#define va_alist __builtin_va_alist
#define va_dcl int __builtin_va_alist;
#define va_start(ap) ((ap) = (char *)&__builtin_va_alist)
#define va_arg(ap, type) ((ap) += __va_slot(type), *(type *)((ap) - __va_slot(type)))
#define va_end(ap) ((void)0)
#endif
