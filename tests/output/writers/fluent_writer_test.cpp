// The Fluent face writer on hand-made stores: the face table it builds, the
// declaration, the zone order, hexadecimal fields and the refusals; meshio
// reads a whole file, and the Fluent reader reads back what it wrote.
#include "common/face_build.h"
#include "formats/fluent/fluent_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fluent_faces.h"
#include "formats/fluent/fluent_reader.h"
#include "main_window/main_window_state.h"
#include "model/face_list.h"
#include "script/output_plan.h"
#include "output/writers/deck_fixture.h"
#include "model/set_store.h"

namespace kv::output {
namespace {

using L = DeckLines;

// Builds small hexahedron and quadrilateral models by hand and checks the faces the Fluent writer
// makes of them. The helpers fill the session's nodes, elements and sets first. A test then either
// builds the face table and its zones itself and reads the rows, or calls lines, which runs the
// writer into f.msh and returns the text. The tests share one session setup and change single
// options before writing.
struct FluentFaces : DeckFixture {
  FluentFaces() {
    s.win.fluid_output_on = true;
    EXPECT_TRUE(test::small_store(s, 600, 2000, 4));
    s.app.batch_mode = true;
    ensure_statement_rows(s.output, s.model.caps.out_group_capacity);
    s.output.out_count = 1;
    // Value 2 groups the faces by zone behind a declaration line; OptionsOfTheStatement replaces
    // it to test the other layouts.
    s.output.eout_opt[1][1] = 2;
    s.model.face_conv = true;
  }
  int node(double x, double y, double z) {
    auto& m = s.model;
    const int r = ++m.node_count;
    m.node_num[static_cast<std::size_t>(r)] = r;
    m.node_index[static_cast<std::size_t>(r)] = r;
    m.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
    return r;
  }
  void elem(int kind, std::array<int, 8> n, int prop, int mat, int type) {
    auto& m = s.model;
    const auto e = static_cast<std::size_t>(++m.elem_count);
    // Slot 0 holds the kind and the nodes follow from slot 1. A quadrilateral passes four nodes,
    // so slots 5 to 8 are 0 through the missing initialisers of n.
    m.elem_node[e] = {kind, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], 0, 0};
    m.elem_attr[e] = {kind, prop, mat, type, static_cast<int>(e)};
    m.shown_flag[e][2] = true;
  }
  // A row of hexahedra along x of the given materials.
  void hexa_row(const std::vector<int>& mats, int type = 1) {
    const int n = static_cast<int>(mats.size());
    for (int x = 0; x <= n; ++x)
      for (int c = 0; c < 4; ++c) node(x, c == 1 || c == 2, c >= 2);
    // Node 4x+1..4x+4: (x,0,0) (x,1,0) (x,1,1) (x,0,1).
    for (int x = 0; x < n; ++x) {
      // Assumes the node table was empty. Element x uses layers x and x + 1, so x = 0 takes nodes
      // 1, 5, 6, 2 at z = 0 and 4, 8, 7, 3 at z = 1. Neighbours share four nodes, which lets their
      // faces pair.
      const int a = 4 * x;
      elem(8, {a + 1, a + 5, a + 6, a + 2, a + 4, a + 8, a + 7, a + 3}, 1, mats[static_cast<std::size_t>(x)], type);
    }
  }
  void quads(int count, int type) {
    const int a = node(0, 0, 0), b = node(1, 0, 0), c = node(1, 1, 0), d = node(0, 1, 0);
    // Materials of their own, so that the coincident quadrilaterals stay apart.
    for (int j = 0; j < count; ++j) elem(4, {a, b, c, d}, 1, s.model.elem_count + 1, type);
  }
  L lines(const L& head = {}) {
    return DeckFixture::lines("f.msh", [&](DeckFiles& d) { Save_Elem_Fluent_face(s, d); }, head);
  }
  void add_set(const std::string& name, int kind, const std::vector<int>& members) {
    const int J = s.sets.add(name, kind);
    for (int r : members) s.sets.set_member(J, static_cast<std::size_t>(r), true);
  }
};

TEST_F(FluentFaces, TheTablePairsFacesOfOneMaterial) {
  hexa_row({1, 1, 2});
  app::men_make_mac(s, 0);
  app::fluent_face_zones(s);
  const auto& z = s.model.face_zone;
  // Element 1's face towards element 2 and the reverse face.
  int interior = 0, hidden = 0, walls = 0;
  for (int r = 1; r <= s.model.face_count; ++r) {
    const auto& row = z[static_cast<std::size_t>(r)];
    if (row[1] == 2) {
      ++interior;
      EXPECT_EQ(row[0], 1);
      EXPECT_EQ(std::abs(row[2]), std::abs(s.model.face_tab[static_cast<std::size_t>(r)][1]) == 1 ? 2 : 1);
      // A shared face stands in the table once from each side. The negative neighbour marks one of
      // the two, so that the pair can go out as a single face.
      hidden += row[2] < 0;
    } else {
      ++walls;
      EXPECT_EQ(row, (model::TFaceZoneRow{1, 3, 0}));
    }
  }
  EXPECT_EQ(interior, 2);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(walls, 16);  // the faces between materials 1 and 2 stay walls
  EXPECT_EQ(z[19], (model::TFaceZoneRow{100, 100, 0}));
}

TEST_F(FluentFaces, BoundarySetsGiveZoneAndId) {
  hexa_row({1, 1});
  add_set("face_3_12_5", 2, {1});
  // Neither this set nor the next may add an outlet: this one has no id after the zone, and the
  // next asks for face 7 of a hexahedron, which has six.
  add_set("face_3_12", 2, {2});
  add_set("face_7_12_5", 2, {2});
  // Nodes 1 to 4 are the end at x = 0. Four more faces of element 1 touch two of them each, so an
  // inlet count of 1 shows that a face needs all its nodes in the set.
  add_set("FACE_n_9_4", 1, {1, 2, 3, 4});
  app::men_make_mac(s, 0);
  app::fluent_face_zones(s);
  int outlet = 0, inlet = 0;
  for (int r = 1; r <= s.model.face_count; ++r) {
    const auto& row = s.model.face_zone[static_cast<std::size_t>(r)];
    if (row[1] == 5) {
      ++outlet;
      EXPECT_EQ(row[0], 12);
      EXPECT_EQ(r, 3);  // face 3 of element 1
    }
    if (row[1] == 4) ++inlet;
  }
  EXPECT_EQ(outlet, 1);
  EXPECT_EQ(inlet, 1);
}

TEST_F(FluentFaces, TwoHexahedraWrittenWallsFirst) {
  hexa_row({1, 1});
  const L l = lines();
  // Twelve faces less one duplicate make 11, hexadecimal b. The lines are the declaration, 10
  // walls with 3 lines around them, and 1 interior face with 3: 1 + 13 + 4 = 18.
  ASSERT_EQ(l.size(), 18u);
  EXPECT_EQ(l[0], "(13 (0 1 b 0))");
  EXPECT_EQ(l[1], "(0 \"Wall     Faces of zone FFF_1/FFF_SOLID_1\")");
  EXPECT_EQ(l[2], "(13 (1 1 a 3 4)(");
  EXPECT_EQ(l[13], "))");
  EXPECT_EQ(l[14], "(0 \"Interior Faces of zone FFF_1/FFF_SOLID_1MATPOINT\")");
  EXPECT_EQ(l[15], "(13 (1 b b 2 4)(");
  EXPECT_EQ(l[16].substr(l[16].size() - 4), " 1 2");
  EXPECT_EQ(l[17], "))");
  EXPECT_EQ(l[3].substr(l[3].size() - 4), " 1 0");
}

TEST_F(FluentFaces, HexDigitsAndHexadecimalZones) {
  quads(200, 26);
  // Pads face indexes, nodes and elements to four digits, 200 as 00c8; the zone, from type 26,
  // stays 1a.
  s.output.hex_digits = 4;
  const L l = lines();
  ASSERT_EQ(l.size(), 204u);
  EXPECT_EQ(l[0], "(13 (0 0001 00c8 0))");
  EXPECT_EQ(l[1], "(0 \"Wall     Faces of zone FFF_1/FFF_SOLID_1\")");
  EXPECT_EQ(l[2], "(13 (1a 0001 00c8 3 4)(");
  EXPECT_EQ(l[3], " 0001 0002 0003 0004 0001 0000");
  EXPECT_EQ(l[202], " 0001 0002 0003 0004 00c8 0000");
}

TEST_F(FluentFaces, OptionsOfTheStatement) {
  quads(1, 1);
  quads(1, 2);
  quads(1, 1);
  struct Case {
    int w;
    std::string first;
    std::size_t size;
  } cases[] = {
      {2, "(13 (0 1 3 0))", 10},   // ordered: zone 1 once, zone 2 once
      {-2, "(13 (0 1 3 0 0))", 10},
      {12, "(0 \"Wall     Faces of zone FFF_1/FFF_SOLID_1\")", 9},
      {1, "(13 (0 1 3 0))", 13},   // face-list order: three zones, 1 twice
  };
  // Zone 1 holds two faces and zone 2 one, and each zone adds three lines: 1 + 5 + 4 = 10 with the
  // declaration, 9 without it. In face-list order zone 1 is opened twice: 1 + 3 * 4 = 13.
  for (const Case& c : cases) {
    s.output.eout_opt[1][1] = c.w;
    const L l = lines();
    EXPECT_EQ(l.size(), c.size) << c.w;
    EXPECT_EQ(l[0], c.first) << c.w;
    if (c.w == 1) {
      EXPECT_EQ(l[2], "(13 (1 1 1 3 4)(");
      EXPECT_EQ(l[6], "(13 (2 2 2 3 4)(");
      EXPECT_EQ(l[10], "(13 (1 3 3 3 4)(");
    }
  }
}

TEST_F(FluentFaces, IdsOutsideTwoToSevenAreRefused) {
  quads(2, 1);
  // Element 1 gets id 8 while element 2 stays a wall with id 3, hence the minimum and maximum in
  // the message.
  add_set("face_1_3_8", 2, {1});
  const L l = lines();
  EXPECT_TRUE(l.empty());
  ASSERT_GE(s.script.process_list.size(), 2u);
  EXPECT_EQ(s.script.process_list[s.script.process_list.size() - 2], "Error BCID should be within 2 to 7.  Min_BCID=3 Max_BCID=8");
  EXPECT_EQ(s.script.process_list[s.script.process_list.size() - 1],
            "ERROR save_elem_fluent_face()  Bcid_max=8 should be within 2 to 7 (interior=2 Wall=2 Inlet=4 Outlet=5  Symmetry=7)");
}

TEST_F(FluentFaces, IdSixGetsAPlainComment) {
  quads(1, 1);
  add_set("face_1_3_6", 2, {1});
  const L l = lines();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1], "(0 \"Boundary Faces of zone FFF_1/FFF_SOLID_1\")");
  // Zone 3 and id 6 both come from the set's name, although the element itself has type 1.
  EXPECT_EQ(l[2], "(13 (3 1 1 6 4)(");
}

