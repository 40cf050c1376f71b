// The preprocessed text lunnet writes: line markers, line catch-up, the
// blank after an expansion, comments, splices, trigraphs and the lines it
// passes through.

#include <gtest/gtest.h>

#include "tests/preprocessor/run_lunnet.h"

using lunnet_test::scratch;

namespace {

TEST(LunnetOutput, MarkersForEnteringLeavingAndSystemHeaders) {
  scratch s;
  s.write("m.c", "#include \"a.h\"\n#include <s.h>\nend\n");
  s.write("a.h", "in_a\n");
  s.write("sys/s.h", "in_s\n");
  auto r = s.lunnet("-nostdinc -isystem sys m.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "# 1 \"m.c\"\n"
            "# 1 \"a.h\" 1\n"
            "in_a\n"
            "# 1 \"m.c\" 2\n"
            "\n"
            "# 1 \"sys/s.h\" 1 3\n"
            "in_s\n"
            "# 2 \"m.c\" 2\n"
            "\n"
            "end\n");
}

TEST(LunnetOutput, CatchUpWithNewlinesWhenCloseAndMarkerWhenFar) {
  scratch s;
  // Three removed splices are caught up with newlines, ten with a marker.
  s.write("near.c", "a\\\n\\\n\\\nb\nc\n");
  s.write("far.c", "a\\\n\\\n\\\n\\\n\\\n\\\n\\\n\\\n\\\n\\\nb\nc\n");
  EXPECT_EQ(s.lunnet("-nostdinc near.c").out, "# 1 \"near.c\"\nab\n\n\n\nc\n");
  EXPECT_EQ(s.lunnet("-nostdinc far.c").out, "# 1 \"far.c\"\nab\n# 12 \"far.c\"\nc\n");
}

// Comments and skipped groups are read many bytes at a time: with the bytes
// that matter at every offset of a run, each keeps its lines, its ends (a
// splice between the star and the slash among them) and the lines of its
// messages.
TEST(LunnetOutput, CommentsAndSkippedGroupsAtEveryOffset) {
  struct offset_case {
    const char *options;
    std::string source, out, err;
  };
  for (int pad = 0; pad < 40; pad++) {
    std::string x(pad, 'a');
    const offset_case cases[] = {
        {"", "a /*" + x + "\n" + x + "\n*/u\n", "a  \n\nu\n", ""},
        {"", "/*" + x + "*\\\n/ r t\nu\n", "  r t\n\nu\n", ""},
        {"-Wcomment", "a /*" + x + "\n" + x + "/* b */\nc\n", "a  \n\nc\n",
         "c.c:2: warning: `/*' within comment\n"},
        {"", "x\n/*" + x + "\n" + x + "\n", "x\n \n\n", "c.c:2: unterminated comment\n"},
        {"", "#if 0\n/*" + x + "\n" + x + "\n", "",
         "c.c:2: unterminated comment\nc.c:1: unterminated `#if' conditional\n"},
        {"", "#if 0\n" + x + "\n" + x + "'q'" + x + "\"s\"\n#endif\ny\n", "\n\n\n\ny\n", ""},
        {"", "#ifdef Q\n" + x + "\n/*" + x + "\n*/ # " + x + "\n  %:else\nk\n#endif\ny\n",
         "\n\n\n\n\nk\n\ny\n", ""},
    };
    for (const offset_case &c : cases) {
      SCOPED_TRACE(c.source);
      scratch s;
      s.write("c.c", c.source);
      auto r = s.lunnet(std::string("-nostdinc ") + c.options + " c.c");
      EXPECT_EQ(r.out, "# 1 \"c.c\"\n" + c.out);
      EXPECT_EQ(r.err, c.err);
    }
  }
}

// Long comments, of newlines only and of newlines among text, keep their
// lines: the newlines of many blocks read at once are counted without loss,
// in the text and in a skipped group.
TEST(LunnetOutput, LongCommentsKeepTheirLines) {
  const std::string newlines(9000, '\n');
  std::string mixed;
  for (int i = 0; i < 3000; i++) mixed += "ab\n";
  scratch s;
  s.write("c.c", "/*" + newlines + std::string(5000, 'x') + "*/ int a = __LINE__;\n/* " + mixed +
                     " */ int b = __LINE__;\n#if 0\n/*" + newlines + "*/\n#endif\nint c = __LINE__;\n");
  auto r = s.lunnet("-nostdinc -P c.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(" int a = 9001;"), std::string::npos);
  EXPECT_NE(r.out.find(" int b = 12002;"), std::string::npos);
  EXPECT_NE(r.out.find("int c = 21006;"), std::string::npos);
}

TEST(LunnetOutput, SkippedGroupsResynchronise) {
  scratch s;
  s.write("m.c", "#if 0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n#else\nx\n#endif\n#if 0\n1\n#endif\ny\n");
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out,
            "# 1 \"m.c\"\n# 11 \"m.c\"\n\nx\n\n\n\n\ny\n");
}

TEST(LunnetOutput, BlankAfterExpansionAndSeparatorAfterPunctuator) {
  scratch s;
  s.write("m.c", "#define A 1\n#define M -1\nA;-M;x-A\n");
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out, "# 1 \"m.c\"\n\n\n1 ;- -1 ;x- 1 \n");
  // Traditional mode joins the signs and keeps no separator.
  EXPECT_EQ(s.lunnet("-nostdinc -traditional m.c").out, "# 1 \"m.c\"\n\n\n1;--1;x-1\n");
}

