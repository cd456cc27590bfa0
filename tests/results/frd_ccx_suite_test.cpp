// CalculiX result files as ccx writes them for its own test suite (Debian
// calculix-ccx-test), read through the result entry with their decks, and
// compared value for value with what a plain reading of the file gives:
// displacements, temperatures and stresses of the last block of each kind,
// on every node of the node block.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/selection/selection_state.h"
#include "flows/result_read.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "results/post_panel.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

namespace fs = std::filesystem;

const fs::path kSuite = "/usr/share/doc/calculix-ccx-test/examples/test";

// A file of the suite, unpacked when it is kept compressed; empty when absent.
std::string suite_text(const std::string& name) {
  for (const std::string& n : {name, name + ".ref"})
    if (fs::exists(kSuite / n)) return test::read_all(kSuite / n);
  for (const std::string& n : {name + ".gz", name + ".ref.gz"})
    if (fs::exists(kSuite / n)) return test::run_program("/bin/gzip", {"-dc", (kSuite / n).string()}).out;
  return {};
}

// What the file says, read plainly: the node block, and per node the values
// of the last block of each kind that holds it.
struct Plain {
  std::set<int> nodes;
  std::map<int, std::array<double, 3>> disp;
  std::map<int, double> temp;
  std::map<int, std::array<double, 6>> stress;
};

