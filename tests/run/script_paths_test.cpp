/*
 * Exercises the path side of script runs: relative forms turned into absolute ones and back, bare
 * file names looked up in registered folders, script files read into lines, and folders where
 * scripts are not saved. The fixture builds a small folder tree as drive C:, and a resolution is
 * judged by its returned string, the process list and err_flag together. Messages, the error flag
 * and registered folders stay in the session from call to call, so the order of commands in a test
 * matters. reset_for_run clears them between cases but keeps the model script set by main_script.
 */
#include "run/script_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

// A drive "C:\" in a temporary folder holding w\m\main.kva, w\m\sub\,
// w\m\x.kva, w\sub\ and w\data\.
struct ScriptPaths : ::testing::Test {
  // The session is built from the other two members, so drive and ui must stay declared before it.
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};

  // English mode is set because the expected messages are in English. The folder w/other serves
  // only as the third folder a path command registers.
  ScriptPaths() {
    for (const char* d : {"w/m/sub", "w/sub", "w/data", "w/other"}) fs::create_directories(drive / d);
    test::write_all(drive / "w/m/main.kva", "end\n");
    test::write_all(drive / "w/m/x.kva", "end\n");
    s.app.eng_mode = true;
    reset_for_run(s);
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
  // Searches the whole list, for checks where the wanted message need not be the last one.
  bool listed(const std::string& text) const {
    for (const auto& m : messages())
      if (m == text) return true;
    return false;
  }
  // The model script in the memo, as a run of slot 1 has it.
  void main_script(const std::string& path) {
    // The path must contain a backslash: without one, rfind finds nothing and the whole path would
    // become the folder.
    s.script.script_slot[1] = path;
    s.script.cur_script = path;
    s.script.script_dir[0] = path.substr(0, path.rfind('\\'));
  }
  // The line is stored under index 3 and set_path works on that same index, so both numbers must
  // agree.
  void command(const std::string& line) {
    Define_buf2x(s, 3, line);
    set_path(s, 3);
  }
};

TEST_F(ScriptPaths, RelativeFormsAgainstTheModelScript) {
  const std::string base = "C:\\w\\m\\main.kva";
  struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"./sub", "C:\\w\\m\\sub"},           {"../sub", "C:\\w\\sub"},
      {".\\..\\sub", "C:\\w\\sub"},         {"./../sub", "C:\\w\\sub"},
      {"sub\\", "C:\\w\\m\\sub"},           {"１上\\sub", "C:\\w\\sub"},
      {"一上\\data", "C:\\w\\data"},        {"..\\", "C:\\w"},
      {"./", "C:\\w\\m"},                   {"./../", "C:\\w"},
      {"..\\..\\w\\m\\x.kva", "C:\\w\\m\\x.kva"}, {"./x.kva", "C:\\w\\m\\x.kva"},
  };
  for (const auto& c : cases) {
    reset_for_run(s);
    EXPECT_EQ(soutai_to_zettai(s, 1, base, c.path), c.result) << c.path;
    EXPECT_FALSE(s.script.err_flag) << c.path << ": " << messages().back();
  }
  // A target that exists leaves exactly one line, whose last word tells a file from a folder.
  reset_for_run(s);
  soutai_to_zettai(s, 1, base, "./x.kva");
  EXPECT_EQ(messages(), std::vector<std::string>{"Path=C:\\w\\m\\x.kva  Setting_Data_File"});
  reset_for_run(s);
  soutai_to_zettai(s, 1, base, "../sub");
  EXPECT_EQ(messages(), std::vector<std::string>{"Path=C:\\w\\sub  Setting_Folder"});
}

