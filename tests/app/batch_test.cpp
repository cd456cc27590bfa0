/*
 * Checks batch mode at three depths: the argument parser alone, run_batch on a headless session,
 * and the built program as a child process. The parser tests are tables that need no files, while
 * the others work in a temporary directory of their own. Together they fix how script paths are
 * completed, which exit codes come back and which stream carries the message.
 */
#include "app/batch.h"

#include <gtest/gtest.h>
#include <sstream>

#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

TEST(BatchArgs, ScriptPathsAndTheKvaExtension) {
  struct {
    // An empty script marks a row the parser must refuse. Relative paths are joined to /cwd, while
    // a path with a drive letter is left unjoined and gains just the extension.
    std::vector<std::string> args;
    std::string script;
    std::string output;
    bool keep;
  } cases[] = {
      {{"/w/model"}, "/w/model.kva", "", false},
      {{"/w/model.kva", "/o/deck.inp"}, "/w/model.kva", "/o/deck.inp", false},
      {{"\"/w/m.txt\""}, "/w/m.txt", "", false},          // quotes removed; other extensions kept
      {{"C:\\work\\model"}, "C:\\work\\model.kva", "", false},
      {{"sub/m", "out.inp"}, "/cwd/sub/m.kva", "/cwd/out.inp", false},
      {{"/w/a.kva", "/o.inp", "PAUSE"}, "/w/a.kva", "/o.inp", true},
      {{"/w/a.kva", "/o.inp", "x", "Stop"}, "", "", false},  // unknown third argument
  };
  for (const auto& c : cases) {
    BatchArgs a;
    std::string err;
    bool ok = parse_batch_args(c.args, "/cwd", a, err);
    if (c.script.empty()) {
      EXPECT_FALSE(ok) << c.args[0];
      continue;
    }
    ASSERT_TRUE(ok) << err;
    EXPECT_EQ(a.script, c.script);
    EXPECT_EQ(a.output, c.output);
    EXPECT_EQ(a.keep_on_error, c.keep);
    EXPECT_EQ(a.slot, 1);
  }
}

// A number of one or two digits from 1 to 30 picks a start-up slot and leaves the script path
// empty. 007 is refused for its third digit, although its value is in range.
TEST(BatchArgs, SlotNumbers) {
  struct {
    const char* arg;
    int slot;  // 0: refused
  } cases[] = {{"7", 7}, {"07", 7}, {"30", 30}, {"31", 0}, {"0", 0}, {"007", 0}};
  for (const auto& c : cases) {
    BatchArgs a;
    std::string err;
    bool ok = parse_batch_args({c.arg}, "/cwd", a, err);
    EXPECT_EQ(ok, c.slot != 0) << c.arg;
    if (ok) {
      EXPECT_EQ(a.slot, c.slot);
      EXPECT_TRUE(a.script.empty());
    } else {
      EXPECT_FALSE(err.empty());
    }
  }
}

TEST(BatchMode, MissingScriptExitsTwoNamingThePath) {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s(ui, d.path());
  std::ostringstream out, err;
  int rc = run_batch(s, {"missing"}, d.path(), out, err);
  EXPECT_EQ(rc, kExitUsage);
  EXPECT_NE(err.str().find(" Script File " + (d / "missing.kva").string() + " not exist."),
            std::string::npos)
      << err.str();
}

// The session's root stands in for drive C, so the script is found under the temporary directory
// although the current directory is given as /. The slot keeps the drive spelling, with the
// extension added.
TEST(BatchMode, DrivePathsOpenUnderTheDriveRoot) {
  test::TempDir d;
  fs::create_directory(d / "work");
  test::write_all(d.path() / "work" / "m.kva", "a=1\r\nend\r\n");
  platform::HeadlessUiHost ui;
  Session s(ui, d.path());
  s.model.caps = {1000, 3000, 1000, -4000, 2, 2, 0, 1, 6};
  std::ostringstream out, err;
  EXPECT_EQ(run_batch(s, {"C:\\work\\m"}, "/", out, err), kExitOk) << out.str() << err.str();
  EXPECT_EQ(s.script.script_slot[1], "C:\\work\\m.kva");
  EXPECT_FALSE(s.script.process_list.empty());
}

// The real program, started as a user would.
TEST(KestrovanProgram, MissingScriptAndUsageErrors) {
  test::TempDir d;
  auto r = test::run_program(KESTROVAN_BIN, {"missing.kva"}, d.path(),
                             {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find((d / "missing.kva").string()), std::string::npos) << r.err;

  // No a.kva is created here, yet the usage text is expected: the unknown third argument decides
  // the outcome.
  r = test::run_program(KESTROVAN_BIN, {"a.kva", "out.inp", "later"}, d.path());
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;

  // Requested help goes to standard output with code 0, unlike the usage error above.
  r = test::run_program(KESTROVAN_BIN, {"--help"}, d.path());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("usage"), std::string::npos);
}

// The name is spelled in byte escapes, so it does not depend on the encoding of the source. The
// dot also ends the last escape, which would absorb a following hex digit. The output check covers
// just the first seven characters of the message.
TEST(KestrovanProgram, JapaneseScriptPathRunsAndPrintsUtf8) {
  test::TempDir d;
  const std::string name = "\xE8\xA1\xA8\xE7\xA4\xBA.kva";  // 表示.kva in UTF-8
  test::write_all(d / name, "end\r\n");
  auto r = test::run_program(KESTROVAN_BIN, {name}, d.path());
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // The run's message, as UTF-8: "スクリプト処理　終了です ".
  EXPECT_NE(r.out.find("\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\xAA\xE3\x83\x97\xE3\x83\x88\xE5\x87\xA6\xE7\x90\x86"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kv::app
