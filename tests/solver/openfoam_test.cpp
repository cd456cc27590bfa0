// OpenFOAM installations found and confirmed, and the ESI environment
// scripts of a run kept in the work folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "import/reader_state.h"
#include "model/waits.h"
#include "session/session.h"
#include "solver/openfoam_env.h"
#include "solver/openfoam_here.h"
#include "solver/openfoam_install.h"
#include "solver/openfoam_runs.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Lettering colours of a confirmed installation: green for ESI, blue for blueCFD.
const int kGreen = model::RColor(0, 128, 0), kBlue = model::RColor(0, 0, 255);

// English mode is on because the tests compare message texts word for word. KESTOTEMP is the work
// folder in which the script variants of a run are written, so it has to exist before a run is
// prepared.
struct FoamInstalls : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  FoamInstalls() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
  }
  std::string root() const { return drive.path().string(); }
  // An ESI folder with the marker folders given and, when asked, its scripts.
  fs::path esi(const std::string& rel, std::initializer_list<const char*> folders, bool env, bool prompt,
               const std::string& v) {
    // The scripts hold real paths of the temporary folder, so a test can follow them into the
    // copies. Their "#!/bin/sh", "short" and "rem" lines are there to be left out of the copies;
    // the title, path and echo lines are there to be carried over.
    const fs::path f = drive / rel;
    for (const char* sub : folders) fs::create_directories(f / sub);
    if (env)
      test::write_all(f / ("setEnvVariables-v" + v + ".sh"),
                      "#!/bin/sh\n# title OpenFOAM v" + v + " stand-in\nshort\n. '" + (f / "etc/bashrc").string() +
                          "'\nexport PATH='" + (f / "bin").string() + "':\"$PATH\"\necho environment-ready\n");
    if (prompt)
      test::write_all(f / "OpenFOAM-MS-DOSPrompt.sh", "rem\n# title OpenFOAM prompt\n. '" +
                                                          (f / ("setEnvVariables-v" + v + ".sh")).string() +
                                                          "'\necho KEEP-THIS.SH\n");
    return f;
  }
  // Splits at line feeds. A last line without one still counts, and a closing line feed adds no
  // empty line: "a\nb" and "a\nb\n" both give two lines, and an empty file gives none.
  std::vector<std::string> lines(const fs::path& p) {
    std::vector<std::string> out;
    std::string t = test::read_all(p);
    for (std::size_t a = 0, b; a < t.size(); a = b + 1) {
      b = t.find('\n', a);
      if (b == std::string::npos) b = t.size();
      out.push_back(t.substr(a, b - a));
    }
    return out;
  }
  // The whole text has to match; a message that only contains it does not count.
  bool message(const std::string& text) {
    for (const std::string& m : s.script.process_list)
      if (m == text) return true;
    return false;
  }
};

TEST_F(FoamInstalls, EsiFolderConfirmedOrSearched) {
  esi("ESI-OpenCFD/OpenFOAM/v2212", {"documents", "licenses", "thirdParty"}, true, true, "2212");
  // The folder was made once, yet it is named with D: here and with C: by the search below,
  // because both letters lead to the same temporary folder.
  s.solver.foam_install.esi_folder = "D:\\ESI-OpenCFD\\OpenFOAM\\v2212";
  // A folder confirmed directly returns its version as a number, v2212 as 2212. A result of 0
  // means that the folder named before the call was not confirmed, even when the search that
  // follows finds another.
  EXPECT_EQ(ESI_set(s), 2212);
  EXPECT_EQ(s.solver.foam_install.esi_font, kGreen);
  EXPECT_TRUE(ui.notices.empty());

  // Without its environment script: too old; the search then confirms another
  // installation, and the result stays 0.
  fs::remove(drive / "ESI-OpenCFD/OpenFOAM/v2212/setEnvVariables-v2212.sh");
  esi("ESI-OpenCFD/OpenFOAM/v2306", {"documents", "licenses", "msys64", "thirdParty"}, true, true, "2306");
  EXPECT_EQ(ESI_set(s), 0);
  ASSERT_FALSE(ui.notices.empty());
  // The refusal of the old folder is told before the search starts, hence the first notice.
  EXPECT_EQ(ui.notices[0], "Old version of ESI-OpenCFD is not acceptable.");
  EXPECT_EQ(s.solver.foam_install.esi_folder, "C:\\ESI-OpenCFD\\OpenFOAM\\v2306");
  // The found folder goes into the list of choices as well as into the box.
  EXPECT_EQ(s.solver.foam_install.items[1], "C:\\ESI-OpenCFD\\OpenFOAM\\v2306");
  EXPECT_EQ(ESI_set(s), 2306);  // confirmed directly next time
}

