// The register-stack pass against a model of the 80387: random programs
// over the eight flat floating registers (loads, stores, moves, arithmetic,
// compares and forward branches) are run once as written and once after
// the conversion on a simulated register stack that behaves as the
// instructions printed for each converted insn do.  Both runs must leave
// the same memory, and the stack must never overflow, underflow or be left
// holding values.
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "compiler/core/lowering.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/reg_stack.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/llvm_mc.h"

namespace compiler {
namespace regalloc_test {
namespace {

constexpr int N_MEM = 6;
constexpr int N_FLAGS = 4;

// The floating mode of the current program: DFmode or XFmode.
machine_mode fmode = DFmode;
rtx df(int regno) { return gen_rtx(REG, fmode, regno); }

// Memory slot i of the program, a frame slot below bp: doubles m0..,
// set-flag results f0.., loop counters c0...
std::map<int, std::string> &slot_names() {
  static std::map<int, std::string> names;
  return names;
}
rtx mem_slot(const char *prefix, int i, machine_mode mode) {
  const char *prefixes = "mfcsit";
  int base = 100 * static_cast<int>(std::strchr(prefixes, prefix[0]) - prefixes);
  int offset = -(base + 12 * (i + 1));
  slot_names()[offset] = std::string(prefix) + std::to_string(i);
  return gen_rtx(MEM, mode, gen_rtx(PLUS, SImode, gen_rtx(REG, SImode, FRAME_POINTER_REGNUM), cint(offset)));
}

struct Machine {
  std::map<std::string, double> mem;
  std::map<std::string, int> ints;
  double reg[16] = {};
  // The simulated 80387 stack: st[depth - 1] is st(0).
  double st[8] = {};
  int depth = 0;
  int cc = 0;
  std::string fault;

