// The cross-reference file of -fxref: one text record per declaration,
// reference, call, assignment, scope, class member and base class, written
// beside the assembler output as dir/.NAME.oxref and removed when the
// compilation had errors.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/host/host.h"

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

namespace {

// Writes cross-reference records as the front end reports events, one text line at a time, keeping
// only the announced files, the open scopes and the last fields written. Orv_xref_file() must
// announce a file before events in it can be recorded: the writers look up the current input, or a
// member's own file, among the announced ones and write nothing when it is missing. A file or
// function equal to the last one written is shortened to "*", so a record can be read only after
// those before it. Scopes form a stack and get their record on closing. Orv_xref_end() closes the
// stream and installs or discards the result.
struct xref_file_entry {
  std::string name;     // as given
  std::string outname;  // with the working directory in front
  xref_file_entry *next;
};

// One open scope, created by Orv_xref_start_scope() and deleted by Orv_xref_end_scope(). Its file
// points into all_files, so scopes must be closed before those entries are deleted.
struct xref_scope {
  long gid;  // the caller's identity of the scope
  int lid;   // its number
  xref_file_entry *file;
  int start;
  xref_scope *outer;
};

// Set from Orv_xref_begin() to Orv_xref_end(), and cleared early when the file can't be created.
// It can be true while xref_file is still null, when the source is standard input and no file name
// has arrived yet.
bool doing_xref;
FILE *xref_file;
std::string xref_name;
// Owns the announced files, newest first.
xref_file_entry *all_files;
xref_scope *cur_scope;
int scope_ctr;
// The state behind the "*" shorthand. It must match the last record really written, so it changes
// only together with output.
xref_file_entry *last_file;
tree last_fndecl;
const char *wd_name;
// Makes getpwd() run once, even if it returned null.
bool wd_known;

// Compares the names as given, so "a.h" and "./a.h" are two different files here.
xref_file_entry *find_file(const char *name) {
  if (!name) return nullptr;
  for (xref_file_entry *xf = all_files; xf; xf = xf->next)
    if (xf->name == name) return xf;
  return nullptr;
}

// The file field: "*" for the file of the last file field.
std::string file_field(xref_file_entry *xf) {
  if (xf == last_file) return "*";
  // This changes state: call it only when a record will certainly be written, or a later "*" would
  // refer to a file that the reader never saw.
  last_file = xf;
  return xf->outname;
}

// Blanks of operator and conversion names become 0x1E.
std::string without_blanks(const char *name) {
  // The records separate their fields by blanks, so "operator new" must be joined to stay one
  // field. A null name gives an empty string.
  std::string s = name ? name : "";
  for (char &c : s)
    if (c == ' ') c = '\x1e';
  return s;
}

// The function field: "*" for the function of the last function field,
// "*TOP*" for file scope after a function.
std::string function_field(tree fndecl) {
  // Two references in f followed by two at file scope give "f", "*", "*TOP*", "*".
  if (!fndecl) {
    if (!last_fndecl) return "*";
    last_fndecl = nullptr;
    return "*TOP*";
  }
  if (fndecl == last_fndecl) return "*";
  last_fndecl = fndecl;
  return without_blanks(lang_printable_name(fndecl));
}

// Where events of the current input are written: null unless the file is
// being written and the current input file was announced.
xref_file_entry *current_file() {
  if (!doing_xref || !xref_file) return nullptr;
  return find_file(input_filename);
}

void open_xref_file(const char *file) {
  const char *slash = std::strrchr(file, '/');
  // The directory keeps its slash: "dir/foo.cc" gives "dir/.foo.cc.oxref", and "foo.cc" gives
  // ".foo.cc.oxref".
  if (slash)
    xref_name = std::string(file, static_cast<size_t>(slash + 1 - file)) + "." + (slash + 1) + ".oxref";
  else
    xref_name = std::string(".") + file + ".oxref";
  // Written beside the file of its name, which it replaces only at the end
  // of a run without errors.
  xref_file = host::open_output(xref_name.c_str(), "w");
  if (!xref_file) {
    error("Can't create cross-reference file `%s'", xref_name.c_str());
    // Turns every later call into a no-op, so the error is reported once and the compilation goes
    // on.
    doing_xref = false;
  }
}

// The type text with its trailing const and final parameter list cut down.
std::string simplify_type(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.pop_back();
  if (s.size() > 7 && s.compare(s.size() - 5, 5, "const") == 0) s.erase(s.size() - 5);
  if (s.empty() || s.back() != ')') return s;
  // The final parenthesised group.
  long depth = 0;
  // Signed, so that the scan can run past the first character: -1 means that no matching
  // parenthesis was found, and the text is returned as it stands.
  long i = static_cast<long>(s.size()) - 1;
  for (; i >= 0; i--) {
    if (s[i] == ')') depth++;
    if (s[i] == '(' && --depth == 0) break;
  }
  if (i < 0) return s;
  // "int (*)(int, char)" becomes "int (*)()". The group before it ends in '*' and so is kept.
  s.erase(static_cast<size_t>(i));
  s += "()";
  if (i == 0 || s[i - 1] != ')') return s;
  // The group before it, judged by the character inside its closing one.
  const long close = i - 1;
  if (close < 1) return s;
  const char inside = s[close - 1];
  // An empty group in front already stands for the parameter list, so the second one is dropped:
  // "int ()(char)" was cut to "int ()()" and ends as "int ()".
  if (inside == '(') {
    s.erase(static_cast<size_t>(close + 1));
  } else if (inside == ':') {
    // A group ending in ':' holds a class qualifier. "int (A::)(int)" is now "int (A::)()"; the
    // scan finds the '(' that opens "(A::)" and everything from there becomes "()", giving "int
    // ()".
    depth = 0;
    long j = close;
    for (; j >= 0; j--) {
      if (s[j] == ')') depth++;
      if (s[j] == '(' && --depth == 0) break;
    }
    if (j >= 0) {
      s.erase(static_cast<size_t>(j));
      s += "()";
    }
  }
  return s;
}

// The cross-reference kind of the declaration *DECL in function FNDECL (null
// at file level), as the cross-reference file writes it (TYPEDEF, FIELD,
// CONST, EXTERN, AUTO, CLASSID, FUNCTEMP...).  For a class, union or
// enumeration type *DECL is replaced by the type's name.
const char *decl_kind(tree fndecl, tree *decl) {
  tree d = *decl;
  switch (TREE_CODE(d)) {
    case TYPE_DECL: return "TYPEDEF";
    case FIELD_DECL: return "FIELD";
    case PARM_DECL: return "PARAM";
    case CONST_DECL: return "CONST";
    case LABEL_DECL: return "LABEL";
    case VAR_DECL:
      // At file level "static const int n = 5;" is a CONST. The same line inside a function, or an
      // object of BLKmode, falls through to the storage tests and gives STATIC.
      if (!fndecl && TREE_READONLY(d) && TREE_STATIC(d) && DECL_INITIAL(d) && !TREE_PUBLIC(d) &&
          !DECL_EXTERNAL(d) && DECL_MODE(d) != BLKmode)
        return "CONST";
      // Tested before TREE_PUBLIC, since an external declaration can be public too and would
      // otherwise be listed as a definition.
      if (DECL_EXTERNAL(d)) return "EXTERN";
      if (TREE_PUBLIC(d)) return "EXTDEF";
      if (TREE_STATIC(d)) return "STATIC";
      if (DECL_REGISTER(d)) return "REGISTER";
      return "AUTO";
    case FUNCTION_DECL:
      if (DECL_EXTERNAL(d)) return "EXTERN";
      if (TREE_PUBLIC(d)) return "EFUNCTION";
      return "SFUNCTION";
    case UNION_TYPE:
      *decl = TYPE_NAME(d);
      return "UNIONID";
    case RECORD_TYPE: {
      // TYPE_LANG_SPECIFIC is tested first because the class flags are read through it. A type
      // without it is a plain STRUCTID.
      const char *kind = TYPE_LANG_SPECIFIC(d) && CLASSTYPE_DECLARED_CLASS(d) ? "CLASSID"
                         : TYPE_LANG_SPECIFIC(d) && IS_SIGNATURE(d)       ? "SIGNATUREID"
                                                                           : "STRUCTID";
      *decl = TYPE_NAME(d);
      return kind;
    }
    case ENUMERAL_TYPE:
      *decl = TYPE_NAME(d);
      return "ENUMID";
    default:
      if (TREE_CODE(d) == TEMPLATE_DECL) {
        tree result = DECL_RESULT(d);
        // A template without a result declaration is a class template; otherwise the result's code
        // tells functions from variables.
        if (!result) return "CLASSTEMP";
        if (TREE_CODE(result) == FUNCTION_DECL) return "FUNCTEMP";
        if (TREE_CODE(result) == VAR_DECL) return "VARTEMP";
        my_friendly_abort(358);
      }
      return "UNKNOWN";
  }
}

// Prefers the assembler name of a declaration, which keeps overloaded functions apart. Returns
// null for something unnamed, and the caller then writes no record.
const char *decl_name_text(tree decl) {
  if (TREE_CODE_CLASS(TREE_CODE(decl)) == 'd' && DECL_ASSEMBLER_NAME(decl))
    return IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl));
  tree name = TREE_CODE_CLASS(TREE_CODE(decl)) == 'd' ? DECL_NAME(decl) : TYPE_NAME(decl);
  // TYPE_NAME can be a TYPE_DECL instead of an identifier, so one more step is needed to reach the
  // name.
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name ? IDENTIFIER_POINTER(name) : nullptr;
}

