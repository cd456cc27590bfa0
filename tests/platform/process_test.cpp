/*
 * Starts a script whose path holds spaces and a semicolon, and learns from the file it writes
 * whether the path arrived whole.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/test_support.h"

namespace kv::platform {
namespace {
namespace fs = std::filesystem;

TEST(StartDetached, TheArgumentIsOneWordWhateverItHolds) {
  test::TempDir d;
  const fs::path script = d / "a b; echo x" / "run me.sh";
  fs::create_directories(script.parent_path());
  test::write_all(script, "echo \"$#:$0\" > '" + (d / "out.txt").string() + "'\n");
  ASSERT_TRUE(start_detached("/bin/sh", {script.string()}));
  const std::string expected = "0:" + script.string() + "\n";
  std::string got;
  // The script runs on beside the test, so its file is polled for up to 100 x 50 ms = 5 s.
  for (int i = 0; i < 100 && got != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (fs::exists(d / "out.txt")) got = test::read_all(d / "out.txt");
  }
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace kv::platform
