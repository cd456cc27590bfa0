// The command line needs no display: a run that paints nothing loads no Qt
// library and starts no Qt platform at all, one that paints draws off
// screen, whatever DISPLAY says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

TEST(BatchDisplay, NoPlatformUnlessAPictureIsPaintedAndThenOffScreen) {
  test::TempDir d;
  const std::string cube =
      "node,1,0,0,0\r\nnode,2,1,0,0\r\nnode,3,1,1,0\r\nnode,4,0,1,0\r\n"
      "node,5,0,0,1\r\nnode,6,1,0,1\r\nnode,7,1,1,1\r\nnode,8,0,1,1\r\nelem,1,2,3,4,5,6,7,8\r\n";
  test::write_all(d / "plain.kva", cube + "end\r\n");
  test::write_all(d / "drawn.kva", cube + "描画,3\r\nend\r\n");
  // No runtime folder, and a display that does not exist.
  const std::vector<std::string> env{"KESTROVAN_DRIVE=" + d.path().string(), "XDG_RUNTIME_DIR=", "DISPLAY=:9999",
                                     "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "QT_DEBUG_PLUGINS=1",
                                     "LD_DEBUG=files"};
  struct {
    const char* script;
    bool paints;
  } cases[] = {{"plain.kva", false}, {"drawn.kva", true}};
  for (const auto& c : cases) {
    const auto r = test::run_program(KESTROVAN_BIN, {c.script}, d.path(), env);
    EXPECT_EQ(r.exit_code, 0) << c.script << "\n" << r.out << r.err;
    const std::string all = r.out + r.err;
    EXPECT_EQ(all.find("XDG_RUNTIME_DIR"), std::string::npos) << c.script << "\n" << all;
    // The libraries the loader maps: Qt's only for a run that paints.
    EXPECT_EQ(all.find("file=libQt6Gui.so") != std::string::npos, c.paints) << c.script;
    EXPECT_EQ(all.find("file=libQt6Widgets.so"), std::string::npos) << c.script;
    // The plug-ins Qt loads; none at all for a run that paints nothing.
    EXPECT_EQ(all.find("qt.core.plugin") != std::string::npos, c.paints) << c.script;
    EXPECT_EQ(all.find("libqoffscreen.so\" loaded library") != std::string::npos, c.paints) << c.script << "\n" << all;
    EXPECT_EQ(all.find("libqxcb.so\" loaded library"), std::string::npos) << c.script;
  }
}

}  // namespace
}  // namespace kv::app
