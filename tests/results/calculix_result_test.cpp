// CalculiX results end to end: decks written here, run by ccx, and the
// result read through the one result entry, with steps, shells, heat
// results and the values the items give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "flows/result_read.h"
#include "formats/calculix/calculix_steps.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "results/value_setters.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCcx = "/usr/bin/ccx";

// What the test reads back from a .frd file itself: element records and
// the DISP blocks.
struct FrdFile {
  std::map<int, std::vector<int>> elements;
  std::vector<std::map<int, std::array<double, 3>>> disp;
};

// Goes through the file once, with two flags telling which block the current line is in. Records
// of other blocks, such as node coordinates or stresses, also begin with -1 but are passed over,
// since neither flag is set there.
FrdFile parse_frd(const fs::path& p) {
  FrdFile f;
  std::istringstream in(test::read_all(p));
  std::string line;
  bool in_elements = false, in_disp = false;
  int current = 0;
  while (std::getline(in, line)) {
    if (line.rfind("    3C", 0) == 0) in_elements = true;
    // Each DISP block opens a map of its own, so disp[0] belongs to step 1 and disp[2] to step 3.
    if (line.rfind(" -4  DISP", 0) == 0) in_disp = true, f.disp.emplace_back();
    if (line.rfind(" -3", 0) == 0) in_elements = in_disp = false;
    if (in_elements && line.rfind(" -1", 0) == 0) current = std::stoi(line.substr(3, 10));
    // Node numbers stand in fields of 10 after the 3-character key. They are appended to the
    // element of the last -1 line, so a 20-node record spread over several -2 lines comes out as
    // one list.
    if (in_elements && line.rfind(" -2", 0) == 0)
      for (std::size_t at = 3; at + 10 <= line.size(); at += 10) f.elements[current].push_back(std::stoi(line.substr(at, 10)));
    if (in_disp && line.rfind(" -1", 0) == 0)
      f.disp.back()[std::stoi(line.substr(3, 10))] = {std::stod(line.substr(13, 12)), std::stod(line.substr(25, 12)),
                                                      std::stod(line.substr(37, 12))};
  }
  return f;
}

// A grid of C3D8 (or DC3D8) bricks nx x ny x nz with element sizes h.
struct Brick {
  int nx, ny, nz;
  double hx, hy, hz;
  // Numbers start at 1 and run along x first, then y, then z: with nx = ny = 2, id(1, 1, 1) = 1 +
  // 1 + 3 + 9 = 14, the centre of a 2 x 2 x 2 box.
  int id(int i, int j, int k) const { return 1 + i + (nx + 1) * j + (nx + 1) * (ny + 1) * k; }
  std::string mesh(const char* type) const {
    std::ostringstream o;
    o.precision(17);
    o << "*NODE\n";
    for (int k = 0; k <= nz; ++k)
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) o << id(i, j, k) << "," << i * hx << "," << j * hy << "," << k * hz << "\n";
    o << "*ELEMENT,TYPE=" << type << ",ELSET=EALL\n";
    int e = 1;
    // The corners go round the lower face and then, in the same order, round the upper one, as an
    // 8-node brick requires; another order would twist the element or turn it inside out.
    for (int k = 0; k < nz; ++k)
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
          o << e++ << "," << id(i, j, k) << "," << id(i + 1, j, k) << "," << id(i + 1, j + 1, k) << "," << id(i, j + 1, k) << ","
            << id(i, j, k + 1) << "," << id(i + 1, j, k + 1) << "," << id(i + 1, j + 1, k + 1) << "," << id(i, j + 1, k + 1) << "\n";
    return o.str();
  }
};

// One material serves the stress, frequency and heat decks: the density is needed for the modes,
// the conductivity for the temperatures.
const char* kSteel = "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*DENSITY\n7.85e-9\n*CONDUCTIVITY\n50.\n";

struct CalculixRun : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  // Built from ui and the drive folder, so both must stay declared above it.
  Session s{ui, drive.path()};
  CalculixRun() {
    // Room for the decks' named sets (EALL, FIX, ...).
    EXPECT_TRUE(test::small_store(s, 5000, 20000, 8));
    s.app.eng_mode = true;
  }
  // Skipping here leaves out the whole test body, also for the stale-file test, which does not run
  // ccx itself.
  void SetUp() override {
    if (!fs::exists(kCcx)) GTEST_SKIP() << "no ccx installed";
  }
  // Writes r/<job>.inp, runs ccx on it and reads C:\r\<job>.frd.
  void run_and_read(const std::string& job, const std::string& deck) {
    test::drive_file(drive.path(), "r/" + job + ".inp", deck);
    const test::ProcessResult r = test::run_program(kCcx, {"-i", job}, drive / "r");
    // A failed ASSERT leaves only this helper and not the test that called it, so the checks there
    // still run, on a model into which nothing was read.
    ASSERT_TRUE(fs::exists(drive / "r" / (job + ".frd"))) << r.out << r.err;
    s.readers.result_file = "C:\\r\\" + job + ".frd";
    app::Read_Result(s);
  }
  int kind() const { return static_cast<int>(s.solver_pick.solver_code[10]); }
  // Results are stored by row, not by node number, so a node from a deck or .frd file has to be
  // turned into its row before a table is indexed.
  int row(int n) { return model::node_row(s.model, n); }
  // plot_value of node n for the item.
  double value(const std::string& item, int n) {
    // The item comes first: the numbers then found in plot_value are those of the item chosen at
    // that moment.
    set_post_item(s, item);
    n_atai_set(s, 6);
    return s.model.plot_value[static_cast<std::size_t>(row(n))];
  }
};

