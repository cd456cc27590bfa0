/*
 * Drives the command line from its arguments to the saved deck and its log. parse_batch_args is
 * checked alone first; then run_batch runs scripts in process on a Session whose drive root is a
 * temporary folder, and its exit code, streams, process_list and KESTOTEMP/LIST.txt are compared.
 * Tests that hand run_batch a readable script set the store's limits beforehand, through
 * model.caps or small_store, while run_command_line goes through the start-up itself. The
 * KestrovanProgram tests start the real binary and see only its streams, exit code and files.
 */
#include "shell/batch.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "common/set_array.h"
#include "main_window/main_form.h"
#include "shell/settings_file.h"
#include "platform/codepage.h"
#include "script/messages.h"

#include "main_window/main_window_state.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

TEST(BatchArgs, ScriptPathsAndTheKvaExtension) {
  struct {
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
      {{"/w/a.kva", "/o.inp", "x", "Stop"}, "/w/a.kva", "/o.inp", true},  // other arguments are ignored
      {{"/w/a.kva", "/o.inp", "x", "y", "PAUSE"}, "/w/a.kva", "/o.inp", false},  // only 3 and 4 count
      {{"/w/a.kva", "o"}, "/w/a.kva", "/cwd/o", false},
  };
  // sub/m has neither a leading slash nor an extension, so it becomes /cwd/sub/m.kva.
  // C:\work\model counts as absolute and only gains .kva. An output gets the folder but no
  // extension: o becomes /cwd/o.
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
    // A script given by path takes slot 1, the slot in which the run tests below find it again as
    // script_slot[1].
    EXPECT_EQ(a.slot, 1);
  }
}

// An absolute argument has to convert by itself; a relative one is joined to the current folder,
// so that name has to convert as well. Converting is not enough: the bytes must also come back the
// same.
TEST(BatchArgs, NamesWithoutACp932FormAreRefusedNotSubstituted) {
  const char* cafe = "/w/caf\xC3\xA9";  // café in UTF-8: CP932 has no é
  struct {
    std::string arg, cwd;
    bool ok;
  } cases[] = {
      {std::string(cafe) + "/m.kva", "/w", false},
      {"m.kva", cafe, false},
      {"m.kva", "/w/x\xFF", false},
      {"/w/\xE3\x80\x9C.kva", "/w", false},  // U+301C would come back as U+FF5E: another file
      {"/w/m.kva", cafe, true},  // the current folder is not needed
      {"m.kva", "", false},      // no current folder known
  };
  for (const auto& c : cases) {
    BatchArgs a;
    std::string err;
    EXPECT_EQ(parse_batch_args({c.arg}, c.cwd, a, err), c.ok) << c.arg << " in " << c.cwd;
    if (!c.ok) {
      // The message has to name the part at fault: the argument when it is absolute or no folder
      // is known, otherwise the folder. For m.kva in /w/x\xFF that is the folder; for m.kva with
      // an empty folder it is m.kva.
      EXPECT_NE(err.find(c.cwd.empty() || c.arg[0] == '/' ? c.arg : c.cwd), std::string::npos) << err;
    }
  }
}

// An argument of digits alone picks a start-up slot and is not tried as a file name. 7 and 07 both
// give slot 7 and 30 is still accepted, but 31, 0 and the three-digit 007 are refused, not turned
// into 007.kva.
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
      // Parsing yields just the number; the script's path is in the settings, which
      // parse_batch_args is not given.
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
  // The name is completed before the file is looked for, so the message shows the folder and the
  // added .kva, not the word that was typed.
  int rc = run_batch(s, {"missing"}, d.path(), out, err);
  EXPECT_EQ(rc, kExitUsage);
  EXPECT_NE(err.str().find(" Script File " + (d / "missing.kva").string() + " not exist."),
            std::string::npos)
      << err.str();
}

TEST(BatchMode, DrivePathsOpenUnderTheDriveRoot) {
  test::TempDir d;
  fs::create_directory(d / "work");
  test::write_all(d.path() / "work" / "m.kva", "a=1\r\nend\r\n");
  platform::HeadlessUiHost ui;
  Session s(ui, d.path());
  s.model.caps = {1000, 3000, 1000, -4000, 2, 2, 0, 1, 6};
  std::ostringstream out, err;
  // The current folder is / on purpose: C:\work\m can only be found as work/m.kva under the drive
  // root given to the Session.
  EXPECT_EQ(run_batch(s, {"C:\\work\\m"}, "/", out, err), kExitOk) << out.str() << err.str();
  // The slot keeps the drive form of the path; the mapping to a real folder is left to the opening
  // of the file.
  EXPECT_EQ(s.script.script_slot[1], "C:\\work\\m.kva");
  EXPECT_FALSE(s.script.process_list.empty());
}