TEST_F(FluentFaces, WithoutFluidOutputNothingIsWritten) {
  s.win.fluid_output_on = false;
  s.output.out_name[1] = path("f.msh");
  quads(2, 1);
  EXPECT_TRUE(lines().empty());
  ASSERT_EQ(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0].substr(0, 6), "f.msh ");
  EXPECT_EQ(ui.notices[1],
            "設定/スクリプト登録 ⇒ ボタン等サイズ設定⇒（パネル左下）流体解析出力（する）設定の上、（スクリプトでなくKESTROVAN）再起動＆デ-タ再保存必須です。");
}

TEST_F(FluentFaces, MeshioAndTheReaderReadTheFile) {
  hexa_row({1, 1, 1});
  // The writer gives only the face sections, so the title, dimension and nodes come from here; 10
  // is hexadecimal for the 16 nodes.
  L head{"(0 \"Kestrovan\")", "(2 3)", "(10 (0 1 10 0 3))", "(10 (1 1 10 1 3)("};
  for (int r = 1; r <= s.model.node_count; ++r) {
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    head.push_back(std::to_string(p[1]) + " " + std::to_string(p[2]) + " " + std::to_string(p[3]));
  }
  head.push_back("))");
  lines(head);
  const auto py = test::run_program("/usr/bin/python3",
                                    {"-c",
                                     "import meshio,sys\nm=meshio.read(sys.argv[1],file_format='ansys')\n"
                                     "print(len(m.points), sum(len(c.data) for c in m.cells))",
                                     (dir / "f.msh").string()});
  EXPECT_EQ(py.out, "16 16\n") << py.err;
  import::Read_Fluent_msh(s, (dir / "f.msh").string());
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  EXPECT_EQ(s.model.node_count, 16);
  // Three hexahedra have 18 faces, two of them duplicates. The reader makes one element of each of
  // the 16 left and replaces the model, so the count is not 3 + 16.
  EXPECT_EQ(s.model.elem_count, 16);
}

}  // namespace
}  // namespace kv::output
