// The OpenFOAM panel's actions against stand-in installations: tiny sh
// programs named as OpenFOAM's record their calls and write what the real
// ones would (polyMesh files, VTK files, a log line).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "flows/foam_panel.h"
#include "flows/import_command.h"
#include "formats/openfoam/foam_dicts.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "results/contour_state.h"
#include "script/builtin_names.h"
#include "shell/assemble.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

struct FoamPanel : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  fs::path duct = drive / "cases/duct";

  FoamPanel() {
    s.app.batch_mode = true;
    // The mesh tests expect English texts; tests that check Japanese messages switch this off
    // first.
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
    for (const char* sub : {"system", "0"}) fs::create_directories(duct / sub);
    std::string dict;
    for (int n = 0; n < 16; ++n) dict += "// header line\n";
    dict +=
        "application     simpleFoam;\nstartFrom       startTime;\nstartTime       0;\nendTime         0.5;\n"
        "deltaT          0.1;\nwriteControl    runTime;\nwriteInterval   0.1;\n";
    test::write_all(duct / "system/controlDict", dict);
    for (const char* f : {"blockMeshDict", "fvSchemes", "fvSolution"}) test::write_all(duct / "system" / f, "x\n");
    s.readers.foam.case_path = "D:\\cases\\duct";
    s.readers.foam.mesh_tool = "blockMesh";
  }

  std::string root() const { return drive.path().string(); }
  fs::path calls() const { return drive / "calls.txt"; }

  // The stand-in programs in folder/bin.
  void programs(const fs::path& folder) {
    fs::create_directories(folder / "bin");
    // Each program first adds a line with its own name, its arguments and FOAM_STANDIN to
    // calls.txt. With no argument and the variable unset only the two separating blanks remain, so
    // the line reads "blockMesh" and two blanks.
    const std::string rec = "echo \"$(basename \"$0\") $* $FOAM_STANDIN\" >> '" + calls().string() + "'\n";
    // The bodies write to paths relative to the current folder, so their files turn up in the case
    // only if the batch has changed into it. foamToVTK takes the file name from that folder: in
    // duct it is VTK/duct_0.vtk.
    const std::pair<const char*, std::string> progs[] = {
        {"blockMesh",
         "mkdir -p constant/polyMesh\nfor f in boundary faces neighbour owner points; do echo x > "
         "constant/polyMesh/$f; done\n"},
        {"setFields", ""},
        {"simpleFoam", "echo simpleFoam ran\n"},
        {"foamToVTK", "mkdir -p VTK\necho x > \"VTK/$(basename \"$PWD\")_0.vtk\"\n"}};
    for (const auto& [name, body] : progs) {
      test::write_all(folder / "bin" / name, "#!/bin/sh\n" + rec + body);
      fs::permissions(folder / "bin" / name, fs::perms::owner_all);
    }
  }
  // Debian's installed OpenFOAM set up as an ESI installation on the drive.
  void installed_esi(const fs::path& bashrc) {
    const fs::path e = drive / "ESI-OpenCFD/OpenFOAM/v1912";
    for (const char* sub : {"documents", "licenses", "thirdParty"}) fs::create_directories(e / sub);
    test::write_all(e / "setEnvVariables-v1912.sh",
                    "# title OpenFOAM v1912\n. " + bashrc.string() + "\nexport PATH=/usr/bin:\"$PATH\"\n");
    // The path to the other script is relative, which works as long as the current folder is the
    // installation's; the ESI batch goes there with cd before it starts its script.
    test::write_all(e / "OpenFOAM-MS-DOSPrompt.sh", "# title OpenFOAM\n. ./setEnvVariables-v1912.sh\n");
    s.solver.foam_install.esi_folder = "D:\\ESI-OpenCFD\\OpenFOAM\\v1912";
    // Entry 1 of the list is the ESI installation and 0 is blueCFD, so chosen has to be 1 to go
    // with this folder.
    s.solver.foam_install.items[1] = s.solver.foam_install.esi_folder;
    s.solver.foam_install.chosen = 1;
  }
  void blue() {
    const fs::path b = drive / "blueCFD-Core-2020";
    for (const char* sub : {"docs", "uninstall", "shortcuts"}) fs::create_directories(b / sub);
    programs(b);
    test::write_all(b / "setvars_OF8.sh", "export PATH='" + (b / "bin").string() + "':\"$PATH\"\n");
    s.solver_pick.foam_tools_folder = "C:\\blueCFD-Core-2020";
  }
  fs::path esi() {
    const fs::path e = drive / "ESI-OpenCFD/OpenFOAM/v2212";
    for (const char* sub : {"documents", "licenses", "thirdParty", "etc"}) fs::create_directories(e / sub);
    programs(e);
    test::write_all(e / "etc/bashrc", "export FOAM_STANDIN=sourced\n");
    test::write_all(e / "setEnvVariables-v2212.sh", "# title OpenFOAM v2212\n. '" + (e / "etc/bashrc").string() +
                                                        "'\nexport PATH='" + (e / "bin").string() + "':\"$PATH\"\n");
    test::write_all(e / "OpenFOAM-MS-DOSPrompt.sh",
                    "# title OpenFOAM\n. '" + (e / "setEnvVariables-v2212.sh").string() + "'\n");
    s.solver.foam_install.esi_folder = "D:\\ESI-OpenCFD\\OpenFOAM\\v2212";
    s.solver.foam_install.items[1] = s.solver.foam_install.esi_folder;
    s.solver.foam_install.chosen = 1;
    return e;
  }
  // Splits the batch file at its newlines, which are dropped, so that tests can name a line by its
  // index: in a blueCFD mesh run 0 sources the environment, 3 enters the case and 4 is the
  // command.
  std::vector<std::string> batch() {
    std::vector<std::string> out;
    const std::string t = test::read_all(drive / "KESTOTEMP/kesto_bat.sh");
    for (std::size_t a = 0, b; a < t.size(); a = b + 1) {
      b = t.find('\n', a);
      out.push_back(t.substr(a, b - a));
    }
    return out;
  }
  bool noticed(const std::string& text) const {
    for (const std::string& n : ui.notices)
      if (n == text) return true;
    return false;
  }
};