TEST_F(CalculixRun, BoxUnderPrescribedStretch) {
  const Brick b{2, 2, 2, 1, 1, 1};
  std::string deck = b.mesh("C3D8") + kSteel + "*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n*STEP\n*STATIC\n*BOUNDARY\n";
  // Every node is prescribed, the inner one too: no movement in x and y, and 0.001 per unit of
  // height in z. The strain is therefore the same throughout the box, and one set of stresses
  // holds for all 27 nodes.
  for (int k = 0; k <= 2; ++k)
    for (int j = 0; j <= 2; ++j)
      for (int i = 0; i <= 2; ++i)
        deck += std::to_string(b.id(i, j, k)) + ",1,2,0.\n" + std::to_string(b.id(i, j, k)) + ",3,3," + std::to_string(0.001 * k) + "\n";
  run_and_read("box", deck + "*NODE FILE\nU\n*EL FILE\nS\n*END STEP\n");
  EXPECT_EQ(kind(), 40);
  ASSERT_EQ(s.model.node_count, 27);
  EXPECT_EQ(s.model.elem_count, 8);
  EXPECT_EQ(s.post.iter_items, (std::vector<std::string>{"1"}));
  EXPECT_EQ(s.sel.post.post_items,
            (std::vector<std::string>{"SXX 1", "SYY 2", "SZZ 3", "SXY 4", "SYZ 5", "SZX 6", "MISES", "Principal-1", "Principal-2",
                                      "Principal-3", "UX", "UY", "UZ", "UXYZ(ALL)"}));
  // With the sides held, a strain of 0.001 gives 210000 x 0.7 / (1.3 x 0.4) x 0.001, about 282.7,
  // along z and 0.3 / 0.7 of that, about 121.15, across.
  for (int n = 1; n <= 27; ++n) {
    const auto r = static_cast<std::size_t>(row(n));
    EXPECT_DOUBLE_EQ(s.model.res_layer.at(r, 1, 1), 121.149) << n;
    EXPECT_DOUBLE_EQ(s.model.res_layer.at(r, 2, 1), 121.149) << n;
    EXPECT_DOUBLE_EQ(s.model.res_layer.at(r, 3, 1), 282.681) << n;
  }
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) EXPECT_DOUBLE_EQ(s.model.node_vec[static_cast<std::size_t>(row(b.id(i, j, 2)))][3], 0.002);
  // The two side stresses are equal and there is no shear, so Mises is just the difference 282.681
  // - 121.149 = 161.532, and the principal stresses are SZZ and the side stress.
  EXPECT_NEAR(value("MISES", 14), 161.532, 5e-4);
  // The Japanese item name must give the same value even while eng_mode is on.
  EXPECT_NEAR(value("ミーゼス", 14), 161.532, 5e-4);
  EXPECT_NEAR(value("Principal-1", 14), 282.681, 5e-4);
  EXPECT_NEAR(value("Principal-3", 14), 121.149, 5e-4);
  EXPECT_NEAR(value("SZZ 3", 14), 282.681, 1e-9);
  EXPECT_NEAR(value("UZ", 27), 0.002, 1e-12);
}

