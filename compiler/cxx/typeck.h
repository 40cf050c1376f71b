// Expressions, conversions, overload resolution and calls, initialisation,
// construction and destruction, new and delete, friends, and the internal
// consistency checks of the C++ front end.
#pragma once

#include "compiler/c/common/front_end.h"
#include "compiler/cxx/cp_function_state.h"
#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// Internal consistency failure number n of the C++ front end.
[[noreturn]] void my_friendly_abort(int n);
void my_friendly_assert(int condition, int n);


// Installs the expander of the C++ tree codes.
void init_cplus_expand();
// The expander of the C++ tree codes (the contract of lang_expand_expr).
rtx cplus_expand_expr(tree exp, rtx target, machine_mode tmode, int modifier);
// Copies the named return value DECL into the function-value register when
// RESULT, the register it was given, is a pseudo register.
void fixup_result_decl(tree decl, rtx result);
// Initialisers are never extracted into constants ahead of time: 0.
int extract_init(tree decl, tree init);
// Expands a throw (a null operand re-throws).
void expand_throw(tree exp);

// The binary operation on operands already decayed; ERROR_CODE names the
// operator in the "invalid operands" message.
tree build_binary_op_nodefault(tree_code code, tree op0, tree op1, tree_code error_code);

// ---------------------------------------------------------------------------
// What the parser's actions call of the expression side.

// Lookup flags of the call, conversion, initialisation and new/delete
// builders.
constexpr int LK_ACCESS = 0x001;
constexpr int LK_REPORT = 0x002;
constexpr int LK_NORMAL = 0x003;
constexpr int LK_DIRECT = 0x008;
constexpr int LK_GLOBAL = 0x010;
constexpr int LK_IN_CHARGE_ADDED = 0x020;
constexpr int LK_SPECULATIVE = 0x040;
constexpr int LK_IMPLICIT = 0x080;
constexpr int LK_NO_USER_CONV = 0x200;
// A destructor is being looked up (the same bit, read by the deletion code).
constexpr int LK_DESTRUCTOR = 0x200;

// value when its type is complete (a member of this is first made a
// component reference); otherwise reports the incomplete type and returns
// error_mark_node.
tree require_complete_type(tree value);
// sizeof and __alignof of type as a sizetype constant in bytes (1 after a
// pedantic warning for a function or void, or an error for a signature).
tree c_sizeof(tree type);
tree c_alignof(tree type);
// The call of function (a declaration, an overload set, a method name or a
// pointer) with params, resolving overloads and member calls; decl is the
// object for a member call, or null. error_mark_node after an error.
tree build_x_function_call(tree function, tree params, tree decl);
// *ptr, through a user operator* for a class operand; build_indirect_ref is
// the built-in one (errorstring names the operation in its message).
// error_mark_node after an error.
tree build_x_indirect_ref(tree ptr, const char *errorstring);
// datum.component (a name or a field), looked up in the class through
// basetype_path (null: the datum's type), with access checked when protect;
// error_mark_node after an error reported.
tree build_component_ref(tree datum, tree component, tree basetype_path, int protect);
// datum.basetype::field.
tree build_object_ref(tree datum, tree basetype, tree field);
// Member access for a field already found.
tree build_component_ref_1(tree datum, tree field);
// The call of FUNCTION with PARAMS; null when the arguments do not convert
// and FLAGS hold LK_SPECULATIVE.
tree build_function_call_real(tree function, tree params, int require_complete, int flags);
// VALUES converted for the parameter types TYPELIST of FNDECL (or null);
// error_mark_list when too few were given.
tree convert_arguments(tree return_loc, tree typelist, tree values, tree fndecl, int flags);
// DATUM seen as its base class named by TYPES (A or A::B::C).
tree build_scoped_ref(tree datum, tree types);
// The expressions of the operators as the parser builds them: a user operator
// function when a class operand has one that applies, else the built-in
// operator (the casts by their own rules, build_c_cast for a cast in C
// notation; allow_nonconverting also takes explicit constructors). Each
// returns error_mark_node after an error reported.
tree build_x_binary_op(tree_code code, tree arg1, tree arg2);
tree build_static_cast(tree type, tree expr);
tree build_reinterpret_cast(tree type, tree expr);
tree build_const_cast(tree type, tree expr);
tree build_c_cast(tree type, tree expr, int allow_nonconverting);
tree build_x_unary_op(tree_code code, tree xarg);
tree build_x_conditional_expr(tree ifexp, tree op1, tree op2);
tree build_x_compound_expr(tree list);
// The built-in comma expression of the list (its last value, arrays
// decayed); condition_conversion a condition converted to bool, its
// temporaries cleaned up after it; build_conditional_expr the built-in ?:
// (a missing middle operand is the condition, saved).
tree build_compound_expr(tree list);
tree condition_conversion(tree expr);
tree build_conditional_expr(tree ifexp, tree op1, tree op2);
// The operand of a unary operator that needs the C++ lvalue rules (comma,
// conditional, assignment, calls returning objects, member references), or
// null when ARG needs no special treatment.
tree unary_complex_lvalue(tree_code code, tree arg);
tree rationalize_conditional_expr(tree_code code, tree cond);
int decl_in_memory_p(tree decl);
// Expands a return statement of retval (null for none) in the current
// function, converting it to the return type and reporting what does not
// fit.
void c_expand_return(tree retval);
// Starts a switch on exp, converted to an integer (through the class's
// conversion); the value switched on, or error_mark_node.
tree c_expand_start_case(tree exp);
// Expands an asm statement with operands, at filename:line.
void c_expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol, const char *filename,
                           int line);
