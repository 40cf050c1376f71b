// Include files: the search chain and its options, #include_next, #import,
// once-only files, guard detection, header.kiv name maps, -H, -v, and the
// include errors.

#include <gtest/gtest.h>

#include "tests/preprocessor/run_lunnet.h"

using lunnet_test::scratch;

namespace {

// Each header names itself, so the output shows which file was found.
void headers(const scratch &s, std::initializer_list<const char *> paths) {
  for (const char *p : paths) s.write(p, std::string("from_") + p + "\n");
}

// The texts "from_..." of the output, in order, separated by blanks.
std::string found(const std::string &out) {
  std::string result;
  size_t pos = 0;
  while ((pos = out.find("from_", pos)) != std::string::npos) {
    size_t end = out.find('\n', pos);
    if (!result.empty()) result += ' ';
    result += out.substr(pos + 5, end - pos - 5);
    pos = end;
  }
  return result;
}

TEST(LunnetInclude, SearchChainOrder) {
  scratch s;
  headers(s, {"src/q.h", "i1/q.h", "i1/b.h", "i2/b.h", "sys/b.h", "sys/s.h", "after/a.h",
              "after/s.h", "cp/c.h", "cp/q.h", "ci/e.h"});
  s.write("src/m.c", "#include \"q.h\"\n#include <q.h>\n#include <b.h>\n#include <s.h>\n"
                     "#include <a.h>\n#include <c.h>\n#include <e.h>\n");
  auto r = s.lunnet(
      "-nostdinc -Ii1 -Ii2 -isystem sys -idirafter after src/m.c");
  EXPECT_EQ(found(r.out), "src/q.h i1/q.h i1/b.h sys/s.h after/a.h");
  EXPECT_EQ(r.status, 33);  // c.h and e.h are nowhere

  // CPATH comes after the -I directories; the language variable is searched
  // as a standard directory, so -nostdinc drops both.
  r = s.shell("CPATH=cp C_INCLUDE_PATH=ci '" + lunnet_test::bin_dir() +
              "/lunnet' -Ii2 -isystem sys src/m.c");
  EXPECT_EQ(found(r.out), "src/q.h cp/q.h i2/b.h sys/s.h cp/c.h ci/e.h");
  r = s.shell("CPATH=cp C_INCLUDE_PATH=ci '" + lunnet_test::bin_dir() +
              "/lunnet' -nostdinc -Ii2 src/m.c");
  EXPECT_EQ(found(r.out), "src/q.h i2/b.h");
  // CPLUS_INCLUDE_PATH serves C++ only, and -nostdinc++ drops it.
  r = s.shell("CPLUS_INCLUDE_PATH=ci '" + lunnet_test::bin_dir() +
              "/lunnet' -lang-c++ src/m.c");
  EXPECT_NE(found(r.out).find("ci/e.h"), std::string::npos);
  r = s.shell("CPLUS_INCLUDE_PATH=ci '" + lunnet_test::bin_dir() +
              "/lunnet' -lang-c++ -nostdinc++ src/m.c");
  EXPECT_EQ(found(r.out).find("ci/e.h"), std::string::npos);
  // Objective-C reads its own variables.
  r = s.shell("C_INCLUDE_PATH=cp OBJC_INCLUDE_PATH=ci '" + lunnet_test::bin_dir() +
              "/lunnet' -lang-objc src/m.c");
  EXPECT_NE(found(r.out).find("ci/e.h"), std::string::npos);
  EXPECT_EQ(found(r.out).find("cp/c.h"), std::string::npos);
  r = s.shell("OBJCPLUS_INCLUDE_PATH=ci '" + lunnet_test::bin_dir() + "/lunnet' -lang-objc++ src/m.c");
  EXPECT_NE(found(r.out).find("ci/e.h"), std::string::npos);
}

TEST(LunnetInclude, SplitChainWithIMinus) {
  scratch s;
  headers(s, {"src/q.h", "i1/q.h", "i2/q.h", "i1/w.h"});
  s.write("src/m.c", "#include \"q.h\"\n#include <q.h>\n#include <w.h>\n");
  // Before -I- the directories serve only "..."; the includer's directory is
  // not searched.
  auto r = s.lunnet("-nostdinc -Ii1 -I- -Ii2 src/m.c");
  EXPECT_EQ(found(r.out), "i1/q.h i2/q.h");
  // With nothing after -I-, <...> searches the directories before it.
  r = s.lunnet("-nostdinc -Ii1 -I- src/m.c");
  EXPECT_EQ(found(r.out), "i1/q.h i1/q.h i1/w.h");
}

TEST(LunnetInclude, PrefixOptions) {
  scratch s;
  // The standard directories are searched here, so the names are unusual.
  headers(s, {"p/include/lunnet_px.h", "p/sub/lunnet_py.h", "p/include.kvx/z.h"});
  s.write("m.c", "#include <lunnet_px.h>\n#include <lunnet_py.h>\n");
  auto r = s.lunnet("-iprefix p/ -iwithprefix sub m.c");
  EXPECT_EQ(found(r.out), "p/include/lunnet_px.h p/sub/lunnet_py.h");
  r = s.lunnet("-iprefix p/ -iwithprefixbefore sub -v m.c");
  EXPECT_NE(r.err.find("#include <...> search starts here:\n p/sub\n p/include\n"),
            std::string::npos)
      << r.err;
  // C++ adds the C++-only directory under the prefix.
  r = s.lunnet("-lang-c++ -iprefix p/ -v m.c");
  EXPECT_NE(r.err.find(" p/include.kvx\n p/include\n /dov/include.kvx\n"), std::string::npos)
      << r.err;
  // Without -iprefix the prefix is the built-in directory.
  r = s.lunnet("-iwithprefix sub -v m.c");
  EXPECT_NE(r.err.find(" /usr/include\n /dov/sub\nEnd of search list.\n"), std::string::npos)
      << r.err;
}

TEST(LunnetInclude, VerboseListsChain) {
  scratch s;
  s.write("m.c", "\n");
  auto r = s.lunnet("-v -nostdinc -Ia -I- -Ib -isystem c m.c");
  EXPECT_EQ(r.err,
            "Orv CPP version 2.6.3 (i386 OS2/ELF)\n"
            "#include \"...\" search starts here:\n a\n"
            "#include <...> search starts here:\n b\n c\nEnd of search list.\n");
  r = s.lunnet("-v m.c");
  EXPECT_EQ(r.err.find(" /dov/include.kvx\n"), std::string::npos);  // C++ only
  EXPECT_NE(r.err.find("\n /usr/local/include\n /usr/local/dov/include\n /dov/include\n"
                       " /usr/include\nEnd of search list.\n"),
            std::string::npos)
      << r.err;
}

TEST(LunnetInclude, IncludeNext) {
  scratch s;
  s.write("d1/n.h", "from_d1\n#include_next <n.h>\n");
  s.write("d2/n.h", "from_d2\n#include_next <n.h>\n");
  s.write("d3/n.h", "from_d3\n");
  s.write("m.c", "#include <n.h>\n#include_next <n.h>\n");
  auto r = s.lunnet("-nostdinc -Id1 -Id2 -Id3 m.c");
  // In the main file #include_next searches as #include does.
  EXPECT_EQ(found(r.out), "d1 d2 d3 d1 d2 d3");
  EXPECT_EQ(r.status, 0);
}

TEST(LunnetInclude, GuardsOnceAndImport) {
  scratch s;
  s.write("g.h", "/* lead */\n#ifndef G\n#define G\nfrom_g\n#endif\n// trail\n");
  s.write("ng.h", "#ifndef N\n#define N\nfrom_ng\n#else\n#endif\n");
  s.write("o.h", "#pragma once\nfrom_o\n");
  s.write("i.h", "from_i\n");
  s.write("m.c",
          "#include \"g.h\"\n#include \"g.h\"\n#undef G\n#include \"g.h\"\n"
          "#include \"ng.h\"\n#include \"ng.h\"\n"
          "#include \"o.h\"\n#include \"o.h\"\n"
          "#include \"i.h\"\n#import \"i.h\"\n#import \"./i.h\"\n");
  auto r = s.lunnet("-nostdinc -H -lang-objc -Wno-import m.c");
  EXPECT_EQ(found(r.out), "g g ng o i");
  // The guarded header is opened once while G is defined; the header with an
  // #else is opened each time though its text is skipped.
  EXPECT_EQ(r.err, "g.h\ng.h\nng.h\nng.h\no.h\nIn file included from m.c:7:\n"
            "o.h:1: warning: `#pragma once' is obsolete\ni.h\n");
  EXPECT_EQ(r.status, 0);

  // #import is text in C unless __NeXT__ is defined; it warns once.
  s.write("c.c", "#import \"i.h\"\n");
  EXPECT_NE(s.lunnet("-nostdinc c.c").out.find("#import \"i.h\"\n"), std::string::npos);
  r = s.lunnet("-nostdinc -D__NeXT__ c.c");
  EXPECT_EQ(found(r.out), "i");
  EXPECT_EQ(r.err.find("c.c:1: warning: using `#import' is not recommended\n"
                       "The fact that a certain header file need not be processed more than once\n"),
            0u)
      << r.err;
}

TEST(LunnetInclude, IncluderDirectoryFollowsLine) {
  scratch s;
  headers(s, {"other/x.h"});
  s.write("m.c", "#line 1 \"other/fake.c\"\n#include \"x.h\"\n");
  EXPECT_EQ(found(s.lunnet("-nostdinc m.c").out), "other/x.h");
}

TEST(LunnetInclude, NameMaps) {
  scratch s;
  s.write("inc/header.kiv", "\n  foo.h /ABS/bar.h trailing comment\nfoo.h  rel.h\nlong.h  real.h\n");
  headers(s, {"inc/rel.h", "inc/real.h"});
  s.write("m.c", "#include <foo.h>\n#include <long.h>\n");
  auto r = s.lunnet("-nostdinc -Iinc m.c");
  // The later line for foo.h wins; relative targets are in the directory.
  EXPECT_EQ(found(r.out), "inc/rel.h inc/real.h");
  EXPECT_NE(r.out.find("# 1 \"inc/foo.h\" 1\n"), std::string::npos) << r.out;
  s.write("inc/header.kiv", "foo.h " + s.dir() + "/abs.h\n");
  s.write("abs.h", "from_abs\n");
  EXPECT_EQ(found(s.lunnet("-nostdinc -Iinc m.c").out), "abs");
}

TEST(LunnetInclude, MacroNamedFiles) {
  scratch s;
  headers(s, {"ab.h", "q.h"});
  s.write("m.c",
          "#define Q \"q.h\"\n#define A <ab.h>\n#define BAD 3\n"
          "#include Q\n#include A\n#include \"a\" \"b.h\"\n#include BAD\n#include \"\"\n"
          "#include\n");
  auto r = s.lunnet("-nostdinc -I. m.c");
  EXPECT_EQ(found(r.out), "q.h ab.h ab.h");
  EXPECT_EQ(r.err,
            "m.c:7: `#include' expects \"FILENAME\" or <FILENAME>\n"
            "m.c:8: empty file name in `#include'\n"
            "m.c:9: `#include' expects \"FILENAME\" or <FILENAME>\n");
  EXPECT_EQ(r.status, 33);
}

TEST(LunnetInclude, MissingFilesAndNesting) {
  scratch s;
  s.write("m.c", "#include \"nope.h\"\n");
  auto r = s.lunnet("-nostdinc m.c");
  EXPECT_EQ(r.err, "m.c:1: nope.h: No such file or directory\n");
  EXPECT_EQ(r.status, 33);
  s.write("b.c", "#include <nope.h>\n");
  r = s.lunnet("-nostdinc b.c");
  EXPECT_EQ(r.err, "b.c:1: No include path in which to find nope.h\n");

  s.write("d.c", "#include \"sub\"\n");
  s.write("sub/x", "");
  r = s.lunnet("-nostdinc d.c");
  EXPECT_EQ(r.err, "d.c:1: directory `sub' specified in #include\n");

  s.write("self.h", "#include \"self.h\"\n");
  s.write("r.c", "#include \"self.h\"\n");
  r = s.lunnet("-nostdinc r.c");
  EXPECT_EQ(r.status, 33);
  EXPECT_NE(r.err.find("self.h:1: macro or `#include' recursion too deep\n"), std::string::npos);

  s.write("chain/b.h", "#error in b\n");
  s.write("chain/a.h", "\n\n#include \"b.h\"\n");
  s.write("c.c", "#include \"chain/a.h\"\n");
  r = s.lunnet("-nostdinc c.c");
  EXPECT_EQ(r.err,
            "In file included from chain/a.h:3,\n"
            "                 from c.c:1:\n"
            "chain/b.h:1: #error in b\n");
}

TEST(LunnetInclude, PrintIncludeNamesIndented) {
  scratch s;
  s.write("a.h", "#include \"b.h\"\n");
  s.write("b.h", "\n");
  s.write("m.c", "#include \"a.h\"\n");
  EXPECT_EQ(s.lunnet("-nostdinc -H m.c").err, "a.h\n b.h\n");
}

}  // namespace
