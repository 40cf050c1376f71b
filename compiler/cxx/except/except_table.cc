// The unit's exception table and its registration with the run-time
// library. The table lies in ".kiv_except_table": an entry of three words
// (region start, region end, handler) per region, between a sentinel of
// zeros labelled "__EXCEPTION_TABLE__" and one of minus ones labelled
// "__EXCEPTION_END__".
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "compiler/core/run_state.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/except/except_local.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/calls.h"
#include "compiler/output/varasm.h"

namespace compiler {

using namespace except_local;

namespace {

void output_exception_table_entry(rtx start, rtx end, rtx handler) {
  for (rtx word : {start, end, handler}) assemble_integer(word, 4, 1);
  std::fputs("\n", asm_out_file);
}

rtx label_address(rtx label) { return gen_rtx(LABEL_REF, ptr_mode, label); }

}  // namespace

void register_exception_table() {
  emit_library_call(gen_rtx(SYMBOL_REF, ptr_mode, "__register_exceptions"), 0, VOIDmode, 1,
                    gen_rtx(SYMBOL_REF, ptr_mode, "__EXCEPTION_TABLE__"), ptr_mode);
}

void emit_exception_table() {
  if (!doing_eh(0)) return;
  named_section(nullptr, ".kiv_except_table");
  assemble_align(32);
  assemble_label("__EXCEPTION_TABLE__");
  output_exception_table_entry(const0_rtx, const0_rtx, const0_rtx);
  while (eh_entry *entry = dequeue_eh_entry(&eh_table_output_queue)) {
    // The regions of a function never written out (an inline function
    // nobody needed) have no labels in the output.
    bool written = !entry->region_function || TREE_ASM_WRITTEN(entry->region_function);
    if (written)
      output_exception_table_entry(label_address(entry->region_start), label_address(entry->region_end),
                                   label_address(entry->region_handler));
    std::free(entry);
  }
  assemble_label("__EXCEPTION_END__");
  output_exception_table_entry(constm1_rtx, constm1_rtx, constm1_rtx);
}

}  // namespace compiler
