// The heat boundary sections: NEi Nastran faces, ties and ambient points of
// a generated boiler and of a casing without a design, NISA blocks and
// ANSYS loads; the section through the output plan, and gmsh reading a deck.
#include "heat/heat_boundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "heat/fin_design.h"
#include "output/save.h"
#include "script/output_plan.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

namespace fs = std::filesystem;

const std::string kVars =
    "nd4=0\nnp10=0\niuer=0\nsjyou_q=0\nskabu_q=0\nsk_kyori=2\nq_t_rh_vetch=40\nq_q_rh_vetch=5\nf_q_rh_vetch=5\n"
    "f_t_rh_vetch=30\ness=100000\nnb_h1=1\nnb_h2=433\nnb_h3=865\ndnaga1=0\n";

struct HeatBoundary : test::ScriptRun {
  BoilerData& b = s.heat.boiler;
  std::vector<std::string> lines;
  app::DeckLine sink = [this](std::string& t) {
    lines.push_back(t);
    return true;
  };
  HeatBoundary() : ScriptRun(false) {}

  // Script variables (the writers read them by name), then `more` lines.
  void vars(const std::string& more = "") { ASSERT_EQ(run_window(kVars + more + "end\n"), 0) << out.str(); }
  int count_prefix(const std::string& p) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(p); }));
  }
  bool has(const std::string& l) const { return std::find(lines.begin(), lines.end(), l) != lines.end(); }
  // CHBDYG id -> element row's first node, and CONV id -> ambient point.
  std::map<int, int> conv_points() const {
    std::map<int, int> r;
    for (const std::string& l : lines)
      if (l.starts_with("CONV,")) r[std::stoi(l.substr(5))] = std::stoi(l.substr(l.find(',', 5) + 1));
    return r;
  }
  std::vector<std::array<int, 4>> face_nodes() const {
    std::vector<std::array<int, 4>> r;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
      if (lines[k].starts_with("CHBDYG,")) {
        std::array<int, 4> n{};
        std::sscanf(lines[k + 1].c_str(), ",%d,%d,%d,%d", &n[0], &n[1], &n[2], &n[3]);
        r.push_back(n);
      }
    return r;
  }
};

// A generated boiler: the fin fixture of the fin commands (two pipes, one
// per water path, five section quads), ten fins with two rings per gap.
struct Boiler : HeatBoundary {
  static constexpr int N = 40, E = 5;
  Boiler() {
    s.heat.boiler_loaded = true;
    test::two_pipe_design(b, N, E);
    b.para_at(1, 1) = 100;  // fin x range -47..47
    b.para_at(25, 2) = 10;
    for (int j = 1; j <= E; ++j) b.rows[static_cast<std::size_t>(j)] = {1, 1, 100.0 + j};
    b.fin_tab[3000][3] = 10;  // gas velocity
    b.heat_tab[1][6] = 80, b.heat_tab[1][9] = 60;
    vars("ifmai=10\ntemae=0\nフィン作成,,1001,,100,5,10,5,3,2\n");
    // Fins 3..7 selected in output statement 1: node 1 of each fin's first element.
    s.output.out_count = 1;
    for (int f = 3; f <= 7; ++f) {
      const int e = b.fin_int[3000][2] + (f - 1) * E;
      const int n = s.model.elem_node[static_cast<std::size_t>(e)][1];
      s.model.out_elem_sel.set(static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(n)]), 1, true);
    }
  }
};