// The call of the member function name of instance (null: of this, or a
// static call) with parms, overloads resolved and access checked, virtual
// when it must be (flags: LOOKUP flags); error_mark_node after an error
// reported, null under LK_SPECULATIVE when nothing applies.
tree build_method_call(tree instance, tree name, tree parms, tree basetype_path, int flags);
// The member-access expressions: datum-> (through the class's operator->
// chain), datum .* component, a functional cast type(parms), the call
// exp.basetype::name(parms), a new expression (placement, type and
// initializer), cname::name as an offset reference or a call, and an offset
// reference resolved to the member it names. error_mark_node after an error
// reported.
tree build_x_arrow(tree datum);
tree build_m_component_ref(tree datum, tree component);
tree build_functional_cast(tree exp, tree parms);
tree build_scoped_method_call(tree exp, tree basetype, tree name, tree parms);
tree build_new(tree placement, tree decl, tree init, int use_global_new);
// The place in the abstract declarator *ABSDCL of a new-expression's type
// that holds its first array bound, the one nearest the name's slot, which
// is the outermost array layer of the type and the element count of an
// array new; null when the type written does not start with an array.
tree *new_array_bound(tree *absdcl);
// The abstract declarator ABSDCL made an array of BOUND elements of the
// type it declares: the array layer goes into the name's slot.
tree new_array_of(tree absdcl, tree bound);
// The type of a new-expression written in parentheses: the type itself,
// or the type name when the type starts with an array, so that the first
// bound is read as the element count.
tree new_type_name(tree type_id);
tree build_offset_ref(tree type, tree name);
tree build_member_call(tree type, tree name, tree parmlist);
tree resolve_offset_ref(tree exp);
// MEMBER_TYPE with the const and volatile of the object expression OBJECT
// (a reference standing for the object it names) added: the type of the
// data member that a pointer to member selects in that object.
tree qualified_as_object(tree member_type, tree object);
// Whether name denotes a class (reported when or_else and not).
int is_aggr_typedef(tree name, int or_else);
// The class NAME denotes, or null (reported when OR_ELSE).
tree get_aggr_from_typedef(tree name, int or_else);
// The type the identifier name stands for, or null.
tree get_type_value(tree name);
// The member function FUNCTION of the object EXP, whose address is
// *EXP_ADDR_PTR: chosen at run time between a direct and a virtual call
// when the class has virtual functions.
tree get_member_function(tree *exp_addr_ptr, tree exp, tree function);
void expand_member_init(tree exp, tree name, tree init);
void do_member_init(tree s_id, tree name, tree init);

