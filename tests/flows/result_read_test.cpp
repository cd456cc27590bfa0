// Reading results: the parameter file of a result, the kind from the
// content of ".out" files, the one entry with its reader table, the item
// tables, the value setters and the ranking of the plotted values.
#include "flows/result_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "model/waits.h"
#include "output/elem_kinds.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "results/result_recognition.h"
#include "results/value_setters.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

// A line with each text placed from its 1-based column on.
std::string at_columns(std::initializer_list<std::pair<std::size_t, std::string>> parts) {
  // Column col is index col - 1. The line is padded with blanks only when it is too short, which
  // also keeps replace within its range; a text placed over an earlier one overwrites it. Columns
  // must be 1 or more, since 0 would wrap around in the unsigned subtraction.
  std::string line;
  for (const auto& [col, text] : parts) {
    if (line.size() < col - 1) line.resize(col - 1, ' ');
    line.replace(col - 1, text.size(), text);
  }
  return line + "\n";
}

// The session is built from the host and the drive's path, so both are declared before it. The
// store is sized in the constructor, before a test body fills nodes or starts a read.
struct Results : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Results() { EXPECT_TRUE(test::small_store(s, 20000, 20000)); }
  // A file on the drive; its "C:\" path.
  std::string file(const std::string& rel, const std::string& text) {
    return test::drive_file(drive.path(), rel, text);
  }
  // Read_Result takes no path of its own; it finds the file through the reader state set here.
  void read(const std::string& path) {
    s.readers.result_file = path;
    Read_Result(s);
  }
  // Slot 10 holds the result kind that recognition settles on, and 0 stands for no known kind.
  int kind() const { return static_cast<int>(s.solver_pick.solver_code[10]); }
  // Fills rows 1 to n, row 0 staying unused, with node number equal to row. Coordinate slot 1
  // stays 0, which the expression test relies on. The index is rebuilt last, once numbers and
  // count are in place.
  void nodes(int n) {
    for (int i = 1; i <= n; ++i) {
      const auto I = static_cast<std::size_t>(i);
      s.model.node_num[I] = i;
      s.model.node_xyz[I] = {0, 0, static_cast<double>(i), 0, 0, 0, 0};
    }
    s.model.node_count = n;
    model::rebuild_node_index(s.model);
  }
};