TEST_F(FoamInstalls, EsiSearchRootsAndVersions) {
  // Found through the second root; a version that is no release is never tried.
  esi("v2210", {"documents", "licenses", "msys64"}, true, true, "2210");
  // v2210 above is complete, with its folders and both scripts, so only its version number can
  // keep it from being taken.
  esi("Users/user/AppData/Roaming/ESI-OpenCFD/OpenFOAM/v2112", {"documents", "licenses", "msys64"}, true, true, "2112");
  ESI_set_m(s, 2000);
  EXPECT_EQ(s.solver.foam_install.esi_folder, "C:\\Users\\user\\AppData\\Roaming\\ESI-OpenCFD\\OpenFOAM\\v2112");
  // Nothing at all: grey, text kept.
  fs::remove_all(drive / "Users");
  // v2210 still stands in the drive root, and this second search passes it over too. The box keeps
  // the path of the removed v2112, so its text alone does not show that an installation exists;
  // the grey background tells the difference.
  ESI_set_m(s, 2000);
  EXPECT_EQ(s.solver.foam_install.esi_bg, model::RColor(195, 195, 195));
  EXPECT_EQ(s.solver.foam_install.esi_folder, "C:\\Users\\user\\AppData\\Roaming\\ESI-OpenCFD\\OpenFOAM\\v2112");
}

TEST_F(FoamInstalls, BlueSearchRepeatsCoincidingPlaces) {
  // Both years get the same marker folders. Only 2018 gets a setvars script, and that makes it the
  // usable one.
  for (const char* sub : {"docs", "uninstall", "shortcuts"}) {
    fs::create_directories(drive / "blueCFD-Core-2019" / sub);
    fs::create_directories(drive / "blueCFD-Core-2018" / sub);
  }
  test::write_all(drive / "blueCFD-Core-2018/setvars.sh", "");
  // The search does not stop at the newer but unusable 2019: it gives its notices and goes on to
  // 2018.
  blue_set_m(s);
  // The unusable 2019 is met through both drive roots, in both forms.
  EXPECT_EQ(ui.notices.size(), 4u);
  EXPECT_EQ(s.solver_pick.foam_tools_folder, "C:\\blueCFD-Core-2018");
  EXPECT_EQ(s.solver.foam_install.blue_font, kBlue);
  // Confirmed blueCFD and no ESI: the chooser takes blueCFD.
  s.solver.foam_install.chosen = 1;
  // No ESI folder exists in this drive, so the call finds nothing and moves the choice from 1,
  // ESI, to 0, blueCFD.
  ESI_set(s);
  EXPECT_EQ(s.solver.foam_install.chosen, 0);
}

TEST_F(FoamInstalls, ChecksPassWhenTheirSearchFindsTheInstallation) {
  s.app.work_folder = "C:\\KESTOTEMP\\";
  for (const char* sub : {"docs", "uninstall", "shortcuts"}) fs::create_directories(drive / "blueCFD-Core-2020" / sub);
  test::write_all(drive / "blueCFD-Core-2020/setvars.sh", "");
  // The box is still empty here, so the first check has to go through the search. It passes in the
  // same call and reports the completed setting once.
  EXPECT_TRUE(blue_check(s));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Setting of BlueCFD has completed."});
  EXPECT_EQ(s.solver_pick.foam_tools_folder, "C:\\blueCFD-Core-2020");
  EXPECT_TRUE(blue_check(s));  // found directly now
  // Still the one notice of the first check: a folder confirmed directly passes silently.
  EXPECT_EQ(ui.notices.size(), 1u);

  esi("ESI-OpenCFD/OpenFOAM/v2212", {"documents", "licenses", "thirdParty"}, true, true, "2212");
  // Emptied so that the last notice belongs to the ESI check. The last one is read because other
  // notices may come before it.
  ui.notices.clear();
  EXPECT_TRUE(ESI_check(s));
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "Setting of ESI-OpenCFD has completed.");
  EXPECT_EQ(s.solver.foam_install.esi_folder, "C:\\ESI-OpenCFD\\OpenFOAM\\v2212");
  // Nothing installed: still no pass, and the request instead.
  fs::remove_all(drive / "blueCFD-Core-2020");
  // The stored paths are emptied and the folders removed, so neither the direct check nor the
  // search has anything left to find.
  s.solver_pick.foam_tools_folder.clear();
  s.solver.foam_install.esi_folder.clear();
  fs::remove_all(drive / "ESI-OpenCFD");
  EXPECT_FALSE(blue_check(s));
  EXPECT_FALSE(ESI_check(s));
}