  void fail(const std::string &what, rtx insn) {
    if (fault.empty()) fault = what + " at uid " + std::to_string(INSN_UID(insn));
  }
  double &st_at(int regno, rtx insn) {
    int k = regno - FIRST_STACK_REG;
    static double junk;
    if (k < 0 || k >= depth) {
      fail("stack register st(" + std::to_string(k) + ") beyond the stack", insn);
      return junk;
    }
    return st[depth - 1 - k];
  }
  void push(double v, rtx insn) {
    if (depth == 8) {
      fail("push onto a full stack", insn);
      return;
    }
    st[depth++] = v;
  }
  void pop(rtx insn) {
    if (depth == 0) {
      fail("pop of an empty stack", insn);
      return;
    }
    depth--;
  }
};

std::string mem_name(rtx m) { return slot_names()[INTVAL(XEXP(XEXP(m, 0), 1))]; }

bool cond_holds(rtx_code code, int cc) {
  switch (code) {
    case GT: return cc > 0;
    case LT: return cc < 0;
    case GE: return cc >= 0;
    case LE: return cc <= 0;
    case EQ: return cc == 0;
    case NE: return cc != 0;
    default: return false;
  }
}

double arith(rtx_code code, double a, double b) {
  switch (code) {
    case PLUS: return a + b;
    case MINUS: return a - b;
    case MULT: return a * b;
    default: return 0;
  }
}

int compare_values(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

bool dies(rtx insn, int regno) { return find_regno_note(insn, REG_DEAD, regno) != nullptr; }

// The integer insns: loop counters (set, decrement, test) and the
// set-flag results with their stores.  Registers are named "r" and their
// number, memory by its symbol.
std::string int_key(rtx x) { return GET_CODE(x) == REG ? "r" + std::to_string(REGNO(x)) : mem_name(x); }
bool int_operand(rtx x) {
  return (GET_CODE(x) == REG || GET_CODE(x) == MEM) && GET_MODE_CLASS(GET_MODE(x)) == MCLASS_INT;
}
bool int_insn(Machine &m, rtx dest, rtx src) {
  if (dest == cc0_rtx && int_operand(src)) {
    int v = m.ints[int_key(src)];
    m.cc = v > 0 ? 1 : v < 0 ? -1 : 0;
    return true;
  }
  if (!int_operand(dest)) return false;
  int &d = m.ints[int_key(dest)];
  if (GET_RTX_CLASS(GET_CODE(src)) == '<')
    d = cond_holds(GET_CODE(src), m.cc);
  else if (GET_CODE(src) == CONST_INT)
    d = INTVAL(src);
  else if (GET_CODE(src) == PLUS)
    d += INTVAL(XEXP(src, 1));
  else
    d = m.ints[int_key(src)];
  return true;
}

// The value of a floating operand as written: registers, memory (an
// integer slot for a conversion from SImode) and conversions.
double flat_value(Machine &m, rtx x) {
  switch (GET_CODE(x)) {
    case REG: return m.reg[REGNO(x)];
    case MEM: return GET_MODE(x) == SImode ? m.ints[mem_name(x)] : m.mem[mem_name(x)];
    case FLOAT:
    case FLOAT_EXTEND: return flat_value(m, XEXP(x, 0));
    case FLOAT_TRUNCATE: return static_cast<float>(flat_value(m, XEXP(x, 0)));
    case ABS: return std::fabs(flat_value(m, XEXP(x, 0)));
    default: return 0;
  }
}

// One insn as written: flat registers.
void run_flat(Machine &m, rtx insn) {
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) == PARALLEL) pat = XVECEXP(pat, 0, 0);
  rtx dest = SET_DEST(pat), src = SET_SRC(pat);
  if (int_insn(m, dest, src)) return;
  auto value = [&](rtx x) { return flat_value(m, x); };
  if (dest == cc0_rtx) {
    m.cc = compare_values(value(XEXP(src, 0)), value(XEXP(src, 1)));
  } else if (GET_CODE(dest) == MEM) {
    m.mem[mem_name(dest)] = value(src);
  } else if (GET_CODE(src) == NEG) {
    m.reg[REGNO(dest)] = -value(XEXP(src, 0));
  } else if (GET_CODE(src) == ABS) {
    m.reg[REGNO(dest)] = value(src);
  } else if (GET_RTX_CLASS(GET_CODE(src)) == '2' || GET_RTX_CLASS(GET_CODE(src)) == 'c') {
    m.reg[REGNO(dest)] = arith(GET_CODE(src), value(XEXP(src, 0)), value(XEXP(src, 1)));
  } else {
    m.reg[REGNO(dest)] = value(src);
  }
}

// One converted insn on the stack, as its printed instructions behave: a
// REG_DEAD note for register 8 (or 8 and 9 on a compare) is a pop.
void run_stacked(Machine &m, rtx insn) {
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) == PARALLEL && GET_CODE(XVECEXP(pat, 0, 1)) == SET) {
    // Exchange of st(0) with st(k).
    rtx a = SET_DEST(XVECEXP(pat, 0, 0)), b = SET_SRC(XVECEXP(pat, 0, 0));
    int k = REGNO(a) == FIRST_STACK_REG ? REGNO(b) : REGNO(a);
    if (REGNO(a) != FIRST_STACK_REG && REGNO(b) != FIRST_STACK_REG) m.fail("exchange without st(0)", insn);
    std::swap(m.st_at(FIRST_STACK_REG, insn), m.st_at(k, insn));
    return;
  }
  if (GET_CODE(pat) == PARALLEL) pat = XVECEXP(pat, 0, 0);
  rtx dest = SET_DEST(pat), src = SET_SRC(pat);
  bool pops = dies(insn, FIRST_STACK_REG);
  if (int_insn(m, dest, src)) return;
  auto operand = [&](rtx x) { return GET_CODE(x) == REG ? m.st_at(REGNO(x), insn) : m.mem[mem_name(x)]; };