// Messages reach the output as they are written, in the list's order and
// text, with control bytes made visible; the list keeps the bytes.
TEST(BatchMode, MessagesArePrintedAsLinesWithControlBytesShown) {
  test::TempDir d;
  test::write_all(d / "m.kva", "! \x1b[2Jgone\r\na=1\r\nend\r\n");
  platform::HeadlessUiHost ui;
  Session s(ui, d.path());
  s.model.caps = {1000, 3000, 1000, -4000, 2, 2, 0, 1, 6};
  s.app.eng_mode = true;
  std::ostringstream out, err;
  ASSERT_EQ(run_batch(s, {"m"}, d.path(), out, err), kExitOk) << out.str() << err.str();
  const auto& list = s.script.process_list;
  ASSERT_EQ(list.size(), 3);
  EXPECT_NE(list[0].find("\x1b[2Jgone"), std::string::npos);
  // The expected text goes through the same conversion as the output, so this comparison proves
  // order, line ends and completeness but not what the conversion does. The two checks after it
  // pin that down: ESC is shown as ^[ and no raw one is left.
  std::string expected;
  for (const std::string& m : list) expected += platform::cp932_to_terminal(m) + "\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_NE(out.str().find("^[[2Jgone"), std::string::npos);
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  EXPECT_FALSE(s.script.on_message);  // the run's sink is gone with the run
}

// One line writing a thousand error messages: the log is saved once, at the end.
TEST(BatchMode, TheCommandLogIsWrittenOnce) {
  test::TempDir d;
  // The folder has to exist before the run, because a watch cannot be put on a missing path.
  fs::create_directory(d / "KESTOTEMP");
  std::string deep = "./";
  // None of these 1000 nested folders exists, so a single input line is enough to fill the list
  // with errors.
  for (int k = 0; k < 1000; ++k) deep += "d/";
  test::write_all(d / "m.kva", "ファイル入力," + deep + "x\r\nend\r\n");
  platform::HeadlessUiHost ui;
  Session s(ui, d.path());
  s.model.caps = {1000, 3000, 1000, -4000, 2, 2, 0, 1, 6};
  s.app.eng_mode = true;
  std::ostringstream out, err;

  // Non-blocking, so that the read loop below ends with an error once the queued events are
  // drained instead of waiting for more.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, (d / "KESTOTEMP").c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  EXPECT_EQ(run_batch(s, {"m", (d / "deck.inp").string()}, d.path(), out, err), kExitScriptError);
  int saves = 0;
  alignas(inotify_event) char buf[1 << 16];
  for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;) {
    for (char* p = buf; p < buf + n;) {
      auto* e = reinterpret_cast<inotify_event*>(p);
      // A save is counted when a file is renamed to LIST.txt. Close events are watched too but
      // passed over, so writing a temporary file first does not raise the count.
      if ((e->mask & IN_MOVED_TO) && e->len && std::string(e->name) == "LIST.txt") ++saves;
      // Events vary in length: a fixed head, then len bytes of padded name. A step of the head's
      // size alone would land inside the name.
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  EXPECT_EQ(saves, 1);

  const auto& list = s.script.process_list;
  ASSERT_GT(list.size(), 1000);
  std::string expected;
  // The log holds the list's own bytes with CRLF after each message, without the conversion used
  // for the terminal.
  for (const std::string& m : list) expected += m + "\r\n";
  const std::string log = test::read_all(d / "KESTOTEMP" / "LIST.txt");
  EXPECT_EQ(log, expected);
  // Line 1: the head, the first message and the mark of every error message.
  const std::string head = "Script=" + (d / "m.kva").string() + "   Output_Data=" + (d / "deck.inp").string();
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // head. The tests below use the same form.
  EXPECT_EQ(log.rfind(head, 0), 0u);
  const std::string mark = "    Script=" + (d / "m.kva").string() + "    Output_Data=" + (d / "deck.inp").string();
  int marks = 0;
  // Counts the marks in the first message; each search starts one byte past the last hit, so a
  // mark is not found twice.
  for (std::size_t at = list[0].find(mark); at != std::string::npos; at = list[0].find(mark, at + 1)) ++marks;
  int first_error = 1;
  while (first_error < list.size() && !script::is_error_text(list[first_error])) ++first_error;
  EXPECT_EQ(marks, list.size() - first_error);
}

// lstat reports a link as the link itself. With stat, a log that was still a link to a regular
// file would pass the S_ISREG check further down.
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

// A run with an output path keeps its log in the work folder <drive>/KESTOTEMP.
struct WorkFolder {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  // Built from ui and drive, so it has to stay declared after both: members are initialised in the
  // order of declaration.
  Session s{ui, drive.path()};
  std::ostringstream out, err;
  int run() {
    // The script is written anew on each call, and both names are relative, so script and deck lie
    // in the drive's root, beside the work folder.
    test::write_all(drive / "m.kva", "a=1\r\nend\r\n");
    EXPECT_TRUE(test::small_store(s, 100, 300));
    return run_batch(s, {"m.kva", "deck.inp"}, drive.path(), out, err);
  }
};

TEST(BatchMode, TheWorkFolderIsTheUsersOwn) {
  // Only root can give a folder to another user. For anyone else the chown in the last row fails
  // and the folder stays their own, with mode 0777 under the cleared umask, so that row then
  // expects it to be used and narrowed.
  const bool root = ::geteuid() == 0;
  test::TempDir elsewhere;
  auto folder = [](mode_t mode) {
    // The mode is captured by value because the returned function is called after folder() has
    // ended. The chmod sets the exact bits whatever the umask is.
    return [mode](const fs::path& w) {
      fs::create_directory(w);
      ::chmod(w.c_str(), mode);
    };
  };
  struct {
    const char* what;
    std::function<void(const fs::path&)> plant;
    bool used;    // else refused, the script not run
    bool notice;  // narrowed to 0700
  } cases[] = {
      {"missing", [](const fs::path&) {}, true, false},
      {"own 0700", folder(0700), true, false},
      {"own 0755", folder(0755), true, true},
      {"own 0777", folder(0777), true, true},
      {"a link to another folder", [&](const fs::path& w) { fs::create_directory_symlink(elsewhere.path(), w); }, false, false},
      {"a dangling link", [](const fs::path& w) { fs::create_symlink("/nonexistent/kv", w); }, false, false},
      {"a file", [](const fs::path& w) { test::write_all(w, "data"); }, false, false},
      {"another user's", [](const fs::path& w) { fs::create_directory(w); ::chown(w.c_str(), 12345, 12345); }, !root, !root},
  };
  const mode_t saved_mask = ::umask(0);  // a created folder must not take the umask's 0777
  for (const auto& c : cases) {
    WorkFolder f;
    const fs::path w = f.drive / "KESTOTEMP";
    c.plant(w);
    const int rc = f.run();
    bool narrowed = false;
    // Narrowing is told by a notice on the UI host. The own 0700 row expects none, so a folder
    // that already fits must not be reported.
    for (const auto& n : f.ui.notices) narrowed |= n.find("it is now 0700") != std::string::npos;
    EXPECT_EQ(narrowed, c.notice) << c.what;
    if (c.used) {
      // 07777 drops the file type and keeps the permission and set-id bits, so a leftover special
      // bit would fail the comparison too.
      EXPECT_EQ(mode_of(w) & 07777, 0700u) << c.what;
      EXPECT_EQ(mode_of(w / "LIST.txt") & 07777, 0600u) << c.what;
      EXPECT_FALSE(f.s.script.process_list.empty()) << c.what;
    } else {
      EXPECT_EQ(rc, kExitUsage) << c.what;
      EXPECT_NE(f.err.str().find("kestrovan: the work folder " + w.string()), std::string::npos) << f.err.str();
      // An empty list shows that the folder was refused before the script's first line, which
      // would have left a message.
      EXPECT_TRUE(f.s.script.process_list.empty()) << c.what;
    }
  }
  ::umask(saved_mask);
  // One row linked the work folder to this one; a log written through that link would have been
  // left here.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(BatchMode, ALinkPlantedAtTheLogIsReplacedNotFollowed) {
  test::TempDir elsewhere;
  const fs::path victim = elsewhere / "victim";
  test::write_all(victim, "keep");
  ::chmod(victim.c_str(), 04755);
  WorkFolder f;
  // The folder is made ready with mode 0700 so that it is accepted and the run gets as far as the
  // log.
  fs::create_directory(f.drive / "KESTOTEMP");
  ::chmod((f.drive / "KESTOTEMP").c_str(), 0700);
  fs::create_symlink(victim, f.drive / "KESTOTEMP" / "LIST.txt");
  f.run();
  EXPECT_EQ(test::read_all(victim), "keep");
  // The file behind the link is watched in two ways: writing through the link would change its
  // text, and setting the log's mode through it would turn 04755 into 0600.
  EXPECT_EQ(mode_of(victim) & 07777, 04755u);
  const mode_t log = mode_of(f.drive / "KESTOTEMP" / "LIST.txt");
  EXPECT_TRUE(S_ISREG(log));
  EXPECT_EQ(log & 07777, 0600u);
  EXPECT_EQ(test::read_all(f.drive / "KESTOTEMP" / "LIST.txt").rfind("Script=", 0), 0u);
}

// The output o that gave /cwd/o above resolves to /o from the root, which is too short to be used.
// output_given still records that one was named, so a caller can tell this from no output at all.
TEST(BatchArgs, AShortOutputIsGivenButNotUsed) {
  BatchArgs a;
  std::string err;
  ASSERT_TRUE(parse_batch_args({"/w/a.kva", "o"}, "/", a, err)) << err;
  EXPECT_TRUE(a.output_given);
  EXPECT_EQ(a.output, "");
  ASSERT_TRUE(parse_batch_args({"/ab"}, "/", a, err)) << err;  // three bytes: no extension to see
  EXPECT_EQ(a.script, "/ab.kva");
}

// A drive with a folder w for scripts and decks; LIST.txt lands in <drive>/KESTOTEMP.
struct CommandLog {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;
  fs::path w = drive / "w";
  CommandLog() {
    fs::create_directories(w / "out");
    EXPECT_TRUE(test::small_store(s, 2500, 7500, 20));
  }
  // Returns the absolute path, which lets the tests pass / as the current folder without it
  // mattering for the script.
  std::string file(const std::string& name, const std::string& text) {
    test::write_all(w / name, text);
    return (w / name).string();
  }
  fs::path log() const { return drive / "KESTOTEMP" / "LIST.txt"; }
  // A missing log gives a text that no log check matches, so the check fails with something
  // readable instead of a read error.
  std::string log_text() const { return fs::exists(log()) ? test::read_all(log()) : std::string("(none)"); }
  bool said(const std::string& text) const {
    for (const std::string& m : s.script.process_list)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  // Variables are numbered from 1 to hensuu_count. An unknown name gives -1e300 and not 0, so that
  // a variable that was never set cannot be mistaken for one set to 0.
  double var(const std::string& name) const {
    for (int k = 1; k <= s.script.hensuu_count; ++k)
      if (s.script.hensuu_name[static_cast<std::size_t>(k)] == name) return s.script.hensuu_value[static_cast<std::size_t>(k)];
    return -1e300;
  }
  // A small deck script: it names CalculiX as the solver, defines node 1 at the origin and writes
  // it under *NODE. It has no end line, so callers can put lines before and after it, and must add
  // end themselves.
  static std::string plan() {
    return "パラメータファイル名,_param.txt\n計算ソフト,calculix,d.inp\n節点,1,0,0,0\n出力,\"*NODE\"\n"
           "節点選択,ｎ,n,1,1\n節点出力カード,1,n_num+\",\"+n_xyz\n";
  }
};

TEST(CommandLine, RunsPastQuitSavesTheDeckAndWritesTheLog) {
  for (bool english : {false, true}) {
    CommandLog c;
    c.s.app.eng_mode = english;
    const std::string script = c.file("s.kva", "t==5\nk=t,change,kido_only\nquit\nn2=2\n" + CommandLog::plan() + "end\n");
    const std::string deck = (c.w / "out" / "d.inp").string();
    ASSERT_EQ(run_batch(c.s, {script, deck}, "/", c.out, c.err), kExitOk) << c.out.str() << c.err.str();
    if (!english) {
      EXPECT_TRUE(c.said("変数 (整数) k を 1 に設定しました。")) << c.out.str();
      EXPECT_TRUE(c.said("quit 出現回数=【1 回目】　 　（停止させず）最後までスクリプト実行"));
    }
    EXPECT_EQ(c.var("k"), 1);
    // n2 is set after quit, so this value shows that the run went on past it, as do the deck lines
    // that follow.
    EXPECT_EQ(c.var("n2"), 2);
    EXPECT_NE(test::read_all(deck).find("*NODE\r\n1,"), std::string::npos);
    const std::string log = c.log_text();
    // The label in front of the output count follows the language; the rest of the head is the
    // same in both.
    const std::string head = "Script=" + script + "   Output_Data=" + deck + "      " +
                             (english ? "Num. of Total Output=" : "出力記述回数=");
    EXPECT_EQ(log.rfind(head, 0), 0u) << log;
    std::string expected;
    for (const std::string& m : c.s.script.process_list) expected += m + "\r\n";
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(c.s.app.close_requested);
    EXPECT_FALSE(c.s.script.startup_running);
  }
}

// The priority-script panel is centred on the main window before any run.
TEST(CommandLine, ThePriorityPanelIsCentredOnTheMainWindow) {
  CommandLog c;
  place(c.s, Ctl::Edit32).left = 100;
  place(c.s, Ctl::Edit32).width = 200;
  place(c.s, Ctl::yusen_panel).height = 40;
  c.s.win.form.client_width = 1000;
  c.s.win.form.client_height = 601;
  const std::string script = c.file("s.kva", "a=1\nend\n");
  run_batch(c.s, {script}, "/", c.out, c.err);
  const Place& y = place(c.s, Ctl::yusen_panel);
  // The numbers fit the sizes set above: 304 is the edit box's left 100 plus its width 200 plus 4.
  // The left edge is half of 1000 less half of 304, so 348. The top is 601 halved to 300, less
  // half the height of 40, less 30 more, so 250.
  EXPECT_EQ(y.width, 304);
  EXPECT_EQ(y.left, 500 - 152);
  EXPECT_EQ(y.top, 300 - 20 - 30);
}

TEST(CommandLine, ARelativeScriptAndOutputAreTakenFromTheCurrentFolder) {
  CommandLog c;
  c.file("s.kva", CommandLog::plan() + "end\n");
  // Both names are joined to the folder passed in, c.w, not to the folder the test itself runs in.
  ASSERT_EQ(run_batch(c.s, {"s.kva", "o.inp"}, c.w, c.out, c.err), kExitOk) << c.out.str() << c.err.str();
  EXPECT_EQ(c.s.script.script_slot[1], (c.w / "s.kva").string());
  EXPECT_TRUE(fs::exists(c.w / "o.inp"));
}

// A store of 200 rows with two face rows an element (the smallest face
// setting) has 400 face rows, all of them the margin the face list keeps
// free: the picture beside the deck cannot be made. The deck stands, one
// line says why, and the run ends as the deck's writing did.
TEST(CommandLine, ADeckWhosePictureCannotBeMadeStands) {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;
  ASSERT_TRUE(test::small_store(s, 200, 300, 20));
  s.model.caps.face_limit = -2 * 200;
  // Set_array runs again after the limit is changed, so that the store is laid out with the new
  // face limit before the script fills it.
  ASSERT_EQ(app::Set_array(s), app::AllocResult::Ok);
  const fs::path w = drive / "w";
  fs::create_directories(w);
  test::write_all(w / "s.kva", "パラメータファイル名,_param.txt\n計算ソフト,calculix,d.inp\n" + test::two_hexa_script() +
                                   "出力,\"*NODE\"\n節点選択,ｎ,n,1,12\n節点出力カード,1,n_num+\",\"+n_xyz\n"
                                   "出力,\"*ELEMENT,TYPE=C3D8\"\n要素選択,n,e,1,2\n要素出力カード,1,e_num+\",\"+elemn\nend\n");
  ASSERT_EQ(run_batch(s, {(w / "s.kva").string(), (w / "d.inp").string()}, "/", out, err), kExitOk) << out.str() << err.str();
  const std::string deck = test::read_all(w / "d.inp");
  EXPECT_EQ(deck.rfind("*NODE\r\n1,", 0), 0u) << deck;
  EXPECT_NE(deck.find("\r\n12,"), std::string::npos) << deck;
  // Both elements have to arrive whole. They share the face of nodes 2, 5, 8 and 11, which is why
  // those numbers are in both rows.
  EXPECT_NE(deck.find("*ELEMENT,TYPE=C3D8\r\n1,1,2,5,4,7,8,11,10\r\n2,2,3,6,5,8,9,12,11\r\n"), std::string::npos) << deck;
  int why = 0;
  for (const std::string& m : s.script.process_list) {
    // The failed picture is reported as a plain message. An error text here would contradict the
    // exit code kExitOk expected above.
    EXPECT_FALSE(script::is_error_text(m)) << m;
    if (m.find("d_temp.jpg") != std::string::npos) {
      ++why;
      EXPECT_NE(m.find("Num of surface exceed limitation 400"), std::string::npos) << m;
    }
  }
  EXPECT_EQ(why, 1) << out.str();
  EXPECT_FALSE(fs::exists(w / "d_temp.jpg"));
}

TEST(CommandLine, RefusedChecksLeaveTheOneLineOfWhy) {
  struct {
    const char* script;  // in w
    const char* output;  // under w
    std::string line;    // paths relative to w written {w}
  } cases[] = {
      {"s.kva", "no/o.inp", " Cannot save output data file ({w}/no/o.inp).  Bad Location.  {w}/no no exist."},
      {"none.kva", "o.inp", " Script File {w}/none.kva not exist."},
  };
  for (const auto& k : cases) {
    CommandLog c;
    c.file("s.kva", "a=1\nend\n");
    auto expand = [&](std::string t) {
      // The temporary folder is known only at run time, so the rows write {w} for it. The loop
      // replaces all of them; the first row has two.
      for (std::size_t at; (at = t.find("{w}")) != std::string::npos;) t.replace(at, 3, c.w.string());
      return t;
    };
    EXPECT_EQ(run_batch(c.s, {(c.w / k.script).string(), (c.w / k.output).string()}, "/", c.out, c.err), kExitUsage);
    // The reason is the whole log, with no Script= head in front of it, since no script was
    // started.
    EXPECT_EQ(c.log_text(), expand(k.line) + "\r\n") << k.script;
    EXPECT_NE(c.err.str().find(expand(k.line)), std::string::npos) << c.err.str();
    EXPECT_EQ(c.s.script.process_list.size(), 1u);  // nothing ran
  }
}

TEST(CommandLine, AScriptErrorWithPauseSavesNothing) {
  CommandLog c;
  // The node number 99999999 makes the first line fail. With PAUSE the run stops there, so the
  // plan's output lines are not reached and the head counts 0 of them.
  const std::string script = c.file("e.kva", "節点,99999999,0,0,0\n" + CommandLog::plan() + "end\n");
  const std::string deck = (c.w / "o.inp").string();
  EXPECT_EQ(run_batch(c.s, {script, deck, "PAUSE"}, "/", c.out, c.err), kExitScriptError);
  EXPECT_FALSE(fs::exists(deck));
  const std::string log = c.log_text();
  const std::string line1 = log.substr(0, log.find("\r\n"));
  const std::string head = "Script=" + script + "   Output_Data=" + deck + "      出力記述回数=0  ";
  ASSERT_EQ(line1.rfind(head, 0), 0u) << line1;
  const std::string mark = "    Script=" + script + "    Output_Data=" + deck;
  // Makes sure that a message stands between head and mark, and that the subtraction below cannot
  // wrap around.
  ASSERT_GT(line1.size(), head.size() + mark.size());
  EXPECT_TRUE(script::is_error_text(line1.substr(head.size()))) << line1;
  EXPECT_EQ(line1.substr(line1.size() - mark.size()), mark);
}

TEST(CommandLine, SlotsOutsideTheRangeRunNothing) {
  for (const char* slot : {"31", "0", "007"}) {
    CommandLog c;
    // Slot 1 holds a script that would run, so a refused number that fell back to slot 1 would
    // show up in the message list.
    c.s.app.settings.kidou_script[1] = c.file("s.kva", "a=1\nend\n");
    EXPECT_EQ(run_batch(c.s, {slot, (c.w / "o.inp").string()}, "/", c.out, c.err), kExitUsage) << slot;
    EXPECT_TRUE(c.s.script.process_list.empty()) << slot;
    EXPECT_FALSE(fs::exists(c.log())) << slot;
    EXPECT_NE(c.err.str().find("start-up slot"), std::string::npos) << c.err.str();
  }
}

TEST(CommandLine, AnUnusedOutputRunsTheScriptAndSavesNothing) {
  CommandLog c;
  const std::string script = c.file("s.kva", CommandLog::plan() + "end\n");
  // From / the output becomes /o, too short to use. The script still runs to its end, but the exit
  // code reports the bad argument, and without an output there is no log.
  EXPECT_EQ(run_batch(c.s, {script, "o"}, "/", c.out, c.err), kExitUsage);
  EXPECT_TRUE(c.said("スクリプト処理"));
  EXPECT_FALSE(fs::exists(c.log()));
  EXPECT_NE(c.err.str().find("is not used"), std::string::npos) << c.err.str();
}

// A command-line run goes through the whole start-up: the installed solvers
// are found before the script runs, so a CalculiX script finds its program
// and a FrontISTR save writes the control file beside the work copies.
TEST(CommandLine, TheStartUpFindsTheInstalledSolvers) {
  struct {
    const char* solver;
    const char* deck;
    bool x86;
  } cases[] = {{"calculix", "d.inp", false}, {"frontistr", "d.msh", true}};
  for (const auto& c : cases) {
    test::TempDir d;
    platform::HeadlessUiHost ui;
    Session s{ui, d.path()};
    fs::create_directories(d / "prog");
    // fistr1.exe is expected in the folder of the program file, so this path decides where the
    // search looks. The planted files must be there before run_command_line, whose start-up does
    // the search; an empty file is enough to be found.
    s.app.program_file = d / "prog" / "kestrovan";
    test::write_all(d / "prog" / "fistr1.exe", "");
    if (c.x86) fs::create_directories(d / "Program Files (x86)");
    fs::create_directories(d / "w");
    const std::string script = (d / "w" / "s.kva").string();
    test::write_all(script, std::string("パラメータファイル名,_param.txt\n計算ソフト,") + c.solver + "," + c.deck +
                                "\n節点,1,0,0,0\n出力,\"*NODE\"\n節点選択,ｎ,n,1,1\n節点出力カード,1,n_num+\",\"+n_xyz\nend\n");
    std::ostringstream out, err;
    const std::string deck = (d / "w" / c.deck).string();
    EXPECT_EQ(run_command_line(s, {script, deck}, d.path(), out, err), kExitOk) << out.str() << err.str();
    EXPECT_TRUE(fs::exists(deck)) << c.solver;
    for (const std::string& n : ui.notices) EXPECT_EQ(n.find("CalculiX Setting Miss"), std::string::npos) << c.solver;
    EXPECT_EQ(s.solver.install.e_front, (d / "prog").string() + "/fistr1.exe");
    EXPECT_EQ(s.solver.install.program_files_x86, c.x86 ? "C:\\Program Files (x86)" : "C:\\Program Files");
    // CalculiX is looked for on the machine itself, so this can be checked only where it is
    // installed.
    if (fs::exists("/usr/bin/ccx")) { EXPECT_EQ(s.solver.calculix.e_spooles, "/usr/bin/ccx"); }
    const fs::path ctrl = d / "KESTOTEMP" / "hecmw_ctrl.dat";
    EXPECT_EQ(fs::exists(ctrl), std::string(c.solver) == "frontistr") << c.solver;
    if (fs::exists(ctrl)) { EXPECT_NE(test::read_all(ctrl).find("\r\nKtemp.msh\r\n"), std::string::npos); }
  }
}

// The real program, started as a user would.
TEST(KestrovanProgram, MissingScriptAndUsageErrors) {
  test::TempDir d;
  // KESTROVAN_DRIVE puts the drive root into the temporary folder, so the program's work folder is
  // made there too.
  auto r = test::run_program(KESTROVAN_BIN, {"missing.kva"}, d.path(),
                             {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find((d / "missing.kva").string()), std::string::npos) << r.err;

  // A third argument other than stop or pause is ignored; the script is still missing.
  r = test::run_program(KESTROVAN_BIN, {"a.kva", "out.inp", "later"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(" Script File " + (d / "a.kva").string() + " not exist."), std::string::npos) << r.err;

  r = test::run_program(KESTROVAN_BIN, {"31", "/o.inp"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;

  // Help that was asked for goes to standard output with exit code 0; the same usage text after a
  // bad slot goes to standard error with 2.
  r = test::run_program(KESTROVAN_BIN, {"--help"}, d.path());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("usage"), std::string::npos);
}

TEST(KestrovanProgram, MessagesArriveWhileTheRunGoesOn) {
  test::TempDir d;
  // The assignment before the loop gives the first message, and a hundred million rounds keep the
  // program busy long after it.
  test::write_all(d / "long.kva", "a=1\r\nloop1,i=1,i=100000000\r\nb=i\r\nloopend1\r\nend\r\n");
  // Folders of an earlier run: no first-run notices before the run's messages.
  fs::create_directories(d / "KESTOTEMP" / "Kestrovan");
  for (const fs::path& f : {d / "KESTOTEMP", d / "KESTOTEMP" / "Kestrovan"}) ::chmod(f.c_str(), 0700);
  test::RunningProgram p(KESTROVAN_BIN, {"long.kva"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  ASSERT_TRUE(p.started());
  std::string first;
  ASSERT_TRUE(p.read_line(first, 120000));
  // Still running once the line has been read: the message was passed on at once, not held until
  // the end of the run.
  EXPECT_TRUE(p.running());
  // "変数 (実数) a を ..." in UTF-8.
  EXPECT_EQ(first.rfind("\xE5\xA4\x89\xE6\x95\xB0 ", 0), 0u) << first;
  p.kill();
}

TEST(KestrovanProgram, JapaneseScriptPathRunsAndPrintsUtf8) {
  test::TempDir d;
  // In CP932 the second byte of the first character is 5C, the backslash, so the path would break
  // apart if it were split byte by byte.
  const std::string name = "\xE8\xA1\xA8\xE7\xA4\xBA.kva";  // 表示.kva in UTF-8
  test::write_all(d / name, "end\r\n");
  auto r = test::run_program(KESTROVAN_BIN, {name}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // The run's message, as UTF-8: "スクリプト処理　終了です ".
  EXPECT_NE(r.out.find("\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\xAA\xE3\x83\x97\xE3\x83\x88\xE5\x87\xA6\xE7\x90\x86"), std::string::npos) << r.out;
}

TEST(KestrovanProgram, ACurrentFolderWithoutACp932NameIsRefused) {
  test::TempDir d;
  // What a lossy conversion of the first two would have made of them.
  for (const char* sibling : {"caf??", "x?"}) {
    fs::create_directory(d / sibling);
    test::write_all(d / sibling / "x.kva", "end\r\n");
  }
  for (const char* folder : {"caf\xC3\xA9", "x\xFF"}) {  // café in UTF-8; a byte that is no UTF-8
    fs::create_directory(d / folder);
    test::write_all(d / folder / "x.kva", "end\r\n");
    auto r = test::run_program(KESTROVAN_BIN, {"x.kva"}, d / folder, {"KESTROVAN_DRIVE=" + d.path().string()});
    EXPECT_EQ(r.exit_code, 2) << folder;
    EXPECT_NE(r.err.find("cannot use the current folder " + (d / folder).string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no script ran";
  }
}

// Start-up slots of the settings copy, named by one or two digits.
TEST(KestrovanProgram, SlotsOfTheSettingsCopyRunAndSave) {
  test::TempDir d;
  fs::create_directories(d / "KESTOTEMP" / "Kestrovan");
  for (const fs::path& f : {d / "KESTOTEMP", d / "KESTOTEMP" / "Kestrovan"}) ::chmod(f.c_str(), 0700);
  // Chooses English, which goes with the _eng_ settings file below and with the English label
  // expected in the log's head.
  test::write_all(d / "KESTOTEMP" / "Kestrovan" / "Kestrovan_64H.ini", "English\r\n");
  fs::create_directories(d / "w");
  test::write_all(d / "w" / "s7.kva", CommandLog::plan() + "end\r\n");
  SettingsFile f;
  f.kidou_script[7] = "C:\\w\\s7.kva";
  // The settings text comes from the program's own writer, so the test does not depend on the
  // layout of the file.
  test::write_all(d / "KESTOTEMP" / "Kestrovan" / "Kesto_set_V15J1_eng_64.ini", write_settings_text(f, SettingsContext{}));
  const std::vector<std::string> env{"KESTROVAN_DRIVE=" + d.path().string()};
  const fs::path deck = d / "w" / "o.inp";
  const fs::path log = d / "KESTOTEMP" / "LIST.txt";
  struct {
    const char* slot;
    int exit_code;
  } cases[] = {{"7", 0}, {"07", 0}, {"31", 2}, {"0", 2}};
  for (const auto& c : cases) {
    // Deck and log are removed before each row, so that finding them afterwards proves this row's
    // run wrote them.
    fs::remove(deck);
    fs::remove(log);
    auto r = test::run_program(KESTROVAN_BIN, {c.slot, deck.string()}, d.path(), env);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.slot << r.out << r.err;
    EXPECT_EQ(fs::exists(deck), c.exit_code == 0) << c.slot;
    EXPECT_EQ(fs::exists(log), c.exit_code == 0) << c.slot;
    if (c.exit_code == 0) {
      // The head shows the script as the slot stores it, in drive form, and the output as it was
      // given on the command line.
      EXPECT_EQ(test::read_all(log).rfind("Script=C:\\w\\s7.kva   Output_Data=" + deck.string() + "      Num. of Total Output=", 0), 0u)
          << test::read_all(log);
    }
  }
}

}  // namespace
}  // namespace kv::app

namespace kv::app {
namespace {

// A save writes the parameter-box picture beside the deck (B + "_temp.jpg"),
// replacing one a former save left.
TEST(KestrovanProgram, TheSaveWritesTheParameterPicture) {
  test::TempDir d;
  test::write_all(d / "m.kva", "パラメータファイル名,_param.txt\n計算ソフト,calculix,out.inp\nパラメータ,w,1.5\n" + test::two_hexa_script() +
                                   "節点選択,ｎ,n,1,12\n桁設定,12,2,,-6\n出力,\"*NODE\"\n節点出力,calc\nend\n");
  // The old content is three bytes, so the size check below already fails if the file was left
  // alone.
  test::write_all(d / "out_temp.jpg", "old");
  const auto r = test::run_program(KESTROVAN_BIN, {"m.kva", "out.inp"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  ASSERT_TRUE(fs::exists(d / "out.inp"));
  const std::string jpeg = test::read_all(d / "out_temp.jpg");
  ASSERT_GE(jpeg.size(), 4u);
  // A JPEG starts with the bytes FF D8 FF, so this tells a real picture from an empty or half-made
  // file without decoding it.
  EXPECT_EQ(jpeg.substr(0, 3), std::string("\xFF\xD8\xFF"));
}

}  // namespace
}  // namespace kv::app