TEST_F(FoamInstalls, BlueYear) {
  // The sign tells whether a setvars script was found: 2020 with one, -2020 without. The earliest
  // year in the path counts, so b2017 before blueCFD-Core-2020 gives -2017. A folder without a
  // year gives 0 even when its script is there.
  struct Case {
    const char* folder;
    const char* script;
    int year;
  } cases[] = {{"C:\\blueCFD-Core-2020", "setvars_OF8.sh", 2020}, {"C:\\blueCFD-Core-2020", nullptr, -2020},
               {"C:\\OpenFOAM", "setvars.sh", 0},                  {"C:2020", nullptr, 0},
               {"C:\\b2017\\blueCFD-Core-2020", nullptr, -2017}};
  for (const Case& c : cases) {
    // The script of the first case would otherwise still be there in the second, which names the
    // same folder, and turn its -2020 into 2020.
    fs::remove_all(drive / "blueCFD-Core-2020");
    fs::remove_all(drive / "OpenFOAM");
    s.solver_pick.foam_tools_folder = c.folder;
    if (c.script) {
      // Drops the three characters of "C:\" so that the rest can be joined to the temporary
      // folder.
      const fs::path f = drive / std::string(c.folder).substr(3);
      fs::create_directories(f);
      test::write_all(f / c.script, "");
    }
    EXPECT_EQ(e_Blue(s), c.year) << c.folder;
  }
}

// The base fixture is built first, so the work folder and the English messages are ready here. The
// installation is only named in the box and not confirmed by a call: preparing a run has to manage
// with the name. The two case folders let a test switch from one case to another.
struct EsiScripts : FoamInstalls {
  fs::path inst;
  EsiScripts() {
    inst = esi("ESI-OpenCFD/OpenFOAM/v2212", {"documents", "licenses", "thirdParty"}, true, true, "2212");
    s.solver.foam_install.esi_folder = "D:\\ESI-OpenCFD\\OpenFOAM\\v2212";
    fs::create_directories(drive / "cases/duct/system");
    fs::create_directories(drive / "cases/pipe/system");
    s.readers.foam.mesh_tool = "blockMesh";
  }
  // The kind is MESH, SOLV or VTK, which gives names such as setEnvVariables-v2212-MESH.sh in the
  // work folder.
  fs::path variant(const char* kind) { return drive / "KESTOTEMP" / ("setEnvVariables-v2212-" + std::string(kind) + ".sh"); }
  fs::path prompt(const char* kind) { return drive / "KESTOTEMP" / ("OpenFOAM-MS-DOSPrompt-" + std::string(kind) + ".sh"); }
};

TEST_F(EsiScripts, MeshVariantCopiesTheScriptWithTheRunBlock) {
  // The part between the stars picks the kind of run: pre gives MESH, sol gives SOLV and vtk gives
  // VTK.
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  const std::string r = root(), i = inst.string(), marker = "'" + r + "/KESTOTEMP/ktdir.out'";
  // The run block follows the script's export PATH line, so the environment is set before the
  // first command. The marker is removed at the start and copied at the end; a case folder that
  // cannot be entered ends the script before the copy. The exit keeps the rest of the
  // installation's script, here the echo, from running.
  const std::vector<std::string> expected{
      "# title OpenFOAM v2212 stand-in",
      ". '" + i + "/etc/bashrc'",
      "export PATH='" + i + "/bin':\"$PATH\"",
      "export PATH='" + r + "/cases/duct':\"$PATH\"",
      "rm -f " + marker,
      "cd '" + r + "'",
      "cd '" + r + "/cases/duct' || exit 1",
      "blockMesh",
      "cp -f '" + i + "/OpenFOAM-MS-DOSPrompt.sh' " + marker,
      "exit",
      "echo environment-ready"};
  EXPECT_EQ(lines(variant("MESH")), expected);
  // The prompt variant sources the work folder's variant; a capital ending is no script name.
  EXPECT_EQ(lines(prompt("MESH")), (std::vector<std::string>{"# title OpenFOAM prompt",
                                                             ". '" + r + "/KESTOTEMP/setEnvVariables-v2212-MESH.sh'",
                                                             "echo KEEP-THIS.SH"}));
  // The installation is left as it was.
  EXPECT_FALSE(fs::exists(inst / "setEnvVariables-v2212-MESH.sh"));
}

