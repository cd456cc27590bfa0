// Meshes gmsh 4.8.4 wrote (tests/data/import), read through the script's file
// input and the import menu, beside meshio's reading of the same files; and
// decks written from them read back by meshio.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "flows/import_draw.h"
#include "model/coords.h"
#include "model/set_store.h"
#include "support/script_run.h"

namespace kv::import {
namespace {

// A script run of its own inside a test (several in one test).
struct OwnRun : test::ScriptRun {
  explicit OwnRun(bool english = true) : ScriptRun(english) {}
  void TestBody() override {}
};

namespace fs = std::filesystem;

const fs::path kData = fs::path(KV_TEST_DATA) / "import";

// meshio's reading of a file: its output lines.
std::vector<std::string> meshio(const fs::path& dir, const std::string& code) {
  const auto r = test::run_program("/usr/bin/python3", {"-c", "import meshio\n" + code}, dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<int> ints(const std::string& line) {
  std::istringstream in(line);
  std::vector<int> v;
  for (int i; in >> i;) v.push_back(i);
  return v;
}

struct Peer : test::ScriptRun {};

// A twenty-node CHEXA keeps G1 to G8, in the free form as in the fixed
// form; the C3D8 deck written from it has eight nodes an element.
TEST_F(Peer, TwentyNodeHexaKeepsItsCornersInBothForms) {
  for (const char* file : {"hex20_free.bdf", "hex20_fixed.bdf"}) {
    OwnRun r;
    fs::copy_file(kData / file, r.drive / "h.bdf");
    test::write_all(r.drive / "meshio.bdf", "BEGIN BULK\n" + test::read_all(kData / file));
    const auto want = meshio(r.drive.path(),
                             "m=meshio.read('meshio.bdf')\n"
                             "for c in m.cells:\n"
                             "  if c.type=='hexahedron20':\n"
                             "    for row in c.data: print(*[p+1 for p in row[:8]])\n");
    ASSERT_EQ(want.size(), 2u) << file;
    const std::string deck = (r.drive / "d.inp").string();
    ASSERT_EQ(r.run("パラメータファイル名,_param.txt\n計算ソフト,calculix,.inp\nファイル入力,h,.bdf\n節点選択,ｎ,n,1,100\n要素選択,n,e,1,100\n桁設定,12,2,,-6\n"
                    "出力,\"*NODE\"\n節点出力カード,1,n_num+\",\"+n_xyz\n出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\n要素出力,calc\nend\n",
                    {deck}),
              0)
        << file << " " << r.messages().back();
    for (int k = 0; k < 2; ++k) {
      int row = 0;
      for (int q = 1; q <= r.s.model.elem_count; ++q)
        if (r.s.model.elem_attr[static_cast<std::size_t>(q)][4] == k + 1) row = q;
      ASSERT_GE(row, 1) << file;
      const auto& n = r.s.model.elem_node[static_cast<std::size_t>(row)];
      EXPECT_EQ(std::vector<int>(n.begin() + 1, n.begin() + 9), ints(want[static_cast<std::size_t>(k)])) << file;
      EXPECT_EQ(n[9], 0) << file;
      EXPECT_EQ(n[10], 0) << file;
    }
    // meshio reads the deck back: hexahedra of eight nodes.
    const auto back = meshio(r.drive.path(),
                             "m=meshio.read('d.inp')\n"
                             "for c in m.cells: print(c.type, len(c.data), len(c.data[0]))\n");
    EXPECT_NE(std::find(back.begin(), back.end(), "hexahedron 2 8"), back.end()) << file << " " << test::read_all(deck);
  }
}

// gmsh's six-node triangles (CTRIA6) and eight- and nine-node
// quadrilaterals (CQUAD8, CQUAD9) are read and written out again by the
// element output with the nodes meshio reads from the same file, in its
// order (the nine-node one without its centre), element by element.
TEST_F(Peer, QuadraticShellCardsGoThroughTheElementOutputWhole) {
  test::TempDir peer;
  const auto made = test::run_program("/usr/bin/python3", {kData / "peer_kinds.py", peer.path().string(), "0.5", "tri2", "quad8", "quad9"},
                                      peer.path());
  ASSERT_EQ(made.exit_code, 0) << made.err;
  for (const char* c : {"tri2", "quad8", "quad9"}) {
    SCOPED_TRACE(c);
    OwnRun r;
    // The element output wants elements numbered from 1: the shells alone,
    // renumbered so (gmsh numbers its boundary lines, CBAR, first).
    std::string shells;
    int number = 0;
    std::istringstream lines(test::read_all(peer / (std::string(c) + ".bdf")));
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind("CBAR", 0) == 0) continue;
      if (l.rfind("CTRIA6", 0) == 0 || l.rfind("CQUAD", 0) == 0) l.replace(8, 8, (std::to_string(++number) + "        ").substr(0, 8));
      shells += l + "\n";
    }
    test::write_all(r.drive / "m.bdf", shells);
    test::write_all(r.drive / "meshio.bdf", "BEGIN BULK\n" + shells);
    auto want = meshio(r.drive.path(),
                       "m=meshio.read('meshio.bdf')\n"
                       "for c in m.cells:\n"
                       "  if c.type in ('triangle6','quad8','quad9'):\n"
                       "    for row in c.data: print(*[p+1 for p in row[:8]])\n");
    ASSERT_GT(want.size(), 5u);
    const std::string deck = (r.drive / "d.inp").string();
    ASSERT_EQ(r.run("パラメータファイル名,_param.txt\n計算ソフト,calculix,.inp\nファイル入力,m,.bdf\n要素選択,n,e,1,1000\n桁設定,12,2,,-6\n"
                    "要素出力,calc\nend\n",
                    {deck}),
              0)
        << r.messages().back();
    std::vector<std::string> got;
    std::istringstream written(test::read_all(deck));
    for (std::string l; std::getline(written, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      std::replace(l.begin(), l.end(), ',', ' ');
      auto v = ints(l);
      if (v.size() < 7) continue;
      v.erase(v.begin());
      std::ostringstream o;
      for (std::size_t k = 0; k < v.size(); ++k) o << (k ? " " : "") << v[k];
      got.push_back(o.str());
    }
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
  }
}

// A CHEXA whose blank-separated first line loses a node field ends the read
// with the bad-card message; no element on a node 0.
TEST_F(Peer, ABlankSeparatedHexaThatLosesANodeEndsTheRead) {
  std::string deck = "BEGIN BULK\n";
  for (int n = 1; n <= 8; ++n) deck += "GRID," + std::to_string(n) + ",," + std::to_string(n) + ".,0.,0.\n";
  deck += "CHEXA 1 2 1 2 3 4 5 6 +h1\n+h1 7 8\nENDDATA\n";
  test::write_all(drive / "b.nas", deck);
  EXPECT_EQ(run("ファイル入力,b,.nas\nend\n"), 1);
  EXPECT_EQ(s.model.elem_count, 0);
  bool bad_card = false;
  for (const auto& m : messages()) bad_card = bad_card || m.rfind("ERROR Line 10  chexa 1 2 1 2 3 4 5 6 +h1", 0) == 0;
  EXPECT_TRUE(bad_card) << messages().back();
}

// gmsh writes a node set and an element set both named v: each stays a set
// of its kind, with the members meshio gives.
TEST_F(Peer, ANodeSetAndAnElementSetOfOneNameStayApart) {
  fs::copy_file(kData / "named_sets.inp", drive / "n.inp");
  const auto want = meshio(drive.path(),
                           "m=meshio.read('n.inp')\n"
                           "print(*sorted(int(p)+1 for p in m.point_sets['v']))\n"
                           "off=0\nids=[]\n"
                           "for c,sets in zip(m.cells, m.cell_sets['v']):\n"
                           "  ids += [off+int(i)+1 for i in sets]\n"
                           "  off += len(c.data)\n"
                           "print(*ids)\n");
  ASSERT_EQ(want.size(), 2u);
  ASSERT_EQ(run("ファイル入力,n,.inp\nend\n"), 0) << messages().back();
  int node_set = 0, elem_set = 0;
  for (int j = 1; j <= s.sets.set_count; ++j) {
    if (s.sets.name(j) != "v") continue;
    (s.sets.kind(j) == 1 ? node_set : elem_set) = j;
  }
  ASSERT_GE(node_set, 1);
  ASSERT_GE(elem_set, 1);
  std::vector<int> nodes;
  for (int r = 1; r <= s.model.node_count; ++r)
    if (s.sets.member(node_set, static_cast<std::size_t>(r))) nodes.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
  std::sort(nodes.begin(), nodes.end());
  EXPECT_EQ(nodes, ints(want[0]));
  // meshio keeps the last ELSET v (the volume); the element set holds those.
  std::set<int> elems;
  for (int e = 1; e <= s.model.elem_count; ++e)
    if (s.sets.member(elem_set, static_cast<std::size_t>(e))) elems.insert(s.model.elem_attr[static_cast<std::size_t>(e)][4]);
  for (int e : ints(want[1])) EXPECT_EQ(elems.count(e), 1u) << e;
  for (int e : elems) EXPECT_LE(e, s.model.elem_count);
}

// gmsh's default output (4.1) is refused at its header, saying how to write 2.2.
// Gmsh's twenty-node hexahedra (type 17) keep the 8 corners gmsh lists
// first, its eight-node quadrilaterals all 8 nodes, as meshio reads them.
TEST_F(Peer, GmshSecondOrderElementsKeepTheirCorners) {
  fs::copy_file(kData / "hex20_v22.msh", drive / "h.msh");
  const auto want = meshio(drive.path(),
                           "m=meshio.read('h.msh')\n"
                           "for c in m.cells:\n"
                           "  for row in c.data: print(c.type, *[p+1 for p in row])\n");
  s.app.batch_mode = true;
  app::Read_aba_Draw(s, (drive / "h.msh").string());
  EXPECT_TRUE(messages().empty()) << messages().front();
  std::vector<std::vector<int>> hexa, quad;
  for (const std::string& l : want) {
    if (l.find(' ') == std::string::npos) continue;
    const auto v = ints(l.substr(l.find(' ')));
    if (l.rfind("hexahedron20 ", 0) == 0) hexa.emplace_back(v.begin(), v.begin() + 8);
    if (l.rfind("quad8 ", 0) == 0) quad.push_back(v);
  }
  ASSERT_EQ(hexa.size(), 2u);
  ASSERT_EQ(quad.size(), 10u);
  std::vector<std::vector<int>> got_hexa, got_quad;
  for (int e = 1; e <= s.model.elem_count; ++e) {
    const auto& n = s.model.elem_node[static_cast<std::size_t>(e)];
    std::vector<int> slots(n.begin() + 1, n.begin() + 9);
    EXPECT_EQ(n[9], 0);
    EXPECT_EQ(n[10], 0);
    // Node numbers are point indices + 1 here: gmsh numbers its nodes from 1 in order.
    if (s.model.elem_attr[static_cast<std::size_t>(e)][3] == -1) got_quad.push_back(slots);
    else if (slots[7] != 0) got_hexa.push_back(slots);
  }
  EXPECT_EQ(got_hexa, hexa);
  EXPECT_EQ(got_quad, quad);
  EXPECT_EQ(s.model.node_count, 32);
}

TEST_F(Peer, AGmshFourFileIsRefusedWithHowToWriteTwoPointTwo) {
  fs::copy_file(kData / "box_v41.msh", drive / "g.msh");
  s.app.batch_mode = true;
  s.app.eng_mode = true;
  app::Read_aba_Draw(s, (drive / "g.msh").string());
  bool said = false;
  for (const auto& m : messages())
    said = said || (m.rfind("ERROR ", 0) == 0 && m.find("is a Gmsh 4.1 file") != std::string::npos &&
                    m.find("-format msh22") != std::string::npos);
  EXPECT_TRUE(said) << (messages().empty() ? "" : messages().back());
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.model.elem_count, 0);
}

}  // namespace
}  // namespace kv::import
