/* The strong definitions that override weak_pragma_overridden.c's. */
int pick(void) { return 2; }
int chosen(int x) { return x * 3; }
int level = 40;
int count = 7;
int table[3] = {1, 2, 3};
int *peer_level(void) { return &level; }