TEST_F(EsiScripts, VariantsRewrittenOnlyWhenTheyChange) {
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  // The file is dated an hour back because two writes close together could carry the same time. An
  // unchanged date then proves that the file was not written again.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(variant("MESH"), old);
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  EXPECT_EQ(fs::last_write_time(variant("MESH")), old);
  // Another case folder changes the PATH and cd lines of the text, so this time the variant has to
  // be written.
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\pipe", "*pre*pipe"));
  EXPECT_NE(fs::last_write_time(variant("MESH")), old);

  // A hand-edited prompt variant survives; a deleted one comes back.
  test::write_all(prompt("MESH"), "# edited\n");
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  // The prompt variant is kept although its text differs from what would be generated, unlike the
  // environment variant, which follows the case.
  EXPECT_EQ(test::read_all(prompt("MESH")), "# edited\n");
  fs::remove(prompt("MESH"));
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  // Three lines are the full prompt variant again, with the edited line gone.
  EXPECT_EQ(lines(prompt("MESH")).size(), 3u);
}

TEST_F(EsiScripts, CommandsOfEachKind) {
  // Empty files will do: it is their presence in system that adds changeDictionary and setFields
  // to the commands.
  test::write_all(drive / "cases/duct/system/setFieldsDict", "");
  test::write_all(drive / "cases/duct/system/changeDictionaryDict", "");
  // The tool and the kind are matched without regard to letter case, and the command is written in
  // OpenFOAM's own spelling: ideasunvtofoam becomes ideasUnvToFoam. A solver run takes setFields
  // but not changeDictionary, though both dictionaries are there, and a VTK run takes neither.
  struct Case {
    const char* run;
    const char* tool;
    const char* kind;
    std::vector<std::string> commands;
  } cases[] = {
      {"*pre*duct", "blockmesh.m4", "MESH",
       {"m4 < system/blockMeshDict.m4 > system/blockMeshDict", "blockMesh", "changeDictionary", "setFields"}},
      {"*PRE*duct", "fluentMeshToFoam", "MESH", {"fluentMeshToFoam 'duct.msh'", "changeDictionary", "setFields"}},
      {"*pre*duct", "ideasunvtofoam", "MESH", {"ideasUnvToFoam 'duct.unv'", "changeDictionary", "setFields"}},
      {"*sol*duct", "***", "SOLV", {"setFields", "simpleFoam"}},
      // ESI's foamToVTK writes the legacy files only when told to.
      {"*vtk*duct", "***", "VTK", {"foamToVTK -latestTime -ascii -legacy"}},
  };
  s.readers.foam.application = "simpleFoam";
  for (const Case& c : cases) {
    s.readers.foam.mesh_tool = c.tool;
    ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", c.run)) << c.run;
    const std::vector<std::string> l = lines(variant(c.kind));
    // Between the second cd and the marker copy.
    ASSERT_GE(l.size(), 9u);
    // Seven lines come before the commands: title, bashrc, the two PATH lines, the marker's
    // removal and the two cd lines. The first command is therefore at index 7.
    const std::vector<std::string> got(l.begin() + 7, l.begin() + 7 + static_cast<long>(c.commands.size()));
    EXPECT_EQ(got, c.commands) << c.run;
    // The marker copy has to follow directly, which shows that no further command was added after
    // the expected ones.
    EXPECT_TRUE(l[7 + c.commands.size()].starts_with("cp -f ")) << c.run;
  }
  // The text means "all": with this choice -latestTime is left out, so the conversion covers the
  // stored times and not just the last.
  s.solver.foam_run.vtk_tcombo = 1;
  s.solver.foam_run.vtk_tcombo_text = "すべて";
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*vtk*duct"));
  EXPECT_EQ(lines(variant("VTK"))[7], "foamToVTK -ascii -legacy");
}

