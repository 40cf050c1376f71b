// Exception handling: the unit's start-up declarations, the run-time
// identifiers of types, try statements with their catch clauses, and throw
// expressions. The code needs no work on the normal path: each stretch that
// needs attention when an exception passes is a protected region whose
// handler is reached through the unit's exception table.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/except/except_local.h"
#include "compiler/cxx/typeck.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

using namespace except_local;

namespace {

// A function of no arguments returning void, and a pointer to one.
tree void_function_type() { return build_function_type(void_type_node, void_list_node); }

// Declares NAME with C linkage as an external public function of TYPE in
// the global scope; its address expression.
tree declare_c_function(const char *name, tree type) {
  tree decl = define_function(name, type, NOT_BUILTIN, pushdecl, nullptr);
  return default_conversion(decl);
}

tree void_pointer_list(int count) {
  tree list = void_list_node;
  for (int i = 0; i < count; i++) list = tree_cons(nullptr, ptr_type_node, list);
  return list;
}

// "void *NAME;" at file scope through the ordinary declaration path, a
// common definition every unit emits; its declaration.
tree declare_eh_variable(const char *name) {
  tree id = get_identifier(name);
  tree declspecs = build_decl_list(nullptr, ridpointers[RID_VOID]);
  tree decl = start_decl(make_pointer_declarator(nullptr, id), declspecs, 0, nullptr);
  DECL_COMMON(decl) = 1;
  cp_finish_decl(decl, nullptr, nullptr, 0, 0);
  return lookup_name(id, 0);
}

// "__eh_cleanup": beside "__eh_type" and "__eh_value", the destructor of
// the thrown object's class, or null when the object needs none (a thrown
// pointer, a value without a destructor). The handler that catches the
// exception calls it on the object when it exits. Declared, as a common
// definition, on the first throw or catch clause of the unit, so that units
// that neither throw nor catch keep only the three words.
tree saved_throw_cleanup;

tree eh_cleanup_variable() {
  if (saved_throw_cleanup) return saved_throw_cleanup;
  push_obstacks_nochange();
  end_temporary_allocation();
  tree decl = build_decl(VAR_DECL, get_identifier("__eh_cleanup"), ptr_type_node);
  TREE_PUBLIC(decl) = 1;
  TREE_STATIC(decl) = 1;
  DECL_EXTERNAL(decl) = 0;
  DECL_COMMON(decl) = 1;
  TREE_USED(decl) = 1;
  decl = pushdecl_top_level(decl);
  rest_of_decl_compilation(decl, nullptr, 1, 0);
  pop_obstacks();
  saved_throw_cleanup = decl;
  return decl;
}

// The cleanups of the objects that catch clauses handle, each with the
// form its region's handler runs instead (see expand_start_catch_block).
std::vector<std::pair<tree, tree>> passing_cleanups;

// After a region's cleanup: passes the exception on from the region's
// end, unless the cleanup never comes back (the unwinder's leaves the
// function, a throw list's check may end in "terminate"). A pass-on there
// would be dead code, and would make the unit define its own "__throw".
void pass_on_unless_gone(rtx region_end) {
  rtx last = get_last_insn_before_line_notes();
  if (last && GET_CODE(last) == BARRIER) return;
  do_pending_stack_adjust();
  expand_internal_throw(region_end);
}

// A region's cleanup run by its handler while the exception is on its
// way. A destructor may throw and catch an exception of its own, which
// overwrites "__eh_type", "__eh_value" and "__eh_cleanup": the one in
// flight is kept in registers around the cleanup and put back for the
// pass-on. The
// compiler-made cleanups (RTL expressions: the unwinder, a throw list's
// check) are left alone: they either leave the frame or decide which
// exception goes on.
void expand_region_cleanup(tree cleanup) {
  if (TREE_CODE(cleanup) == RTL_EXPR) {
    expand_expr(cleanup, const0_rtx, VOIDmode, 0);
    return;
  }
  for (const auto &[on_exit, on_passing] : passing_cleanups)
    if (on_exit == cleanup) {
      cleanup = on_passing;
      break;
    }
  rtx type_slot = DECL_RTL(saved_throw_type);
  rtx value_slot = DECL_RTL(saved_throw_value);
  rtx cleanup_slot = DECL_RTL(eh_cleanup_variable());
  rtx type = copy_to_reg(type_slot);
  rtx value = copy_to_reg(value_slot);
  rtx destructor = copy_to_reg(cleanup_slot);
  expand_expr(cleanup, const0_rtx, VOIDmode, 0);
  rtx last = get_last_insn();
  if (last && GET_CODE(last) == BARRIER) return;
  emit_move_insn(type_slot, type);
  emit_move_insn(value_slot, value);
  emit_move_insn(cleanup_slot, destructor);
}

// The handler labels of the closed regions waiting in ehqueue up to the
// marker of the try block that ends now.
void expand_try_cleanups() {
  while (eh_entry *entry = dequeue_eh_entry(&ehqueue)) {
    emit_label(entry->region_handler);
    if (entry->region_cleanup == integer_zero_node) {
      std::free(entry);
      return;
    }
    expand_region_cleanup(entry->region_cleanup);
    pass_on_unless_gone(entry->region_end);
    std::free(entry);
  }
}

}  // namespace

