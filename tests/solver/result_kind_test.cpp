// The result kind of a result file from its name, the solver choice and the
// case folders around it.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/waits.h"
#include "session/session.h"
#include "solver/result_kind.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

struct ResultKind : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
};

TEST_F(ResultKind, ByName) {
  // Endings match in either letter case. A plain .out is 11, or 1 when Nisa is chosen or the name
  // contains nisa; the _s and _neis names stay 11 even with Nisa. For .unv the name decides
  // nothing, only the solver choice.
  struct {
    const char* path;
    SolverRadio radio;
    int kind;
  } cases[] = {
      {"C:\\r\\a.vtk", SolverRadio::None, 70},   {"C:\\r\\a.mag", SolverRadio::None, 25},
      {"C:\\r\\a.T19", SolverRadio::None, 20},   {"C:\\r\\a.dat", SolverRadio::None, 30},
      {"C:\\r\\a.OUT", SolverRadio::None, 11},   {"C:\\r\\a.out", SolverRadio::Nisa, 1},
      {"C:\\r\\x_s.out", SolverRadio::Nisa, 11}, {"C:\\r\\anisa.out", SolverRadio::None, 1},
      {"C:\\r\\a_neih.out", SolverRadio::None, 12}, {"C:\\r\\MODEL_NEIS.OUT", SolverRadio::Nisa, 11},
      {"C:\\r\\a.frd", SolverRadio::None, 40},   {"C:\\r\\a.unv", SolverRadio::None, 0},
      {"C:\\r\\a.unv", SolverRadio::Blue, 70},   {"C:\\r\\a.unv", SolverRadio::Qlarin, 77},
      {"C:\\r\\a.inp", SolverRadio::None, 55},   {"C:\\r\\r.vis_psf.0001.inp", SolverRadio::None, 57},
      {"C:\\r\\a.xyz", SolverRadio::None, 0},
  };
  for (const auto& c : cases) {
    s.solver_pick.radio = c.radio;
    EXPECT_EQ(define_k10_f(s, c.path), c.kind) << c.path << " " << static_cast<int>(c.radio);
  }
  s.app.edition = Edition::QLarinMesh;
  // The last row left the solver choice at None, which gave 0 for the same name above, so the 77
  // comes from the edition alone.
  EXPECT_EQ(define_k10_f(s, "C:\\r\\a.unv"), 77);
}

TEST_F(ResultKind, FrontistrVariantByLettering) {
  const struct {
    // An .inp name does not tell the variant, so the lettering colour of the FrontISTR box does:
    // black 55, green 56, blue 57, red 58.
    int colour, kind;
  } cases[] = {{kBlack, 55}, {model::RColor(0, 128, 0), 56}, {model::RColor(0, 0, 255), 57}, {model::RColor(255, 0, 0), 58}};
  for (const auto& c : cases) {
    s.solver.e_front_font = c.colour;
    EXPECT_EQ(define_k10_f(s, "C:\\r\\a.inp"), c.kind);
  }
}

TEST_F(ResultKind, FileInsideACase) {
  // The constant folder marks a case. U and p have no ending to go by, so the folders above them
  // are searched for it.
  std::filesystem::create_directories(drive / "case" / "constant");
  std::filesystem::create_directories(drive / "case" / "100" / "deep");
  EXPECT_EQ(define_k10_f(s, "C:\\case\\100\\U"), 70);            // the case beside the folder's folder
  EXPECT_EQ(define_k10_f(s, "C:\\case\\100\\deep\\p"), 70);      // one level higher
  EXPECT_EQ(define_k10_f(s, "C:\\other\\100\\U"), 0);
  // Nothing of this path exists on the drive; its system\controlDict is enough.
  EXPECT_EQ(define_k10_f(s, "C:\\x\\system\\controlDict"), 70);
}

}  // namespace
}  // namespace kv::solver