TEST_F(Boiler, FinsOfTheRegionAndPipeFaces) {
  const int elems = s.model.elem_count;
  Save_Dennetu_NEi(s, sink);
  const auto conv = conv_points();
  ASSERT_FALSE(conv.empty());
  EXPECT_EQ(conv.begin()->first, elems + 1);  // face ids from elem_count + 1
  EXPECT_EQ(count_prefix("CHBDYG,"), static_cast<int>(conv.size()));
  EXPECT_EQ(count_prefix("CHBDYG,"), static_cast<int>(face_nodes().size()));
  const int nmax = [&] {
    int v = 0;
    for (int i = 1; i <= s.model.node_count; ++i) v = std::max(v, s.model.node_num[static_cast<std::size_t>(i)]);
    return v;
  }();
  // Fin faces: the five quads of fins 3..7 only, fins 3 and 7 on the half points.
  const int fin0 = b.fin_int[3000][2];
  int fin_faces = 0;
  const auto faces = face_nodes();
  for (std::size_t k = 0; k < faces.size(); ++k) {
    const int id = elems + 1 + static_cast<int>(k);
    const int p = conv.at(id);
    // The fin faces come first: their points lie in Nmax - 2E .. Nmax - 1.
    if (p < nmax - 2 * E) break;
    ++fin_faces;
    const int fin = static_cast<int>(k) / E + 3;
    const int j = static_cast<int>(k) % E + 1;
    const int row = fin0 + (fin - 1) * E + (j - 1);
    EXPECT_EQ(faces[k][0], s.model.elem_node[static_cast<std::size_t>(row)][1]) << k;
    EXPECT_EQ(p, (fin == 3 || fin == 7) ? nmax - j - E : nmax - j) << k;
  }
  EXPECT_EQ(fin_faces, 5 * E);
  // Pipe faces: 288 per pipe, two faces per point, 144 points per pipe.
  const int pipe0 = fin0 + E * 10;
  std::map<int, int> per_point;
  int pipe_faces = 0;
  for (int e = pipe0; e < pipe0 + 2 * 288 && e <= elems; ++e) EXPECT_TRUE(s.model.elem_flag[static_cast<std::size_t>(e)][2]) << e;
  for (std::size_t k = static_cast<std::size_t>(fin_faces); k < faces.size(); ++k) {
    const int p = conv.at(elems + 1 + static_cast<int>(k));
    if (p < nmax - 2 * E - 2 * 144) break;
    ++pipe_faces;
    ++per_point[p];
  }
  EXPECT_EQ(pipe_faces, 2 * 288);
  EXPECT_EQ(per_point.size(), 2u * 144);
  for (const auto& [p, n] : per_point) EXPECT_EQ(n, 2) << p;
  // Every ambient point has its three cards; the counts agree.
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  EXPECT_EQ(count_prefix("PCONV,"), count_prefix("MAT4,"));
  EXPECT_EQ(count_prefix("PCONV,"), count_prefix("SPC,1,"));
  EXPECT_EQ(lines.front(), "$$ kabe_solid3=false kabe_solid4=false");
  EXPECT_EQ(lines[3], "$$$   j=1 NZ=3  j=2 NZ=7 $$$");
  // Pipe 1 of column 3 runs from its entry to its exit temperature.
  EXPECT_TRUE(has("$$$ dennnetu fin_Pipe $$$0.0000 nf1=51  pelem_16=288 1,1=80.000-60.000   0.0060"));
}

TEST_F(Boiler, SavedThroughThePlanWithTheRegionSelectedAtTheStatement) {
  const int step = s.sel.sel_rec.fin_node_step;
  const std::string first = std::to_string(1001 + 2 * step), last = std::to_string(1001 + 6 * step + N - 1);
  ASSERT_EQ(run_window("パラメータファイル名,_param.txt\n計算ソフト,nei-nastran,x.nas\n" + kVars +
                       "ifmai=10\ntemae=0\nフィン作成,,1001,,100,5,10,5,3,2\n節点選択,ｎ,n," + first + "," + last +
                       "\n伝熱条件出力\nend\n"),
            0)
      << out.str();
  const fs::path deck = drive / "x.nas";
  s.output.out_name[1] = deck.string();
  ASSERT_EQ(output::hozon_j(s), output::SaveResult::Saved) << out.str();
  const std::string text = test::read_all(deck);
  EXPECT_NE(text.find("$$$   j=1 NZ=3  j=2 NZ=7 $$$\r\n"), std::string::npos) << text.substr(0, 400);
  EXPECT_EQ(text.find(" 伝熱設定に不整合あり"), std::string::npos);
  EXPECT_TRUE(ui.notices.empty());
}

// A casing script without a design: 130 quads of material 10 and no wall.
struct Casing : HeatBoundary {
  Casing() { b.fin_tab[3000][3] = 10; }  // gas velocity: den2 = 0.005
  // The script variables, then the model (a script run starts a fresh one).
  void build(const std::string& more = "") {
    vars(more);
    for (int k = 0; k <= 130; ++k) test::add_node(s, 2 * k + 1, k, 0, 0), test::add_node(s, 2 * k + 2, k, 1, 0);
    for (int k = 0; k < 130; ++k) {
      const int e = test::add_elem(s, 4, {2 * k + 1, 2 * k + 3, 2 * k + 4, 2 * k + 2}, 1);
      s.model.elem_attr[static_cast<std::size_t>(e)][2] = 10;
    }
    test::add_elem(s, 4, {1, 3, 4, 2}, 1);  // the last row is never a tube face
  }
};