namespace except_local {

rtx expand_leftover_cleanups() {
  rtx first = nullptr;
  while (eh_entry *entry = dequeue_eh_entry(&ehqueue)) {
    // A try block's marker among the leftovers means its clauses never
    // took it: the regions are out of step.
    if (entry->region_cleanup == integer_zero_node) my_friendly_abort(421);
    if (!first) first = entry->region_handler;
    emit_label(entry->region_handler);
    if (entry->region_cleanup) expand_region_cleanup(entry->region_cleanup);
    pass_on_unless_gone(entry->region_end);
    std::free(entry);
  }
  return first;
}

}  // namespace except_local

// Readies the exception machinery of a unit compiled with
// -fhandle-exceptions: frame pointers are kept, the run-time routines
// (set_terminate, set_unexpected, unexpected, terminate in C++ linkage; the
// type matcher, the table search, the unwinder and this unit's own __throw
// in C linkage) are declared, the queues of handlers and tables emptied and
// the variables of the thrown exception (__eh_pc, __eh_type, __eh_value)
// made.
void init_exception_processing() {
  // The unwinder and "__throw" walk the frame pointer chain: every function
  // keeps its frame pointer.
  flag_omit_frame_pointer = 0;

  // The handlers' setters and the two routines a program may replace, in
  // C++ linkage.
  tree void_fn = void_function_type();
  tree pfn = build_pointer_type(void_fn);
  tree setter = build_function_type(pfn, tree_cons(nullptr, pfn, void_list_node));
  push_lang_context(lang_name_cplusplus);
  SetTerminate = default_conversion(auto_function(get_identifier("set_terminate"), setter, NOT_BUILTIN));
  SetUnexpected = default_conversion(auto_function(get_identifier("set_unexpected"), setter, NOT_BUILTIN));
  Unexpected = default_conversion(auto_function(get_identifier("unexpected"), void_fn, NOT_BUILTIN));
  Terminate = default_conversion(auto_function(get_identifier("terminate"), void_fn, NOT_BUILTIN));
  pop_lang_context();

  interim_eh_hook = lang_interim_eh;

  push_lang_context(lang_name_c);
  CatchMatch = declare_c_function(flag_rtti ? "__throw_type_match_rtti" : "__throw_type_match",
                                  build_function_type(ptr_type_node, void_pointer_list(3)));
  FirstExceptionMatch = declare_c_function("__find_first_exception_table_match",
                                           build_function_type(ptr_type_node, void_pointer_list(1)));
  Unwind = declare_c_function("__unwind_function", build_function_type(void_type_node, void_pointer_list(1)));
  Throw = declare_c_function("__throw", void_fn);
  throw_fndecl = TREE_OPERAND(Throw, 0);
  // Defined in this unit when the unit throws or catches.
  DECL_EXTERNAL(throw_fndecl) = 0;
  TREE_PUBLIC(throw_fndecl) = 0;
  pop_lang_context();

  BuiltinReturnAddress = default_conversion(lookup_name(get_identifier("__builtin_return_address"), 0));
  TerminateFunctionCall = build_function_call(Terminate, nullptr);

  ehqueue = {};
  eh_table_output_queue = {};
  ehstack = {};
  saved_throw_cleanup = nullptr;

  saved_pc = declare_eh_variable("__eh_pc");
  saved_throw_type = declare_eh_variable("__eh_type");
  saved_throw_value = declare_eh_variable("__eh_value");
}

