// The operation tables, the conversion and comparison tables, and the
// names of the support routines, all set up once before the first function.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/core/utils.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/core/lowering.h"

namespace compiler {

// Builds the data that later expansion looks up to choose between a machine pattern and a call to
// a support routine. init_optabs drives everything: it resets the pattern tables to "no pattern",
// allocates one optab per slot, lets the machine description enter its patterns, then names the
// fallback routines. The names come from static tables in the unnamed namespace that pair the
// address of a global with the pieces of its name, so the globals and those tables must be kept in
// step. A few helpers for failures, compares and jumps follow the same tables.
optab add_optab, sub_optab, smul_optab, smul_highpart_optab, umul_highpart_optab;
optab smul_widen_optab, umul_widen_optab, sdiv_optab, sdivmod_optab, udiv_optab;
optab udivmod_optab, smod_optab, umod_optab, flodiv_optab, ftrunc_optab;
optab and_optab, ior_optab, xor_optab, ashl_optab, ashr_optab, lshr_optab;
optab rotl_optab, rotr_optab, smin_optab, smax_optab, umin_optab, umax_optab;
optab mov_optab, movstrict_optab, cmp_optab, ucmp_optab, tst_optab;
optab neg_optab, abs_optab, one_cmpl_optab, ffs_optab, sqrt_optab, sin_optab;
optab cos_optab, strlen_optab;

// Entries for codes that no slot names stay null, since the array starts zeroed and init_optab
// writes just the codes it is given.
optab code_to_optab[NUM_RTX_CODE];

insn_pattern_code extendtab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
insn_pattern_code fixtab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
insn_pattern_code fixtrunctab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
insn_pattern_code floattab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
insn_pattern_code setcc_gen_code[NUM_RTX_CODE];
// Unlike the pattern tables, this one is not reset in init_optabs: as a global it starts all null,
// so a code without a generator reads as null.
branch_gen_fn bcc_gen_fctn[NUM_RTX_CODE];
insn_pattern_code movstr_optab[MAX_MACHINE_MODE];

// These symbols are null until init_optabs stores them through the pointer tables below. A symbol
// added here also needs an entry in one of those tables, or it stays null.
rtx extendsfdf2_libfunc, extendsfxf2_libfunc, extendsftf2_libfunc;
rtx extenddfxf2_libfunc, extenddftf2_libfunc;
rtx truncdfsf2_libfunc, truncxfsf2_libfunc, trunctfsf2_libfunc;
rtx truncxfdf2_libfunc, trunctfdf2_libfunc;
rtx memcpy_libfunc, bcopy_libfunc, memcmp_libfunc, bcmp_libfunc;
rtx memset_libfunc, bzero_libfunc;
rtx eqhf2_libfunc, nehf2_libfunc, gthf2_libfunc, gehf2_libfunc, lthf2_libfunc, lehf2_libfunc;
rtx eqsf2_libfunc, nesf2_libfunc, gtsf2_libfunc, gesf2_libfunc, ltsf2_libfunc, lesf2_libfunc;
rtx eqdf2_libfunc, nedf2_libfunc, gtdf2_libfunc, gedf2_libfunc, ltdf2_libfunc, ledf2_libfunc;
rtx eqxf2_libfunc, nexf2_libfunc, gtxf2_libfunc, gexf2_libfunc, ltxf2_libfunc, lexf2_libfunc;
rtx eqtf2_libfunc, netf2_libfunc, gttf2_libfunc, getf2_libfunc, lttf2_libfunc, letf2_libfunc;
rtx floatsisf_libfunc, floatdisf_libfunc, floattisf_libfunc;
rtx floatsidf_libfunc, floatdidf_libfunc, floattidf_libfunc;
rtx floatsixf_libfunc, floatdixf_libfunc, floattixf_libfunc;
rtx floatsitf_libfunc, floatditf_libfunc, floattitf_libfunc;
rtx fixsfsi_libfunc, fixsfdi_libfunc, fixsfti_libfunc;
rtx fixdfsi_libfunc, fixdfdi_libfunc, fixdfti_libfunc;
rtx fixxfsi_libfunc, fixxfdi_libfunc, fixxfti_libfunc;
rtx fixtfsi_libfunc, fixtfdi_libfunc, fixtfti_libfunc;
rtx fixunssfsi_libfunc, fixunssfdi_libfunc, fixunssfti_libfunc;
rtx fixunsdfsi_libfunc, fixunsdfdi_libfunc, fixunsdfti_libfunc;
rtx fixunsxfsi_libfunc, fixunsxfdi_libfunc, fixunsxfti_libfunc;
rtx fixunstfsi_libfunc, fixunstfdi_libfunc, fixunstfti_libfunc;

namespace {

// A routine symbol whose name is kept for the whole run.
rtx libfunc_symbol(const char *name) { return gen_rtx(SYMBOL_REF, SImode, name); }

// Gives a name storage that outlives the caller's buffer; nothing here frees it. The copy of len +
// 1 bytes takes the terminating null along.
char *copy_name(const char *text) {
  size_t len = std::strlen(text);
  char *name = static_cast<char *>(xmalloc(len + 1));
  std::memcpy(name, text, len + 1);
  return name;
}

// The tables in the order they are made, with their codes.
struct optab_slot {
  // The address of the global, not its value: the optab does not exist yet when this table is
  // initialised, and init_optabs stores the new one through this pointer.
  optab *table;
  rtx_code code;
};
// Order matters where a code appears twice. sdiv_optab and flodiv_optab both carry DIV, and
// flodiv_optab comes later, so code_to_optab[DIV] ends up as flodiv_optab.
const optab_slot optab_slots[] = {
    {&add_optab, PLUS},           {&sub_optab, MINUS},        {&smul_optab, MULT},
    {&smul_highpart_optab, UNKNOWN}, {&umul_highpart_optab, UNKNOWN},
    {&smul_widen_optab, UNKNOWN}, {&umul_widen_optab, UNKNOWN}, {&sdiv_optab, DIV},
    {&sdivmod_optab, UNKNOWN},    {&udiv_optab, UDIV},        {&udivmod_optab, UNKNOWN},
    {&smod_optab, MOD},           {&umod_optab, UMOD},        {&flodiv_optab, DIV},
    {&ftrunc_optab, UNKNOWN},     {&and_optab, AND},          {&ior_optab, IOR},
    {&xor_optab, XOR},            {&ashl_optab, ASHIFT},      {&ashr_optab, ASHIFTRT},
    {&lshr_optab, LSHIFTRT},      {&rotl_optab, ROTATE},      {&rotr_optab, ROTATERT},
    {&smin_optab, SMIN},          {&smax_optab, SMAX},        {&umin_optab, UMIN},
    {&umax_optab, UMAX},          {&mov_optab, UNKNOWN},      {&movstrict_optab, UNKNOWN},
    {&cmp_optab, UNKNOWN},        {&ucmp_optab, UNKNOWN},     {&tst_optab, UNKNOWN},
    {&neg_optab, NEG},            {&abs_optab, ABS},          {&one_cmpl_optab, NOT},
    {&ffs_optab, FFS},            {&sqrt_optab, SQRT},        {&sin_optab, UNKNOWN},
    {&cos_optab, UNKNOWN},        {&strlen_optab, UNKNOWN},
};

// The routines each table receives: integral (SI..TI) and floating (SF..TF).
struct libfunc_naming {
  // Dereferenced when init_optabs walks the list, so the optabs must have been made by then.
  optab *table;
  const char *word;
  // Last character of the name: "add" with '3' gives __addsi3 for SImode, and "divmod" with '4'
  // gives __divmodsi4.
  char digit;
  bool integral;
  bool floating;
};
// Signed division is split over two tables with the same word: sdiv_optab takes the integral names
// such as __divsi3, flodiv_optab the floating ones such as __divsf3. Optabs missing from this
// list, such as rotl_optab, get no routine from it.
const libfunc_naming libfunc_namings[] = {
    {&add_optab, "add", '3', true, true},         {&sub_optab, "sub", '3', true, true},
    {&smul_optab, "mul", '3', true, true},        {&sdiv_optab, "div", '3', true, false},
    {&udiv_optab, "udiv", '3', true, false},      {&sdivmod_optab, "divmod", '4', true, false},
    {&udivmod_optab, "udivmod", '4', true, false}, {&smod_optab, "mod", '3', true, false},
    {&umod_optab, "umod", '3', true, false},      {&flodiv_optab, "div", '3', false, true},
    {&ftrunc_optab, "ftrunc", '2', false, true},  {&and_optab, "and", '3', true, false},
    {&ior_optab, "ior", '3', true, false},        {&xor_optab, "xor", '3', true, false},
    {&ashl_optab, "ashl", '3', true, false},      {&ashr_optab, "ashr", '3', true, false},
    {&lshr_optab, "lshr", '3', true, false},      {&smin_optab, "min", '3', true, true},
    {&smax_optab, "max", '3', true, true},        {&umin_optab, "umin", '3', true, false},
    {&umax_optab, "umax", '3', true, false},      {&neg_optab, "neg", '2', true, true},
    {&one_cmpl_optab, "one_cmpl", '2', true, false}, {&ffs_optab, "ffs", '2', true, false},
    {&cmp_optab, "cmp", '2', true, true},         {&ucmp_optab, "ucmp", '2', true, false},
};

struct named_libfunc {
  rtx *symbol;
  const char *name;
};
// These names are used exactly as written; no prefix, mode or suffix is added to them.
const named_libfunc fixed_libfuncs[] = {
    {&extendsfdf2_libfunc, "__extendsfdf2"}, {&extendsfxf2_libfunc, "__extendsfxf2"},
    {&extendsftf2_libfunc, "__extendsftf2"}, {&extenddfxf2_libfunc, "__extenddfxf2"},
    {&extenddftf2_libfunc, "__extenddftf2"}, {&truncdfsf2_libfunc, "__truncdfsf2"},
    {&truncxfsf2_libfunc, "__truncxfsf2"},   {&trunctfsf2_libfunc, "__trunctfsf2"},
    {&truncxfdf2_libfunc, "__truncxfdf2"},   {&trunctfdf2_libfunc, "__trunctfdf2"},
    {&memcpy_libfunc, "memcpy"},             {&bcopy_libfunc, "bcopy"},
    {&memcmp_libfunc, "memcmp"},             {&bcmp_libfunc, "__kiv_bcmp"},
    {&memset_libfunc, "memset"},             {&bzero_libfunc, "bzero"},
};

// The floating comparison routines, by mode suffix and comparison.
rtx *const compare_libfuncs[5][6] = {
    {&eqhf2_libfunc, &nehf2_libfunc, &gthf2_libfunc, &gehf2_libfunc, &lthf2_libfunc, &lehf2_libfunc},
    {&eqsf2_libfunc, &nesf2_libfunc, &gtsf2_libfunc, &gesf2_libfunc, &ltsf2_libfunc, &lesf2_libfunc},
    {&eqdf2_libfunc, &nedf2_libfunc, &gtdf2_libfunc, &gedf2_libfunc, &ltdf2_libfunc, &ledf2_libfunc},
    {&eqxf2_libfunc, &nexf2_libfunc, &gtxf2_libfunc, &gexf2_libfunc, &ltxf2_libfunc, &lexf2_libfunc},
    {&eqtf2_libfunc, &netf2_libfunc, &gttf2_libfunc, &getf2_libfunc, &lttf2_libfunc, &letf2_libfunc},
};
// Must stay in the row order of compare_libfuncs, as compare_words below must stay in its column
// order. Row 1, column 2 is gtsf2_libfunc and gets "__" "gt" "sf" "2", that is __gtsf2.
const char *const compare_mode_suffixes[5] = {"hf", "sf", "df", "xf", "tf"};
const char *const compare_words[6] = {"eq", "ne", "gt", "ge", "lt", "le"};

// Conversions between integer and floating values, [float mode][integer mode].
const char *const float_suffixes[4] = {"sf", "df", "xf", "tf"};
// Column order of the three conversion tables that follow; float_suffixes gives their row order.
const char *const int_suffixes[3] = {"si", "di", "ti"};
// The rows are floating modes although the integer mode comes first in the name: entry [1][0] is
// floatsidf_libfunc, named __floatsidf.
rtx *const float_libfuncs[4][3] = {
    {&floatsisf_libfunc, &floatdisf_libfunc, &floattisf_libfunc},
    {&floatsidf_libfunc, &floatdidf_libfunc, &floattidf_libfunc},
    {&floatsixf_libfunc, &floatdixf_libfunc, &floattixf_libfunc},
    {&floatsitf_libfunc, &floatditf_libfunc, &floattitf_libfunc},
};
// Here the floating mode is the source and leads the name: entry [1][0] is __fixdfsi.
rtx *const fix_libfuncs[4][3] = {
    {&fixsfsi_libfunc, &fixsfdi_libfunc, &fixsfti_libfunc},
    {&fixdfsi_libfunc, &fixdfdi_libfunc, &fixdfti_libfunc},
    {&fixxfsi_libfunc, &fixxfdi_libfunc, &fixxfti_libfunc},
    {&fixtfsi_libfunc, &fixtfdi_libfunc, &fixtfti_libfunc},
};
rtx *const fixuns_libfuncs[4][3] = {
    {&fixunssfsi_libfunc, &fixunssfdi_libfunc, &fixunssfti_libfunc},
    {&fixunsdfsi_libfunc, &fixunsdfdi_libfunc, &fixunsdfti_libfunc},
    {&fixunsxfsi_libfunc, &fixunsxfdi_libfunc, &fixunsxfti_libfunc},
    {&fixunstfsi_libfunc, &fixunstfdi_libfunc, &fixunstfti_libfunc},
};

// Joins up to four pieces after "__"; callers pass "" for a piece they do not need. The joined
// string dies on return, so the symbol is given a heap copy of it.
rtx built_libfunc(const char *a, const char *b, const char *c, const char *d) {
  std::string name = std::string("__") + a + b + c + d;
  return libfunc_symbol(copy_name(name.c_str()));
}

// Writes NO_INSN_CODE explicitly, so that the zero a global starts with is never taken for a
// pattern number. Multi-dimensional tables are passed as their first element and their total
// number of elements.
void fill_pattern_table(insn_pattern_code *first, size_t count) {
  for (size_t i = 0; i < count; ++i) first[i] = NO_INSN_CODE;
}

}  // namespace

// Declared noreturn, so do_abort must not come back. The rtx is dumped only when one is given.
void expansion_failure(const char *routine, rtx x) {
  error("internal error--inconsistent expansion in %s", routine);
  if (x) debug_rtx(x);
  do_abort();
}

// Turns the size of one part from bytes into bits and looks for a scalar mode of that size. DCmode
// has 8-byte parts, so it asks for a 64-bit floating mode and gets DFmode. Any class but complex
// integer is looked up as floating, so mode has to be a complex one. BLKmode as the answer means
// no scalar mode fits, which is an internal error.
machine_mode complex_part_mode(machine_mode mode) {
  machine_mode submode = mode_for_size(GET_MODE_UNIT_SIZE(mode) * 8,
                                       GET_MODE_CLASS(mode) == MCLASS_COMPLEX_INT ? MCLASS_INT : MCLASS_FLOAT, 0);
  if (submode == BLKmode) expansion_failure(__func__);
  return submode;
}

// The compare must come directly before the branch, which tests the condition codes it sets. No
// size is passed, so this does not serve BLKmode compares, and code must have a generator in
// bcc_gen_fctn because the entry is called without a test.
void compare_and_jump(rtx x, rtx y, rtx_code code, machine_mode mode, int unsignedp, rtx label) {
  emit_cmp_insn(x, y, code, nullptr, mode, unsignedp, 0);
  emit_jump_insn(bcc_gen_fctn[code](label));
}

// The barrier tells later passes that control does not fall through to the insns after the jump.
void jump_to(rtx label) {
  emit_jump_insn(gen_rtx(SET, VOIDmode, pc_rtx, gen_rtx(LABEL_REF, VOIDmode, label)));
  emit_barrier();
}

optab init_optab(rtx_code code) {
  optab op = static_cast<optab>(xmalloc(sizeof(optab_def)));
  op->code = code;
  // The memory comes raw from xmalloc, so every mode is set to "no pattern, no routine" before
  // anything can look at it.
  for (optab_handler &h : op->handlers) {
    h.insn_code = NO_INSN_CODE;
    h.libfunc = nullptr;
  }
  // Tables made with UNKNOWN are reachable only through their own global; entering them would make
  // them overwrite one another in a single slot.
  if (code != UNKNOWN) code_to_optab[code] = op;
  return op;
}

// Names one routine for each mode number from first_mode to last_mode, both included, replacing
// any symbol already in the handler. The name is "__", the operation, the mode in lower case and
// the suffix.
void init_libfuncs(optab table, int first_mode, int last_mode, const char *opname, char suffix) {
  size_t opname_len = std::strlen(opname);
  for (int mode = first_mode; mode <= last_mode; ++mode) {
    const char *mname = mode_name[mode];
    size_t mname_len = std::strlen(mname);
    // Two underscores, the two words, the suffix and the null. For "add" and "SI" that is 2 + 3 +
    // 2 + 1 + 1 = 9 bytes, which holds __addsi3. The symbol keeps the buffer, so it is not freed.
    char *name = static_cast<char *>(xmalloc(2 + opname_len + mname_len + 1 + 1));
    char *p = name;
    *p++ = '_';
    *p++ = '_';
    for (const char *q = opname; *q; ++q) *p++ = *q;
    for (const char *q = mname; *q; ++q) *p++ = (*q >= 'A' && *q <= 'Z') ? static_cast<char>(*q - 'A' + 'a') : *q;
    *p++ = suffix;
    *p = '\0';
    table->handlers[mode].libfunc = libfunc_symbol(name);
  }
}

// Modes narrower than SImode lie outside the range and get no routine here.
void init_integral_libfuncs(optab table, const char *opname, char suffix) {
  init_libfuncs(table, SImode, TImode, opname, suffix);
}

void init_floating_libfuncs(optab table, const char *opname, char suffix) {
  init_libfuncs(table, SFmode, TFmode, opname, suffix);
}

void init_optabs() {
  // The resets come before the calls that register patterns, since running them later would wipe
  // whatever had been entered.
  fill_pattern_table(&fixtab[0][0][0], sizeof fixtab / sizeof(insn_pattern_code));
  fill_pattern_table(&fixtrunctab[0][0][0], sizeof fixtrunctab / sizeof(insn_pattern_code));
  fill_pattern_table(&floattab[0][0][0], sizeof floattab / sizeof(insn_pattern_code));
  fill_pattern_table(&extendtab[0][0][0], sizeof extendtab / sizeof(insn_pattern_code));
  fill_pattern_table(setcc_gen_code, NUM_RTX_CODE);

  // Everything below dereferences these globals, so the optabs have to be made first.
  for (const optab_slot &slot : optab_slots) *slot.table = init_optab(slot.code);

  fill_pattern_table(movstr_optab, MAX_MACHINE_MODE);

  init_all_optabs();
  init_mov_optab();

  // An entry with both flags is named twice over separate mode ranges: "min" gives __minsi3 as
  // well as __minsf3.
  for (const libfunc_naming &n : libfunc_namings) {
    if (n.integral) init_integral_libfuncs(*n.table, n.word, n.digit);
    if (n.floating) init_floating_libfuncs(*n.table, n.word, n.digit);
  }

  abs_optab->handlers[DCmode].libfunc = libfunc_symbol("cabs");
  // Has to follow the loop above, which has already put __ffssi2 in the 32-bit handler; this
  // replaces it with the C library's ffs. The wider integer modes keep their __ffs names.
  ffs_optab->handlers[mode_for_size(32, MCLASS_INT, 0)].libfunc = libfunc_symbol("ffs");

  for (const named_libfunc &f : fixed_libfuncs) *f.symbol = libfunc_symbol(f.name);
  // The bounds here and in the loops below repeat the dimensions of the pointer and suffix tables,
  // so a new mode or comparison means changing both.
  for (int m = 0; m < 5; ++m)
    for (int c = 0; c < 6; ++c)
      *compare_libfuncs[m][c] = built_libfunc(compare_words[c], compare_mode_suffixes[m], "2", "");
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 3; ++i) *float_libfuncs[f][i] = built_libfunc("float", int_suffixes[i], float_suffixes[f], "");
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 3; ++i) *fix_libfuncs[f][i] = built_libfunc("fix", float_suffixes[f], int_suffixes[i], "");
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 3; ++i)
      *fixuns_libfuncs[f][i] = built_libfunc("fixuns", float_suffixes[f], int_suffixes[i], "");
}

}  // namespace compiler
