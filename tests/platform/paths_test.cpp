#include "platform/paths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <ctime>

#include "support/test_support.h"

namespace kv::platform {
namespace {
namespace fs = std::filesystem;

TEST(Paths, AbsoluteAndDriveForms) {
  struct {
    const char* path;
    bool absolute;
    bool drive;
  } cases[] = {
      {"/home/a.kva", true, false}, {"\\work\\a.kva", true, false}, {"C:\\work\\a", true, true},
      {"d:/work/a", true, true},    {"C:", true, true},             {"C:a", false, false},
      {"a\\b.kva", false, false},   {"./a", false, false},          {"", false, false},
      {"1:\\x", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_absolute_path(c.path), c.absolute) << c.path;
    EXPECT_EQ(has_drive_prefix(c.path), c.drive) << c.path;
  }
}

TEST(Paths, SecondByteOfDoubleByteCharacterIsNoSeparator) {
  const std::string p = "a\\表\\b";  // 表 = 95 5C
  EXPECT_TRUE(is_separator_at(p, 1));
  EXPECT_FALSE(is_separator_at(p, 3));  // the 5C inside 表
  EXPECT_TRUE(is_separator_at(p, 4));
}

TEST(Paths, NativeFormMapsDrivesAndBothSeparators) {
  const fs::path root = "/drive";
  struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"C:\\work\\model.kva", "/drive/work/model.kva"},
      {"c:/work/model.kva", "/drive/work/model.kva"},
      {"X:\\", "/drive"},
      {"/abs/x\\y", "/abs/x/y"},  // a leading "/" is the host's root
      {"rel\\sub/f.txt", "rel/sub/f.txt"},
      {"C:\\表示\\能力", "/drive/\xE8\xA1\xA8\xE7\xA4\xBA/\xE8\x83\xBD\xE5\x8A\x9B"},
      {"\\sub\\x.kva", "/drive/sub/x.kva"},  // the root of the current drive
      {"\\", "/drive"},
  };
  for (const auto& c : cases) {
    auto n = to_native_path(c.in, root);
    ASSERT_TRUE(n.has_value()) << c.in;
    EXPECT_EQ(n->string(), c.out) << c.in;
  }
  EXPECT_EQ(from_native_path("/drive/\xE8\xA1\xA8"), "/drive/表");
}

TEST(Paths, NamesThatCannotBeHeldExactlyAreRefused) {
  const std::string refused[] = {
      "C:\\bad\x80",
      "\\\\server\\share\\x.kva",  // a network share
      "\\/server/share",
      std::string("C:\\etc\\passwd\0.kva", 18),
      "C:\\a\x1B.kva",
      "C:\\a\tb",
      "C:\\a\x7F",
  };
  for (const auto& p : refused) EXPECT_FALSE(to_native_path(p, "/drive").has_value()) << p;
  // Native names with no CP932 form: never a substitute that could name another file.
  for (const char* native : {"/d/caf\xC3\xA9", "/d/x\xFF", "/d/\xE3\x80\x9C"})  // café, a bad byte, U+301C
    EXPECT_FALSE(from_native_path(native).has_value()) << native;
}

TEST(Paths, DriveRootComesFromTheEnvironment) {
  const char* old = std::getenv("KESTROVAN_DRIVE");
  std::string saved = old ? old : "";
  ::setenv("KESTROVAN_DRIVE", "/some/drive", 1);
  EXPECT_EQ(drive_root_from_env(), fs::path("/some/drive"));
  ::setenv("KESTROVAN_DRIVE", "", 1);
  const char* home = std::getenv("HOME");
  EXPECT_EQ(drive_root_from_env(), fs::path(home && *home ? home : "/"));
  if (old) ::setenv("KESTROVAN_DRIVE", saved.c_str(), 1); else ::unsetenv("KESTROVAN_DRIVE");
}

TEST(Paths, CaseInsensitiveLookupFindsTheExistingName) {
  test::TempDir d;
  fs::create_directory(d / "Models");
  test::write_all(d.path() / "Models" / "Beam.KVA", "x");
  FolderListings run;
  EXPECT_EQ(resolve_case_insensitive(d.path() / "models" / "beam.kva", run),
            d.path() / "Models" / "Beam.KVA");
  EXPECT_EQ(resolve_case_insensitive(d.path() / "models" / "none.kva", run),
            d.path() / "models" / "none.kva");
}

// The folder listings are kept between lookups: a name that appears later,
// in a folder listed long after its last change or just after it, is still
// found, and one that went away is no longer.
TEST(Paths, CaseInsensitiveLookupSeesNamesMadeAfterAnEarlierLookup) {
  for (bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "settled folder" : "folder changed just now");
    test::TempDir d;
    const fs::path models = d.path() / "Models";
    fs::create_directory(models);
    auto age = [&] {
      // Changed an hour ago, as a user's folders usually are.
      const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
      ASSERT_EQ(::utimes(models.c_str(), old), 0);
    };
    if (settled) age();
    FolderListings run;
    EXPECT_EQ(resolve_case_insensitive(d.path() / "models" / "BEAM.kva", run), d.path() / "models" / "BEAM.kva");
    EXPECT_EQ(resolve_case_insensitive(d.path() / "models" / "BEAM.kva", run), d.path() / "models" / "BEAM.kva");
    test::write_all(models / "beam.KVA", "x");
    EXPECT_EQ(resolve_case_insensitive(d.path() / "models" / "BEAM.kva", run), models / "beam.KVA");
    if (settled) age();
    EXPECT_EQ(resolve_case_insensitive(d.path() / "MODELS" / "Beam.kva", run), models / "beam.KVA");
    fs::remove(models / "beam.KVA");
    EXPECT_EQ(resolve_case_insensitive(d.path() / "models" / "BEAM.kva", run), d.path() / "models" / "BEAM.kva");
  }
}

// A run lists a folder once while its modification time stays as it was,
// also one changed a moment before: a name slipped in behind an unchanged
// time is not seen by that run, and is by the next, which lists afresh.
TEST(Paths, ARunListsAFolderOnceWhileItStaysAsItWas) {
  for (const long ago_ms : {500L, 3'600'000L}) {
    SCOPED_TRACE(ago_ms);
    test::TempDir d;
    const fs::path models = d.path() / "Models";
    fs::create_directory(models);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long at = now.tv_sec * 1'000'000'000LL + now.tv_nsec - ago_ms * 1'000'000LL;
    const timespec changed[2] = {{at / 1'000'000'000LL, at % 1'000'000'000LL}, {at / 1'000'000'000LL, at % 1'000'000'000LL}};
    ASSERT_EQ(::utimensat(AT_FDCWD, models.c_str(), changed, 0), 0);
    FolderListings run;
    const fs::path asked = d.path() / "models" / "BEAM.kva";
    EXPECT_EQ(resolve_case_insensitive(asked, run), asked);
    test::write_all(models / "beam.KVA", "x");
    ASSERT_EQ(::utimensat(AT_FDCWD, models.c_str(), changed, 0), 0);
    EXPECT_EQ(resolve_case_insensitive(asked, run), asked);
    FolderListings next_run;
    EXPECT_EQ(resolve_case_insensitive(asked, next_run), models / "beam.KVA");
  }
}

}  // namespace
}  // namespace kv::platform
