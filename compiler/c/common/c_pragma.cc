// The pragma state machine that the C and C++ lexers feed with the tokens
// of each #pragma line: #pragma pack sets the maximum field alignment and
// #pragma weak records weak symbols for the end of the output.
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/output/varasm.h"

namespace compiler {

void handle_pragma_token(const char *text, tree token) {
  enum pragma_kind { pk_start, pk_done, pk_weak, pk_pack };
  static pragma_state state = ps_start;
  static pragma_kind kind = pk_start;
  static const char *name;
  static const char *value;
  static int align;

  if (!text) {
    if (kind == pk_pack) {
      // The alignment is in bytes and the global in bits: pack(2) sets 16, and pack() sets 0.
      if (state == ps_right)
        maximum_field_alignment = align * 8;
      else
        warning("malformed `#pragma pack'");
    } else if (kind == pk_weak) {
      handle_pragma_weak(state, name, value);
    }
    state = ps_start;
    kind = pk_start;
    return;
  }

  bool identifier = token && TREE_CODE(token) == IDENTIFIER_NODE;
  switch (state) {
    case ps_start:
      if (identifier && !std::strcmp(IDENTIFIER_POINTER(token), "pack")) {
        state = ps_pack;
        kind = pk_pack;
      } else if (identifier && !std::strcmp(IDENTIFIER_POINTER(token), "weak")) {
        state = ps_weak;
        kind = pk_weak;
      } else {
        state = ps_done;
        kind = pk_done;
      }
      break;
    case ps_done:
    case ps_bad:
      break;
    case ps_weak:
      if (identifier) {
        name = IDENTIFIER_POINTER(token);
        state = ps_name;
      } else {
        state = ps_bad;
      }
      break;
    case ps_name:
      // A weak line may stop after the name or go on with = and a second identifier; stopping at
      // the = is malformed.
      state = !std::strcmp(text, "=") ? ps_equals : ps_bad;
      break;
    case ps_equals:
      if (identifier) {
        value = IDENTIFIER_POINTER(token);
        state = ps_value;
      } else {
        state = ps_bad;
      }
      break;
    case ps_value:
      state = ps_bad;
      break;
    case ps_pack:
      state = !std::strcmp(text, "(") ? ps_left : ps_bad;
      break;
    case ps_left:
      // The high word must be zero too, or a huge constant whose low word is 1, 2 or 4 would be
      // accepted.
      if (token && TREE_CODE(token) == INTEGER_CST && TREE_INT_CST_HIGH(token) == 0 &&
          (TREE_INT_CST_LOW(token) == 1 || TREE_INT_CST_LOW(token) == 2 ||
           TREE_INT_CST_LOW(token) == 4)) {
        align = static_cast<int>(TREE_INT_CST_LOW(token));
        state = ps_align;
      } else if (!token && !std::strcmp(text, ")")) {
        align = 0;
        state = ps_right;
      } else {
        state = ps_bad;
      }
      break;
    case ps_align:
      state = !std::strcmp(text, ")") ? ps_right : ps_bad;
      break;
    case ps_right:
      state = ps_bad;
      break;
  }
}

void handle_pragma_weak(pragma_state state, const char *name, const char *value) {
  switch (state) {
    case ps_name:
      add_weak(name, nullptr);
      break;
    case ps_value:
      add_weak(name, value);
      break;
    // handle_pragma_token does not get here with these states, since a weak line has already moved
    // on to ps_weak.
    case ps_start:
    case ps_done:
      break;
    default:
      warning("malformed `#pragma weak'");
      break;
  }
}

}  // namespace compiler