TEST_F(FoamPanel, BlueMeshRun) {
  blue();
  s.app.stop_flag = true;  // left from an earlier stop
  Foam_mesh_makeBClick(s);
  const std::string r = root(), b = r + "/blueCFD-Core-2020";
  // The order matters: environment first, then the case folder, where a failed cd ends the batch
  // so that blockMesh cannot run elsewhere. The copy to ktdir.out stands last and so is made only
  // after blockMesh has returned.
  EXPECT_EQ(batch(), (std::vector<std::string>{". '" + b + "/setvars_OF8.sh'",
                                               "export PATH='" + b + "/msys64/usr/bin':\"$PATH\"", "cd '" + r + "'",
                                               "cd '" + r + "/cases/duct' || exit 1", "blockMesh",
                                               "cp -f '" + r + "/KESTOTEMP/kesto_bat.sh' '" + r + "/KESTOTEMP/ktdir.out'"}));
  EXPECT_TRUE(fs::exists(duct / "constant/polyMesh/points"));
  EXPECT_EQ(test::read_all(calls()), "blockMesh  \n");
  EXPECT_EQ(s.status.status_bar3_panel0, " Mesh construction has finished.");
  EXPECT_FALSE(s.readers.foam.setfields_enabled);
  EXPECT_FALSE(s.solver.foam_run.mesh_change_enabled);
  EXPECT_FALSE(s.status.stop_button_shown);
  EXPECT_TRUE(s.readers.foam.panel_shown);
  EXPECT_EQ(s.solver.foam_install.chosen, 0);
  // notices[0] is evaluated only when the check fails, which is when there is one to show.
  EXPECT_TRUE(ui.notices.empty()) << ui.notices[0];

  // setFields is asked for but the case has no dictionary for it.
  setfieldsClick(s);
  EXPECT_TRUE(noticed("...\\system\\setFieldsDict does not exist"));
}

// After the read the panel offers a case's last item when it has six.
TEST_F(FoamPanel, ResultButtonChoosesTheSixthOfSixItems) {
  blue();
  // Both conditions have to hold: six items with the panel shown pick index 5, while a hidden
  // panel or a seventh item leaves the old choice.
  struct {
    std::size_t items;
    bool panel;
    const char* chosen;
  } cases[] = {{6, true, "i5"}, {6, false, "kept"}, {7, true, "kept"}};
  for (const auto& c : cases) {
    auto& box = s.sel.post;
    box.post_items.clear();
    for (std::size_t i = 0; i < c.items; ++i) box.post_items.push_back("i" + std::to_string(i));
    box.post_item = "kept";
    s.contour.panel_shown = c.panel;
    bool asked = false;
    s.win.form.open_dialog = [&](Session&, const OpenRequest&) -> std::optional<std::string> {
      asked = true;
      // No file is picked, as when the user cancels; the item must have been chosen all the same.
      return std::nullopt;
    };
    Foa_sol_paneLClick(s);
    EXPECT_TRUE(asked);
    EXPECT_EQ(box.post_item, c.chosen) << c.items << c.panel;
  }
}

