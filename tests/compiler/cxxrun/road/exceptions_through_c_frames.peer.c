/* Frames built without exception handling that a throw passes: each puts
   values of its own in the call-saved registers bx, si and di (saved at
   its entry, restored only by its return) before it calls back. */
int through_c(int (*callback)(int), int v) {
  int r;
  __asm__ volatile("movl $0x5a5a5a5a, %%ebx\n\tmovl $0x6b6b6b6b, %%esi\n\tmovl $0x7c7c7c7c, %%edi"
                   :
                   :
                   : "ebx", "esi", "edi");
  r = callback(v);
  return r + 1;
}

int through_c_twice(int (*callback)(int), int v) {
  int r;
  __asm__ volatile("movl $0x1234, %%ebx\n\tmovl $0x2345, %%esi\n\tmovl $0x3456, %%edi" : : : "ebx", "esi", "edi");
  r = through_c(callback, v + 1);
  return r * 2;
}
