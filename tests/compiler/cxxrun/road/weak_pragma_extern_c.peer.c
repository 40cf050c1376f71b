/* The strong definitions that override weak_pragma_extern_c.cc's. */
int pick(void) { return 2; }
int level = 40;
int peer_pick(void) { return pick() + 100; }
