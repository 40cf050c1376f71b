// Once-per-run set-up of the loop optimizer: the cost of an add, measured on
// a trial sum of a word register with itself, and the obstack for trial
// expressions.
#include "compiler/core/rtl.h"
#include "compiler/optimize/loop/loop.h"
#include "compiler/optimize/simplify.h"

namespace compiler {

namespace loop {
int add_cost;
int copy_cost;
}  // namespace loop
obstack temp_obstack;

void init_loop() {
  char *free_point = static_cast<char *>(obstack_alloc(rtl_obstack, 1));
  rtx reg = gen_rtx(REG, word_mode, 0);
  loop::add_cost = rtx_cost(gen_rtx(PLUS, word_mode, reg, reg), SET);
  obstack_free(rtl_obstack, free_point);
  loop::copy_cost = 4;
  kiv_obstack_init(&temp_obstack);
}

}  // namespace compiler