tree build_eh_type_type(tree type) {
  if (type == error_mark_node) return error_mark_node;
  if (TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
  type = TYPE_MAIN_VARIANT(type);
  if (flag_rtti) {
    tree typeid_value = get_typeid(type);
    if (typeid_value == error_mark_node) return error_mark_node;
    return build1(NOP_EXPR, ptr_type_node, build_unary_op(ADDR_EXPR, typeid_value, 0));
  }

  // The mangled name, as a string constant whose address identifies the
  // type; equal types in different units give equal texts.
  const char *mangled = build_overload_name(type, 1, 1);
  int length = static_cast<int>(std::strlen(mangled)) + 1;
  tree string = combine_strings(build_string(length, mangled));
  return build1(NOP_EXPR, ptr_type_node, default_conversion(string));
}

tree build_eh_type(tree exp) {
  if (flag_rtti) {
    tree typeid_value = build_typeid(exp);
    if (typeid_value == error_mark_node) return error_mark_node;
    return build1(NOP_EXPR, ptr_type_node, build_unary_op(ADDR_EXPR, typeid_value, 0));
  }
  return build_eh_type_type(TREE_TYPE(exp));
}

// ---------------------------------------------------------------------------
// try statements.

namespace {

// The regions of the try blocks open now, innermost first.
std::vector<eh_entry *> open_try_regions;

}  // namespace

void expand_start_try_stmts() {
  if (!doing_eh(1)) return;
  start_protect();
  open_try_regions.push_back(ehstack.top->entry);
}

void expand_end_try_stmts() {
  if (!doing_eh(0) || open_try_regions.empty()) return;
  eh_entry *try_region = open_try_regions.back();
  open_try_regions.pop_back();
  // A constructor's function-try-block holds the regions of the bases and
  // members built in its initialisers: they end with the block, so that
  // an exception in the body destroys them before the clauses run.
  if (ehstack.top && ehstack.top->entry != try_region) end_protect_partials();
  if (!ehstack.top || ehstack.top->entry != try_region) my_friendly_abort(422);
  end_protect(integer_zero_node);
}

void expand_start_all_catch() {
  if (!doing_eh(1)) return;
  emit_line_note(input_filename, lineno);
  // Arguments whose pop is still deferred are popped here: a handler is
  // entered with the stack as it was where the exception was thrown, so
  // neither it nor the code after the statement may count on that pop.
  do_pending_stack_adjust();
  // Where execution goes on after the whole statement.
  rtx caught_return = gen_preserved_label();
  emit_label(caught_return);
  emit_insn(gen_nop());
  push_label_entry(&caught_return_label_stack, caught_return);

  // The handler code goes out of line; it begins with the handlers of the
  // cleanup regions that ended inside the try block, then the try block's
  // own handler label, where the clauses start.
  start_sequence();
  expand_try_cleanups();
}

void expand_end_all_catch() {
  if (!doing_eh(1)) return;
  // No clause took the exception: enclosing regions are searched from just
  // after the statement.
  expand_internal_throw(top_label_entry(&caught_return_label_stack));
  rtx handlers = get_insns();
  end_sequence();
  pop_label_entry(&caught_return_label_stack);

  push_to_sequence(catch_clauses);
  emit_insns(handlers);
  catch_clauses = get_insns();
  end_sequence();
}

namespace {

// The exception each open catch clause handles, kept in the frame: a
// try statement inside the clause overwrites the words of the exception,
// and a rethrow in the clause must throw the clause's own exception again.
struct handled_exception {
  rtx type_slot;
  rtx value_slot;
  rtx cleanup_slot;
  bool rethrow_at_end;
  // The cleanup that destroys the object, registered in the clause.
  tree on_exit;
};
std::vector<handled_exception> handled_exceptions;

// While the handlers of a constructor's or destructor's function-try-block
// are read: the number of clauses open around them. Control reaching the
// end of such a handler throws its exception again, since the object it was
// building or destroying is not whole.
std::optional<size_t> rethrowing_handler_depth;

void copy_word(rtx to, rtx from) { emit_move_insn(to, copy_to_reg(from)); }

// A variable of type `void *' that lives in the frame slot SLOT.
tree slot_variable(rtx slot) {
  tree decl = build_decl(VAR_DECL, nullptr, ptr_type_node);
  DECL_RTL(decl) = slot;
  TREE_USED(decl) = 1;
  return decl;
}

// Takes the clause's exception from the three words into its frame slots
// and arranges that the clause destroys the object when it exits. On the
// way out by a jump, a return or the end of the clause the object is
// destroyed. An exception leaving the clause destroys it only when it is
// another one: when "__eh_value" still holds the object, it is the
// clause's own exception thrown again (a `throw;' here or in a function
// the clause called), and the handler that catches it next owns it.
// A clause whose parameter is not a class object or a reference to one
// (CAUGHT_TYPE, null for a catch-all clause) catches only values of that
// very type, which have no destructor: it arranges nothing.
void take_handled_exception(handled_exception &handled, tree caught_type) {
  copy_word(handled.type_slot, DECL_RTL(saved_throw_type));
  copy_word(handled.value_slot, DECL_RTL(saved_throw_value));
  if (caught_type && TREE_CODE(caught_type) == REFERENCE_TYPE) caught_type = TREE_TYPE(caught_type);
  if (caught_type && !IS_AGGR_TYPE(caught_type)) {
    emit_move_insn(handled.cleanup_slot, const0_rtx);
    return;
  }
  copy_word(handled.cleanup_slot, DECL_RTL(eh_cleanup_variable()));
  // An exception that a clause of this function around this one handles
  // already (thrown again inside it and caught here) stays that clause's
  // to destroy.
  for (const handled_exception &outer : handled_exceptions) {
    if (&outer == &handled) break;
    rtx not_same = gen_label_rtx();
    emit_cmp_insn(copy_to_reg(handled.value_slot), copy_to_reg(outer.value_slot), NE, nullptr, ptr_mode, 0, 0);
    emit_jump_insn(gen_bne(not_same));
    emit_move_insn(handled.cleanup_slot, const0_rtx);
    emit_label(not_same);
  }

  tree value = slot_variable(handled.value_slot);
  tree destructor = slot_variable(handled.cleanup_slot);
  // A destructor called with in-charge value 2: the virtual bases are
  // destroyed too, the storage is not given back.
  tree destructor_type = build_pointer_type(build_function_type(
      void_type_node, tree_cons(nullptr, ptr_type_node, tree_cons(nullptr, integer_type_node, void_list_node))));
  tree call = build(CALL_EXPR, void_type_node, build1(NOP_EXPR, destructor_type, destructor),
                    tree_cons(nullptr, value, build_tree_list(nullptr, integer_two_node)), NULL_TREE);
  TREE_SIDE_EFFECTS(call) = 1;
  tree has_destructor = build(NE_EXPR, integer_type_node, destructor, null_pointer_node);
  tree on_exit = build(COND_EXPR, void_type_node, has_destructor, call, void_zero_node);
  TREE_SIDE_EFFECTS(on_exit) = 1;
  tree another = build(NE_EXPR, integer_type_node, saved_throw_value, value);
  tree on_passing = build(COND_EXPR, void_type_node, build(TRUTH_ANDIF_EXPR, integer_type_node, has_destructor, another),
                          call, void_zero_node);
  TREE_SIDE_EFFECTS(on_passing) = 1;
  passing_cleanups.emplace_back(on_exit, on_passing);
  handled.on_exit = on_exit;
  expand_decl_cleanup(NULL_TREE, on_exit);
}

}  // namespace

// Starts a catch clause: pushes its handled exception (three stack slots)
// and a binding level, and, for a clause with a parameter (DECLSPECS and
// DECLARATOR), emits the call of the type matcher on the clause's type and
// the thrown one and a jump past the clause when it does not match, then
// declares the parameter initialised from the matched object. A bad
// parameter is an error. Nothing without exception handling.
void expand_start_catch_block(tree declspecs, tree declarator) {
  if (!doing_eh(1)) return;
  bool rethrow_at_end = rethrowing_handler_depth == handled_exceptions.size();
  handled_exceptions.push_back({assign_stack_local(ptr_mode, 4, 0), assign_stack_local(ptr_mode, 4, 0),
                                assign_stack_local(ptr_mode, 4, 0), rethrow_at_end, nullptr});
  expand_start_bindings(0);
  rtx false_label = gen_label_rtx();
  rtx protect_label = gen_preserved_label();
  push_label_entry(&false_label_stack, false_label);
  push_label_entry(&false_label_stack, protect_label);

  if (declspecs) {
    tree decl = grokdeclarator(declarator, declspecs, CONTEXT_CATCH_PARAMETER, 1, nullptr, nullptr);
    if (!decl || decl == error_mark_node) {
      error("invalid catch parameter");
      return;
    }
    tree type = TREE_TYPE(decl);
    // An object of incomplete type cannot be copied into the parameter.
    if (TREE_CODE(type) != POINTER_TYPE && TREE_CODE(type) != REFERENCE_TYPE && type != error_mark_node &&
        TYPE_SIZE(type) == nullptr && TYPE_MAIN_VARIANT(type) != void_type_node) {
      error("invalid catch parameter");
      return;
    }
    tree init_type = type;
    if (TREE_CODE(type) != POINTER_TYPE && TREE_CODE(type) != REFERENCE_TYPE)
      init_type = build_reference_type(type);

    // A type without a descriptor (its error is given) matches nothing: the
    // match call gets a null descriptor, so that the clause and its
    // parameter are still compiled and give no further messages.
    tree eh_type = build_eh_type_type(type);
    if (eh_type == error_mark_node) eh_type = null_pointer_node;
    tree args = tree_cons(nullptr, eh_type,
                          tree_cons(nullptr, saved_throw_type, build_tree_list(nullptr, saved_throw_value)));
    rtx call_rtx = copy_to_reg(do_function_call(CatchMatch, args, ptr_type_node));
    do_pending_stack_adjust();
    emit_cmp_insn(call_rtx, const0_rtx, EQ, nullptr, GET_MODE(call_rtx), 0, 0);
    emit_jump_insn(gen_beq(false_label));
    // The object is destroyed after the parameter: its cleanup comes first.
    take_handled_exception(handled_exceptions.back(), type);

    tree init = convert_from_reference(save_expr(make_tree(init_type, call_rtx)));
    DECL_INITIAL(decl) = init;
    decl = pushdecl(decl);
    cp_finish_decl(decl, init, nullptr, 0, LK_IMPLICIT);
  } else {
    take_handled_exception(handled_exceptions.back(), nullptr);
  }
  emit_label(protect_label);
  emit_line_note(input_filename, lineno);
}

void expand_end_catch_block() {
  if (!doing_eh(1)) return;
  if (!handled_exceptions.empty() && handled_exceptions.back().rethrow_at_end) expand_throw(NULL_TREE);
  tree clause_cleanup = nullptr;
  if (!handled_exceptions.empty()) {
    clause_cleanup = handled_exceptions.back().on_exit;
    handled_exceptions.pop_back();
  }
  // The clause's own locals (its parameter among them) are destroyed on the
  // way out before the jump past the statement: ending the contour after
  // that jump would leave their destructors unreachable. The contour marks
  // no block: the clause's block is the one of the level around it.
  expand_end_bindings(getdecls(), 0, 0);
  emit_jump(top_label_entry(&caught_return_label_stack));

  rtx first_leftover = expand_leftover_cleanups();
  // The handler of the object's cleanup is among those just emitted: its
  // trees go with the function, and the entry with them.
  if (clause_cleanup)
    std::erase_if(passing_cleanups, [clause_cleanup](const auto &entry) { return entry.first == clause_cleanup; });
  // An exception escaping the clause is treated as thrown from just after
  // the try statement.
  rtx escape = gen_preserved_label();
  emit_label(escape);
  expand_internal_throw(top_label_entry(&caught_return_label_stack));

  rtx protect_label = pop_label_entry(&false_label_stack);
  emit_label(pop_label_entry(&false_label_stack));

  auto *entry = static_cast<eh_entry *>(xmalloc(sizeof(eh_entry)));
  entry->region_start = protect_label;
  entry->region_end = first_leftover ? first_leftover : escape;
  entry->region_handler = escape;
  entry->region_cleanup = nullptr;
  entry->region_function = current_function_decl;
  enqueue_eh_entry(&eh_table_output_queue, entry);
}

// ---------------------------------------------------------------------------
// throw.

tree build_throw(tree e) {
  if (e == error_mark_node) return e;
  tree t = build1(THROW_EXPR, void_type_node, e);
  TREE_SIDE_EFFECTS(t) = 1;
  TREE_USED(t) = 1;
  return t;
}

void expand_start_function_try_handlers() {
  tree fn = current_function_decl;
  if (DECL_LANG_SPECIFIC(fn) && (DECL_CONSTRUCTOR_P(fn) || destructor_name_p(DECL_ASSEMBLER_NAME(fn))))
    rethrowing_handler_depth = handled_exceptions.size();
}

void expand_end_function_try_handlers() { rethrowing_handler_depth.reset(); }

void forget_open_catch_clauses() {
  handled_exceptions.clear();
  rethrowing_handler_depth.reset();
}

void forget_open_regions() {
  while (eh_entry *entry = dequeue_eh_entry(&ehqueue)) std::free(entry);
  while (eh_entry *entry = pop_eh_entry(&ehstack)) std::free(entry);
}

namespace {

// What "__eh_cleanup" holds for a thrown value of TYPE: the address of the
// destructor of its class (the heap copy has exactly that class), or null.
tree thrown_object_destructor(tree type) {
  type = TYPE_MAIN_VARIANT(type);
  if (TREE_CODE(type) == POINTER_TYPE || !IS_AGGR_TYPE(type) || !TYPE_NEEDS_DESTRUCTOR(type))
    return null_pointer_node;
  tree methods = CLASSTYPE_METHOD_VEC(type);
  tree dtor = methods ? TREE_VEC_ELT(methods, 0) : nullptr;
  if (!dtor || TREE_CODE(dtor) != FUNCTION_DECL) return null_pointer_node;
  mark_addressable(dtor);
  assemble_external(dtor);
  TREE_USED(dtor) = 1;
  return build1(NOP_EXPR, ptr_type_node, build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(dtor)), dtor));
}

}  // namespace

