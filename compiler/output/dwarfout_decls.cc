// The DWARF traversal: which entries a top-level declaration gives, in which
// order and under which parent; the types put off until their scope is
// written; the name-lookup and address-range entries; and the code labels
// the final pass asks for at function bodies, blocks and code labels.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/dwarfout.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

tree dwarf_last_decl;
tree fake_containing_scope;

namespace {

unsigned next_pubname_number;
tree *pending_types_list;
unsigned pending_types;
unsigned pending_types_allocated;
int finalizing;

void output_decl(tree decl, tree containing_scope);
void output_type(tree type, tree containing_scope);

int type_ok_for_scope(tree type, tree scope) {
  if (is_tagged_type(type)) return TYPE_CONTEXT(type) == scope;
  return !scope || TREE_CODE_CLASS(TREE_CODE(scope)) != 't' || !is_tagged_type(scope);
}

void pend_type(tree type) {
  if (pending_types == pending_types_allocated) {
    pending_types_allocated += 64;
    pending_types_list = static_cast<tree *>(xrealloc(pending_types_list, pending_types_allocated * sizeof(tree)));
  }
  pending_types_list[pending_types++] = type;
  TREE_ASM_WRITTEN(type) = 1;
}

void output_pending_types_for_scope(tree scope) {
  unsigned i = 0;
  while (i < pending_types) {
    tree type = pending_types_list[i];
    if (type_ok_for_scope(type, scope)) {
      std::memmove(pending_types_list + i, pending_types_list + i + 1, (pending_types - i - 1) * sizeof(tree));
      pending_types--;
      TREE_ASM_WRITTEN(type) = 0;
      output_type(type, scope);
    } else {
      i++;
    }
  }
}

void output_formal_types(tree function_type) {
  tree first = TYPE_ARG_TYPES(function_type);
  tree link = first;
  if (TREE_CODE(function_type) == METHOD_TYPE && link) link = TREE_CHAIN(link);
  bool ended_at_void = false;
  for (; link; link = TREE_CHAIN(link)) {
    tree t = TREE_VALUE(link);
    if (t == void_type_node) {
      ended_at_void = true;
      break;
    }
    output_die(output_formal_parameter_die, t);
  }
  if (!ended_at_void) output_die(output_unspecified_parameters_die, function_type);
  for (link = first; link; link = TREE_CHAIN(link)) {
    tree t = TREE_VALUE(link);
    if (t == void_type_node) break;
    output_type(t, function_type);
  }
}

// Writes the entries describing TYPE (its main variant) and the types it is
// built from, once (TREE_ASM_WRITTEN), in CONTAINING_SCOPE: a type that
// belongs to another scope is put on the pending list instead, and an
// incomplete tagged type at file scope waits unless finalizing. Records and
// unions are followed by their members. A type code the traversal does not
// know is an internal error (dwarf_botch).
void output_type(tree type, tree containing_scope) {
  if (!type || TREE_CODE(type) == ERROR_MARK) return;
  type = type_main_variant(type);
  if (TREE_ASM_WRITTEN(type)) return;
  if (!type_ok_for_scope(type, containing_scope)) {
    pend_type(type);
    return;
  }
  switch (TREE_CODE(type)) {
    case VOID_TYPE:
    case INTEGER_TYPE:
    case REAL_TYPE:
    case COMPLEX_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
    case LANG_TYPE: break;
    case POINTER_TYPE:
    case REFERENCE_TYPE: output_type(TREE_TYPE(type), containing_scope); break;
    case OFFSET_TYPE:
      output_type(TYPE_OFFSET_BASETYPE(type), containing_scope);
      output_type(TREE_TYPE(type), containing_scope);
      output_die(output_ptr_to_mbr_type_die, type);
      break;
    case SET_TYPE:
      output_type(TYPE_DOMAIN(type), containing_scope);
      output_die(output_set_type_die, type);
      break;
    case FUNCTION_TYPE:
    case METHOD_TYPE:
      output_type(TREE_TYPE(type), containing_scope);
      output_die(output_subroutine_type_die, type);
      output_formal_types(type);
      end_sibling_chain();
      break;
    case ARRAY_TYPE:
      if (TYPE_STRING_FLAG(type) && TREE_CODE(TREE_TYPE(type)) == CHAR_TYPE) {
        output_type(TREE_TYPE(type), containing_scope);
        output_die(output_string_type_die, type);
      } else {
        tree element = type;
        while (TREE_CODE(element) == ARRAY_TYPE) element = TREE_TYPE(element);
        output_type(element, containing_scope);
        output_die(output_array_type_die, type);
      }
      break;
    case ENUMERAL_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      // An incomplete tagged type at file scope waits for its definition
      // or for the end-of-file sweep.
      if (!TYPE_SIZE(type) && !TYPE_CONTEXT(type) && !finalizing) return;
      TREE_ASM_WRITTEN(type) = 1;
      if (TREE_CODE(type) == ENUMERAL_TYPE) {
        output_die(output_enumeration_type_die, type);
        return;
      }
      output_die(TREE_CODE(type) == RECORD_TYPE ? output_structure_type_die : output_union_type_die, type);
      if (TYPE_SIZE(type)) {
        for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) output_decl(field, type);
        output_pending_types_for_scope(type);
        end_sibling_chain();
      }
      break;
    default: dwarf_botch("a type the traversal does not know");
  }
  TREE_ASM_WRITTEN(type) = 1;
}

