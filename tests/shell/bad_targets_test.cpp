// What the command line does with targets that are not files: an output
// that names a device, FIFO, socket or folder, a parameter file that cannot
// be written, a FIFO named as the script, a work folder that is refused.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/batch.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

const char* kPlan =
    "パラメータファイル名,_param.txt\n計算ソフト,calculix,d.inp\n節点,1,0,0,0\n出力,\"*NODE\"\n"
    "節点選択,ｎ,n,1,1\n節点出力カード,1,n_num+\",\"+n_xyz\nend\n";

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
  return n;
}

struct Drive {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;
  fs::path w = drive / "w";
  Drive() {
    fs::create_directories(w / "out");
    EXPECT_TRUE(test::small_store(s, 2500, 7500, 20));
    s.app.eng_mode = true;
    test::write_all(w / "s.kva", kPlan);
  }
  int run(const fs::path& deck) { return run_batch(s, {(w / "s.kva").string(), deck.string()}, "/", out, err); }
  std::string said() const {
    std::string t;
    for (const auto& m : s.script.process_list) t += m + "\n";
    return t;
  }
};

struct Targets : Drive, ::testing::Test {};

// A unix socket bound at path; false when none could be made.
bool make_socket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::string p = path.string();
  if (p.size() >= sizeof a.sun_path) return ::close(fd), false;
  p.copy(a.sun_path, p.size());
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

TEST_F(Targets, AnOutputThatIsNoRegularFileIsRefusedAndNothingIsMadeBesideIt) {
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> make;
    fs::file_type type;
  } cases[] = {
      {"fifo.inp", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo},
      {"folder.inp", [](const fs::path& p) { return fs::create_directory(p); }, fs::file_type::directory},
      {"sock.inp", make_socket, fs::file_type::socket},
      // A character device as /dev/null is: only where the test may make one.
      {"null.inp", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    Drive t;
    const fs::path deck = t.w / "out" / c.name;
    if (!c.make(deck)) continue;
    const auto before = names_in(t.w / "out");
    EXPECT_EQ(t.run(deck), kExitUsage) << c.name;
    EXPECT_EQ(fs::symlink_status(deck).type(), c.type) << c.name;
    EXPECT_EQ(names_in(t.w / "out"), before) << c.name;
    EXPECT_NE(t.said().find("ERROR Cannot write the output file " + deck.string() + ": not a regular file"),
              std::string::npos)
        << c.name << "\n"
        << t.said();
  }
}

// The parameter file of a deck cannot be written: the run fails, and the
// deck of the run before stays with its own parameter files.
TEST_F(Targets, AParameterFileThatCannotBeWrittenFailsTheRun) {
  const fs::path deck = w / "out" / "d.inp";
  test::write_all(deck, "the deck of the run before\n");
  test::write_all(w / "out" / "d_param.txt", "its parameters\n");
  fs::create_directory(w / "out" / "d_Pam.txt");
  const auto before = names_in(w / "out");
  EXPECT_EQ(run(deck), kExitUsage) << said();
  EXPECT_EQ(test::read_all(deck), "the deck of the run before\n");
  EXPECT_EQ(test::read_all(w / "out" / "d_param.txt"), "its parameters\n");
  EXPECT_EQ(names_in(w / "out"), before);
  EXPECT_NE(said().find("ERROR Cannot write the output file " + (w / "out" / "d_Pam.txt").string()), std::string::npos) << said();
  EXPECT_TRUE(fs::is_directory(w / "out" / "d_Pam.txt"));
}

