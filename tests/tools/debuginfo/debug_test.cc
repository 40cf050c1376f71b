// The debug_handle construction and query operations.
#include "tools/debuginfo/debug.h"

#include <gtest/gtest.h>

namespace debuginfo {
namespace {

TEST(Handle, LineRecordsHoldTenLinesOfOneFile) {
  debug_handle *h = debug_handle_new();
  ASSERT_TRUE(debug_set_filename(h, "a.c"));
  for (unsigned long i = 1; i <= 11; ++i) ASSERT_TRUE(debug_record_line(h, i, i * 4));
  debug_lineno *l = h->current_unit->linenos;
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->linenos[9], 10u);
  ASSERT_NE(l->next, nullptr);
  EXPECT_EQ(l->next->linenos[0], 11u);
  // Unused slots hold the all-ones value, which tells them from recorded lines.
  EXPECT_EQ(l->next->linenos[1], static_cast<unsigned long>(-1));

  // Another file starts a new record although slots are free.
  ASSERT_TRUE(debug_start_source(h, "b.h"));
  // The second record has nine free slots, yet the line for b.h goes into a third, as a record
  // belongs to one file.
  ASSERT_TRUE(debug_record_line(h, 20, 100));
  ASSERT_NE(l->next->next, nullptr);
  EXPECT_STREQ(l->next->next->file->filename, "b.h");

  // Starting a file the unit already has switches back to it.
  debug_file *first = h->current_unit->files;
  ASSERT_TRUE(debug_start_source(h, "a.c"));
  EXPECT_EQ(h->current_file, first);
  // The unit's list is still just a.c and b.h; a repeated name adds no third entry.
  EXPECT_EQ(first->next->next, nullptr);
}

TEST(Handle, NamesAndScopes) {
  debug_handle *h = debug_handle_new();
  debug_type *i32 = debug_make_int_type(h, 4, false);
  testing::internal::CaptureStderr();
  // A variable needs a current file to be entered in, so this fails before any name is set.
  EXPECT_FALSE(debug_record_variable(h, "v", i32, DEBUG_VAR_GLOBAL, 0));
  // A null file name is stored as an empty string and still counts as a current file.
  ASSERT_TRUE(debug_set_filename(h, nullptr));
  EXPECT_STREQ(h->current_file->filename, "");
  // A local also needs an open block, while the static below is accepted at file level.
  EXPECT_FALSE(debug_record_variable(h, "l", i32, DEBUG_VAR_LOCAL, 0));
  EXPECT_TRUE(debug_record_variable(h, "s", i32, DEBUG_VAR_STATIC, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "debug_record_variable: no current file\ndebug_record_variable: no current block\n");

  // A typedef of an enclosing block hides the file-level one.
  debug_type *outer = debug_make_named_type(h, "T", i32);
  ASSERT_TRUE(debug_record_function(h, nullptr, i32, true, 0));
  // Globals so far: s, T and the function, entered under "".
  EXPECT_STREQ(h->current_file->globals->list->next->next->name, "");
  ASSERT_TRUE(debug_start_block(h, 4));
  // This second T is entered by hand in the block opened at 4, and its tag is linked to the type
  // so that a lookup can return it.
  debug_name *inner_name =
      debug_add_to_current_namespace(h, "T", DEBUG_OBJECT_TYPE, DEBUG_LINKAGE_NONE);
  debug_type *inner = debug_type_new(h, DEBUG_KIND_NAMED, 0);
  inner_name->u.tag = inner;
  ASSERT_TRUE(debug_start_block(h, 8));
  // The lookup starts in the block opened at 8, finds no T there and moves outwards to the one at
  // 4 before it would reach the file's names.
  EXPECT_EQ(debug_find_named_type(h, "T"), inner);
  ASSERT_TRUE(debug_end_block(h, 12));
  ASSERT_TRUE(debug_end_block(h, 16));
  ASSERT_TRUE(debug_end_function(h, 20));
  // With the function closed, only the file-level T is left to find.
  EXPECT_EQ(debug_find_named_type(h, "T"), outer);
}

TEST(Handle, TypesAreShared) {
  debug_handle *h = debug_handle_new();
  ASSERT_TRUE(debug_set_filename(h, "a.c"));
  debug_type *i32 = debug_make_int_type(h, 4, false);
  // Asking twice for a pointer to the same type gives the same object, so such types can be
  // compared by address.
  EXPECT_EQ(debug_make_pointer_type(h, i32), debug_make_pointer_type(h, i32));

  debug_type *s = debug_make_struct_type(h, true, 4, nullptr);
  debug_type *tagged = debug_tag_type(h, "s", s);
  // Repeating the same tag is harmless and returns the type unchanged; a different tag on a tagged
  // type is refused with null, as below.
  EXPECT_EQ(debug_tag_type(h, "s", tagged), tagged);
  debug_name *names = h->current_file->globals->list;
  EXPECT_EQ(names->next, nullptr);  // no second name for the same tag
  testing::internal::CaptureStderr();
  EXPECT_EQ(debug_tag_type(h, "t", tagged), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug_tag_type: extra tag attempted\n");

  debug_type *undefined = debug_make_undefined_type(h, "u", DEBUG_KIND_STRUCT);
  ASSERT_NE(undefined, nullptr);
  // An undefined struct has no fields but can already be found by its tag.
  EXPECT_EQ(debug_get_fields(undefined), nullptr);
  EXPECT_EQ(debug_find_tagged_type(h, "u"), undefined);

  // An unfilled indirect type resolves to itself; filled, to its target.
  debug_type *slot = nullptr;
  // The indirect type keeps the address of slot, not its content, so filling slot later takes
  // effect without rebuilding the type. slot must therefore outlive its uses.
  debug_type *ind = debug_make_indirect_type(h, &slot, "x");
  EXPECT_EQ(debug_resolve_type(ind), ind);
  EXPECT_STREQ(debug_get_type_name(ind), "x");
  slot = tagged;
  EXPECT_EQ(debug_resolve_type(ind), s);
  EXPECT_EQ(debug_get_type_size(ind), 4u);
  // Once filled, the target's own tag "s" wins over the placeholder name "x".
  EXPECT_STREQ(debug_get_type_name(ind), "s");
}

}  // namespace
}  // namespace debuginfo
