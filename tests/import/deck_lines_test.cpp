// Header words, include names and data lines of ABAQUS, CalculiX and
// FrontISTR decks into the model store.
#include "import/deck_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "import/deck_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

struct DeckLines : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  DeckLines() { EXPECT_TRUE(test::small_store(s, 20, 100)); }
  const model::TNodeRow& node(int r) { return s.model.node_xyz[static_cast<std::size_t>(r)]; }
  const model::TElemNodeRow& slots(int r) { return s.model.elem_node[static_cast<std::size_t>(r)]; }
  const model::TElemAttrRow& attr(int r) { return s.model.elem_attr[static_cast<std::size_t>(r)]; }
};

// Blanks and tabs go and ASCII letters fold; both bytes of a double-byte
// character stay as they are, a trail byte that reads as a letter too.
TEST(CompressLine, BlanksGoLettersFoldDoubleByteCharactersStay) {
  struct Case {
    std::string line, want;
  } cases[] = {
      {" 1, 2.5E+3 ,\tX ", "1,2.5e+3,x"},
      {"*NODE, NSET=表A", "*node,nset=表a"},
      {"ア B", "アb"},
      {"AB \x83", "ab\x83"},
      {"", ""},
  };
  std::string out = "left over from a longer line";
  for (const Case& c : cases) {
    compress_to(out, c.line);
    EXPECT_EQ(out, c.want) << c.line;
    EXPECT_EQ(compressx(c.line), c.want) << c.line;
  }
}