TEST(LunnetOutput, NoLineMarkersWithP) {
  scratch s;
  s.write("m.c", "#include \"a.h\"\nx\n");
  s.write("a.h", "a\n");
  EXPECT_EQ(s.lunnet("-nostdinc -P m.c").out, "a\n\nx\n");
}

TEST(LunnetOutput, CommentsRemovedOrKept) {
  scratch s;
  s.write("m.c", "a/* one\ntwo */b // three\nc\n");
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out, "# 1 \"m.c\"\na \nb  \nc\n");
  EXPECT_EQ(s.lunnet("-nostdinc -C m.c").out,
            "# 1 \"m.c\"\na/* one\ntwo */b // three\nc\n");
  // A traditional comment joins the text around it; "//" is no comment there.
  EXPECT_EQ(s.lunnet("-nostdinc -traditional m.c").out, "# 1 \"m.c\"\na\nb // three\nc\n");
}

TEST(LunnetOutput, LineCommentContinuedBySplice) {
  scratch s;
  s.write("m.c", "x // a \\\nb\ny\n");
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out, "# 1 \"m.c\"\nx  \n\ny\n");
}

#pragma clang diagnostic ignored "-Wtrigraphs"

TEST(LunnetOutput, TrigraphsOnlyWhenAsked) {
  scratch s;
  s.write("m.c", "??=define X ???=??( ??x\nX\n");
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out, "# 1 \"m.c\"\n??=define X ???=??( ??x\nX\n");
  auto r = s.lunnet("-nostdinc -trigraphs -Wtrigraphs m.c");
  EXPECT_EQ(r.out, "# 1 \"m.c\"\n\n?#[ ??x \n");
  EXPECT_EQ(r.err, "m.c: warning: 3 trigraph(s) encountered\n");
  EXPECT_EQ(r.status, 0);
}

TEST(LunnetOutput, DirectivesPassedThroughOrCopied) {
  scratch s;
  s.write("m.c",
          "#pragma weak /* c */ foo\n"
          "#define ID abc\n"
          "#ident ID\n"
          "#sccs \"x\"\n"
          "#unknown stays\n"
          "  #  \n"
          "# 33 \"a.h\" 2\n"
          "here\n");
  auto r = s.lunnet("-nostdinc m.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "# 1 \"m.c\"\n"
            "#pragma weak   foo\n"
            "\n"
            "#ident  abc \n"
            "\n"
            "#unknown stays\n"
            "  \n"
            "# 32 \"a.h\" 2\n"
            "\n"
            "here\n");
  EXPECT_EQ(r.err, "");
  // With -C the pragma keeps its comment, written once.
  EXPECT_NE(s.lunnet("-nostdinc -C m.c").out.find("#pragma weak /* c */ foo\n"),
            std::string::npos);
}

TEST(LunnetOutput, LineDirectiveNamesAndEscapes) {
  scratch s;
  s.write("m.c", "#line 10 \"d\\\\x\\351.c\"\n__FILE__ __LINE__\n");
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out,
            "# 1 \"m.c\"\n# 9 \"d\\\\x\\351.c\"\n\n\"d\\\\x\\351.c\" 10\n");
}

TEST(LunnetOutput, NulBytesAreCopied) {
  scratch s;
  s.write("m.c", std::string("a\0b\nc\n", 6));
  EXPECT_EQ(s.lunnet("-nostdinc m.c").out, std::string("# 1 \"m.c\"\na\0b\nc\n", 16));
}

