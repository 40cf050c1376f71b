/* Calls built-ins with variable arguments, or inside a function without variadic parameters. */
int f(int x) { return __builtin_args_info(3) + __builtin_args_info(x); }
void *g(int n) { return __builtin_return_address(n); }
int h(int a) { char *p = __builtin_next_arg(a); return p != 0; }
