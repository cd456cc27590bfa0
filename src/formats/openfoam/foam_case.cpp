/*
 * Works out from paths and small text files what an OpenFOAM case folder offers, and sets the
 * panel's buttons to match. Paths are first brought to backslash form by case_path_text, so the
 * code can cut and compare them as text, while disk access goes through the case-insensitive
 * helpers. The state shared between calls is the FoamPanel and the FoamTimes in the session's
 * readers. Read_controlDict fills the times that check_6files then tests, and show_vtk_button uses
 * the vtk_make_enabled flag that check_polymesh last set.
 */
#include "formats/openfoam/foam_case.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "formats/openfoam/foam_common.h"
#include "formats/openfoam/foam_dicts.h"
#include "import/element_sets.h"
#include "import/line_file.h"
#include "import/reader_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool ends_ci(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(t.size() - key.size()), key);
}

// Whether the character at 1-based position len - 3 is "." (a three-letter
// extension).
bool has_extension(std::string_view p) { return p.size() >= 4 && p[p.size() - 4] == '.'; }

std::string number_text(double x) { return time_text(x); }

// Kept in lower case and with backslashes, because boundary_tail lowers the path's end and the
// result is compared exactly.
constexpr std::string_view kBoundaryTail = "constant\\polymesh\\boundary";

// A path no longer than the tail comes back whole, which keeps the subtraction from wrapping below
// zero.
std::string boundary_tail(const std::string& p) {
  return model::lower_copy(p.size() > kBoundaryTail.size() ? p.substr(p.size() - kBoundaryTail.size()) : p);
}

bool digits_only(std::string_view t) { return model::Intcheck_s1(t); }

}  // namespace

// The case path may name the case folder or a file in it with a three-letter extension; for a
// file, the folder that holds it is checked. Checks run from folder to dictionaries to start time,
// and the first failing stage gives its notice and ends the call.
bool check_6files(Session& s) {
  const bool eng = s.app.eng_mode;
  std::string p = case_path_text(s.readers.foam.case_path);
  if (!p.empty() && p.back() == '\\') p.pop_back();
  std::string folder = p, message;
  bool ok = true;
  if (has_extension(p)) {
    if (!case_file_exists(s, p)) {
      ok = false;
      message = "file " + name_of(p) + " does not exists.  ";
    }
    folder = folder_of(p);
  }
  if (!case_folder_exists(s, folder) || !case_folder_exists(s, folder + "\\system")) {
    ok = false;
    message += eng ? "Directory " + folder + "\\system" + " does not exist."
                   : "フォルダ " + folder + "\\system" + " がありません";
  }
  if (!ok) {
    s.ui.notice(message);
    return false;
  }
  static constexpr std::array<std::string_view, 6> dicts{"\\system\\setFieldsDict", "\\system\\controlDict",
                                                         "\\system\\fvSchemes",     "\\system\\fvSolution",
                                                         "\\system\\decomposeParDict", "\\system\\changeDictionarydict"};
  std::string missing;
  for (size_t i = 0; i < dicts.size(); ++i) {
    // A missing dictionary is added to the list whichever it is, but just indices 1 to 3
    // (controlDict, fvSchemes, fvSolution) make the check fail. The other three are optional and
    // show up in the notice if a required one is missing too.
    if (case_file_exists(s, folder + std::string(dicts[i]))) continue;
    KV_GCC12_FALSE_RESTRICT(missing += " " + std::string(dicts[i]);)
    if (i >= 1 && i <= 3) ok = false;
  }
  if (!ok) {
    s.ui.notice(eng ? "File " + missing + " does not Exist" : "ファイル " + missing + " がありません");
    return false;
  }
  // Must come before the start folder is tested, since it puts startTime into foam_times. A start
  // of 0.5 then asks for the folder "0.5".
  Read_controlDict(s, folder + "\\system\\controlDict");
  const std::string start = time_text(s.readers.foam_times.start);
  if (!case_folder_exists(s, folder + "\\" + start)) {
    s.ui.notice("Start Folder " + start + " does not exist.");
    return false;
  }
  return true;
}

