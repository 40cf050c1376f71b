/* Puts values of its own in bx, si and di (saved at its entry, restored
   only by its return) before it calls back. */
int through_c(void (*cb)(int), int v) {
  __asm__ volatile("movl $0x5a5a5a5a, %%ebx\n\tmovl $0x6b6b6b6b, %%esi\n\tmovl $0x7c7c7c7c, %%edi" : : : "ebx", "esi", "edi");
  cb(v);
  return v + 1;
}