TEST_F(FoamPanel, BlueSolveAndVtkRuns) {
  blue();
  // 1 runs the solver named by application in controlDict, and 0 further down runs the conversion
  // to VTK. In both the command is at index 5, one later than in a mesh run.
  MBF_start_Vtk(s, 1);
  EXPECT_EQ(batch().at(5), "simpleFoam | tee keisanlog.txt");
  EXPECT_EQ(test::read_all(duct / "keisanlog.txt"), "simpleFoam ran\n");
  EXPECT_FALSE(s.params.edit_boxes_shown);

  s.solver.foam_run.vtk_tcombo = 1;
  // With すべて, meaning all, no time is passed on, so the command has -ascii as its one option.
  s.solver.foam_run.vtk_tcombo_text = "すべて";
  MBF_start_Vtk(s, 0);
  EXPECT_EQ(batch().at(5), "foamToVTK -ascii");
  EXPECT_TRUE(s.readers.foam.vtk_read_shown);
  EXPECT_EQ(test::read_all(calls()), "simpleFoam  \nfoamToVTK -ascii \n");
}

TEST_F(FoamPanel, EsiMeshRunThroughTheEnvironmentScripts) {
  const fs::path e = esi();
  Foam_mesh_makeBClick(s);
  const std::string r = root();
  // Here the batch does not name blockMesh at all; it enters the installation and hands over to a
  // script in KESTOTEMP, which runs it with the environment set up.
  EXPECT_EQ(batch(), (std::vector<std::string>{"cd '" + r + "'", "cd '" + e.string() + "' || exit 1",
                                               "bash '" + r + "/KESTOTEMP/OpenFOAM-MS-DOSPrompt-MESH.sh'"}));
  EXPECT_EQ(test::read_all(calls()), "blockMesh  sourced\n");
  EXPECT_EQ(s.status.status_bar3_panel0, " Mesh construction has finished.");
  EXPECT_EQ(s.solver.foam_install.chosen, 1);
}

// Debian's OpenFOAM linked in as an ESI installation: its environment
// script sources etc/bashrc; a real blockMesh meshes a small case.
TEST_F(FoamPanel, InstalledOpenFoamMeshesACase) {
  const fs::path bashrc = "/usr/share/openfoam/etc/bashrc";
  if (!fs::exists(bashrc) || !fs::exists("/usr/bin/blockMesh")) GTEST_SKIP() << "Debian's openfoam is not installed";
  installed_esi(bashrc);
  const std::string header = "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n    object ";
  test::write_all(duct / "system/controlDict",
                  header + "controlDict;\n}\napplication icoFoam;\nstartFrom startTime;\nstartTime 0;\nstopAt endTime;\n"
                           "endTime 0.1;\ndeltaT 0.005;\nwriteControl timeStep;\nwriteInterval 20;\n");
  // One block of 2 x 2 x 1 cells, four in all, scaled by 0.1 to a plate 0.1 m square and 0.01 m
  // thick. The empty type on front and back makes the case two-dimensional.
  test::write_all(duct / "system/blockMeshDict",
                  header + "blockMeshDict;\n}\nconvertToMeters 0.1;\n"
                           "vertices ((0 0 0) (1 0 0) (1 1 0) (0 1 0) (0 0 0.1) (1 0 0.1) (1 1 0.1) (0 1 0.1));\n"
                           "blocks (hex (0 1 2 3 4 5 6 7) (2 2 1) simpleGrading (1 1 1));\nedges ();\n"
                           "boundary\n(\n walls { type wall; faces ((3 7 6 2) (0 4 7 3) (2 6 5 1) (1 5 4 0)); }\n"
                           " frontAndBack { type empty; faces ((0 3 2 1) (4 5 6 7)); }\n);\nmergePatchPairs ();\n");
  Foam_mesh_makeBClick(s);
  EXPECT_TRUE(fs::exists(duct / "constant/polyMesh/owner"));
  EXPECT_EQ(s.status.status_bar3_panel0, " Mesh construction has finished.");
}

