// The value of a linker-script token or grammar symbol.
#pragma once

namespace linker {

struct expr_node;

// The qualifiers of a program header: FILEHDR, PHDRS, AT (...), FLAGS (...).
struct phdr_qualifiers {
  bool file_header;
  bool program_headers;
  expr_node *load_address;
  expr_node *flags;
};

struct script_value {
  unsigned integer;     // INT: the number
  char *name;           // NAME, LNAME: a heap copy of the text
  int token;            // operators, punctuation and keywords: their own code
  expr_node *etree;     // expressions
  phdr_qualifiers phdr;
};

}  // namespace linker