// Walks down the left side of an assignment to the names in it and writes an ASG record for each
// one found. Codes that it doesn't handle write nothing.
void assign_record(xref_file_entry *xf, tree name) {
  if (!name) return;
  const char *text = nullptr;
  switch (TREE_CODE(name)) {
    case IDENTIFIER_NODE:
      text = IDENTIFIER_POINTER(name);
      break;
    case VAR_DECL:
      if (DECL_NAME(name)) text = IDENTIFIER_POINTER(DECL_NAME(name));
      break;
    case COMPONENT_REF:
      // The object comes first, then the member: with an identifier f as second operand, s.f gives
      // a record for s and one for f.
      assign_record(xf, TREE_OPERAND(name, 0));
      assign_record(xf, TREE_OPERAND(name, 1));
      return;
    case INDIRECT_REF:
    case ARRAY_REF:
    case BUFFER_REF:
      // Only the array or pointer is followed; the names in an index are not assigned to.
      assign_record(xf, TREE_OPERAND(name, 0));
      return;
    case COMPOUND_EXPR:
      // The value of a comma expression is its second operand, so that is what is assigned.
      assign_record(xf, TREE_OPERAND(name, 1));
      return;
    default:
      if (TREE_CODE(name) == CP_OFFSET_REF) assign_record(xf, TREE_OPERAND(name, 0));
      return;
  }
  if (!text) return;
  // Taken only after the check for a name, because file_field() changes last_file.
  const std::string file = file_field(xf);
  std::fprintf(xref_file, "ASG %s %d %s\n", file.c_str(), lineno, text);
}

}  // namespace

