/*
 * Checks the settings file as text, without a session or a disk. filled() gives a SettingsFile
 * whose values differ from the defaults, write_settings_text turns it into lines of fixed layout,
 * and read_settings_text takes them back into another SettingsFile. Most tests change one line or
 * one context value between those two steps and look at what arrives. Two kinds of fault are kept
 * apart: a bad single field is corrected or skipped, while a line that breaks the layout rejects
 * the file and applies nothing.
 */
#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/files.h"

namespace kv::app {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  for (std::string_view l : platform::split_lines(text)) out.emplace_back(l);
  return out;
}

// Puts a CRLF after each line, the last included, as the writer does, so lines split by lines_of
// can be edited and joined into a readable file again.
std::string join(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

SettingsContext context(const std::set<std::string>& existing = {}) {
  SettingsContext c;
  // The set is captured by value, because the lambdas are used after the argument is gone. One set
  // answers for files and folders alike; by default nothing exists.
  c.file_exists = [existing](const std::string& p) { return existing.count(p) > 0; };
  c.folder_exists = [existing](const std::string& p) { return existing.count(p) > 0; };
  return c;
}

// A state in which every field the reader applies differs from the defaults.
SettingsFile filled() {
  SettingsFile f;
  f.edit20 = 152, f.edit21 = 160;
  f.button_sizes = {80, 95, 75, 40};
  f.fix_mark_width = 7, f.fix_mark_angle = 30, f.con_bar = 70, f.shade_xyz = 1;
  f.xjiku_combo = 1, f.fluid_output = 1;
  f.edit40 = "310", f.edit39 = "45", f.edit41 = "280", f.edit38 = "42", f.edit42 = "160";
  f.location_teikei = 1, f.rireki = true, f.rv_zentai = true, f.style_y = true;
  f.ihaba = {360, 180};
  f.keikoku = 1, f.gokan_c = 0, f.help_left = 12, f.help_top = 34, f.param_modern = true;
  f.set_min_max_f4 = 2, f.edit45 = 500, f.men_set_combo = 5, f.teikei_setp_lowered = true, f.power_shell = 1;
  f.c_spooles = 2, f.data_edit_combo = 3, f.combo_180360 = 1, f.edit2d = "5", f.edit3d = "-2", f.combo_shou = 1;
  // Gives values from 1 to 255, so each fits its three characters and none is 0: k = 7 gives 1 +
  // 259 % 255 = 5. Index 0 is not a colour but the theme number, hence the 7 set after the loop.
  for (int k = 0; k <= 45; ++k) f.design_rgb[k] = 1 + (k * 37) % 255;
  f.design_rgb[0] = 7;
  for (int t = 1; t <= 15; ++t)
    for (int k = 13; k <= 45; ++k) f.palette[t][k] = 1 + (t * 31 + k * 7) % 255;
  f.f1 = {200, 120, 1200, 800}, f.f2 = {30, 40, 700, 600};
  // f7 and f4 must agree here: the reader takes the top of both from one stored field, so
  // different values could not survive the round trip.
  f.f7 = {50, 60, 0, 0}, f.f4 = {50, 60, 0, 0}, f.f11 = {50, 60, 0, 0};
  f.f14 = {90, 110, 0, 0}, f.f10 = {150, 300, 400, 250}, f.f13 = {5, 6, 0, 0}, f.f6 = {7, 8, 0, 0};
  f.jhaba = 321, f.d_cal = 3, f.design_combo = 2, f.etaka = 19, f.shell_ucolor = 0, f.help_linked = true;
  f.bch_wait = 4, f.edit_hika = "35", f.work_qlarin = 2, f.c_cal = 3, f.cont_bands = 12, f.cont_bands_red = true;
  f.coord_mode = -2, f.arrow_lines = true, f.font_size = 11, f.design_color = 3;
  f.picture_folder = "C:\\pic\\", f.data_folder = "D:\\data\\", f.result_folder = "C:\\res\\";
  f.input_folder = "C:\\in\\";
  // Every third entry, from 0 on, is a single blank; the others are find1, find2, find4 and so on.
  for (int k = 0; k <= 10; ++k) f.search_list[static_cast<std::size_t>(k)] = k % 3 ? "find" + std::to_string(k) : " ";
  for (int i = 1; i <= 30; ++i) {
    // Runs from -30 to 265, so negative angles are covered too: preset 3, field 5 is 30 + 5 - 40 =
    // -5.
    for (int j = 0; j < 6; ++j) f.view_preset[i][j] = i * 10 + j - 40;
    for (int k = 1; k <= 5; ++k) f.axis_design[k][i] = 0.5 * k + i;
    f.move_steps[i] = 0.25 * i;
    // Only odd slots get a script, which makes fifteen of thirty. The script count test relies on
    // that number.
    f.kidou_script[i] = i % 2 ? "C:\\s\\slot" + std::to_string(i) + ".kva" : "";
    f.kidou_pair[i] = "a" + std::to_string(i) + "_$$_b_$$_";
  }
  f.post_check1 = f.post_check2 = true;
  f.rot_step = 15, f.move_step = 0, f.zoom = 1.5, f.deform_mag = 25, f.view_rot = {0, -30, 45, 12.5};
  f.scale_box = {10, 20}, f.maxmin_box = {30, 40}, f.fname_box = {50, 60}, f.draw_interval = 500;
  f.copy_frame = {1, 2, 300, 400};
  f.filter_columns = 2;
  f.filter_rows[1] = {"Node", "1", "9", "", "A"};  // the middle box is not read back
  f.filter_rows[2] = {"Elem", " ", "20", "", "B"};
  for (int s = 1; s <= 11; ++s) {
    SolverLines& l = f.solvers[static_cast<std::size_t>(s)];
    l.chosen = s == 6;
    l.install_sel = s;
    if (s != 4) l.path_box = "C:\\solver" + std::to_string(s) + "\\run.exe";  // Marc takes no path
    l.other_path = "C:\\other" + std::to_string(s) + ".exe";
    l.path_marked = s >= 9;
  }
  // These repeat the path boxes the loop above gave to solvers 9 and 11.
  f.vtk_e1 = {"", "C:\\solver9\\run.exe", "C:\\solver11\\run.exe"};
  f.par_sui_atu_qrv = 2.5, f.par_reserve = -7, f.par_heat_s = f.par_heat_s_saved = 8;
  f.solid_check = 2, f.e_zokusei_mat = 1, f.front_adv_keikoku = 3, f.param_on_top = true, f.para_mode = 2;
  f.param = {640, 480, 0, 0};
  f.program_path = "C:\\Tools\\kestrovan.exe";
  f.input_file = "C:\\in\\model.inp  拡張子=.inp";
  return f;
}

// Handed to context(), this makes the solver programs count as present. Solver 4 has no path and
// adds an empty string.
std::set<std::string> paths_of(const SettingsFile& f) {
  std::set<std::string> p;
  for (int s = 1; s <= 11; ++s) p.insert(f.solvers[static_cast<std::size_t>(s)].path_box);
  return p;
}

TEST(SettingsFile, WrittenLayout) {
  const SettingsFile f = filled();
  const std::string text = write_settings_text(f, context());
  const auto lines = lines_of(text);
  // 157 lines plus one for each of the two filter rows.
  ASSERT_EQ(lines.size(), 157u + 2);
  std::size_t crlf = 0;
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++crlf;
  EXPECT_EQ(crlf, lines.size());
  // The first bare \n must be the one of the first \r\n; together with the count above this shows
  // that lines end in CRLF.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  EXPECT_EQ(lines[0].rfind("45,15,1.434309,", 0), 0u) << lines[0];
  // 44 commas separate 45 fields, the number the line itself begins with.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 44);
  EXPECT_EQ(lines[1].size(), 136u);  // 45 colour fields and the theme "7"
  EXPECT_EQ(lines[17].size(), 132u);
  EXPECT_EQ(lines[18].size(), 15u);
  EXPECT_EQ(lines[38].size(), 120u);
  EXPECT_EQ(lines[98].size(), 79u);
  EXPECT_EQ(lines[99].size(), 72u);
  EXPECT_EQ(lines[100], "0202___11");
  EXPECT_EQ(lines[101], "Node,1,9,,A");
  EXPECT_EQ(lines[125].size(), 113u);  // the "10," line after the filter rows and solvers
  // The third character is e_zokusei_mat; param's 640 and 480 are padded to four digits.
  EXPECT_EQ(lines[126], "2,1,11312,0640,0480,");
  EXPECT_EQ(lines.back(), f.input_file);
}

TEST(SettingsFile, ReadingBackRestoresEveryAppliedField) {
  const SettingsFile f = filled();
  const std::string text = write_settings_text(f, context());
  SettingsFile g;
  // Only the solver paths are said to exist, yet slot 7 comes back below: a registered script
  // stays in its slot even when its file is not found. Writing g again then compares all applied
  // fields at once, since one the reader skipped would show its default.
  const SettingsReadResult r = read_settings_text(text, g, context(paths_of(f)));
  ASSERT_FALSE(r.rejected) << r.failed_check;
  EXPECT_EQ(g.version, 1.434309);
  EXPECT_EQ(g.kidou_script[7], "C:\\s\\slot7.kva");
  EXPECT_EQ(g.move_steps[8], 2.0);
  EXPECT_EQ(g.view_preset[3][5], -5);
  EXPECT_EQ(g.f1.left, 200);
  EXPECT_EQ(g.par_heat_s, 8);
  // Everything the reader applies is written again as it was.
  EXPECT_EQ(write_settings_text(g, context()), text);
}

TEST(SettingsFile, PaddedIntegersAndRealFields) {
  struct {
    long long v;
    int k;
    const char* text;
  } ints[] = {{7, 2, "07"}, {-8, 5, "-0008"}, {0, 3, "000"}, {123456, 4, "123456"}, {40, 5, "00040"}};
  // The width counts the minus sign, so -8 in five characters is -0008. A number too long for its
  // width is not cut: 123456 in four stays whole, and callers with fixed fields must limit it
  // first.
  for (const auto& c : ints) EXPECT_EQ(int_to_buf(c.v, c.k), c.text) << c.v;
  struct {
    double x;
    const char* text;
  } reals[] = {{1.5, "1.5000E+00"},   {-50, "-5.000E+01"},  {0, "0.0000E+00"},
               {1e120, "9.9999E+99"}, {-1e120, "-9.999E+99"}, {1e-120, "0.0000E+00"},
               {9.99999e99, "9.9999E+99"}, {-9.9999e99, "-9.999E+99"}, {std::nan(""), "0.0000E+00"}};
  // Each text is ten characters long, so a negative number has one decimal less. Exponents stay at
  // two digits: 9.99999e99 would round up to E+100 and is held at 9.9999E+99, while 1e-120 becomes
  // 0. A NaN is written as 0 as well.
  for (const auto& c : reals) EXPECT_EQ(settings_real(c.x), c.text) << c.x;
}

// Values beyond their forms are held inside them, so the reader takes the file.
TEST(SettingsFile, NoFieldOutgrowsItsForm) {
  SettingsFile f = filled();
  f.design_rgb[3] = 510;  // a shell-back colour made by a brightness of 2.0
  f.palette[2][20] = -4;
  f.axis_design[1][0] = 1e9;
  f.move_steps[4] = 1e150;
  f.rot_step = -1e200;
  f.draw_interval = 123456;
  f.copy_frame[0] = -123456;
  f.view_preset[1][0] = 2000000000;
  f.f1.left = -123456;
  // A line break inside a path would shift all the lines after it, which the reader finds by their
  // position. The line count below shows that it does not get through.
  f.kidou_script[2] = "C:\\two\r\nlines.kva";
  const std::string text = write_settings_text(f, context());
  const auto lines = lines_of(text);
  EXPECT_EQ(lines.size(), 159u);
  // Colour k starts at (k - 1) x 3, so colour 3 is at 6. In a theme line the first colour is 13,
  // which puts colour 20 at 7 x 3 = 21, and theme 2 is line index 3.
  EXPECT_EQ(lines[1].substr(6, 3), "255");
  EXPECT_EQ(lines[3].substr(21, 3), "  0");
  EXPECT_EQ(lines[98].size(), 79u);
  EXPECT_EQ(lines[99].size(), 72u);
  // 123456 is held to the largest number of five digits, which keeps the comma in its place.
  EXPECT_EQ(lines[99].substr(36, 6), "99999,");
  EXPECT_EQ(lines[38].size(), 120u);
  SettingsFile g;
  const SettingsReadResult r = read_settings_text(text, g, context());
  EXPECT_FALSE(r.rejected) << r.failed_check;
  EXPECT_EQ(g.design_rgb[3], 255);
  EXPECT_EQ(g.move_steps[4], 9.9999e99);
  EXPECT_EQ(g.rot_step, -9.999e99);  // held inside its form, kept as read
}

TEST(SettingsFile, ReaderRulesOnSingleFields) {
  const SettingsFile base = filled();
  const std::string text = write_settings_text(base, context());
  // edit changes the written lines, whose indexes start at 0, and check looks at the result. In
  // each case the file as a whole must still be accepted.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
    std::function<void(const SettingsFile&)> check;
  } cases[] = {
      {"a HEAT_S of 6 reads as 4",
       [](auto& l) { l[125].replace(36, 10, "6.0000E+00"); },
       [](const SettingsFile& g) { EXPECT_EQ(g.par_heat_s, 4); }},
      {"a solver choice that is no number leaves the choice",
       [](auto& l) { l[103].replace(1, 2, "xx"); },
       [](const SettingsFile& g) {
         // The choice stays at its default 0 instead of the written 1, but the solver's path is
         // still read: one bad field does not drop the rest of the solver.
         EXPECT_EQ(g.solvers[1].install_sel, 0);
         EXPECT_EQ(g.solvers[1].path_box, "C:\\solver1\\run.exe");
       }},
      {"a line 18 of 120 characters applies fields 1 to 30 only",
       [](auto& l) { l[17] = l[17].substr(0, 120); },
       [](const SettingsFile& g) {
         // Fields are four characters wide, so 120 characters hold 30 of the 33. work_qlarin still
         // lies within them; c_cal and cont_bands come later and keep their defaults.
         EXPECT_EQ(g.work_qlarin, 2);
         EXPECT_EQ(g.c_cal, 0);
         EXPECT_EQ(g.cont_bands, 10);
       }},
      {"a theme number beyond the table", [](auto& l) { l[1] = l[1].substr(0, 135) + "99"; },
       [](const SettingsFile& g) { EXPECT_EQ(g.design_rgb[0], 14); }},
      {"more colour values than the table holds",
       [](auto& l) { l[0].replace(0, 2, "60"); l[1] += std::string(60, '9'); },
       [](const SettingsFile& g) { EXPECT_EQ(g.design_rgb[45], filled().design_rgb[45]); }},
      {"a theme line of 98 characters is skipped", [](auto& l) { l[3].pop_back(); },
       [](const SettingsFile& g) {
         // A theme line needs 33 colours x 3 = 99 characters. With 98 the theme keeps its
         // defaults, and the next theme is still read from its own line.
         EXPECT_EQ(g.palette[2][13], SettingsFile{}.palette[2][13]);
         EXPECT_EQ(g.palette[3][13], filled().palette[3][13]);
       }},
      {"a rotation step above the combo's limit and a zoom below 1 are kept",
       [](auto& l) { l[98].replace(3, 10, "3.0000E+02"); l[98].replace(25, 10, "8.0000E-01"); },
       [](const SettingsFile& g) {
         EXPECT_EQ(g.rot_step, 300.0);
         EXPECT_EQ(g.zoom, 0.8);
       }},
      {"a rotation step or zoom that is no number leaves the value",
       [](auto& l) { l[98].replace(3, 10, "abc       "); l[98].replace(25, 10, "1.2.3     "); },
       [](const SettingsFile& g) {
         EXPECT_EQ(g.rot_step, SettingsFile{}.rot_step);
         EXPECT_EQ(g.zoom, SettingsFile{}.zoom);
       }},
      {"a view panel above the screen", [](auto& l) { l[17].replace(56, 4, "-020"); },
       [](const SettingsFile& g) {
         // One stored top serves both windows, but the limits differ: f7 is held at the screen's
         // edge, f4 keeps -20.
         EXPECT_EQ(g.f7.top, 0);
         EXPECT_EQ(g.f4.top, -20);
       }},
      {"a main window beyond the right edge", [](auto& l) { l[17].replace(0, 4, "2000"); },
       [](const SettingsFile& g) { EXPECT_EQ(g.f1.left, 1920 - 150); }},
      {"a solver count above eleven", [](auto& l) { l[100].replace(7, 2, "40"); },
       [](const SettingsFile& g) { EXPECT_EQ(g.solver_count, 11); }},
      {"a start-script path ending .txt is not taken",
       [](auto& l) { l[68] = "C:\\s\\x.txt," + l[68].substr(l[68].size() - 11); },
       [](const SettingsFile& g) { EXPECT_EQ(g.kidou_script[1], ""); }},
  };
  for (const Case& c : cases) {
    auto lines = lines_of(text);
    c.edit(lines);
    // A new target for each case, so a field the reader passes over shows its default and nothing
    // left by the case before.
    SettingsFile g;
    const SettingsReadResult r = read_settings_text(join(lines), g, context());
    ASSERT_FALSE(r.rejected) << c.what << ": " << r.failed_check;
    SCOPED_TRACE(c.what);
    c.check(g);
  }
}

