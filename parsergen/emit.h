// Writing the generated parser's header and source text.
#pragma once

#include <string>

#include "parsergen/grammar.h"
#include "parsergen/lalr.h"

namespace parsergen {

// Writes the generated parser for grammar G with the tables T: into *HEADER
// the token numbers, the %union value type, the parser's variables and the
// parse function's declaration; into *SOURCE the prologue, the packed
// tables (of shorts when every entry fits), the parse engine with each
// rule's action translated and the grammar's names put in, and the
// epilogue.  HEADER_NAME is how the source includes the header.  Returns
// false, after a message on standard error, when an action cannot be
// translated or the packed tables disagree with the automaton (an internal
// error).
bool emit_parser(const grammar &g, const parse_tables &t, const std::string &header_name,
                 std::string *header, std::string *source);

}  // namespace parsergen