void Orv_xref_begin(const char *file) {
  doing_xref = true;
  // For standard input there is no name to derive the output from; the first Orv_xref_file() call
  // opens the file instead.
  if (file && std::strcmp(file, "-") != 0) {
    open_xref_file(file);
    Orv_xref_file(file);
  }
}

void Orv_xref_end(int ect) {
  if (!doing_xref) return;
  while (cur_scope) Orv_xref_end_scope(cur_scope->gid, 0, 0, 0);
  // Cleared only after the scopes are closed: current_file() returns null once this is false, and
  // their records would be lost.
  doing_xref = false;
  if (!xref_file) return;
  bool lost = !host::close_written_stream(xref_file);
  // Saved at once, since the deletions and the discard below can change errno before the error is
  // reported.
  int why = errno;
  xref_file = nullptr;
  while (all_files) {
    xref_file_entry *next = all_files->next;
    delete all_files;
    all_files = next;
  }
  // Both would otherwise outlast what they refer to: the entries have just been deleted, and a new
  // file must not begin with a "*" that refers to this one.
  last_file = nullptr;
  last_fndecl = nullptr;
  // A run with errors, or a file that could not be written whole, leaves
  // the file of that name as it was.
  if (ect > 0 || lost) host::discard_output(xref_name.c_str());
  if (lost) {
    errno = why;
    fatal_io_error(xref_name.c_str());
  }
  if (ect == 0 && !host::install_output(xref_name.c_str())) fatal_io_error(xref_name.c_str());
}

void Orv_xref_file(const char *name) {
  if (!doing_xref || !name) return;
  if (!xref_file) {
    open_xref_file(name);
    if (!doing_xref) return;
  }
  // An empty list means that this is the first file, so the RESET record opens the output.
  if (!all_files) std::fprintf(xref_file, "SCP * 0 0 0 0 RESET\n");
  // Returning to a known file writes nothing here. If last_file is a different file, the next
  // record names this one in full.
  if (find_file(name)) return;
  if (!wd_known) {
    wd_known = true;
    wd_name = getpwd();
  }
  auto *xf = new xref_file_entry;
  xf->name = name;
  // In directory "/src", "a.cc" becomes "/src/a.cc", while "/usr/x.h" stays as it is.
  xf->outname = name[0] == '/' || !wd_name ? std::string(name) : std::string(wd_name) + "/" + name;
  xf->next = all_files;
  all_files = xf;
  std::fprintf(xref_file, "FIL %s %s 0\n", xf->outname.c_str(), wd_name ? wd_name : ".");
  // The FIL record has just named the file, so the next record in it can use "*". Clearing the
  // function makes the next one be written in full.
  last_file = xf;
  last_fndecl = nullptr;
}