// The result is either a negative place code, the time itself for a file in a time folder, or 0
// when the place is not recognised. Time 0 gives 0 as well, so the two cannot be told apart by the
// result.
double check_polymesh(Session& s, const std::string& path) {
  FoamPanel& panel = s.readers.foam;
  const bool eng = s.app.eng_mode;
  const std::string P = case_path_text(path);
  panel.start_enabled = panel.vtk_make_enabled = panel.mesh_read_enabled = false;
  bool constant_found = false, poly_found = false, inside = false, all_files = false;
  double code = 0;
  std::string poly_folder, message;
  for (const std::string_view script : {std::string_view("allrun"), std::string_view("allclean")}) {
    if (!ends_ci(P, script)) continue;
    // The run scripts lie in the case folder itself, so cutting the script name off the path
    // leaves the case folder with its separator.
    poly_folder = P.substr(0, P.size() - script.size()) + "constant\\Polymesh\\";
    if (case_folder_exists(s, poly_folder)) constant_found = poly_found = true;
    code = kPlaceRunScript;
  }
  // Positions of the last three separators, the last one first. For
  // "C:\cav\constant\polyMesh\points" the text between seps[1] and seps[0] is "polyMesh", and
  // between seps[2] and seps[1] it is "constant".
  std::vector<size_t> seps;
  for (size_t i = P.size(); i-- > 0 && seps.size() < 3;)
    if (P[i] == '\\') seps.push_back(i);
  if (seps.size() >= 2) {
    const std::string upto = P.substr(0, seps[0] + 1);
    const std::string parent = P.substr(seps[1] + 1, seps[0] - seps[1] - 1);
    // The folder is taken as found because the path lies in it; whether it holds the mesh is
    // settled by the file tests further down. Its parent must still be named constant, which the
    // test with seps[2] decides.
    if (model::equal_ignoring_case(parent, "polymesh")) {
      poly_folder = upto;
      poly_found = true;
      code = kPlacePolyMesh;
    }
    if (model::equal_ignoring_case(parent, "system")) {
      inside = true;
      code = kPlaceSystem;
    }
    if (model::equal_ignoring_case(parent, "constant")) {
      // A file of constant before the mesh is made: the constant folder is
      // there, its polyMesh is what is missing.
      constant_found = case_folder_exists(s, upto);
      poly_folder = upto + "Polymesh\\";
      poly_found = case_folder_exists(s, poly_folder);
      code = kPlaceConstant;
    }
    double t = 0;
    // A parent folder that reads as a number is a time folder: "C:\cav\0.5\U" gives the code 0.5.
    if (script::Floatcheck(parent) && script::to_real(parent, t)) {
      inside = true;
      code = t;
    }
    if (seps.size() >= 3 &&
        model::equal_ignoring_case(std::string_view(P).substr(seps[2] + 1, seps[1] - seps[2] - 1), "constant"))
      constant_found = true;
  }
  // The mesh counts as complete when the five files are all there; one missing name keeps the
  // start button off.
  if (constant_found && poly_found) {
    std::string list;
    int missing = 0;
    for (const char* f : {"boundary", "faces", "neighbour", "owner", "points"}) {
      if (case_file_exists(s, poly_folder + f)) continue;
      list += std::string(",") + f;
      ++missing;
    }
    if (missing == 0) {
      panel.start_enabled = true;
      all_files = true;
    } else if (eng) {
      message = (missing >= 2 ? "Files " : "File ") + list + " does not exist";
    } else {
      message = "ファイル " + list + " が存在しません";
    }
  } else if (!inside) {
    if (!poly_found) message += eng ? "polymesh folda does not exist." : "polymeshフォルダ存在しません()" + P;
    if (!constant_found) message += eng ? "constant folda does not exist." : "constantフォルダ存在しません()";
  }
  // A caption ending in a three-letter extension enables the start without a complete polyMesh,
  // and it also silences the notice below.
  if (panel.mesh_caption.size() >= 5 && has_extension(panel.mesh_caption)) panel.start_enabled = true;
  if (message.size() >= 3 && !panel.start_enabled && !s.app.batch_mode) s.ui.notice(message);
  // The other buttons follow start_enabled, so this has to stay after the last line that can
  // change it.
  panel.vtk_make_enabled = panel.mesh_read_enabled = panel.setfields_enabled = panel.start_enabled;
  panel.vtk_combo_shown = panel.vtk_make_enabled;
  if (panel.diagnostic)
    s.ui.notice("rj=" + number_text(code) + " " + (all_files ? " Okk1=true " : " OKK1=false ") +
                (poly_found ? " Okk2=true " : " OKK2=false "));
  return code;
}

