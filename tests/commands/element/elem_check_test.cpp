// The element check command: left-handed solids, element kinds, and the
// angle and edge-length check of the selected elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/element/elem_check.h"
#include "commands/element/elem_fixture.h"
#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "model/element_geometry.h"
#include "model/model_store.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::commands::test {
namespace {

// Fixture that builds selected solids and quadrilaterals from plain coordinates for the check
// command.
struct Check : ElemFixture {
  void at(int n, double x, double y, double z) {
    const int r = put_node(n);
    s.model.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
  }
  // Unit hexahedron k at x = k: nodes 8k+1..8k+8, bottom face counter-clockwise.
  void hexa(int k, bool left_handed) {
    const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each solid has eight nodes of its own, so neighbours touch without sharing any and one can
    // be turned without affecting the next.
    const int b = 8 * k;
    for (int c = 0; c < 4; ++c) {
      at(b + 1 + c, k + xy[c][0], xy[c][1], 0);
      at(b + 5 + c, k + xy[c][0], xy[c][1], 1);
    }
    // Listing the top face before the bottom one describes the same cube with the opposite turn,
    // which makes its volume negative.
    if (left_handed)
      put_elem({b + 5, b + 6, b + 7, b + 8, b + 1, b + 2, b + 3, b + 4}, 1, 1, 1, true);
    else
      put_elem({b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8}, 1, 1, 1, true);
  }
  // A quadrilateral shell on four points, selected.
  void quad(const double (&p)[4][3], int prop = 1) {
    // The count is taken before nodes are added, because each one raises it. Starting at 1000
    // keeps these numbers apart from low ones such as those of the bar test.
    const int b = s.model.node_count;
    for (int k = 0; k < 4; ++k) at(1000 + b + k, p[k][0], p[k][1], p[k][2]);
    put_elem({1000 + b, 1001 + b, 1002 + b, 1003 + b}, prop, 1, 1, true);
  }
  // Lists the rows still selected, which is how the check hands back the elements it found.
  std::vector<int> selected() const {
    std::vector<int> v;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.model.elem_flag[static_cast<std::size_t>(e)][2]) v.push_back(e);
    return v;
  }
};