TEST_F(ScriptPaths, LinuxPathsResolveTheSameWay) {
  // Nothing exists under /w: the results stand, the check lists errors.
  EXPECT_EQ(soutai_to_zettai(s, 1, "/w/m/main.kva", "./sub"), "/w/m/sub");
  EXPECT_EQ(soutai_to_zettai(s, 1, "/w/m/main.kva", "../sub"), "/w/sub");
  // Two errors are listed for one missing path: one for the folder that should hold it and one for
  // the path itself.
  EXPECT_TRUE(listed("Error /w/sub and  Directory /w does not exist."));
  EXPECT_TRUE(listed("Error /w/sub does not exist."));
  reset_for_run(s);
  // Four steps up are refused before any check on disk is listed: the result is empty and the
  // level message is the only line.
  EXPECT_EQ(soutai_to_zettai(s, 1, "/w/m/main.kva", "../../../../x"), "");
  EXPECT_EQ(messages(), std::vector<std::string>{"Error: level 5 is too deep. Please set 3 or less.../../../../x"});
  // A real folder written with forward slashes.
  reset_for_run(s);
  // The base is now the folder's real Linux path, so the result must come back in that form too,
  // and since the folder exists no error is raised.
  const std::string m = platform::from_native_path(drive / "w/m/main.kva").value();
  EXPECT_EQ(soutai_to_zettai(s, 1, m, "../sub"), platform::from_native_path(drive / "w/sub"));
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(ScriptPaths, RefusedAndMalformedForms) {
  struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"../../../../x", "Error: level 5 is too deep. Please set 3 or less.../../../../x"},
      {"./../../../../x", "Error: level 5 is too deep. Please set 3 or less../../../../../x"},
      {"../../../../../../../x", "Error: level 6 is too deep. Please set 3 or less.../../../../../../../x"},
      {".x", "Error: wrong description .x jx=0 jm=0"},
      {"./.", "Error: wrong description ./. jx=0 jm=0"},
      {"6上\\x", "Error: wrong description 6上\\x jx=1 jm=0"},
      {"1上\\a\\2上\\b", "Error: wrong description 1上\\a\\2上\\b jx=2 jm=0"},
  };
  // A refused form gives an empty string, exactly one message and err_flag. The level in the
  // message is not a plain count of the .. steps: four steps show 5, and the longest chain shows
  // 6. 6上 is refused as a wrong description, not as too deep. In these cases jx equals the number
  // of 上 in the path.
  for (const auto& c : cases) {
    reset_for_run(s);
    EXPECT_EQ(soutai_to_zettai(s, 1, "C:\\w\\m\\main.kva", c.path), "") << c.path;
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.path;
    EXPECT_TRUE(s.script.err_flag);
  }
}

TEST_F(ScriptPaths, AbsolutePathsComeBackUnchecked) {
  // None of these targets exists, yet each is returned as written, with its own separators and no
  // message.
  for (const char* p : {"C:\\other\\x.kva", "D:/none/y.kva", "/nowhere/z.kva"}) {
    EXPECT_EQ(soutai_to_zettai(s, 1, "C:\\w\\m\\main.kva", p), p);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(ScriptPaths, MissingTargetsNameTheMissingFolders) {
  // The path is still returned when its target is missing, so callers must look at err_flag and
  // not only for an empty result. Only the leading "./" is replaced; the later slash stays as
  // written, and the folder named in the error is cut at that slash.
  EXPECT_EQ(soutai_to_zettai(s, 1, "C:\\w\\m\\main.kva", "./no/x.kva"), "C:\\w\\m\\no/x.kva");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Path=C:\\w\\m\\no/x.kva  Setting_Data_File",
                                                  "Error C:\\w\\m\\no/x.kva and  Directory C:\\w\\m\\no does not exist.",
                                                  "Error C:\\w\\m\\no/x.kva does not exist."}));
  // A file where a folder is named (and the other way round) fails the check too.
  reset_for_run(s);
  // The backslash at the end asks for a folder, but x.kva is a file.
  soutai_to_zettai(s, 1, "C:\\w\\m\\main.kva", "./x.kva\\");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(ScriptPaths, DoubleByteBackslashIsNoSeparator) {
  // 表 ends in the byte 0x5C; the folder name stays whole.
  fs::create_directories(drive / "w" / fs::path(u8"表") / "sub");
  // The folder was created under its UTF-8 name while the path given here is in CP932, so finding
  // it also depends on the name conversion. In the second case one step up must remove 表 whole: a
  // cut at its second byte would leave half a character in the path.
  EXPECT_EQ(soutai_to_zettai(s, 1, "C:\\w\\表\\main.kva", "./sub"), "C:\\w\\表\\sub");
  EXPECT_EQ(soutai_to_zettai(s, 1, "C:\\w\\表\\main.kva", "..\\m"), "C:\\w\\m");
  EXPECT_FALSE(s.script.err_flag) << messages().back();
}