// Exceptions and run-time type information as the parser meets them.
tree build_throw(tree e);
void expand_start_early_try_stmts();
void expand_start_try_stmts();
void expand_end_try_stmts();
void expand_start_all_catch();
void expand_end_all_catch();
void expand_start_catch_block(tree declspecs, tree declarator);
void expand_end_catch_block();
// Bracket the handlers of a function-try-block: those of a constructor or
// destructor throw their exception again when control reaches their end.
void expand_start_function_try_handlers();
void expand_end_function_try_handlers();
// typeid(exp): the type descriptor of exp's dynamic type, or of its static
// type (get_typeid, for a type); an error without -frtti.
tree build_typeid(tree exp);
tree get_typeid(tree type);
tree build_dynamic_cast(tree type, tree expr);

// ---------------------------------------------------------------------------
// Type comparison and common types. comptypes' strictness: 1 strict, 0 a
// derived class may stand for a base, -1 relaxed both ways, 2 strict but a
// reference matches its target; above 2 acts as 1.
int comptypes(tree type1, tree type2, int strict);
int comp_array_types(int (*compare)(tree, tree, int), tree type1, tree type2, int strict);
// Whether two parameter type lists match under comptypes' strictness (below
// 1 a missing or default parameter may also match); self_promoting_args_p
// whether each type of a prototype is its own promotion, as an unprototyped
// call needs.
int compparms(tree parms1, tree parms2, int strict);
int self_promoting_args_p(tree parms);
// 1 the right-hand target converts to the left-hand one, -1 only the
// converse, 0 neither.
int comp_target_types(tree ttl, tree ttr, int nptrs);
// 0 no match, 1 match, 2 match only by contravariance.
int comp_target_parms(tree parms1, tree parms2, int strict);
int comp_ptr_ttypes(tree to, tree from);
// The parameter list of two compatible lists with the default arguments of
// either.
tree commonparms(tree parms1, tree parms2);
// The class that is a base of both t1 and t2 (one of them when it is the
// other's base), null when none, error_mark_node when ambiguous.
tree common_base_type(tree class1, tree class2);
// sizeof type without the warnings (1 for a function or void, 0 for an
// incomplete type).
tree c_sizeof_nowarn(tree type);
// exp with arrays and functions turned into pointers and offset references
// resolved, as an operand wants it.
tree decay_conversion(tree exp);
// Whether EXP is a store whose result is the lvalue it stored into: a
// prefix ++ or --, or an assignment.
bool lvalue_store_p(tree exp);
// exp of an overloaded or unknown type resolved to type; errval after
// reporting when it cannot be.
tree require_instantiated_type(tree type, tree exp, tree errval);
// Whether exp's type is not known yet (an overload set); fntype_p whether a
// type is a function or method type or a pointer to one.
int type_unknown_p(tree exp);
int fntype_p(tree type);
// type with the const and volatile of like added.
tree qualify_type(tree type, tree like);
// The type at the end of a chain of references, pointers, arrays, functions
// and offsets.
tree target_type(tree type);
int compexcepttypes(tree type1, tree type2);

// Conversions the type relations rely on.
tree convert_from_reference(tree value);
tree type_promotes_to(tree type);
// The constant initial value of a non-volatile variable or constant decl
// (no constructor), else decl.
tree decl_constant_value(tree decl);
// An enumerator as its value and a read-only declaration as its constant
// initial value; anything else as it is.
inline tree replace_by_constant(tree op) {
  if (TREE_CODE(op) == CONST_DECL) return DECL_INITIAL(op);
  if (TREE_READONLY_DECL_P(op)) return decl_constant_value(op);
  return op;
}
// *ptr for a pointer or reference (a class operand through its conversion
// to a pointer); errorstring names the operation in the message for another
// type. error_mark_node after an error reported.
tree build_indirect_ref(tree ptr, const char *errorstring);
// The base-class node of BASE within TYPE, or null after reporting that
// BASE is not a base of TYPE.
tree binfo_or_else(tree base, tree type);

