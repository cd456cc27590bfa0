// Coincident-face pairing and the Fluent face table: interior faces of one
// material, element numbers that are not rows, the boundary set names, the
// refusals of the Fluent face output.
#include "common/face_build.h"
#include "common/fluent_faces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "model/queries.h"
#include "script/output_plan.h"
#include "run/run_start.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

using Z = TFaceZoneRow;

struct FluentTable : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  FluentTable() {
    // Set_array reads this flag when it sizes face_zone, so it is set before the store is made.
    s.win.fluid_output_on = true;
    // EXPECT, because a fatal gtest assertion returns from its function and cannot be used in a
    // constructor.
    EXPECT_TRUE(test::small_store(s, 200, 400, 4));
    script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
    s.solver_pick.solver_code[10] = 80;
    s.model.face_conv = true;
  }
  // Numbers a grid of 3 x 2 x 2 nodes from 1 to 12, x running fastest: id(1, 0, 1) = 1 + 1 + 3 * 2
  // = 8. An x of 3 would run into the next y, as id(3, 0, 0) equals id(0, 1, 0), so hexa_row can
  // place two elements at most.
  static int id(int x, int y, int z) { return 1 + x + 3 * (y + 2 * z); }
  // Hexahedra side by side along x (element k on x = k..k+1), numbers and
  // materials as given; face 2 of one lies on face 4 of the next.
  void hexa_row(const std::vector<int>& numbers, const std::vector<int>& mats) {
    for (int z = 0; z <= 1; ++z)
      for (int y = 0; y <= 1; ++y)
        for (int x = 0; x <= 2; ++x) test::add_node(s, id(x, y, z), x, y, z);
    auto& m = s.model;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      const int x = static_cast<int>(k);
      // Rows count from 1 and continue from the present count; a test that calls this twice must
      // set the counts back to zero first.
      const auto e = static_cast<std::size_t>(++m.elem_count);
      m.elem_node[e] = {8, id(x, 0, 0), id(x + 1, 0, 0), id(x + 1, 1, 0), id(x, 1, 0),
                        id(x, 0, 1), id(x + 1, 0, 1), id(x + 1, 1, 1), id(x, 1, 1), 0, 0};
      // Column 2 is the material and column 4 the element's number, which may differ from its row
      // e.
      m.elem_attr[e] = {8, 1, mats[k], 9, numbers[k]};
      m.shown_flag[e][2] = true;
    }
  }
  // Members are rows of what the kind holds: the tests pass element rows with kind 2 and node rows
  // with kind 1.
  void add_set(const std::string& name, int kind, const std::vector<int>& members) {
    const int J = s.sets.add(name, kind);
    for (int r : members) s.sets.set_member(J, static_cast<std::size_t>(r), true);
  }
  const Z& zone(int row) const { return s.model.face_zone[static_cast<std::size_t>(row)]; }
  int partner(int row) const { return s.model.face_tab[static_cast<std::size_t>(row)][0]; }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
};

TEST_F(FluentTable, SharedFacesOfOneMaterialBecomeInterior) {
  // Row 2 is face 2 of element row 1, row 10 face 4 of element row 2.
  struct Case {
    // In a shared row column 0 is the material and column 2 the number of the element across the
    // face, positive when that number is the higher of the two. With numbers 7 and 5, row 2
    // belongs to 7 and gets -5, row 10 belongs to 5 and gets 7. Two materials make no pair: both
    // rows stay {9, 3, 0} with partner 0.
    std::vector<int> numbers, mats;
    Z row2, row10;
    int partner2;
  } cases[] = {
      {{1, 2}, {4, 4}, {4, 2, 2}, {4, 2, -1}, 10},
      {{7, 5}, {4, 4}, {4, 2, -5}, {4, 2, 7}, 10},  // numbers are not rows
      {{1, 2}, {4, 6}, {9, 3, 0}, {9, 3, 0}, 0},
  };
  for (const Case& c : cases) {
    s.model.elem_count = s.model.node_count = 0;
    hexa_row(c.numbers, c.mats);
    men_ura_omo_taiou(s);
    ASSERT_EQ(s.model.face_count, 12);
    EXPECT_EQ(zone(2), c.row2) << c.numbers[0];
    EXPECT_EQ(zone(10), c.row10) << c.numbers[0];
    EXPECT_EQ(partner(2), c.partner2);
    EXPECT_EQ(partner(10), c.partner2 ? 2 : 0);
    EXPECT_EQ(zone(1), (Z{9, 3, 0}));
    // One row past the twelve faces is written as well, so the table needs room for it.
    EXPECT_EQ(zone(13), (Z{100, 100, 0}));
  }
  // The figures are those of the last case, where two materials leave all 12 faces outside.
  EXPECT_EQ(s.status.status_bar1_panel0, "Fluent_面処理実施 sum5= Sum(0-1-2-3)=(12_0_0_12) 重なり消去実行回数=1");
  EXPECT_EQ(s.elem.taiseki_panel, "Surface");
}

