// The FrontISTR heat control file of the boiler models: film conditions
// worked out by the heat-boundary statement and written beside the saved
// mesh, with the heat-table lookup and the film store.
#include "solver/heat_control.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/heat_state.h"
#include "common/output_file_boxes.h"
#include "support/script_run.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t a = 0;
  for (std::size_t b; (b = text.find("\r\n", a)) != std::string::npos; a = b + 2) out.push_back(text.substr(a, b - a));
  return out;
}

struct HeatControl : test::ScriptRun {
  HeatControl() : ScriptRun(false) {
    // Heat-table column 3 with four rows; each row's coefficient 1.
    BoilerData& b = s.heat.boiler;
    b.count_a() = 4;
    const double t[] = {20, 20, 40, 150};
    for (int j = 1; j <= 4; ++j) {
      b.heat_tab[static_cast<std::size_t>(j)][3] = t[j - 1];
      b.heat_factor[static_cast<std::size_t>(j)][3] = 1;
    }
  }
  // Twelve quads in a strip at y 1..2: property 3, the last two of material 11.
  static std::string boiler(bool with_distance = true) {
    std::string t = "パラメータファイル名,_param.txt\n計算ソフト,fronth,b.msh\n";
    for (const char* v : {"sjyou_q=1", "skabu_q=1", "ifmai=0", "q_q_rh_vetch=1", "f_q_rh_vetch=1", "iuer=1", "np10=1", "nd4=1",
                          "q_t_rh_vetch=10"})
      t += std::string(v) + "\n";
    if (with_distance) t += "sk_kyori=1\n";
    for (int x = 0; x <= 12; ++x)
      for (int y = 1; y <= 2; ++y) t += "節点," + std::to_string(2 * x + y) + "," + std::to_string(x) + "," + std::to_string(y) + ",0\n";
    t += "属性番号,3\n";
    for (int e = 1; e <= 12; ++e) {
      if (e == 11) t += "材料番号,11\n";
      const int a = 2 * e - 1;
      t += "要素," + std::to_string(a) + "," + std::to_string(a + 2) + "," + std::to_string(a + 3) + "," + std::to_string(a + 1) + "\n";
    }
    return t + "要素選択,n,e,1,12\n出力,\"!NODE\"\n伝熱条件出力\nend\n";
  }
};

TEST_F(HeatControl, SavedMeshGetsItsControlFile) {
  const fs::path deck = drive / "b.msh";
  ASSERT_EQ(run(boiler(), {deck.string()}), 0) << (messages().empty() ? "" : messages().back());
  const auto l = crlf_lines(test::read_all(drive / "b.cnt"));
  ASSERT_GE(l.size(), 34u);
  EXPECT_EQ(l[7], "!Version");
  EXPECT_EQ(l[8], " 4");
  EXPECT_EQ(l[13], "!SOLUTION,TYPE=HEAT");
  EXPECT_EQ(l[14], "!SOLVER,METHOD=CG,PRECOND=1,ITERLOG=YES,TIMELOG=YES");
  EXPECT_EQ(l[20], "!FILM");
  EXPECT_EQ(l.size(), 21u + 12 + 1);  // one film line per element
  EXPECT_TRUE(l[21].starts_with("0000001,F0,"));
  const std::regex film("0000012,F0,.{9},.{9}");
  EXPECT_TRUE(std::regex_match(l[32], film)) << l[32];
  EXPECT_EQ(l.back(), "!END");
  // The information window lists the deck, then its control file.
  const app::OutputFileBoxes& boxes = s.part<app::OutputFileBoxes>();
  EXPECT_EQ(boxes.items[1], (std::vector<std::string>{"b.msh", "b.cnt"}));
  EXPECT_EQ(boxes.text[1], "b.cnt");
  // Element 12 takes the water side's first table row: 20 degrees.
  EXPECT_DOUBLE_EQ(s.model.node_vec[12][1], 20);
  EXPECT_NEAR(s.model.node_vec[12][0], 0.081, 1e-12);
  EXPECT_DOUBLE_EQ(s.model.node_vec[1][0], 0.0001);  // the can body

  // A range call meeting another face keeps both entries.
  Front_denFM(s, 2, 5, 5, 1, 1.0, 30);
  Front_denFM(s, 3, 4, 6, 1, 2.0, 40);
  EXPECT_TRUE(ui.notices.empty());
  Make_CNT_HEAT(s, 0, "C:\\b.msh");
  const auto w = crlf_lines(test::read_all(drive / "b.cnt"));
  ASSERT_EQ(w.size(), 21u + 13 + 1);
  EXPECT_TRUE(w[24].starts_with("0000004,F3,")) << w[24];
  EXPECT_TRUE(w[25].starts_with("0000005,F2,")) << w[25];
  EXPECT_TRUE(w[26].starts_with("0000005,F3,")) << w[26];
  // A third face has no room: the call says so and stores nothing there.
  Front_denFM(s, 4, 5, 6, 1, 2.0, 40);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_TRUE(ui.notices[0].starts_with("Surface Setting exceed 2 elem=5_6 men_1=")) << ui.notices[0];
}

TEST_F(HeatControl, UndefinedDistanceWritesNoFile) {
  const fs::path deck = drive / "b.msh";
  EXPECT_NE(run(boiler(false), {deck.string()}), 0);
  bool said_it = false;
  for (const std::string& m : messages()) said_it |= m.starts_with("エラー   パラメータ　または　変数 sk_kyori　が未定義です。");
  EXPECT_TRUE(said_it);
  EXPECT_FALSE(fs::exists(drive / "b.cnt"));
}

TEST_F(HeatControl, TableLookup) {
  struct Case {
    int k, m;
    double t;
  } cases[] = {{1, 3, 20}, {2, 3, 40}, {3, 3, 40}, {0, 3, -200}, {1, 4, -200}, {1, 7, -200}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(set_qondo(s, c.k, c.m), c.t) << c.k << "," << c.m;
}

// The film table never reaches past node_vec: elements without room for a
// second entry keep only their first.
TEST_F(HeatControl, SecondEntriesStayInsideTheTable) {
  ASSERT_EQ(run(boiler(), {(drive / "b.msh").string()}), 0);
  const int keep = s.model.elem_count;
  s.model.elem_count = static_cast<int>(s.model.node_vec.size()) - 2;  // room for one second entry only
  s.model.elem_attr[static_cast<std::size_t>(s.model.elem_count)][1] = 1;
  Front_denFM(s, 2, s.model.elem_count, s.model.elem_count, 1, 1.0, 30);
  Front_denFM(s, 3, s.model.elem_count - 1, s.model.elem_count, 1, 2.0, 40);  // the second entry has no row
  EXPECT_EQ(s.model.node_vec[static_cast<std::size_t>(s.model.elem_count)][2], 2);
  s.model.elem_count = keep;
}

}  // namespace
}  // namespace kv::solver
