/*
 * Checks where the information window's parts stand, how they look and how its state changes when
 * buttons are pushed. The layout tests fill an InfoView, pass it to info_geometry and read
 * rectangles by part name; the drag test feeds an InfoLayout a press, a move and a release in that
 * order. The look tests go through a Session: they set state on its InfoWindow part and on
 * s.bar.info, call one function and read the result back. Expected rectangles are written left,
 * top, width, height, with right() being left + width.
 */
#include "selection/info_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "model/waits.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_list.h"
#include "session/session.h"

namespace kv::selection {
namespace {

// Width is held to 500..1200 and height to at least 390, each on its own: 700x389 keeps its 700
// and gains one row, while 300x200 is raised on both sides. The last case sits exactly on the
// lower bounds and must come back unchanged.
TEST(InfoLayout, ResizeKeepsClientWithinBounds) {
  struct Case {
    int w, h, want_w, want_h;
  } cases[] = {{300, 200, 500, 390}, {1500, 800, 1200, 800}, {700, 389, 700, 390}, {500, 390, 500, 390}};
  for (const Case& c : cases)
    EXPECT_EQ(resize_client(c.w, c.h), (std::array<int, 2>{c.want_w, c.want_h})) << c.w << "x" << c.h;
}

// A drag starts only from a press at x >= 92 and y >= 70. The boundary then lands at pointer y +
// 1, held to 70..client_h - 70: with a height of 500, a move to 480 would give 481 and is cut to
// 430. Refused presses leave elem_top at its starting 240.
TEST(InfoLayout, DragKeepsElementListSeventyPixelsFromBothEdges) {
  struct Case {
    int press_x, press_y, move_y, client_h;
    bool drags;
    int top;
  } cases[] = {
      {100, 200, 300, 500, true, 301},  // pointer y + 1
      {100, 200, 10, 500, true, 70},    // never above 70
      {100, 200, 480, 500, true, 430},  // never closer than 70 to the bottom
      {100, 70, 150, 500, true, 151},   // a press at 70 drags
      {100, 69, 150, 500, false, 240},  // a press above 70 starts no drag
      {91, 200, 150, 500, false, 240},  // left of the node list: no drag
      {92, 200, 150, 500, true, 151},
  };
  for (const Case& c : cases) {
    InfoLayout l;
    info_mouse_down(l, c.press_x, c.press_y);
    EXPECT_EQ(info_mouse_move(l, c.move_y, c.client_h), c.drags) << c.press_x << "," << c.press_y;
    EXPECT_EQ(l.elem_top, c.top) << c.press_x << "," << c.press_y;
    info_mouse_up(l);
    // In the two clamped cases the top would stay at 70 or 430 even if the drag were still active,
    // so the false return is what proves the release there.
    EXPECT_FALSE(info_mouse_move(l, c.move_y + 5, c.client_h));  // released: moves do nothing
    EXPECT_EQ(l.elem_top, c.top);
  }
}

// The expected numbers belong to an InfoView with default sizes: a 900x460 client and the boundary
// at 240. The status bar takes 440..460, the element area 240..440, and the node area stops 2 px
// above the boundary, at 238.
TEST(InfoLayout, DesignedPlacesAtCreation) {
  InfoView v;
  v.node_pane = v.elem_pane = true;
  const InfoGeometry g = info_geometry(v);
  // The areas of 238 and 200: the lists and panes end 1 px above their
  // button rows (the node pane above the CSV button standing on its row).
  EXPECT_EQ(g.at("ListBox_NXYZ"), (Rect{92, 0, 422, 238 - 20}));
  EXPECT_EQ(g.at("ListBox_Elem"), (Rect{92, 240, 422, 200 - 20}));
  // The lists end at 92 + 422 = 514, where the panes begin. The panes stop at 899, one pixel short
  // of the client's right edge.
  EXPECT_EQ(g.at("Memo_NList"), (Rect{514, 0, 900 - 1 - 514, 238 - 34}));
  EXPECT_EQ(g.at("Memo_Elist"), (Rect{514, 240, 900 - 1 - 514, 200 - 20}));
  EXPECT_EQ(g.at("StatusBar1"), (Rect{0, 440, 900, 20}));
  EXPECT_EQ(g.at("ProgressBar1").left, 260);
  EXPECT_EQ(g.at("ProgressBar1").width, 340);
  EXPECT_EQ(g.at("ProgressBar1").height, g.at("teisi").height);
  // The strip: 88 wide (its captions whole at 8 points), its boxes 4 and 5 px apart, Graph-R 3 px below Panel10.
  EXPECT_EQ(g.at("Panel11").top, g.at("PaneL_KetaD").bottom() + 4);
  EXPECT_EQ(g.at("Panel_180360").top, g.at("Panel11").bottom() + 4);
  EXPECT_EQ(g.at("zahyou_p").top, g.at("Panel_180360").bottom() + 5);
  EXPECT_EQ(g.at("pcopy_graphr").top, g.at("Panel10").bottom() + 3);
  EXPECT_EQ(g.at("Panel10").width, 88);
  // The element side stands on the status bar.
  EXPECT_LT(g.at("Panel5").bottom(), 440);
  EXPECT_GT(g.at("Panel5").bottom(), 430);
  EXPECT_EQ(g.at("label1").bottom(), g.at("Panel5").top - 2);
  // Button rows 18 high, 1 px above each pane's bottom.
  EXPECT_EQ(g.at("Panel16"), (Rect{92, 238 - 19, 54, 18}));
  for (const char* h : {"Panel17", "Panel18", "Panel19"}) EXPECT_EQ(g.at(h).width, 24) << h;
  EXPECT_EQ(g.at("Panel20").right(), g.at("Panel25").right());
  EXPECT_EQ(g.at("pnode").top, 238 - 19);
  EXPECT_EQ(g.at("pnode").left, 514);
  EXPECT_EQ(g.at("pne").top, 440 - 19);
  EXPECT_EQ(g.at("Combo_nxyz").width, 70);
  EXPECT_EQ(g.at("pcopy_n").height, 16);
  EXPECT_EQ(g.at("pcopy_n").bottom(), g.at("px").bottom());
  EXPECT_EQ(g.at("pcopy_ncsv").bottom(), g.at("pcopy_n").top);
  EXPECT_EQ(g.at("Panel_jn").bottom(), g.at("px").bottom());
  EXPECT_EQ(g.at("Panel_JE").bottom(), g.at("pe").bottom());
  EXPECT_EQ(g.at("Panel_jn").height, 30);
  const Rect warn = g.at("panel_keikokun");
  // Two panel heights stay free between the warning's bottom and the button row.
  EXPECT_EQ(warn.top, g.at("pnode").top - 3 * warn.height);
  EXPECT_EQ(warn.left, g.at("pnode").left);
  EXPECT_EQ(warn.right(), g.at("pk").right());
  EXPECT_LE(g.at("post_koumoku_combo").right(), 899);
}

// The result toggle and the result item box take the widths their texts
// need ("Result", "UXYZ(ALL)" in English), never less than designed; the
// rest of the node row moves right and nothing in it lies on its neighbour.
TEST(InfoLayout, TheNodeRowMakesRoomForWiderTexts) {
  // Each width is the larger of the need and the designed value: needs of 20 and 60 stay at 30 and
  // 76, needs of 38 and 94 are taken as they are.
  struct Case {
    int pk_need, item_need, pk, item;
  } cases[] = {{0, 0, 30, 76}, {20, 60, 30, 76}, {38, 94, 38, 94}};
  for (const Case& c : cases) {
    InfoView v;
    v.pk_need = c.pk_need;
    v.item_need = c.item_need;
    const InfoGeometry g = info_geometry(v);
    EXPECT_EQ(g.at("pk").width, c.pk) << c.pk_need;
    EXPECT_EQ(g.at("post_koumoku_combo").width, c.item) << c.item_need;
    // Must be listed from left to right, because the loop compares each name with the one before
    // it. Touching edges are allowed.
    const char* const row[] = {"pnode", "px", "py", "pz", "pk", "pcopy_n", "Pnarabi", "Combo_nxyz", "post_koumoku_combo"};
    for (std::size_t k = 1; k < std::size(row); ++k)
      EXPECT_LE(g.at(row[k - 1]).right(), g.at(row[k]).left) << row[k] << " at need " << c.pk_need;
  }
}

// Without panes the lists run from 92 to 999. The node area ends at 301 - 2 = 299, and its list
// gives up 34 px instead of 20, since the pane's stacked copy buttons now stand below the list.
// The element list ends at 560, above a 20 px button strip and the 20 px status bar.
TEST(InfoLayout, HiddenPanesListsReachTheRightEdgeAndRowsFollowTheDrag) {
  InfoView v;
  v.client_width = 1000;
  v.client_height = 600;
  v.elem_top = 301;
  const InfoGeometry g = info_geometry(v);
  EXPECT_EQ(g.at("ListBox_NXYZ"), (Rect{92, 0, 1000 - 1 - 92, 299 - 34}));
  EXPECT_EQ(g.at("ListBox_Elem"), (Rect{92, 301, 1000 - 1 - 92, 600 - 20 - 301 - 20}));
  EXPECT_EQ(g.at("Memo_NList").right(), 999);
  EXPECT_EQ(g.at("Panel16").top, 299 - 19);
  EXPECT_EQ(g.at("pcopy_n").bottom(), 299 - 1);
  EXPECT_EQ(g.at("Panel21").top, 580 - 19);
  EXPECT_EQ(g.at("StatusBar1"), (Rect{0, 580, 1000, 20}));
}

// No button of a row stands on a row of a list or a pane, whatever the
// window's size, the dragged boundary and the panes shown.
TEST(InfoLayout, NoButtonStandsOnAListOrAPane) {
  const char* const areas[] = {"ListBox_NXYZ", "Memo_NList", "ListBox_Elem", "Memo_Elist"};
  const char* const buttons[] = {"Panel16", "Panel17", "Panel18",   "Panel19",    "Panel20",    "Panel21",
                                 "Panel22", "Panel23", "Panel24",   "Panel25",    "pnode",      "px",
                                 "py",      "pz",      "pk",        "pe",         "pr",         "pm",
                                 "pt",      "pne",     "pcopy_n",   "pcopy_ncsv", "pcopy_e",    "Pnarabi",
                                 "Combo_nxyz", "post_koumoku_combo"};
  // Covers the smallest client, the greatest width, and a boundary at 70, the highest a drag can
  // put it, which leaves the node side 68 px.
  struct Case {
    int w, h, elem_top;
    bool panes;
  } cases[] = {{900, 460, 240, false}, {900, 460, 240, true}, {500, 390, 240, true}, {1200, 800, 500, false}, {1000, 600, 70, true}};
  for (const Case& c : cases) {
    InfoView v;
    v.client_width = c.w;
    v.client_height = c.h;
    v.elem_top = c.elem_top;
    v.node_pane = v.elem_pane = c.panes;
    const InfoGeometry g = info_geometry(v);
    for (const char* a : areas)
      for (const char* b : buttons) {
        const Rect x = g.at(a), y = g.at(b);
        // The comparisons are strict, so parts that merely touch do not overlap: a list ending at
        // 218 passes with a button starting at 218 or 219.
        const bool overlap = x.left < y.right() && y.left < x.right() && x.top < y.bottom() && y.top < x.bottom();
        EXPECT_FALSE(overlap) << b << " on " << a << " at " << c.w << "x" << c.h << " top " << c.elem_top;
      }
  }
}

// For teisi_at 2 the middle is (240 + 440) / 2 = 340, less 8. The progress bar takes the same top.
// Setting prompt_elem moves the request panel down to the element side and 30 px further left.
TEST(InfoLayout, StopButtonAndRequestPanelPlaces) {
  InfoView v;
  v.teisi_at = 1;
  EXPECT_EQ(info_geometry(v).at("teisi").top, 120);
  v.teisi_at = 2;  // middle of the element pane (240..440), 8 px higher
  InfoGeometry g = info_geometry(v);
  EXPECT_EQ(g.at("teisi").top, 340 - 8);
  EXPECT_EQ(g.at("ProgressBar1").top, g.at("teisi").top);
  EXPECT_EQ(g.at("sentaku_sitei").top, 100);
  EXPECT_EQ(g.at("sentaku_sitei").left, 514 - 25);
  v.prompt_elem = true;
  g = info_geometry(v);
  EXPECT_EQ(g.at("sentaku_sitei").top, 350);
  EXPECT_EQ(g.at("sentaku_sitei").left, 514 - 55);
}

// The two tables are matched by position, so names must stand in the same order in both. The size
// check has to stop the test first, because ja is indexed with en's range.
TEST(InfoLayout, EnglishCaptionsCoverTheJapaneseOnes) {
  const auto en = info_captions(true), ja = info_captions(false);
  ASSERT_EQ(en.size(), ja.size());
  for (std::size_t k = 0; k < en.size(); ++k) EXPECT_EQ(en[k].first, ja[k].first);
  auto find = [](const auto& t, const std::string& n) {
    for (const auto& [k, v] : t)
      if (k == n) return v;
    return std::string("?");
  };
  EXPECT_EQ(find(en, "pm"), "Mat.");
  EXPECT_EQ(find(en, "Panel23"), "Mat");
  EXPECT_EQ(find(en, "Panel10"), "Re Display");
  EXPECT_EQ(find(ja, "Panel_jn2"), "一部表示");
}

// ui is declared before s because the session is built on it: members are destroyed in reverse
// order, so the host outlives the session.
class InfoLooksTest : public ::testing::Test {
 protected:
  InfoWindow& w() { return s.part<InfoWindow>(); }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// node_on[1] lights px and elem_on[4] lights pne, while header_n and header_e light Panel16 and
// Panel23. The look_* values choose the colours of the copy buttons. The neighbours left plain
// show that a single button lights up.
TEST_F(InfoLooksTest, ToggleHeaderAndExportLooks) {
  const int navy = model::RColor(0, 0, 115), green = model::RColor(0, 95, 0), white = model::RColor(255, 255, 255);
  const int node_plain = model::RColor(200, 230, 255), elem_plain = model::RColor(200, 255, 200);
  const int grey = model::RColor(128, 128, 128);
  s.model.post_panel_shown = true;
  w().node_on[1] = true;
  w().elem_on[4] = true;
  w().header_n = 1;
  w().header_e = 3;
  w().look_n = InfoWindow::Look::busy;
  w().look_ncsv = InfoWindow::Look::done;
  w().look_e = InfoWindow::Look::working;
  struct Case {
    const char* name;
    ButtonLook look;
  } cases[] = {
      {"px", {navy, white, true}},
      {"py", {node_plain, 0, false}},
      {"pne", {green, white, true}},
      {"pe", {elem_plain, 0, false}},
      {"Panel16", {navy, white, true}},
      {"Panel17", {node_plain, 0, false}},
      {"Panel20", {node_plain, 0, false}},
      {"Panel23", {green, white, true}},
      {"pcopy_n", {navy, model::RColor(0, 255, 255), true}},
      {"pcopy_ncsv", {node_plain, model::RColor(255, 0, 0), false}},
      {"pcopy_e", {model::RColor(50, 0, 0), white, true}},
      {"pcopy_graphr", {node_plain, grey, false}},
      {"Panel10", {model::RColor(255, 220, 220), 0, false}},
      {"panel_keikokun", {model::RColor(155, 10, 10), white, false}},
      {"Panel_je2", {0, white, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(info_look(s, c.name), c.look) << c.name;
  // A name added to this list must also get a background other than -1.
  for (const std::string& n : info_look_names()) EXPECT_NE(info_look(s, n).back, -1) << n;
  // The result header greys without the post-processing panel.
  s.model.post_panel_shown = false;
  EXPECT_EQ(info_look(s, "Panel20").text, grey);
  w().graphr_pressed = true;
  s.part<InfoWindow>().panel10_working = true;
  EXPECT_EQ(info_look(s, "pcopy_graphr"), (ButtonLook{navy, white, true}));
  EXPECT_EQ(info_look(s, "Panel10"), (ButtonLook{model::RColor(105, 50, 50), white, true}));
}

// Push_on with -1 touches the node side: header_n is cleared while header_e keeps its 2. With 2 it
// moves to the element side and the CSV button falls back to plain. Push_on_e2 counts from 1, so 3
// sets elem_on[2], and 0 clears the row.
TEST_F(InfoLooksTest, PushOnGivesWorkingLookAndShowsPane) {
  w().header_n = 3;
  w().header_e = 2;
  w().warning_shown = w().prompt_shown = true;
  Push_on(s, -1);
  EXPECT_EQ(w().look_ncsv, InfoWindow::Look::working);
  EXPECT_EQ(w().look_n, InfoWindow::Look::plain);
  EXPECT_TRUE(w().node_pane_shown);
  EXPECT_FALSE(w().elem_pane_shown);
  EXPECT_EQ(w().header_n, 0);
  EXPECT_EQ(w().header_e, 2);
  EXPECT_FALSE(w().warning_shown || w().prompt_shown);
  Push_on(s, 2);
  EXPECT_EQ(w().look_ncsv, InfoWindow::Look::plain);
  EXPECT_EQ(w().look_e, InfoWindow::Look::working);
  EXPECT_TRUE(w().elem_pane_shown);
  EXPECT_EQ(w().header_e, 0);
  Push_on_e2(s, 3);
  EXPECT_EQ(w().elem_on, (std::array<bool, 5>{false, false, true, false, false}));
  EXPECT_EQ(w().look_e, InfoWindow::Look::plain);
  Push_on_e2(s, 0);
  EXPECT_EQ(w().elem_on, (std::array<bool, 5>{}));
}

// The reset changes what is shown, not what was gathered: panes hide, looks turn plain and
// list_font returns to 0, but the lines, the pane text and panel_jn survive.
TEST_F(InfoLooksTest, ResetShowsListViewAndKeepsContents) {
  s.bar.info.node_lines = {"1,0,0,0"};
  s.bar.info.elem_lines = {"1,1,1,1,"};
  s.bar.info.list_font = 123;
  s.bar.info.panel_jn = true;
  w().node_pane.push_back("a");
  w().node_pane_shown = w().elem_pane_shown = true;
  w().look_n = InfoWindow::Look::done;
  w().look_e = InfoWindow::Look::busy;
  Form6_reset(s);
  EXPECT_FALSE(w().node_pane_shown || w().elem_pane_shown);
  EXPECT_EQ(w().look_n, InfoWindow::Look::plain);
  EXPECT_EQ(w().look_e, InfoWindow::Look::plain);
  EXPECT_EQ(s.bar.info.list_font, 0);
  EXPECT_TRUE(s.bar.info.panel10_shown);
  EXPECT_EQ(s.bar.info.node_lines.size(), 1u);
  EXPECT_EQ(s.bar.info.elem_lines.size(), 1u);
  EXPECT_EQ(w().node_pane.size(), 1u);
  EXPECT_TRUE(s.bar.info.panel_jn);
}

TEST_F(InfoLooksTest, WorkingLookHoldsThroughItsWaits) {
  std::vector<double> waits;
  std::vector<bool> working;
  int shown = 0;
  // The stub records the flag during the wait itself, which shows that it is raised before the
  // first wait; a check after the call could not tell.
  w().wait = [&](double t) {
    waits.push_back(t);
    working.push_back(s.part<InfoWindow>().panel10_working);
  };
  w().show_now = [&] { ++shown; };
  info_working_begin(s);
  EXPECT_EQ(waits, (std::vector<double>{0.1, 0.2}));
  EXPECT_EQ(working, (std::vector<bool>{true, true}));
  info_working_end(s);
  EXPECT_FALSE(s.part<InfoWindow>().panel10_working);
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace kv::selection
