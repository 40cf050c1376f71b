// Assertions: the predicate table, #assert and #unassert, the -A option and
// the test used by #if expressions.

#include <cstdlib>
#include <cstring>
#include <string>

#include "preprocessor/internal.h"

namespace preprocessor {

namespace {

struct answer_entry {
  answer_entry *next;
  token_list_entry *tokens;
};

struct assertion_node {
  assertion_node *next;
  assertion_node *prev;
  assertion_node **bucket;
  int length;
  U_CHAR *name;
  answer_entry *answers;
};

const int ASSERTION_HASHSIZE = 37;
assertion_node *assertion_hashtab[ASSERTION_HASHSIZE];

assertion_node *assertion_install(const U_CHAR *name, int len, int hash) {
  assertion_node *hp = chained_node_new(&assertion_hashtab[hash], name, len);
  hp->answers = nullptr;
  return hp;
}

assertion_node *assertion_lookup(const U_CHAR *name, int len, int hash) {
  for (assertion_node *b = assertion_hashtab[hash]; b != nullptr; b = b->next)
    if (b->length == len && !memcmp(b->name, name, len)) return b;
  return nullptr;
}

void delete_assertion(assertion_node *hp) {
  chained_node_unlink(hp);
  free(hp);
}

void free_token_list(token_list_entry *tokens) {
  while (tokens != nullptr) {
    token_list_entry *next = tokens->next;
    free(tokens->name);
    free(tokens);
    tokens = next;
  }
}

// Reads an answer after its opening parenthesis; tokens come back in text
// order. Sets *ERROR_FLAG and returns null on an unterminated list.
token_list_entry *read_token_list(U_CHAR **bpp, U_CHAR *limit, int *error_flag) {
  token_list_entry *token_ptrs = nullptr, **last = &token_ptrs;
  U_CHAR *bp = *bpp;
  int depth = 1;
  *error_flag = 0;
  while (depth > 0) {
    U_CHAR *beg = bp;
    if (bp >= limit) {
      error("unterminated token sequence in `#assert' or `#unassert'");
      *error_flag = -1;
      free_token_list(token_ptrs);
      return nullptr;
    }
    if (*bp == '(') {
      bp++;
      depth++;
    } else if (*bp == ')') {
      depth--;
      if (depth == 0) break;
      bp++;
    } else if (*bp == '\"' || *bp == '\'') {
      bp = skip_quoted_string(bp, limit, 0, nullptr, nullptr, nullptr);
    } else {
      while (bp < limit && !is_hor_space[*bp] && *bp != '(' && *bp != ')' &&
             *bp != '\"' && *bp != '\'')
        bp++;
    }
    token_list_entry *temp =
        static_cast<token_list_entry *>(xmalloc(sizeof(token_list_entry)));
    temp->name = static_cast<U_CHAR *>(xmalloc(bp - beg + 1));
    memcpy(temp->name, beg, bp - beg);
    temp->name[bp - beg] = 0;
    temp->length = static_cast<int>(bp - beg);
    temp->next = nullptr;
    *last = temp;
    last = &temp->next;
    while (bp < limit && is_hor_space[*bp]) bp++;
    if (bp >= limit) {
      error("unterminated token sequence in `#assert' or `#unassert'");
      *error_flag = -1;
      free_token_list(token_ptrs);
      return nullptr;
    }
  }
  *bpp = bp;
  return token_ptrs;
}

// The assertion name after the blanks at buf: its start and length; the
// result points past the blanks that follow it.
U_CHAR *read_assertion_name(U_CHAR *buf, U_CHAR *limit, U_CHAR **symname, int *sym_length) {
  U_CHAR *bp = buf;
  while (bp < limit && is_hor_space[*bp]) bp++;
  *symname = bp;
  *sym_length = check_macro_name(bp, "assertion");
  bp += *sym_length;
  while (bp < limit && is_hor_space[*bp]) bp++;
  return bp;
}

// The answer in parentheses at *bpp (which points at the open parenthesis)
// into *tokens; false when it is malformed or empty (the empty case
// reported as empty_message).
bool read_answer(U_CHAR **bpp, U_CHAR *limit, const char *empty_message, token_list_entry **tokens) {
  U_CHAR *bp = *bpp + 1;
  while (bp < limit && is_hor_space[*bp]) bp++;
  int error_flag = 0;
  *tokens = read_token_list(&bp, limit, &error_flag);
  *bpp = bp;
  if (error_flag) return false;
  if (*tokens == nullptr) {
    error("%s", empty_message);
    return false;
  }
  return true;
}

bool pedantic_assertion_warning() {
  return pedantic && done_initializing && !instack[indepth].system_header;
}

}  // namespace

int compare_token_lists(token_list_entry *l1, token_list_entry *l2) {
  while (l1 != nullptr && l2 != nullptr) {
    if (l1->length != l2->length) return 0;
    if (memcmp(l1->name, l2->name, l1->length)) return 0;
    l1 = l1->next;
    l2 = l2->next;
  }
  return l1 == l2;
}

int do_assert(U_CHAR *buf, U_CHAR *limit, file_buf *, directive *) {
  if (pedantic_assertion_warning()) pedwarn("ANSI C does not allow `#assert'");
  U_CHAR *symname;
  int sym_length;
  U_CHAR *bp = read_assertion_name(buf, limit, &symname, &sym_length);
  if (bp >= limit || *bp != '(') {
    error("missing token-sequence in `#assert'");
    return 1;
  }
  token_list_entry *tokens;
  if (!read_answer(&bp, limit, "empty token-sequence in `#assert'", &tokens)) return 1;
  int hashcode = hashf(symname, sym_length, ASSERTION_HASHSIZE);
  assertion_node *hp = assertion_lookup(symname, sym_length, hashcode);
  if (hp == nullptr) {
    if (sym_length == 7 && !memcmp(symname, "defined", 7))
      error("`defined' redefined as assertion");
    hp = assertion_install(symname, sym_length, hashcode);
  }
  answer_entry *new_answer = static_cast<answer_entry *>(xmalloc(sizeof(answer_entry)));
  new_answer->tokens = tokens;
  new_answer->next = hp->answers;
  hp->answers = new_answer;
  return 0;
}

// The #unassert directive, whose operand is BUF to LIMIT: with an answer in
// parentheses removes that answer from the predicate's answers, without
// one removes the predicate and all its answers.  An unknown predicate is
// no error.  Returns 1 after reporting an empty token list, else 0.
int do_unassert(U_CHAR *buf, U_CHAR *limit, file_buf *, directive *) {
  if (pedantic_assertion_warning()) pedwarn("ANSI C does not allow `#unassert'");
  U_CHAR *symname;
  int sym_length;
  U_CHAR *bp = read_assertion_name(buf, limit, &symname, &sym_length);
  token_list_entry *tokens = nullptr;
  int tokens_specified = 0;
  if (bp < limit && *bp == '(') {
    if (!read_answer(&bp, limit, "empty token list in `#unassert'", &tokens)) return 1;
    tokens_specified = 1;
  }
  int hashcode = hashf(symname, sym_length, ASSERTION_HASHSIZE);
  assertion_node *hp = assertion_lookup(symname, sym_length, hashcode);
  if (hp == nullptr) {
    free_token_list(tokens);
    return 1;
  }
  if (!tokens_specified) {
    for (answer_entry *tail = hp->answers; tail != nullptr;) {
      answer_entry *next = tail->next;
      free_token_list(tail->tokens);
      free(tail);
      tail = next;
    }
    delete_assertion(hp);
  } else {
    answer_entry **tail = &hp->answers;
    while (*tail != nullptr) {
      if (compare_token_lists((*tail)->tokens, tokens)) {
        answer_entry *gone = *tail;
        *tail = gone->next;
        free_token_list(gone->tokens);
        free(gone);
      } else {
        tail = &(*tail)->next;
      }
    }
    free_token_list(tokens);
  }
  return 0;
}

int check_assertion(const U_CHAR *name, int sym_length, int tokens_specified,
                    token_list_entry *tokens) {
  if (pedantic && !instack[indepth].system_header)
    pedwarn("ANSI C does not allow testing assertions");
  int hashcode = hashf(name, sym_length, ASSERTION_HASHSIZE);
  assertion_node *hp = assertion_lookup(name, sym_length, hashcode);
  if (hp == nullptr) return 0;
  if (!tokens_specified) return 1;
  for (answer_entry *tail = hp->answers; tail != nullptr; tail = tail->next)
    if (compare_token_lists(tokens, tail->tokens)) return 1;
  return 0;
}

void make_assertion(const char *option, const char *str) {
  std::string copy;
  for (const char *p = str; *p;) {
    if (p[0] == '\\' && p[1] == '\n')
      p += 2;
    else
      copy += *p++;
  }
  const U_CHAR *p = reinterpret_cast<const U_CHAR *>(copy.c_str());
  bool ok = is_idstart[*p] != 0;
  if (ok) {
    while (is_idchar[*p]) p++;
    while (is_hor_space[*p]) p++;
    ok = *p == '\0' || *p == '(';
  }
  if (!ok) {
    error("malformed option `%s %s'", option, str);
    return;
  }
  run_initialization_directive(copy, do_assert, K_ASSERT);
}

}  // namespace preprocessor
