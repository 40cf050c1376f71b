// Writing the generated parser's header and source text.
#pragma once

#include <string>

#include "parsergen/grammar.h"
#include "parsergen/lalr.h"

namespace parsergen {

// HEADER_NAME is how the source includes the header.
bool emit_parser(const grammar &g, const parse_tables &t, const std::string &header_name,
                 std::string *header, std::string *source);

}  // namespace parsergen
