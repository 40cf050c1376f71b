// The entry points of exception handling that every compilation passes,
// the protected regions with their stack and queues, the unit's own
// "__throw", and the collector's entry points (-fgc). Without -fhandle-exceptions no region is ever opened and no
// table entry queued, so they answer "nothing here".
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/except/except_local.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/i386/md_generators.h"
#include "compiler/core/jump_utils.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace except_local {

eh_stack ehstack;
eh_queue ehqueue;
eh_queue eh_table_output_queue;
label_node *caught_return_label_stack;
label_node *false_label_stack;
rtx catch_clauses;
int throw_used;

tree Terminate, Unexpected, SetTerminate, SetUnexpected, CatchMatch, FirstExceptionMatch, Unwind, Throw,
    BuiltinReturnAddress, TerminateFunctionCall;
tree saved_pc, saved_throw_type, saved_throw_value, throw_fndecl;

namespace {

// The labels of a region are referred to by the exception table, written
// after the function's own RTL has been freed.
obstack *saved_rtl_obstack;
void push_rtl_perm() {
  saved_rtl_obstack = rtl_obstack;
  rtl_obstack = &permanent_obstack;
}
void pop_rtl_from_perm() { rtl_obstack = saved_rtl_obstack; }

}  // namespace

rtx gen_preserved_label() {
  push_rtl_perm();
  rtx label = gen_label_rtx();
  pop_rtl_from_perm();
  SET_LABEL_PRESERVE_P(label, true);
  return label;
}

eh_entry *new_eh_entry() {
  auto *entry = static_cast<eh_entry *>(xmalloc(sizeof(eh_entry)));
  entry->region_start = gen_preserved_label();
  entry->region_end = gen_preserved_label();
  entry->region_handler = gen_preserved_label();
  entry->region_cleanup = nullptr;
  entry->region_function = current_function_decl;
  return entry;
}

void push_eh_entry(eh_stack *stack, eh_entry *entry) {
  auto *node = static_cast<eh_node *>(xmalloc(sizeof(eh_node)));
  node->entry = entry;
  node->next = stack->top;
  stack->top = node;
}

eh_entry *pop_eh_entry(eh_stack *stack) {
  eh_node *node = stack->top;
  if (!node) return nullptr;
  eh_entry *entry = node->entry;
  stack->top = node->next;
  std::free(node);
  return entry;
}

void enqueue_eh_entry(eh_queue *queue, eh_entry *entry) {
  auto *node = static_cast<eh_node *>(xmalloc(sizeof(eh_node)));
  node->entry = entry;
  node->next = nullptr;
  if (queue->tail)
    queue->tail->next = node;
  else
    queue->head = node;
  queue->tail = node;
}

eh_entry *dequeue_eh_entry(eh_queue *queue) {
  eh_node *node = queue->head;
  if (!node) return nullptr;
  eh_entry *entry = node->entry;
  queue->head = node->next;
  if (!queue->head) queue->tail = nullptr;
  std::free(node);
  return entry;
}

void push_label_entry(label_node **stack, rtx label) {
  auto *node = static_cast<label_node *>(xmalloc(sizeof(label_node)));
  node->label = label;
  node->next = *stack;
  *stack = node;
}

rtx pop_label_entry(label_node **stack) {
  label_node *node = *stack;
  if (!node) return nullptr;
  rtx label = node->label;
  *stack = node->next;
  std::free(node);
  return label;
}

rtx top_label_entry(label_node **stack) { return *stack ? (*stack)->label : nullptr; }

rtx do_function_call(tree func, tree params, tree return_type) {
  tree call = build_function_call(func, params);
  expand_call(call, nullptr, 0);
  if (return_type) return hard_function_value(return_type, call);
  return nullptr;
}

void expand_internal_throw(rtx pc) {
  emit_move_insn(DECL_RTL(saved_pc), gen_rtx(LABEL_REF, ptr_mode, pc));
  do_function_call(Throw, nullptr, nullptr);
  throw_used = 1;
}

}  // namespace except_local

using namespace except_local;

int doing_eh(int do_warn) {
  if (flag_handle_exceptions) return 1;
  static bool warned;
  if (do_warn && !warned) {
    error("exception handling disabled, use -fhandle-exceptions to enable.");
    warned = true;
  }
  return 0;
}