std::string trim(std::string t) {
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

Plain plain_read(const std::string& frd) {
  Plain p;
  std::istringstream in(frd);
  std::string line, block;
  bool node_block = false;
  while (std::getline(in, line)) {
    if (line.rfind("    2C", 0) == 0) node_block = true;
    if (line.rfind(" -4", 0) == 0) block = trim(line.substr(5, 8));
    if (line.rfind(" -3", 0) == 0) node_block = false, block.clear();
    if (line.rfind(" -1", 0) != 0) continue;
    const int n = std::stoi(line.substr(3, 10));
    if (node_block) p.nodes.insert(n);
    if (block.empty() || !p.nodes.count(n)) continue;
    auto value = [&](int c) { return std::stod(line.substr(static_cast<std::size_t>(13 + 12 * c), 12)); };
    if (line.find("NaN") != std::string::npos) {
      p.disp[n] = {0, 0, 0};
      continue;
    }
    if (block == "DISP" || block == "PDISP") p.disp[n] = {value(0), value(1), value(2)};
    if (block == "NDTEMP") p.temp[n] = value(0);
    if (block == "STRESS") p.stress[n] = {value(0), value(1), value(2), value(3), value(4), value(5)};
  }
  return p;
}

struct Suite : ::testing::Test {
  void SetUp() override {
    if (!fs::exists(kSuite / "oneel.inp")) GTEST_SKIP() << "the CalculiX test suite (calculix-ccx-test) is not installed";
  }
};

struct Read {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Read(const std::string& name, const std::string& frd, const std::string& deck) {
    EXPECT_TRUE(test::small_store(s, 20000, 200000, 40));
    s.app.eng_mode = true;
    test::drive_file(drive.path(), "r/" + name + ".inp", deck);
    s.readers.result_file = test::drive_file(drive.path(), "r/" + name + ".frd", frd);
    app::Read_Result(s);
  }
  bool said(const std::string& text) const {
    for (const auto& n : ui.notices)
      if (n.find(text) != std::string::npos) return true;
    return false;
  }
  int row(int n) { return model::node_row(s.model, n); }
  // Values that differ from the plain reading.
  int differences(const Plain& p, std::string& first) {
    int bad = 0;
    auto differ = [&](double got, double want, int n, const char* what) {
      if (got == want) return;
      if (bad++ == 0) first = std::string(what) + " of node " + std::to_string(n) + ": " + std::to_string(got) + " for " + std::to_string(want);
    };
    const model::ModelStore& m = s.model;
    for (const auto& [n, v] : p.disp)
      for (std::size_t c = 0; c < 3; ++c) differ(m.node_vec[static_cast<std::size_t>(row(n))][c + 1], v[c], n, "U");
    for (const auto& [n, v] : p.temp) differ(m.node_vec[static_cast<std::size_t>(row(n))][4], v, n, "NT");
    for (const auto& [n, v] : p.stress)
      for (int c = 0; c < 6; ++c) differ(m.res_layer.at(static_cast<std::size_t>(row(n)), c + 1, 1), v[static_cast<std::size_t>(c)], n, "S");
    return bad;
  }
};

// Every result file of the suite whose elements the reader takes reads as
// the plain reading does; the others say why their results are not read.
TEST_F(Suite, EveryResultFileReadsAsThePlainReadingOrSaysWhyNot) {
  int files = 0, agreeing = 0, refused = 0;
  std::string report;
  for (const auto& e : fs::directory_iterator(kSuite)) {
    std::string name = e.path().filename().string();
    const std::size_t at = name.find(".frd");
    if (at == std::string::npos) continue;
    name = name.substr(0, at);
    const std::string frd = suite_text(name + ".frd"), deck = suite_text(name + ".inp");
    if (frd.empty() || deck.empty()) continue;
    ++files;
    Read r(name, frd, deck);
    const Plain p = plain_read(frd);
    // An element count other than the deck's, or an element type the reader
    // does not take (3-node beams): the refusal is said.
    if (r.said("the results are not read") || r.said(" e2=")) {
      ++refused;
      report += name + ": refused\n";
      continue;
    }
    std::string first;
    const int bad = r.differences(p, first);
    if (bad == 0 && r.s.model.node_count == static_cast<int>(p.nodes.size())) ++agreeing;
    else report += name + ": " + std::to_string(bad) + " values differ, first " + first + "\n";
    // Without stress blocks no stress item is offered (the deck's loads are no stresses).
    if (p.stress.empty()) {
      for (const std::string& item : r.s.sel.post.post_items) EXPECT_NE(item.rfind("SXX", 0), 0u) << name;
    }
  }
  ASSERT_GT(files, 40);
  EXPECT_EQ(agreeing + refused, files) << report;
  EXPECT_GE(agreeing, 38) << report;
  std::cout << files << " files: " << agreeing << " agree, " << refused << " refused\n" << report;
}


// Small files in the layout ccx writes, one brick (nodes 1-8), each showing
// one fault of the reader.
namespace fixture {

std::string printed(const char* format, auto... v) {
  char b[200];
  std::snprintf(b, sizeof b, format, v...);
  return b;
}

const char* kDeck =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
    "*ELEMENT,TYPE=C3D8,ELSET=EALL\n1,1,2,3,4,5,6,7,8\n";

std::string head(int nodes = 8, const char* node_format = "%10d") {
  std::string t = "    1C\n    1UUSER\n    1UDATE\n    1UTIME\n    1UHOST\n    1UPGM               CalculiX\n";
  t += printed("    2C%30d%37d\n", nodes, 1);
  const double xyz[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int n = 1; n <= nodes; ++n)
    t += " -1" + printed(node_format, n) + printed("%12.5E%12.5E%12.5E\n", xyz[n - 1][0], xyz[n - 1][1], xyz[n - 1][2]);
  t += " -3\n" + printed("    3C%30d%37d\n", 1, 1) + " -1         1    1    0    1\n -2";
  for (int n = 1; n <= 8; ++n) t += printed("%10d", n);
  return t + "\n -3\n";
}

// A block of a step: its values per node, as many as it has components.
using Values = std::vector<std::pair<int, std::vector<double>>>;

std::string block(int step, const char* name, const Values& values) {
  const std::size_t comps = values.begin()->second.size();
  std::string t = printed("    1PSTEP%26d%12d%12d\n", step, 1, 1);
  t += printed("  100CL  101%12.9f%12d%22d%5d%12d\n", 1.0 * step, static_cast<int>(values.size()), 0, step, 1);
  t += printed(" -4  %-8s%5d%5d\n", name, static_cast<int>(comps == 3 ? 4 : comps), 1);
  for (std::size_t c = 1; c <= (comps == 3 ? 4 : comps); ++c) t += printed(" -5  C%-9zu%5d%5d%5zu%5d\n", c, 1, 2, c, 0);
  for (const auto& [n, v] : values) {
    t += printed(" -1%10d", n);
    for (double x : v) t += printed("%12.5E", x);
    t += "\n";
  }
  return t + " -3\n";
}

Values each(int first, int last, std::vector<double> (*f)(int)) {
  Values m;
  for (int n = first; n <= last; ++n) m.emplace_back(n, f(n));
  return m;
}
std::vector<double> real_u(int n) { return {0.001 * n, 0, 13.2}; }
std::vector<double> imaginary_u(int n) { return {7.1e-3, 7.1e-3, 7.1e-3 * n}; }
std::vector<double> temperature(int n) { return {20.0 + n}; }

}  // namespace fixture

struct Fixture : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Fixture() {
    EXPECT_TRUE(test::small_store(s, 2000, 3000, 8));
    s.app.eng_mode = true;
  }
  void read(const std::string& frd, const std::string& deck = fixture::kDeck) {
    test::drive_file(drive.path(), "r/b.inp", deck);
    s.readers.result_file = test::drive_file(drive.path(), "r/b.frd", frd);
    app::Read_Result(s);
  }
  int said(const std::string& text) const {
    int k = 0;
    for (const auto& n : ui.notices) k += n.find(text) != std::string::npos;
    return k;
  }
  const model::TNodeVecRow& at(int n) { return s.model.node_vec[static_cast<std::size_t>(model::node_row(s.model, n))]; }
};

