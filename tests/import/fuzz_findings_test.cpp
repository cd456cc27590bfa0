// The inputs with which fuzzing once found a crash, a hang or a sanitizer
// report, run as the fuzz targets run them: each must now simply end.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../../fuzz/fuzz_cases.h"
#include "support/test_support.h"

namespace kv::fuzz {
namespace {

struct Finding {
  const char* target;  // script, settings or an import format
  const char* file;    // under data/fuzz/<target>/
  const char* showed;  // what it did before the mend
};

const Finding kFindings[] = {
    {"", "", ""},
};

TEST(FuzzFindings, EveryKeptInputEnds) {
  std::set<std::string> listed;
  for (const Finding& f : kFindings) {
    if (!*f.target) continue;
    const std::string target = f.target;
    listed.insert(target + "/" + f.file);
    const std::string input = test::read_all(fs::path(KV_TEST_DATA) / "fuzz" / target / f.file);
    SCOPED_TRACE(target + "/" + f.file + ": " + f.showed);
    if (target == "script")
      script_case(input);
    else if (target == "settings")
      settings_case(input);
    else if (const Format* format = kv::fuzz::format(target))
      import_case(*format, input);
    else
      ADD_FAILURE() << "no such target";
  }
  // Every kept input is in the table, so none is left untried.
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(KV_TEST_DATA) / "fuzz", ec))
    if (e.is_regular_file())
      EXPECT_TRUE(listed.count(e.path().parent_path().filename().string() + "/" + e.path().filename().string()))
          << e.path();
}

}  // namespace
}  // namespace kv::fuzz