TEST_F(Results, ParameterFileOfAResult) {
  file("b1.unv", "");
  // This must run before b.unv exists: dropping the "2" from b12 reaches b1.unv, which is there.
  EXPECT_EQ(results::define_parafile_from_result(s, "C:\\b12.unv"), "C:\\b1_Pam.txt");
  // Now both b1.unv and b.unv exist, and b12 goes to the shorter b. Nothing matches c12 when its
  // digits are dropped, so that name stays whole.
  file("b.unv", "");
  const struct {
    const char *path, *pam;
  } cases[] = {
      {"C:\\w\\model.frd", "C:\\w\\model_Pam.txt"},        {"C:\\w\\model_neih.out", "C:\\w\\model_Pam.txt"},
      {"C:\\w\\job.vis_psf.0003.inp", "C:\\w\\job_Pam.txt"}, {"C:\\w\\b_therm_01.unv", "C:\\w\\b_Pam.txt"},
      {"C:\\b12.unv", "C:\\b_Pam.txt"},                    {"C:\\c12.unv", "C:\\c12_Pam.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(results::define_parafile_from_result(s, c.path), c.pam) << c.path;
}

TEST_F(Results, KindFromTheContent) {
  // The batch files' own names tell the kind without opening the file.
  s.readers.result_file = "C:\\none\\MODEL_NEIS.OUT";
  // No such file exists, so the kind can come only from the name, which is matched in upper case
  // too.
  results::Result_type_NEi_Pro(s);
  EXPECT_EQ(kind(), 11);

  const std::string banner = "title\n" + at_columns({{92, "NEiNASTRAN VERSION"}});
  const std::string temp = at_columns({{48, "T E M P E R A T U R E   V E C"}});
  const std::string disp = at_columns({{48, "D I S P L A C E"}});
  // A banner alone gives 10, and a block heading after it refines that to 11 or 12. Without a
  // banner a heading counts for nothing and the kind is 0.
  const struct {
    std::string text;
    int kind;
  } cases[] = {
      {banner + "x\n" + temp + "end\n", 12},
      {banner + disp + temp + "end\n", 11},  // the first block heading decides
      {banner + "x\n" + temp, 10},           // the file's last line is not looked at
      {"title\n" + at_columns({{90, "ADS NASTRAN V"}}) + at_columns({{26, "S T R E S S E S"}}) + "end\n", 11},
      {"title\nno banner\n" + temp + "end\n", 0},
  };
  for (const auto& c : cases) {
    s.readers.result_file = file("k.out", c.text);
    // Starting from 11 shows that 12, 10 and 0 were written by the call and not left over.
    s.solver_pick.solver_code[10] = 11;
    results::Result_type_NEi_Pro(s);
    EXPECT_EQ(kind(), c.kind) << c.text;
  }
}

TEST_F(Results, NisaOutputIsRecognisedButNotRead) {
  std::string text;
  for (int l = 1; l <= 94; ++l) text += "line\n";
  text += at_columns({{23, "STATI"}});
  // Nodes are put in first so that a count of 0 afterwards shows that the refused read still
  // emptied the model.
  nodes(3);
  read(file("n.out", text));
  EXPECT_EQ(kind(), 1);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Kestrovan　で計算されたデータ以外は読めません。注意願います。"}));
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_FALSE(s.model.post_panel_shown);
}

TEST_F(Results, MissingFileKeepsTheModel) {
  // Unlike a refused kind, a missing file is noticed before the model is cleared, so these three
  // nodes must survive.
  nodes(3);
  read("C:\\w\\x.frd");
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"データx.frdが存在しません"}));
  EXPECT_EQ(s.model.node_count, 3);
}

// A FrontISTR result whose name is no AVS result name ends the read at once;
// the refusal is told only in an interactive start.
TEST_F(Results, FrontistrNameWithoutVisEndsTheRead) {
  for (const bool batch : {false, true}) {
    s.app.batch_mode = batch;
    ui.notices.clear();
    // Filled again in each round, because the round before left the count at 0.
    nodes(3);
    read(file("w/m.inp", "x\n"));
    EXPECT_EQ(kind(), 55);
    EXPECT_EQ(ui.notices, batch ? std::vector<std::string>{} : std::vector<std::string>{"ファイル名が　AVS UCD ファイルの名称で　ありません"});
    EXPECT_EQ(s.model.node_count, 0);
    EXPECT_FALSE(s.model.post_panel_shown);
  }
}

// Fixed columns: number at 10, coordinates at 26, 46 and 66. std::to_string writes six decimals,
// so a coordinate such as 0.001 keeps its value.
std::string elf_node(const char* word, int n, double x, double y, double z) {
  return at_columns({{1, word}, {10, std::to_string(n)}, {26, std::to_string(x)}, {46, std::to_string(y)}, {66, std::to_string(z)}});
}
// Same word and number columns as a node line, but the three components start at 42, 62 and 82.
std::string elf_vec(const char* word, int n, double a, double b, double c) {
  return at_columns({{1, word}, {10, std::to_string(n)}, {42, std::to_string(a)}, {62, std::to_string(b)}, {82, std::to_string(c)}});
}

