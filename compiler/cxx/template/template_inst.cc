// Class-template instances: a use of a template type name pushes the
// template's saved body in front of the parser's input, announced by a
// PRE_PARSED_CLASS_DECL token, with the parameters bound to the arguments
// in a pseudo-global level; the parser parses the body as an ordinary class
// and calls end_template_instantiation at its closing brace. The open
// instances form a stack of at most max_tinst_depth levels. Member function
// templates written outside the class are instantiated for each complete
// instance.
#include <cstring>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tinst_level *current_tinst_level;
tinst_level *free_tinst_level;
int tinst_depth;
tree template_classes;

namespace {

// The member templates already reported as not instantiable for an
// instance: the end of the input goes over every instance again.
std::set<std::pair<tree, tree>> failed_member_instances;

// How long the chain of class instances is that led to each instance (by
// its name): one named while another is open, or in the body of a member
// function of another, is one longer than that one. Member bodies are
// parsed after their class, so the open levels alone would not stop a
// template whose members name ever new instances of it: the chain has the
// same limit as the open levels.
constexpr int max_instance_chain = max_tinst_depth;
std::unordered_map<tree, int> instance_chain;

// The instances refused for depth, which stay incomplete: naming one again
// neither parses it nor repeats the message.
std::set<tree> refused_instances;

int chain_of(tree classname) {
  auto found = instance_chain.find(classname);
  return found == instance_chain.end() ? 0 : found->second;
}

// The chain length of the instance whose body or member body is being
// parsed, 0 outside every instance.
int enclosing_instance_chain() {
  if (current_tinst_level) return chain_of(current_tinst_level->name);
  if (!current_function_decl || !DECL_LANG_SPECIFIC(current_function_decl)) return 0;
  tree ctx = DECL_CLASS_CONTEXT(current_function_decl);
  if (!ctx || TREE_CODE_CLASS(TREE_CODE(ctx)) != 't' || !TYPE_NAME(ctx)) return 0;
  tree name = TYPE_NAME(ctx);
  if (TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name ? chain_of(name) : 0;
}

// Records the chain of CLASSNAME; false, after the message, when it is
// longer than the limit.
bool record_instance_chain(tree classname, int chain) {
  if (chain > max_instance_chain) {
    error("template instantiation depth exceeds maximum of %d", max_instance_chain);
    cp_error("  instantiating `%D'", classname);
    return false;
  }
  instance_chain[classname] = chain;
  return true;
}

// False, after the depth message, when CLASSNAME's own body is being
// parsed: after errors its name can have lost the type that says so, and
// feeding the body again would repeat it down to the depth limit.
bool instance_not_open(tree classname) {
  for (tinst_level *p = current_tinst_level; p; p = p->next)
    if (p->name == classname) {
      error("template instantiation depth exceeds maximum of %d", max_tinst_depth);
      cp_error("  instantiating `%D'", classname);
      return false;
    }
  return true;
}

}  // namespace

int push_tinst_level(tree name) {
  if (tinst_depth >= max_tinst_depth) {
    error("template instantiation depth exceeds maximum of %d", max_tinst_depth);
    cp_error("  instantiating `%D'", name);
    return 0;
  }
  tinst_level *level = free_tinst_level;
  if (level)
    free_tinst_level = level->next;
  else
    level = static_cast<tinst_level *>(xmalloc(sizeof(tinst_level)));
  level->name = name;
  tree decl = IDENTIFIER_GLOBAL_VALUE(name);
  if (decl) {
    level->line = DECL_SOURCE_LINE(decl);
    level->file = DECL_SOURCE_FILE(decl);
  } else {
    level->line = lineno;
    level->file = input_filename;
  }
  level->next = current_tinst_level;
  current_tinst_level = level;
  tinst_depth++;
  return 1;
}

void pop_tinst_level() {
  tinst_level *old = current_tinst_level;
  if (!old) return;
  current_tinst_level = old->next;
  old->next = free_tinst_level;
  free_tinst_level = old;
  tinst_depth--;
}

tinst_level *tinst_for_decl() {
  tinst_level *p = current_tinst_level;
  if (p)
    while (p->next) p = p->next;
  return p;
}

tree template_class_aggr(tree tmpl) {
  template_info *info = DECL_TEMPLATE_INFO(tmpl);
  return info ? info->class_key : class_type_node;
}

tree instantiate_class_template(tree classname, int setup_parse) {
  if (classname == error_mark_node) return error_mark_node;
  my_friendly_assert(TREE_CODE(classname) == IDENTIFIER_NODE, 278);

  // An instance already made, being parsed or complete is not fed again.
  if (IDENTIFIER_HAS_TYPE_VALUE(classname)) {
    tree type = IDENTIFIER_TYPE_VALUE(classname);
    if (TREE_CODE(type) == UNINSTANTIATED_P_TYPE) return type;
    if (TYPE_LANG_SPECIFIC(type) &&
        (TYPE_BEING_DEFINED(type) || TYPE_SIZE(type) || CLASSTYPE_USE_TEMPLATE(type) != 0))
      return type;
    if (!TYPE_LANG_SPECIFIC(type) && TYPE_SIZE(type)) return type;
  }
  if (setup_parse && IDENTIFIER_LOCAL_VALUE(classname)) return IDENTIFIER_LOCAL_VALUE(classname);

  if (uses_template_parms(classname)) {
    if (!IDENTIFIER_HAS_TYPE_VALUE(classname)) {
      tree t = make_lang_type(RECORD_TYPE);
      tree d = build_decl(TYPE_DECL, classname, t);
      TYPE_NAME(t) = d;
      pushdecl(d);
    }
    return nullptr;
  }

  // A name used as a template that is none was reported where it was read.
  if (!IDENTIFIER_TEMPLATE(classname) || !IDENTIFIER_TEMPLATE_DECL(classname)) return error_mark_node;
  tree tmpl = IDENTIFIER_TEMPLATE_DECL(classname);
  my_friendly_assert(TREE_CODE(tmpl) == TEMPLATE_DECL, 279);
  template_info *info = DECL_TEMPLATE_INFO(tmpl);
  if (!info || !info->text) setup_parse = 0;

  if (refused_instances.count(classname)) return nullptr;
  const int chain = enclosing_instance_chain() + 1;
  // The instance belongs to file scope, whatever scope names it.
  push_to_top_level();

  if (setup_parse && !(instance_not_open(classname) && record_instance_chain(classname, chain) &&
                       push_tinst_level(classname)))
    refused_instances.insert(classname);
  else if (setup_parse) {
    push_template_decls(DECL_TEMPLATE_PARMS(tmpl), IDENTIFIER_TEMPLATE_ARGS(classname), 0);
    set_current_level_tags_transparency(1);
    feed_input(info->text, info->text_length, nullptr);
    lineno = info->line;
    input_filename = info->file;
    extract_interface_info();
    overload_template_name(classname, 0);
    if (IDENTIFIER_HAS_TYPE_VALUE(classname) && TYPE_LANG_SPECIFIC(IDENTIFIER_TYPE_VALUE(classname)))
      TYPE_BEING_DEFINED(IDENTIFIER_TYPE_VALUE(classname)) = 1;
    yychar = PRE_PARSED_CLASS_DECL;
    yylval.ttype = classname;
    processing_template_defn++;
    if (!flag_external_templates) interface_unknown++;
    template_classes = perm_tree_cons(classname, NULL_TREE, template_classes);
    return nullptr;
  }

  // No body to parse: the instance is an incomplete class.
  tree t = xref_tag(template_class_aggr(tmpl), classname, NULL_TREE, 0);
  my_friendly_assert(TREE_CODE(t) == RECORD_TYPE || TREE_CODE(t) == UNION_TYPE, 280);
  tree decl = IDENTIFIER_LOCAL_VALUE(classname);
  if (!decl) decl = IDENTIFIER_CLASS_VALUE(classname);
  if (decl) {
    my_friendly_assert(TREE_CODE(decl) == TYPE_DECL, 281);
    push_obstacks(&permanent_obstack, &permanent_obstack);
    tree copy = copy_node(decl);
    if (DECL_LANG_SPECIFIC(copy)) copy_lang_decl(copy);
    pop_obstacks();
    pushdecl_top_level(copy);
  }
  pop_from_top_level();
  return nullptr;
}

void end_template_instantiation(tree name) {
  processing_template_defn--;
  if (!flag_external_templates) interface_unknown--;

  // The fed text must be used up exactly by the body.
  if (yychar == -2) yychar = yylex();
  if (yychar == END_OF_SAVED_INPUT) {
    pending_input *saved = to_be_restored;
    to_be_restored = nullptr;
    if (saved) restore_pending_input(saved);
  } else {
    error("parse error at end of class template");
  }

  tree t = IDENTIFIER_TYPE_VALUE(name);
  my_friendly_assert(t && TREE_CODE_CLASS(TREE_CODE(t)) == 't', 287);
  if (TYPE_LANG_SPECIFIC(t)) {
    CLASSTYPE_USE_TEMPLATE(t) = TEMPLATE_USE_IMPLICIT;
    if (!flag_external_templates) CLASSTYPE_INTERFACE_UNKNOWN(t) = 1;
  }

  tree decl = IDENTIFIER_GLOBAL_VALUE(name);
  my_friendly_assert(decl && TREE_CODE(decl) == TYPE_DECL, 288);
  tree tmpl = IDENTIFIER_TEMPLATE_DECL(name);
  undo_template_name_overload(name, 0);
  pop_template_decls(DECL_TEMPLATE_PARMS(tmpl), IDENTIFIER_TEMPLATE_ARGS(name), 0);
  pushdecl(decl);
  pop_from_top_level();
  extract_interface_info();
}

void instantiate_member_templates(tree classname) {
  tree info = IDENTIFIER_TEMPLATE(classname);
  if (!info) return;
  tree tmpl = TREE_PURPOSE(info);
  for (tree members = DECL_TEMPLATE_MEMBERS(tmpl); members; members = TREE_CHAIN(members)) {
    tree member = TREE_VALUE(members);
    my_friendly_assert(member != NULL_TREE, 275);
    my_friendly_assert(TREE_CODE(member) == TEMPLATE_DECL, 276);
    tree parms = DECL_TEMPLATE_PARMS(member);
    tree ctx = DECL_CONTEXT(DECL_TEMPLATE_RESULT(member));
    int ntparms = TREE_VEC_LENGTH(parms);
    int n = ntparms;
    if (ctx && TREE_CODE(ctx) == UNINSTANTIATED_P_TYPE && TREE_VEC_LENGTH(UPT_PARMS(ctx)) > n)
      n = TREE_VEC_LENGTH(UPT_PARMS(ctx));
    std::vector<tree> targs(static_cast<size_t>(n), NULL_TREE);
    int nsubsts = 0;
    int bad = unify(parms, targs.data(), ntparms, ctx, IDENTIFIER_TYPE_VALUE(classname), &nsubsts);
    if (bad == 0) {
      for (int i = 0; i < ntparms; i++)
        if (!targs[static_cast<size_t>(i)]) bad = 1;
      if (bad == 0) {
        instantiate_template(member, targs.data());
        my_friendly_assert(IDENTIFIER_HAS_TYPE_VALUE(classname), 277);
        continue;
      }
    }
    if (bad != 1) my_friendly_abort(83);
    if (!failed_member_instances.insert({member, classname}).second) continue;
    cp_error_at("type unification error instantiating `%D'", member);
    cp_error("while instantiating members of `%T'", IDENTIFIER_TYPE_VALUE(classname));
  }
}

}  // namespace compiler