TEST_F(EsiScripts, RefusedRuns) {
  // The three stars mean that no mesh tool is set. Solver and VTK runs accept that, a mesh run
  // does not.
  s.readers.foam.mesh_tool = "***";
  EXPECT_FALSE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  EXPECT_TRUE(message("ERROR. ***Application for Mesh construction is not correct."));
  EXPECT_TRUE(s.script.err_flag);
  // A refusal leaves no script behind, so the work folder holds nothing that could be started by
  // mistake.
  EXPECT_FALSE(fs::exists(variant("MESH")));

  // A solver name that is not a plain application name never reaches a script.
  s.readers.foam.application = "simpleFoam$(touch";
  EXPECT_FALSE(ESI_batch_setenv(s, "D:\\cases\\duct", "*sol*duct"));
  EXPECT_FALSE(fs::exists(variant("SOLV")));

  s.solver.foam_install.esi_folder = "D:\\ESI-OpenCFD\\OpenFOAM\\vabcd";
  // A valid mesh tool again, so that the refusal below comes from the folder name, whose "abcd" is
  // no version number.
  s.readers.foam.mesh_tool = "blockMesh";
  EXPECT_FALSE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  EXPECT_TRUE(message("ERROR. D:\\ESI-OpenCFD\\OpenFOAM\\vabcd File(folder) Name is not correct."));
  EXPECT_FALSE(ESI_batch_setenv(s, "D:\\cases\\duct", "*xyz*duct"));
}

TEST_F(EsiScripts, LongScriptsAreCutAtThirtyLines) {
  // With these two lines and the 40 fillers the source has 42 lines, well over the limit before
  // the run block is added.
  std::string text = "# title long\nexport PATH='/x':\"$PATH\"\n";
  for (int n = 0; n < 40; ++n) text += "echo filler line " + std::to_string(n) + "\n";
  test::write_all(inst / "setEnvVariables-v2212.sh", text);
  s.readers.foam.mesh_tool = "blockmesh.m4";
  test::write_all(drive / "cases/duct/system/setFieldsDict", "");
  test::write_all(drive / "cases/duct/system/changeDictionaryDict", "");
  // Too many lines is no refusal: the call still succeeds and the message is the only sign of the
  // cut. The run block follows the second line, so its ten lines fit well inside the thirty.
  ASSERT_TRUE(ESI_batch_setenv(s, "D:\\cases\\duct", "*pre*duct"));
  EXPECT_EQ(lines(variant("MESH")).size(), 30u);
  bool too_many = false;
  for (const std::string& m : s.script.process_list) too_many = too_many || m.ends_with("  Too many Lines.");
  EXPECT_TRUE(too_many);
}

// An OpenFOAM installed as packages and builds put it on Linux: the places
// searched in order, the newest of a folder first, any version.
struct FoamHereSearch : ::testing::Test {
  // Plays the root of the file system, so the search sees only what a test puts there and not an
  // OpenFOAM of the machine that runs the tests.
  test::TempDir root;
  // The version is written only inside the file, and the WM_PROJECT line after it begins like the
  // version's own line, so a reader has to tell the two names apart.
  fs::path bashrc(const std::string& folder, const std::string& version) {
    const fs::path f = root / folder / "etc/bashrc";
    fs::create_directories(f.parent_path());
    test::write_all(f, "# OpenFOAM\nexport WM_PROJECT_VERSION=" + version + "\nexport WM_PROJECT=OpenFOAM\n");
    return f;
  }
  // A newly written file has no execute permission; it is added so that blockMesh is a command
  // that can be run.
  fs::path command(const std::string& folder) {
    const fs::path f = root / folder / "blockMesh";
    fs::create_directories(f.parent_path());
    test::write_all(f, "#!/bin/sh\n");
    fs::permissions(f, fs::perms::owner_all);
    return f;
  }
};