TEST_F(Casing, TubePointsWallCommentsAndCardFormats) {
  b.heat_factor[1][3] = 1e-10 / 0.086;
  b.para_at(26, 1) = 10;  // tube coefficients are used
  build("sk_kyori=0.9\nq_t_rh_vetch=2.5e10\n");
  Save_Dennetu_NEi(s, sink);
  const int nmax = 262;
  // No wall: C5 and C6 still written.
  EXPECT_TRUE(has("$$$ Sokumen-Real-4    NV1=1  NV2=1  NV3=1  NV4=1 $$$"));
  EXPECT_TRUE(has("$$$ Shoumen-Real-3    NV5=1  NV6=1  NV7=1  NV8=1 $$$  Sokumen kei=6")) << lines[5];
  // 130 tube faces on three points: 64, 64 and 2 faces.
  std::map<int, int> per_point;
  for (const auto& [id, p] : conv_points()) ++per_point[p];
  EXPECT_EQ(count_prefix("CHBDYG,"), 130);
  EXPECT_EQ(per_point, (std::map<int, int>{{nmax - 1, 64}, {nmax - 2, 64}, {nmax - 3, 2}}));
  EXPECT_EQ(conv_points().begin()->first, 132);
  EXPECT_TRUE(has("CONV,132," + std::to_string(nmax - 1) + ",,," + std::to_string(nmax - 1)));
  // "sk_kyori" 0.9 halves den2; card reals: 1e-10 is zero, 2.5e10 two exponent digits.
  EXPECT_TRUE(has("$$$$$ dennnetu kaisi 2 Kabe Sokumen $$$$$  den2=0.0025 den1=0.00333333333333333 sk_kyori=0.9")) << lines[7];
  EXPECT_TRUE(has("MAT4," + std::to_string(nmax - 1) + ",,,,0.000E+0"));
  EXPECT_TRUE(has("SPC,1," + std::to_string(nmax - 1) + ",1,2.50E+10"));
  // The head of a design without pipes: no factor row 0, coefficient 0.
  EXPECT_TRUE(has("MAT4," + std::to_string(nmax - 4) + ",,,,0.000E+0"));
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(Casing, TooFewDummyNodesIsOneNoticeAndTheDeckIsComplete) {
  build("ess=1\n");
  Save_Dennetu_NEi(s, sink);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_TRUE(ui.notices[0].starts_with("（設定点より上の個数が必須）ESS（ダミー節点）=1 伝熱設定点=")) << ui.notices[0];
  EXPECT_TRUE(lines.back().starts_with("$$$$")) << lines.back();
  EXPECT_EQ(count_prefix("CONV,"), 130);
}

TEST_F(Casing, WallRowsOutsideTheModelAreSkipped) {
  // Two fins give a side run of -3 rows: every side and front row computed
  // lies outside 1..elem_count and is neither read nor written.
  build("nd4=3\nnp10=3\n");
  s.model.elem_attr[131][1] = 3;
  Save_Dennetu_NEi(s, sink);
  EXPECT_EQ(count_prefix("CHBDYG,"), 130);
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  EXPECT_EQ(count_prefix("PCONV,"), count_prefix("SPC,1,"));
}

TEST_F(Casing, PipesWithoutRingRowsStillTakeTheirPoints) {
  build();
  b.count_a() = 1;
  s.sel.sel_rec.pipe_rings = 0;
  Save_Dennetu_NEi(s, sink);
  // Sixteen segments of one fin gap: 16 points with cards, no pipe face.
  EXPECT_EQ(count_prefix("CHBDYG,"), 130);
  EXPECT_EQ(count_prefix("PCONV,"), 16 + 3 + 1);
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
}

TEST_F(Casing, SavedThroughThePlanAndReadByGmsh) {
  // The casing saved in batch: the section follows the deck's other lines.
  std::string t = "パラメータファイル名,_param.txt\n計算ソフト,nei-nastran,x.nas\n" + kVars;
  for (int k = 0; k <= 3; ++k) t += "節点," + std::to_string(k + 1) + "," + std::to_string(k) + ",0,0\n";
  for (int k = 0; k <= 3; ++k) t += "節点," + std::to_string(k + 11) + "," + std::to_string(k) + ",1,0\n";
  t += "材料番号,10\n";
  for (int k = 1; k <= 3; ++k)
    t += "要素," + std::to_string(k) + "," + std::to_string(k + 1) + "," + std::to_string(k + 11) + "," + std::to_string(k + 10) + "\n";
  t += "材料番号,1\n要素,1,2,12,11\n出力,\"BEGIN BULK\"\n伝熱条件出力\nend\n";
  const fs::path deck = drive / "x.nas";
  ASSERT_EQ(run(t, {deck.string()}), 0) << out.str() << err.str();
  const std::string text = test::read_all(deck);
  EXPECT_NE(text.find("BEGIN BULK\r\n$$ kabe_solid3=false"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("CHBDYG,5,,AREA4,\r\n,1,2,12,11\r\n"), std::string::npos);
  EXPECT_NE(text.find("CONV,7,13,,,13\r\n"), std::string::npos) << text;

  if (!fs::exists("/usr/bin/gmsh")) GTEST_SKIP() << "no gmsh installed";
  // gmsh reads the nodes and quads of a deck carrying the section.
  std::string bulk = "BEGIN BULK\n";
  for (int k = 0; k <= 3; ++k) {
    bulk += "GRID," + std::to_string(k + 1) + ",," + std::to_string(k) + ".,0.,0.\n";
    bulk += "GRID," + std::to_string(k + 11) + ",," + std::to_string(k) + ".,1.,0.\n";
  }
  for (int k = 1; k <= 3; ++k)
    bulk += "CQUAD4," + std::to_string(k) + ",1," + std::to_string(k) + "," + std::to_string(k + 1) + "," + std::to_string(k + 11) + "," +
            std::to_string(k + 10) + "\n";
  std::string section = text.substr(text.find("$$ kabe"));
  std::string plain;
  for (char c : section)
    if (c != '\r') plain += c;
  test::write_all(drive / "g.nas", bulk + plain + "ENDDATA\n");
  const test::ProcessResult r = test::run_program("/usr/bin/gmsh", {"g.nas", "-save", "-format", "msh2", "-o", "g.msh"}, drive.path());
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string msh = test::read_all(drive / "g.msh");
  EXPECT_NE(msh.find("$Nodes\n8\n"), std::string::npos) << msh.substr(0, 200);
  EXPECT_NE(msh.find("$Elements\n3\n"), std::string::npos);
}

TEST_F(HeatBoundary, StainlessFrontFaceAndACapPointWithoutFaces) {
  vars("ttx2=10\nDhaba=20\nidou_reikyaku=0\ndnaga1=10\ndou_t3=1\nnz3=5\n");
  test::add_node(s, 1, 0, 30, 0);  // node 1 high above: a stainless casing
  test::add_node(s, 2, 0, -30, 0), test::add_node(s, 3, 1, -30, 0), test::add_node(s, 4, 1, -30, 1), test::add_node(s, 5, 0, -30, 1);
  test::add_elem(s, 4, {2, 3, 4, 5}, 3);
  test::add_elem(s, 4, {2, 3, 4, 5}, 26);  // a cap inside zlo..zhi
  Save_Dennetu_NEi(s, sink);
  EXPECT_EQ(lines[1], "$$$ dennetu kaisi  zd[]= 1_0.000000E+00 2_0.000000E+00 3_1.000000E+01 4_1.000000E+01");
  // One front face on point 4; the head takes 3, the cap 2 with its cards and no face.
  EXPECT_EQ(count_prefix("CHBDYG,"), 1);
  EXPECT_TRUE(has("CHBDYG,3,,AREA4,"));
  EXPECT_TRUE(has("CONV,3,4,,,4"));
  EXPECT_TRUE(has("MAT4,4,,,,6.667E-3"));
  for (const char* l : {"PCONV,2,2", "MAT4,2,,,,0.000E+0", "SPC,1,2,1,0.000E+0"}) EXPECT_TRUE(has(l)) << l;
  EXPECT_EQ(count_prefix("PCONV,"), 3);
  EXPECT_TRUE(has("$$$ Real_3 Kabe zenmen $$ k_1_0 k_2_0 k_3_10 k_4_10 k_5_0 k_6_0 zd_9 zd_10=-2.5_3.5"));
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(HeatBoundary, HotCanBodyFaceInEveryPresentGroup) {
  vars("q_t_rh_vetch=90\nskabu_q=1\nsjyou_q=2\n");
  const double xz[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) test::add_node(s, k + 1, xz[k][0], -30, xz[k][1]), test::add_node(s, k + 5, xz[k][0], -60, xz[k][1]);
  test::add_elem(s, 4, {1, 2, 3, 4}, 3);
  test::add_elem(s, 4, {5, 6, 7, 8}, 100);
  Save_Dennetu_NEi(s, sink);
  // Head on point 7, then can-body groups 1, 2, 3 on 6, 5, 4, each with the can's face.
  EXPECT_EQ(lines[1], "$$$ dennetu kaisi  zd[]=" + lines[0]);
  EXPECT_EQ(count_prefix("CHBDYG,"), 3);
  for (const char* l : {"CONV,3,6,,,6", "CONV,4,5,,,5", "CONV,5,4,,,4", "MAT4,6,,,,1.000E-2", "MAT4,5,,,,2.000E-1", "SPC,1,4,1,6.000E+1"})
    EXPECT_TRUE(has(l)) << l;
  EXPECT_TRUE(has("$$$ dennetu kaisi $$$ fr_kyu(1,2)=(1.000E+0,2.000E+0 ) douy(1,2)=-6.00E+1,-3.00E+1 kosuu=(1,1)"));
  EXPECT_TRUE(lines.back().ends_with("douy[1]=-60  douy[3]=-50")) << lines.back();
}

// NISA: fins 1 and 2 of two selected, quad 2 without length; three pipes.
struct Nisa : HeatBoundary {
  Nisa() {
    vars();
    for (int e = 1; e <= 6; ++e) test::add_node(s, e, e, 0, 0), test::add_elem(s, 2, {e, e}, 1);
    b.fin_int[3000][2] = 1, b.fin_int[3000][4] = 3;
    b.para_at(25, 2) = 2;
    b.rows[1] = {1, 0, 100}, b.rows[2] = {0, 0, 100}, b.rows[3] = {0, 2, 200};
    b.count_a() = 3;
    for (int r = 1; r <= 3; ++r) b.heat_factor[static_cast<std::size_t>(r)][3] = 10.0 * r, b.heat_tab[static_cast<std::size_t>(r)][3] = 30;
    s.output.out_count = 1;
    for (int n : {1, 4}) s.model.out_elem_sel.set(static_cast<std::size_t>(n), 1, true);
  }
};

TEST_F(Nisa, FinSetsAndAlternatingBlocks) {
  Save_Dennetu_Nisa(s, sink);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0], "*CONVBC,");
  const std::vector<std::string> sets = [&] {
    std::vector<std::string> r;
    for (const std::string& l : lines)
      if (l.find(",-1,0,0,0,") != std::string::npos) r.push_back(l);
    return r;
  }();
  // Fin sets for j = 1 and 3 (two faces each); pipes 1..3 on rows from 7 (16 each);
  // blocks: pipe 1 433..864, pipe 2 1..432, pipe 3 none.
  EXPECT_EQ(sets, (std::vector<std::string>{"1,4,3,1,-1,0,0,0,", "1,4,3,2,-1,0,0,0,", "3,6,3,1,-1,0,0,0,", "3,6,3,2,-1,0,0,0,",
                                            "7,22,  1,   1,-1,0,0,0,", "433,864,  1,   1,-1,0,0,0,", "23,38,  1,   1,-1,0,0,0,",
                                            "1,432,  1,   1,-1,0,0,0,", "39,54,  1,   1,-1,0,0,0,"}));
  EXPECT_EQ(lines.size(), 1 + 2 * sets.size());
  EXPECT_EQ(lines[10], "1.000000E+00,3.000000E+01");  // pipe 1: h = factor x 0.1, T of its row
}

TEST_F(Nisa, NoSelectedFinGivesNoFinSets) {
  s.output.out_count = 2;
  b.count_a() = 0;
  Save_Dennetu_Nisa(s, sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"*CONVBC,"}));
}

