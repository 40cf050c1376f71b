/* Returns 42 when the library's total, counter and message agree. */
int lib_total(void);
extern int lib_counter;
const char *lib_message(void);
int main(void) { return lib_total() == 42 && lib_counter == 42 && lib_message()[1] == 'k' ? 42 : 1; }