TEST_F(ScriptPaths, AbsoluteToRelative) {
  struct {
    const char* base;
    const char* target;
    const char* result;
  } cases[] = {
      {"C:\\a\\b\\main.kva", "C:\\a\\c\\x.kva", "..\\c\\x.kva"},
      {"C:\\a\\b\\main.kva", "C:\\a\\b\\x.kva", ".\\x.kva"},
      {"C:\\a\\b\\main.kva", "C:\\a\\b\\d\\x.kva", ".\\d\\x.kva"},
      {"C:\\a\\b\\c\\main.kva", "C:\\a\\x.kva", "..\\..\\x.kva"},
      {"/home/u/a/m.kva", "/home/u/c/x.kva", "../c/x.kva"},
      {"C:\\a\\m.kva", "D:\\x.kva", "D:\\x.kva"},  // no folder in common
  };
  // The result starts from the folder of the base script, not from the script itself: from
  // C:\a\b\c to C:\a takes two steps, hence "..\..\x.kva". A target at or below that folder starts
  // with a single dot, and the separator follows the input.
  for (const auto& c : cases) EXPECT_EQ(zettai_to_soutai(c.base, c.target), c.result) << c.target;
}

TEST_F(ScriptPaths, BareNamesBeforeAnyPathCommand) {
  main_script("C:\\w\\m\\main.kva");
  // Not looked up: the model script's folder even when no such file exists.
  EXPECT_EQ(set_zantei_file(s, 1, "none.kva"), "C:\\w\\m\\none.kva");
  EXPECT_TRUE(messages().empty());
  // This name is refused with an empty result, although a missing file such as none.kva was
  // accepted just before.
  EXPECT_EQ(set_zantei_file(s, 1, "Prepost_3.kva"), "");
  EXPECT_EQ(messages().back(), "Error Prepost_* script file cannot be applied.");
  // The model script is not set again after the reset, and the next result still begins with its
  // folder.
  reset_for_run(s);
  EXPECT_EQ(set_zantei_file(s, 1, "prepost_x.kva"), "C:\\w\\m\\prepost_x.kva");
}

TEST_F(ScriptPaths, PathCommandRegistersUpToThreeFolders) {
  main_script("C:\\w\\m\\main.kva");
  command("include,..\\data");
  EXPECT_FALSE(s.script.err_flag) << messages().back();
  // Index 0 holds the model script's folder, 1 to 3 hold the registered folders in order, and
  // index 4 holds the first command's text as it was written.
  EXPECT_EQ(s.script.script_dir[1], "C:\\w\\data");
  EXPECT_EQ(s.script.script_dir[4], "..\\data");
  EXPECT_EQ(messages().back(), "Path Folder has set. (1) C:\\w\\data    <..\\data>");
  // script_path and include fill the same three places, so this one takes the second.
  command("script_path,../sub");
  command("include,..\\other");
  EXPECT_EQ(s.script.script_dir[3], "C:\\w\\other");
  // The fourth folder exists but is refused for want of room, and the earlier entries must stay as
  // they were.
  command("include,./sub");
  EXPECT_EQ(messages().back(), "ERROR. Exceed Limitation.   Num. of Max Setting=3");
  EXPECT_EQ(s.script.script_dir[2], "C:\\w\\sub");
  EXPECT_EQ(s.script.script_dir[3], "C:\\w\\other");
}