TEST_F(Results, ElfResultAndItsItems) {
  // The three files share one base name, and the read is given only the .mag path.
  file("e/r.meg", "MGR1 1 0 0 0\nMGR1 2 1 0 0\nMGR1 3 1 1 0\nMGR1 4 0 1 0\nMGR1 5 2 0 0\nBOOKEND\n");
  file("e/r.mao", "head\nok\n");
  std::string mag = "BOOK 1\n";
  for (int n = 1; n <= 5; ++n) mag += elf_node("MGR1", n, n * 0.001, 0, 0);
  mag += "MQU4 1 0 7 1 2 3 4\n";
  // Nodes 1..4 carry the element's stress, node 5 only a field vector.
  mag += elf_vec("M3ET ", 1, 3, 4, 12);
  mag += elf_vec("M3GB", 5, 1, 2, 2);
  read(file("e/r.mag", mag + "BOOK 2\n"));
  EXPECT_EQ(kind(), 25);
  EXPECT_EQ(s.post.data_type, "ELF");
  ASSERT_EQ(s.model.node_count, 5);
  EXPECT_TRUE(s.model.post_panel_shown);
  const std::vector<std::string> want{"空間磁場TX", "空間磁場TY", "空間磁場TZ", "空間磁場T", "空間磁場ベクトル", "*",
                                      "要素応力-X", "要素応力-Y", "要素応力-Z", "*", "要素応力ベｸﾄﾙ",
                                      "要素応力ベｸﾄﾙ-Z", "要素応力ベｸﾄﾙ-XY", "*"};
  const auto& items = s.sel.post.post_items;
  // Guards the next comparison, which takes the first 14 entries and would run past a shorter
  // list.
  ASSERT_GE(items.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 14), want);
  EXPECT_EQ(s.sel.post.post_item, "空間磁場T");

  results::n_atai_set(s, 11);
  // Node 5 carries (1, 2, 2), and the root of 1 + 4 + 4 is 3.
  EXPECT_DOUBLE_EQ(s.model.plot_value[5], 3);  // the field magnitude
  // The XY item drops the third component: (3, 4, 12) becomes (3, 4, 0) with length 5, where the
  // full vector would give 13.
  results::set_post_item(s, "要素応力ベｸﾄﾙ-XY");
  results::n_atai_set(s, 11);
  const auto& v = s.model.node_vec[1];
  EXPECT_DOUBLE_EQ(v[1], 3);
  EXPECT_DOUBLE_EQ(v[2], 4);
  EXPECT_DOUBLE_EQ(v[3], 0);
  EXPECT_DOUBLE_EQ(s.model.plot_value[1], 5);

  // A file of no kind next: nothing of this result stays behind.
  read(file("e/z.out", "x\ny\n"));
  EXPECT_EQ(kind(), 0);
  // This value was 5 after the item above, so 0 shows that it was cleared.
  EXPECT_DOUBLE_EQ(s.model.plot_value[1], 0);
}

TEST_F(Results, VtkOfMeshio) {
  fs::copy_file(fs::path(KV_TEST_DATA) / "results" / "meshio_hex.vtk", drive / "hex.vtk");
  read("C:\\hex.vtk");
  EXPECT_EQ(kind(), 70);
  ASSERT_EQ(s.model.node_count, 8);
  EXPECT_TRUE(s.model.post_panel_shown);
  results::set_post_item(s, "P");
  results::n_atai_set(s, 11);
  EXPECT_DOUBLE_EQ(s.model.plot_value[2], 2);
  EXPECT_DOUBLE_EQ(s.model.plot_value[8], 8);
  EXPECT_EQ(s.post.layer_colour, 0xFFFFFF);  // no shell shown: the layer box stays white
  s.model.elem_attr[1][3] = -1;              // the brick taken as a thick shell
  results::n_atai_set(s, 11);
  // Red is the lowest byte of the colour number, so 255, 210, 210 reads backwards as D2, D2, FF.
  EXPECT_EQ(s.post.layer_colour, 0xD2D2FF);  // RGB(255, 210, 210)
  results::set_post_item(s, "Velocity");
  results::n_atai_set(s, 11);
  EXPECT_DOUBLE_EQ(s.model.plot_value[1], 5);
  EXPECT_DOUBLE_EQ(s.model.plot_value[4], 7);
}