// Solids 3 and 7, counted from zero, are elements 4 and 8. The plain form fails and would stop a
// script, while a trailing 3 gives the same finding as a notice and succeeds. The keyword is
// accepted in either case.
TEST_F(Check, LeftHandedSolidsStopTheRunUnlessReportOnly) {
  s.app.eng_mode = false;
  for (int k = 0; k < 10; ++k) hexa(k, k == 3 || k == 7);
  EXPECT_FALSE(cmd("要素チェック,left"));
  EXPECT_EQ(last(), "エラー ソリッドにて、左回転要素があります。　該当個数＝2　『ソリッド左回転』で該当要素を確認の上、修正が必用です。");
  EXPECT_EQ(selected(), (std::vector<int>{4, 8}));
  // The first check narrowed the selection to the two bad solids, so all ten are selected again.
  for (int e = 1; e <= 10; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = true;
  EXPECT_TRUE(cmd("要素チェック,LEFT,,3"));
  EXPECT_EQ(last(), "ソリッドにて、左回転要素があります。　該当個数＝2　『ソリッド左回転』で該当要素を確認の上、修正が必用です。");
  EXPECT_EQ(selected(), (std::vector<int>{4, 8}));
}

// A count of zero still gives a message, but the command succeeds. The word hidari starts the same
// check as left.
TEST_F(Check, NoLeftHandedSolidIsANote) {
  hexa(0, false);
  EXPECT_TRUE(cmd("elem_check,hidari"));
  EXPECT_EQ(last(), "Rotation of the Solid element is not collect.   Num. of illegurar Elements =0");
}

TEST_F(Check, KindOfTheSelectedElements) {
  hexa(0, false);
  hexa(1, false);
  EXPECT_TRUE(cmd("elem_check,solid"));
  EXPECT_EQ(last(), "Elements has checked  (Solid) Number of the element =2");
  // Asking for shells while solids are selected must fail.
  EXPECT_FALSE(cmd("elem_check,shell"));
  EXPECT_EQ(last(), " (Shell)");  // the kind text follows the check's own error
}

TEST_F(Check, QualityReport) {
  const double square[4][3] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  // The short edge of 1 is what matters: it passes a limit of 0.5 and fails one of 2. All corners
  // are 90 degrees, so the angle test stays quiet in both runs.
  const double strip[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 10, 0}, {0, 10, 0}};
  quad(square, 3);
  quad(strip, 8);
  for (int r = 1; r <= s.model.node_count; ++r) s.model.shown_flag[static_cast<std::size_t>(r)][1] = true;
  auto& view = s.view_panel.geo.rec.view_set;
  using VR = model::ViewRecord;
  view[VR::kCentreX] = view[VR::kCentreY] = 999.0;  // centre left far from the model
  // Nothing is bad, so the selection is emptied as well: what stays selected after a check is its
  // list of bad elements.
  EXPECT_TRUE(cmd("elem_check,30,0.5"));
  EXPECT_EQ(last(), " Selected Elements=2  Angle Illegal=0  Length Illegal=0  sum=0   ( Angle=30　Length=0.5 ) ");
  EXPECT_EQ(s.sel.esel_count, 0);
  EXPECT_TRUE(selected().empty());
  // The view is focused and sized in the check's display mode, not fitted
  // by the program's whole-model view, which would leave its own mode.
  EXPECT_EQ(ui.fit_count, 0);
  EXPECT_LT(std::abs(view[VR::kCentreX]), 10.0);
  EXPECT_LT(std::abs(view[VR::kCentreY]), 10.0);
  EXPECT_EQ(s.view_panel.draw_mode, 12);

  int drawn = 0;
  // Counts calls of the drawing hook, set only now so that the first check is not counted.
  s.view_panel.hooks.byouga_e = [&drawn](int) { ++drawn; };
  // The check before left nothing selected.
  for (int e = 1; e <= 2; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = true;
  // Without a trailing 3, a bad element makes the command fail. Only element 2, with property 8,
  // stays selected.
  EXPECT_FALSE(cmd("elem_check,60,2"));
  EXPECT_EQ(drawn, 1);  // the marked faces drawn
  EXPECT_EQ(last(), "ERROR   Bad Elements ReaL= 8 Selected Elements=2  Angle Illegal=0  Length Illegal=1  sum=1   ( Angle=60　Length=2 ) ");
  EXPECT_EQ(selected(), (std::vector<int>{2}));
  EXPECT_TRUE(s.elem.elem_check_ng);
  EXPECT_EQ(ui.element_check_count, 1);  // the error box is shown: the filter bar switches

  // An empty selection is reported and is not an error.
  s.model.elem_flag[2][2] = false;
  EXPECT_TRUE(cmd("elem_check,30,0.5"));
  EXPECT_EQ(last(), "No Element Selected");
}

// Each shape trips one test at most, apart from the last. Corners of 20 degrees fail the limit of
// 30 though all edges are 1. The flat concave face fails with both limits at 0, so it raises the
// sum but neither count; out of the plane, the same outline passes. Two coinciding points fail
// both tests, but the element counts once in the sum.
TEST_F(Check, WhichFaceTripsWhichTest) {
  const double c20 = std::cos(20 * 3.14159265358979 / 180), s20 = std::sin(20 * 3.14159265358979 / 180);
  struct Case {
    const char* name;
    double p[4][3];
    const char* line;
    int angle, length, sum;
  };
  const Case cases[] = {
      {"20 and 160 degree corners", {{0, 0, 0}, {1, 0, 0}, {1 + c20, s20, 0}, {c20, s20, 0}}, "elem_check,30,0,3", 1, 0, 1},
      {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, "elem_check,30,0.5,3", 0, 0, 0},
      {"concave, flat in z", {{0, 0, 0}, {2, 0, 0}, {0.5, 0.5, 0}, {0, 2, 0}}, "elem_check,0,0,3", 0, 0, 1},
      {"concave, turned out of the planes", {{0, 0, 0}, {2, 0, 0.1}, {0.5, 0.5, 0.3}, {0, 2, 0.2}}, "elem_check,0,0,3", 0, 0, 0},
      {"zero-length edge", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "elem_check,10,0.1,3", 1, 1, 1},
  };
  for (const Case& c : cases) {
    // Emptying the model keeps faces of earlier rows out of the counts.
    s.model.elem_count = 0;
    s.model.node_count = 0;
    quad(c.p);
    // The trailing 3 lets the command succeed even for bad shapes, so only the report tells them
    // apart.
    EXPECT_TRUE(cmd(c.line)) << c.name;
    const std::string want = "  Angle Illegal=" + std::to_string(c.angle) + "  Length Illegal=" + std::to_string(c.length) +
                             "  sum=" + std::to_string(c.sum) + "   ";
    EXPECT_NE(last().find(want), std::string::npos) << c.name << ": " << last();
    EXPECT_EQ(s.sel.esel_count, c.sum) << c.name;
  }
}

// The strip's edge of 1 and the bar's 0.001 are both under the limit of 2, yet nothing is
// reported. The strip is hidden and the bar has no corners to measure. Both still count as
// selected and stay so.
TEST_F(Check, BarsAndHiddenElementsAreCountedButNotExamined) {
  const double strip[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 10, 0}, {0, 10, 0}};
  quad(strip, 8);
  at(1, 0, 0, 0);
  at(2, 0, 0, 0.001);
  put_elem({1, 2}, 4, 1, 1, true);  // a very short bar
  // Row 2 is the bar. The strip is row 1, and its flag stays unset.
  s.model.shown_flag[2][2] = true;  // the strip is not shown
  elem_check_from_eok(s, 3, -2, 30, 2);  // as the command's report-only form, without making all shown
  EXPECT_EQ(last(), " Selected Elements=2  Angle Illegal=0  Length Illegal=0  sum=0   ( Angle=30　Length=2 ) ");
  EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(s.model.face_count, 1);  // the bar's row only
  EXPECT_EQ(s.model.face_tab[1][1], 1);
}