  if (dest == cc0_rtx) {
    rtx a = XEXP(src, 0), b = XEXP(src, 1);
    if (!STACK_REG_P(a) || REGNO(a) != FIRST_STACK_REG) m.fail("compare not of st(0)", insn);
    m.cc = compare_values(operand(a), operand(b));
    bool both = dies(insn, FIRST_STACK_REG + 1);
    if (both && !(STACK_REG_P(b) && REGNO(b) == FIRST_STACK_REG + 1)) m.fail("double pop of a compare not with st(1)", insn);
    if (pops) m.pop(insn);
    if (both) m.pop(insn);
    return;
  }
  if (GET_CODE(dest) == MEM) {
    bool truncate = GET_CODE(src) == FLOAT_TRUNCATE;
    if (truncate) src = XEXP(src, 0);
    if (!STACK_REG_P(src) || REGNO(src) != FIRST_STACK_REG) m.fail("store not of st(0)", insn);
    double v = m.st_at(FIRST_STACK_REG, insn);
    m.mem[mem_name(dest)] = truncate ? static_cast<float>(v) : v;
    if (pops) m.pop(insn);
    return;
  }
  int d = REGNO(dest);
  if (GET_CODE(src) == CONST_DOUBLE) {
    if (d != FIRST_STACK_REG || pops) m.fail("constant not loaded into st(0)", insn);
    m.push(0.0, insn);
    return;
  }
  if (GET_CODE(src) == MEM || ((GET_CODE(src) == FLOAT || GET_CODE(src) == FLOAT_EXTEND) && GET_CODE(XEXP(src, 0)) == MEM)) {
    if (d != FIRST_STACK_REG || pops) m.fail("load not into st(0)", insn);
    m.push(flat_value(m, src), insn);
    return;
  }
  if (GET_CODE(src) == REG) {
    int s = REGNO(src);
    if (d == FIRST_STACK_REG && s == FIRST_STACK_REG) {
      if (pops)
        m.pop(insn);
      else
        m.push(m.st_at(FIRST_STACK_REG, insn), insn);
    } else if (s == FIRST_STACK_REG) {
      m.st_at(d, insn) = m.st_at(FIRST_STACK_REG, insn);
      if (pops) m.pop(insn);
    } else if (d == FIRST_STACK_REG && !pops) {
      m.push(m.st_at(s, insn), insn);
    } else {
      m.fail("move between two registers below the top", insn);
    }
    return;
  }
  if (GET_CODE(src) == NEG || GET_CODE(src) == ABS) {
    if (d != FIRST_STACK_REG || REGNO(XEXP(src, 0)) != FIRST_STACK_REG || pops) m.fail("bad one-operand insn", insn);
    double &top = m.st_at(FIRST_STACK_REG, insn);
    top = GET_CODE(src) == NEG ? -top : std::fabs(top);
    return;
  }
  // Arithmetic: one operand is st(0) and the result replaces one operand
  // (st(0) with a memory operand); the popping form pops after the write.
  rtx a = XEXP(src, 0), b = XEXP(src, 1);
  bool a_top = STACK_REG_P(a) && REGNO(a) == FIRST_STACK_REG;
  bool b_top = STACK_REG_P(b) && REGNO(b) == FIRST_STACK_REG;
  if (!a_top && !b_top) m.fail("arithmetic without st(0)", insn);
  bool d_is_operand = (STACK_REG_P(a) && REGNO(a) == d) || (STACK_REG_P(b) && REGNO(b) == d);
  if (!d_is_operand) m.fail("arithmetic result not in an operand", insn);
  if ((GET_CODE(a) == MEM || GET_CODE(b) == MEM) && (d != FIRST_STACK_REG || pops))
    m.fail("memory arithmetic not into st(0)", insn);
  if (pops && d == FIRST_STACK_REG) m.fail("popping arithmetic into st(0)", insn);
  double v = arith(GET_CODE(src), operand(a), operand(b));
  m.st_at(d, insn) = v;
  if (pops) m.pop(insn);
}

// Runs the chain from its first insn, following the jumps.
void run(Machine &m, bool stacked) {
  int steps = 0;
  for (rtx insn = get_insns(); insn && m.fault.empty(); insn = NEXT_INSN(insn)) {
    if (++steps > (stacked ? 20000 : 2000)) {
      m.fault = "does not end";
      return;
    }
    if (GET_CODE(insn) == CALL_INSN) {
      // A call leaves 0.0 in every floating register (the stack cannot keep
      // values across it) and may return one in st(0).
      bool value = GET_CODE(PATTERN(insn)) == SET;
      if (stacked) {
        if (m.depth != 0) m.fail("values on the stack at a call", insn);
        if (value) m.push(7.0, insn);
      } else {
        for (double &r : m.reg) r = 0.0;
        if (value) m.reg[FIRST_STACK_REG] = 7.0;
      }
    } else if (GET_CODE(insn) == INSN) {
      if (stacked)
        run_stacked(m, insn);
      else
        run_flat(m, insn);
    } else if (GET_CODE(insn) == JUMP_INSN) {
      rtx src = SET_SRC(PATTERN(insn));
      rtx target = nullptr;
      if (GET_CODE(src) == IF_THEN_ELSE) src = XEXP(src, cond_holds(GET_CODE(XEXP(src, 0)), m.cc) ? 1 : 2);
      if (GET_CODE(src) == LABEL_REF) target = XEXP(src, 0);
      if (target) insn = target;
    }
  }
  if (stacked && m.fault.empty() && m.depth != 0) m.fault = "values left on the stack";
}