// ANSYS: one fin of the region, a casing bottom of property 3.
struct Ansys : HeatBoundary {
  void write(const std::string& more) {
    vars(more);
    for (int e = 1; e <= 4; ++e) test::add_node(s, e, e, 0, 0);
    test::add_elem(s, 4, {1, 2, 3, 4}, 3);
    test::add_elem(s, 4, {1, 2, 3, 4}, 1);
    b.fin_int[3000][2] = 2, b.fin_int[3000][4] = 1;
    b.para_at(25, 2) = 1;
    b.rows[1] = {1, 0, 100};
    s.output.out_count = 1;
    s.model.out_elem_sel.set(1, 1, true);
    save_dennetu_ansys(s, sink);
  }
};

TEST_F(Ansys, HotTubesFrontWallNoticeBottomAndOneFin) {
  write("q_t_rh_vetch=80\nq_q_rh_vetch=3\nnp10=1\nskabu_q=0\n");
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"ANSYS　出力設定が　不適切です"}));
  // One fin: the backwards inner range, then the fin twice with half values.
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[0], "ESEL,S,ELEM,,3,1,1,");
  EXPECT_EQ(lines[5], "ESEL,S,ELEM,,2,2,1,");
  EXPECT_EQ(lines[10], "ESEL,S,ELEM,,2,2,1,");
  // Material 10: 85 degrees on both faces, hw = 3 x 0.5.
  const std::vector<std::string> tubes(lines.begin() + 15, lines.begin() + 20);
  EXPECT_EQ(tubes, (std::vector<std::string>{"ESEL,S,MAT,,10,10,1,", "SFE,ALL,1,CONV, ,1.500000E+00,", "SFE,ALL,1,CONV,2,8.500000E+01,",
                                             "SFE,ALL,2,CONV, ,2.000000E-03,", "SFE,ALL,2,CONV,2,8.500000E+01,"}));
  EXPECT_EQ(lines.size(), 20u);  // no walls, and "skabu_q" 0: no bottom faces
  EXPECT_EQ(s.heat.title_values.title_fix_node, 1);
}

