/*
 * Checks when rev3478_faceset changes the face table. The steps share one store and build on the
 * table left before them, so their order matters.
 */
#include "model/faces.h"

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "support/floor_support.h"

namespace kv::model {
namespace {

class FacesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kv::test::small_store(m, 40, 120, 2, -160)); }

  ModelStore m;
  double solver_code = 0;  // the solver code 10 a run wrote
};

TEST_F(FacesTest, FaceTableResetAfterRun) {
  solver_code = 80;
  rev3478_faceset(m, solver_code);
  EXPECT_EQ(m.face_def, kFaceDefFluent);

  solver_code = 12;
  rev3478_faceset(m, solver_code);  // convention 0, another code: kept
  EXPECT_EQ(m.face_def, kFaceDefFluent);

  m.face_conv = true;
  rev3478_faceset(m, solver_code);
  EXPECT_EQ(m.face_def, kFaceDefStandard);

  m.face_conv = false;
  // Put back by hand: the last call left the standard table, and the check below would then pass
  // without a reset.
  m.face_def = kFaceDefFluent;
  solver_code = 30;
  rev3478_faceset(m, solver_code);
  EXPECT_EQ(m.face_def, kFaceDefStandard);
}

}  // namespace
}  // namespace kv::model