// Random programs.  Only registers that hold a value on every path are
// read, and at most eight registers exist, so the stack always suffices.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  void program() {
    unsigned defined = 0;
    block(3, defined, 8 + pick(20));
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  int some_reg() { return FIRST_STACK_REG + pick(8); }
  int defined_reg(unsigned defined) {
    int live[8], n = 0;
    for (int r = 0; r < 8; r++)
      if (defined & (1u << r)) live[n++] = FIRST_STACK_REG + r;
    return n ? live[pick(n)] : -1;
  }
  rtx mem() { return mem_slot("m", pick(N_MEM), fmode); }

  void block(int depth, unsigned &defined, int length) {
    for (int i = 0; i < length; i++) {
      int r = defined_reg(defined);
      if (r >= 0 && pick(16) == 0) r = some_reg();
      int choice = pick(depth > 0 ? 17 : 15);
      if (depth == 0 && choice >= 12) choice += 2;
      if (r < 0 || choice < 2) {
        int d = some_reg();
        emit_insn(set(df(d), mem()));
        defined |= 1u << (d - FIRST_STACK_REG);
      } else if (choice < 4) {
        emit_insn(set(mem(), df(r)));
      } else if (choice == 4) {
        int d = some_reg();
        if (d == r) continue;
        emit_insn(set(df(d), df(r)));
        defined |= 1u << (d - FIRST_STACK_REG);
      } else if (choice < 8) {
        static const rtx_code ops[] = {PLUS, MINUS, MULT};
        rtx_code op = ops[pick(3)];
        int s = pick(16) == 0 ? some_reg() : defined_reg(defined);
        // The 80387 has no arithmetic on extended values in memory.
        rtx other = fmode != XFmode && pick(4) == 0 ? mem() : df(s);
        bool tied_first = GET_CODE(other) == MEM || pick(2) == 0;
        rtx src = tied_first ? gen_rtx(op, fmode, df(r), other) : gen_rtx(op, fmode, other, df(r));
        emit_insn(set(df(r), src));
      } else if (choice == 8) {
        emit_insn(set(df(r), gen_rtx(NEG, fmode, df(r))));
      } else if (choice == 9) {
        compare(r, defined);
        emit_insn(set(gen_rtx(REG, QImode, 0), gen_rtx(random_condition(), QImode, cc0_rtx, const0_rtx)));
        emit_insn(set(mem_slot("f", pick(N_FLAGS), QImode), gen_rtx(REG, QImode, 0)));
      } else if (choice == 10) {
        call_insn(false);
      } else if (choice == 11) {
        call_insn(true);
        defined |= 1u;
      } else if (choice == 12) {
        conditional(r, depth, defined);
      } else if (choice == 13) {
        loop(depth, defined);
      } else if (choice == 14) {
        emit_insn(set(df(r), gen_rtx(ABS, fmode, df(r))));
      } else if (choice == 15) {
        // Loads that convert: a float widened, an integer made floating.
        int d = some_reg();
        rtx src = pick(2) ? gen_rtx(FLOAT_EXTEND, fmode, mem_slot("s", pick(3), SFmode))
                          : gen_rtx(FLOAT, fmode, mem_slot("i", pick(3), SImode));
        emit_insn(set(df(d), src));
        defined |= 1u << (d - FIRST_STACK_REG);
      } else {
        // A store narrowed to float, through the memory temporary for a
        // double.
        rtx store = set(mem_slot("s", pick(3), SFmode), gen_rtx(FLOAT_TRUNCATE, SFmode, df(r)));
        if (fmode == DFmode)
          store = gen_rtx(PARALLEL, VOIDmode,
                          gen_rtvec(2, store, gen_rtx(CLOBBER, VOIDmode, mem_slot("t", 0, SFmode))));
        emit_insn(store);
      }
    }
  }

  void call_insn(bool value) {
    rtx call = gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, gen_rtx(REG, SImode, 0)), const0_rtx);
    emit_call_insn(value ? set(df(FIRST_STACK_REG), call) : call);
  }

  rtx_code random_condition() {
    static const rtx_code codes[] = {GT, LT, GE, LE, EQ, NE};
    return codes[pick(6)];
  }

  void compare(int r, unsigned defined) {
    int s = defined_reg(defined);
    rtx a = df(r), b = fmode != XFmode && pick(3) == 0 ? mem() : df(s);
    if (pick(2)) std::swap(a, b);
    emit_insn(gen_rtx(PARALLEL, VOIDmode,
                      gen_rtvec(2, set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, a, b)),
                                gen_rtx(CLOBBER, VOIDmode, gen_rtx(REG, HImode, 0)))));
  }

  // do { body } while (--counter > 0), the counter an integer in memory
  // that the pass does not see.
  void loop(int depth, unsigned &defined) {
    rtx counter = mem_slot("c", loops_++, SImode);
    emit_insn(set(counter, cint(1 + pick(3))));
    rtx head = gen_label_rtx();
    emit_label(head);
    block(depth - 1, defined, 1 + pick(6));
    emit_insn(set(counter, gen_rtx(PLUS, SImode, counter, cint(-1))));
    emit_insn(set(cc0_rtx, counter));
    rtx jump = emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(GT, VOIDmode, cc0_rtx, const0_rtx),
                                                  label_ref(head), pc_rtx)));
    JUMP_LABEL(jump) = head;
  }

  // if (cond) { then } [else { other }].
  void conditional(int r, int depth, unsigned &defined) {
    compare(r, defined);
    rtx skip = gen_label_rtx();
    rtx_code cond = random_condition();
    rtx jump = emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(cond, VOIDmode, cc0_rtx, const0_rtx),
                                                  label_ref(skip), pc_rtx)));
    JUMP_LABEL(jump) = skip;
    unsigned inner = defined;
    block(depth - 1, inner, 1 + pick(5));
    if (pick(2)) {
      rtx end = gen_label_rtx();
      JUMP_LABEL(jump_to(end)) = end;
      emit_barrier();
      emit_label(skip);
      unsigned other = defined;
      block(depth - 1, other, 1 + pick(5));
      emit_label(end);
      defined |= inner & other;
    } else {
      emit_label(skip);
    }
  }

  std::mt19937 rng_;
  int loops_ = 0;
};