TEST_F(CalculixRun, SymmetricModesAreStepsOfTheirOwn) {
  const Brick b{2, 2, 12, 0.5, 0.5, 1};
  std::string deck = b.mesh("C3D8") + "*NSET,NSET=FIX\n";
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) deck += std::to_string(b.id(i, j, 0)) + "\n";
  deck += std::string(kSteel) + "*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n*BOUNDARY\nFIX,1,3\n";
  run_and_read("cant", deck + "*STEP\n*FREQUENCY\n4\n*NODE FILE\nU\n*END STEP\n");
  // The 1 x 1 section bends alike in x and y, so the modes come in pairs of equal frequency. Only
  // the leading number tells 001_6951.61 from 002_6951.61; matching steps by frequency alone would
  // merge them.
  EXPECT_EQ(s.post.iter_items, (std::vector<std::string>{"001_6951.61", "002_6951.61", "003_42660.48", "004_42660.48"}));
  EXPECT_EQ(s.post.e_step, "1");
  EXPECT_EQ(s.post.iter_before, 4);
  const FrdFile f = parse_frd(drive / "r" / "cant.frd");
  ASSERT_EQ(f.disp.size(), 4u);
  const int tip = b.id(2, 2, 12);
  const auto R = static_cast<std::size_t>(row(tip));
  // The last step is held after the read; step 3 is read again from its offset.
  for (std::size_t c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(s.model.node_vec[R][c + 1], f.disp[3].at(tip)[c]);
  data_set_Iter_CalculiX(s, 3);
  EXPECT_EQ(s.post.iter_before, 3);
  for (std::size_t c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(s.model.node_vec[R][c + 1], f.disp[2].at(tip)[c]);
  // The movie button from 1 to 4 every second step redraws steps 1 and 3.
  std::vector<std::array<double, 3>> shown;
  // Stands in for the drawing: each redraw notes the displacement of the tip held in the model at
  // that moment, which shows the steps loaded and their order.
  s.post.redraw_deformed = [&](Session& ss) {
    shown.push_back({ss.model.node_vec[R][1], ss.model.node_vec[R][2], ss.model.node_vec[R][3]});
  };
  s.post.e_star = "1", s.post.e_ends = "4", s.post.e_step = "2";
  D_PaneLClick(s);
  EXPECT_EQ(shown, (std::vector<std::array<double, 3>>{f.disp[0].at(tip), f.disp[2].at(tip)}));
}

TEST_F(CalculixRun, SteadyHeatIsATemperatureResult) {
  const Brick b{1, 1, 12, 1, 1, 1};
  std::string deck = b.mesh("DC3D8") + kSteel + "*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n*STEP\n*HEAT TRANSFER,STEADY STATE\n*BOUNDARY\n";
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      deck += std::to_string(b.id(i, j, 0)) + ",11,11,20.\n" + std::to_string(b.id(i, j, 12)) + ",11,11,100.\n";
  // Turned off before the read, because the item list checked below is expected with its Japanese
  // name.
  s.app.eng_mode = false;
  run_and_read("heat", deck + "*NODE FILE\nNT\n*END STEP\n");
  EXPECT_EQ(kind(), 41);
  EXPECT_EQ(s.sel.post.post_items, (std::vector<std::string>{"温度"}));
  EXPECT_FALSE(s.view_panel.deform_panel_shown);
  // Temperature runs evenly from 20 at z = 0 to 100 at z = 12, so at z = 3 it is 20 + 80 x 3 / 12
  // = 40. It is kept in column 4, after the three displacements.
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i) EXPECT_NEAR(s.model.node_vec[static_cast<std::size_t>(row(b.id(i, j, 3)))][4], 40, 1e-9);
}

