/*
 * Exercises whole-file reading, atomic replacement and line splitting against real temporary
 * folders. The write tests share one pattern: put a known file in place, write or abandon a
 * replacement, then compare the target's bytes and count the folder's entries, so that a stray
 * temporary is caught as well as a damaged target. Some tests change process-wide state (file size
 * limit, signal handling, umask) and put it back before their last checks.
 */
#include "platform/files.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace kv::platform {
namespace {
namespace fs = std::filesystem;

// Dot files count too, which is how a left-over temporary such as .deck.inp.tmp... shows up in the
// total.
std::size_t entries_in(const fs::path& dir) {
  std::size_t n = 0;
  for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

TEST(Files, ReadsBytesAndReportsMissingFiles) {
  test::TempDir d;
  // The explicit length 6 is needed because the NUL after "a" would otherwise end the string at
  // one byte.
  std::string bytes("a\0\x95\x5C\r\n", 6);
  test::write_all(d / "f.bin", bytes);
  std::string got, err;
  ASSERT_TRUE(read_file_bytes(d / "f.bin", got, &err));
  EXPECT_EQ(got, bytes);
  EXPECT_FALSE(read_file_bytes(d / "missing", got, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(read_file_bytes(d.path(), got, &err));  // a folder is no file
}

TEST(Files, AtomicWriteReplacesWholeFile) {
  test::TempDir d;
  test::write_all(d / "deck.inp", "old contents that are longer");
  std::string err;
  ASSERT_TRUE(write_file_atomic(d / "deck.inp", "new", &err)) << err;
  EXPECT_EQ(test::read_all(d / "deck.inp"), "new");
  // A single entry means the temporary became the target and did not stay beside it.
  EXPECT_EQ(entries_in(d.path()), 1u);
}

TEST(Files, AbandonedWriteLeavesOldFileAndNoTemporary) {
  test::TempDir d;
  const std::string old = "*NODE\r\n1,0,0,0\r\n";
  test::write_all(d / "deck.inp", old);
  {
    // The inner block makes the destructor run before the checks; without a commit it has to drop
    // the temporary and leave the target alone.
    AtomicFile f(d / "deck.inp");
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("*NODE\r\n1,9,9,9\r\n"));
    // The writer stops here (an error elsewhere): no commit.
  }
  EXPECT_EQ(test::read_all(d / "deck.inp"), old);
  EXPECT_EQ(entries_in(d.path()), 1u);
}

TEST(Files, WriteThatFailsMidwayLeavesOldFileByteForByte) {
  test::TempDir d;
  std::string old;
  for (int i = 0; i < 1000; ++i) old += "line " + std::to_string(i) + "\r\n";
  test::write_all(d / "deck.inp", old);

  // Let the file system refuse the write after 100 KiB, as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process. Ignored, the signal lets the oversized write
  // return an error that the code under test can report.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit drops; the hard limit stays, so the saved value can be set again without
  // privileges.
  small.rlim_cur = 100 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  AtomicFile f(d / "deck.inp");
  bool opened = f.open();
  bool all_written = true;
  std::string chunk(4096, 'x');
  // 64 chunks of 4096 bytes make 262144, well past the limit of 102400, which 25 chunks fill
  // exactly. The loop stops at the first refused chunk, and commit is still called to show that it
  // fails too.
  for (int i = 0; i < 64 && all_written; ++i) all_written = f.write(chunk);
  bool committed = f.commit();

  // The limit goes back before any assertion, because a failing ASSERT returns from the test and
  // would leave later tests under it.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  ASSERT_TRUE(opened);
  EXPECT_FALSE(all_written && committed);
  EXPECT_FALSE(committed);
  EXPECT_FALSE(f.error().empty());
  EXPECT_EQ(test::read_all(d / "deck.inp"), old);
  EXPECT_EQ(entries_in(d.path()), 1u);
}

TEST(Files, WriteIntoMissingFolderFails) {
  test::TempDir d;
  std::string err;
  EXPECT_FALSE(write_file_atomic(d / "no" / "deck.inp", "x", &err));
  EXPECT_FALSE(err.empty());
}

TEST(Files, NewFileGetsUsualPermissions) {
  test::TempDir d;
  ASSERT_TRUE(write_file_atomic(d / "a.txt", "x"));
  auto perms = fs::status(d / "a.txt").permissions();
  EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
  EXPECT_NE(perms & fs::perms::others_read, fs::perms::none) << "not left at the temporary's 0600";
}

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  // lstat describes a link itself, so a target that is still a link cannot pass as the regular
  // file behind it.
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

TEST(Files, PermissionsComeFromARegularTargetOnly) {
  test::TempDir d;
  // A fixed mask makes the expected modes exact: a new file gets 0666 less 022, which is 0644.
  const mode_t saved_mask = ::umask(022);
  test::write_all(d / "victim", "keep");
  ::chmod((d / "victim").c_str(), 04755);
  struct {
    const char* what;
    mode_t existing;  // 0: none; S_IFLNK: a link to victim
    bool owner_only;
    mode_t result;
  } cases[] = {
      {"new", 0, false, 0644},
      {"new, owner only", 0, true, 0600},
      {"existing 0640", 0640, false, 0640},
      {"existing 0664, owner only", 0664, true, 0664},
      {"existing set-id", 06755, false, 0755},
      {"a link to a set-id file", S_IFLNK, false, 0644},
      {"a link, owner only", S_IFLNK, true, 0600},
  };
  for (const auto& c : cases) {
    const fs::path t = d / "out.txt";
    // This removes a link itself and not the file it points to, so victim survives from case to
    // case.
    fs::remove(t);
    if (c.existing == S_IFLNK) {
      fs::create_symlink(d / "victim", t);
    } else if (c.existing != 0) {
      test::write_all(t, "old");
      ::chmod(t.c_str(), c.existing);
    }
    std::string err;
    ASSERT_TRUE(write_file_atomic(t, "new", &err, c.owner_only)) << c.what << ": " << err;
    EXPECT_TRUE(S_ISREG(mode_of(t))) << c.what;
    // The mask 07777 keeps the set-id bits in view, so 06755 must come out as 0755, while 0664
    // keeps its group write bit despite the umask.
    EXPECT_EQ(mode_of(t) & 07777, c.result) << c.what;
    EXPECT_EQ(test::read_all(t), "new") << c.what;
  }
  ::umask(saved_mask);
  // Writing through the link would have changed these bytes; the link was replaced instead.
  EXPECT_EQ(test::read_all(d / "victim"), "keep");
  EXPECT_EQ(mode_of(d / "victim") & 07777, 04755u);
}

TEST(Files, OwnerOnlyWritesNeverEnterAFolderThroughALink) {
  test::TempDir d, elsewhere;
  fs::create_directory_symlink(elsewhere.path(), d / "work");
  std::string err;
  EXPECT_FALSE(write_file_atomic(d / "work" / "LIST.txt", "x", &err, true));
  EXPECT_FALSE(err.empty());
  // The refusal comes before anything, even a temporary, is left in the linked folder.
  EXPECT_EQ(entries_in(elsewhere.path()), 0u);
  // An ordinary write may keep its files in a linked folder.
  EXPECT_TRUE(write_file_atomic(d / "work" / "deck.inp", "x", &err)) << err;
  EXPECT_EQ(test::read_all(elsewhere / "deck.inp"), "x");
}

TEST(Files, TemporaryOfAKilledRunGoesAtTheNextWriteToItsTarget) {
  // A process number that no longer runs: a child that has ended.
  const pid_t dead = ::fork();
  // _exit ends the child at once, without running the test program's exit handlers or flushing its
  // copied buffers.
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string tag = "-a1B2c3";
  test::TempDir d;
  // The name holds the target and the writer's process number: for process 1234 it is
  // .deck.inp.tmp1234-a1B2c3.
  const std::string stale = ".deck.inp.tmp" + std::to_string(dead) + tag;
  const std::string running = ".deck.inp.tmp" + std::to_string(::getppid()) + tag;  // its writer runs
  const std::string other = ".other.inp.tmp" + std::to_string(dead) + tag;          // another target's
  for (const auto& n : {stale, running, other}) test::write_all(d / n, "partial");
  ASSERT_TRUE(write_file_atomic(d / "deck.inp", "x"));
  EXPECT_FALSE(fs::exists(d / stale));
  EXPECT_TRUE(fs::exists(d / running));
  EXPECT_TRUE(fs::exists(d / other));
  // The three are the running writer's temporary, the other target's temporary and the new
  // deck.inp.
  EXPECT_EQ(entries_in(d.path()), 3u);
}

TEST(Files, SplitLinesAcceptsCrLfAndLf) {
  struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"\r\n\n", {"", ""}},
      {"", {}},
      {"x\ry\n", {"x\ry"}},  // a lone CR is no line end
      {"表\r\n示", {"表", "示"}},
  };
  // A final line end opens no further line, so "a\r\n" gives one line, and "\r\n\n" gives two
  // empty ones.
  for (const auto& c : cases) {
    auto got = split_lines(c.text);
    std::vector<std::string> s(got.begin(), got.end());
    EXPECT_EQ(s, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace kv::platform
