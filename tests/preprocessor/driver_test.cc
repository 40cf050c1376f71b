// The command line, diagnostics and exit status, dependency output and the
// precompilation output.

#include <gtest/gtest.h>

#include "tests/preprocessor/run_lunnet.h"

using lunnet_test::scratch;

namespace {

// Runs the lunnet program on small files in a scratch directory and checks what a caller can
// observe: standard output, standard error, the exit status and the files written. Throughout, 33
// is the status after an error and 0 the status after success or mere warnings. Dependency and
// -pcp runs also read back their side files, which must keep their old content when a run fails.
TEST(LunnetDriver, FileArgumentsAndStandardStreams) {
  scratch s;
  s.write("m.c", "#define A 1\nA\n");
  auto r = s.lunnet("-nostdinc < m.c");
  // Standard input has no name, so the line marker shows an empty one. The blank line stands where
  // the #define was, keeping the line count.
  EXPECT_EQ(r.out, "# 1 \"\"\n\n1 \n");
  EXPECT_EQ(s.lunnet("-nostdinc - - < m.c").out, r.out);
  r = s.lunnet("-nostdinc m.c out.i");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(s.read("out.i"), "# 1 \"m.c\"\n\n1 \n");
  r = s.lunnet("-nostdinc -o out2.i m.c");
  EXPECT_EQ(s.read("out2.i"), "# 1 \"m.c\"\n\n1 \n");
}

// The message is a pattern: the capitals LUNNET in it stand for the path the program was started
// by.
struct option_error {
  const char *args;
  const char *message;
};

// m.c exists, so apart from the nothere.c row a failure comes from the arguments alone. In `- - -
// m.c` the first two dashes name the input and output, and the third is refused.
TEST(LunnetDriver, BadCommandLines) {
  const option_error cases[] = {
      {"m.c a b", "lunnet: Usage: LUNNET [switches] input output\n"},
      {"m.c a -o b", "lunnet: Output filename specified twice\n"},
      {"-O2 m.c", "lunnet: Invalid option `-O2'\n"},
      {"-x c m.c", "lunnet: Invalid option `-x'\n"},
      {"-Zfoo m.c", "lunnet: Invalid option `-Zfoo'\n"},
      {"- - - m.c", "lunnet: Invalid option `-'\n"},
      {"m.c -D", "lunnet: Macro name missing after -D option\n"},
      {"m.c -U", "lunnet: Macro name missing after -U option\n"},
      {"m.c -A", "lunnet: Assertion missing after -A option\n"},
      {"m.c -I", "lunnet: Directory name missing after -I option\n"},
      {"m.c -o", "lunnet: Filename missing after -o option\n"},
      {"m.c -MD", "lunnet: Filename missing after -MD option\n"},
      {"m.c -include", "lunnet: Filename missing after `-include' option\n"},
      {"m.c -isystem", "lunnet: Filename missing after `-isystem' option\n"},
      {"m.c -idirafter", "lunnet: Directory name missing after `-idirafter' option\n"},
      {"m.c -pcp", "lunnet: Filename missing after -pcp option\n"},
      {"-MG m.c", "lunnet: -MG must be specified with one of -M or -MM\n"},
      {"-MD d.d -MG m.c", "lunnet: -MG must be specified with one of -M or -MM\n"},
      {"nothere.c", "lunnet: nothere.c: No such file or directory\n"},
  };
  scratch s;
  s.write("m.c", "x\n");
  for (const auto &c : cases) {
    auto r = s.lunnet(c.args);
    std::string expected = c.message;
    // The search is case-sensitive, so it passes over the `lunnet:` prefix and finds only the
    // usage row's word, whose six characters are replaced.
    size_t at = expected.find("LUNNET");
    if (at != std::string::npos) expected.replace(at, 6, lunnet_test::bin_dir() + "/lunnet");
    EXPECT_EQ(r.err, expected) << c.args;
    EXPECT_EQ(r.status, 33) << c.args;
  }
  // Unknown words of the -W, -i, -l, -n, -p, -t and -M families are ignored.
  auto r = s.lunnet("-nostdinc -Wunknown -ifoo -lfoo -nfoo -pfoo -tfoo m.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  r = s.lunnet("-nostdinc -Mfoo m.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");  // an unknown -M word still stops the text
}

TEST(LunnetDriver, WarningOptions) {
  scratch s;
  s.write("m.c", "#warning careful\n");
  auto r = s.lunnet("-nostdinc m.c");
  EXPECT_EQ(r.err, "m.c:1: warning: #warning careful\n");
  EXPECT_EQ(r.status, 0);
  // -Werror changes the status but not the wording, which still says warning. A warning silenced
  // by -w does not count towards it, so the next run ends with 0.
  r = s.lunnet("-nostdinc -Werror m.c");
  EXPECT_EQ(r.err, "m.c:1: warning: #warning careful\n");
  EXPECT_EQ(r.status, 33);
  r = s.lunnet("-nostdinc -w -Werror m.c");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);

  s.write("p.c", "#ident \"x\"\n");
  // Under -pedantic-errors the #ident report is an error, so -w does not silence it and the text
  // has no `warning:`.
  r = s.lunnet("-nostdinc -w -pedantic-errors p.c");
  EXPECT_EQ(r.err, "p.c:1: ANSI C does not allow `#ident'\n");
  EXPECT_EQ(r.status, 33);

  s.write("c.c", "/* a /* b */\n");
  EXPECT_EQ(s.lunnet("-nostdinc -Wcomment c.c").err, "c.c:1: warning: `/*' within comment\n");
  EXPECT_EQ(s.lunnet("-nostdinc -Wall -Wno-comments c.c").err, "");
}

TEST(LunnetDriver, SourceErrors) {
  const struct {
    const char *source;
    const char *message;
  } cases[] = {
      {"#error stop here\n", "m.c:1: #error stop here\n"},
      {"#!x\n", "m.c:1: invalid preprocessing directive name\n"},
      {"#5x\n", "m.c:1: invalid preprocessing directive name\n"},
      {"#line x\n", "m.c:1: invalid format `#line' directive\n"},
      {"#line 5 \"a\" 7\n", "m.c:1: invalid format `#line' directive\n"},
      {"x /* open\n\n", "m.c:1: unterminated comment\n"},
      {"'a\n", "m.c:1: unterminated character constant\n"},
      {"\n\"abc\ndef\n",
       "m.c:2: unterminated string or character constant\n"
       "m.c:2: possible real start of unterminated constant\n"},
      {"#define s(x) #x\n#define f(x) x\nf(\n#define X\n)\n",
       "m.c:5: warning: preprocessing directive not recognized within macro arg\n"},
  };
  for (const auto &c : cases) {
    scratch s;
    s.write("m.c", c.source);
    auto r = s.lunnet("-nostdinc m.c");
    EXPECT_EQ(r.err, c.message) << c.source;
    // The expected status is derived from the message: a row containing `warning:` expects 0, any
    // other 33. A row that mixed a warning with an error would need a status field of its own.
    bool is_error = std::string(c.message).find("warning:") == std::string::npos;
    EXPECT_EQ(r.status, is_error ? 33 : 0) << c.source;
    EXPECT_FALSE(r.out.empty()) << c.source;  // the text is still written
  }
}

TEST(LunnetDriver, ClosedPipe) {
  scratch s;
  std::string big;
  // 20000 lines of 30 bytes make 600000 bytes, far more than a pipe normally buffers, so lunnet is
  // still writing when head exits after one byte.
  for (int i = 0; i < 20000; i++) big += "some text for the output pipe\n";
  s.write("m.c", big);
  // The status is echoed to standard error because standard output is the closed pipe, and the
  // pipeline's own status would be that of head.
  auto r = s.shell("(('" + lunnet_test::bin_dir() +
                   "/lunnet' -nostdinc m.c; echo status=$? >&2) | head -c 1 >/dev/null)");
  EXPECT_NE(r.err.find("lunnet: output pipe has been closed\nstatus=33\n"), std::string::npos)
      << r.err;
}

TEST(LunnetDependencies, RulesOfTheRequests) {
  scratch s;
  s.write("src/main.c", "#include \"a.h\"\n#include <s.h>\n");
  s.write("src/a.h", "\n");
  s.write("sys/s.h", "#include \"t.h\"\n");
  s.write("sys/t.h", "\n");
  auto r = s.lunnet("-nostdinc -Isys -M src/main.c");
  EXPECT_EQ(r.out, "main.o: src/main.c src/a.h sys/s.h sys/t.h\n");
  EXPECT_EQ(r.status, 0);
  // -MM drops s.h and also t.h, which is included with quotes but from within a system header.
  r = s.lunnet("-nostdinc -Isys -MM src/main.c");
  EXPECT_EQ(r.out, "main.o: src/main.c src/a.h\n");

  // -MD writes the rule to a file and still produces the normal text. The -MMD run then replaces
  // deps.d instead of adding to it.
  r = s.lunnet("-nostdinc -Isys -MD deps.d src/main.c");
  EXPECT_EQ(r.out.find("# 1 \"src/main.c\"\n"), 0u);
  EXPECT_EQ(s.read("deps.d"), "main.o: src/main.c src/a.h sys/s.h sys/t.h\n");
  r = s.lunnet("-nostdinc -Isys -MMD deps.d src/main.c");
  EXPECT_EQ(s.read("deps.d"), "main.o: src/main.c src/a.h\n");

  // The environment appends, with or without a target of its own.
  r = s.shell("DEPENDENCIES_OUTPUT='env.d out.o' '" + lunnet_test::bin_dir() +
              "/lunnet' -nostdinc -Isys src/main.c >/dev/null && SUNPRO_DEPENDENCIES=env.d '" +
              lunnet_test::bin_dir() + "/lunnet' -nostdinc -Isys src/main.c");
  // env.d holds both lines because the second run appends. DEPENDENCIES_OUTPUT, given the target
  // out.o, lists just the user header; SUNPRO_DEPENDENCIES names no target, so main.o is derived
  // and the list is complete.
  EXPECT_EQ(s.read("env.d"),
            "out.o: src/a.h\nmain.o: src/main.c src/a.h sys/s.h sys/t.h\n");

  // Read from standard input the source has no directory of its own, so "a.h" is not looked for in
  // src.
  r = s.lunnet("-nostdinc -M < src/main.c");
  EXPECT_EQ(r.status, 33);  // a.h is not found from the current directory
  EXPECT_EQ(r.out, "");
  s.write("stdin.c", "\n");
  EXPECT_EQ(s.lunnet("-nostdinc -M < stdin.c").out, "-:\n");
}

// Known source suffixes are replaced by .o, but .h is not one of them and stays, giving x.h.o.
// Slash and backslash both end a directory part, which is dropped from the target and kept in the
// prerequisite.
TEST(LunnetDependencies, TargetNames) {
  const struct {
    const char *input;
    const char *target;
  } cases[] = {
      {"x.cpp", "x.o"}, {"x.cc", "x.o"}, {"x.cxx", "x.o"}, {"x.C", "x.o"}, {"x.S", "x.o"},
      {"x.m", "x.o"},   {"x.h", "x.h.o"}, {"x", "x.o"},    {"a\\b/c.c", "c.o"},
      {"a/b\\c.c", "c.o"},
  };
  scratch s;
  for (const auto &c : cases) {
    s.write(c.input, "\n");
    // The single quotes keep the shell from eating the backslashes in two of the names.
    auto r = s.lunnet(std::string("-nostdinc -M '") + c.input + "'");
    EXPECT_EQ(r.out, std::string(c.target) + ": " + c.input + "\n") << c.input;
  }
}

TEST(LunnetDependencies, WrappingEscapesMissingFilesAndErrors) {
  scratch s;
  std::string src;
  for (int i = 0; i < 6; i++) {
    std::string name = "header_with_a_long_name_" + std::to_string(i) + ".h";
    s.write(name, "\n");
    src += "#include \"" + name + "\"\n";
  }
  s.write("w.c", src);
  // A header takes 28 columns with its space. The first line reaches 8 + 2 * 28 = 64, and a third
  // header would make it 92; a continuation line holds 56, and a third would make it 84.
  EXPECT_EQ(s.lunnet("-nostdinc -M w.c").out,
            "w.o: w.c header_with_a_long_name_0.h header_with_a_long_name_1.h \\\n"
            " header_with_a_long_name_2.h header_with_a_long_name_3.h \\\n"
            " header_with_a_long_name_4.h header_with_a_long_name_5.h\n");

  s.write("odd$ #name.h", "\n");
  s.write("e.c", "#include \"odd$ #name.h\"\n");
  // The escapes are those of make: the dollar sign is doubled, while the space and the # get a
  // backslash.
  EXPECT_EQ(s.lunnet("-nostdinc -M e.c").out, "e.o: e.c odd$$\\ \\#name.h\n");

  s.write("g.c", "#include \"gone.h\"\n#include <gone2.h>\n");
  // With -MG a missing header is listed without a message: the quoted one under its plain name,
  // the bracketed one under the -I directory.
  auto r = s.lunnet("-nostdinc -Isys -M -MG g.c");
  EXPECT_EQ(r.out, "g.o: g.c gone.h sys/gone2.h\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  r = s.lunnet("-nostdinc -MM g.c");
  EXPECT_EQ(r.err,
            "g.c:1: gone.h: No such file or directory\n"
            "g.c:2: warning: No include path in which to find gone2.h\n");
  EXPECT_EQ(r.out, "");  // no rule after an error
  EXPECT_EQ(r.status, 33);

  s.write("keep.d", "old\n");
  r = s.lunnet("-nostdinc -MD keep.d g.c");
  // g.c has a missing header, so no rule is produced and the existing file must not even be
  // emptied.
  EXPECT_EQ(s.read("keep.d"), "old\n");
}

TEST(LunnetPrecompile, PreconditionsAndKeptDefinitions) {
  scratch s;
  s.write("h.h",
          "#define M 1\nM\n#ifdef unix\n#endif\n#ifdef FOO\n#endif\n"
          "#if defined(FOO) && __STDC__\n#endif\n#undef M\n");
  auto r = s.lunnet("-nostdinc -P -pcp pre.txt h.h");
  EXPECT_EQ(r.status, 0);
  // Without line markers the skipped groups leave no lines behind.
  EXPECT_EQ(r.out, "#define M 1\nM\n\n\n\n\n#undef M\n");
  // Names tested by conditionals are recorded in order, repeats included, so FOO appears twice. A
  // name tested only for being defined gets no value, while __STDC__ was expanded and carries its
  // 1. M is absent because the header defines it itself.
  EXPECT_EQ(s.read("pre.txt"), "#define unix\n#undef FOO\n#undef FOO\n#define __STDC__ 1\n");

  s.write("l.h", "#if __LINE__ > 10\n#endif\n");
  r = s.lunnet("-nostdinc -pcp - l.h");
  EXPECT_EQ(r.err, "l.h:1: Predefined macro `__LINE__' used inside `#if' during precompilation\n");
  EXPECT_EQ(r.status, 33);

  s.write("d.h", "#if unix\n#endif\n");
  // The value of unix is used here, so it is recorded as 1. With `-` the preconditions follow the
  // text on standard output.
  r = s.lunnet("-nostdinc -P -pcp - d.h");
  EXPECT_EQ(r.out, "\n\n#define unix 1 \n");
}

// The -pcp file is replaced only after every input is read: naming an input
// or the output there is refused with the file left whole, and a longer old
// content does not survive behind the new preconditions.
TEST(LunnetPrecompile, FileThatIsAnInputOrTheOutput) {
  scratch s;
  const std::string header = "#ifdef FOO\n#endif\n";
  s.write("h.h", header);
  s.write("m.c", "#include \"h.h\"\n");
  // The same refusal is checked with the -pcp file as the main input, as an included file and as
  // an -imacros file.
  auto r = s.lunnet("-nostdinc -pcp h.h h.h");
  EXPECT_EQ(r.err, "lunnet: `-pcp' file `h.h' is the same file as the input `h.h'\n");
  EXPECT_EQ(r.status, 33);
  EXPECT_EQ(s.read("h.h"), header);
  r = s.lunnet("-nostdinc -pcp h.h m.c");
  EXPECT_EQ(r.err, "lunnet: `-pcp' file `h.h' is the same file as the input `h.h'\n");
  EXPECT_EQ(r.status, 33);
  EXPECT_EQ(s.read("h.h"), header);
  r = s.lunnet("-nostdinc -imacros h.h -pcp h.h m.c");
  EXPECT_EQ(r.status, 33);
  EXPECT_EQ(s.read("h.h"), header);

  s.write("out.i", "old text\n");
  r = s.lunnet("-nostdinc -pcp out.i -o out.i m.c");
  EXPECT_EQ(r.err, "lunnet: `-pcp' file `out.i' is the output file `out.i'\n");
  EXPECT_EQ(r.status, 33);

  s.write("pre.txt", "a much longer old content than the preconditions\n");
  r = s.lunnet("-nostdinc -pcp pre.txt m.c");
  EXPECT_EQ(r.status, 0);
  // FOO is tested in the included h.h, so preconditions are gathered from headers too. Exact
  // equality shows that no tail of the longer old text remains.
  EXPECT_EQ(s.read("pre.txt"), "#undef FOO\n");

  // On Linux /dev/full can be opened but fails on writing, so this reaches the error path of the
  // output itself.
  r = s.lunnet("-nostdinc -pcp /dev/full m.c");
  EXPECT_EQ(r.err, "lunnet: I/O error on `-pcp' output\n");
  EXPECT_EQ(r.status, 33);
}

}  // namespace