// A mesh application outside the known four runs under its own name; a
// caption that is no plain command name runs nothing.
TEST_F(FoamPanel, BlueMeshRunOfAnotherApplication) {
  blue();
  const struct {
    const char* caption;
    const char* command;  // nullptr: refused
  } cases[] = {{"snappyHexMesh", "snappyHexMesh"},
               {"extrudeMesh", "extrudeMesh"},
               {"snappyHexMesh;rm -rf x", nullptr},
               {"../bin/snappyHexMesh", nullptr},
               {"$(snappyHexMesh)", nullptr},
               {"snappy HexMesh", nullptr}};
  for (const auto& c : cases) {
    // A batch file or error left by the case before would falsify the checks below, so each case
    // starts without them.
    fs::remove(drive / "KESTOTEMP/kesto_bat.sh");
    s.script.process_list.clear();
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    s.readers.foam.mesh_tool = c.caption;
    MBF_start_Blockmesh(s, 1);
    if (c.command) {
      EXPECT_EQ(batch().at(4), c.command);
      EXPECT_TRUE(s.script.process_list.empty()) << s.script.process_list[0];
    } else {
      EXPECT_FALSE(fs::exists(drive / "KESTOTEMP/kesto_bat.sh")) << c.caption;
      ASSERT_EQ(s.script.process_list.size(), 1u) << c.caption;
      EXPECT_EQ(s.script.process_list[0],
                std::string("ERROR. ") + c.caption + "Application for Mesh construction is not correct.");
    }
  }
}

// The panel's whole road with Debian's OpenFOAM as an ESI installation:
// OpenFOAM's cavity case meshed, solved, turned into VTK files and its
// first VTK file read back as the model.
TEST_F(FoamPanel, InstalledOpenFoamMeshesSolvesAndReadsItsVtkBack) {
  const fs::path bashrc = "/usr/share/openfoam/etc/bashrc";
  const fs::path example = "/usr/share/doc/openfoam-examples/examples/incompressible/icoFoam/cavity/cavity";
  if (!fs::exists(bashrc) || !fs::exists("/usr/bin/icoFoam") || !fs::exists(example))
    GTEST_SKIP() << "Debian's openfoam and openfoam-examples are not installed";
  ASSERT_TRUE(test::small_store(s, 5000, 15000, 8));
  installed_esi(bashrc);
  const fs::path cavity = drive / "cases/cavity";
  fs::copy(example, cavity, fs::copy_options::recursive);
  // Permissions are added, not replaced, because the folders must keep the execute bit that lets
  // them be entered, while the programs need to write into the copy.
  for (const auto& f : fs::recursive_directory_iterator(cavity))
    fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  s.readers.foam.case_path = "D:\\cases\\cavity";
  s.readers.foam.mesh_tool = "blockMesh";
  Foam_mesh_makeBClick(s);
  ASSERT_TRUE(fs::exists(cavity / "constant/polyMesh/owner"));
  MBF_start_Vtk(s, 1);
  EXPECT_TRUE(fs::exists(cavity / "0.5/U"));
  s.solver.foam_run.vtk_tcombo = 1;
  s.solver.foam_run.vtk_tcombo_text = "すべて";
  MBF_start_Vtk(s, 0);
  ASSERT_TRUE(fs::exists(cavity / "VTK/cavity_0.vtk"));
  // The read button opens the file dialog in the case's VTK folder; the
  // user takes the first file.
  std::string offered;
  s.win.form.open_dialog = [&](Session&, const OpenRequest& r) -> std::optional<std::string> {
    offered = r.initial_folder;
    return (cavity / "VTK/cavity_0.vtk").string();
  };
  Read_VTKG2Click(s);
  EXPECT_EQ(offered, "D:\\cases\\cavity\\VTK\\");
  // 21 x 21 x 2 points, 20 x 20 cells: each cell an element of its own.
  EXPECT_EQ(s.model.node_count, 882);
  EXPECT_EQ(s.model.elem_count, 400);
  EXPECT_EQ(s.view_panel.draw_mode, -11);  // elements, not node marks, at the next redraw
  // Empty because the file came in as the model and not as a result.
  EXPECT_TRUE(s.readers.result_file.empty());

  // With 解を読む chosen the same button reads the file as a result.
  s.solver.foam_run.vtk_combo = 1;
  offered.clear();
  Read_VTKG2Click(s);
  EXPECT_EQ(offered, "D:\\cases\\cavity\\VTK\\");
  EXPECT_EQ(s.readers.result_file, (cavity / "VTK/cavity_0.vtk").string());
  EXPECT_EQ(s.model.node_count, 882);
  EXPECT_EQ(s.model.elem_count, 400);
}

