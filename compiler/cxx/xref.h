// The cross-reference file (-fxref): beside the assembler output, a text
// file of where each name is declared, referenced, called and assigned, its
// scopes, class members and class hierarchy. Every writer does nothing
// unless the file is being written and the current input file was announced
// by a line marker.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// Starts the file for the source file (its directory's ".NAME.oxref"); a file
// that cannot be created is reported as an error and nothing is written.
void Orv_xref_begin(const char *file);
// Closes the scopes still open and the file; with ect errors (> 0) the file
// is removed. A failed write removes it and is a fatal I/O error.
void Orv_xref_end(int ect);
// Records that the input continues in name (a new file or a return).
void Orv_xref_file(const char *name);
// Opens the scope id and closes it (its record says what kind: prm 2 a
// struct, other nonzero prm the parameters, keep 2 or an enclosing inid an
// inner scope); an id not open is ignored.
void Orv_xref_start_scope(long id);
void Orv_xref_end_scope(long id, long inid, int prm, int keep, int tag_transparent = 0);
// Records a reference to, a declaration of, a call of, an assignment to name
// or decl in fndecl (the file level when null), at the current line.
void Orv_xref_ref(tree fndecl, const char *name);
void Orv_xref_decl(tree fndecl, tree decl);
void Orv_xref_call(tree fndecl, const char *name);
// Records the function fndecl and its parameters (args, else its own).
void Orv_xref_function(tree fndecl, tree args);
void Orv_xref_assign(tree name);
// Records that cls has the base (or friend, frnd) base, public and virtual
// as pub and virt say, and that cls has the member fld.
void Orv_xref_hier(const char *cls, const char *base, int pub, int virt, int frnd);
void Orv_xref_member(tree cls, tree fld);

}  // namespace compiler