// ---------------------------------------------------------------------------
// Conversions.

// Conversion kinds, the second int of the conversion functions.
constexpr int CV_IMPLICIT = 0x01;
constexpr int CV_STATIC = 0x02;
constexpr int CV_CONST = 0x04;
constexpr int CV_REINTERPRET = 0x08;
constexpr int CV_PRIVATE = 0x10;
constexpr int CV_NONCONVERTING = 0x20;
constexpr int CV_FORCE_TEMP = 0x40;
// What `convert' allows, and what a forced (C-style) conversion adds.
constexpr int CV_CONVERT = CV_IMPLICIT | CV_STATIC | CV_CONST | CV_REINTERPRET;
constexpr int CV_FORCE = CV_CONVERT | CV_PRIVATE | CV_FORCE_TEMP;

// The kinds of built-in value build_expr_type_conversion may give.
constexpr int DESIRE_INT = 0x01;
constexpr int DESIRE_FLOAT = 0x02;
constexpr int DESIRE_ENUM = 0x04;
constexpr int DESIRE_POINTER = 0x08;
constexpr int DESIRE_NULL = 0x10;
constexpr int DESIRE_INTEGRAL = DESIRE_INT | DESIRE_ENUM;
constexpr int DESIRE_ARITH = DESIRE_INT | DESIRE_FLOAT | DESIRE_ENUM;

// expr converted to type as convtype (CV_IMPLICIT, CV_STATIC, CV_FORCE ...,
// with flags the LOOKUP flags) allows, through user conversions and
// constructors when asked; error_mark_node after an error reported.
// convert_force allows every conversion a cast may make.
tree cp_convert(tree type, tree expr, int convtype, int flags);
tree convert_force(tree type, tree expr, int convtype);
tree cp_convert_to_pointer(tree type, tree expr);
tree convert_to_pointer_force(tree type, tree expr);
tree convert_fn_ptr(tree type, tree expr);
// expr as a reference of reftype (a temporary when needed, decl the
// variable initialized, or null); error_mark_node after an error reported.
tree convert_to_reference(tree reftype, tree expr, int convtype, int flags, tree decl);
tree build_up_reference(tree type, tree arg, int flags, int checkconst);
// The pointer expr converted to a pointer to binfo's class (a binfo, a class
// or another type); expr itself when it already is one.
tree convert_pointer_to_real(tree binfo, tree expr);
// The user conversion of the class value expr to xtype (for_sure: it will be
// used, so it is built and its ambiguity reported), or null when the class
// has none; error_mark_node when it is ambiguous.
tree build_type_conversion(tree_code code, tree xtype, tree expr, int for_sure);
tree build_type_conversion_1(tree xtype, tree basetype, tree expr, tree typename_id, int for_sure);
// The object of class type that the value rval of a user conversion gives:
// when rval's class is derived from type, type's part of it copied by
// type's constructor (or taken from the temporary when type has none),
// the temporary destroyed at the end of the full expression; else rval.
tree object_of_conversion_result(tree type, tree rval);
// expr as a value of a kind desires allows (DESIRE_* bits), by its own type
// or the one user conversion of its class that gives such a kind: null when
// none does, error_mark_node when several do (reported when complain).
tree build_expr_type_conversion(int desires, tree expr, int complain);
// Converts the class operands *arg1 and *arg2 of a built-in binary operator
// code to the kinds it takes; 1 when both converted, else 0 (an ambiguity
// is reported).
int build_default_binary_type_conversion(tree_code code, tree *arg1, tree *arg2);