TEST_F(CalculixRun, ExpandedShellsKeepTheirFacesAsLayers) {
  // A 2 x 2 plate of S8R on a 5 x 5 grid of points without the centres.
  auto id = [](int i, int j) { return 1 + i + 5 * j; };
  // Points with i and j both odd would be element centres, which an 8-node shell does not have.
  // Leaving out those 4 gives 21 nodes, still numbered as on the full grid.
  std::string deck = "*NODE\n";
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i)
      if (i % 2 == 0 || j % 2 == 0) deck += std::to_string(id(i, j)) + "," + std::to_string(i * 0.5) + "," + std::to_string(j * 0.5) + ",0.\n";
  deck += "*ELEMENT,TYPE=S8R,ELSET=EALL\n";
  int e = 1;
  for (int b = 0; b < 2; ++b)
    for (int a = 0; a < 2; ++a) {
      const int i = 2 * a, j = 2 * b;
      // The element number comes first, then four corners and four mid-side nodes. The line ends
      // at the node equal to id(i, j + 1); the element numbers 1 to 4 cannot be mistaken for it,
      // as its smallest value is 6.
      for (int n : {e++, id(i, j), id(i + 2, j), id(i + 2, j + 2), id(i, j + 2), id(i + 1, j), id(i + 2, j + 1), id(i + 1, j + 2), id(i, j + 1)})
        deck += std::to_string(n) + (n == id(i, j + 1) ? "\n" : ",");
    }
  deck += "*NSET,NSET=FIX\n" + std::to_string(id(0, 0)) + "," + std::to_string(id(0, 1)) + "," + std::to_string(id(0, 2)) + "," +
          std::to_string(id(0, 3)) + "," + std::to_string(id(0, 4)) + "\n";
  deck += std::string(kSteel) + "*SHELL SECTION,ELSET=EALL,MATERIAL=STEEL\n0.1\n*BOUNDARY\nFIX,1,6\n*STEP\n*STATIC\n*CLOAD\n" +
          std::to_string(id(4, 2)) + ",3,1.\n*NODE FILE\nU\n*EL FILE\nS\n*END STEP\n";
  run_and_read("plate", deck);
  ASSERT_EQ(s.model.elem_count, 4);
  const FrdFile f = parse_frd(drive / "r" / "plate.frd");
  auto& m = s.model;
  for (int el = 1; el <= 4; ++el) {
    // ccx writes each shell as a 20-node brick. Entries 0 to 3 and 4 to 7 of its record are the
    // corners of the two faces, and 12 to 15 the nodes halfway between them.
    const std::vector<int>& rec = f.elements.at(el);
    ASSERT_EQ(rec.size(), 20u);
    for (std::size_t q = 1; q <= 4; ++q) {
      // The model keeps three rows per shell, 4 elements apart: for element 2, row 2 has the
      // mid-surface, row 6 the first face and row 10 the second.
      EXPECT_EQ(m.elem_node[static_cast<std::size_t>(el)][q], rec[12 + q - 1]);
      EXPECT_EQ(m.elem_node[static_cast<std::size_t>(4 + el)][q], rec[q - 1]);
      EXPECT_EQ(m.elem_node[static_cast<std::size_t>(8 + el)][q], rec[4 + q - 1]);
      // Both faces are moved onto the mid-surface.
      const auto mid = m.node_xyz[static_cast<std::size_t>(row(rec[12 + q - 1]))];
      for (const int face : {rec[q - 1], rec[4 + q - 1]})
        for (std::size_t c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(m.node_xyz[static_cast<std::size_t>(row(face))][c], mid[c]);
    }
  }
  EXPECT_EQ(s.post.layer_result, 1);
  EXPECT_TRUE(s.post.layer_red);
  s.model.post_panel_shown = s.contour.side_shown = true;
  s.post.layer_index = -1;
  s.contour.side = "裏";
  // The shift is counted in rows: 4 leads from element 1 to row 5, where the first face of its
  // record is kept.
  EXPECT_EQ(define_e_shift_calculix(s), 4);
}

TEST_F(CalculixRun, StaleHeatFilesBesideAStressResultAreRefused) {
  test::drive_file(drive.path(), "h/model_s.inp", "*NODE\n1,0,0,0\n");
  test::drive_file(drive.path(), "h/model_s.frd", "    1C\n");
  test::drive_file(drive.path(), "h/model.msh", "!HEADER\n#_nodes_nodemax_elem      20      20      10\n!NODE\n");
  test::drive_file(drive.path(), "h/model_s.tmp", "C:\\h\\model.vis_psf.0001.inp,FrontISTR,\n0000011,\n");
  s.readers.result_file = "C:\\h\\model_s.frd";
  app::Read_Result(s);
  // The refusal has to come with this one notice and leave the model empty, with neither nodes nor
  // elements taken from the files.
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Input File is not correct"}));
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.model.elem_count, 0);
}

}  // namespace
}  // namespace kv::results

namespace kv::results {
namespace {

// The file's element order is not the deck's: each row takes the number
// its record names, beside the nodes of that record.
TEST_F(CalculixRun, EachElementKeepsTheNumberOfItsRecord) {
  const Brick b{2, 1, 1, 1, 1, 1};
  std::string mesh = b.mesh("C3D8");
  mesh.replace(mesh.find("\n1,") + 1, 1, "5");
  mesh.replace(mesh.find("\n2,") + 1, 1, "1");
  std::string deck = mesh + kSteel + "*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n*STEP\n*STATIC\n*BOUNDARY\n";
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 1; ++j) deck += std::to_string(b.id(0, j, k)) + ",1,3,0.\n" + std::to_string(b.id(2, j, k)) + ",1,1,0.01\n";
  run_and_read("order", deck + "*NODE FILE\nU\n*END STEP\n");
  const FrdFile f = parse_frd(drive / "r" / "order.frd");
  ASSERT_EQ(f.elements.size(), 2u);
  ASSERT_EQ(s.model.elem_count, 2);
  // Keyed by element number, so the order of the rows does not matter. Two rows with the same
  // number would leave one entry and fail the comparison, as would a number beside the wrong
  // nodes.
  std::map<int, std::vector<int>> got;
  for (std::size_t e = 1; e <= 2; ++e) {
    const auto& row = s.model.elem_node[e];
    // Nodes are stored from index 1, so the eight of a brick are entries 1 to 8 and entry 0 is
    // left out.
    got[s.model.elem_attr[e][4]] = std::vector<int>(row.begin() + 1, row.begin() + 9);
  }
  EXPECT_EQ(got, f.elements);
}

}  // namespace
}  // namespace kv::results