// The labels of a region are addresses taken outside jumps, known to the
// optimisers as such. A function with regions is then also never
// integrated into its callers nor compiled from a copy of its insns: the
// exception table knows only the labels of the insns first expanded.
void start_protect() {
  if (!doing_eh(0)) return;
  eh_entry *entry = new_eh_entry();
  for (rtx label : {entry->region_start, entry->region_end, entry->region_handler})
    forced_labels = gen_rtx(EXPR_LIST, VOIDmode, label, forced_labels);
  push_eh_entry(&ehstack, entry);
  // The table's copy has no cleanup: only the labels matter there.
  auto *copy = static_cast<eh_entry *>(xmalloc(sizeof(eh_entry)));
  *copy = *entry;
  enqueue_eh_entry(&eh_table_output_queue, copy);
  emit_label(entry->region_start);
}

int end_protect(tree finalization) {
  if (!doing_eh(0)) return 0;
  eh_entry *entry = pop_eh_entry(&ehstack);
  // More regions closed than opened is a fault of the expansion.
  if (!entry) my_friendly_abort(420);
  emit_label(entry->region_end);
  // The no-op gives the end label an address of its own: an enclosing
  // region that ends right here still contains it.
  emit_insn(gen_nop());
  entry->region_cleanup = finalization;
  enqueue_eh_entry(&ehqueue, entry);
  return 1;
}

struct eh_status {
  eh_stack stack;
  eh_queue queue;
  label_node *caught_return_labels;
  label_node *false_labels;
  rtx clauses;
};

eh_status *save_eh_status() {
  auto *p = static_cast<eh_status *>(xmalloc(sizeof(eh_status)));
  p->stack = ehstack;
  p->queue = ehqueue;
  p->caught_return_labels = caught_return_label_stack;
  p->false_labels = false_label_stack;
  p->clauses = catch_clauses;
  ehstack = {};
  ehqueue = {};
  caught_return_label_stack = nullptr;
  false_label_stack = nullptr;
  catch_clauses = nullptr;
  return p;
}

void restore_eh_status(eh_status *p) {
  ehstack = p->stack;
  ehqueue = p->queue;
  caught_return_label_stack = p->caught_return_labels;
  false_label_stack = p->false_labels;
  catch_clauses = p->clauses;
  std::free(p);
}

void lang_interim_eh(tree finalization) {
  if (finalization)
    end_protect(finalization);
  else
    start_protect();
}

void end_protect_partials() {
  while (protect_list) {
    end_protect(TREE_VALUE(protect_list));
    protect_list = TREE_CHAIN(protect_list);
  }
}

int might_have_exceptions_p() { return eh_table_output_queue.head != nullptr; }

void start_eh_unwinder() { start_protect(); }
void expand_start_eh_spec() { start_protect(); }

// The unit's "__throw". It first returns through its own epilogue into the
// search loop, which then runs in the frame of whoever called it: the loop
// keeps its values in the value register rather than in pseudos, which
// could be given stack slots of a frame that is not the loop's.
void expand_builtin_throw() {
  if (!doing_eh(0) || !throw_used) return;

  push_lang_context(lang_name_c);
  tree declspecs = decl_tree_cons(nullptr, ridpointers[RID_STATIC], build_decl_list(nullptr, ridpointers[RID_VOID]));
  start_function(declspecs, build_parse_node(CALL_EXPR, get_identifier("__throw"), void_list_node, nullptr),
                 nullptr, nullptr, 0);
  store_parm_decls();
  pushlevel(0);
  clear_last_expr();
  push_momentary();
  expand_start_bindings(0);

  rtx rethrow = gen_label_rtx();
  rtx call_terminate = gen_label_rtx();
  rtx top_of_loop = gen_preserved_label();
  rtx unwind_first = gen_label_rtx();
  rtx value_reg = gen_rtx(REG, ptr_mode, 0);

  emit_jump(unwind_first);

  // The search: the handler of the innermost region that holds "__eh_pc".
  emit_label(top_of_loop);
  rtx handler = do_function_call(FirstExceptionMatch, build_tree_list(nullptr, saved_pc), ptr_type_node);
  do_pending_stack_adjust();
  emit_cmp_insn(handler, const0_rtx, EQ, nullptr, ptr_mode, 0, 0);
  emit_jump_insn(gen_beq(rethrow));
  emit_indirect_jump(handler);

  // None here: one frame further out, unless this is the outermost one.
  emit_label(rethrow);
  emit_move_insn(value_reg, expand_builtin_return_addr(BUILTIN_RETURN_ADDRESS, 0, hard_frame_pointer_rtx));
  emit_cmp_insn(value_reg, const0_rtx, EQ, nullptr, ptr_mode, 0, 0);
  emit_jump_insn(gen_beq(call_terminate));
  rtx pc = expand_binop(ptr_mode, add_optab, value_reg, constm1_rtx, value_reg, 0, EXPAND_LIBCALL_WIDEN);
  emit_move_insn(DECL_RTL(saved_pc), pc);
  tree unwind_decl = TREE_OPERAND(Unwind, 0);
  assemble_external(unwind_decl);
  emit_library_call(XEXP(DECL_RTL(unwind_decl), 0), 0, VOIDmode, 1, gen_rtx(LABEL_REF, ptr_mode, top_of_loop),
                    ptr_mode);
  emit_barrier();
  emit_jump(top_of_loop);

  emit_label(call_terminate);
  do_function_call(Terminate, nullptr, nullptr);
  emit_barrier();

  // Returning "into" the loop.
  emit_label(unwind_first);
  emit_move_insn(expand_builtin_return_addr(BUILTIN_RETURN_ADDRESS, 0, hard_frame_pointer_rtx),
                 gen_rtx(LABEL_REF, ptr_mode, top_of_loop));

  expand_end_bindings(getdecls(), 1, 0);
  poplevel(1, 0, 0);
  pop_momentary();
  finish_function(lineno, 0, 0);
  pop_lang_context();
}

