// Conditional assembly: a stack of frames pushed by the if directives and
// consulted by the statement reader for every statement.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

namespace {
struct cond_frame {
  const char *if_file;
  unsigned if_line;
  const char *else_file;
  unsigned else_line;
  cond_frame *outer;
  bool else_done;
  bool skipping;
  bool outer_skipping;
};
}  // namespace

static cond_frame *cond_current;

void cond_begin() { cond_current = nullptr; }

static void open_conditional(bool t) {
  auto *f = new cond_frame();
  current_position(&f->if_file, &f->if_line);
  f->outer = cond_current;
  f->outer_skipping = cond_current != nullptr && cond_current->skipping;
  f->skipping = f->outer_skipping || !t;
  cond_current = f;
}

static void end_of_conditional_line() {
  if (mri_mode)
    skip_rest_of_statement();
  else
    require_end_of_statement();
}

void s_if(int op) {
  skip_blank();
  int32_t value = 0;
  if (cond_current == nullptr || !cond_current->skipping) {
    expression_value e;
    expression(&e);
    if (e.op != O_constant && e.op != O_absent) report_error("non-constant expression in \".if\" statement");
    value = e.number;
  } else {
    while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer)) input_pointer++;
  }
  bool t;
  switch (op) {
    case O_eq: t = value == 0; break;
    case O_ne: t = value != 0; break;
    case O_lt: t = value < 0; break;
    case O_le: t = value <= 0; break;
    case O_ge: t = value >= 0; break;
    case O_gt: t = value > 0; break;
    default: report_internal_failure(__FILE__, __LINE__, "s_if");
  }
  open_conditional(t);
  end_of_conditional_line();
}

void s_if_symbol(int negate) {
  skip_blank();
  if (!is_name_beginner(*input_pointer)) {
    report_error("invalid identifier for \".ifdef\"");
    skip_rest_of_statement();
    return;
  }
  char *name = input_pointer;
  char delimiter = name_end_terminate();
  bool present = symbol_lookup(name) != nullptr;
  *input_pointer = delimiter;
  open_conditional(negate ? !present : present);
  require_end_of_statement();
}

// Reads one operand of .ifc up to TERMINATOR; apostrophe-quoted operands
// keep their quotes and turn a doubled apostrophe into one.
static std::string cond_scan_operand(char terminator) {
  skip_blank();
  std::string s;
  if (*input_pointer == '\'') {
    s.push_back(*input_pointer++);
    while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer)) {
      if (*input_pointer == '\'') {
        if (input_pointer[1] == '\'') {
          s.push_back('\'');
          input_pointer += 2;
          continue;
        }
        s.push_back(*input_pointer++);
        break;
      }
      s.push_back(*input_pointer++);
    }
    skip_blank();
    return s;
  }
  while (input_pointer < buffer_limit && *input_pointer != terminator && !is_end_of_statement(*input_pointer))
    s.push_back(*input_pointer++);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

void s_if_strings(int negate) {
  std::string a = cond_scan_operand(',');
  if (*input_pointer == ',')
    input_pointer++;
  else
    report_error("bad format for ifc or ifnc");
  std::string b = cond_scan_operand(';');
  bool equal = a == b;
  open_conditional(negate ? !equal : equal);
  skip_rest_of_statement();
}

void s_if_quoted(int negate) {
  int la, lb;
  char *a = copy_string_operand(&la);
  if (a == nullptr) return;
  std::string first(a, la);
  if (!skip_comma()) {
    report_error(".ifeqs syntax error");
    skip_rest_of_statement();
    return;
  }
  char *b = copy_string_operand(&lb);
  if (b == nullptr) return;
  bool equal = first == std::string(b, lb);
  open_conditional(negate ? !equal : equal);
  require_end_of_statement();
}

void s_if_else(int) {
  if (cond_current == nullptr) {
    report_error(".else without matching .if - ignored");
  } else if (cond_current->else_done) {
    report_error("duplicate \"else\" - ignored");
    report_error_at(cond_current->else_file, cond_current->else_line, "here is the previous \"else\"");
    report_error_at(cond_current->if_file, cond_current->if_line, "here is the previous \"if\"");
  } else {
    current_position(&cond_current->else_file, &cond_current->else_line);
    if (!cond_current->outer_skipping) cond_current->skipping = !cond_current->skipping;
    cond_current->else_done = true;
  }
  end_of_conditional_line();
}

void s_if_end(int) {
  if (cond_current == nullptr) {
    report_error("\".endif\" without \".if\"");
  } else {
    cond_frame *f = cond_current;
    cond_current = f->outer;
    delete f;
  }
  end_of_conditional_line();
}

bool cond_skipping_statement(const char *p) {
  if (cond_current == nullptr || !cond_current->skipping) return false;
  // The directives that end or turn a conditional are never skipped.
  return !(p[-1] == '.' && (strncasecmp(p, "if", 2) == 0 || strncasecmp(p, "else", 4) == 0 ||
                            strncasecmp(p, "endif", 5) == 0 || strncasecmp(p, "endc", 4) == 0));
}

}  // namespace assembler
