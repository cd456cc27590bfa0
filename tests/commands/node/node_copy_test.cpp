// The node copy over number ranges.
#include "commands/node/node_copy.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"
#include "main_window/main_window_state.h"
#include "support/one_core.h"

namespace kv::commands::test {
namespace {

// Runs the copy of a number range through Set_Node_Copy. The count in these lines includes the
// source layer, so a count of 3 makes two new ones.
struct RangeCopy : NodeFixture {
  void copy(const std::string& text) { line(text, Set_Node_Copy); }
  // Nodes 1..n at (k, 2k, 0).
  void row(int n) {
    // y is twice x, so a copy that mixed up the two axes would be noticed.
    for (int k = 1; k <= n; ++k) put(k, k, 2 * k, 0);
  }
  // Looks a script variable up by name in a table that counts from 1. A missing name fails the
  // test and gives 0, so the caller can go on.
  double var(const std::string& name) {
    const auto& st = s.script;
    for (int e = 1; e <= st.hensuu_count; ++e)
      if (st.hensuu_name[static_cast<std::size_t>(e)] == name) return st.hensuu_value[static_cast<std::size_t>(e)];
    ADD_FAILURE() << "no variable " << name;
    return 0;
  }
};

using A3 = std::array<double, 3>;

TEST_F(RangeCopy, IncrementsPerLayer) {
  row(10);
  // Plain numbers are increments per layer: x grows by 5 in numbers 101 to 110 and by 10 in 201 to
  // 210.
  copy("nodecopy,3,100,1,10,1,5,0,0");
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(at(100 + k), (A3{k + 5.0, 2.0 * k, 0})) << k;
    EXPECT_EQ(at(200 + k), (A3{k + 10.0, 2.0 * k, 0})) << k;
  }
  EXPECT_EQ(s.model.node_count, 30);
  EXPECT_EQ(last().rfind("Node copy  =3  Node Number 1 to 10 Step=1　Add=100　 Add at (xyz)=(5, 0, 0) (X,Y,Z) Add (Coordinate set to ", 0), 0u)
      << last();
  EXPECT_EQ(last().substr(last().size() - 9), " (Global)");
}

TEST_F(RangeCopy, AutomaticNumberingAfterTheLargestNumber) {
  row(7);
  put(50, 0, 0, 0);
  // The highest number is 50 and not 7. The first layer repeats the sources unmoved as 51 to 53
  // and the second is moved as 54 to 56; the two variables give the ends of the last layer.
  copy("nodecopy,2,auto,5,7,1,1,0,0,,first,last");
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(at(51 + k), at(5 + k));
    EXPECT_EQ(at(54 + k)[0], at(5 + k)[0] + 1);
  }
  EXPECT_EQ(var("first"), 54);
  EXPECT_EQ(var("last"), 56);
  EXPECT_NE(last().find("  Temporary-1 first=54  Temporary-2 last=56"), std::string::npos) << last();
}

TEST_F(RangeCopy, LetterForms) {
  put(1, 1, 2, 3);
  // The m keeps x, and y goes from 2 to 10 in four steps of 2 while z goes from 3 to 20 in four
  // steps of 4.25.
  copy("nodecopy,5,10,1,1,1,m,10,20");  // targets of the last layer
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(at(1 + 10 * c), (A3{1, 2.0 + 2 * c, 3 + 4.25 * c})) << c;
  copy("nodecopy,2,100,1,1,1,i,5,0");  // mirrored at y = 5 and z = 0
  EXPECT_EQ(at(101), (A3{1, 8, -3}));
  // The total of 4 is spread over two steps of 2, so z is 3 + 2 = 5 and then 7.
  copy("nodecopy,3,200,1,1,1,k,k,4");  // total increment at the last layer
  EXPECT_EQ(at(201), (A3{1, 2, 5}));
  EXPECT_EQ(at(401), (A3{1, 2, 7}));
  ASSERT_FALSE(s.script.err_flag) << last();
}

