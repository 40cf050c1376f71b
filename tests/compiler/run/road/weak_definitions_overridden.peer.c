/* The strong definitions that override weak_definitions_overridden.c's. */
int pick(void) { return 2; }
int *slot(void) { static int s = 7; return &s; }
int chosen(int x) { return x * 3; }
int *peer_slot(void) { return slot(); }