TEST(SettingsFile, SizeBoxesAreCheckedAsTheyAreRead) {
  SettingsFile f = filled();
  // One value is too large and one just too small; both read as 240, whereas the 152 and 160 of
  // filled() come back unchanged.
  f.edit20 = 250, f.edit21 = 149;
  f.button_sizes[0] = 60;  // written as 70
  const std::string text = write_settings_text(f, context());
  // What the stored 70 becomes depends on the screen width in the context: it stays 70 on 1280 but
  // reads as 80 on 1920.
  for (const auto& [screen, normal] : {std::pair{1280, 70}, std::pair{1920, 80}}) {
    SettingsContext c = context();
    c.sw = screen;
    SettingsFile g;
    ASSERT_FALSE(read_settings_text(text, g, c).rejected);
    EXPECT_EQ(g.edit20, 240);
    EXPECT_EQ(g.edit21, 240);
    EXPECT_EQ(g.button_sizes[0], normal) << screen;
  }
}

TEST(SettingsFile, MaterialComboIndexFourIsWrittenAndReadAsZero) {
  SettingsFile f = filled();
  f.e_zokusei_mat = 4;
  const auto lines = lines_of(write_settings_text(f, context()));
  // The writer does not correct the index; turning 4 into 0 is the reader's work alone.
  EXPECT_EQ(lines[126][2], '4');
  SettingsFile g;
  read_settings_text(join(lines), g, context());
  EXPECT_EQ(g.e_zokusei_mat, 0);
}