// Two runs of other scripts save the same deck at once, again and again: the
// deck and its parameter files always are those one of them writes alone.
TEST_F(Targets, ADeckAndItsParameterFilesComeFromOneRun) {
  const fs::path deck = w / "out" / "d.inp";
  const std::vector<std::string> env{"KESTROVAN_DRIVE=" + drive.path().string()};
  auto files = [&] {
    return test::read_all(deck) + "@@" + test::read_all(w / "out" / "d_Pam.txt") + "@@" + test::read_all(w / "out" / "d_param.txt");
  };
  std::string alone[2];
  for (int k = 0; k < 2; ++k) {
    std::string plan = kPlan;
    plan.replace(plan.find("節点,1,0,0,0"), std::string("節点,1,0,0,0").size(), "節点,1," + std::to_string(k + 1) + ",0,0");
    test::write_all(w / ("s" + std::to_string(k) + ".kva"), "pp==" + std::to_string(k + 7) + "\n" + plan);
    const auto r = test::run_program(KESTROVAN_BIN, {(w / ("s" + std::to_string(k) + ".kva")).string(), deck.string()}, w, env);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    alone[k] = files();
  }
  ASSERT_NE(alone[0], alone[1]);
  for (int round = 0; round < 4; ++round) {
    test::RunningProgram a(KESTROVAN_BIN, {(w / "s0.kva").string(), deck.string()}, w, env);
    test::RunningProgram b(KESTROVAN_BIN, {(w / "s1.kva").string(), deck.string()}, w, env);
    for (int wait = 0; wait < 6000 && (a.running() || b.running()); ++wait) ::usleep(20000);
    const std::string now = files();
    EXPECT_TRUE(now == alone[0] || now == alone[1]) << "round " << round << "\n" << now;
  }
}

// A run never writes over its script, whatever name the output gives it.
TEST_F(Targets, TheScriptIsNeverItsOwnOutput) {
  const std::string plan = test::read_all(w / "s.kva");
  for (const auto& [script, output] : {std::pair{"s.kva", "s.kva"}, {"s", "s.kva"}, {"s.kva", "link.kva"},
                                       {"s.kva", "./out/../s.kva"}}) {
    Drive t;
    fs::create_symlink(t.w / "s.kva", t.w / "link.kva");
    EXPECT_EQ(run_batch(t.s, {script, output}, t.w, t.out, t.err), kExitUsage) << script << " " << output;
    EXPECT_EQ(test::read_all(t.w / "s.kva"), plan) << script << " " << output;
    EXPECT_NE(t.err.str().find("It is the script of this run: nothing was run."), std::string::npos) << t.err.str();
  }
}

// Nor over a script it included.
TEST_F(Targets, AnIncludedScriptIsNeverTheOutput) {
  const std::string included = "節点,2,1,0,0\nend\n";
  test::write_all(w / "inc.kva", included);
  std::string plan = kPlan;
  plan.insert(plan.find("出力,"), "ファイル入力,inc\n");
  test::write_all(w / "s.kva", plan);
  EXPECT_EQ(run(w / "inc.kva"), kExitUsage) << said();
  EXPECT_EQ(test::read_all(w / "inc.kva"), included);
  EXPECT_NE(said().find("ERROR The output file " + (w / "inc.kva").string() + " is an input of this run ("), std::string::npos)
      << said();
  // Another name is saved.
  EXPECT_EQ(run(w / "out" / "d.inp"), kExitOk) << said();
}

// Nor over a deck the script imported, or a file that deck included.
TEST_F(Targets, AnImportedDeckAndItsIncludesAreNeverTheOutput) {
  const std::string mesh = "*NODE, NSET=NALL\n1, 0, 0, 0\n2, 1, 0, 0\n";
  const std::string job = "*INCLUDE, INPUT=mesh.inp\n*BOUNDARY\n2, 1, 3\n";
  test::write_all(w / "mesh.inp", mesh);
  test::write_all(w / "job.inp", job);
  std::string plan = kPlan;
  plan.insert(plan.find("節点,"), "ファイル入力,job,.inp\n");
  test::write_all(w / "s.kva", plan);
  for (const char* name : {"job.inp", "mesh.inp"}) {
    EXPECT_EQ(run(w / name), kExitUsage) << name << "\n" << said();
    EXPECT_NE(said().find("ERROR The output file " + (w / name).string() + " is an input of this run ("), std::string::npos)
        << said();
  }
  EXPECT_EQ(test::read_all(w / "job.inp"), job);
  EXPECT_EQ(test::read_all(w / "mesh.inp"), mesh);
  EXPECT_EQ(run(w / "out" / "d.inp"), kExitOk) << said();
}

