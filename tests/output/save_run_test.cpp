// Decks from whole script runs: text lines and card groups saved by the
// command line, the digit settings replayed, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/set_array.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "script/output_plan.h"
#include "output/save.h"
#include "shell/shell_state.h"
#include "script/solver_pick.h"
#include "support/one_core.h"
#include "support/script_run.h"

namespace kv::output {
namespace {

namespace fs = std::filesystem;

struct SaveRun : kv::test::ScriptRun {
  SaveRun() : ScriptRun(false) {
    s.model.caps.out_group_capacity = 20;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
  static std::string head() { return "パラメータファイル名,_param.txt\n計算ソフト,calculix,beam.inp\n"; }
  static std::string beam_model() { return kv::test::two_hexa_script(); }
  static std::string beam_deck() {
    return head() + beam_model() +
           "出力,\"*HEADING\"\n出力,\"beam\"\n出力,\"*NODE\"\n節点選択,ｎ,n,1,12\n"
           "節点出力カード,1,n_num+\",\"+n_xyz\n"
           "出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\n要素選択,n,e,1,2\n要素出力カード,1,e_num+\",\"+elemn\n"
           "出力,\"*NSET,NSET=FIX\"\n節点選択,ｎ,n,1,10,3\n節点出力カード,1,n_num+\",\"\n"
           "出力,\"*NSET,NSET=LOAD\"\n節点選択,ｎ,n,3,12,3\n節点出力カード,1,n_num+\",\"\n"
           "出力,\"*MATERIAL,NAME=STEEL\"\n出力,\"*ELASTIC\"\n出力,\"210000.,0.3\"\n"
           "出力,\"*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\"\n"
           "出力,\"*STEP\"\n出力,\"*STATIC\"\n出力,\"*BOUNDARY\"\n出力,\"FIX,1,3\"\n"
           "出力,\"*CLOAD\"\n出力,\"LOAD,3,-10.\"\n出力,\"*NODE FILE\"\n出力,\"U\"\n出力,\"*END STEP\"\nend\n";
  }
};

TEST_F(SaveRun, BeamDeckRunsInCalculixAndReadsInMeshio) {
  fs::create_directories(drive / "w");
  const fs::path deck = drive / "w" / "beam.inp";
  ASSERT_EQ(run(beam_deck(), {deck.string()}), 0) << out.str() << err.str();
  const std::string text = kv::test::read_all(deck);
  EXPECT_EQ(text.substr(0, 23), "*HEADING\r\nbeam\r\n*NODE\r\n");
  EXPECT_NE(text.find("1,0.000000E+00,0.000000E+00,0.000000E+00\r\n"), std::string::npos);
  EXPECT_NE(text.find("2,2,3,6,5,8,9,12,11\r\n"), std::string::npos);

  const auto ccx = kv::test::run_program("/usr/bin/ccx", {"-i", "beam"}, drive / "w");
  EXPECT_EQ(ccx.exit_code, 0) << ccx.out << ccx.err;
  EXPECT_TRUE(fs::exists(drive / "w" / "beam.frd"));

  const auto py = kv::test::run_program(
      "/usr/bin/python3",
      {"-c",
       "import meshio,sys\nm=meshio.read(sys.argv[1])\n"
       "print(len(m.points), sum(len(c.data) for c in m.cells if c.type=='hexahedron'),"
       " sorted(len(v) for v in m.point_sets.values()))",
       deck.string()});
  EXPECT_EQ(py.exit_code, 0) << py.err;
  EXPECT_EQ(py.out, "12 2 [4, 4]\n");
}

TEST_F(SaveRun, DigitSettingsAreReplayedInPlanOrder) {
  const fs::path deck = drive / "d.inp";
  ASSERT_EQ(run(head() + beam_model() + "節点選択,ｎ,n,1,2\n桁設定,8,0,,8\n節点出力カード,1,n_num+\",\"+nodex\n"
                    "桁設定,16,3,,10\n節点出力カード,1,n_num\nend\n",
                {deck.string()}),
            0)
      << out.str();
  EXPECT_EQ(kv::test::read_all(deck), "00000001,0.000000\r\n00000002,1.000000\r\n0000000001\r\n0000000002\r\n");
}

TEST_F(SaveRun, ANinthDigitStatementIsRefused) {
  std::string t = head();
  for (int k = 1; k <= 9; ++k) t += "桁設定,12,2,,0\n";
  EXPECT_EQ(run(t + "end\n"), 1);
  EXPECT_TRUE(said("エラー、桁設定の利用回数は、８回までです。"));
}

TEST_F(SaveRun, CardNumbersFollowOneAnother) {
  EXPECT_EQ(run(head() + beam_model() + "節点選択,ｎ,n,1,2\n節点出力カード,1,n_num\n節点出力カード,3,n_num\nend\n"), 1);
  EXPECT_TRUE(said("エラー　カード3番目は、不適切な設定です。設定にミスがあります"));
}

TEST_F(SaveRun, OutputTextBeforeTheSolverOnTheFirstLine) {
  const fs::path deck = drive / "x.inp";
  EXPECT_EQ(run("出力,\"*NODE\"\nend\n", {deck.string()}), 1);
  // The first message carries the fields of the log's first line around it.
  ASSERT_FALSE(s.script.process_list.empty());
  EXPECT_NE(s.script.process_list[0].find("エラー ソルバー設定を行って下さい"), std::string::npos) << out.str();
  EXPECT_FALSE(fs::exists(deck));
}

TEST_F(SaveRun, AMissingFolderIsRefusedBeforeTheRun) {
  const fs::path deck = drive / "none" / "beam.inp";
  EXPECT_EQ(run(beam_deck(), {deck.string()}), 2);
  ASSERT_FALSE(s.script.process_list.empty());
  const std::string& m = s.script.process_list[0];
  EXPECT_EQ(m.rfind(" Cannot save output data file (", 0), 0u) << m;
  EXPECT_NE(m.find(" no exist."), std::string::npos) << m;
  EXPECT_EQ(s.model.node_count, 0);  // nothing ran
  EXPECT_FALSE(fs::exists(drive / "none"));
}

TEST_F(SaveRun, AnEmptyPlanIsAnError) {
  // Nothing to save leaves OUTPUT unused: status 2.
  EXPECT_EQ(run(head() + "end\n", {(drive / "e.inp").string()}), 2);
  EXPECT_TRUE(said("エラー　節点　要素　もしくは　　実行命令語　　などの出力がなされていません。　処理を停止します。"));
  EXPECT_FALSE(fs::exists(drive / "e.inp"));
}

// A save stopped while a card group is written leaves the old deck byte for
// byte; so does one whose second output cannot be written.
TEST_F(SaveRun, AStoppedSaveLeavesTheOldDeck) {
  const fs::path deck = drive / "old.inp";
  const std::string old = "old deck\r\n\x82\xa0\r\n";
  kv::test::write_all(deck, old);
  ASSERT_EQ(run(head() + beam_model() + "節点選択,ｎ,n,1,12\n出力,\"*NODE\"\n節点出力カード,1,n_num+\",\"+n_xyz\nend\n"), 0);
  s.output.out_name[1] = deck.string();
  ui.on_pump = [this] { s.app.stop_flag = true; };
  EXPECT_EQ(hozon_j(s), SaveResult::Failed);
  EXPECT_EQ(kv::test::read_all(deck), old);
  ui.on_pump = nullptr;
  s.app.stop_flag = false;
  EXPECT_EQ(hozon_j(s), SaveResult::Saved);
  EXPECT_EQ(kv::test::read_all(deck).substr(0, 7), "*NODE\r\n");
}

// A deck that cannot be put in place (a folder holds its name) is an error
// naming the file; the command line exits 2.
TEST_F(SaveRun, AnUnwritableDeckExitsTwoAndNamesIt) {
  fs::create_directories(drive / "b.inp" / "keep");
  EXPECT_EQ(run(beam_deck(), {(drive / "b.inp").string()}), 2);
  bool named = false;
  for (const auto& m : messages()) named |= m.find("b.inp") != std::string::npos && m.find("エラー　出力ファイルを書き込めません") != std::string::npos;
  EXPECT_TRUE(named) << out.str();
  EXPECT_TRUE(fs::is_directory(drive / "b.inp" / "keep"));
}

// A save that will make its picture starts loading the view that draws it
// before the deck is written, once; with "Read" checked (no picture) it
// loads nothing.
TEST_F(SaveRun, TheViewIsLoadedAheadOnlyForASaveThatMakesItsPicture) {
  for (const bool read_only : {false, true}) {
    const fs::path deck = drive / (read_only ? "r.inp" : "p.inp");
    int calls = 0;
    bool deck_there = true;
    s.part<SaveSeams>().view_ahead = [&] {
      ++calls;
      deck_there = fs::exists(deck);
    };
    app::sw(s, "Read").checked = read_only;
    ASSERT_EQ(run(beam_deck(), {deck.string()}), 0) << out.str();
    EXPECT_EQ(calls, read_only ? 0 : 1) << read_only;
    EXPECT_FALSE(deck_there && calls > 0);
    EXPECT_TRUE(fs::exists(deck));
  }
}

// The name rules after the location: the file picked for input, and the
// names the OpenFOAM and sibling-suite solvers cannot take.
TEST_F(SaveRun, LocationRulesForInputFilesAndSolverNames) {
  fs::create_directories(drive / "w" / "case");
  struct Case {
    bool foam, sibling, input_shown;
    const char* name;
    const char* reason;  // "" when accepted
  } cases[] = {
      {false, false, false, "C:\\w\\case.inp", ""},
      {false, false, true, "C:\\w\\IN.INP", "入力ファイル　出力ファイル　同一で、不適切です"},
      {false, false, true, "C:\\w\\out.inp", ""},
      {false, false, true, "C:\\w\\a_ori.inp", "出力ファイル名(a_ori) 不適切です"},
      {false, false, false, "C:\\w\\a_ori.inp", ""},
      {true, false, false, "C:\\w\\case\\Case.inp", "子フォルダ \"Case\"  には保存不可です。"},
      {true, false, false, "C:\\w\\case\\case.txt", ""},
      {false, false, false, "C:\\w\\case\\case.inp", ""},
      {false, true, false, "C:\\w\\m12.unv", " .UNV 前の二文字(12)整数  保存不可ですm12.unv  "},
      {false, true, false, "C:\\w\\m2.unv", " .UNV 前の一文字(2)整数  保存不可ですm2.unv  "},
      {false, true, false, "C:\\w\\a_therm_b.unv", "ファイルネーム a_therm_b は不適切です"},
      {false, true, false, "C:\\w\\m.unv", ""},
      {true, false, false, "C:\\w\\m12.unv", ""},
  };
  s.script.input_file_text = std::string("C:\\w\\in.inp") + " 拡張子=.inp";  // cut 12 bytes gives the path
  s.script.input_file_font = 1;
  for (const Case& c : cases) {
    s.solver_pick.foam_solver_chosen = c.foam;
    s.solver_pick.qlarin_chosen = c.sibling;
    s.script.input_file_shown = c.input_shown;
    std::string reason;
    EXPECT_EQ(location_check(s, c.name, &reason), !*c.reason) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
  s.app.eng_mode = true;
  s.solver_pick.foam_solver_chosen = true;
  std::string reason;
  EXPECT_FALSE(location_check(s, "C:\\w\\case\\case.vtk", &reason));
  EXPECT_EQ(reason, "Bad Location.   Folder name \"case\" not acceptable.");

  // A sibling-suite deck inside its own case folder is proposed one up.
  s.solver_pick.foam_solver_chosen = false;
  s.solver_pick.qlarin_chosen = true;
  s.app.batch_mode = false;
  s.script.para_suffix[0] = "_therm.unv";
  kv::test::write_all(drive / "w" / "case" / "case_therm.unv", "x");
  EXPECT_FALSE(location_check(s, "C:\\w\\case\\case_therm.unv", &reason));
  EXPECT_EQ(reason, "");
  EXPECT_EQ(s.output.out_name[1], "C:\\w\\case.unv");
  EXPECT_EQ(s.app.settings.data_folder, "C:\\w");
  EXPECT_TRUE(location_check(s, "C:\\w\\case_therm.unv", &reason)) << reason;
}

// A box of 35 x 35 x 35 hexahedra, its node rows not in number order:
// large enough for the card groups to be formatted on several cores, in more
// than one round.
struct LargeSaveRun : kv::test::ScriptRun {
  static constexpr int kCells = 35, kP = kCells + 1, kL = kP * kP;
  LargeSaveRun() {
    auto& k = s.model.caps;
    k.ne_capacity = 50000;
    k.node_num_max = 100000;
    k.data_capacity = 50000;
    k.face_limit = -500000;
    k.out_group_capacity = 20;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
  static std::string box() {
    const auto n = [](int v) { return std::to_string(v); };
    return "parameter_file,_param.txt\nsolver,calculix,box.inp\nh=1/" + n(kCells) + "\nnode,1,0,0,0\n" +
           "nodecopy," + n(kP) + ",1,1,1,1,h,0,0\nnodecopy," + n(kP) + "," + n(kP) + ",1," + n(kP) + ",1,0,h,0\n" +
           "nodecopy," + n(kP) + "," + n(kL) + ",1," + n(kL) + ",1,0,0,h\n" + "elem,1,2," + n(kP + 2) + "," + n(kP + 1) +
           "," + n(kL + 1) + "," + n(kL + 2) + "," + n(kL + kP + 2) + "," + n(kL + kP + 1) + "\nelemcopy," + n(kCells) +
           ",1,-1\nelemcopy," + n(kCells) + "," + n(kP) + ",-" + n(kCells) + "\nelemcopy," + n(kCells) + "," + n(kL) + ",-" +
           n(kCells * kCells) + "\nnode_sel,n,n,1,99999999\nelem_sel,n,e,1,99999999\n";
  }
  // The lines of the deck between the line `from` and the next line starting with "*".
  static std::string block(const std::string& deck, const std::string& from) {
    const std::size_t a = deck.find(from + "\r\n");
    if (a == std::string::npos) return "(no " + from + ")";
    const std::size_t b = a + from.size() + 2;
    const std::size_t e = deck.find("\r\n*", b);
    return deck.substr(b, e == std::string::npos ? std::string::npos : e + 2 - b);
  }
};

// The groups without arithmetic are formatted on several cores: their lines
// are the ones the member-by-member evaluation writes (the same groups with
// "*1" in the number take that road), in the same order.
TEST_F(LargeSaveRun, GroupsFormattedOnSeveralCoresMatchTheOneByOneLines) {
  const fs::path deck = drive / "box.inp";
  const std::string script = box() +
                             "output,\"*NODE FAST\"\noutput_node_card,1,n_num+\",\"+n_xyz\n"
                             "output,\"*NODE ONE\"\noutput_node_card,1,n_num*1+\",\"+n_xyz\n"
                             "output,\"*TEMP FAST\"\noutput_node_card,1,n_num+\",\"+n_tmp\n"
                             "output,\"*TEMP ONE\"\noutput_node_card,1,n_num*1+\",\"+n_tmp\n"
                             "output,\"*ELEMENT FAST\"\noutput_elem_card,1,e_num+\",\"+elemn\n"
                             "output,\"*ELEMENT ONE\"\noutput_elem_card,1,e_num*1+\",\"+elemn\n"
                             "output,\"*END\"\nend\n";
  ASSERT_EQ(run(script, {deck.string()}), 0) << out.str() << err.str();
  const std::string text = kv::test::read_all(deck);
  const std::string nodes = block(text, "*NODE FAST");
  EXPECT_EQ(nodes, block(text, "*NODE ONE"));
  EXPECT_EQ(block(text, "*TEMP FAST"), block(text, "*TEMP ONE"));
  const std::string elems = block(text, "*ELEMENT FAST");
  EXPECT_EQ(elems, block(text, "*ELEMENT ONE"));
  // Element 1 + i + C j + C^2 k (made by the copies) on the corners of cell (i, j, k).
  std::istringstream el(elems);
  std::string line;
  int e = 0;
  for (; std::getline(el, line); ++e) {
    const int i = e % kCells, j = e / kCells % kCells, k = e / (kCells * kCells);
    const int n = 1 + i + kP * j + kL * k;
    std::string want = std::to_string(e + 1);
    for (int c : {n, n + 1, n + kP + 1, n + kP, n + kL, n + kL + 1, n + kL + kP + 1, n + kL + kP}) want += "," + std::to_string(c);
    if (line != want + "\r") {
      ADD_FAILURE() << line << " is not " << want;
      break;
    }
  }
  EXPECT_EQ(e, kCells * kCells * kCells);
  // Every node once, in ascending number.
  std::istringstream in(nodes);
  int expected = 0;
  while (std::getline(in, line))
    if (std::stoi(line) != ++expected) break;
  EXPECT_EQ(expected, kP * kL);
  EXPECT_EQ(nodes.substr(0, 43), "1,0.000000E+00,0.000000E+00,0.000000E+00\r\n2");
}

// A stop while the threads format pieces ahead leaves the old deck, and every
// thread ends with the write; the next save writes the whole deck again.
TEST_F(LargeSaveRun, AStopOnTheCoresLeavesTheOldDeckAndTheNextSaveIsWhole) {
  const fs::path deck = drive / "box.inp";
  ASSERT_EQ(run(box() + "output,\"*NODE\"\noutput_node_card,1,n_num+\",\"+n_xyz\n"
                        "output,\"*ELEMENT\"\noutput_elem_card,1,e_num+\",\"+elemn\nend\n",
                {deck.string()}),
            0)
      << out.str() << err.str();
  const std::string whole = kv::test::read_all(deck);
  ASSERT_GT(whole.size(), 1000000u);
  const std::string old = "old deck\r\n";
  kv::test::write_all(deck, old);
  s.output.out_name[1] = deck.string();
  ui.on_pump = [this] { s.app.stop_flag = true; };
  EXPECT_EQ(hozon_j(s), SaveResult::Failed);
  EXPECT_EQ(kv::test::read_all(deck), old);
  ui.on_pump = nullptr;
  s.app.stop_flag = false;
  EXPECT_EQ(hozon_j(s), SaveResult::Saved);
  EXPECT_EQ(kv::test::read_all(deck), whole);
}

// Runs script in a fresh session whose store holds 300,000 rows, on every
// core the process may use or (one_core) on the first of them only.
struct CoresRun {
  kv::test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  int status = -1;
  std::string messages;

  CoresRun(const std::string& script, bool one_core, bool english = true) {
    kv::test::OneCore pinned(one_core);
    auto& k = s.model.caps;
    k.ne_capacity = 300000;
    k.node_num_max = 300000;
    k.data_capacity = 100;
    k.face_limit = -400;
    k.set_capacity = 3;
    k.out_group_capacity = 5;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
    s.app.eng_mode = english;
    kv::test::write_all(drive / "m.kva", script);
    std::ostringstream out, err;
    status = app::run_batch(s, {(drive / "m.kva").string()}, drive.path(), out, err);
    for (const auto& l : s.script.process_list) messages += l + "\n";
  }
};

// Selections and a node card group over a quarter of a million nodes run
// on every core: the selection, the card group's column and the deck are
// those of a run on a single core.
TEST(LargeSelectionRun, OnTheCoresAsOnOne) {
  const std::string script =
      "parameter_file,_param.txt\nsolver,calculix,sel.inp\nnode,1,0,0,0\nnodecopy,1000,1,1,1,1,1,0,0\n"
      "nodecopy,250,1000,1,1000,1,0,1,0\nnode_sel,n,n,5,900,7,30,1000\nnode_sel,a,n,100001,100500\n"
      "node_sel,r,n,1,200000\noutput,\"*NODE\"\noutput_node_card,1,n_num+\",\"+n_xyz\nend\n";
  const CoresRun cores(script, false), one(script, true);
  ASSERT_EQ(cores.status, 0) << cores.messages;
  ASSERT_EQ(one.status, 0) << one.messages;
  EXPECT_EQ(cores.messages, one.messages);
  EXPECT_EQ(kv::test::read_all(cores.drive / "sel.inp"), kv::test::read_all(one.drive / "sel.inp"));
  const model::ModelStore &a = cores.s.model, &b = one.s.model;
  ASSERT_EQ(a.node_count, 250000);
  ASSERT_EQ(b.node_count, 250000);
  const auto col = static_cast<std::size_t>(cores.s.output.out_count);
  int selected = 0, differ = 0;
  for (int n = 1; n <= a.node_count; ++n) {
    const auto r = static_cast<std::size_t>(n);
    selected += a.node_flag[r][2];
    differ += a.node_flag[r][2] != b.node_flag[r][2] || a.out_elem_sel.get(r, col) != a.node_flag[r][2] ||
              b.out_elem_sel.get(r, col) != b.node_flag[r][2];
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(selected, 30 * 128 + 500);  // 128 numbers in each of 30 windows, and 500 more
}

// Element selections, the attribute ranges and the kind check of an element
// card over 216,003 elements on every core: the flags, the ranges and the
// check's message (its first element of each extreme) are those of one core.
TEST(LargeElementRun, OnTheCoresAsOnOne) {
  const std::string script =
      "parameter_file,_param.txt\nsolver,calculix,e.inp\nh=1/60\nnode,1,0,0,0\nnodecopy,61,1,1,1,1,h,0,0\n"
      "nodecopy,61,61,1,61,1,0,h,0\nnodecopy,61,3721,1,3721,1,0,0,h\nelem,1,2,63,62\nelem,1,2\n"
      "elem,1,2,63,62,3722,3723,3784,3783\nelemcopy,60,1,-1\nelemcopy,60,61,-60\nelemcopy,60,3721,-3600\nelem,5,6\n"
      "elem_sel,n,e,3,20002,7,9,20000\nelem_sel,r,e,1,150000\nelem_sel,a,e,216003,216003\nelem_sel,a,e,2,2\n"
      "output,\"*ELEMENT\"\noutput_elem_card,1,e_num+\",\"+elemn\nend\n";
  const CoresRun cores(script, false, false), one(script, true, false);
  EXPECT_EQ(cores.status, one.status);
  EXPECT_EQ(cores.messages, one.messages);
  const model::ModelStore &a = cores.s.model, &b = one.s.model;
  ASSERT_EQ(a.elem_count, 216003);
  ASSERT_EQ(b.elem_count, 216003);
  int selected = 0, differ = 0;
  for (int e = 1; e <= a.elem_count; ++e) {
    selected += a.elem_flag[static_cast<std::size_t>(e)][2];
    differ += a.elem_flag[static_cast<std::size_t>(e)][2] != b.elem_flag[static_cast<std::size_t>(e)][2];
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(selected, 1000);
  EXPECT_EQ(a.attr_min, b.attr_min);
  EXPECT_EQ(a.attr_max, b.attr_max);
  EXPECT_EQ(a.prop_range, b.prop_range);
  // The bars of rows 2 and 216,003 tie: the first is named, as is the first hexahedron.
  EXPECT_NE(cores.messages.find("構成節点数変動　最小-最大=2-要素番号2-8-要素番号3"), std::string::npos) << cores.messages;
}

}  // namespace
}  // namespace kv::output