// Walks the patch list once, line by line, carrying the current patch name, type and face count
// until startFace completes the entry. The sets are made during the walk, before it is known
// whether a wall exists.
bool check_polymesh_wall(Session& s, const std::string& path) {
  model::ModelStore& m = s.model;
  FoamPanel& panel = s.readers.foam;
  const bool eng = s.app.eng_mode;
  const std::string P = case_path_text(path);
  if (!case_file_exists(s, P)) {
    s.ui.notice(path + " does not exist.");
    panel.mesh_read_enabled = false;
    return false;
  }
  if (boundary_tail(P) != kBoundaryTail) {
    s.ui.notice(boundary_tail(P) + "  data is not correct. (1)");
    panel.mesh_read_enabled = false;
    return false;
  }
  LineFile file;
  if (!file.open(s, P)) {
    s.ui.notice(path + " does not exist.");
    panel.mesh_read_enabled = false;
    return false;
  }
  bool begun = false;
  int patches = 0, walls = 0;
  std::string line, patch, type, faces = "*", start = "*";
  // Takes the text between the key and the line's last character: "nFaces 20;" with a key length
  // of 6 leaves " 20" for buf_shortef. The length test before the loop keeps line.size() - 1 from
  // wrapping.
  const auto value = [&line](size_t p, size_t key) {
    const size_t from = p + key;
    const size_t to = line.size() - 1;  // the ";" is not part of it
    return model::buf_shortef(from < to ? std::string_view(line).substr(from, to - from) : std::string_view());
  };
  while (true) {
    s.ui.pump();
    if (!file.next(line)) break;
    const std::string t = model::buf_short(line);
    // Nothing before the opening bracket is taken as a patch, which passes over the file header
    // and the patch count.
    if (!t.empty() && t[0] == '(') {
      begun = true;
      continue;
    }
    if (!t.empty() && t[0] == ')') break;
    if (t.rfind("//", 0) == 0 || !begun) continue;
    // A line with no semicolon or brace that is not a plain number is a patch name, and it stays
    // current until the next one.
    if (!t.empty() && t.find_first_of(";{}") == std::string::npos && !digits_only(t)) {
      patch = t;
      ++patches;
      continue;
    }
    // With at least 9 characters the loop below starts at position 4 or later, and it ends at 3,
    // so the unsigned index does not wrap.
    if (line.size() < 9) continue;
    bool typed = false;
    // Keys from the fifth character on; the match nearest the start wins.
    for (size_t p = line.size() - 5; p >= 4; --p) {
      const std::string_view at(line.data() + p, line.size() - p);
      if (model::equal_ignoring_case(at.substr(0, 4), "type")) {
        type = value(p, 4);
        typed = true;
      } else if (at.size() >= 6 && model::equal_ignoring_case(at.substr(0, 6), "nfaces")) {
        faces = value(p, 6);
      } else if (at.size() >= 9 && model::equal_ignoring_case(at.substr(0, 9), "startface")) {
        start = value(p, 9);
        // The set is made when startFace is met, so the type and nFaces lines must stand before it
        // in the entry.
        if (digits_only(faces) && digits_only(start)) {
          long long n = 0, first = 0;
          std::from_chars(faces.data(), faces.data() + faces.size(), n);
          std::from_chars(start.data(), start.data() + start.size(), first);
          // The sum is the last row the patch would use. Past the capacity the patch gets a notice
          // and no set, and the walk goes on with the next patch.
          if (first + n > m.caps.ne_capacity) {
            s.ui.notice(eng ? "Number of element Exceed Limitation " + std::to_string(m.caps.ne_capacity)
                            : "要素数が上限" + std::to_string(m.caps.ne_capacity) + "を超えています");
          } else {
            const int j = element_set_of(s, patch + "-" + type, 2LL * m.elem_count);
            // Faces count from 0 in the file and rows from 1 in the store: nFaces 20 with
            // startFace 760 fills rows 761 to 780.
            for (long long r = first + 1; j >= 1 && r <= first + n; ++r) set_element_member(s, j, r);
          }
        }
        // Back to a text that is not a number, so a patch lacking one of the two keys cannot pair
        // with the numbers of the patch before it.
        KV_GCC12_FALSE_RESTRICT(faces = start = "*";)
      }
    }
    if (typed && model::equal_ignoring_case(type, "wall")) ++walls;
  }
  const std::string counts = eng ? "Num_of_patch=" + std::to_string(patches) + "　Num_of_wall=" + std::to_string(walls)
                                 : "確認数 patch=" + std::to_string(patches) + " wall=" + std::to_string(walls);
  // The sets made above stay in the store in this case too.
  if (walls < 1) return false;  // the report " needs change patch to wall." is not shown
  s.ui.notice(counts + (eng ? " file is correct." : "  polymesh\\boundary　正常です"));
  return true;
}