TEST_F(ScriptPaths, PathCommandRefusals) {
  main_script("C:\\w\\m\\main.kva");
  command("include,data.dir");
  EXPECT_EQ(messages().back(), "ERROR. Use of the Period is not acceptable.  data.dir");
  EXPECT_TRUE(s.script.script_dir[1].empty());

  reset_for_run(s);
  command("include,../none");
  EXPECT_EQ(messages().back(), "ERROR. Directory C:\\w\\none does not exist.");

  // A command in an included file of another folder.
  reset_for_run(s);
  // Only cur_script moves to w\sub; the model script in slot 1 stays in w\m. The command is
  // refused although ../data exists from there, and the message names the script without its
  // extension.
  s.script.cur_script = "C:\\w\\sub\\inc.kva";
  command("include,../data");
  EXPECT_EQ(messages().back(), "ERROR.  Setting include path at the script inc not acceptable.");

  // The model script's own folder, while the script window is shown.
  reset_for_run(s);
  // The case before changed cur_script, so the model script has to be put back first. "./" then
  // resolves to the folder already held at index 0, which counts as a duplicate.
  main_script("C:\\w\\m\\main.kva");
  s.script.script_window_shown = true;
  command("include,./");
  EXPECT_EQ(messages().back(), "Error Duplicate setting of the path. C:\\w\\m   J=0 K=1");
}