// What the conversions call of the rest of the front end.
tree build_ptrmemfunc(tree type, tree pfn, int force);
tree build_vbase_path(tree_code code, tree type, tree expr, tree path, int alias_this);
// The virtual-base pointer to class TYPE inside the object EXP.
tree build_vbase_pointer(tree exp, tree type);
// 1 when the object EXPR designates is known to be exactly of its static
// class type.
int complete_type_p(tree expr);
int can_convert(tree to, tree from);
// Reports that basetype is no base of type; returns error_mark_node.
tree error_not_base_type(tree basetype, tree type);
// The address of the member reference arg, of argtype; a bit-field is
// reported with msg and gives error_mark_node.
tree build_component_addr(tree arg, tree argtype, const char *msg);
// The byte adjustment of a pointer to member from class FROM to class TO
// (with FORCE also from a derived class to a base).
tree get_delta_difference(tree from, tree to, int force);
// The function to call through the pointer to member function FUNCTION;
// *INSTANCE_PTRPTR, the object pointer, is adjusted for the call.
tree get_member_function_from_ptrfunc(tree *instance_ptrptr, tree function);
tree build_signature_pointer_constructor(tree lhs, tree rhs);

// ---------------------------------------------------------------------------
// Overload resolution.

// Kinds of conversion in a rating, least costly first; codes compare as
// unsigned numbers, so a higher bit outweighs all lower ones together.
constexpr unsigned HARSH_TRIVIAL = 0x01;
constexpr unsigned HARSH_QUALIFY = 0x02;
constexpr unsigned HARSH_PROMOTION = 0x04;
constexpr unsigned HARSH_STANDARD = 0x08;
constexpr unsigned HARSH_USER = 0x10;
constexpr unsigned HARSH_ELLIPSIS = 0x20;
constexpr unsigned HARSH_CONST_THIS = 0x40;
constexpr unsigned HARSH_NO_MATCH = 0x80;

// How hard one argument converts to one parameter type.
struct harshness {
  unsigned short code;  // HARSH_ bits, 0 an exact match
  short distance;       // derivation steps of a class or pointer conversion; negative: base to derived
  unsigned short penalty;  // qualifiers a reference binding adds
};

// One function under consideration for a call.
struct candidate {
  harshness total;
  int arg_count;
  tree function;
  tree base_path;
  tree first_arg;
  harshness *costs;  // arg_count + 1 entries, the caller's
  // While rating: the first argument that cannot convert, -1 too many
  // arguments, -2 too few, -4 failed template deduction.
  int bad_arg;
  // After a method call's resolution: the member function kept, or null
  // for a non-member function that joined the set.
  tree member_function;
};

// A rating that a call may use.
inline bool usable_harshness(harshness h) {
  return h.code < HARSH_USER && h.distance >= 0;
}

// Set while the user-conversion test of one argument runs.
extern int dont_convert_types;

harshness convert_harshness(tree type, tree parmtype, tree parm);
int user_harshness(tree type, tree parmtype);
// Whether arg of type from can be passed to a parameter of type to.
int can_convert_arg(tree to, tree from, tree arg);
// Fills cp with the cost of calling function with the arguments tta_in
// (their types and values), arglen of them.
void compute_conversion_costs(tree function, tree tta_in, candidate *cp, int arglen);
int strictly_better(unsigned short x, unsigned short y);
int rank_for_overload(const candidate *x, const candidate *y);
int rank_for_ideal(const candidate *x, const candidate *y);
// The candidate better than every other (after sorting candidates), or null
// when none is.
candidate *ideal_candidate(tree basetype, candidate *candidates, int n_candidates, tree parms, int len);
// Reports the functions of a list, or the n candidates, as the candidates
// of an ambiguous call.
void print_candidates(tree candidates);
void print_n_candidates(candidate *candidates, int n);
// Null when one constructor of TYPE can take EXPR, else the error node.
tree convert_to_aggr(tree type, tree expr, const char **msgp, int protect);
// Initialisation of class objects: the workers of expand_aggr_init, the
// virtual bases and virtual-table pointers of an object, and the check of
// a member named in a constructor's initialiser list.
void expand_aggr_init_1(tree binfo, tree true_exp, tree exp, tree init, int alias_this, int flags);
// With IN_CHARGE (the constructor's flag), each virtual base built that
// needs destroying opens a protected region on protect_list.
void expand_aggr_vbase_init(tree binfo, tree exp, tree addr, tree init_list, tree in_charge = NULL_TREE);
void expand_virtual_init(tree binfo, tree decl);
int member_init_ok_or_else(tree field, tree type, const char *member_name);