TEST_F(FoamHereSearch, TheUsualPlacesInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> installs;  // folder, version
    const char* project_dir;  // under the root; empty: none set
    const char* found;        // folder under the root; empty: none
    const char* version;
  };
  // Versions compare as numbers: as text, "9" would come after "11". The second case also shows
  // that /usr/lib/openfoam is searched before /usr/share/openfoam, and the fifth that the
  // environment's project folder goes before both its age and its place.
  const Case cases[] = {
      {"Debian's package", {{"usr/share/openfoam", "v1912"}}, "", "usr/share/openfoam", "v1912"},
      {"ESI packages, newest first",
       {{"usr/lib/openfoam/openfoam2306", "v2306"}, {"usr/lib/openfoam/openfoam2312", "v2312"}, {"usr/share/openfoam", "v1912"}},
       "", "usr/lib/openfoam/openfoam2312", "v2312"},
      {"Foundation packages, 11 after 9", {{"opt/openfoam9", "9"}, {"opt/openfoam11", "11"}}, "", "opt/openfoam11", "11"},
      {"a build under /opt", {{"opt/OpenFOAM/OpenFOAM-v2206", "v2206"}}, "", "opt/OpenFOAM/OpenFOAM-v2206", "v2206"},
      {"the environment's own first", {{"usr/share/openfoam", "v1912"}, {"home/of/OpenFOAM-dev", "dev"}},
       "home/of/OpenFOAM-dev", "home/of/OpenFOAM-dev", "dev"},
      {"a folder without bashrc is none", {}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Installations of the case before would otherwise still be found.
    fs::remove_all(root.path());
    fs::create_directories(root.path());
    // By its name this is the newest ESI package in the table, and it is present in each case. It
    // has to be passed over because it has no bashrc.
    fs::create_directories(root / "usr/lib/openfoam/openfoam2412");  // no etc/bashrc
    for (const auto& [folder, version] : c.installs) bashrc(folder, version);
    const std::string project = *c.project_dir ? (root / c.project_dir).string() : "";
    // The last argument is the command path. It is empty here, so only installation folders can be
    // found.
    const auto h = find_foam_here(root.path(), project, "", "");
    if (!*c.found) {
      EXPECT_FALSE(h.has_value());
      continue;
    }
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->folder, root / c.found);
    EXPECT_EQ(h->bashrc, root / c.found / "etc/bashrc");
    EXPECT_EQ(h->version, c.version);
  }
}

TEST_F(FoamHereSearch, CommandsOnThePathWhenNoInstallationIsFound) {
  command("bin2");
  // The first entry is not absolute and bin1 does not exist. The search has to get past both to
  // reach bin2.
  const std::string path = "relative:" + (root / "bin1").string() + ":" + (root / "bin2").string();
  auto h = find_foam_here(root.path(), "", "", path);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->folder, root / "bin2");
  // An empty bashrc marks a find by commands alone. A run then puts the folder on PATH instead of
  // reading an environment file.
  EXPECT_TRUE(h->bashrc.empty());
  // An installation found in the usual places comes before the path.
  bashrc("usr/share/openfoam", "v1912");
  h = find_foam_here(root.path(), "", "", path);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->folder, root / "usr/share/openfoam");
}

TEST_F(FoamHereSearch, ANamedPlace) {
  bashrc("usr/share/openfoam", "v1912");
  command("bin");
  // The installation folder and its bashrc are two names for one place and have to give the same
  // folder and version.
  for (const fs::path& named : {root / "usr/share/openfoam", root / "usr/share/openfoam/etc/bashrc"}) {
    const auto h = foam_here_at(named);
    ASSERT_TRUE(h.has_value()) << named;
    EXPECT_EQ(h->folder, root / "usr/share/openfoam");
    EXPECT_EQ(h->version, "v1912");
  }
  // A folder that holds the commands themselves is accepted as well, without any etc/bashrc.
  EXPECT_EQ(foam_here_at(root / "bin")->folder, root / "bin");
  // The parent of an installation is not searched downwards; the named place has to be the
  // installation itself.
  EXPECT_FALSE(foam_here_at(root / "usr/share"));
  EXPECT_FALSE(foam_here_at("usr/share/openfoam"));
}

