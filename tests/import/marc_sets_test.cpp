// Marc set blocks: headers, node and element set lines with ranges and
// continuation marks, face set pairs, and the Marc deck test.
#include "formats/marc/marc_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import_sets.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Feeds single lines of Marc set blocks to the set parsers and checks which rows get marked or
// which face pairs are appended. The constructor fills 20 nodes and 20 elements and then builds
// the lookup from element numbers to rows; a test that renumbers elements must build it again. A
// header parser fills the entry after the last counted set, and the caller counts it in before
// passing member lines. The last test checks how a whole file is recognised as a Marc deck.
struct Marc : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  ElemLookup lookup;
  // Nodes and elements 1..20 numbered as their rows.
  Marc() {
    EXPECT_TRUE(test::small_store(s, 60, 100, 4));
    // Number and row agree, so the marked rows read as the numbers in the line. The elements only
    // need to exist; both ends are the same node.
    for (int n = 1; n <= 20; ++n) {
      test::add_node(s, n, n);
      test::add_elem(s, 2, {n, n});
    }
    lookup.build(s.model);
  }
  // A new set of the header, then its lines; the numbers marked.
  std::vector<int> set_of(const std::string& header, std::initializer_list<std::string> lines) {
    EXPECT_TRUE(set_Nename_set_marc(s, header));
    // The header has filled entry set_count + 1 but not counted it. The increment comes first so
    // that the kind is read from that entry and the lines go to it.
    const int kind = s.sets.set_kind[static_cast<std::size_t>(++s.sets.set_count)];
    for (const std::string& l : lines) EXPECT_EQ(set_Neset_marc(s, kind, l, lookup), LineRead::Ok) << l;
    std::vector<int> out;
    for (int r = 1; r <= 20; ++r)
      if (s.sets.member(s.sets.set_count, static_cast<std::size_t>(r))) out.push_back(r);
    return out;
  }
  std::vector<double> faces() const {
    std::vector<double> out;
    // The list starts at 1 and ends at the first 0, which no stored pair equals.
    for (std::size_t j = 1; s.model.faceset_face[j] != 0; ++j) out.push_back(s.model.faceset_face[j]);
    return out;
  }
};

// The name is the last word, after a blank or a comma: "top,x" gives x, and "define set" gives
// "set" with kind 0, neither nodes (1) nor elements (2). Upper case is kept in the name.
TEST_F(Marc, Headers) {
  struct Case {
    std::string line, name;
    int kind;
  } cases[] = {
      {"define element set eall", "eall", 2},
      {"DEFINE ELEMENT SET EALL", "EALL", 2},
      {"define node set top,x", "x", 1},
      {"define set", "set", 0},
  };
  for (const Case& c : cases) {
    // With the count back at zero, each header writes entry 1 again.
    s.sets.set_count = 0;
    ASSERT_TRUE(set_Nename_set_marc(s, c.line));
    EXPECT_EQ(s.sets.set_name[1], c.name) << c.line;
    EXPECT_EQ(s.sets.set_kind[1], c.kind) << c.line;
  }
  // The store holds four sets, so a fifth header is refused.
  s.sets.set_count = 4;
  EXPECT_FALSE(set_Nename_set_marc(s, "define node set full"));
  EXPECT_TRUE(set_facename_set_marc(s, "define face set skin"));
  EXPECT_EQ(s.model.faceset_name[1], "skin");
}

// Lines of one set add up, and numbers with no row are passed over: 18 to 25 marks 18, 19 and 20.
// A falling range such as 4 to 2 marks its two ends but not 3.
TEST_F(Marc, NodeAndElementSetLines) {
  struct Case {
    std::string header;
    std::vector<std::string> lines;
    std::vector<int> marked;
  } cases[] = {
      {"define node set a", {"1 2 3 c"}, {1, 2, 3}},
      {"define node set a", {"5 to 9"}, {5, 6, 7, 8, 9}},
      {"define element set a", {"   5   TO   7 c", "9,10"}, {5, 6, 7, 9, 10}},
      {"define node set a", {"1,2,3"}, {1, 2, 3}},
      {"define node set a", {"1,2,3,c,"}, {1, 2, 3}},
      {"define element set a", {"18 to 25", "0 99 to 200"}, {18, 19, 20}},
      {"define element set a", {"4 to 2", "12"}, {2, 4, 12}},
  };
  for (const Case& c : cases) {
    // Entry 1 is used again for each case. The exact comparison passes only if starting a set
    // drops the marks of the one before.
    s.sets.set_count = 0;
    EXPECT_TRUE(set_Nename_set_marc(s, c.header));
    const int kind = s.sets.set_kind[1];
    s.sets.set_count = 1;
    for (const std::string& l : c.lines) EXPECT_EQ(set_Neset_marc(s, kind, l, lookup), LineRead::Ok) << l;
    std::vector<int> out;
    for (int r = 1; r <= 20; ++r)
      if (s.sets.member(1, static_cast<std::size_t>(r))) out.push_back(r);
    EXPECT_EQ(out, c.marked) << c.lines.front();
  }
  // A range does not carry over to the next line.
  EXPECT_EQ(set_of("define node set b", {"3 to", "6"}), (std::vector<int>{3, 6}));
  EXPECT_EQ(set_Neset_marc(s, 1, "1 2x", lookup), LineRead::BadNumber);
}