void output_tagged_type_instantiation(tree type) {
  if (!type || TREE_CODE(type) == ERROR_MARK) return;
  if (type != type_main_variant(type)) fatal("%s", "assertion failed: type == type_main_variant (type)");
  if (!TREE_ASM_WRITTEN(type)) fatal("%s", "assertion failed: TREE_ASM_WRITTEN (type)");
  switch (TREE_CODE(type)) {
    case ENUMERAL_TYPE: output_die(output_inlined_enumeration_type_die, type); break;
    case RECORD_TYPE: output_die(output_inlined_structure_type_die, type); break;
    case UNION_TYPE:
    case QUAL_UNION_TYPE: output_die(output_inlined_union_type_die, type); break;
    default: dwarf_botch("an inlined type that is not a tagged type");
  }
}

int is_body_block(tree block) {
  tree outer = BLOCK_SUPERCONTEXT(block);
  if (outer && TREE_CODE(outer) == BLOCK) {
    tree context = BLOCK_SUPERCONTEXT(outer);
    if (context && TREE_CODE(context) == FUNCTION_DECL) return 1;
  }
  return 0;
}

void output_decls_for_scope(tree block);

void output_block(tree block) {
  if (!block || !TREE_USED(block)) return;
  tree origin = block_ultimate_origin(block);
  bool entry;
  bool inlined = origin && TREE_CODE(origin) == FUNCTION_DECL;
  if (inlined) {
    entry = true;
  } else if (origin && TREE_CODE(origin) == BLOCK && is_body_block(origin)) {
    entry = false;
  } else if (debug_info_level >= DINFO_LEVEL_NORMAL) {
    entry = BLOCK_VARS(block) != nullptr;
  } else {
    entry = false;
    for (tree d = BLOCK_VARS(block); d; d = TREE_CHAIN(d))
      if (TREE_CODE(d) == FUNCTION_DECL && DECL_INITIAL(d)) entry = true;
  }
  if (entry) {
    output_die(inlined ? output_inlined_subroutine_die : output_lexical_block_die, block);
    output_decls_for_scope(block);
    end_sibling_chain();
  } else {
    output_decls_for_scope(block);
  }
}

void output_decls_for_scope(tree block) {
  if (!block || !TREE_USED(block)) return;
  if (!BLOCK_ABSTRACT(block)) dwarf_next_block_number++;
  for (tree d = BLOCK_VARS(block); d; d = TREE_CHAIN(d)) output_decl(d, block);
  output_pending_types_for_scope(block);
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub)) output_block(sub);
}

