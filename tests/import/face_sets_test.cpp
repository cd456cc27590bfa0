// Face-set entries of the deck readers: face labels, SURFACE data lines,
// whole element sets, and what a full entry list refuses.
#include "import/face_sets.h"

#include <gtest/gtest.h>

#include <string>

#include "import/deck_lines.h"
#include "import/import_sets.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

struct FaceSets : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ElemLookup lookup;
  FaceSets() {
    EXPECT_TRUE(test::small_store(s, 40, 100, 4));
    s.app.batch_mode = true;
    auto& m = s.model;
    // Element numbers 10..19 in rows 1..10; element 12 is row 3.
    for (int e = 1; e <= 10; ++e) m.elem_attr[static_cast<std::size_t>(e)] = {4, 1, 1, 1, e + 9};
    m.elem_count = 10;
    lookup.build(m);
    s.sets.set_count = 1;
    s.sets.set_name[1] = "eall";
    s.sets.set_kind[1] = 2;
    for (int r = 1; r <= 3; ++r) s.sets.set_member(1, static_cast<std::size_t>(r), true);
    m.face_set_count = 1;
  }
  double at(int p) const { return s.model.faceset_face[static_cast<std::size_t>(p)]; }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
};

TEST(FaceLabels, CompressAndLabels) {
  EXPECT_EQ(compressx(" *Surface , Name = Top"), "*surface,name=top");
  EXPECT_EQ(compressx(" \t \t"), "");
  struct Case {
    const char* label;
    double code;
  } cases[] = {{"s4", 0.04}, {"S1", 0.01}, {"p", 0}, {"s2s5", 0.05}, {"s7", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(define_men_calx_aba(c.label), c.code) << c.label;
}

TEST_F(FaceSets, SurfaceLines) {
  s.model.elem_attr[7][4] = 12;  // element 12 now in row 7 only
  s.model.elem_attr[3][4] = 30;
  lookup.build(s.model);
  s.model.faceset_face[3] = 9;  // stale entries past the list are overwritten
  EXPECT_EQ(set_facesetx(s, 0, "12,s3", lookup).count, 1);
  EXPECT_DOUBLE_EQ(at(1), 7.03);
  EXPECT_DOUBLE_EQ(at(2), 0);
  EXPECT_DOUBLE_EQ(at(3), 0);
  EXPECT_EQ(set_facesetx(s, 1, "eall,s1", lookup).count, 3);
  EXPECT_DOUBLE_EQ(at(2), 1.01);
  EXPECT_DOUBLE_EQ(at(4), 3.01);
  EXPECT_DOUBLE_EQ(at(5), 0);
  EXPECT_EQ(s.model.faceset_count[1], 4);
  // No label, an unknown label, an element or set the model does not hold.
  for (const char* line : {"12", "12,p2", "99,s2", "nothing,s2"}) {
    EXPECT_EQ(set_facesetx(s, 4, line, lookup).count, 0) << line;
    EXPECT_DOUBLE_EQ(at(5), 0) << line;
  }
  EXPECT_EQ(s.model.faceset_count[1], 4);
  EXPECT_TRUE(messages().empty());
}

TEST_F(FaceSets, WholeSets) {
  EXPECT_EQ(sum_of_men(s, "EALL", 5, 0.02).count, 3);
  EXPECT_DOUBLE_EQ(at(6), 1.02);
  EXPECT_DOUBLE_EQ(at(8), 3.02);
  EXPECT_EQ(sum_of_men(s, "none", 8, 0.02).count, 0);
}

TEST_F(FaceSets, FullListsWriteNothing) {
  // ne_capacity 40: entries stay at or below position 30.
  EXPECT_EQ(face_entries_fit(s, 30), app::ReadFault::None);
  // Each refusal is the line's fault, with nothing written.
  const FaceWrite full{0, app::ReadFault::Limit};
  auto same = [](const FaceWrite& a, const FaceWrite& b) { return a.count == b.count && a.fault == b.fault; };
  EXPECT_TRUE(same(set_facesetx(s, 28, "eall,s1", lookup), full));
  EXPECT_DOUBLE_EQ(at(29), 0);
  EXPECT_TRUE(same(sum_of_men(s, "eall", 28, 0), full));
  EXPECT_TRUE(same(set_men_front(s, 28, "10,1,11,2,12,3", lookup), full));
  EXPECT_DOUBLE_EQ(at(29), 0);
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(messages()[0], "ERROR EXCEED LIMITATION    LIMITATION of Surface Set Num. =40");
  EXPECT_TRUE(s.app.stop_flag);

  // The face-set table itself full: the set's own message.
  s.model.face_set_count = 5;
  EXPECT_TRUE(same(set_facesetx(s, 0, "12,s3", lookup), full));
  EXPECT_EQ(messages().back(), "エラー　要素面セット　要素総数が　上限を超えています  上限=4");
  EXPECT_DOUBLE_EQ(at(1), 0);
}

}  // namespace
}  // namespace kv::import
