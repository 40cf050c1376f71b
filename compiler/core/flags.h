// TEMPORARY stand-in until the option flags land.
#pragma once
namespace compiler {
extern int optimize;
extern int extra_warnings;
}  // namespace compiler