// Writes the entry of DECL in CONTAINING_SCOPE with the types it needs:
// functions with their parameters, local declarations and blocks, labels
// (normal level and up), typedefs, variables (not at the terse level),
// parameters and named fields. Ignored declarations, anonymous aggregates
// and nested functions saved for inlining (described on their own) are
// skipped; public functions and variables get a pubname label. An unknown
// declaration code is an internal error.
void output_decl(tree decl, tree containing_scope) {
  dwarf_last_decl = decl;
  if (TREE_CODE(decl) == ERROR_MARK) return;
  tree type = TREE_TYPE(decl);
  if (type && (TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE)) {
    if (!DECL_NAME(decl) && !TYPE_NAME(type)) return;
    if (TYPE_FIELDS(type) && TREE_CODE(TYPE_FIELDS(type)) == ERROR_MARK) return;
  }
  if (DECL_IGNORED_P(decl) && TREE_CODE(decl) != FUNCTION_DECL) return;

  switch (TREE_CODE(decl)) {
    case FUNCTION_DECL: {
      if (!DECL_INITIAL(decl)) return;
      // A nested function saved for inlining is described on its own: its
      // abstract instance when it was saved, its concrete one when (if
      // ever) it is compiled out of line. Inside its parent its blocks carry
      // no labels, and once compiled its variables' RTL is gone with its
      // storage.
      if (!DECL_ABSTRACT(decl) && DECL_SAVED_INSNS(decl) && decl_function_context(decl)) return;
      output_type(TREE_TYPE(type), containing_scope);
      if (TREE_PUBLIC(decl)) assemble_label(fmt(".L_P%u", next_pubname_number++).c_str());
      output_die(TREE_PUBLIC(decl) || DECL_EXTERNAL(decl) ? output_global_subroutine_die : output_local_subroutine_die,
                 decl);
      for (tree parm = DECL_ARGUMENTS(decl); parm; parm = TREE_CHAIN(parm)) {
        if (TREE_CODE(parm) != PARM_DECL) continue;
        if (DECL_NAME(parm) && std::strcmp(IDENTIFIER_POINTER(DECL_NAME(parm)), "__builtin_va_alist") == 0)
          output_die(output_unspecified_parameters_die, decl);
        else
          output_decl(parm, fake_containing_scope);
      }
      output_pending_types_for_scope(decl);
      tree args = TYPE_ARG_TYPES(type);
      if (args) {
        tree last = args;
        while (TREE_CHAIN(last)) last = TREE_CHAIN(last);
        if (TREE_VALUE(last) != void_type_node) output_die(output_unspecified_parameters_die, decl);
      }
      tree outer = DECL_INITIAL(decl);
      if (outer && TREE_CODE(outer) != ERROR_MARK) {
        for (tree d = BLOCK_VARS(outer); d; d = TREE_CHAIN(d)) output_decl(d, outer);
        output_decls_for_scope(BLOCK_SUBBLOCKS(outer));
        output_pending_types_for_scope(decl);
      }
      end_sibling_chain();
      break;
    }
    case LABEL_DECL:
      if (debug_info_level >= DINFO_LEVEL_NORMAL) output_die(output_label_die, decl);
      break;
    case CONST_DECL: break;
    case TYPE_DECL:
      if (debug_info_level <= DINFO_LEVEL_TERSE && (DECL_NAME(decl) || TYPE_SIZE(type))) return;
      if (!DECL_NAME(decl) && DECL_ABSTRACT_ORIGIN(decl)) {
        output_tagged_type_instantiation(type);
        return;
      }
      output_type(type, containing_scope);
      if (DECL_NAME(decl)) output_die(output_typedef_die, decl);
      break;
    case VAR_DECL: {
      if (DECL_EXTERNAL(decl) && !TREE_PUBLIC(decl)) return;
      if (debug_info_level <= DINFO_LEVEL_TERSE) return;
      output_type(type, containing_scope);
      if (TREE_PUBLIC(decl) && !DECL_ABSTRACT(decl)) assemble_label(fmt(".L_P%u", next_pubname_number++).c_str());
      tree origin = decl_ultimate_origin(decl);
      if (origin && TREE_CODE(origin) == PARM_DECL)
        output_die(output_formal_parameter_die, decl);
      else if (TREE_PUBLIC(decl) || DECL_EXTERNAL(decl))
        output_die(output_global_variable_die, decl);
      else
        output_die(output_local_variable_die, decl);
      break;
    }
    case PARM_DECL:
      output_type(type, containing_scope);
      output_die(output_formal_parameter_die, decl);
      break;
    case FIELD_DECL:
      if (!DECL_NAME(decl)) return;
      output_type(member_declared_type(decl), containing_scope);
      output_die(output_member_die, decl);
      break;
    default: dwarf_botch("a declaration the traversal does not know");
  }
}