// Whatever reader made the model, the read marks its element kinds (the
// information window's work-area colour) and turns the model sign negative.
TEST_F(Results, EveryReadMarksTheElementKinds) {
  fs::copy_file(fs::path(KV_TEST_DATA) / "results" / "meshio_hex.vtk", drive / "hex.vtk");
  std::string mag = "BOOK 1\n";
  for (int n = 1; n <= 4; ++n) mag += elf_node("MGR1", n, n * 0.001, 0, 0);
  mag += "MQU4 1 0 7 1 2 3 4\n";
  file("e/q.meg", "MGR1 1 0 0 0\nMGR1 2 1 0 0\nMGR1 3 1 1 0\nMGR1 4 0 1 0\nBOOKEND\n");
  file("e/q.mao", "head\nok\n");
  const std::string elf = file("e/q.mag", mag + "BOOK 2\n");
  const struct {
    std::string path;
    int kind, colour;
  } cases[] = {
      {"C:\\hex.vtk", 70, model::RColor(185, 225, 255)},  // a hexahedron, no kind code from the reader
      {elf, 25, model::RColor(255, 255, 165)},               // a quadrilateral
  };
  for (const auto& c : cases) {
    // Neither value is one a read should leave, so what is checked below was written by this read
    // and not by the previous case.
    s.part<output::ElemKindMark>().colour = -1;
    s.part<ResultModel>().result_model_sign = 3;
    read(c.path);
    EXPECT_EQ(kind(), c.kind);
    EXPECT_EQ(s.part<output::ElemKindMark>().colour, c.colour) << c.path;
    EXPECT_EQ(s.part<ResultModel>().result_model_sign, -3) << c.path;
  }
}

TEST_F(Results, ExpressionItemOnTheSelectedNodes) {
  nodes(14);
  results::show_post_panel(s, true);
  // Slot 4 feeds n_tmp, so with x at 0 the expression gives 0 * 10 + 1 = 1.
  for (int i = 1; i <= 14; ++i) s.model.node_vec[static_cast<std::size_t>(i)][4] = 1;
  // Only these two nodes are selected; node 11 has the same input but must stay at 0.
  s.model.node_flag[12][2] = s.model.node_flag[13][2] = true;
  results::set_post_item(s, "nodex*10+n_tmp");
  ASSERT_EQ(s.sel.post.post_items.size(), 18u);
  EXPECT_TRUE(results::Enzan_atai_set(s, 0, 6));
  EXPECT_DOUBLE_EQ(s.model.plot_value[11], 0);
  EXPECT_DOUBLE_EQ(s.model.plot_value[12], 1);
  EXPECT_DOUBLE_EQ(s.model.plot_value[13], 1);
  EXPECT_EQ(s.sel.post.status[0], "2 datas are set to nodex*10+n_tmp");

  // An evaluation would now give 2 * 10 + 1 = 21. With the item list cut from 18 to 10 entries the
  // call must refuse, and the old value 1 stays.
  s.model.node_xyz[12][1] = 2;
  s.sel.post.post_items.resize(10);
  EXPECT_FALSE(results::Enzan_atai_set(s, 0, 6));
  EXPECT_DOUBLE_EQ(s.model.plot_value[12], 1);
}

TEST_F(Results, RangeAndValueOrder) {
  nodes(3);
  // Values 5, 7, 7 hold a tie on purpose: the order runs from the largest down, and of equal
  // values the higher row comes first, hence 3, 2, 1.
  s.model.plot_value[1] = 5;
  s.model.plot_value[2] = 7;
  s.model.plot_value[3] = 7;
  for (int i = 1; i <= 3; ++i) s.model.node_flag[static_cast<std::size_t>(i)][1] = true;
  s.post.band_text = "0";
  results::Define_Max_Min_nn(s, 0, 1);
  EXPECT_EQ(s.sel.sel_rec.sel_count, 3);
  EXPECT_EQ((std::vector<int>{s.model.value_order[1], s.model.value_order[2], s.model.value_order[3]}),
            (std::vector<int>{3, 2, 1}));
  const auto& c = s.contour.cont_range;
  // Entries 1 and 3 are the smallest and the largest plotted value.
  EXPECT_DOUBLE_EQ(c[0], 1);
  EXPECT_DOUBLE_EQ(c[1], 5);
  EXPECT_DOUBLE_EQ(c[3], 7);
  EXPECT_DOUBLE_EQ(c[10], 2);
}