void expand_throw(tree exp) {
  if (!doing_eh(1)) return;
  rtx throw_point = gen_preserved_label();
  emit_label(throw_point);

  if (exp) {
    exp = decay_conversion(exp);
    if (exp == error_mark_node) return;
    tree type_id;
    tree value;
    if (TREE_CODE(TREE_TYPE(exp)) == POINTER_TYPE) {
      type_id = build_eh_type(exp);
      value = build_reinterpret_cast(ptr_type_node, exp);
    } else {
      // The object travels as a copy on the heap.
      tree object = build_new(nullptr, TREE_TYPE(exp), build_tree_list(nullptr, exp), 0);
      if (object == error_mark_node) {
        error("  in thrown expression");
        return;
      }
      // With descriptors the identifier reads the copy's virtual table:
      // the copy is made once, for both words.
      if (flag_rtti) object = save_expr(object);
      type_id = build_eh_type(build_indirect_ref(object, nullptr));
      value = object;
    }
    if (type_id == error_mark_node || value == error_mark_node) return;
    expand_expr(build_modify_expr(saved_throw_type, NOP_EXPR, type_id), const0_rtx, VOIDmode, 0);
    cplus_expand_expr_stmt(build_modify_expr(saved_throw_value, NOP_EXPR, value));
    expand_expr(build_modify_expr(eh_cleanup_variable(), NOP_EXPR, thrown_object_destructor(TREE_TYPE(exp))),
                const0_rtx, VOIDmode, 0);
  } else if (!handled_exceptions.empty()) {
    copy_word(DECL_RTL(saved_throw_type), handled_exceptions.back().type_slot);
    copy_word(DECL_RTL(saved_throw_value), handled_exceptions.back().value_slot);
    copy_word(DECL_RTL(eh_cleanup_variable()), handled_exceptions.back().cleanup_slot);
  }
  do_pending_stack_adjust();
  expand_internal_throw(throw_point);
}

}  // namespace compiler
