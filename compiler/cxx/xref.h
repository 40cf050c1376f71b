// The cross-reference file (-fxref): beside the assembler output, a text
// file of where each name is declared, referenced, called and assigned, its
// scopes, class members and class hierarchy. Every writer does nothing
// unless the file is being written and the current input file was announced
// by a line marker.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

void Orv_xref_begin(const char *file);
void Orv_xref_end(int ect);
void Orv_xref_file(const char *name);
void Orv_xref_start_scope(long id);
void Orv_xref_end_scope(long id, long inid, int prm, int keep, int tag_transparent = 0);
void Orv_xref_ref(tree fndecl, const char *name);
void Orv_xref_decl(tree fndecl, tree decl);
void Orv_xref_call(tree fndecl, const char *name);
void Orv_xref_function(tree fndecl, tree args);
void Orv_xref_assign(tree name);
void Orv_xref_hier(const char *cls, const char *base, int pub, int virt, int frnd);
void Orv_xref_member(tree cls, tree fld);

}  // namespace compiler
