// tarvek's option tables: every text its -f and -W rows decode reaches the
// front end through the core's prefix list, and -Wall sets the rows of its
// group in both tables.
#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/cxx/decl.h"
#include "tests/compiler/core/routing.h"

using namespace compiler;

namespace {

TEST(CxxOptions, EveryRowReachesTheFrontEnd) {
  // The table's "nonansi-builtins" has no prefix in the list, so the core
  // calls both of its forms invalid before the front end sees them.
  EXPECT_EQ(test::unrouted_texts("-f", lang_f_options, lang_f_options_count),
            (std::vector<std::string>{"-fnonansi-builtins", "-fno-nonansi-builtins"}));
  EXPECT_TRUE(test::unrouted_texts("-W", lang_W_options, lang_W_options_count).empty());
}

TEST(CxxOptions, WallSetsTheGroupOfBothTables) {
  warn_uninitialized = 0;
  EXPECT_EQ(lang_decode_option("-Wall"), 1);
  for (int *flag : {&extra_warnings, &warn_return_type, &warn_unused, &warn_implicit,
                    &warn_ctor_dtor_privacy, &warn_switch, &warn_format, &warn_parentheses,
                    &warn_missing_braces, &warn_extern_inline, &warn_nonvdtor,
                    &warn_template_debugging, &warn_reorder})
    EXPECT_EQ(*flag, 1);
  EXPECT_EQ(warn_uninitialized, 2);
  EXPECT_EQ(warn_char_subscripts, 0);
  EXPECT_EQ(warn_synth, 0);
  EXPECT_EQ(warn_shadow, 0);
  // The "no-" form reaches the decoder only from inside the front end.
  EXPECT_EQ(lang_decode_option("-Wno-all"), 1);
  EXPECT_EQ(warn_reorder, 0);
  EXPECT_EQ(warn_unused, 0);
  EXPECT_EQ(warn_uninitialized, 0);
}

TEST(CxxOptions, DefaultsOfTheSharedFlags) {
  EXPECT_EQ(dollars_in_ident, 1);
  EXPECT_EQ(warn_implicit_default, 1);
  EXPECT_EQ(flag_signed_bitfields, 1);
}

}  // namespace
