/* Built by clang: each result is built in the caller's slot while the
   argument is still read, as clang does for a named local it returns. */
struct quad { int a, b, c, d; };
struct quad peer_swap(const struct quad *p) {
  struct quad r;
  r.a = p->d; r.b = p->c; r.c = p->b; r.d = p->a;
  return r;
}
extern struct quad peer_global;
struct quad peer_from_global(void) {
  struct quad r;
  r.a = peer_global.b; r.b = peer_global.a; r.c = peer_global.d; r.d = peer_global.c;
  return r;
}