TEST(SettingsFile, AFailedCheckRejectsTheFileAndAppliesNothing) {
  const std::string text = write_settings_text(filled(), context());
  struct {
    std::size_t line;
    std::function<void(std::string&)> edit;
  } cases[] = {
      {0, [](std::string& l) { l = l.substr(0, 40); }},
      {1, [](std::string& l) { l = l.substr(0, 100); }},
      {17, [](std::string& l) { l = l.substr(0, 59); }},
      {18, [](std::string& l) { l.pop_back(); }},
      {98, [](std::string& l) { l += ' '; }},
      {99, [](std::string& l) { l.pop_back(); }},
      {100, [](std::string& l) { l = "0202"; }},
      {126, [](std::string& l) { l[3] = '.'; }},
  };
  for (const auto& c : cases) {
    auto lines = lines_of(text);
    c.edit(lines[c.line]);
    SettingsFile g;
    // A value the file does not hold. It must still be there after a rejection, even when the bad
    // line comes long after the one edit20 is read from.
    g.edit20 = 999;
    const SettingsReadResult r = read_settings_text(join(lines), g, context());
    EXPECT_TRUE(r.rejected) << "line " << c.line + 1;
    EXPECT_EQ(g.edit20, 999);
  }
}

TEST(SettingsFile, ScriptsThatExistDecideWhetherTheFileIsEnough) {
  const SettingsFile f = filled();  // fifteen registered scripts
  const std::string text = write_settings_text(f, context());
  // The even slots put an empty string into the set, so it counts as existing too. The result is
  // still 15, which shows that empty slots are not counted.
  std::set<std::string> all;
  for (int i = 1; i <= 30; ++i) all.insert(f.kidou_script[i]);
  SettingsFile g;
  SettingsContext c = context(all);
  SettingsReadResult r = read_settings_text(text, g, c);
  EXPECT_EQ(r.scripts_found, 15);
  EXPECT_FALSE(r.enough_scripts);
  // The same fifteen scripts are too few for the default edition but enough for this one.
  c.edition = SettingsEdition::RNVetch;
  EXPECT_TRUE(read_settings_text(text, g, c).enough_scripts);
}

TEST(SettingsFile, TheTaskTwoPassReadsNoSlotData) {
  SettingsFile f = filled();
  const std::string text = write_settings_text(f, context());
  SettingsFile g;
  SettingsContext c = context();
  // This pass still takes the general values such as the view presets, but leaves scripts, steps,
  // axis designs, deform_mag and the input file at their defaults.
  c.pass = -3;
  ASSERT_FALSE(read_settings_text(text, g, c).rejected);
  EXPECT_EQ(g.view_preset[3][5], -5);
  EXPECT_EQ(g.kidou_script[1], "");
  EXPECT_EQ(g.move_steps[1], 0);
  EXPECT_EQ(g.axis_design[1][1], 0);
  EXPECT_EQ(g.deform_mag, SettingsFile{}.deform_mag);
  EXPECT_EQ(g.kidou_pair[1], "");
  EXPECT_EQ(g.input_file, "");
}

}  // namespace
}  // namespace kv::app
