// Face sets shown on the model: where each set lies in the flat entry list,
// which nodes a face code marks under each numbering convention, and what
// the display kind and the call kind change.
#include "main_window/face_set_display.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/view_panel_state.h"
#include "import/deck_state.h"
#include "main_window/main_window_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct FaceSetDisplay : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  FaceSetDisplay() {
    EXPECT_TRUE(test::small_store(s, 100, 100, 4));
    for (int n = 1; n <= 8; ++n) test::add_node(s, n, n, 0, 0);
    for (int r = 1; r <= 10; ++r) test::add_elem(s, 2, {1, 2});  // bars mark no node
    test::add_elem(s, 4, {1, 2, 3, 4});                          // row 11: a quadrilateral shell
    test::add_elem(s, 8, {1, 2, 3, 4, 5, 6, 7, 8});              // row 12: a hexahedron
  }
  // Face sets from their entries, back to back, with the closing 0.
  void sets(std::initializer_list<std::vector<double>> list) {
    int p = 0;
    s.model.face_set_count = 0;
    for (const auto& set : list) {
      s.model.faceset_count[static_cast<std::size_t>(++s.model.face_set_count)] = static_cast<int>(set.size());
      for (double e : set) s.model.faceset_face[static_cast<std::size_t>(++p)] = e;
    }
    s.model.faceset_face[static_cast<std::size_t>(p + 1)] = 0;
  }
  std::vector<int> marked_nodes() const {
    std::vector<int> out;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[static_cast<std::size_t>(r)][1]) out.push_back(r);
    return out;
  }
};

TEST_F(FaceSetDisplay, SetsLieBackToBack) {
  sets({{1.01, 2.01, 3.01}, {4.02, 5.02, 6.02, 7.02, 8.02}});
  EXPECT_EQ(get_j1(s, 1), 1);
  EXPECT_EQ(get_j2(s, 0), 0);
  EXPECT_EQ(get_j1(s, 2), 4);
  EXPECT_EQ(get_j2(s, 2), 8);
}

TEST_F(FaceSetDisplay, FaceCodesMarkTheirCornerNodes) {
  const struct {
    const char* label;
    double entry;
    std::vector<int> nodes;
  } cases[] = {
      {"Mentat 面番号", 12.00, {1, 2, 5, 6}},     // code 0 counted from 0: convention 1, face 1
      {"CALCULIX 面番号", 12.01, {1, 2, 3, 4}},   // convention 0, face 1
      {"CALCULIX 面番号", 12.04, {2, 3, 6, 7}},
      {"Marc 面番号", 12.05, {1, 2, 3, 4}},       // convention 1, face 5
      {"CALCULIX 面番号", 11.03, {1, 2, 3, 4}},   // a shell marks its corners whatever the code
      {"CALCULIX 面番号", 12.07, {}},             // no hexahedron face 7
      {"CALCULIX 面番号", 5.01, {}},
  };
  s.view_panel.combo_men_index = 0;
  for (const auto& c : cases) {
    sets({{c.entry}});
    s.win.face_label = c.label;
    push_surface(s, 1);
    EXPECT_EQ(marked_nodes(), c.nodes) << c.label << " " << c.entry;
    EXPECT_TRUE(s.model.elem_flag[static_cast<std::size_t>(c.entry)][1]) << c.entry;
    EXPECT_TRUE(s.view_panel.surface_blue_lowered);
    EXPECT_EQ(s.view_panel.draw_mode, 11);
    EXPECT_EQ(s.view_panel.filter_kind, 27);
  }
}

TEST_F(FaceSetDisplay, MarcCodeZeroSwitchesToMentat) {
  sets({{12.00}});
  s.deck.last_import_marc = true;
  s.win.face_label = "Marc 面番号";
  push_surface(s, 0);
  EXPECT_EQ(s.win.face_label, "Mentat 面番号");
  EXPECT_TRUE(marked_nodes().empty());  // the reset call marks nothing
}

TEST_F(FaceSetDisplay, StarKindAndMarkOnlyCalls) {
  sets({{12.01}});
  s.view_panel.combo_men_index = 0;
  s.model.node_flag[3][1] = true;
  s.view_panel.display.colouring.combo_me = 2;  // "*"
  push_surface(s, 2);
  EXPECT_EQ(marked_nodes(), std::vector<int>{3});
  EXPECT_FALSE(s.view_panel.surface_red_lowered);

  s.view_panel.display.colouring.combo_me = 1;  // elements
  s.view_panel.draw_mode = 5;
  push_surface(s, 100);
  EXPECT_EQ(marked_nodes(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.view_panel.draw_mode, 5);
  push_surface(s, 2);
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_EQ(s.view_panel.filter_kind, 6);
  EXPECT_TRUE(s.view_panel.surface_red_lowered);

  // Busy: nothing happens.
  s.win.form.busy = true;
  s.model.node_flag[1][1] = false;
  push_surface(s, 2);
  EXPECT_FALSE(s.model.node_flag[1][1]);
}

}  // namespace
}  // namespace kv::app
