/* The smallest program: its exit status is its result. */
int main(void) { return 42; }