// Nor over an input through the files beside its deck: the parameter files
// named after the deck are checked as the deck is (against the script, and a
// file an imported deck included, its name lowered by the deck's line);
// nothing of the save is written.
TEST_F(Targets, NoFileBesideTheDeckIsAnInput) {
  struct Case {
    const char* script;  // the script's name
    const char* input;   // a file the script reads ("" none)
    const char* how;     // the script line that reads it
  };
  for (const Case& c : {Case{"d_param.txt", "", ""}, Case{"d_Pam.txt", "", ""}, Case{"s.kva", "d_Pam.txt", "ファイル入力,job,.inp\n"}}) {
    SCOPED_TRACE(std::string(c.script) + " " + c.input);
    Drive t;
    std::string plan = kPlan;
    plan.insert(plan.find("出力,"), c.how);
    test::write_all(t.w / c.script, plan);
    if (std::string(c.input) == "d_Pam.txt") {
      test::write_all(t.w / "job.inp", "*INCLUDE, INPUT=d_Pam.txt\n");
      test::write_all(t.w / "d_Pam.txt", "*NODE\n7, 0, 0, 0\n");
    } else if (*c.input) {
      test::write_all(t.w / c.input, "節点,2,1,0,0\nend\n");
    }
    const fs::path read = t.w / (*c.input ? c.input : c.script);
    const std::string before = test::read_all(read);
    EXPECT_EQ(run_batch(t.s, {(t.w / c.script).string(), (t.w / "d.inp").string()}, "/", t.out, t.err), kExitUsage)
        << t.said();
    EXPECT_EQ(test::read_all(read), before);
    EXPECT_FALSE(fs::exists(t.w / "d.inp"));
    EXPECT_NE(t.said().find(" is an input of this run ("), std::string::npos) << t.said();
  }
}

TEST_F(Targets, AFifoNamedAsTheScriptIsNoRegularFile) {
  ASSERT_EQ(::mkfifo((w / "f.kva").c_str(), 0600), 0);
  EXPECT_EQ(run_batch(s, {(w / "f.kva").string()}, "/", out, err), kExitUsage);
  EXPECT_NE(err.str().find(" Script File " + (w / "f.kva").string() + " is not a regular file."), std::string::npos)
      << err.str();
  EXPECT_EQ(run_batch(s, {(w / "f.kva").string(), (w / "out" / "d.inp").string()}, "/", out, err), kExitUsage);
  EXPECT_NE(err.str().find(" Script File " + (w / "f.kva").string() + " is not a regular file."), std::string::npos)
      << err.str();
}

// The real program, its work folder a file: the refusal says why.
TEST(KestrovanProgram, ARefusedWorkFolderSaysWhy) {
  test::TempDir d;
  test::write_all(d / "KESTOTEMP", "not a folder");
  test::write_all(d / "s.kva", kPlan);
  const auto r = test::run_program(KESTROVAN_BIN, {"s.kva", "o.inp"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 2) << r.out << r.err;
  EXPECT_NE(r.err.find("the work folder is not known: the work folder "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("KESTOTEMP is not a folder"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(d / "o.inp"));
}

}  // namespace
}  // namespace kv::app

namespace kv::app {
namespace {

// Nor over the program's own files: its init file (named in any case) or
// another file of its folder, and the message list of the work folder.
TEST_F(Targets, TheProgramsOwnFilesAreNeverTheOutput) {
  const std::vector<std::string> env{"KESTROVAN_DRIVE=" + drive.path().string()};
  auto run_to = [&](const fs::path& out) { return test::run_program(KESTROVAN_BIN, {(w / "s.kva").string(), out.string()}, w, env); };
  ASSERT_EQ(run_to(w / "out" / "d.inp").exit_code, kExitOk);
  fs::path ini;
  for (const auto& e : fs::recursive_directory_iterator(drive / "KESTOTEMP"))
    if (e.path().extension() == ".ini") ini = e.path();
  ASSERT_FALSE(ini.empty());
  const std::string before = test::read_all(ini);
  std::string folder = ini.parent_path().filename().string();
  for (char& c : folder) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const fs::path& p : {ini, ini.parent_path().parent_path() / folder / ini.filename(), ini.parent_path() / "other.txt",
                            drive / "KESTOTEMP" / "LIST.txt"}) {
    const auto r = run_to(p);
    EXPECT_EQ(r.exit_code, kExitUsage) << p << r.err;
    EXPECT_NE(r.err.find("It is a file of this program itself: nothing was run."), std::string::npos) << p << r.err;
  }
  EXPECT_EQ(test::read_all(ini), before);
}

}  // namespace
}  // namespace kv::app