TEST_F(RangeCopy, GradedLetterForm) {
  put(1, 0, 0, 0);
  copy("nodecopy,5,1,1,1,1,k,k,15,2");  // first step / last step = 2
  ASSERT_FALSE(s.script.err_flag) << last();
  const double z[] = {0, at(2)[2], at(3)[2], at(4)[2], at(5)[2]};
  EXPECT_NEAR(z[4], 15, 1e-12);
  EXPECT_NEAR((z[1] - z[0]) / (z[4] - z[3]), 2, 1e-12);
  // The same numbers are written again, now with four equal steps of 3.75, so node 3 lies at 7.5.
  copy("nodecopy,5,1,1,1,1,k,k,15");  // no ratio: uniform
  EXPECT_NEAR(at(3)[2], 7.5, 1e-12);
}

TEST_F(RangeCopy, MoveInPlaceAndOverwrite) {
  row(3);
  // A count of 1 with number increment 0 moves the sources themselves and adds no row.
  copy("nodecopy,1,0,1,3,1,0,0,1");
  EXPECT_EQ(at(2), (A3{2, 4, 1}));
  EXPECT_EQ(s.model.node_count, 3);
  copy("nodecopy,2,1,1,1,1,0,0,5");  // node 2 exists: moved in its row
  EXPECT_EQ(at(2), (A3{1, 2, 6}));
  EXPECT_EQ(model::node_row(s.model, 2), 2);
  EXPECT_EQ(s.model.node_count, 3);
}

TEST_F(RangeCopy, MissingNumbersAreSkippedButNotAllOfThem) {
  put(1, 0, 0, 0);
  put(5, 4, 0, 0);
  // Only 1 and 5 exist in the range, so two copies are added to the two nodes. The range 6 to 9
  // below holds no node at all, and that is an error.
  copy("nodecopy,2,100,1,5,1,0,1,0");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.model.node_count, 4);
  copy("nodecopy,2,100,6,9,1,0,1,0");
  EXPECT_EQ(last(), "Error Error node 6 to 9 step=1 does not exist.");
  EXPECT_EQ(s.model.node_count, 4);
}

TEST_F(RangeCopy, SourceAndCounterVariables) {
  put(1, 1, 2, 3);
  put(2, 2, 4, 6);
  copy("nodecopy,2,10,1,2,1,m,ysel*2,zsel");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(11), (A3{1, 4, 3}));
  EXPECT_EQ(at(12), (A3{2, 8, 6}));
  // Source variables in the line also have to leave this flag set to 1.
  EXPECT_EQ(s.script.func_use, 1);
  // The counter is 1 for the source layer, so node 1 itself moves to y = 10 and the copies follow
  // at 20 and 30. The 0 is a target here and brings z from 3 down to 0.
  copy("nodecopy,3,100,1,1,1,m,kais*10,0");  // the source layer is recomputed too
  EXPECT_EQ(at(1), (A3{1, 10, 0}));
  EXPECT_EQ(at(101), (A3{1, 20, 0}));
  EXPECT_EQ(at(201), (A3{1, 30, 0}));
  copy("nodecopy,2,300,1,1,1,xsel+1,ysel,zsel");  // all three named: targets
  EXPECT_EQ(at(301), (A3{2, 10, 0}));
  ASSERT_FALSE(s.script.err_flag) << last();
}