TEST_F(DeckLines, ElementHeaders) {
  struct Case {
    const char* header;
    int code;
    bool solid;
  } cases[] = {
      {"*element,type=c3d8r,elset=eall", 8, true}, {"*element,type=c3d20r", 20, true},
      {"*element,type=s4r", 4, false},             {"*element,type=cpe6", 6, false},
      {"*element,type=b21", 2, false},             {"*element,type=c3d8,elset=s4", 4, true},
      {"*element,type=c3d10", 10, true},           {"*element,type=s3", 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(youso_setten_checkx(c.header), c.code) << c.header;
    EXPECT_EQ(solid_check_cal(s, c.header), c.solid) << c.header;
  }
  EXPECT_TRUE(s.deck.c3d20);

  struct Front {
    const char* header;
    int code;
    bool solid;
  } front[] = {{"!element,type=361,egrp=e1", 8, true},
               {"!ELEMENT, TYPE=362, EGRP=E1", 20, true},
               {"!element,type=781", 4, false},
               {"!element,type=641", 2, false},
               {"!element,type=342", 10, true},
               {"!element,type=999", 0, false}};
  for (const Front& c : front) {
    EXPECT_EQ(youso_setten_checkx(c.header), c.code) << c.header;
    EXPECT_EQ(solid_check_adv(c.header), c.solid) << c.header;
  }
  // Other dialects: a "d" with one or two digits after it, unless it stands in the last three characters.
  struct Other {
    const char* header;
    int code;
  } other[] = {{"element cd20 x", 20}, {"element cd4 xy", 4}, {"xd4 e", 4}, {"xd12e", 12},
               {"d8d10 a", 10},         {"element cd20", 0},   {"xd4", 0},  {"xd12", 0}};
  for (const Other& c : other) EXPECT_EQ(youso_setten_checkx(c.header), c.code) << c.header;
}

TEST_F(DeckLines, IncludeNames) {
  EXPECT_EQ(Input_file_front_check("C:\\work\\deck.inp", "*INCLUDE, INPUT=Mesh Part.inp"), "C:\\work\\meshpart.inp");
  EXPECT_EQ(Input_file_front_check("C:\\work\\deck.inp", "*include,input=a.inp,x=1,input=b.inp"), "C:\\work\\b.inp");
  EXPECT_EQ(Input_file_front_check("C:\\work\\deck.inp", "!NODE, INPUT=nodes.txt, X"), "C:\\work\\nodes.txt");
  EXPECT_EQ(Input_file_front_check("C:\\work\\deck.inp", "*include"), "*");
  // An absolute name is taken as it is.
  EXPECT_EQ(Input_file_front_check("C:\\work\\deck.inp", "*INCLUDE, INPUT=D:\\lib\\Mesh.inp"), "d:\\lib\\mesh.inp");
  EXPECT_EQ(Input_file_front_check("C:\\work\\deck.inp", "*INCLUDE, INPUT=/lib/Mesh.inp"), "/lib/mesh.inp");
}

TEST_F(DeckLines, NodeLines) {
  struct Case {
    const char* line;
    int rows;
    double x, y, z;
  } cases[] = {{"5,1.5-3,2,3", 1, 0.0015, 2, 3}, {"6,1,2", 2, 1, 2, 0},         {"7,,2,3", 3, 0, 2, 3},
               {"8,1", 4, 1, 0, 0},               {"9, 1.0e1 ,\t2,3,4,5", 5, 10, 2, 3}, {"10,+1,-2.5E+1,.5", 6, 1, -25, 0.5},
               // A number alone is a node at the origin: missing coordinates are 0.
               {"11", 7, 0, 0, 0},                {"12,", 8, 0, 0, 0},                 {"", 8, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(set_nodex(s, c.line), LineRead::Ok) << c.line;
    ASSERT_EQ(s.model.node_count, c.rows) << c.line;
    const auto& p = node(c.rows);
    EXPECT_DOUBLE_EQ(p[1], c.x) << c.line;
    EXPECT_DOUBLE_EQ(p[2], c.y) << c.line;
    EXPECT_DOUBLE_EQ(p[3], c.z) << c.line;
  }
  EXPECT_EQ(s.model.node_index[5], 1);
  EXPECT_EQ(s.model.node_num[5], 9);
  EXPECT_EQ(s.model.node_index[11], 7);
  // Node numbers in node lines never take the element offset.
  s.deck.import_node_offset = 1000;
  EXPECT_EQ(set_nodex(s, "3,0.0,1.0,2.0"), LineRead::Ok);
  EXPECT_EQ(s.model.node_num[9], 3);
}

TEST_F(DeckLines, ElementLines) {
  struct Case {
    std::string line;
    int fields, rows;
  } cases[] = {{"7,1,2,3,4", 4, 1}, {"7,1", 1, 1}, {"8,1,2,3,4,5,6,7,8,9,10", 10, 2},
               {"9,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", 15, 3}, {"10,1,2,3,4,", 4, 4}};
  for (const Case& c : cases) {
    int fields = -1;
    EXPECT_EQ(set_elemx(s, c.line, fields), LineRead::Ok) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
    EXPECT_EQ(s.model.elem_count, c.rows) << c.line;
  }
  EXPECT_EQ(slots(1), (model::TElemNodeRow{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(attr(1)[1], 1);
  EXPECT_EQ(attr(1)[4], 7);
  EXPECT_EQ(attr(2)[1], -1);  // ten nodes: marked like a solid tetrahedron
  EXPECT_EQ(slots(3)[10], 10);
  EXPECT_EQ(attr(4)[4], 10);

  // A continuation line adds after the nodes given; none past the slots.
  int fields = 0;
  set_elemx(s, "11,1,2,3,4,5,6,7,8", fields);
  EXPECT_EQ(set_elem2x(s, "9,10", fields, fields), LineRead::Ok);
  EXPECT_EQ(fields, 2);
  EXPECT_EQ(slots(5)[9], 9);
  EXPECT_EQ(slots(5)[10], 10);
  EXPECT_EQ(attr(5)[1], -1);
  const auto before = slots(5);
  EXPECT_EQ(set_elem2x(s, "1,2,3,4,5", 15, fields), LineRead::Ok);
  EXPECT_EQ(fields, 5);
  EXPECT_EQ(slots(5), before);

  s.deck.import_node_offset = 1000;
  set_elemx(s, "3,1,2,3", fields);
  EXPECT_EQ(slots(6)[3], 1003);
}

TEST_F(DeckLines, NumbersThatDoNotConvertStoreNothing) {
  int fields = 0;
  for (const char* line : {"x,1,2,3", "5,1.2.3,2,3", "5,abc,1,2", "5,1e400,0,0", "5,0,-1e5000000000,0", "5,0,0,inf"})
    EXPECT_EQ(set_nodex(s, line), LineRead::BadNumber) << line;
  for (const char* line : {"7,1,a,3", "7.5,1,2,3", "7,1,,3"}) EXPECT_EQ(set_elemx(s, line, fields), LineRead::BadNumber) << line;
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(DeckLines, NodeLimitsAreRefusedNeverIndexed) {
  for (std::string line : {"0,1,2,3", "-4,1,2,3", "100,1,2,3", "2147483647,1,2,3"}) {
    s.app.stop_flag = false;
    ui.notices.clear();
    EXPECT_EQ(set_nodex(s, line), LineRead::Ok);
    EXPECT_TRUE(s.app.stop_flag) << line;
    ASSERT_EQ(ui.notices.size(), 1u) << line;
    EXPECT_EQ(ui.notices[0], "節点番号が上限超です 上限= 100  節点番号=" + line.substr(0, line.find(','))) << line;
  }
  EXPECT_EQ(s.model.node_count, 0);
  // At the capacity: one message; a further line shows nothing.
  s.app.stop_flag = false;
  ui.notices.clear();
  s.model.node_count = 20;
  set_nodex(s, "1,0,0,0");
  set_nodex(s, "2,0,0,0");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"節点数が上限超です 　上限= 20"});
  EXPECT_EQ(s.model.node_count, 20);
}

TEST_F(DeckLines, ElementLimits) {
  int fields = 0;
  s.model.elem_count = 20;
  set_elemx(s, "1,1,2,3", fields);
  set_elemx(s, "2,1,2,3", fields);
  EXPECT_EQ(fields, 3);
  EXPECT_EQ(s.model.elem_count, 20);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"要素総数が　上限 20 を超えました　　　要素読込中･･･"});

  // A number above the face rows: the row stays, without its number.
  s.app.stop_flag = false;
  ui.notices.clear();
  s.model.elem_count = 0;
  set_elemx(s, "81,1,2,3,4", fields);
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_NE(attr(1)[4], 81);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"エラー　要素番号が　上限 80 を超えました  要素番号=81"});
}

}  // namespace
}  // namespace kv::import

