// A save killed (SIGKILL) at many moments of a large deck's write: the deck
// and its two parameter files are always one run's set, the old or the new
// (a save killed while it renames is finished by the next save into the
// folder, as finish_interrupted_saves does here), and the next save leaves
// no temporary file or journal behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "output/deck_files.h"
#include "support/test_support.h"

namespace kv::output {
namespace {

namespace fs = std::filesystem;

// The c x c x c box of hexahedra written as an .inp deck; pp tells the runs'
// parameter files apart, the heading their decks.
std::string box_script(int c, int pp) {
  const int p = c + 1, l = p * p;
  const auto n = [](long long v) { return std::to_string(v); };
  return "pp==" + n(pp) + "\nparameter_file,_param.txt\nsolver,calculix,d.inp\nh=1/" + n(c) + "\nnode,1,0,0,0\n" +
         "nodecopy," + n(p) + ",1,1,1,1,h,0,0\nnodecopy," + n(p) + "," + n(p) + ",1," + n(p) + ",1,0,h,0\n" +
         "nodecopy," + n(p) + "," + n(l) + ",1," + n(l) + ",1,0,0,h\n" + "elem,1,2," + n(p + 2) + "," + n(p + 1) + "," +
         n(l + 1) + "," + n(l + 2) + "," + n(l + p + 2) + "," + n(l + p + 1) + "\nelemcopy," + n(c) + ",1,-1\nelemcopy," +
         n(c) + "," + n(p) + ",-" + n(c) + "\nelemcopy," + n(c) + "," + n(l) + ",-" + n(c * c) + "\n" +
         "output,\"*HEADING\"\noutput,\"run " + n(pp) + "\"\noutput,\"*NODE\"\nnode_sel,n,n,1,99999999\n"
         "output_node_card,1,n_num+\",\"+n_xyz\noutput,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\nelem_sel,n,e,1,99999999\n"
         "output_elem_card,1,e_num+\",\"+elemn\nend\n";
}

TEST(SaveKill, TheDeckAndItsParameterFilesAreOneRunsSet) {
  test::TempDir drive;
  const fs::path w = drive / "w";
  fs::create_directories(w);
  const std::vector<std::string> env{"KESTROVAN_DRIVE=" + drive.path().string()};
  const fs::path deck = w / "d.inp";
  const std::vector<fs::path> set{deck, w / "d_param.txt", w / "d_Pam.txt"};
  auto files = [&] {
    std::vector<std::string> v;
    for (const fs::path& f : set) v.push_back(fs::exists(f) ? test::read_all(f) : "(none)");
    return v;
  };
  constexpr int kCells = 40;  // 64,000 hexahedra, 68,921 nodes
  test::write_all(w / "old.kva", box_script(kCells, 7));
  test::write_all(w / "new.kva", box_script(kCells, 8));
  auto save = [&](const char* script) { return test::run_program(KESTROVAN_BIN, {(w / script).string(), deck.string()}, w, env); };
  const auto old_run = save("old.kva");
  ASSERT_EQ(old_run.exit_code, 0) << old_run.out << old_run.err;
  const std::vector<std::string> old_set = files();
  const auto start = std::chrono::steady_clock::now();
  const auto new_run = save("new.kva");
  const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(new_run.exit_code, 0) << new_run.out << new_run.err;
  const std::vector<std::string> new_set = files();
  for (std::size_t k = 0; k < set.size(); ++k) ASSERT_NE(old_set[k], new_set[k]) << set[k];

  // Kills spread over the run, most in its second half where the deck is
  // written and put in place.
  constexpr int kKills = 40;
  int olds = 0, news = 0;
  for (int i = 0; i < kKills; ++i) {
    for (std::size_t k = 0; k < set.size(); ++k) test::write_all(set[k], old_set[k]);
    const double at = whole * (i < kKills / 4 ? 0.5 * i / (kKills / 4) : 0.5 + 0.55 * (i - kKills / 4) / (kKills - kKills / 4));
    test::RunningProgram run(KESTROVAN_BIN, {(w / "new.kva").string(), deck.string()}, w, env);
    ASSERT_TRUE(run.started());
    ::usleep(static_cast<useconds_t>(at * 1e6));
    run.kill();
    finish_interrupted_saves(w);
    const std::vector<std::string> now = files();
    if (now == old_set) ++olds;
    else if (now == new_set) ++news;
    else ADD_FAILURE() << "killed at " << at << " s of " << whole << " s: a mixed set";
  }
  // Some kills came before the renames, some after (a machine too busy for
  // either says so here rather than passing unseen).
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);

  // The next save cleans what the killed ones left.
  const auto again = save("old.kva");
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(files(), old_set);
  for (const auto& e : fs::directory_iterator(w)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    EXPECT_EQ(name.find(".kestrovan-save"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace kv::output