void Orv_xref_start_scope(long id) {
  xref_file_entry *xf = current_file();
  if (!xf) return;
  auto *xs = new xref_scope;
  xs->gid = id;
  // Numbers start at 1 and are not reused; 0 in a record means no scope.
  xs->lid = ++scope_ctr;
  xs->file = xf;
  xs->start = lineno > 0 ? lineno : 1;
  xs->outer = cur_scope;
  cur_scope = xs;
}

void Orv_xref_end_scope(long id, long inid, int prm, int keep, int) {
  if (!current_file()) return;
  // Searches from the innermost scope outwards, so of two open scopes with the same id the inner
  // one is closed.
  xref_scope *xs = cur_scope;
  while (xs && xs->gid != id) xs = xs->outer;
  if (!xs) return;
  int lid = 0;
  if (inid != 0) {
    xref_scope *inxs = cur_scope;
    while (inxs && inxs->gid != inid) inxs = inxs->outer;
    if (!inxs) return;
    lid = inxs->lid;
  }
  // The order decides: prm 1 with keep 2 gives "ARGS", as keep counts only when prm is 0.
  const char *stype = prm == 2 ? "SUE" : prm != 0 ? "ARGS" : (keep == 2 || inid != 0) ? "INTERN" : "EXTERN";
  // Names the file in which the scope was opened, which need not be the current one, although the
  // end line is the current line.
  const std::string file = file_field(xs->file);
  std::fprintf(xref_file, "SCP %s %d %d %d %d %s\n", file.c_str(), xs->start, lineno, xs->lid, lid,
               stype);
  // The scope need not be the innermost. Going through the links removes it from the head or the
  // middle alike and leaves the scopes inside it open.
  for (xref_scope **link = &cur_scope; *link; link = &(*link)->outer)
    if (*link == xs) {
      *link = xs->outer;
      break;
    }
  delete xs;
}

void Orv_xref_ref(tree fndecl, const char *name) {
  xref_file_entry *xf = current_file();
  if (!xf) return;
  const std::string file = file_field(xf);
  const std::string function = function_field(fndecl);
  std::fprintf(xref_file, "REF %s %d %s %s\n", file.c_str(), lineno, function.c_str(), name);
}

void Orv_xref_decl(tree fndecl, tree decl) {
  xref_file_entry *xf = current_file();
  if (!xf || !decl) return;
  const char *kind = decl_kind(fndecl, &decl);
  // decl_kind() replaces a type by its name, which is null for an unnamed type.
  if (!decl) return;
  const char *name = decl_name_text(decl);
  if (!name) return;

  const bool own_position = !std::strcmp(kind, "UNIONID") || !std::strcmp(kind, "CLASSID") ||
                            !std::strcmp(kind, "STRUCTID") || !std::strcmp(kind, "SIGNATUREID") ||
                            !std::strcmp(kind, "ENUMID") || !std::strcmp(kind, "CLASSTEMP") ||
                            !std::strcmp(kind, "FUNCTEMP") || !std::strcmp(kind, "VARTEMP");
  int line = lineno;
  if (own_position && TREE_CODE_CLASS(TREE_CODE(decl)) == 'd' && DECL_SOURCE_LINE(decl) > 0)
    if (xref_file_entry *own = find_file(DECL_SOURCE_FILE(decl))) {
      xf = own;
      line = DECL_SOURCE_LINE(decl);
    }
  const std::string type = simplify_type(TREE_TYPE(decl) ? type_as_string(TREE_TYPE(decl), 0) : "");
  const int scope = cur_scope ? cur_scope->lid : 0;
  // A struct S gives a STRUCTID and then a CLASSID record. The second has "*" for file and
  // function, because the first has just written both.
  for (int copy = 0; copy < 2; copy++) {
    const std::string file = file_field(xf);
    const std::string function = function_field(fndecl);
    std::fprintf(xref_file, "DCL %s %d %s %d %s %s %s\n", file.c_str(), line, name, scope, kind,
                 function.c_str(), type.c_str());
    // A struct, union or signature is also listed as a class.
    if (std::strcmp(kind, "STRUCTID") && std::strcmp(kind, "UNIONID") &&
        std::strcmp(kind, "SIGNATUREID"))
      break;
    kind = "CLASSID";
  }
}