using RegStackModel = Chain;

// The memory as text, so that NaNs compare equal.
std::string same_values(const std::map<std::string, double> &mem) {
  std::string s;
  for (auto &[name, v] : mem) s += name + "=" + (v != v ? std::string("nan") : std::to_string(v)) + " ";
  return s;
}

void start_memory(Machine &m, unsigned seed) {
  for (int i = 0; i < N_MEM; i++) m.mem["m" + std::to_string(i)] = static_cast<double>((seed * 7 + i * 13) % 9) - 4;
  for (int i = 0; i < N_FLAGS; i++) m.ints["f" + std::to_string(i)] = -1;
  for (int i = 0; i < 3; i++) {
    m.mem["s" + std::to_string(i)] = 0.5 * i - 1;
    m.ints["i" + std::to_string(i)] = static_cast<int>(seed % 5) - i;
  }
}

TEST_F(RegStackModel, RandomProgramsComputeTheSameOnTheStack) {
  for (unsigned seed = 1; seed <= 1500u; seed++) {
    init_emit();
    // Every third program also goes through the jump pass that follows
    // the conversion when optimising.
    optimize = seed % 3 == 0;
    fmode = seed % 4 == 1 ? XFmode : DFmode;
    emit_note(nullptr, NOTE_INSN_DELETED);
    Generator(seed).program();
    emit_note(nullptr, NOTE_INSN_FUNCTION_END);

    Machine flat, stacked;
    start_memory(flat, seed);
    start_memory(stacked, seed);
    run(flat, false);
    ASSERT_EQ(flat.fault, "") << "seed " << seed;

    reg_to_stack(get_insns(), nullptr);
    run(stacked, true);
    ASSERT_EQ(stacked.fault, "") << "seed " << seed;
    ASSERT_EQ(same_values(stacked.mem), same_values(flat.mem)) << "seed " << seed;
    ASSERT_EQ(stacked.ints, flat.ints) << "seed " << seed;
  }
}

// Writes every insn of the converted chain as the final pass does; the
// first insn that is not recognised or does not satisfy its constraints
// is the answer (empty when all are written).
std::string write_chain(std::string &text) {
  FILE *saved = asm_out_file;
  testing::asm_text assembly;
  assembly.open();
  std::string fault;
  cc_status = cc_record{0, nullptr, nullptr};
  for (rtx insn = get_insns(); insn && fault.empty(); insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CODE_LABEL) {
      std::fprintf(asm_out_file, ".L%d:\n", CODE_LABEL_NUMBER(insn));
      cc_status = cc_record{0, nullptr, nullptr};
      continue;
    }
    if (!INSN_P(insn)) continue;
    cc_prev_status = cc_status;
    notice_update_cc(PATTERN(insn));
    int code = recog_memoized(insn);
    if (code < 0) {
      fault = "not recognised";
    } else {
      insn_extract(insn);
      if (!constrain_operands(code, 1)) {
        fault = std::string(insn_name[code]) + " does not satisfy its constraints";
      } else {
        const char *templ = insn_template[code] ? insn_template[code] : insn_outfun[code](recog_operand, insn);
        if (!templ)
          fault = std::string(insn_name[code]) + " gave no template";
        else
          output_asm_insn(templ, recog_operand);
      }
    }
    if (!fault.empty()) {
      debug_rtx(insn);
      fault += " at uid " + std::to_string(INSN_UID(insn));
    }
  }
  text = assembly.take();
  assembly.close();
  asm_out_file = saved;
  return fault;
}

