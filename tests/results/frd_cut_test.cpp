// A CalculiX result file that ends inside a block (a killed run, a full
// disk): read through the result entry, the error is said, the step it ends
// in is not offered and the values are those of the last whole step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "flows/result_read.h"
#include "formats/calculix/calculix_steps.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "results/post_panel.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCcxFrdCut = "/usr/bin/ccx";

// Two bricks pulled in z, 0.001 in step 1 and 0.002 in step 2.
std::string two_step_deck() {
  std::string d = "*NODE\n";
  int n = 0;
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 2; ++i) d += std::to_string(++n) + "," + std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(k) + "\n";
  d += "*ELEMENT,TYPE=C3D8,ELSET=EALL\n1,1,2,5,4,7,8,11,10\n2,2,3,6,5,8,9,12,11\n";
  d += "*NSET,NSET=BOT\n1,2,3,4,5,6\n*NSET,NSET=TOP\n7,8,9,10,11,12\n";
  d += "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n";
  d += "*BOUNDARY\nBOT,1,3\n";
  for (const char* u : {"0.001", "0.002"})
    d += std::string("*STEP\n*STATIC\n*BOUNDARY\nTOP,1,2\nTOP,3,3,") + u + "\n*NODE FILE\nU\n*END STEP\n";
  return d;
}

struct Reading {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Reading() {
    EXPECT_TRUE(test::small_store(s, 5000, 20000, 8));
    s.app.eng_mode = true;
  }
  bool said(const std::string& text) const {
    for (const auto& m : s.script.process_list)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  double uz(int node) { return s.model.node_vec[static_cast<std::size_t>(model::node_row(s.model, node))][3]; }
};

struct FrdCut : Reading, ::testing::Test {
  void SetUp() override {
    if (!fs::exists(kCcxFrdCut)) GTEST_SKIP() << "no ccx installed";
  }
};

TEST_F(FrdCut, AFileCutInsideAStepsBlockOffersTheStepsBeforeIt) {
  test::drive_file(drive.path(), "r/two.inp", two_step_deck());
  const auto run = test::run_program(kCcxFrdCut, {"-i", "two"}, drive / "r");
  const fs::path frd = drive / "r" / "two.frd";
  ASSERT_TRUE(fs::exists(frd)) << run.out << run.err;
  const std::string whole = test::read_all(frd);
  // The second DISP block, cut after its fourth value line; and cut inside a line.
  const std::size_t second = whole.find("DISP", whole.find("DISP") + 4);
  ASSERT_NE(second, std::string::npos);
  std::size_t at = second;
  for (int k = 0; k < 4 + 5; ++k) at = whole.find('\n', at) + 1;  // the header's 4 component lines, then values
  for (std::size_t cut : {at, at + 20}) {
    Reading t;
    test::drive_file(t.drive.path(), "r/two.inp", two_step_deck());
    test::drive_file(t.drive.path(), "r/two.frd", whole.substr(0, cut));
    t.s.readers.result_file = "C:\\r\\two.frd";
    app::Read_Result(t.s);
    EXPECT_TRUE(t.said("ERROR The result file ends inside a block (step 2): the values read are incomplete.")) << cut;
    EXPECT_TRUE(t.s.script.err_flag) << cut;
    EXPECT_EQ(t.s.post.iter_items, (std::vector<std::string>{"1"})) << cut;
    // The values of step 1 whole, none of the cut step.
    for (int n = 7; n <= 12; ++n) EXPECT_DOUBLE_EQ(t.uz(n), 0.001) << cut << " node " << n;
  }
  // The whole file still reads both steps.
  s.readers.result_file = "C:\\r\\two.frd";
  app::Read_Result(s);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(s.post.iter_items.size(), 2u);
}

}  // namespace
}  // namespace kv::results

namespace kv::results {
namespace {

// Cut inside the node or the element block: refused, no step offered.
TEST_F(FrdCut, AFileCutInItsNodeOrElementBlockOffersNoStep) {
  test::drive_file(drive.path(), "r/two.inp", two_step_deck());
  const auto run = test::run_program(kCcxFrdCut, {"-i", "two"}, drive / "r");
  const std::string whole = test::read_all(drive / "r" / "two.frd");
  ASSERT_NE(whole.find("    3C"), std::string::npos) << run.out << run.err;
  for (std::size_t cut : {whole.find("    2C") + 200, whole.find("    3C") + 100, whole.find("    3C") + 4}) {
    Reading t;
    test::drive_file(t.drive.path(), "r/two.inp", two_step_deck());
    test::drive_file(t.drive.path(), "r/two.frd", whole.substr(0, cut));
    t.s.readers.result_file = "C:\\r\\two.frd";
    app::Read_Result(t.s);
    EXPECT_TRUE(t.said("ERROR The result file ends inside a block")) << cut;
    EXPECT_TRUE(t.s.post.iter_items.empty()) << cut;
  }
}

// A step without a DISP block shows no displacement, not another step's.
TEST_F(FrdCut, AStepWithoutDisplacementsShowsNone) {
  std::string deck = two_step_deck();
  const std::size_t second = deck.rfind("*NODE FILE\nU\n");
  deck.replace(second, 13, "*NODE FILE\nRF\n");
  test::drive_file(drive.path(), "r/two.inp", deck);
  const auto run = test::run_program(kCcxFrdCut, {"-i", "two"}, drive / "r");
  ASSERT_TRUE(fs::exists(drive / "r" / "two.frd")) << run.out << run.err;
  s.readers.result_file = "C:\\r\\two.frd";
  app::Read_Result(s);
  ASSERT_EQ(s.post.iter_items.size(), 2u);
  EXPECT_EQ(uz(12), 0);  // step 2, held after the read
  data_set_Iter_CalculiX(s, 1);
  EXPECT_DOUBLE_EQ(uz(12), 0.001);
  data_set_Iter_CalculiX(s, 2);
  EXPECT_EQ(uz(12), 0);
}

}  // namespace
}  // namespace kv::results