TEST_F(Check, ALongStripOfPropertyOneIsTooShortAcross) {
  const double strip[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 10, 0}, {0, 10, 0}};
  quad(strip, 1);
  EXPECT_TRUE(cmd("elem_check,60,2,3"));
  // The text has no ERROR in front because the trailing 3 asks for a report only.
  EXPECT_EQ(last(), " Bad Elements ReaL= 1 Selected Elements=1  Angle Illegal=0  Length Illegal=1  sum=1   ( Angle=60　Length=2 ) ");
  // The bad face is also marked in the face table, in its first row.
  EXPECT_EQ(s.model.face_total, 1);
  EXPECT_TRUE(s.model.face_flag[1][1]);
}

TEST_F(Check, NoElementStartsNearTheFaceLimit) {
  const double square[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int k = 0; k < 5; ++k) quad(square);
  for (int e = 1; e <= 5; ++e) s.model.shown_flag[static_cast<std::size_t>(e)][2] = true;
  // The size of the limit is 403 and the last 400 rows are kept free, so 403 - 400 = 3 faces fit.
  // Elements 4 and 5 are not started, and a message gives the limit.
  s.model.caps.face_limit = -403;  // three rows below the margin of 400
  elem_check_from_eok(s, 3, -2, 30, 0.5);
  EXPECT_EQ(s.model.face_count, 3);
  EXPECT_EQ(s.model.face_total, 3);
  const auto& l = s.script.process_list;
  EXPECT_NE(std::find(l.begin(), l.end(), std::string("ERROR Num of surface exceed limitation 403")), l.end());
}

// The error box turns light green after a check that found bad elements (a
// script line: a shade darker when the check stops the run), and the filter
// bar's check (line 0) writes its report there itself.
TEST_F(Check, TheErrorBoxTurnsLightGreen) {
  const double square[4][3] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  const double strip[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 10, 0}, {0, 10, 0}};
  quad(square, 3);
  quad(strip, 8);
  const ErrorBoxTint& tint = s.part<ErrorBoxTint>();
  EXPECT_TRUE(cmd("elem_check,30,0.5"));
  // -1 stands for an untouched box.
  EXPECT_EQ(tint.colour, -1) << "a check that found nothing leaves the box alone";
  // The first check emptied the selection.
  for (int e = 1; e <= 2; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = true;
  EXPECT_FALSE(cmd("elem_check,60,2"));
  EXPECT_TRUE(s.status.error_box_shown);
  // The colour packs three bytes: 150, 255 and 150, so green is strongest. The filter bar's check
  // below uses 170 in place of 150, which is lighter.
  EXPECT_EQ(tint.colour, 150 + 256 * 255 + 65536 * 150);
  EXPECT_EQ(tint.text, s.status.error_box_text);
  EXPECT_NE(tint.text.find("Bad Elements ReaL= 8"), std::string::npos);

  // This call uses flag column 3, where the script command uses column 2, so both elements are
  // marked there first.
  for (int e = 1; e <= 2; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][3] = true;
  elem_check_from_eok(s, 0, 3, 60, 2);
  EXPECT_EQ(tint.colour, 170 + 256 * 255 + 65536 * 170);
  EXPECT_EQ(tint.text, s.status.error_box_text);
  // Nineteen characters cover the text up to the equals sign. It starts with a space, not with
  // ERROR, since no script is being stopped.
  EXPECT_EQ(s.status.error_box_text.substr(0, 19), " Bad Elements ReaL=");
}

}  // namespace
}  // namespace kv::commands::test