// The pairing refills the area/volume choice: the volume only while the
// face panel shows, in the language of the session.
TEST_F(FluentTable, PairingRefillsTheAreaVolumeChoice) {
  // Both entries stand here in Japanese although the fixture chose English, so a later change
  // comes from the pairing.
  EXPECT_EQ(s.part<AreaVolumeItems>().items, (std::vector<std::string>{"面積", "体積"}));
  hexa_row({1, 2}, {4, 4});
  const struct {
    bool english, face_panel;
    std::vector<std::string> items;
  } cases[] = {{true, false, {"Surface"}},
               {true, true, {"Surface", "Volume"}},
               {false, false, {"面積"}},
               {false, true, {"面積", "体積"}}};
  for (const auto& c : cases) {
    s.app.eng_mode = c.english;
    s.win.face_p_shown = c.face_panel;
    // Set afresh each round to show that the choice falls back to the first entry even where the
    // volume is still offered.
    s.elem.taiseki_panel = "Volume";
    men_ura_omo_taiou(s);
    EXPECT_EQ(s.part<AreaVolumeItems>().items, c.items) << c.english << c.face_panel;
    EXPECT_EQ(s.elem.taiseki_panel, c.items[0]);
  }
}

TEST_F(FluentTable, WithoutTheFluentConditionOnlyThePairs) {
  s.solver_pick.solver_code[10] = 30;
  hexa_row({1, 2}, {4, 4});
  // Cleared so that any write to the zone table would show.
  s.model.face_zone[2] = {0, 0, 0};
  men_ura_omo_taiou(s);
  // One byte per element row, entry 0 unused, with bit k - 1 standing for face k: face 2 of
  // element 1 gives 1 << 1, face 4 of element 2 gives 1 << 3.
  EXPECT_EQ(s.part<FacePairs>().shared, (std::vector<unsigned char>{0, 1 << 1, 1 << 3}));
  EXPECT_EQ(zone(2), (Z{0, 0, 0}));
  EXPECT_EQ(s.status.status_bar1_panel0, "ソリッド内部キャンセル面数=(1) 内部の重なり消去実行回数=2");
}

TEST_F(FluentTable, ACountChangeOfTheShownElementsPairsAgain) {
  s.solver_pick.solver_code[10] = 30;
  hexa_row({1, 2}, {4, 4});
  // Two elements are shown, so the stored 1 disagrees with the fresh count, and that difference
  // sets off the pairing.
  s.sel.sel_rec.shown_elems = 1;
  EXPECT_EQ(count_en_2(s), 2);
  EXPECT_EQ(s.part<FacePairs>().shared, (std::vector<unsigned char>{0, 1 << 1, 1 << 3}));
}

TEST_F(FluentTable, BoundarySetNames) {
  hexa_row({1, 2}, {4, 4});
  add_set("face_3_12_5", 2, {1, 2});
  // Passed over, as it has one number too few; the next name is too, since a hexahedron has no
  // face 7.
  add_set("face_3_12", 2, {1, 2});
  add_set("face_7_12_5", 2, {1, 2});
  add_set("face_n_4_3", 1, {id(0, 0, 0), id(1, 0, 0), id(0, 0, 1), id(1, 0, 1)});
  men_ura_omo_taiou(s);
  // Face f of element e is row 6 * (e - 1) + f, so face 3 of both elements is rows 3 and 9. The
  // node set holds all four corners of row 1 but only two of row 7, which therefore stays {9, 3,
  // 0}. Rows 2 and 10 are the interior pair and are compared with themselves, leaving them out of
  // this check.
  for (int r = 1; r <= 12; ++r) {
    const Z want = r == 3 || r == 9 ? Z{12, 5, 0} : r == 1 ? Z{4, 3, 0} : r == 2 || r == 10 ? zone(r) : Z{9, 3, 0};
    EXPECT_EQ(zone(r), want) << r;
  }
}

TEST_F(FluentTable, RefusalsOfTheFaceOutput) {
  EXPECT_TRUE(face_shori_x(s, 3));
  s.output.save_flag[0] = true;
  hexa_row({1}, {1});
  EXPECT_TRUE(face_shori_x(s, 3));
  // The same bad element passes with argument 0 and is refused with 3.
  s.model.elem_node[1][8] = 0;  // seven nodes
  EXPECT_TRUE(face_shori_x(s, 0));
  EXPECT_FALSE(face_shori_x(s, 3));
  EXPECT_EQ(last().rfind("Error whole elements should be quadrical solid.", 0), 0u) << last();
  s.win.fluid_output_on = false;
  // With the fluid output off both calls refuse, but only the one with 3 writes a message; the
  // unchanged length proves the other silent.
  const int before = s.script.process_list.size();
  EXPECT_FALSE(face_shori_x(s, 0));
  EXPECT_EQ(s.script.process_list.size(), before);
  EXPECT_FALSE(face_shori_x(s, 3));
  EXPECT_EQ(last(), "Please set Fluid Mesh Output");
}

}  // namespace
}  // namespace kv::model
