// Forward declarations of the compiler's two central data structures and of
// the machine mode, so that headers can name them without including each
// other.
#pragma once

namespace compiler {

struct tree_node;
using tree = tree_node *;
struct rtx_def;
using rtx = rtx_def *;
struct rtvec_def;
using rtvec = rtvec_def *;
// The modes themselves are listed in compiler/core/rtl.h.
enum machine_mode : unsigned char;

}  // namespace compiler