namespace kv::model {
namespace {

// The element measures as the element check command reports them through the
// script: an error text stops the run and shows in the error box, a notice
// does not.
class ElementGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The arrays must have their sizes before node and elem write into them directly; if that
    // fails, the assertion ends the test.
    ASSERT_TRUE(kv::test::small_store(s, 40, 120));
    script::reset_for_run(s);
  }

  // Adds a row and enters it in the number-to-row index. Each number may be used only once, or the
  // index would lose the earlier row.
  void node(int n, double x, double y, double z) {
    ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = n;
    m.node_index[n] = r;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
  }
  // An element selected by the script (column 2), not shown (column 1).
  int elem(std::initializer_list<int> nodes, int prop = 1, int type = 1, bool selected = true) {
    ModelStore& m = s.model;
    int e = ++m.elem_count;
    // Clearing the row first leaves unused corner slots at zero. Corners start at slot 1.
    m.elem_node[e] = {};
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e][1] = prop;
    m.elem_attr[e][2] = 1;
    m.elem_attr[e][3] = type;
    // Attribute 4 is the element number, here the same as the row.
    m.elem_attr[e][4] = e;
    m.elem_flag[e][2] = selected;
    return e;
  }
  // Unit cube on nodes base+1..base+8, corners 1..4 counter-clockwise seen from 5..8.
  void cube_nodes(int base, double x0 = 0) {
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                            {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) node(base + k + 1, x0 + p[k][0], p[k][1], p[k][2]);
  }
  // The two builders use the same eight nodes and differ only in which face comes first, which
  // decides the sign of the volume.
  int cube(int b) { return elem({b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8}); }
  int cube_top_first(int b) { return elem({b + 5, b + 6, b + 7, b + 8, b + 1, b + 2, b + 3, b + 4}); }

  // Copies the list into a vector so that a test can compare all messages and their order at once.
  std::vector<std::string> messages() const {
    return {s.script.process_list.begin(), s.script.process_list.end()};
  }

  // Must be declared before the session, which is constructed with a reference to it.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ElementGeometryTest, CubeNumberedFromTheTopIsLeftHanded) {
  cube_nodes(0);
  int e = cube_top_first(0);
  // The unit cube gives -2, so the measure is twice the volume, with a minus sign for the
  // left-handed order.
  EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, e), -2.0);
  EXPECT_TRUE(is_left_handed(s.model, e));
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 3, 2, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{"左回転のソリッド要素が存在します"});
  EXPECT_FALSE(s.script.err_flag);  // a plain notice: the run goes on

  // From the panel (no script line) the notice is a message box.
  script::reset_for_run(s);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 0, 2, 1.0), -1.0);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"左回転のソリッド要素が存在します"});
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, AreaTotalRefusesShellsOnAnotherFace) {
  cube_nodes(0);
  elem({1, 2, 3, 4});
  elem({5, 6, 7, 8});
  // Face 2 is asked for, but shells have only face 1, so the total is refused with -1 and the
  // reason is also put in the result text.
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 4, 2, 2, 1.0), -1.0);
  EXPECT_EQ(s.elem.taiseki_hyouji, "面番号不適切");
  // The debugging line is listed first, so the refusal stays the error shown.
  EXPECT_EQ(messages(), (std::vector<std::string>{" men=2", "エラー　シェル要素は　面番号１に設定願います"}));
  EXPECT_EQ(s.status.error_box_text, "エラー　シェル要素は　面番号１に設定願います");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(ElementGeometryTest, EmptyModelLogsTheFaceNumberWithoutABox) {
  // With no elements the total is 0, not the -1 of a refusal.
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 0, 1, 1, 1.0), 0.0);
  EXPECT_EQ(messages(), std::vector<std::string>{" men=1"});
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_FALSE(s.app.stop_flag);

  // Elements, none marked: no line at all.
  script::reset_for_run(s);
  cube_nodes(0);
  // These two are left unselected, so no element takes part in the total.
  elem({1, 2, 3, 4}, 1, 1, false);
  elem({5, 6, 7, 8}, 1, 1, false);
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 0, 2, 1, 1.0), 0.0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, MarkingLeftHandedSolidsBySelectionMode) {
  cube_nodes(0);
  // All three share the same nodes, so only corner order and kind can tell them apart. The shell
  // is there to show whether a mode marks elements that are not solids.
  const int right = cube(0), left = cube_top_first(0), shell = elem({1, 2, 3, 4});
  std::string status;
  int shown_count = -1;
  s.elem.show_orientation_status = [&](std::string_view t, int n) {
    // The text is copied because the view is only sure to be valid during the call.
    status = t;
    shown_count = n;
  };
  // Modes 0, 5 and 1 leave only the left-handed cube marked. Mode 2 adds it to the marks, which
  // keeps the right-handed one. Mode -1 takes it off the marks. Modes -2 and -7 mark whatever is
  // not left-handed, so the shell gets a mark it did not have.
  struct Case {
    int mode;
    bool r, l, sh;
  } cases[] = {
      {0, false, true, false}, {5, false, true, false}, {2, true, true, false},
      {1, false, true, false}, {-1, true, false, false}, {-2, true, false, true},
      {-7, true, false, true},
  };
  for (const Case& c : cases) {
    // Marks before: the right-handed and the left-handed cube.
    s.model.elem_flag[right][1] = true;
    // Each call changes the marks, so they are set again for every mode.
    s.model.elem_flag[left][1] = true;
    s.model.elem_flag[shell][1] = false;
    s.sel.sel_mode = c.mode;
    commands::solid_uraomo_Select(s, 0, -1);
    EXPECT_EQ(s.model.elem_flag[right][1], c.r) << c.mode;
    EXPECT_EQ(s.model.elem_flag[left][1], c.l) << c.mode;
    EXPECT_EQ(s.model.elem_flag[shell][1], c.sh) << c.mode;
    EXPECT_EQ(s.sel.esel_count, int{c.r} + int{c.l} + int{c.sh}) << c.mode;
    EXPECT_EQ(shown_count, s.sel.esel_count);
    EXPECT_EQ(status, " 左回転を抽出");
  }
  // The right-handed choice marks the other solids.
  s.sel.sel_mode = 0;
  // The last argument picks the turn: 1 for right-handed, -1 for left-handed. The shell is not a
  // solid and stays unmarked.
  commands::solid_uraomo_Select(s, 0, 1);
  EXPECT_TRUE(s.model.elem_flag[right][1]);
  EXPECT_FALSE(s.model.elem_flag[left][1]);
  EXPECT_FALSE(s.model.elem_flag[shell][1]);
  EXPECT_EQ(status, " 右回転を抽出");
  // A second-order shell is never left-handed.
  s.model.elem_attr[left][3] = -1;
  EXPECT_FALSE(is_left_handed(s.model, left));
}

TEST_F(ElementGeometryTest, KindCheckOverBarsAndShells) {
  cube_nodes(0);
  // Two corners against four gives the range 2-4 in the message, which names the element at each
  // end.
  elem({1, 2});
  elem({1, 2, 3, 4});
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 100));
  const std::vector<std::string> expected{
      "エラー 要素タイプ混在   (All_Type) 構成節点数変動　最小-最大=2-要素番号1-4-要素番号2 ⑤を  "
      "-100(未処理) で回避可能(バー)(シェル) 混在"};
  EXPECT_EQ(messages(), expected);
  EXPECT_TRUE(s.script.err_flag);

  // Clears the first message and the error flag, so the count of one below belongs to the second
  // call.
  script::reset_for_run(s);
  s.app.eng_mode = true;
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 0));  // 0 is taken as 100
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "ERROR Elements has checked and operation has stopped due to error.  Mixing of  (All_Type)"
            " number of the elements nodes change  set 4th item to shell34 or solid68(Bar)(Shell)");
}

}  // namespace
}  // namespace kv::model