TEST_F(Ansys, BottomFacesWithTheirCoefficient) {
  write("skabu_q=50\nnp10=2\n");
  EXPECT_TRUE(has("ESEL,S,ELEM,,1,1,1,"));
  EXPECT_TRUE(has("SFE,ALL,2,CONV,2,4.000000E+01,"));
  EXPECT_TRUE(has("SFE,ALL,1,CONV, ,5.000000E-01,"));
}

TEST_F(HeatBoundary, AnsysSideWallsByFiring) {
  const struct {
    const char* q;
    const char* hot_side;  // bulk temperature of face 1
    const char* outside;   // bulk temperature of face 2
  } cases[] = {{"q_q_rh_vetch=0.5\nf_q_rh_vetch=0.5\n", "2.000000E+01", "2.000000E+01"},
               {"q_q_rh_vetch=5\nf_q_rh_vetch=5\n", "6.000000E+01", "5.000000E+01"}};
  for (const auto& c : cases) {
    lines.clear();
    vars(std::string("nd4=2\niuer=1\nnp10=1\n") + c.q);
    for (int k = 1; k <= 4; ++k) test::add_node(s, k, k, -20, 0);
    test::add_elem(s, 4, {1, 2, 3, 4}, 3);
    b.para_at(25, 2) = 6;  // side runs of one row
    save_dennetu_ansys(s, sink);
    const auto at = std::find(lines.begin(), lines.end(), "ESEL,S,ELEM,,1,1,1,");
    ASSERT_NE(at, lines.end()) << c.q;
    const std::vector<std::string> run(at, at + 5);
    EXPECT_EQ(run, (std::vector<std::string>{"ESEL,S,ELEM,,1,1,1,", "SFE,ALL,1,CONV, ,0.000000E+00,",
                                             std::string("SFE,ALL,1,CONV,2,") + c.hot_side + ",", "SFE,ALL,2,CONV, ,3.333333E-03,",
                                             std::string("SFE,ALL,2,CONV,2,") + c.outside + ","}))
        << c.q;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ESEL,S,ELEM,,1,1,1,"), 2) << c.q;  // right and left runs
  }
}

}  // namespace
}  // namespace kv::heat