TEST_F(FoamPanel, UnconfirmedEsiAndBusyPanelRunNothing) {
  // ESI chosen by name, but no installation confirms it: no batch at all.
  s.solver.foam_install.chosen = 1;
  MBF_start_Vtk(s, 1);
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP/kesto_bat.sh"));
  EXPECT_FALSE(s.status.stop_button_shown);

  blue();
  // From here blueCFD is present and chosen, so the running flag alone stands in the way.
  s.solver.foam_install.chosen = 0;
  s.solver.foam_run.running = true;
  // Set so that a click which does nothing can be told from a finished mesh run, after which
  // BlueMeshRun expects it off.
  s.solver.foam_run.mesh_change_enabled = true;
  Foam_mesh_makeBClick(s);
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP/kesto_bat.sh"));
  EXPECT_TRUE(s.solver.foam_run.mesh_change_enabled);
}

TEST_F(FoamPanel, ResetRemovesTimeFoldersFromTheThreshold) {
  s.app.eng_mode = false;
  const fs::path outside = drive / "elsewhere";
  fs::create_directories(outside);
  test::write_all(outside / "U", "kept");
  // left holds the folders that must remain. The index 2 set below is time 0.2, so a yes removes
  // 0.2 and 0.3, the 2 folders of the message, with or without the link, and a no removes nothing.
  struct Case {
    bool linked;  // 0.3 is a link to a folder outside the case
    bool yes;
    std::vector<const char*> left;
  } cases[] = {{false, true, {"0", "0.1"}}, {true, true, {"0", "0.1"}}, {false, false, {"0", "0.1", "0.2", "0.3"}}};
  for (const Case& c : cases) {
    // For a link remove_all deletes the link alone, so clearing up between cases does not reach
    // into elsewhere.
    for (const char* t : {"0.1", "0.2", "0.3"}) fs::remove_all(duct / t);
    for (const char* t : {"0.1", "0.2"}) fs::create_directories(duct / t);
    if (c.linked) fs::create_directory_symlink(outside, duct / "0.3");
    else fs::create_directories(duct / "0.3");
    import::Read_controlDict(s, "D:\\cases\\duct\\system\\controlDict");
    ASSERT_EQ(s.readers.foam.times, (std::vector<std::string>{"0", "0.1", "0.2", "0.3"}));
    s.readers.foam.time_index = 2;
    ui.notices.clear();
    ui.queued_answers = {c.yes};
    RetryClick(s);
    for (const char* t : {"0", "0.1", "0.2", "0.3"}) {
      const bool kept = std::find(c.left.begin(), c.left.end(), std::string(t)) != c.left.end();
      // symlink_status looks at the link itself, so a link left behind counts as present whatever
      // has become of its target.
      EXPECT_EQ(fs::exists(fs::symlink_status(duct / t)), kept) << t;
    }
    EXPECT_EQ(test::read_all(outside / "U"), "kept");
    EXPECT_TRUE(noticed(c.yes ? "データ削除完了　データフォルダ 2 個を消去しました" : "データ削除は、キャンセルされました"));
  }
  // The note on what a reset removes was shown once.
  EXPECT_EQ(s.solver.foam_run.retry_font, model::RColor(255, 0, 0));
  EXPECT_EQ(ui.questions.size(), 3u);
}

TEST_F(FoamPanel, SavingTheControlDictSwitchesStartFrom) {
  s.app.eng_mode = false;
  const std::string path = "D:\\cases\\duct\\system\\controlDict";
  s.script.display = {"FoamFile", "startFrom       startTime;", "endTime 1;", "", ""};
  // The star at the end of the path is dropped: the text goes to controlDict itself.
  ASSERT_TRUE(Save_macro_2Con(s, path + "*"));
  // The entry is switched, and the two empty lines at the end are not written.
  EXPECT_EQ(test::read_all(duct / "system/controlDict"), "FoamFile\nstartFrom       latestTime;\nendTime 1;\n");
  EXPECT_EQ(s.status.status_bar3_panel1, " ControlDict startFrom を変更しました    startFrom       latestTime;");

  s.solver.foam_run.retry_font = model::RColor(255, 255, 255);
  // The other direction: latestTime becomes startTime, and the single blank becomes the padded
  // form.
  s.script.display = {"startFrom latestTime;"};
  ASSERT_TRUE(Save_macro_2Con(s, path));
  EXPECT_EQ(test::read_all(duct / "system/controlDict"), "startFrom       startTime;\n");

  // No line of two characters: nothing is saved.
  s.script.display = {"", "x", ""};
  EXPECT_FALSE(Save_macro_2Con(s, path));
  EXPECT_EQ(test::read_all(duct / "system/controlDict"), "startFrom       startTime;\n");
}