// The ESI box holds it as the start-up's search or the user's set-up left
// it; every check of the ESI edition takes it, whatever its version.
TEST_F(FoamInstalls, AnOpenFoamOfThisSystemIsFoundAndTaken) {
  // The system root lies in a sub-folder of the drive, apart from the places where the ESI and
  // blueCFD searches look.
  const fs::path sys = drive / "sys";
  fs::create_directories(sys / "usr/share/openfoam/etc");
  test::write_all(sys / "usr/share/openfoam/etc/bashrc", "export WM_PROJECT_VERSION=v1912\n");
  FoamInstall& fi = s.solver.foam_install;
  // A session the program did not start searches nothing.
  EXPECT_EQ(ESI_set(s), 0);
  EXPECT_FALSE(fi.here);
  // The first entry is the root to search. The others stay empty, so the environment of the test
  // machine has no say.
  s.solver.install.foam_here = {sys.string(), "", "", ""};
  EXPECT_EQ(ESI_set(s), 0);  // the search confirmed it
  EXPECT_TRUE(fi.here);
  EXPECT_EQ(fi.esi_folder, (sys / "usr/share/openfoam").string());
  EXPECT_EQ(fi.items[1], fi.esi_folder);
  EXPECT_EQ(fi.esi_font, kGreen);
  EXPECT_EQ(fi.chosen, 1);
  EXPECT_EQ(fi.here_version, "v1912");
  // A confirmed installation of this system returns one fixed value and not its version number;
  // the version is kept as text in here_version.
  EXPECT_EQ(ESI_set(s), kFoamHere);
  EXPECT_TRUE(ESI_check(s));
  EXPECT_TRUE(esi_for_run(s));
  // Named by its bashrc in the set-up, it is confirmed directly.
  fi.esi_folder = (sys / "usr/share/openfoam/etc/bashrc").string();
  // Unlike the first find through the search, which returned 0, this returns the value at once,
  // because the box already names an installation.
  EXPECT_EQ(ESI_set(s), kFoamHere);
  EXPECT_EQ(fi.here_bashrc, (sys / "usr/share/openfoam/etc/bashrc").string());
  EXPECT_TRUE(ui.notices.empty());
}

// A run with it: the commands in a bash script of the work folder after
// the bashrc, the case folder quoted, the marker written whatever they did.
TEST_F(FoamInstalls, ARunOfTheInstalledOpenFoam) {
  // The state is set by hand, as a confirmed installation leaves it, so the bashrc named here does
  // not have to exist.
  FoamInstall& fi = s.solver.foam_install;
  fi.here = true;
  fi.here_bashrc = "/usr/share/openfoam/etc/bashrc";
  // The name has a quote, a space and a $( in it, which the shell would act on if the path were
  // not quoted properly.
  fs::create_directories(drive / "cases/it's $(x)");
  const auto lines = here_run_lines(s, "D:\\cases\\it's $(x)", {"blockMesh"}, true);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("rm -f "));
  // A failure is caught in kv_status, so the script goes on and the marker is still copied. The
  // last line hands the code on, or 0 when nothing failed and the variable was never set.
  EXPECT_EQ(lines[1], "bash '" + (drive / "KESTOTEMP/kesto_foam.sh").string() + "' || kv_status=$?");
  EXPECT_TRUE(lines[2].starts_with("cp -f '" + (drive / "KESTOTEMP/kesto_bat.sh").string() + "' "));
  EXPECT_EQ(lines[3], "exit ${kv_status:-0}");
  // The local variable hides the method of the same name, hence this->.
  const std::vector<std::string> script = this->lines(drive / "KESTOTEMP/kesto_foam.sh");
  ASSERT_GE(script.size(), 4u);
  EXPECT_EQ(script[0], ". '/usr/share/openfoam/etc/bashrc'");
  // This comes after the bashrc, so a failing line in there does not end the script, while a
  // failing command of the run does, also inside a pipe.
  EXPECT_EQ(script[1], "set -e -o pipefail");
  // A single quote cannot stand inside single quotes. It is written as '\'': close, an escaped
  // quote, open again. The $(x) needs nothing more, since single quotes keep it as plain text.
  EXPECT_NE(std::find(script.begin(), script.end(), "cd '" + (drive / "cases/it'\\''s $(x)").string() + "' || exit 1"),
            script.end());
  EXPECT_EQ(script.back(), "blockMesh");
  // Commands from PATH: that folder first on it.
  fi.here_bashrc.clear();
  fi.esi_folder = "/opt/of/bin";
  here_run_lines(s, "D:\\cases\\it's $(x)", {"icoFoam"}, false);
  EXPECT_EQ(this->lines(drive / "KESTOTEMP/kesto_foam.sh")[0], "export PATH='/opt/of/bin':\"$PATH\"");
  // The second command runs only when the first fails, as it does with a foamToVTK that does not
  // know -legacy.
  EXPECT_EQ(here_vtk_command(s), "foamToVTK -latestTime -ascii -legacy || foamToVTK -latestTime -ascii");
}

}  // namespace
}  // namespace kv::solver