TEST(LunnetOutput, MissingFinalNewlineIsSupplied) {
  scratch s;
  s.write("m.c", "x");
  s.write("e.c", "");
  auto r = s.lunnet("-nostdinc -pedantic m.c");
  EXPECT_EQ(r.out, "# 1 \"m.c\"\nx\n");
  EXPECT_EQ(r.err, "m.c:1: warning: file does not end in newline\n");
  EXPECT_EQ(s.lunnet("-nostdinc e.c").out, "# 1 \"e.c\"\n");
}

// Large files are mapped rather than read: the added newline and the end of
// the text must still fit when the file fills its last page exactly, and
// trigraph replacement edits the mapped text without touching the file.
TEST(LunnetOutput, LargeFilesEndingAtAPageBoundary) {
  scratch s;
  std::string line = "int v; /* a comment that fills the line out ...... */\n";
  std::string text;
  while (text.size() + line.size() < 511 * 1024) text += line;
  text += "??=define X 1\nX\n";
  text += std::string(512 * 1024 - text.size() - 1, ' ');
  text += "y";  // no final newline
  ASSERT_EQ(text.size(), 512u * 1024);
  s.write("m.c", text);
  auto r = s.lunnet("-nostdinc -P -trigraphs m.c");
  EXPECT_EQ(r.status, 0);
  ASSERT_GE(r.out.size(), 4u);
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "y\n");
  EXPECT_NE(r.out.find("\n1 \n"), std::string::npos);
  EXPECT_EQ(s.read("m.c"), text);
  r = s.lunnet("-nostdinc -P m.c");
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "y\n");
  EXPECT_NE(r.out.find("??=define X 1"), std::string::npos);
}

TEST(LunnetOutput, LintCommentsBecomePragmas) {
  scratch s;
  s.write("m.c", "f();/*NOTREACHED*/\n/* VARARGS2 */\n");
  EXPECT_EQ(s.lunnet("-nostdinc -lint m.c").out,
            "# 1 \"m.c\"\nf();\n#pragma lint NOTREACHED\n# 1 \"m.c\"\n \n"
            "\n#pragma lint VARARGS 2\n# 2 \"m.c\"\n \n");
}

TEST(LunnetOutput, IfoutputBracketsSkippedGroups) {
  scratch s;
  s.write("m.c", "#if 0\nskipped\n#else\ntaken\n#endif\n");
  auto out = s.lunnet("-nostdinc -ifoutput m.c").out;
  auto failed = out.find("#failed\n");
  auto skipped = out.find("skipped\n");
  auto endfailed = out.find("#endfailed\n");
  auto taken = out.find("taken\n");
  ASSERT_NE(failed, std::string::npos);
  EXPECT_LT(failed, skipped);
  EXPECT_LT(skipped, endfailed);
  EXPECT_LT(endfailed, taken);
}

}  // namespace

namespace {

TEST(LunnetOutput, NumbersSwallowExponentSigns) {
  scratch s;
  s.write("m.c", "#define f X\n0x1e+f 1.5e-f x%:f\n");
  EXPECT_EQ(s.lunnet("-nostdinc -P m.c").out, "\n0x1e+f 1.5e-f x%: X \n");
  // In traditional mode a number ends after the sign of its exponent.
  EXPECT_EQ(s.lunnet("-nostdinc -P -traditional m.c").out, "\n0x1e+X 1.5e-X x%:X\n");
}

TEST(LunnetOutput, PragmaImplementationAfterInclusion) {
  scratch s;
  s.write("dir/impl.h", "\n");
  s.write("m.c", "#include \"dir/impl.h\"\n#pragma implementation \"impl.h\"\n");
  auto r = s.lunnet("-nostdinc m.c");
  EXPECT_EQ(r.err,
            "m.c:2: warning: `#pragma implementation' for `impl.h' appears after file is "
            "included\n");
  EXPECT_NE(r.out.find("#pragma implementation \"impl.h\"\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(LunnetOutput, AssemblerSourceKeepsHashComments) {
  scratch s;
  s.write("m.S", "# a comment line\n#!x\nmovl $1, %eax\n# 10 \"x.S\"\nnext\n");
  auto r = s.lunnet("-nostdinc -lang-asm m.S");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "# 1 \"m.S\"\n#a comment line\n#!x\nmovl $1, %eax\n# 9 \"x.S\"\n\nnext\n");
  // In C the same '#!' line is an error.
  EXPECT_EQ(s.lunnet("-nostdinc m.S").status, 33);
}

}  // namespace
