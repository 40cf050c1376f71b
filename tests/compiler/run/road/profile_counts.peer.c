/* Stand-ins for the profiling run-time: mcount records the word each call
   passes in edx; __bb_init_func takes the file's block table. */
unsigned mcount_words[64];
int mcount_calls;
int *bb_header;
int bb_inits;

__asm__(".text\n"
        ".globl mcount\n"
        "mcount:\n"
        "\tmovl mcount_calls,%eax\n"
        "\tcmpl $64,%eax\n"
        "\tjae 1f\n"
        "\tmovl %edx,mcount_words(,%eax,4)\n"
        "\tincl mcount_calls\n"
        "1:\tret\n");

void __bb_init_func(int *header) {
  bb_header = header;
  header[0] = 1;
  bb_inits++;
}