// Works on the raw bytes instead of a LineFile, so that the lines it does not change are written
// back exactly as they were, line ends included.
void change_polymesh(Session& s, const std::string& path) {
  const std::string P = case_path_text(path);
  if (!case_file_exists(s, P)) {
    s.ui.notice(path + "　does not exist.");
    return;
  }
  if (boundary_tail(P) != kBoundaryTail) {
    s.ui.notice(path + "　is not correct. (A)");
    return;
  }
  const auto native = case_native(s, P);
  std::string bytes;
  if (!platform::read_file_bytes(native, bytes)) {
    s.ui.notice(path + "　does not exist.");
    return;
  }
  std::string out;
  out.reserve(bytes.size() + 16);
  bool inside = false;
  int changed = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t lf = bytes.find('\n', pos);
    const size_t end = lf == std::string::npos ? bytes.size() : lf;
    std::string line = bytes.substr(pos, end - pos);
    // Each line keeps its own ending.
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    pos = lf == std::string::npos ? bytes.size() : lf + 1;
    const std::string_view t = model::buf_shortf_view(line);
    // The entry is entered at its name and left at a line starting with "}", or as soon as its
    // type is changed, so the types of other patches are not touched.
    if (model::bufcheck_buf(line, "default_exterior")) inside = true;
    else if (!t.empty() && t[0] == '}') inside = false;
    // Only the type line of the default_exterior entry.
    if (inside && t.size() >= 4 && model::equal_ignoring_case(t.substr(0, 4), "type")) {
      const int p = model::bufcheck_bufjs(line, "patch;");
      if (p > 0) {
        // The position p counts from 1. In "type patch;" it is 6, so five characters are kept and
        // the line becomes "type wall;". Text after "patch;" is dropped.
        line = line.substr(0, static_cast<size_t>(p - 1)) + "wall;";
        ++changed;
        inside = false;
      }
    }
    out += line;
    if (cr) out += '\r';
    if (lf != std::string::npos) out += '\n';
  }
  std::string error;
  // The disk is written just when something changed. A failed write returns before the memo is
  // set, so the panel does not show text that the file does not hold.
  if (changed > 0 && !platform::write_file_atomic(native, out, &error)) {
    s.ui.notice(path + " " + error);
    return;
  }
  if (changed > 0)
    s.ui.notice(s.app.eng_mode ? "Num of patch; " + std::to_string(changed)
                               : "patch 確認数=" + std::to_string(changed) + " default_exterior の箇所を wall に変更しました");
  s.readers.foam.memo_text = changed > 0 ? out : bytes;
}

// The first line that names either tool decides. A script that cannot be opened gives the same
// "***" as one that names neither.
std::string check_allrun(Session& s, const std::string& path) {
  LineFile file;
  if (!file.open(s, path)) return "***";
  std::string line;
  while (file.next(line)) {
    if (model::bufcheck_buf(line, "blockmesh")) return "blockmesh";
    if (model::bufcheck_buf(line, "fluentmeshtofoam")) return "fluentmeshtofoam";
  }
  return "***";
}

bool case_has_vtk_file(const Session& s, const std::string& case_folder, const std::string& name) {
  if (!case_folder_exists(s, case_folder + "\\VTK")) return false;
  // The name is turned into UTF-8 and lower case before it is compared with the folder listing.
  const std::string stem = model::lower_copy(platform::cp932_to_utf8_lossy(name) + "_");
  for (const std::string& n : s.app.folder_listings.names(case_native(s, case_folder + "\\VTK"))) {
    const std::string l = model::lower_copy(n);
    // The length test demands at least one character between the stem and ".vtk". For the case
    // "cavity", "cavity_100.vtk" leaves the index "100" and counts, while "cavity_.vtk" and
    // "cavity_a1.vtk" do not.
    if (l.size() <= stem.size() + 4 || !l.starts_with(stem) || !l.ends_with(".vtk")) continue;
    const std::string_view index = std::string_view(l).substr(stem.size(), l.size() - stem.size() - 4);
    if (std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return false;
}


// A case path that names a ".unv" file stands for the folder holding that file, and no VTK result
// is looked for then.
void show_vtk_button(Session& s) {
  FoamPanel& panel = s.readers.foam;
  const std::string p = case_path_text(panel.case_path);
  const bool unv = ends_ci(p, ".unv");
  panel.vtk_read_shown = false;
  // Any absolute path: a drive letter, or the root of the file system the
  // file dialog gives on this platform.
  if (platform::is_absolute_path(p) && !unv) {
    const std::string name = name_of(p);
    panel.vtk_read_shown = case_has_vtk_file(s, p, name);
  }
  // Reads the flag left by check_polymesh, so call that first when the path has changed.
  panel.vtk_combo_shown = panel.vtk_read_shown || panel.vtk_make_enabled;
  const std::string dict = (unv ? folder_of(p) : p) + "\\System\\controldict";
  panel.controldict_enabled = case_file_exists(s, dict);
  // Called even when the file is missing: the early return still clears the latest time and the
  // times_black flag of the case shown before.
  Read_controlDict(s, dict);
}

}  // namespace kv::import