// The member call and overloaded call builders (with LK_ flags).
// The call of the overloaded function fnname with parms after choosing the
// best candidate (the best two left in final_cp when given); error_mark_node
// after reporting none or an ambiguity (the maybe form does not require a
// complete return type).
tree build_overload_call_real(tree fnname, tree parms, int flags, candidate *final_cp, int buildxxx);
tree build_overload_call(tree fnname, tree parms, int flags, candidate *final_cp);
tree build_overload_call_maybe(tree fnname, tree parms, int flags, candidate *final_cp);
// The call through a data member name of the object (a pointer to function
// or a class with operator()), null when name is no such member.
tree build_field_call(tree basetype_path, tree instance_ptr, tree name, tree parms);
// The virtual table pointer of the object datum of class type;
// error_mark_node when the class has none.
tree build_vfield_ref(tree datum, tree type);
int may_be_remote(tree parent);
tree build_signature_method_call(tree basetype, tree instance, tree function, tree parms);
// Explains why the single candidate CP did not match the argument types.
void report_type_mismatch(candidate *cp, tree parmtypes, const char *name_kind);

// ---------------------------------------------------------------------------
// What return, switch and asm statements call.

// The declaration or value last returned outside any conditional.
extern tree current_function_return_value;
// Converts RHS for storing into an object of TYPE; ERRTYPE is the context
// word of the messages, FNDECL and PARMNUM name an argument being passed.
tree convert_for_assignment(tree type, tree rhs, const char *errtype, tree fndecl, int parmnum);
tree convert_for_initialization(tree exp, tree type, tree rhs, int flags, const char *errtype, tree fndecl,
                                int parmnum);
tree expand_target_expr(tree t);
// Expands the initialization of the object exp from init (a constructor
// call, an array loop, a copy), alias_this when exp is this.
void expand_aggr_init(tree exp, tree init, int alias_this, int flags);
// Reports string (an assignment, an increment ...) of a read-only object
// arg; a pedantic warning only when soft.
void readonly_error(tree arg, const char *string, int soft);

// Start-up of initialisation, exception handling and collector support.
void init_init_processing();

// The addresses of the global operator new, operator delete and their
// array forms; the integer -1; the array cookie type "__new_cookie", its
// size in bytes and the name of its count field "nelts".
extern tree BIN;
extern tree BID;
extern tree BIVN;
extern tree BIVD;
extern tree minus_one;
extern tree BI_header_type;
extern tree BI_header_size;
extern tree nc_nelts_field_id;

// A call of TYPE of the function whose address is NODE, announced and
// marked used.
tree build_builtin_call(tree type, tree node, tree arglist);
// The destruction of COUNT elements of TYPE at BASE, then, by
// AUTO_DELETE_VEC, the freeing of the array.
tree build_vec_delete_1(tree base, tree count, tree type, tree auto_delete_vec, tree auto_delete,
                        int use_global_delete);
// The cleanup of a partly constructed array: its first COUNT elements
// (of an array of arrays, its first COUNT rows). Each expansion computes
// its values afresh: the cleanup runs on the normal exit and again in the
// handler, which cannot read what the other copy saved.
tree build_array_eh_cleanup(tree addr, tree count, tree type);
void init_exception_processing();
void init_gc_processing();