TEST_F(Results, BottomLayerRowsOfExpandedShells) {
  nodes(12);
  auto& m = s.model;
  // Two shells; rows 3, 4 their bottom layers, rows 5, 6 their top layers.
  const int rows[6][4] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {5, 6, 7, 8}, {5, 6, 7, 8}, {9, 10, 11, 12}, {9, 10, 11, 12}};
  for (int e = 1; e <= 6; ++e)
    for (int k = 0; k < 4; ++k) m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(k + 1)] = rows[e - 1][k];
  m.elem_node[1][0] = m.elem_node[2][0] = 4;
  // Only two rows count as elements; the layer rows lie beyond the count. The bottom row of
  // element e is e + 2 and its top row e + 4.
  m.elem_count = 2;
  // Element 1 alone is flagged, so its bottom row 3 must mark nodes 5 to 8, and its own nodes 1 to
  // 4 must stay unmarked.
  m.elem_flag[1][1] = true;
  results::show_post_panel(s, true);
  s.contour.side_shown = true;
  s.post.layer_red = true;
  s.contour.side = "裏";
  results::Define_Max_Min_ecalculix(s, 0, 1);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(m.node_flag[static_cast<std::size_t>(i)][1], i >= 5 && i <= 8) << i;
  s.post.layer_index = 0;  // the top item
  // Twice the element count: row 1 + 4 = 5 is the top layer of element 1.
  EXPECT_EQ(results::define_e_shift_calculix(s), 4);
}

TEST_F(Results, ItemTablesWriteIntoTheList) {
  // A short list (after the VTK reader) is lengthened before a table writes.
  s.sel.post.post_items = {"P", "U", "V", "W", "Velocity", "Velocity-vector"};
  results::Pset(s, 25);
  // Six entries grow to 14, the length of the item table that the ELF result above shows.
  EXPECT_EQ(s.sel.post.post_items.size(), 14u);
  // A heat kind writes the temperature over the first entries only.
  s.sel.post.post_items.assign(17, "x");
  results::Pset(s, 12);
  EXPECT_EQ(s.sel.post.post_item, "温度");
  EXPECT_FALSE(s.post.items_enabled);
  const auto& l = s.sel.post.post_items;
  EXPECT_EQ(l[0], "温度");
  EXPECT_EQ(l[6], " ");
  EXPECT_EQ(l[7], "x");
}

TEST_F(Results, MarcComponentWithinTheRow) {
  nodes(2);
  s.solver_pick.solver_code[10] = 20;
  s.post.marc_head[1] = 20;
  s.contour.node_elem = "要素";
  // Each component holds its own index, so the plotted value tells which one was picked.
  for (int c = 1; c <= 16; ++c) s.model.res_val[1][static_cast<std::size_t>(c)] = c;
  const struct {
    const char* item;
    double value;
  } cases[] = {{"応力12", 12}, {"応力2", 2}, {"応力17", 2}, {"応力", 2}, {"温度1", 1}};
  // The number ending the item name picks the component. 17 is past the 16 filled here and falls
  // back to 2, as does a name without a number.
  for (const auto& c : cases) {
    results::set_post_item(s, c.item);
    results::n_atai_set(s, 6);
    EXPECT_DOUBLE_EQ(s.model.plot_value[1], c.value) << c.item;
  }
  // With nodes chosen instead of elements, this kind answers with a notice.
  s.contour.node_elem = "節点";
  results::n_atai_set(s, 6);
  EXPECT_EQ(ui.notices.back(), "現在サポートしておりません");
}

}  // namespace
}  // namespace kv::app
