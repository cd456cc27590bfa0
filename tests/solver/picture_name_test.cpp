/*
 * Checks how a picture name becomes a full path or is refused. A table pairs each name with the
 * expected path and message. Each row runs in a new session over the same temporary folder, so an
 * error flag or message of one row cannot reach the next.
 */
#include "solver/picture_name.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

TEST(PictureName, FullPathsRefusalsAndMessages) {
  test::TempDir d;
  std::filesystem::create_directories(d.path() / "pic");
  std::filesystem::create_directories(d.path() / "KESTOTEMP");
  // In English a missing folder gives the same text as a bad name; the Japanese text adds the
  // folder.
  struct {
    const char* name;
    bool eng;
    const char* path;     // "" refused
    const char* message;  // "" none
  } cases[] = {
      {"C:\\pic\\a.jpg", false, "C:\\pic\\a.jpg", ""},
      {"\"x:\\pic\\A.JPEG\"", false, "x:\\pic\\A.JPEG", ""},  // quotes dropped; any drive c..z
      {"'pic.jpeg'", false, "C:\\KESTOTEMP\\pic.jpeg", ""},    // the work folder
      {"pic.png", false, "", ""},
      {"C:\\pic\\表.jpg", false, "C:\\pic\\表.jpg", ""},  // the 0x5C of 表 is no separator
      {"\\a.jpg", true, "", "ERROR illegar name"},
      {"\\a.jpg", false, "", "エラー　不適切な名称です"},
      {"C:\\nofolder\\a.jpg", true, "", "ERROR illegar name"},
      {"C:\\nofolder\\a.jpg", false, "", "エラー　不適切な名称です。　 フォルダC:\\nofolderが存在しません。"},
  };
  for (const auto& c : cases) {
    platform::HeadlessUiHost ui;
    Session s(ui, d.path());
    script::reset_for_run(s);
    s.app.eng_mode = c.eng;
    std::vector<std::string> got;
    s.script.on_message = [&got](std::string_view t) { got.emplace_back(t); };
    EXPECT_EQ(out_chok_jpeg(s, 1, c.name), c.path) << c.name;
    // Path and message are checked apart because pic.png is refused silently, while a bad name or
    // a missing folder gives exactly one message and sets the error flag.
    if (*c.message) {
      ASSERT_EQ(got.size(), 1u) << c.name;
      EXPECT_EQ(got[0], c.message);
      EXPECT_TRUE(s.script.err_flag);
    } else {
      EXPECT_TRUE(got.empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace kv::solver