namespace kv::results {
namespace {

// A result file in UTF-16, with lines ended by CR alone, or with a node
// listed twice: refused with why, no step offered.
TEST_F(FrdCut, AnUnreadableFileOrATwiceListedNodeIsRefusedWithWhy) {
  test::drive_file(drive.path(), "r/two.inp", two_step_deck());
  const auto run = test::run_program(kCcxFrdCut, {"-i", "two"}, drive / "r");
  const std::string whole = test::read_all(drive / "r" / "two.frd");
  ASSERT_NE(whole.find("    2C"), std::string::npos) << run.out << run.err;
  std::string utf16 = "\xFF\xFE", cr = whole, twice = whole;
  for (char c : whole) utf16 += std::string{c, '\0'};
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  // The first node record once more after the second (the block's count kept).
  const std::size_t first = twice.find('\n', twice.find("    2C")) + 1;
  const std::size_t second = twice.find('\n', first) + 1;
  twice.insert(twice.find('\n', second) + 1, twice.substr(first, second - first));
  struct Case {
    const char* what;
    std::string text, said;
  };
  for (const Case& c : {Case{"UTF-16", utf16, "is UTF-16 text, which is not read"},
                        Case{"CR alone", cr, "ends its lines with CR alone, which is not read"},
                        Case{"a node twice", twice, "ERROR Node 1 is listed twice in the node block of"}}) {
    Reading t;
    test::drive_file(t.drive.path(), "r/two.inp", two_step_deck());
    test::drive_file(t.drive.path(), "r/two.frd", c.text);
    t.s.readers.result_file = "C:\\r\\two.frd";
    app::Read_Result(t.s);
    EXPECT_TRUE(t.said(c.said)) << c.what;
    EXPECT_TRUE(t.s.script.err_flag) << c.what;
    EXPECT_TRUE(t.s.post.iter_items.empty()) << c.what;
  }
}

}  // namespace
}  // namespace kv::results

namespace kv::results {
namespace {

// A heat-transfer step without a temperature block (its output RFL only)
// shows no temperatures, not those of the step read before it.
TEST_F(FrdCut, AStepWithoutTemperaturesShowsNone) {
  std::string deck = two_step_deck();
  deck = deck.substr(0, deck.find("*BOUNDARY\nBOT,1,3\n"));
  deck.replace(deck.find("*SOLID SECTION"), 0, "*CONDUCTIVITY\n50.\n");
  deck += "*NSET,NSET=NALL,GENERATE\n1,12\n*INITIAL CONDITIONS,TYPE=TEMPERATURE\nNALL,20.\n";
  for (const char* out : {"NT", "RFL"})
    deck += std::string("*STEP\n*HEAT TRANSFER,STEADY STATE\n*BOUNDARY\nBOT,11,11,100.\nTOP,11,11,300.\n*NODE FILE\n") + out +
            "\n*END STEP\n";
  test::drive_file(drive.path(), "r/two.inp", deck);
  const auto run = test::run_program(kCcxFrdCut, {"-i", "two"}, drive / "r");
  ASSERT_TRUE(fs::exists(drive / "r" / "two.frd")) << run.out << run.err;
  s.readers.result_file = "C:\\r\\two.frd";
  app::Read_Result(s);
  ASSERT_EQ(s.post.iter_items.size(), 2u);
  auto temp = [&](int node) { return s.model.node_vec[static_cast<std::size_t>(model::node_row(s.model, node))][4]; };
  data_set_Iter_CalculiX(s, 1);
  EXPECT_DOUBLE_EQ(temp(12), 300);
  data_set_Iter_CalculiX(s, 2);
  EXPECT_EQ(temp(12), 0);
}

}  // namespace
}  // namespace kv::results