namespace {

// Fields the compiler adds and the collector never follows: unnamed ones,
// the virtual-table and virtual-base pointers ("_vptr.", and "vb." after the
// leading character) and "__bits".
bool gc_skipped_field_p(tree field) {
  tree name = DECL_NAME(field);
  if (!name) return true;
  const char *text = IDENTIFIER_POINTER(name);
  return std::strncmp(text, "_vptr.", 6) == 0 || (text[0] && std::strncmp(text + 1, "vb.", 3) == 0) ||
         std::strcmp(text, "__bits") == 0;
}

}  // namespace

int type_needs_gc_entry(tree type) {
  if (!flag_gc || type == error_mark_node) return 0;
  if (IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type)) {
    tree field = TYPE_FIELDS(type);
    while (field && TREE_CODE(field) == FIELD_DECL && gc_skipped_field_p(field)) field = TREE_CHAIN(field);
    // Only data members hold values; a member type declaration may name
    // the class itself.
    for (; field; field = TREE_CHAIN(field))
      if (TREE_CODE(field) == FIELD_DECL && type_needs_gc_entry(TREE_TYPE(field))) return 1;
    tree binfos = BINFO_BASETYPES(TYPE_BINFO(type));
    for (int i = binfos ? TREE_VEC_LENGTH(binfos) - 1 : -1; i >= 0; i--)
      if (type_needs_gc_entry(BINFO_TYPE(TREE_VEC_ELT(binfos, i)))) return 1;
    return 0;
  }
  while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
  if (TREE_CODE(type) != POINTER_TYPE && TREE_CODE(type) != REFERENCE_TYPE) return 0;
  tree target = TREE_TYPE(type);
  return IS_AGGR_TYPE(target) && TYPE_LANG_SPECIFIC(target) && CLASSTYPE_RTTI(target) ? 1 : 0;
}

void expand_gc_prologue_and_epilogue() {
  if (!current_function_obstack_index || !current_function_obstack_usage) return;
  // The frame holds the slots 1 to N: its push names N + 1.
  tree count = next_gc_slot();
  start_sequence();
  expand_expr_stmt(build_function_call(gc_push_fndecl, build_tree_list(NULL_TREE, count)));
  rtx insns = get_insns();
  end_sequence();
  store_in_parms(insns);
  if (maybe_gc_cleanup) TREE_VALUE(maybe_gc_cleanup) = build_function_call(gc_pop_fndecl, NULL_TREE);
}

void build_static_gc_entry(tree decl, tree type) {
  if (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE) {
    assemble_gc_entry(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)));
  } else if (IS_AGGR_TYPE(type)) {
    // A class object is found through a static reference to it.
    tree reftype = build_reference_type(type);
    tree temp = get_temp_name(reftype, 1);
    tree init = build1(ADDR_EXPR, reftype, decl);
    TREE_CONSTANT(init) = 1;
    TREE_STATIC(init) = 1;
    DECL_INITIAL(temp) = init;
    cp_finish_decl(temp, init, NULL_TREE, 0, 0);
  } else {
    my_friendly_abort(43);
  }
}

}  // namespace compiler