namespace kv::import {
namespace {

// The lines of a gmsh-written deck, fed as the ABAQUS/CalculiX reader feeds
// them: compressed, "**" lines skipped, one continuation line when the first
// line gives fewer nodes than the kind has.
struct Fed {
  int nodes = 0, elements = 0;
  std::vector<int> twenty;  // node fields per element of a twenty-node block
};
Fed feed(Session& s, const std::string& text) {
  Fed out;
  enum { None, Nodes, Elems } block = None;
  int code = 0;
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') lines.push_back(line), line.clear();
    else if (c != '\r') line.push_back(c);
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string L = compressx(lines[k]);
    if (L.rfind("**", 0) == 0) continue;
    if (!L.empty() && L[0] == '*') {
      block = L.rfind("*node", 0) == 0 ? Nodes : L.rfind("*element", 0) == 0 ? Elems : None;
      if (block == Elems) {
        code = youso_setten_checkx(L);
        solid_check_cal(s, L);
      }
      continue;
    }
    int fields = 0;
    if (block == Nodes) {
      EXPECT_EQ(set_nodex(s, L), LineRead::Ok);
    }
    if (block != Elems) continue;
    EXPECT_EQ(set_elemx(s, L, fields), LineRead::Ok);
    if (fields >= 1 && fields < code && k + 1 < lines.size()) {
      int more = 0;
      EXPECT_EQ(set_elem2x(s, compressx(lines[++k]), fields, more), LineRead::Ok);
      fields += more;
    }
    if (code == 20) out.twenty.push_back(fields);
  }
  out.nodes = s.model.node_count;
  out.elements = s.model.elem_count;
  return out;
}

TEST(DeckLinesGmsh, GmshDecksGiveTheCountsMeshioReads) {
  struct Case {
    const char* file;
    int nodes, elements, code;
  } cases[] = {{"box8.inp", 27, 8, 8}, {"box20.inp", 81, 8, 20}};  // meshio 5: hexahedron / hexahedron20
  for (const Case& c : cases) {
    platform::HeadlessUiHost ui;
    Session s{ui, "/tmp"};
    ASSERT_TRUE(test::small_store(s, 200, 1000));
    const Fed f = feed(s, test::read_all(std::string(KV_TEST_DATA) + "/import/" + c.file));
    EXPECT_EQ(f.nodes, c.nodes) << c.file;
    EXPECT_EQ(f.elements, c.elements) << c.file;
    if (c.code == 20) {
      EXPECT_EQ(f.twenty, std::vector<int>(8, 20));
      EXPECT_TRUE(s.deck.c3d20);
      EXPECT_NE(s.model.elem_node[1][10], 0);  // the continuation line filled slots 9 and 10
    }
  }
}

}  // namespace
}  // namespace kv::import
