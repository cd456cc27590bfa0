/*
 * Checks that a named marker counts as held only while some holder lives, using several marker
 * objects on one folder and a child process that ends abruptly.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace kv::platform {
namespace {
namespace fs = std::filesystem;

TEST(InstanceMarkers, AHeldMarkerIsSeenByOthersAndGoesWithItsHolder) {
  test::TempDir d;
  const fs::path folder = d / "markers";
  InstanceMarkers tester(folder);
  EXPECT_FALSE(tester.held_elsewhere("表示関連"));
  {
    // Separate objects count as separate holders even within one process, so no second program is
    // needed here.
    InstanceMarkers a(folder), b(folder);
    ASSERT_TRUE(a.hold("表示関連"));
    ASSERT_TRUE(b.hold("表示関連"));  // a copy that declined the Task-2 mode shares it
    EXPECT_TRUE(tester.held_elsewhere("表示関連"));
    EXPECT_FALSE(tester.held_elsewhere("表示関連   Task-2"));
    EXPECT_FALSE(a.held_elsewhere(""));
    // Holding a new name gives up the old one, so from here only b keeps the plain name.
    ASSERT_TRUE(a.hold("表示関連   Task-2"));
    EXPECT_TRUE(tester.held_elsewhere("表示関連   Task-2"));
    EXPECT_TRUE(tester.held_elsewhere("表示関連"));  // b still holds it
    // An empty name releases the marker and holds nothing.
    ASSERT_TRUE(b.hold(""));
    EXPECT_FALSE(tester.held_elsewhere("表示関連"));
  }
  EXPECT_FALSE(tester.held_elsewhere("表示関連   Task-2"));
}

TEST(InstanceMarkers, ACrashedHolderLeavesNoMarker) {
  test::TempDir d;
  const fs::path folder = d / "markers";
  const pid_t child = ::fork();
  if (child == 0) {
    // _exit skips this object's destructor, as a crash would.
    InstanceMarkers m(folder);
    ::_exit(m.hold("Set View") ? 0 : 1);  // ends without releasing anything
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  bool file_left = false;
  for (const auto& e : fs::directory_iterator(folder)) file_left = file_left || e.is_regular_file();
  // The file outlives its holder, so its mere presence must not count as held.
  EXPECT_TRUE(file_left);
  EXPECT_FALSE(InstanceMarkers(folder).held_elsewhere("Set View"));
}

}  // namespace
}  // namespace kv::platform
