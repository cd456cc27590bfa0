// Bad meshes through the script's file input, as a user runs them: a read
// that cannot give the model the file means is refused with a message and
// the model left as it was; repeated numbers keep the last definition.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/constraint_table.h"
#include "model/set_store.h"
#include "support/script_run.h"

namespace kv::script {
namespace {

// A script run of its own inside a test (several in one test).
struct OwnRun : test::ScriptRun {
  explicit OwnRun(bool english = true) : ScriptRun(english) {}
  void TestBody() override {}
};

bool said_in(const std::vector<std::string>& list, const std::string& text) {
  for (const auto& m : list)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

// One script line defines node 500 first: what a refused read leaves must be
// exactly that model.
const char* kBefore = "節点,500,5,6,7\n";

TEST(ImportFaults, AnElementOnAnUndefinedNodeRefusesTheRead) {
  struct Case {
    const char* file;
    const char* text;
    const char* input;  // the file input line's items after the name
  } cases[] = {
      {"bad.inp", "*NODE,NSET=N\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT,TYPE=S3,ELSET=E\n1,1,2,3\n2,1,3,9\n", ".inp"},
      // A Marc-like cut is not needed: a FrontISTR mesh names node 9 too.
      {"bad.msh", "!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,0,1\n!ELEMENT, TYPE=341, EGRP=E\n1,1,2,3,4\n2,1,2,3,9\n", ".msh,frontistr"},
      {"bad.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nCTRIA3,1,1,1,2,3\nCTRIA3,2,1,1,3,9\nENDDATA\n", ".nas"},
  };
  for (bool english : {true, false}) {
    for (const Case& c : cases) {
      OwnRun r(english);
      test::write_all(r.drive / c.file, c.text);
      const std::string name = std::string(c.file).substr(0, 3);
      EXPECT_EQ(r.run(std::string(kBefore) + "ファイル入力," + name + "," + c.input + "\nend\n"), 1) << c.file;
      const auto list = r.messages();
      EXPECT_TRUE(said_in(list, english ? "ERROR Element 2 uses node 9, which the file does not define."
                                        : "エラー 要素 2 の節点 9 がファイルに定義されていません。"))
          << c.file << " " << (list.empty() ? "" : list.back());
      // The model of before the read, nothing of the file.
      EXPECT_EQ(r.s.model.node_count, 1) << c.file;
      EXPECT_EQ(r.s.model.elem_count, 0) << c.file;
      EXPECT_EQ(r.s.sets.set_count, 0) << c.file;
      EXPECT_EQ(r.at(500), (std::array<double, 3>{5, 6, 7})) << c.file;
      EXPECT_EQ(r.at(1)[0], -1e300) << c.file;
    }
  }
}

// A node line with its number alone is a node at the origin (the test deck
// planestress3.inp writes its first node so).
TEST(ImportFaults, ANodeWithoutCoordinatesIsAtTheOrigin) {
  for (const char* input : {".inp", ".msh,frontistr"}) {
    OwnRun r;
    const bool inp = std::string(input) == ".inp";
    test::write_all(r.drive / (inp ? "m.inp" : "m.msh"),
                    inp ? "*NODE\n1\n2,1,0,0\n3,1,1\n*ELEMENT,TYPE=S3\n1,1,2,3\n"
                        : "!NODE\n1\n2,1,0,0\n3,1,1\n!ELEMENT, TYPE=741\n1,1,2,3,3\n");
    ASSERT_EQ(r.run(std::string("ファイル入力,m,") + input + "\nend\n"), 0) << input << " " << r.messages().back();
    EXPECT_EQ(r.s.model.node_count, 3) << input;
    EXPECT_EQ(r.at(1), (std::array<double, 3>{0, 0, 0})) << input;
    EXPECT_EQ(r.at(3), (std::array<double, 3>{1, 1, 0})) << input;
  }
}

// Repeated numbers: the last definition stands, one warning per kind names
// the first repeated number and how often it is defined; sets follow.
TEST(ImportFaults, RepeatedNumbersKeepTheLastDefinition) {
  struct Case {
    const char* file;
    const char* text;
    const char* input;
  } cases[] = {
      {"dup.inp",
       "*NODE,NSET=A\n1,0,0,0\n2,1,0,0\n1,9,9,9\n3,1,1,0\n4,0,1,0\n*ELEMENT,TYPE=S4,ELSET=E\n"
       "1,1,2,3,4\n1,4,3,2,1\n2,1,2,3,4\n",
       ".inp"},
      {"dup.nas",
       "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,1,,9.,9.,9.\nGRID,3,,1.,1.,0.\nGRID,4,,0.,1.,0.\n"
       "CQUAD4,1,1,1,2,3,4\nCQUAD4,1,1,4,3,2,1\nCQUAD4,2,1,1,2,3,4\nENDDATA\n",
       ".nas"},
  };
  for (bool english : {true, false}) {
    for (const Case& c : cases) {
      OwnRun r(english);
      test::write_all(r.drive / c.file, c.text);
      ASSERT_EQ(r.run(std::string("ファイル入力,dup,") + c.input + "\nend\n"), 0) << c.file << " " << r.messages().back();
      const auto list = r.messages();
      EXPECT_TRUE(said_in(list, english ? "WARNING Node 1 is defined 2 times: the last definition stands."
                                        : "警告 節点 1 が 2 回定義されています。最後の定義を使います。"))
          << c.file;
      EXPECT_TRUE(said_in(list, english ? "WARNING Element 1 is defined 2 times: the last definition stands."
                                        : "警告 要素 1 が 2 回定義されています。最後の定義を使います。"))
          << c.file;
      const auto& m = r.s.model;
      ASSERT_EQ(m.node_count, 4) << c.file;
      ASSERT_EQ(m.elem_count, 2) << c.file;
      std::vector<int> nums, elems;
      for (int k = 1; k <= 4; ++k) nums.push_back(m.node_num[static_cast<std::size_t>(k)]);
      for (int k = 1; k <= 2; ++k) elems.push_back(m.elem_attr[static_cast<std::size_t>(k)][4]);
      std::sort(nums.begin(), nums.end());
      std::sort(elems.begin(), elems.end());
      EXPECT_EQ(nums, (std::vector<int>{1, 2, 3, 4})) << c.file;
      EXPECT_EQ(elems, (std::vector<int>{1, 2})) << c.file;
      EXPECT_EQ(r.at(1), (std::array<double, 3>{9, 9, 9})) << c.file;
      // Element 1 is the second definition: 4, 3, 2, 1.
      for (int e = 1; e <= 2; ++e)
        if (m.elem_attr[static_cast<std::size_t>(e)][4] == 1) {
          EXPECT_EQ(m.elem_node[static_cast<std::size_t>(e)][1], 4) << c.file;
        }
      if (std::string(c.file) == "dup.inp") {
        // The node set holds each of its four nodes once, at its row.
        ASSERT_EQ(r.s.sets.set_count, 2);
        int members = 0;
        for (int k = 1; k <= 4; ++k) members += r.s.sets.member(1, static_cast<std::size_t>(k));
        EXPECT_EQ(members, 4);
      }
    }
  }
}

// Numbers on both sides of the 64-number words of the repeat check: only
// the number given twice is named, and a file without repeats says nothing.
TEST(ImportFaults, OnlyTheRepeatedNumberIsNamed) {
  struct Case {
    const char* nodes;
    int count;
    const char* warning;
  } cases[] = {
      {"63,0,0,0\n64,1,0,0\n128,0,1,0\n127,1,1,0\n128,2,2,0\n", 4, "WARNING Node 128 is defined 2 times: the last definition stands."},
      {"63,0,0,0\n64,1,0,0\n128,0,1,0\n127,1,1,0\n", 4, nullptr},
      {"64,0,0,0\n1,1,0,0\n64,0,1,0\n", 2, "WARNING Node 64 is defined 2 times: the last definition stands."},
  };
  for (const Case& c : cases) {
    OwnRun r;
    test::write_all(r.drive / "words.inp", std::string("*NODE\n") + c.nodes);
    ASSERT_EQ(r.run("ファイル入力,words,.inp\nend\n"), 0) << c.nodes << r.messages().back();
    EXPECT_EQ(r.s.model.node_count, c.count) << c.nodes;
    bool warned = false;
    for (const auto& m : r.messages()) warned = warned || m.find("is defined") != std::string::npos;
    EXPECT_EQ(warned, c.warning != nullptr) << c.nodes;
    if (c.warning) {
      EXPECT_TRUE(r.said(c.warning)) << c.nodes;
    }
  }
}

// A FrontISTR element repeated 200 times is one element.
TEST(ImportFaults, AnElementRepeatedManyTimesIsOne) {
  OwnRun r;
  std::string mesh = "!NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n!ELEMENT, TYPE=341\n";
  for (int k = 0; k < 200; ++k) mesh += "7,1,2,3,4\n";
  test::write_all(r.drive / "rep.msh", mesh);
  ASSERT_EQ(r.run("ファイル入力,rep,.msh,frontistr\nend\n"), 0) << r.messages().back();
  EXPECT_EQ(r.s.model.elem_count, 1);
  EXPECT_TRUE(r.said("WARNING Element 7 is defined 200 times: the last definition stands."));
}

TEST(ImportFaults, AMissingIncludeFileIsAnErrorNamingIt) {
  OwnRun r;
  test::write_all(r.drive / "main.inp", "*NODE\n1,0,0,0\n*INCLUDE,INPUT=gone.inp\n*NODE\n2,1,0,0\n");
  EXPECT_EQ(r.run("ファイル入力,main,.inp\nend\n"), 1);
  bool named = false;
  for (const auto& m : r.messages())
    named = named || (m.rfind("ERROR INCLUDE file ", 0) == 0 && m.find("gone.inp does not exist") != std::string::npos);
  EXPECT_TRUE(named) << r.messages().back();
  EXPECT_EQ(r.s.model.node_count, 0);  // the read ended at the include line: nothing of it is kept
}

// Node numbers the store cannot index end the run with the number named,
// in the terminal's list as in the log.
TEST(ImportFaults, NodeNumbersOutOfRangeAreNamed) {
  for (const char* num : {"7500", "2147483647", "-3"}) {
    OwnRun r;
    test::write_all(r.drive / "big.inp", std::string("*NODE\n1,0,0,0\n") + num + ",1,0,0\n");
    EXPECT_EQ(r.run("ファイル入力,big,.inp\nend\n"), 1) << num;
    EXPECT_TRUE(said_in(r.messages(), std::string("ERROR Node Number Exceed Limitation 7500  Node=") + num)) << num;
    EXPECT_NE(r.out.str().find(std::string("Node=") + num), std::string::npos) << num;
  }
}

// A boundary line may name its freedoms by a type word.
TEST(ImportFaults, BoundaryTypeWordsFixTheirFreedoms) {
  OwnRun r;
  test::write_all(r.drive / "bc.inp",
                  "*NODE\n10,0,0,0\n11,1,0,0\n12,2,0,0\n*BOUNDARY\n10, ENCASTRE\n11,PINNED\n12,XSYMM\n");
  ASSERT_EQ(r.run("ファイル入力,bc,.inp\nend\n"), 0) << r.messages().back();
  std::vector<std::pair<int, int>> got;
  for (const auto& e : r.s.model.constraints.entries) got.emplace_back(e.node, e.code);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{10, 1}, {10, 2}, {10, 3}, {11, 1}, {11, 2}, {11, 3}, {12, 1}}));
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

// A refused read takes back only what it added: the element set of an
// earlier import keeps all its members, also on rows the refused file's
// nodes had taken.
TEST(ImportFaults, ARefusedReadLeavesEarlierSetsWhole) {
  OwnRun r;
  std::string good = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT,TYPE=S3,ELSET=OLD\n";
  for (int e = 1; e <= 6; ++e) good += std::to_string(e) + ",1,2,3\n";
  test::write_all(r.drive / "good.inp", good);
  test::write_all(r.drive / "bad.inp", "*NODE,NSET=NEW\n10,0,0,1\n11,1,0,1\n12,1,1,1\n13,0,1,1\n*ELEMENT,TYPE=S3\n7,10,11,99\n");
  EXPECT_EQ(r.run("ファイル入力,good,.inp\nファイル入力,bad,.inp\nend\n"), 1);
  EXPECT_EQ(r.s.model.node_count, 4);
  EXPECT_EQ(r.s.model.elem_count, 6);
  ASSERT_EQ(r.s.sets.set_count, 1);
  EXPECT_EQ(r.s.sets.members(1, 1, 100), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

bool said_part(const std::vector<std::string>& list, const std::string& part) {
  for (const auto& m : list)
    if (m.find(part) != std::string::npos) return true;
  return false;
}

// A deck read into a model must not bring a second node or element of a
// number the model holds: the run stops naming the number and the file.
TEST(ImportFaults, NumbersTheModelHoldsAlreadyAreRefused) {
  const struct {
    const char* script;
    const char* said;
  } cases[] = {
      {"節点,1,5,6,7\nファイル入力,b,.inp\nend\n", "ERROR Node 1 of "},
      {"ファイル入力,a,.inp\nファイル入力,b,.inp\nend\n", "ERROR Node 1 of "},
      {"ファイル入力,c,.inp\nファイル入力,b,.inp\nend\n", "ERROR Element 1 of "},
  };
  for (const auto& c : cases) {
    OwnRun r;
    test::write_all(r.drive / "a.inp", "*NODE\n1,5,6,7\n");
    test::write_all(r.drive / "b.inp", "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT,TYPE=S3\n1,1,2,3\n");
    test::write_all(r.drive / "c.inp", "*NODE\n11,5,6,7\n12,1,0,0\n13,1,1,0\n*ELEMENT,TYPE=S3\n1,11,12,13\n");
    EXPECT_EQ(r.run(c.script), 1) << c.script;
    const auto list = r.messages();
    EXPECT_TRUE(said_part(list, c.said)) << c.script << " " << list.back();
    EXPECT_TRUE(said_part(list, "b.inp is in the model already: the file is not read.")) << c.script;
    // The model of before the refused read.
    EXPECT_EQ(r.at(1)[0] == -1e300 ? r.at(11) : r.at(1), (std::array<double, 3>{5, 6, 7})) << c.script;
    EXPECT_LE(r.s.model.elem_count, 1) << c.script;
    EXPECT_LE(r.s.model.node_count, 3) << c.script;
  }
}

// An element line must hold its type's nodes, none of them 0, and an
// element header must name its type; otherwise the run stops naming the
// file and the line, and nothing of the file is kept.
TEST(ImportFaults, ElementLinesHoldTheirTypesNodes) {
  const char* nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n";
  const struct {
    const char* elements;
    const char* said;
    const char* line;  // the element's first line, or the header
  } cases[] = {
      {"*ELEMENT,TYPE=C3D8\n1,1,2,3,4,5\n", "ERROR Element 1 of type C3D8 has 5 nodes, not 8. File ", "e.inp line 11"},
      {"*ELEMENT,TYPE=C3D8\n1,1,2,3,4,5\n2,1,2,3,4,5,6,7,8\n", "ERROR Element 1 of type C3D8 has 14 nodes, not 8. File ",
       "e.inp line 11"},
      {"*ELEMENT,TYPE=S4\n1,1,2,0,4\n", "ERROR Element 1 of type S4 names node 0. File ", "e.inp line 11"},
      {"*ELEMENT,TYPE=S4R\n1,1,2,3,4,5\n", "ERROR Element 1 of type S4R has 5 nodes, not 4. File ", "e.inp line 11"},
      {"*ELEMENT\n1,1,2,3\n", "ERROR *ELEMENT without TYPE=. File ", "e.inp line 10"},
      {"*ELEMENT, ELSET=E\n1,1,2,3\n", "ERROR *ELEMENT without TYPE=. File ", "e.inp line 10"},
  };
  for (const auto& c : cases) {
    OwnRun r;
    test::write_all(r.drive / "e.inp", std::string(nodes) + c.elements);
    EXPECT_EQ(r.run(std::string(kBefore) + "ファイル入力,e,.inp\nend\n"), 1) << c.elements;
    const auto list = r.messages();
    EXPECT_TRUE(said_part(list, c.said)) << c.elements << " " << list.back();
    EXPECT_TRUE(said_part(list, c.line)) << c.elements;
    EXPECT_EQ(r.s.model.node_count, 1) << c.elements;
    EXPECT_EQ(r.s.model.elem_count, 0) << c.elements;
  }
  // A twenty-node brick over three lines is one element of its 8 corners;
  // an element output line holds no elements.
  OwnRun r;
  test::write_all(r.drive / "e.inp", std::string(nodes) + "*ELEMENT,TYPE=C3D20,ELSET=E\n1,1,2,3,4,5,6,7,8,\n1,2,3,4,5,6,7,8,\n1,2,3,4\n"
                                                            "*ELEMENT OUTPUT\nS, E\n");
  ASSERT_EQ(r.run("ファイル入力,e,.inp\nend\n"), 0) << r.messages().back();
  ASSERT_EQ(r.s.model.elem_count, 1);
  const auto& row = r.s.model.elem_node[1];
  EXPECT_EQ(std::vector<int>(row.begin() + 1, row.end()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
}

// A file whose read stops midway leaves nothing of it, and says so.
TEST(ImportFaults, AHalfReadFileIsNotKept) {
  const struct {
    const char* file;
    const char* text;
    const char* input;
  } cases[] = {
      {"h.inp", "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT,TYPE=S3\n1,1,2,3\n*NODE\n4,x,0,0\n", ".inp"},
      {"h.msh", "!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n!ELEMENT, TYPE=231\n1,1,2,3\n!NODE\n4,x,0,0\n", ".msh,frontistr"},
      {"h.msh", "1\n0 1 2 3\n4\n0 0 0\n1 x 0\n0 1 0\n0 0 1\n", ".msh,adv"},
      {"h.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=S3\n1,1,2\n", ".inp"},
  };
  for (const auto& c : cases) {
    OwnRun r;
    test::write_all(r.drive / c.file, c.text);
    EXPECT_EQ(r.run(std::string(kBefore) + "ファイル入力,h," + c.input + "\nend\n"), 1) << c.file;
    const auto list = r.messages();
    EXPECT_TRUE(said_part(list, "stopped before the end of the file: nothing of it is kept.")) << c.file << " " << list.back();
    EXPECT_EQ(r.s.model.node_count, 1) << c.file;
    EXPECT_EQ(r.s.model.elem_count, 0) << c.file;
    EXPECT_EQ(r.at(500), (std::array<double, 3>{5, 6, 7})) << c.file;
  }
}

// An include that names a folder, a pipe or a device says what it names;
// a quoted include name keeps its blanks; the include name of a UTF-8 deck
// is found.
TEST(ImportFaults, IncludeNamesSayWhatTheyName) {
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"*INCLUDE,INPUT=sub", "sub is a folder, not a file"},
      {"*INCLUDE,INPUT=pipe.inp", "pipe.inp is not a regular file (a device or a pipe)"},
      {"*INCLUDE,INPUT=/dev/zero", "/dev/zero is not a regular file (a device or a pipe)"},
  };
  for (const auto& c : cases) {
    OwnRun r;
    std::filesystem::create_directories(r.drive / "sub");
    ASSERT_EQ(::mkfifo((r.drive / "pipe.inp").c_str(), 0600), 0);
    test::write_all(r.drive / "m.inp", std::string("*NODE\n1,0,0,0\n") + c.line + "\n");
    EXPECT_EQ(r.run("ファイル入力,m,.inp\nend\n"), 1) << c.line;
    const auto list = r.messages();
    EXPECT_TRUE(said_part(list, c.said)) << c.line << " " << list.back();
    EXPECT_TRUE(said_part(list, "m.inp line 3)")) << c.line;
    EXPECT_FALSE(said_part(list, "does not exist")) << c.line;
  }
  {
    OwnRun r;
    test::write_all(r.drive / "mesh part.inp", "*NODE\n2,1,0,0\n");
    test::write_all(r.drive / "m.inp", "*NODE\n1,0,0,0\n*INCLUDE, INPUT=\"mesh part.inp\"\n*NODE\n3,2,0,0\n");
    ASSERT_EQ(r.run("ファイル入力,m,.inp\nend\n"), 0) << r.messages().back();
    EXPECT_EQ(r.s.model.node_count, 3);
    EXPECT_EQ(r.at(2), (std::array<double, 3>{1, 0, 0}));
  }
  {
    OwnRun r;
    const auto u8 = [](const char8_t* t) { return std::string(reinterpret_cast<const char*>(t)); };
    test::write_all(r.drive / std::filesystem::path(u8"メッシュ.inp"), "*NODE\n2,1,0,0\n");
    test::write_all(r.drive / "m.inp", "*NODE\n1,0,0,0\n" + u8(u8"*INCLUDE,INPUT=メッシュ.inp") + "\n");
    ASSERT_EQ(r.run("ファイル入力,m,.inp\nend\n"), 0) << r.messages().back();
    EXPECT_EQ(r.at(2), (std::array<double, 3>{1, 0, 0}));
  }
}

// Fluid boundary blocks of CalculiX CFD decks are passed over with one note;
// the rest of the deck reads.
TEST(ImportFaults, FluidBoundaryBlocksArePassedOverWithOneNote) {
  OwnRun r;
  test::write_all(r.drive / "f.inp",
                  "*NODE,NSET=NALL\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
                  "*ELEMENT,TYPE=F3D8,ELSET=EALL\n1,1,2,3,4,5,6,7,8\n*BOUNDARYF\n1,S1,1,3,0.\n1,S2,1,1,1.\n"
                  "*BOUNDARY\n1,1,3\n*STEP\n*CFD\n*BOUNDARYF\n1,S3,2,2,1.\n*END STEP\n");
  ASSERT_EQ(r.run("ファイル入力,f,.inp\nend\n"), 0) << r.messages().back();
  EXPECT_EQ(r.s.model.node_count, 8);
  EXPECT_EQ(r.s.model.elem_count, 1);
  EXPECT_EQ(r.s.model.constraints.count(), 2);  // directions 1 and 3
  int notes = 0;
  for (const auto& m : r.messages()) notes += m.rfind("NOTE *BOUNDARYF blocks are not read. File ", 0) == 0;
  EXPECT_EQ(notes, 1);
  // The CFD deck of the CalculiX test suite, where installed.
  const std::filesystem::path suite = "/usr/share/doc/calculix-ccx-test/examples/test/cou2d_h.inp";
  if (!std::filesystem::exists(suite)) return;
  OwnRun c;
  std::filesystem::copy_file(suite, c.drive / "cou.inp");
  ASSERT_EQ(c.run("ファイル入力,cou,.inp\nend\n"), 0) << c.messages().back();
  EXPECT_GE(c.s.model.elem_count, 1);
}

}  // namespace
}  // namespace kv::script

