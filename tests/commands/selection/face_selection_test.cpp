/*
 * Checks how a face selection line is read, which face number it yields and which lines are
 * refused. Define_buf2x first splits the line into the script state; read_face_selection then
 * works from those tokens and from the elements selected at that moment, so both must be in place
 * before it is called. The last test goes through the command itself, where a refusal becomes a
 * message plus err_flag and a good line is passed on to the surface routine.
 */
#include "commands/selection/face_selection.h"

#include "commands/node/node_fixture.h"
#include "run/command_tables.h"

namespace kv::commands::test {
namespace {

struct FaceSelect : NodeFixture {
  // An element row with nodes 1..count selected by the script.
  void element(int count, bool selected = true) {
    auto& m = s.model;
    const int e = ++m.elem_count;
    auto& row = m.elem_node[static_cast<std::size_t>(e)];
    // The tests reset only elem_count, so this row may still hold an earlier case. Leftover nodes
    // in slots 5 to 8 would make a four-node element look like an eight-node one.
    row = {};
    for (int k = 1; k <= count; ++k) row[static_cast<std::size_t>(k)] = k;
    m.elem_flag[static_cast<std::size_t>(e)][2] = selected;
  }
  FaceSelection read(const std::string& text) {
    script::Define_buf2x(s, 3, text);
    return read_face_selection(s, 3);
  }
};

TEST_F(FaceSelect, FaceNumberModeAndKind) {
  // The sign tells the command: surface_marc_5 gives 1 for elements and -1 for nodes. The number
  // comes from the end of the word or from item 3, and a line without one gives 10. Marc numbers
  // are translated for solids, 5 to 1 and 2 to 4, but not for four-node elements.
  struct {
    int nodes;  // of the selected elements
    const char* line;
    int face;
  } cases[] = {
      {8, "要素選択,r,surface,2,sall", 2},
      {8, "要素選択,r,Surface,,sall", 10},
      {8, "節点選択,n,face_3,,seall", -3},
      {8, "node_sel,n,face6,seall", -6},
      {8, "要素選択,r,surface_marc_5,,sall", 1},
      {8, "節点選択,n,surface_marc_5,,seall", -1},
      {8, "要素選択,r,face_marc,2,sall", 4},   // a Marc number in item 3
      {8, "要素選択,r,surface,-10,sall", -10},
      {4, "要素選択,r,face4,,sall", 4},
      {4, "要素選択,r,face_marc_3,,sall", 3},  // edges keep their numbers
  };
  for (const auto& c : cases) {
    s.model.elem_count = 0;
    element(c.nodes);
    element(c.nodes);
    const FaceSelection f = read(c.line);
    EXPECT_EQ(f.error, "") << c.line;
    EXPECT_EQ(f.face, c.face) << c.line;
    // Eight-node elements allow faces 1 to 6, four-node ones edges 1 to 4.
    EXPECT_EQ(f.face_limit, c.nodes == 8 ? 6 : 4) << c.line;
  }
  read("節点選択,n,SURFACE,1,seall");
  // The kind word is rewritten in the token array itself, so code that reads line_tok afterwards
  // finds face whichever spelling was typed.
  EXPECT_EQ(s.script.line_tok[2], "face");
}

TEST_F(FaceSelect, Refusals) {
  // With no element selected the smallest and largest node counts keep their starting values 100
  // and -100, which then show in the message. Mixed node counts leave the face limit at 0, hence
  // the range 1 to 0 in the last case. Node lines report the number with its minus sign, as in -7.
  struct {
    std::vector<int> nodes;
    bool window;
    const char* line;
    const char* error;
  } cases[] = {
      {{8, 4}, false, "要素選択,r,surface,sall", "Select 8-node-Solid or 4-Node-Shell-Elements   Num_of_Elements_Nodes=(4_8)"},
      {{}, false, "要素選択,r,surface,sall", "Select 8-node-Solid or 4-Node-Shell-Elements   Num_of_Elements_Nodes=(100_-100)"},
      {{8}, false, "要素選択,r,surface,7,sall", "Face_Num.=7 not good.  Should be widthin 1 to 6.  Otherwise blank.(no setting)"},
      {{8}, false, "節点選択,n,surface,7,seall", "Face_Num.=-7 not good.  Should be widthin 1 to 6.  Otherwise blank.(no setting)"},
      {{4}, false, "要素選択,r,face5,sall", "Face_Num.=5 not good.  Should be widthin 1 to 4.  Otherwise blank.(no setting)"},
      {{8}, false, "節点選択,r,surface,2,seall", "set n to first input.  (Example) 節点選択,n,surface,2,seall,"},
      {{8}, false, "節点選択,n,surface,2,all", "write seall.  (Example) 節点選択,n,surface,2,seall,"},
      {{8}, true, "節点選択,n,surface,2,sall", "write seall.  (Example) 節点選択,n,surface,2,seall,"},
      {{8}, false, "要素選択,n,surface,2,sall", "set r to first input. (Example) 要素選択,r,surface,2,sall,"},
      {{8}, false, "要素選択,r,surface,2", "write sall.  (Example) 要素選択,r,surface,2,sall,"},
      {{8}, true, "要素選択,r,surface,2,seall", "write sall.  (Example) 要素選択,r,surface,2,sall,"},
      // The kind message replaces the keyword one, the face one both.
      {{8, 4}, false, "要素選択,r,surface,9", "Face_Num.=9 not good.  Should be widthin 1 to 0.  Otherwise blank.(no setting)"},
  };
  for (const auto& c : cases) {
    s.model.elem_count = 0;
    for (int n : c.nodes) element(n);
    // This flag decides whether sall passes in node mode: it is refused with the window shown and
    // accepted with it hidden.
    s.script.script_window_shown = c.window;
    EXPECT_EQ(read(c.line).error, c.error) << c.line;
  }
  // With the window hidden "sall" also does in node mode.
  s.model.elem_count = 0;
  element(8);
  s.script.script_window_shown = false;
  EXPECT_EQ(read("節点選択,n,surface,2,sall").error, "");
}

TEST_F(FaceSelect, TheCommandReportsItsRefusalOrCallsTheSurfaceRoutine) {
  element(8);
  element(4, false);  // not selected: does not count
  script::Define_buf2x(s, 3, "要素選択,r,surface,9,sall");
  script::run_handler(s, 3, script::Handler::Set_esel_face);
  EXPECT_EQ(last(), "Error Face_Num.=9 not good.  Should be widthin 1 to 6.  Otherwise blank.(no setting)");
  EXPECT_TRUE(s.script.err_flag);

  // The refusal above leaves err_flag set, so it is cleared by hand before the next line.
  s.script.err_flag = false;
  s.app.eng_mode = false;
  script::Define_buf2x(s, 3, "要素選択,n,surface,2,sall");
  Set_esel_face(s, 3);
  EXPECT_EQ(last(), "エラー 入力①は r として下さい (Example) 要素選択,r,surface,2,sall,");

  // The surface routine itself belongs to the element commands: here face 2
  // of the hexahedron, whose nodes have no rows.
  s.script.err_flag = false;
  script::Define_buf2x(s, 3, "節点選択,n,surface_2,,seall");
  Set_esel_face(s, 3);
  // Only the start of the message is compared. The report shows the face without the sign it
  // carries in node mode.
  EXPECT_EQ(last().rfind("Number of selected elements=1 Selected nodes=0    (I LARGE)  Select SurFace Number=2", 0), 0u) << last();
  EXPECT_FALSE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::commands::test