TEST_F(RangeCopy, Cylindrical) {
  line("cyl,0,0,0,0,0,0", Set_Entou_2);
  put(1, 10, 0, 0);
  // The increments are radius, angle and axial coordinate. The second copy is turned by 180
  // degrees to x = -10 and raised by 2.
  copy("nodecopy,3,100,1,1,1,0,90,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(at(101)[0], 0, 1e-12);
  EXPECT_NEAR(at(101)[1], 10, 1e-12);
  EXPECT_NEAR(at(201)[0], -10, 1e-12);
  EXPECT_NEAR(at(201)[2], 2, 1e-12);
  // The mirror letter i is refused in this system in both lines; where it stands decides which
  // message appears.
  copy("nodecopy,2,300,1,1,1,m,i,180");
  EXPECT_EQ(last(), "ERROR ERROR X-Y-Z Additions are wrong");
  s.script.err_flag = false;
  s.status.error_box_shown = false;
  copy("nodecopy,2,300,1,1,1,10,i,i");
  EXPECT_EQ(last(), "ERROR ERROR Symmetry copy is not acceptable");
}

TEST_F(RangeCopy, SphericalRadius) {
  line("球座標,0,0,0", Set_kyuu);
  put(1, 3, 4, 0);
  // The radius goes from 5 through 27.5 to 50, so the copies are the source point times 5.5 and
  // times 10.
  copy("nodecopy,3,10,1,1,1,50,m,m");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(at(11)[0], 3 * 27.5 / 5, 1e-12);
  EXPECT_NEAR(at(21)[1], 4 * 50 / 5.0, 1e-12);
  put(2, 0, 0, 0);
  copy("nodecopy,2,100,2,2,1,50,m,m");
  EXPECT_EQ(last(), "Error: the node lies on the centre of the spherical system and cannot be handled.");
  EXPECT_EQ(s.model.node_count, 4);
}

TEST_F(RangeCopy, ElementsBetweenTheLayers) {
  row(3);
  copy("nodecopy,3,10,1,3,1,0,0,1,,,,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  // Three nodes across three layers enclose 2 * 2 = 4 elements.
  EXPECT_EQ(s.model.elem_count, 4);
}

TEST_F(RangeCopy, LimitsGiveBackTheNewRows) {
  row(10);
  // Numbers 996 to 999 could be used, and 995 + 5 = 1000 stops the copy. The rows made so far are
  // given up and their index entries cleared, so 996 has no row afterwards.
  copy("nodecopy,2,995,1,10,1,0,0,1");  // 996..1000: 1000 is no number
  EXPECT_EQ(last(), "Error Node Number Exceed limitation 1000");
  EXPECT_EQ(s.model.node_count, 10);
  EXPECT_EQ(model::node_row(s.model, 996), 0);
  s.script.err_flag = false;
  s.status.error_box_shown = false;
  // Ten nodes and 5 * 10 new ones would make 60 rows, and reaching the limit of 60 is already
  // refused.
  copy("nodecopy,6,100,1,10,1,0,0,1");  // 50 more rows than the store holds
  EXPECT_EQ(last(), "Error Number of the Nodes Exceed limitation 60");
  EXPECT_EQ(s.model.node_count, 10);
}

// A copy long enough for its new rows' pages to be taken on the cores first
// writes every row as a short one does.
struct LongRangeCopy : RangeCopy {
  // The raised limits are set before Set_array allocates by them, and the test adds its nodes
  // afterwards.
  LongRangeCopy() {
    auto& k = s.model.caps;
    k.ne_capacity = 100000;
    k.node_num_max = 100000;
    k.data_capacity = 100000;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
};

TEST_F(LongRangeCopy, EveryNewRowIsWritten) {
  row(300);
  copy("nodecopy,300,300,1,300,1,0,0,1");  // 89,700 new rows, numbers 301..90000
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.model.node_count, 90000);
  // Mismatches are counted and checked once, so a broken copy does not report up to 90,000
  // separate failures.
  int wrong = 0;
  for (int c = 1; c <= 300; ++c)
    for (int k = 1; k <= 300; ++k) wrong += at(k + (c - 1) * 300) != (A3{1.0 * k, 2.0 * k, c - 1.0});
  EXPECT_EQ(wrong, 0);
}

// A plain copy of many rows is written on every core: the store it leaves
// (rows, their order, numbers, coordinates to the bit, the index), its
// message and its variables are those of the one walk the copy takes on a
// single core; copies the cores may not take (numbers already there, a
// coordinate that is no number) end as the walk ends them.
struct CopyOnCores {
  // Everything one run leaves behind, in a form that can be compared as a whole. Coordinates are
  // kept as raw 64-bit patterns, so a difference in the last bit counts, 0 and -0 differ, and a
  // value that is not a number can still equal itself.
  struct Result {
    int count = 0;
    std::vector<std::array<std::uint64_t, 5>> rows;  // number, x, y, z, column 0 bits
    std::vector<int> index;
    std::string message;
    bool error = false;
    double first = 0, last = 0;
    bool operator==(const Result&) const = default;
  };
  // Builds a session of its own for each call, so the two runs compared start from the same state.
  // The lines are carried out in order in that one session, which lets a first line prepare
  // numbers for the second.
  static Result run(const std::vector<std::string>& lines, bool one_core) {
    // The pin lasts as long as this object holds a value, so it covers the set-up and the copy and
    // is released before the result is collected.
    std::optional<kv::test::OneCore> pinned;
    if (one_core) pinned.emplace();
    platform::HeadlessUiHost ui;
    Session s{ui, "/tmp"};
    auto& k = s.model.caps;
    k.ne_capacity = 260000;
    k.node_num_max = 2000000;
    k.data_capacity = 100;
    k.face_limit = -400;
    k.set_capacity = 3;
    k.out_group_capacity = 3;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
    script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
    model::ModelStore& m = s.model;
    for (int n = 1; n <= 700; ++n) {
      const int r = ++m.node_count;
      // Most of these x and z values have no exact binary form, so adding increments in a
      // different way would show in the last bits.
      m.node_xyz[static_cast<std::size_t>(r)] = {0, n * 0.1, 2.0 * n, -1.0 / n, 0, 0, 0};
      m.node_num[static_cast<std::size_t>(r)] = n;
      model::set_node_index(m, n, r);
    }
    for (const std::string& t : lines) {
      script::Define_buf2x(s, 3, t);
      Set_Node_Copy(s, 3);
    }
    pinned.reset();
    Result out;
    out.count = m.node_count;
    for (int r = 1; r <= m.node_count; ++r) {
      const auto& p = m.node_xyz[static_cast<std::size_t>(r)];
      std::array<std::uint64_t, 5> row{static_cast<std::uint64_t>(m.node_num[static_cast<std::size_t>(r)])};
      // Entry 0 already holds the node number. Passes 0 to 2 copy columns 1 to 3 into entries 1 to
      // 3, and the last pass copies column 0 into entry 4.
      for (int c = 0; c < 4; ++c) std::memcpy(&row[static_cast<std::size_t>(c + 1)], &p[static_cast<std::size_t>(c == 3 ? 0 : c + 1)], 8);
      out.rows.push_back(row);
    }
    // The whole index is taken, so an entry left behind for a number without a node would also be
    // found.
    out.index.assign(m.node_index.begin(), m.node_index.end());
    const auto& l = s.script.process_list;
    out.message = l.empty() ? "" : l[l.size() - 1];
    out.error = s.script.err_flag;
    for (int e = 1; e <= s.script.hensuu_count; ++e) {
      const auto& name = s.script.hensuu_name[static_cast<std::size_t>(e)];
      // A variable that the copy did not define stays at 0 in the result.
      if (name == "first") out.first = s.script.hensuu_value[static_cast<std::size_t>(e)];
      if (name == "last") out.last = s.script.hensuu_value[static_cast<std::size_t>(e)];
    }
    return out;
  }
};

TEST(NodeCopyOnCores, TheStoreOfTheOneWalk) {
  // The sizes are chosen to pass 200,000 rows: 700 sources in 299 new layers make 209,300, and the
  // 350 odd sources in 599 new layers make 209,650.
  const std::vector<std::vector<std::string>> cases = {
      {"nodecopy,300,1000,1,700,1,0.5,0,1.25,,first,last"},                   // increments, 209,300 rows
      {"nodecopy,600,700,1,699,2,m,3,5,,first,last"},                           // letters, every other source
      {"nodecopy,300,auto,1,700,1,1,-2,0.1,,first,last"},                       // automatic numbers
      {"nodecopy,2,1000,1,700,1,0,0,1", "nodecopy,300,1000,1,700,1,1,0,0"},     // numbers 1001.. already there
      {"nodecopy,300,1000,1,700,1,1e307,0,0"},                                  // no number from the third layer on
  };
  for (const auto& lines : cases) {
    const CopyOnCores::Result cores = CopyOnCores::run(lines, false), one = CopyOnCores::run(lines, true);
    // A run that succeeds must really hold more than 200,000 rows. A run that ends in an error
    // gets 200,000 added, so it passes with the rows it still has.
    EXPECT_GT(cores.count + (cores.error ? 200000 : 0), 200000) << lines.back();
    EXPECT_EQ(cores.message, one.message) << lines.back();
    EXPECT_EQ(cores.error, one.error) << lines.back();
    EXPECT_EQ(cores.count, one.count) << lines.back();
    EXPECT_EQ(cores.first, one.first) << lines.back();
    EXPECT_EQ(cores.last, one.last) << lines.back();
    EXPECT_TRUE(cores.rows == one.rows) << lines.back();
    EXPECT_TRUE(cores.index == one.index) << lines.back();
  }
}

TEST_F(RangeCopy, Refusals) {
  row(3);
  // Among the range checks, 1 to 4 with step 2 fails because the distance 3 is not a multiple of
  // 2, and a range whose ends are equal takes no step of 2 either.
  struct Case {
    const char* text;
    const char* msg;
  } cases[] = {
      {"nodecopy,0,10,1,3,1,0,0,1", "Error Error quit node generation because first input is less than 0"},
      {"nodecopy,2,10,1,1,2,0,0,1", "Error Error 5th input is wrong.  cannot be step"},
      {"nodecopy,2,10,3,1,1,0,0,1", "Error Error value of the 3rd input must be smaller than 4th input. because step(5th input) is plus"},
      {"nodecopy,2,10,1,3,-1,0,0,1", "Error Error value of the 4th input must be smaller than 3rd input. because step(5th input) is minus"},
      {"nodecopy,2,10,1,4,2,0,0,1", "Error Error value of the 5th input is wrong.  cannot be divided by step"},
      {"nodecopy,2,10,1,3,1,m,k,1", "ERROR ERROR X-Y-Z Additions are wrong"},
      {"nodecopy,2,10,1,3,1,xsel,xmot,m", "error error. Use of both xmot and xsel is not acceptable"},
      {"nodecopy,2,10,1,3,1,i,xsel,1", "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl"},
      {"nodecopy,2,10,1,3,1,kais,0,1", "error error. Input item 6to7 must be m or k"},
      {"nodecopy,2,10,1,3,1,0,n,n", "Error Please set cylindrcal coordinate."},
      {"nodecopy,2,10,1,3,1,n,0,n", "Error illegurar use of n. Error Please set cylindrcal coordinate."},
  };
  for (const Case& c : cases) {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    copy(c.text);
    EXPECT_EQ(last(), c.msg) << c.text;
    EXPECT_TRUE(s.script.err_flag) << c.text;
  }
  // After all the refused lines the model still holds just the three source nodes.
  EXPECT_EQ(s.model.node_count, 3);
  s.script.err_flag = false;
  s.status.error_box_shown = false;
  // One copy with a number increment of 10 has nothing to make. It is reported in a message but
  // does not set the error flag, unlike the cases above.
  copy("nodecopy,1,10,1,3,1,0,0,1");
  EXPECT_EQ(last(), "Omit Copy process because copy number eq. to 1");
  EXPECT_FALSE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::commands::test