void Orv_xref_call(tree fndecl, const char *name) {
  xref_file_entry *xf = current_file();
  if (!xf) return;
  const std::string s = without_blanks(name);
  // Names containing "__" get a REF record as well. It goes out first, so the CAL record after it
  // has "*" in both fields.
  if (s.find("__") != std::string::npos) Orv_xref_ref(fndecl, s.c_str());
  const std::string file = file_field(xf);
  const std::string function = function_field(fndecl);
  std::fprintf(xref_file, "CAL %s %d %s %s\n", file.c_str(), lineno, function.c_str(), s.c_str());
}

void Orv_xref_function(tree fndecl, tree args) {
  xref_file_entry *xf = current_file();
  if (!xf) return;
  if (!args) args = DECL_ARGUMENTS(fndecl);
  // The function itself is declared at file level and its parameters inside it, so the function
  // field changes between the two. The PRC record comes last.
  Orv_xref_decl(nullptr, fndecl);
  int count = 0;
  std::string names;
  for (tree arg = args; arg; arg = TREE_CHAIN(arg)) {
    Orv_xref_decl(fndecl, arg);
    const char *name = nullptr;
    if (TREE_CODE_CLASS(TREE_CODE(arg)) == 'd') {
      if (DECL_ASSEMBLER_NAME(arg))
        name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(arg));
      else if (DECL_NAME(arg))
        name = IDENTIFIER_POINTER(DECL_NAME(arg));
    }
    // Parameters a, b and an unnamed one give count 3 and the list "a,b,?"; the "?" keeps the
    // positions right.
    if (count++) names += ",";
    names += name ? name : "?";
  }
  const std::string file = file_field(xf);
  const std::string function = function_field(fndecl);
  std::fprintf(xref_file, "PRC %s %d %s %d %d %s\n", file.c_str(), lineno, function.c_str(),
               cur_scope ? cur_scope->lid : 0, count, names.c_str());
}

void Orv_xref_assign(tree name) {
  if (xref_file_entry *xf = current_file()) assign_record(xf, name);
}

void Orv_xref_hier(const char *cls, const char *base, int pub, int virt, int frnd) {
  xref_file_entry *xf = current_file();
  if (!xf) return;
  const std::string file = file_field(xf);
  std::fprintf(xref_file, "HIE %s %d %s %s %d %d %d\n", file.c_str(), lineno, cls, base, pub, virt,
               frnd);
}

void Orv_xref_member(tree cls, tree fld) {
  if (!doing_xref || !xref_file) return;
  // Uses the file that declares the member, not the current input, to match the line number taken
  // from the same declaration.
  xref_file_entry *xf = find_file(DECL_SOURCE_FILE(fld));
  if (!xf) return;
  const bool function = TREE_CODE(fld) == FUNCTION_DECL;
  // The friend, static, pure and const flags of a function are read through this pointer, so it
  // must be tested before each of them.
  const bool has_lang = DECL_LANG_SPECIFIC(fld) != nullptr;
  const char *access = TREE_PRIVATE(fld) ? "PRIVATE" : TREE_PROTECTED(fld) ? "PROTECTED" : "PUBLIC";
  const int is_data = !function;
  const int is_inline = function && DECL_INLINE(fld);
  const int is_friend = function && has_lang && DECL_FRIEND_P(fld);
  const int is_virtual = function && DECL_VINDEX(fld) != nullptr;
  const int is_static = function ? has_lang && DECL_STATIC_FUNCTION_P(fld) : TREE_STATIC(fld);
  const int is_pure = function && has_lang && DECL_ABSTRACT_VIRTUAL_P(fld);
  const int is_const = TREE_CODE(fld) == CONST_DECL || (function && has_lang && DECL_CONST_MEMFUNC_P(fld));
  const char *member = DECL_NAME(fld) ? IDENTIFIER_POINTER(DECL_NAME(fld)) : "?";
  const std::string file = file_field(xf);
  // The flags come in the order data, inline, friend, virtual, static, pure, const: a public
  // "virtual int f() const = 0;" ends in "PUBLIC 0 0 0 1 0 1 1".
  std::fprintf(xref_file, "MEM %s %d %s %s %s %d %d %d %d %d %d %d\n", file.c_str(),
               DECL_SOURCE_LINE(fld), IDENTIFIER_POINTER(cls), member, access, is_data, is_inline,
               is_friend, is_virtual, is_static, is_pure, is_const);
}

}  // namespace compiler