// ---------------------------------------------------------------------------
// What subscripts, delete and temporaries call.

// init made into the initializer of an object of type (a brace list into a
// CONSTRUCTOR, a string for a char array, a conversion otherwise), or
// error_mark_node after an error reported; tail, when given, is the rest of
// an enclosing brace list, advanced past what was used.
tree digest_init(tree type, tree init, tree *tail);
// The constructor value of an array, structure or union from the brace
// list INIT, or (INIT null) from the elements at *ELTS, which it advances.
tree process_init_constructor(tree type, tree init, tree *elts);
tree build_array_ref(tree array, tree idx);
// The delete of the array at base (its element count from the array cookie
// or its type), each element destroyed; build_delete the destruction (and,
// by auto_delete, freeing) of the object at addr of type. error_mark_node
// after an error reported.
tree build_vec_delete(tree base, tree maxindex, tree elt_size, tree auto_delete_vec, tree auto_delete,
                      int use_global_delete);
tree build_delete(tree type, tree addr, tree auto_delete, int flags, int use_global_delete);
// Makes init, digested, decl's DECL_INITIAL and returns null; for a static
// decl whose value is no constant the value is returned instead, to be
// stored at run time.
tree store_init_value(tree decl, tree init);

// A friend function declarator processed in the current class: a
// declaration or void_type_node.
tree do_friend(tree ctype, tree declarator, tree decl, tree parmdecls, int flags, tree quals);
// Emits the base and member initialisers of the constructor being compiled.
void emit_base_init(tree t, int immediately);
// Bracket the reading of a constructor's initialiser list: the sizes of
// variable-size types met there wait, to be computed with the
// initialisers, which run before the code read until then.
void start_member_init_list();
void end_member_init_list();
// The declaration the qualified name SCOPE_REF denotes.
tree resolve_scope_to_name(tree outer_type, tree scope_ref);
// The nested type named INNER_NAME (then INNER_TYPES) inside class TYPE.
tree find_scoped_type(tree type, tree inner_name, tree inner_types);
// ---------------------------------------------------------------------------
// Friends.

// The friend functions of a class and the friends waiting for it to be
// defined, kept on its name declaration.
#define DECL_FRIENDLIST(NODE) DECL_INITIAL(NODE)
#define DECL_WAITING_FRIENDS(NODE) DECL_RESULT(NODE)

// 1 when SUPPLICANT (a function declaration or a class) is a friend of
// class TYPE.
int is_friend(tree type, tree supplicant);
int is_friend_type(tree type, tree supplicant);
void add_friend(tree type, tree decl);
void add_friends(tree type, tree name, tree friend_type);
void xref_friend(tree type, tree name, tree ctype);
// Makes friend_type a friend of type (signatures may not be), and resolves
// the friend declarations of type that waited for its definition.
void make_friend_class(tree type, tree friend_type);
void embrace_waiting_friends(tree type);

// Reports about object types that cannot exist (DECL null: an
// allocation), and the error with a class name as first argument.
void abstract_virtuals_error(tree decl, tree type);
void signature_error(tree decl, tree type);
void error_with_aggr_type(tree type, const char *msg, const char *arg);

// ---------------------------------------------------------------------------
// What the function definitions and the end of the unit call of the
// expression side.