TEST_F(ScriptPaths, LookupInTheRegisteredFolders) {
  main_script("C:\\w\\m\\main.kva");
  test::write_all(drive / "w/data/p.kva", "end\n");
  test::write_all(drive / "w/sub/p.kva", "end\n");
  test::write_all(drive / "w/sub/q.kva", "end\n");
  // data is registered before sub, p.kva lies in both and q.kva only in sub. The model script's
  // folder is searched as well, which is how x.kva is found.
  command("include,../data");
  command("include,../sub");
  ASSERT_FALSE(s.script.err_flag) << messages().back();
  EXPECT_EQ(set_zantei_file(s, 1, "q.kva"), "C:\\w\\sub\\q.kva");
  EXPECT_EQ(set_zantei_file(s, 1, "x.kva"), "C:\\w\\m\\x.kva");
  // Two hits are reported as an error, yet a path is still returned: the one from the folder
  // registered last.
  EXPECT_EQ(set_zantei_file(s, 1, "p.kva"), "C:\\w\\sub\\p.kva");
  EXPECT_EQ(messages().back(), "Error file p.kva exist at 2 folders.  C:\\w\\data C:\\w\\sub");
  EXPECT_EQ(set_zantei_file(s, 1, "nothing.kva"), "");
  EXPECT_EQ(messages().back(), "Error file nothing.kva does not exist.");

  // Item 2 = 1 of a path command: the first folder searched wins.
  reset_for_run(s);
  // The folders are registered in the opposite order from above. If the last hit still won, the
  // result would be the copy in data; getting the one in sub without an error shows that the
  // search keeps the first.
  command("include,../sub,1");
  command("include,../data");
  EXPECT_EQ(set_zantei_file(s, 1, "p.kva"), "C:\\w\\sub\\p.kva");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(ScriptPaths, NamesDifferingInCaseAreFound) {
  test::write_all(drive / "w/m/Parts.KVA", "end\n");
  EXPECT_TRUE(is_script_file(s, "C:\\w\\m\\parts.kva"));
  EXPECT_FALSE(is_script_file(s, "C:\\w\\m\\sub"));  // a folder is no script
  std::vector<std::string> lines;
  // The folder m is written as M here, so the case of folders is ignored too, not only that of the
  // file name.
  EXPECT_TRUE(read_script_lines(s, "C:\\w\\M\\PARTS.kva", lines));
  EXPECT_EQ(lines, std::vector<std::string>{"end"});
}

// Lines are read whole (line ends CR LF, LF or none at the end); their
// length in characters (a CP932 pair counts once) is what a run holds
// against its limit.
TEST_F(ScriptPaths, MemoLinesAreReadWholeAndCountedInCharacters) {
  const std::string kanji = "\x8A\xBF";  // one double-byte character
  struct Case {
    std::string line;
    std::size_t chars;
  };
  // The third line has 4095 + 1 + 1 = 4097 characters in 4098 bytes, the last 1 + 4100 = 4101
  // characters in 8201 bytes, so a count of bytes would fail on both.
  const Case cases[] = {
      {std::string(4096, 'a'), 4096},
      {std::string(5000, 'a'), 5000},
      {std::string(4095, 'a') + kanji + "b", 4097},
      {"x" + [&] { std::string k; for (int j = 0; j < 4100; ++j) k += kanji; return k; }(), 4101},
  };
  for (const Case& c : cases) {
    test::write_all(drive / "w/m/long.kva", "node,1\r\n" + c.line + "\nend");
    std::vector<std::string> lines;
    ASSERT_TRUE(read_script_lines(s, "C:\\w\\m\\long.kva", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "node,1");
    // Compared inside EXPECT_TRUE so that a failure prints the length and not thousands of
    // characters.
    EXPECT_TRUE(lines[1] == c.line) << c.line.size();
    EXPECT_EQ(memo_line_chars(lines[1]), c.chars) << c.line.size();
    EXPECT_EQ(lines[2], "end");
  }
  // A file that cannot be read leaves the lines as they were.
  std::vector<std::string> lines{"kept"};
  EXPECT_FALSE(read_script_lines(s, "C:\\w\\m\\sub", lines));
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

// A line above the limit refuses the file, named in the session's language;
// a line at the limit, with or without its carriage return, is read whole
// (a run refuses it, not the read).
TEST_F(ScriptPaths, ALineAboveTheLimitRefusesTheFile) {
  const std::string at_limit(kScriptLineBytes, 'a');
  struct Case {
    std::string text;
    std::size_t refused_line;  // 0: read
  } cases[] = {{"node,1\r\n" + at_limit + "\r\nend", 0},
               {"node,1\n" + at_limit + "\nend", 0},
               {at_limit, 0},
               {"node,1\r\n" + at_limit + "a\r\nend", 2},
               {"node,1\n" + at_limit + "\rx\nend", 2},
               {"\n\n" + at_limit + "ab", 3}};
  for (const Case& c : cases) {
    test::write_all(drive / "w/m/long.kva", c.text);
    std::vector<std::string> lines{"kept"};
    std::string why;
    const bool read = read_script_lines(s, "C:\\w\\m\\long.kva", lines, &why);
    EXPECT_EQ(read, c.refused_line == 0) << c.refused_line;
    if (read) {
      // Files that begin with "node" have the long line second; in the other accepted file it is
      // the only line.
      EXPECT_EQ(lines[c.text.starts_with("node") ? 1 : 0], at_limit);
      continue;
    }
    // A refusal must not hand over the lines read before the long one.
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    EXPECT_EQ(why, "line " + std::to_string(c.refused_line) + " is longer than 1048576 bytes (the limit of a script line)");
  }
  s.app.eng_mode = false;
  std::vector<std::string> lines;
  std::string why;
  EXPECT_FALSE(read_script_lines(s, "C:\\w\\m\\long.kva", lines, &why));
  EXPECT_EQ(platform::utf8_to_cp932_lossy(why), "3 行目が 1048576 バイトを超えています（スクリプトの1行の上限）");
}

TEST_F(ScriptPaths, WhereScriptsAreNotSaved) {
  fs::create_directories(drive / "opt/kv/ex");
  s.app.install_prefix = drive / "opt/kv";
  // True means that scripts are not saved there. Folders are compared by whole names: kvx merely
  // begins like kv and is not part of the installation.
  EXPECT_TRUE(progra_check(s, "C:\\opt\\kv\\ex\\s.kva"));
  EXPECT_TRUE(progra_check(s, "C:\\opt\\kv\\s.kva"));
  EXPECT_FALSE(progra_check(s, "C:\\opt\\kvx\\s.kva"));
  EXPECT_FALSE(progra_check(s, "C:\\w\\m\\main.kva"));
  if (::geteuid() != 0) {  // the superuser writes everywhere
    fs::permissions(drive / "w/sub", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(progra_check(s, "C:\\w\\sub\\s.kva"));
    fs::permissions(drive / "w/sub", fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace
}  // namespace kv::script