// Numbers and rows are made to differ here, since the pairs must store the row: 12:3 becomes 1.03,
// as element 12 sits in row 1. Numbers 1 and 2 move to rows 12 and 13 so that no number occurs
// twice.
TEST_F(Marc, FaceSetLines) {
  // Element numbers 12 and 13 in rows 1 and 2.
  s.model.elem_attr[1][4] = 12;
  s.model.elem_attr[2][4] = 13;
  s.model.elem_attr[12][4] = 1;
  s.model.elem_attr[13][4] = 2;
  // The lookup still has the old numbers until it is built again.
  lookup.build(s.model);
  s.model.face_set_count = 1;
  // The result is the end of the whole face list, not the size of the set: 2, then 4, and 9 below
  // for a second set of five.
  EXPECT_EQ(set_faceset_marc(s, false, 0, "12:3 13:4", lookup), 2);
  EXPECT_EQ(faces(), (std::vector<double>{1.03, 2.04}));
  // With true, faces count from 0 in the deck and are stored one higher: 12:0 becomes 1.01 and
  // 13:5 becomes 2.06.
  EXPECT_EQ(set_faceset_marc(s, true, 2, "12:0,13:5,", lookup), 4);
  EXPECT_EQ(faces(), (std::vector<double>{1.03, 2.04, 1.01, 2.06}));
  EXPECT_EQ(s.model.faceset_count[1], 4);
  // Elements 10..14 are in rows 10, 2, 11, 1, 14: the range fills 11, 12, 13.
  s.model.face_set_count = 2;
  EXPECT_EQ(set_faceset_marc(s, false, 0, "10:3 to 14:3 c", lookup), 9);
  // The two written ends of the range come first, then the elements between them: 10.03, 14.03,
  // then rows 11, 1 and 2.
  EXPECT_EQ(faces(), (std::vector<double>{1.03, 2.04, 1.01, 2.06, 10.03, 14.03, 11.03, 1.03, 2.03}));
  EXPECT_EQ(s.model.faceset_count[2], 5);
  // The list may not reach the capacity less 10, ranges counted.
  EXPECT_EQ(set_faceset_marc(s, false, 0, "1:1 to 45:1", lookup), kFaceListFull);
  // The range is refused as a whole, so the list still has the nine pairs from before.
  EXPECT_EQ(faces().size(), 9u);
  EXPECT_EQ(set_faceset_marc(s, false, 0, "12:x", lookup), kBadNumberResult);
}

TEST_F(Marc, DeckCheck) {
  const std::string deck = "title box\nsizing 0 8 27\nalloc 20\nelements 7\nsolver\n8 0\nend\n";
  std::string indented;
  // Puts a blank after each newline; the one before the first line is added where b.dat is
  // written. Its keywords are those of a.dat, only not in the first column, and that alone must
  // make the check fail.
  for (char c : deck) indented += c == '\n' ? std::string("\n ") : std::string(1, c);
  test::write_all(dir / "a.dat", deck);
  test::write_all(dir / "b.dat", " " + indented);
  test::write_all(dir / "c.dat", "TITLE\nSIZING\nALLOC\nELEMENTS\n");
  test::write_all(dir / "d.dat", std::string(25, '\n') + "sizing\nalloc\nelements\nsolver\n");
  EXPECT_TRUE(check_Marc(s, (dir / "a.dat").string()));
  EXPECT_FALSE(check_Marc(s, (dir / "b.dat").string()));
  EXPECT_FALSE(check_Marc(s, (dir / "c.dat").string()));  // three of the words
  EXPECT_FALSE(check_Marc(s, (dir / "d.dat").string()));  // after line 25
  EXPECT_FALSE(check_Marc(s, (dir / "none.dat").string()));
}

}  // namespace
}  // namespace kv::import