tree build_function_call(tree function, tree params);
// The call that frees the storage at ADDR (TYPE is its pointer type).
tree build_x_delete(tree type, tree addr, int which_delete, tree virtual_size);
// The destruction of each virtual base of the object DECL of class TYPE.
tree build_vbase_delete(tree type, tree decl);
void expand_direct_vtbls_init(tree real_binfo, tree binfo, int init_self, int can_elide, tree addr);
// After an assignment to `this' in a constructor: fields used before it.
void check_base_init(tree t);
tree expand_vec_init(tree decl, tree base, tree maxindex, tree init, int from_array);
// Whether an element or member of TYPE that a brace list leaves out is zero
// before it is built: a class (or an array of them) whose constructors are
// all implicit.
bool zeroed_when_left_out(tree type);
// Run-time type descriptors (-frtti). build_t_desc gives the address of
// TYPE's descriptor variable "TD." + mangled type: DEFINITION 0 declares it,
// 1 defines it when the linkage rules allow, 2 defines it public.
tree build_t_desc(tree type, int definition);
// Whether DECL is a descriptor variable build_t_desc made.
bool descriptor_variable_p(tree decl);
// Looks up the descriptor classes of the program's run-time header; 1 when
// all nine are declared.
int init_type_desc();
// The start of the complete object that the class pointer EXP points into.
tree build_headof(tree exp);
// The global "__bad_cast_object" a failing reference cast throws.
tree get_bad_cast_node();
// The descriptor classes, null until the header declares them.
extern tree __t_desc_type_node;
extern tree __tp_desc_type_node;
extern tree __bltn_desc_type_node;
extern tree __user_desc_type_node;
extern tree __class_desc_type_node;
extern tree __access_mode_type_node;
extern tree __attr_desc_type_node;
extern tree __ptr_desc_type_node;
extern tree __func_desc_type_node;
extern tree __ptmf_desc_type_node;
extern tree __ptmd_desc_type_node;

// Exception handling and the collector, as far as every compilation
// passes them (they do nothing without -fhandle-exceptions and -fgc).
int doing_eh(int do_warn);
void start_protect();
int end_protect(tree finalization);
void end_protect_partials();
int might_have_exceptions_p();
void expand_builtin_throw();
int type_needs_gc_entry(tree type);
void start_eh_unwinder();
void expand_start_eh_spec();
void expand_exception_blocks();
// At the end of a function: catch clauses a parse error left open (their
// end was never read) are forgotten with the function's storage.
void forget_open_catch_clauses();
// A function given up after a parse error: its open regions and the regions
// waiting for its handler code are dropped, so that no later function (the
// unit's initialisation function, say) expands their cleanups, made on the
// storage the given-up function released.
void forget_open_regions();
// The open regions, the regions waiting for their handlers, the label
// stacks of try statements and the collected handler code of the current
// function: taken aside (leaving none) while a function is compiled inside
// it, and put back afterwards.
struct eh_status;
// Takes the exception state aside and puts it back.
eh_status *save_eh_status();
void restore_eh_status(eh_status *status);
// The expander's interim hook: a null argument opens a region, a cleanup
// closes the innermost one with it.
void lang_interim_eh(tree finalization);
// The run-time identifier of TYPE, and of the type of EXP (its dynamic
// type with -frtti): a mangled-name string's address or a descriptor's.
tree build_eh_type_type(tree type);
tree build_eh_type(tree exp);
void register_exception_table();
void emit_exception_table();
void expand_gc_prologue_and_epilogue();
void build_static_gc_entry(tree decl, tree type);

// The collector (-fgc): its run-time routines, the constants of the word
// before each object (gc_visible is set by new-expressions), whether a value
// SOURCE stored into DESTINATION (null: passed on) needs protecting, the
// protection itself, and the next slot number of the current function.
extern tree gc_nonobject;
extern tree gc_visible;
extern tree gc_white;
extern tree gc_offwhite;
extern tree gc_grey;
extern tree gc_black;
extern tree gc_protect_fndecl;
extern tree gc_unprotect_fndecl;
extern tree gc_push_fndecl;
extern tree gc_pop_fndecl;
int value_safe_from_gc(tree destination, tree source);
tree protect_value_from_gc(tree destination, tree source);
tree next_gc_slot();
// The collector slot of a local variable or parameter (an integer constant),
// held in the otherwise unused virtual-index slot.
#define DECL_GC_OFFSET(NODE) DECL_VINDEX(NODE)

}  // namespace compiler