TEST_F(RegStackModel, EveryConvertedInsnIsWrittenByItsPattern) {
  // Labels are written through the identifier table.
  if (!tree_code_type) init_tree_codes();
  if (tree_code_length[IDENTIFIER_NODE] < 0) set_identifier_size(static_cast<int>(sizeof(tree_node)));
  init_insn_tables();
  init_recog();
  reload_completed = 1;
  target_flags = MASK_80387 | MASK_FLOAT_RETURNS;
  std::string all;
  for (unsigned seed = 1; seed <= 300u; seed++) {
    init_emit();
    optimize = seed % 3 == 0;
    fmode = seed % 4 == 1 ? XFmode : DFmode;
    emit_note(nullptr, NOTE_INSN_DELETED);
    Generator(seed).program();
    emit_note(nullptr, NOTE_INSN_FUNCTION_END);
    // Half the programs compare under the IEEE rules (the default).
    target_flags = (target_flags & ~MASK_IEEE_FP) | (seed % 2 ? MASK_IEEE_FP : 0);
    reg_to_stack(get_insns(), nullptr);
    std::string text;
    ASSERT_EQ(write_chain(text), "") << "seed " << seed;
    if (seed <= 40) all += text;
  }
  reload_completed = 0;
  // The text of the first programs goes through the LLVM assembler.
  if (std::system("command -v llvm-mc >/dev/null 2>&1") != 0) GTEST_SKIP() << "llvm-mc is missing";
  int status = testing::llvm_mc_status(all);
  EXPECT_EQ(status, 0);
}

// a < b on doubles in frame slots, as a branch: the text written after
// the conversion under the IEEE rules and without them.
TEST_F(RegStackModel, ComparisonTextWithAndWithoutIeeeRules) {
  if (!tree_code_type) init_tree_codes();
  if (tree_code_length[IDENTIFIER_NODE] < 0) set_identifier_size(static_cast<int>(sizeof(tree_node)));
  init_insn_tables();
  init_recog();
  reload_completed = 1;
  optimize = 0;
  fmode = DFmode;
  const struct {
    int flags;
    const char *text;
  } cases[] = {
      {MASK_IEEE_FP,
       "\tfldl -12(%ebp)\n\tfldl -24(%ebp)\n\tfcompp\n\tfnstsw %ax\n\tandb $69,%ah\n\tje .L1\n.L1:\n"},
      {0, "\tfldl -12(%ebp)\n\tfldl -24(%ebp)\n\tfcompp\n\tfnstsw %ax\n\tsahf\n\tja .L1\n.L1:\n"},
  };
  for (const auto &c : cases) {
    init_emit();
    label_num = first_label_num = 1;
    target_flags = MASK_80387 | MASK_FLOAT_RETURNS | c.flags;
    emit_note(nullptr, NOTE_INSN_DELETED);
    rtx label = gen_label_rtx();
    emit_insn(set(df(8), mem_slot("m", 0, DFmode)));
    emit_insn(set(df(9), mem_slot("m", 1, DFmode)));
    emit_insn(gen_rtx(PARALLEL, VOIDmode,
                      gen_rtvec(2, set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, df(8), df(9))),
                                gen_rtx(CLOBBER, VOIDmode, gen_rtx(REG, HImode, 0)))));
    JUMP_LABEL(emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(LT, VOIDmode, cc0_rtx, const0_rtx),
                                                  label_ref(label), pc_rtx)))) = label;
    emit_label(label);
    emit_note(nullptr, NOTE_INSN_FUNCTION_END);
    reg_to_stack(get_insns(), nullptr);
    std::string text;
    ASSERT_EQ(write_chain(text), "");
    // b is on top, so the compare is turned round and tests b > a.
    EXPECT_EQ(text, c.text);
  }
  reload_completed = 0;
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