void pubname_entry(tree decl) {
  dw_section_open(".debug_pubnames");
  dw_address(fmt(".L_P%u", next_pubname_number).c_str());
  dw_string(IDENTIFIER_POINTER(DECL_NAME(decl)));
  dw_section_close();
}

}  // namespace

void dwarfout_traversal_init() {
  pending_types_allocated = 64;
  pending_types_list = static_cast<tree *>(xmalloc(64 * sizeof(tree)));
  pending_types = 0;
  fake_containing_scope = make_node(RECORD_TYPE);
}

// Writes the debugging entries of the file-scope declaration DECL into
// .debug (with SET_FINALIZING for the end-of-file sweep of incomplete
// types), together with its public-name entry and, for an uninitialized
// public variable, its address range, from the normal level on. Builtins,
// undefined functions, unused externals and fundamental typedefs write
// nothing. An ignored function definition or types left pending are
// internal errors.
void dwarfout_file_scope_decl(tree decl, int set_finalizing) {
  if (TREE_CODE(decl) == ERROR_MARK) return;
  if (DECL_IGNORED_P(decl)) {
    if (TREE_CODE(decl) == FUNCTION_DECL && DECL_INITIAL(decl))
      dwarf_botch("an ignored function definition");
    return;
  }
  // Name-lookup and address-range entries belong to the sections whose
  // frames exist from the normal level on; the terse level writes neither.
  bool frames = debug_info_level >= DINFO_LEVEL_NORMAL;
  switch (TREE_CODE(decl)) {
    case FUNCTION_DECL:
      if (DECL_EXTERNAL(decl) && DECL_FUNCTION_CODE(decl)) return;
      if (!DECL_INITIAL(decl)) return;
      if (frames && TREE_PUBLIC(decl) && !DECL_EXTERNAL(decl) && !DECL_ABSTRACT(decl)) pubname_entry(decl);
      break;
    case VAR_DECL:
      if (DECL_EXTERNAL(decl) && !TREE_USED(decl)) return;
      if (TREE_PUBLIC(decl) && !DECL_EXTERNAL(decl) && DECL_RTL(decl) && GET_CODE(DECL_RTL(decl)) == MEM &&
          !DECL_ABSTRACT(decl) && frames) {
        pubname_entry(decl);
        if (!DECL_INITIAL(decl)) {
          dw_section_open(".debug_aranges");
          dw_address(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)));
          dw_data4(static_cast<unsigned>(int_size_in_bytes(TREE_TYPE(decl))), nullptr);
          dw_section_close();
        }
      }
      if (!frames) return;
      break;
    case TYPE_DECL:
      if (DECL_SOURCE_LINE(decl) == 0 && type_is_fundamental(TREE_TYPE(decl))) return;
      if (!frames && (DECL_NAME(decl) || TYPE_SIZE(TREE_TYPE(decl)))) return;
      break;
    default: return;
  }

  dw_section_open(".debug");
  finalizing = set_finalizing;
  output_decl(decl, nullptr);
  output_pending_types_for_scope(nullptr);
  if (pending_types != 0) fatal("%s", "assertion failed: pending_types == 0");
  dw_section_close();

  if (TREE_CODE(decl) == FUNCTION_DECL && DECL_INITIAL(decl)) current_funcdef_number++;
}

}  // namespace compiler