namespace kv::results {
namespace {

// ccx's two-step file (displacements read, reaction forces passed over) cut
// at every line's start, inside every line, in its head, after its
// elements, inside a block passed over and on its last line: each cut is
// refused with its reason, or read whole - never read in part without a word.
TEST_F(FrdCut, EveryCutIsRefusedOrReadWhole) {
  std::string deck = two_step_deck();
  for (std::size_t at = deck.find("*NODE FILE\nU\n"); at != std::string::npos; at = deck.find("*NODE FILE\nU\n", at + 1))
    deck.replace(at, 13, "*NODE FILE\nU,RF\n");
  test::drive_file(drive.path(), "r/two.inp", deck);
  const auto run = test::run_program(kCcxFrdCut, {"-i", "two"}, drive / "r");
  const std::string whole = test::read_all(drive / "r" / "two.frd");
  ASSERT_NE(whole.find("FORC"), std::string::npos) << run.out << run.err;
  ASSERT_TRUE(whole.ends_with("9999\n"));
  std::vector<std::size_t> cuts;
  for (std::size_t at = 0; at < whole.size(); at = whole.find('\n', at) + 1)
    for (std::size_t in : {0, 1, 7, 30}) cuts.push_back(std::min(at + in, whole.size() - 1));
  const std::size_t forc = whole.find("FORC"), elements_end = whole.find(" -3\n", whole.find("    3C")) + 4;
  for (std::size_t cut : {std::size_t{40}, elements_end, forc + 100, whole.size() - 3, whole.size() - 1, whole.size()}) cuts.push_back(cut);
  ASSERT_GT(cuts.size(), 200u);
  // Step 1's displacements as the whole file gives them: a refused read
  // that offers step 1 holds these and no value of the step it was cut in.
  s.readers.result_file = "C:\\r\\two.frd";
  test::drive_file(drive.path(), "r/two.frd", whole);
  app::Read_Result(s);
  ASSERT_EQ(s.post.iter_items.size(), 2u);
  data_set_Iter_CalculiX(s, 1);
  std::vector<std::array<double, 3>> step1;
  for (int n = 1; n <= 12; ++n) {
    const auto& v = s.model.node_vec[static_cast<std::size_t>(model::node_row(s.model, n))];
    step1.push_back({v[1], v[2], v[3]});
  }
  ASSERT_DOUBLE_EQ(step1[11][2], 0.001);
  int refused = 0, whole_reads = 0, step1_offered = 0;
  for (std::size_t cut : cuts) {
    Reading t;
    test::drive_file(t.drive.path(), "r/two.inp", deck);
    test::drive_file(t.drive.path(), "r/two.frd", whole.substr(0, cut));
    t.s.readers.result_file = "C:\\r\\two.frd";
    app::Read_Result(t.s);
    const auto& items = t.s.post.iter_items;
    if (!t.s.script.err_flag) {
      ++whole_reads;
      ASSERT_EQ(items.size(), 2u) << "read in part without a word, cut at " << cut << " after:\n" << whole.substr(cut - std::min<std::size_t>(cut, 100), std::min<std::size_t>(cut, 100));
      for (int n = 7; n <= 12; ++n) EXPECT_DOUBLE_EQ(t.uz(n), 0.002) << cut << " node " << n;
      continue;
    }
    ++refused;
    std::string said;
    for (const auto& m : t.s.script.process_list) said += m + "\n";
    EXPECT_TRUE(t.said("ERROR ")) << cut << "\n" << said;
    ASSERT_LE(items.size(), 1u) << cut;
    step1_offered += items.size() == 1 ? 1 : 0;
    for (int n = 1; n <= 12; ++n) {
      const auto& v = t.s.model.node_vec[static_cast<std::size_t>(model::node_row(t.s.model, n))];
      const std::array<double, 3> none{}, held{v[1], v[2], v[3]};
      EXPECT_EQ(held, items.empty() ? none : step1[static_cast<std::size_t>(n - 1)]) << "cut at " << cut << " node " << n;
    }
  }
  EXPECT_GT(step1_offered, 20);  // the cuts inside step 2's blocks
  EXPECT_GE(whole_reads, 2);  // the whole file, and without its last line end
  EXPECT_GT(refused, 200);
  // Named cases: the reason and the line.
  for (std::size_t cut : {std::size_t{40}, elements_end, forc + 100}) {
    Reading t;
    test::drive_file(t.drive.path(), "r/two.inp", deck);
    test::drive_file(t.drive.path(), "r/two.frd", whole.substr(0, whole.find('\n', cut) + 1));
    t.s.readers.result_file = "C:\\r\\two.frd";
    app::Read_Result(t.s);
    const std::string line = std::to_string(std::count(whole.begin(), whole.begin() + static_cast<long>(whole.find('\n', cut) + 1), '\n'));
    EXPECT_TRUE(t.said("ERROR The result file C:\\r\\two.frd ends at line " + line + " without its closing 9999 record")) << cut;
    EXPECT_TRUE(cut == forc + 100 ? t.s.post.iter_items.size() <= 1u : t.s.post.iter_items.empty()) << cut;
  }
}

}  // namespace
}  // namespace kv::results