// A node the node block lacks, in two blocks: its records are skipped with
// one notice, and the blocks after it are read.
TEST_F(Fixture, ANodeOutsideTheNodeBlockIsSkippedWithOneNotice) {
  auto u = fixture::each(1, 8, fixture::real_u);
  u.insert(u.begin() + 4, {99, {5, 5, 5}});
  auto t = fixture::each(1, 8, fixture::temperature);
  t.insert(t.begin() + 2, {99, {1000}});
  read(fixture::head() + fixture::block(1, "DISP", u) + fixture::block(1, "NDTEMP", t) + "9999\n");
  EXPECT_EQ(said("Node 99 of "), 1) << (ui.notices.empty() ? "" : ui.notices[0]);
  EXPECT_EQ(said("is not in the node block: the values of nodes outside it are skipped."), 1);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_DOUBLE_EQ(at(n)[1], 0.001 * n) << n;
    EXPECT_DOUBLE_EQ(at(n)[4], 20.0 + n) << n;
  }
  EXPECT_FALSE(s.script.err_flag);
}

// The imaginary part of a steady-state result follows its real part; it
// is no displacement.
TEST_F(Fixture, AnImaginaryBlockLeavesTheRealValues) {
  read(fixture::head() + fixture::block(1, "DISP", fixture::each(1, 8, fixture::real_u)) +
       fixture::block(1, "DISPI", fixture::each(1, 8, fixture::imaginary_u)) + "9999\n");
  for (int n = 1; n <= 8; ++n) EXPECT_DOUBLE_EQ(at(n)[3], 13.2) << n;
}

// The deck's loads are kept in the rows stresses go to: a result without
// stress blocks offers no stress item, and its rows hold no load.
TEST_F(Fixture, DeckLoadsAreNoStresses) {
  read(fixture::head() + fixture::block(1, "DISP", fixture::each(1, 8, fixture::real_u)) + "9999\n",
       std::string(fixture::kDeck) + "*STEP\n*STATIC\n*CLOAD\n5,3,1000.\n6,3,1.e6\n*END STEP\n");
  ASSERT_FALSE(s.sel.post.post_items.empty());
  for (const std::string& item : s.sel.post.post_items) EXPECT_EQ(item.find("SXX"), std::string::npos) << item;
  for (std::size_t r = 1; r <= 8; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(s.model.res_layer.at(r, c, 1), 0) << r << " " << c;
}

// More elements in the result than in its deck: said in one line.
TEST_F(Fixture, AnElementCountOtherThanTheDecksIsSaid) {
  const std::string deck = std::string(fixture::kDeck) + "*NODE\n9,2,0,0\n*ELEMENT,TYPE=T3D2,ELSET=T\n2,1,9\n";
  read(fixture::head() + fixture::block(1, "DISP", fixture::each(1, 8, fixture::real_u)) + "9999\n", deck);
  EXPECT_EQ(said("has 1 elements, its deck 2: the results are not read."), 1) << (ui.notices.empty() ? "" : ui.notices[0]);
}

// An element whose node list goes on over a record of five nodes counts
// them all: it is refused as a node count the reader does not take, never
// read as the element of its first record.
TEST_F(Fixture, ContinuationRecordsOfAnyLengthCount) {
  std::string frd = fixture::head();
  const std::size_t list = frd.find(" -2");
  frd.insert(frd.find('\n', list) + 1, " -2         1         2         3         4         5\n");
  read(frd + fixture::block(1, "DISP", fixture::each(1, 8, fixture::real_u)) + "9999\n");
  EXPECT_EQ(said("has 13 nodes, a kind that is not read"), 1) << (ui.notices.empty() ? "" : ui.notices[0]);
}

// Node records with five-digit node numbers are refused with what they are.
TEST_F(Fixture, ANodeLayoutOtherThanTheOneReadIsNamed) {
  read(fixture::head(8, "%5d") + fixture::block(1, "DISP", fixture::each(1, 8, fixture::real_u)) + "9999\n");
  EXPECT_EQ(said("are 44 characters long: only records of 49 characters"), 1) << (ui.notices.empty() ? "" : ui.notices[0]);
  EXPECT_EQ(said("short format"), 0);
}

// A file cut inside its only step offers no step and keeps none of its values.
TEST_F(Fixture, AFileCutInsideItsOnlyStepOffersNoStep) {
  const std::string whole = fixture::head() + fixture::block(1, "DISP", fixture::each(1, 8, fixture::real_u)) + "9999\n";
  read(whole.substr(0, whole.find(" -1         5", whole.find(" -4  DISP"))));
  EXPECT_EQ(said("ends inside a block"), 0);  // said in the message list
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(s.post.iter_items.empty());
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(at(n)[1], 0) << n;
  for (const std::string& item : s.sel.post.post_items) EXPECT_NE(item, "UX");
}

}  // namespace
}  // namespace kv::results