TEST_F(FoamPanel, BlueYearAsBuiltInName) {
  install_hooks(s);
  blue();
  double v = 0;
  ASSERT_TRUE(script::builtin_name_value(s, 0, "e_blue_ve", v));
  // The number comes from the folder name blueCFD-Core-2020.
  EXPECT_EQ(v, 2020);
}

TEST_F(FoamPanel, DragStaysInsideItsBounds) {
  Place& panel = place(s, Ctl::VTK_PANEL);
  panel.left = panel.top = 100;
  panel.width = 200, panel.height = 100;
  place(s, Ctl::foam_mesh_panel).width = 50;
  VTK_PANELMouseDown(s, 0, 0);  // the corner pixel starts no drag
  VTK_PANELMouseMove(s, 500, 500);
  EXPECT_EQ(panel.left, 100);
  VTK_PANELMouseDown(s, 10, 10);
  VTK_PANELMouseMove(s, -1000, -1000);
  EXPECT_EQ(panel.left, -32);
  EXPECT_EQ(panel.top, 26);
  // The mesh panel is carried along, 3 to the right of the dragged one: -32 + 200 + 3 = 171.
  EXPECT_EQ(place(s, Ctl::foam_mesh_panel).left, -32 + 200 + 3);
  VTK_PANELMouseUp(s);
  VTK_PANELMouseMove(s, 50, 50);
  EXPECT_EQ(panel.left, -32);
}

// The step choice is shown and the registration button's long hint has a
// line of its own across the panel: no control of the panel lies on another.
TEST_F(FoamPanel, TheStepChoiceIsShownAndNoControlCoversAnother) {
  const Ctl names[] = {Ctl::vtk_E1,     Ctl::VTK_E2,     Ctl::DEL_VTK,    Ctl::VTK_S,         Ctl::vtks_panel,
                       Ctl::Read_VTKG2, Ctl::foam_s,     Ctl::vtk_combo,  Ctl::vtk_tcombo,    Ctl::ControlDict_B,
                       Ctl::Retry,      Ctl::OP_result_combo, Ctl::Foa_sol_paneL};
  for (int width : {1024, 1600})
    for (bool retry : {false, true}) {
      s.app.screen_width = width;
      s.readers.foam.retry_shown = retry;
      // vtk_wset works out the layout from the two settings above, so it has to run again for each
      // of the four combinations.
      vtk_wset(s);
      EXPECT_TRUE(place(s, Ctl::vtk_tcombo).visible) << width;
      const Place& vp = place(s, Ctl::vtks_panel);
      EXPECT_EQ(vp.left, place(s, Ctl::DEL_VTK).left) << width;
      EXPECT_EQ(vp.left + vp.width, place(s, Ctl::Foa_sol_paneL).left + place(s, Ctl::Foa_sol_paneL).width) << width;
      for (Ctl a : names)
        for (Ctl b : names) {
          const Place &p = place(s, a), &q = place(s, b);
          // While Retry is hidden its rectangle does not count, and a control is not compared with
          // itself.
          if (a == b || (!retry && (a == Ctl::Retry || b == Ctl::Retry))) continue;
          // Two rectangles overlap when each begins before the other ends in both directions.
          // Edges that touch do not count: one from 0 to 10 and one from 10 to 20 give 10 < 10,
          // which is false.
          const bool on = p.left < q.left + q.width && q.left < p.left + p.width && p.top < q.top + q.height &&
                          q.top < p.top + p.height;
          EXPECT_FALSE(on) << name_of(b) << " lies on " << name_of(a) << " at width " << width << (retry ? " with Retry" : "");
        }
      const Place& panel = place(s, Ctl::VTK_PANEL);
      EXPECT_LE(place(s, Ctl::Foa_sol_paneL).left + place(s, Ctl::Foa_sol_paneL).width, panel.width);
      EXPECT_LE(vp.top + vp.height, panel.height);
    }
}

}  // namespace
}  // namespace kv::app
