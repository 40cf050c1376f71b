// The template repository file of -frepo: its name from the driver's
// options, reading its records back, and when and how it is rewritten.
// Each test works in a directory of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

// Runs the repository cycle on real files: init_repo takes the file's name from
// COLLECT_KIV_OPTIONS and reads the old records, repo_template_used and repo_template_instantiated
// note the unit's instances, and finish_repo decides whether to write. Each record is a line led
// by a letter: M, D and A give the source, directory and options, C an instance chosen for this
// unit and O one merely used. The state lives in globals, so the fixture and the tests that loop
// reset what the next run depends on.
std::vector<std::string> messages;

void capture(const char *kind, const char *text) { messages.push_back(std::string(kind) + ": " + text); }

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string slurp(const std::string &name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the code under test opens the file. Earlier contents are replaced.
void spill(const std::string &name, const std::string &text) { std::ofstream(name) << text; }

// A fresh directory, the repository switched on and its state emptied.
class Repo : public ::testing::Test {
 protected:
  void SetUp() override {
    start_classes();
    // mkdtemp writes the final name into its argument, which therefore has to be a writable array.
    char tmpl[] = "/tmp/repo_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(getcwd(old_dir, sizeof old_dir), old_dir);
    // The tests use relative names such as obj/f.rpo, which resolve inside the new directory from
    // here on.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    mkdir("obj", 0777);
    flag_use_repository = 1;
    repo_name = nullptr;
    repo_file = nullptr;
    original_repo = pending_repo = nullptr;
    errorcount = sorrycount = 0;
    main_input_filename = "src/x.cc";
    messages.clear();
    diagnostic_capture = capture;
  }
  void TearDown() override {
    diagnostic_capture = nullptr;
    unsetenv("COLLECT_KIV_OPTIONS");
    flag_use_repository = 0;
    errorcount = sorrycount = 0;
    // The process has to leave the directory before it is removed, and later tests expect the old
    // one.
    ASSERT_EQ(chdir(old_dir), 0);
    std::string cmd = "rm -rf " + dir;
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  std::string dir;
  char old_dir[4096];
};

// A function instance whose assembler name is NAME.
tree instance(const char *name) {
  tree fn = build_lang_decl(FUNCTION_DECL, get_identifier(name), void_type_node);
  // The assembler name is what the records hold. Each call makes a new declaration, but equal
  // names share one identifier.
  DECL_ASSEMBLER_NAME(fn) = get_identifier(name);
  return fn;
}

void set_options(const char *value) {
  if (value)
    setenv("COLLECT_KIV_OPTIONS", value, 1);
  else
    unsetenv("COLLECT_KIV_OPTIONS");
}

TEST_F(Repo, FileNamedAfterTheObjectFile) {
  struct row {
    // The suffix of the -o operand gives way to .rpo, and a dot in a directory name is not a
    // suffix: a.b/f gives a.b/f.rpo. Without a usable -o the source name serves, minus its
    // directory, so src/x.cc gives x.rpo. Options that lack -c are refused, but an unset variable
    // is not.
    const char *options;  // null: the variable is unset
    const char *name;     // null: no repository
  } rows[] = {
      {"-c -o obj/f.o x.cc", "obj/f.rpo"},
      {"-c -oobj/f.o x.cc", "obj/f.rpo"},
      {"-o obj/f.o -c", "obj/f.rpo"},
      {"-c x.cc", "x.rpo"},
      {nullptr, "x.rpo"},
      {"-c -o obj/f", "obj/f.rpo"},
      {"-c -o a.b/f", "a.b/f.rpo"},
      {"-c -o", "x.rpo"},
      {"-o obj/f.o x.cc", nullptr},
      {"", nullptr},
  };
  for (const row &r : rows) {
    // A refused row switches the flag off, so it is set again for each row.
    flag_use_repository = 1;
    repo_name = nullptr;
    messages.clear();
    set_options(r.options);
    open_repo_file("src/x.cc");
    const char *what = r.options ? r.options : "(unset)";
    if (r.name) {
      ASSERT_NE(repo_name, nullptr) << what;
      EXPECT_STREQ(repo_name, r.name) << what;
      EXPECT_TRUE(messages.empty()) << what;
      EXPECT_EQ(flag_use_repository, 1) << what;
    } else {
      EXPECT_EQ(repo_name, nullptr) << what;
      EXPECT_EQ(flag_use_repository, 0) << what;
      ASSERT_EQ(messages.size(), 1u) << what;
      EXPECT_EQ(messages[0], "warning: -frepo must be used with -c") << what;
    }
    EXPECT_EQ(repo_file, nullptr) << what;
  }
}

TEST_F(Repo, ReadsChoicesAndComplainsOfUnknownLines) {
  set_options("-c -o obj/f.o");
  spill("obj/f.rpo",
        "M src/x.cc\nD /somewhere\nA -c -o obj/f.o\nC _read_chosen\nX what\nO _read_other\nC\nC \n"
        "\nC _after_empty_line\n");
  init_repo("src/x.cc");
  ASSERT_NE(repo_file, nullptr);
  // The line with the unknown letter X costs one error but does not stop the reading, since the O
  // line after it is still recorded.
  EXPECT_EQ(messages, std::vector<std::string>{"error: mysterious repository information in obj/f.rpo"});
  // Newest line first; the lines holding only their letter name nothing, and
  // an empty line ends the reading.
  ASSERT_EQ(list_length(original_repo), 2);
  EXPECT_STREQ(IDENTIFIER_POINTER(TREE_VALUE(original_repo)), "_read_other");
  EXPECT_EQ(TREE_PURPOSE(original_repo), nullptr);
  EXPECT_STREQ(IDENTIFIER_POINTER(TREE_VALUE(TREE_CHAIN(original_repo))), "_read_chosen");
  // A purpose of one marks a C record, and a null purpose an O record.
  EXPECT_EQ(TREE_PURPOSE(TREE_CHAIN(original_repo)), integer_one_node);
  EXPECT_TRUE(IDENTIFIER_REPO_CHOSEN(get_identifier("_read_chosen")));
  EXPECT_FALSE(IDENTIFIER_REPO_CHOSEN(get_identifier("_read_other")));
  EXPECT_FALSE(IDENTIFIER_REPO_CHOSEN(get_identifier("_after_empty_line")));
  // The file stays open after init_repo, and this test never reaches finish_repo, so it closes the
  // file itself.
  std::fclose(repo_file);
  repo_file = nullptr;
}

TEST_F(Repo, WritesInstancesNewestFirstUseOnce) {
  set_options("-c -o obj/f.o x.cc");
  init_repo("src/x.cc");
  EXPECT_EQ(repo_file, nullptr);
  tree a = instance("_first_a"), b = instance("_first_b");
  repo_template_used(a);
  repo_template_used(b);
  // A second use neither repeats the instance nor moves it, so _first_b is still the newest and is
  // written first.
  repo_template_used(a);
  // The second argument tells an extern instantiation: 0 makes the instance a C record, while 1
  // leaves it an O record.
  repo_template_instantiated(b, 0);
  repo_template_instantiated(a, 1);
  finish_repo();
  std::string expect = std::string("M src/x.cc\nD ") + getpwd() + "\nA -c -o obj/f.o x.cc\nC _first_b\nO _first_a\n";
  EXPECT_EQ(slurp("obj/f.rpo"), expect);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Repo, UnchangedFileIsNotRewritten) {
  set_options("-c -o obj/f.o");
  // The M, D and A lines differ from what this run would write, so a rewrite would be visible.
  // Those differences alone must not cause one, and _same_a keeps the C it had in the file.
  const std::string text = "M old.cc\nD /old\nA old options\nO _same_b\nC _same_a\n";
  spill("obj/f.rpo", text);
  init_repo("src/x.cc");
  // The same instances in another order of use, with the same choices.
  repo_template_used(instance("_same_a"));
  repo_template_used(instance("_same_b"));
  // This is a new declaration with an assembler name already in use. It has to count as the same
  // instance, or the number of instances would no longer match the file.
  repo_template_used(instance("_same_a"));
  finish_repo();
  EXPECT_EQ(slurp("obj/f.rpo"), text);
}

TEST_F(Repo, RewrittenWhenTheInstancesOrChoicesChange) {
  struct row {
    const char *what;
    const char *file;
    // Each row has names of its own because the chosen mark sits on the shared identifier, and
    // emptying the lists does not clear it.
    std::vector<const char *> used;
    const char *instantiated;  // explicitly, without extern
    const char *expect;        // the instance lines written
  } rows[] = {
      {"an instance no longer used", "O _gone_a\nO _gone_b\n", {"_gone_a"}, nullptr, "O _gone_a\n"},
      {"a new instance", "O _new_a\n", {"_new_a", "_new_b"}, nullptr, "O _new_b\nO _new_a\n"},
      {"an O instance instantiated explicitly becomes C", "O _expl_a\n", {"_expl_a"}, "_expl_a", "C _expl_a\n"},
  };
  for (const row &r : rows) {
    // Instances left pending by the row before would otherwise be counted with this row's.
    original_repo = pending_repo = nullptr;
    flag_use_repository = 1;
    spill("obj/f.rpo", std::string("M x.cc\nD /d\n") + r.file);
    set_options(nullptr);
    setenv("COLLECT_KIV_OPTIONS", "-c -o obj/f.o", 1);
    init_repo("src/x.cc");
    for (const char *name : r.used) repo_template_used(instance(name));
    if (r.instantiated) repo_template_instantiated(instance(r.instantiated), 0);
    finish_repo();
    std::string expect = std::string("M src/x.cc\nD ") + getpwd() + "\nA -c -o obj/f.o\n" + r.expect;
    EXPECT_EQ(slurp("obj/f.rpo"), expect) << r.what;
  }
}

TEST_F(Repo, UnitWithErrorsLeavesTheFile) {
  set_options("-c -o obj/f.o");
  const std::string text = "M x.cc\nD /d\nO _err_a\n";
  spill("obj/f.rpo", text);
  init_repo("src/x.cc");
  repo_template_used(instance("_err_b"));
  // The unit uses _err_b while the file lists _err_a, which would normally cause a rewrite. The
  // error count alone has to hold it back.
  errorcount = 1;
  finish_repo();
  EXPECT_EQ(slurp("obj/f.rpo"), text);
  EXPECT_EQ(repo_file, nullptr);
}

TEST_F(Repo, NewlinesCannotForgeRecords) {
  // A newline in the driver's options or in a file name would otherwise
  // start a record of its own, read back as a choice next time.
  set_options("-c -o obj/f.o\nC _forged_opt");
  main_input_filename = "src/x.cc\nC _forged_name";
  init_repo("src/x.cc");
  repo_template_used(instance("_honest"));
  finish_repo();
  std::string text = slurp("obj/f.rpo");
  // Each newline inside a value is written as a space, so the forged text stays within its M or A
  // line.
  EXPECT_EQ(text, std::string("M src/x.cc C _forged_name\nD ") + getpwd() +
                      "\nA -c -o obj/f.o C _forged_opt\nO _honest\n");
  original_repo = pending_repo = nullptr;
  // Reads back the file just written: only _honest may come out as a record.
  init_repo("src/x.cc");
  EXPECT_EQ(list_length(original_repo), 1);
  EXPECT_FALSE(IDENTIFIER_REPO_CHOSEN(get_identifier("_forged_opt")));
  EXPECT_FALSE(IDENTIFIER_REPO_CHOSEN(get_identifier("_forged_name")));
  std::fclose(repo_file);
  repo_file = nullptr;
}

TEST_F(Repo, ClassesAreRecordedByTheirVirtualTable) {
  set_options("-c -o obj/f.o");
  init_repo("src/x.cc");
  tree plain = make_class("Plain");
  tree with_table = make_class("WithTable");
  tree vtable = build_decl(VAR_DECL, get_identifier("_vt$WithTable"), void_type_node);
  DECL_ASSEMBLER_NAME(vtable) = get_identifier("_vt$WithTable");
  BINFO_VTABLE(TYPE_BINFO(with_table)) = vtable;
  // A class is identified by the assembler name of its virtual table, so one without a table has
  // no id and its use leaves no record.
  EXPECT_EQ(repo_get_id(plain), nullptr);
  EXPECT_EQ(repo_get_id(with_table), get_identifier("_vt$WithTable"));
  repo_template_used(plain);
  repo_template_used(with_table);
  finish_repo();
  std::string text = slurp("obj/f.rpo");
  EXPECT_NE(text.find("\nO _vt$WithTable\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Plain"), std::string::npos) << text;
}

TEST_F(Repo, UnwritableFileSwitchesTheRepositoryOff) {
  // The fixture creates only obj, so the file cannot be created here. The failure is reported when
  // finish_repo tries to write, and the repository is then switched off.
  set_options("-c -o missing/f.o");
  init_repo("src/x.cc");
  repo_template_used(instance("_unwritable"));
  finish_repo();
  EXPECT_EQ(messages, std::vector<std::string>{"error: can't create repository information file `missing/f.rpo'"});
  EXPECT_EQ(flag_use_repository, 0);
}

}  // namespace

}  // namespace compiler
