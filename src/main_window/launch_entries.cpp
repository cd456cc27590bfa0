#include "main_window/launch_entries.h"

#include <cctype>
#include <optional>
#include <system_error>
#include <vector>

#include "common/settings_record.h"
#include "common/shell_asks.h"
#include "main_window/launch_panel.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSep = "_$$_";
constexpr const char* kL = "レンズ例題\\";

// Japanese variants 1..3 and English variants 1..2 of each main-edition slot.
struct KstNames {
  const char* ja[3];
  const char* en[2];
};
#define J "例題\\"
const KstNames kKst[31] = {
    {{}, {}},
    {{J "壁紙_1.kva"}, {"Demo_Script\\kabegami_1.kva"}},
    {{"分子モデル_2\\分子モデル_2.kva"}, {"Molecular_script\\Molecular_Model.kva"}},
    {{"鉛フリーはんだデモ\\鉛フリーはんだ.kva"}, {"BGA\\BGA_1.kva"}},
    {{"ベアリング\\ベアリング_1.kva"}, {"BEARing\\BeaRing_1.kva"}},
    {{"蒸気コイル\\蒸気コイル.kva"}, {"Vaper_coiL\\Vaper_coiL.kva"}},
    {{"分子モデル\\分子モデル_1.kva"}, {"Molecular_script_2\\Molecular_Model_2.kva"}},
    {{J "十字型.kva"}, {"Demo_Script\\cross.kva"}},
    {{J "段重ね.kva"}, {"Demo_Script\\Box_Layered.kva"}},
    {{J "円錐_1.kva"}, {"Heat_exchanger_e\\Heatex_2.kva"}},
    {{J "分割領域.kva", J "シャフトと輪.kva"}, {"Demo_Script\\Rall_shaft.kva"}},
    {{J "300節点円筒モデル.kva", J "4000節点円筒.kva"}, {"Demo_Script\\300_ent.kva", "Demo_Script\\4000_ent.kva"}},
    {{J "1000節点円筒モデル.kva", J "1000節点円筒.kva"}, {"Demo_Script\\1000_ent.kva"}},
    {{J "300節点棒モデル.kva"}, {"Demo_Script\\300_Bar.kva", "Demo_Script\\2000_Bar.kva"}},
    {{J "1000節点棒モデル.kva"}, {"Demo_Script\\1000_bar.kva"}},
    {{J "円筒例題_CALX_NEi.kva"}, {"Demo_Script\\Ent_CALX_NEi.kva"}},
    {{J "棒モデル_NEi_CALX.kva"}, {"Demo_Script\\Bar_NEi_CALX.kva"}},
    {{J "四角穴.kva"}, {"Demo_Script\\box_1.kva"}},
    {{J "中空カムシャフト.kva"}, {"Demo_Script\\camm_shaft.kva"}},
    {{J "簡単な筒接合.kva", "簡単筒接合\\簡単な筒接合.kva"}, {"Demo_Script\\Pipe_connect.kva"}},
    {{"鉄筋コンクリート\\主筋補強筋_2.kva"}, {"Rainforced_concrete\\Rainforced_concrete.kva"}},
    {{J "台形.kva", "伝熱例題Front_CAL\\フィン-パイプ-SHELL.kva", "伝熱例題Front\\フィン-パイプ-SHELL.kva"},
     {"FIN_Pipe\\Fin_Pipe_FSTR.kva"}},
    {{"ラジエター\\ラジエター.kva", "伝熱例題Front_CAL\\フィン-パイプ-SOLID.kva", "伝熱例題Front\\フィン-パイプ-SOLID.kva"},
     {"rail_Script\\RaiL_N50_N60.kva"}},
    {{"ラジエター2\\ラジエター2.kva", "レールスクリプト\\レール_N50_N60.kva"}, {"rail_Script\\PC_rail.kva"}},
    {{"蒸気コイル\\シェル要素フィレット例.kva", "レールスクリプト\\PC枕木_1.kva"}, {"demo_script\\channel.kva"}},
    {{J "溝-構造.kva"}, {"motor_script\\SPM_Motor.kva"}},
    {{"歯車スクリプト\\歯車-1.kva"}, {"Demo_Script\\Magnet_1.kva"}},
    {{"フレキ管_デモ\\フレキ管熱交.kva", "モーターKST\\SPMモーター.kva"}, {"Demo_Script\\Piramid_1.kva"}},
    {{"多管式熱交換器\\多管式熱交換器_2.kva"}, {"Demo_Script\\Divided_Area.kva"}},
    {{J "コア磁石.kva"}, {"Demo_Script\\conic_1.kva"}},
    {{J "ピラミッド_1.kva", "OpenFoam\\簡単OpenFoam.kva"}, {"Gear_1\\Gear_1.kva"}},
};
#undef J

const std::vector<std::vector<const char*>> kRN = {
    {},
    {"1回路-Ver6G\\1回路-Ver6G.kva", "1回路-Ver6H\\1回路-Ver6H.kva", "1回路-Ver6J\\1回路-Ver6J.kva",
     "1回路-Ver6K\\1回路-Ver6K.kva", "1回路-Ver6L\\1回路-Ver6L.kva"},
    {"2回路-Ver5\\2回路-Ver5F.kva", "2回路-Ver6H\\2回路-Ver6H.kva", "2回路-Ver6J\\2回路-Ver6J.kva",
     "2回路-Ver6K\\2回路-Ver6K.kva", "2回路-Ver6L\\2回路-Ver6L.kva"},
    {"12回路-Ver6\\12回路-Ver6F.kva", "12回路-Ver6G\\12回路-Ver6G.kva", "12回路-Ver6H\\12回路-Ver6H.kva",
     "12回路-Ver6J\\12回路-Ver6J.kva", "12回路-Ver6K\\12回路-Ver6K.kva", "12回路-Ver6L\\12回路-Ver6L.kva"},
    {"1回路SUS-Ver1H\\1回路SUS-Ver1H.kva", "1回路SUS-Ver1J\\1回路SUS-Ver1J.kva", "1回路SUS-Ver1K\\1回路SUS-Ver1K.kva",
     "1回路SUS-Ver1K\\SUS-Ver1K.kva"},
    {"SUS_Ver2K\\SUS-Ver2K.kva", "SUS_Ver2L\\SUS-Ver2L.kva", "SUS_Ver3L\\SUS-Ver3L.kva"},
};
const std::vector<const char*> kRNTemplate = {"1回路-Ver6H\\batch_make_ansys.txt", "1回路-Ver6J\\batch_make_ansys.txt",
                                              "1回路-Ver6K\\batch_make_ansys.txt"};

std::optional<fs::path> native(Session& s, const std::string& cp932) {
  return platform::to_native_path(cp932, s.app.drive_root);
}

// The listing of a native folder, read again only when the folder changed.
const LaunchFiles::Listing* listing(Session& s, const fs::path& dir) {
  LaunchFiles& lf = s.part<LaunchFiles>();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    lf.listings.erase(dir);
    return nullptr;
  }
  const fs::file_time_type stamp = fs::last_write_time(dir, ec);
  auto it = lf.listings.find(dir);
  if (it != lf.listings.end() && !ec && it->second.stamp == stamp) return &it->second;
  LaunchFiles::Listing l;
  l.stamp = stamp;
  for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
    std::error_code e2;
    if (!d->is_regular_file(e2)) continue;
    if (auto n = platform::from_native_path(d->path().filename())) l.names.insert(*n);
  }
  ++lf.listings_read;
  return &(lf.listings[dir] = std::move(l));
}

// The folder part (with its separator) and the name of a CP932 path.
std::pair<std::string, std::string> split_path(const std::string& path) {
  const std::string dir = model::Dname_path_ya(path);
  return {dir, path.substr(dir.size())};
}

// A file exists, by its folder's listing.
bool file_exists(Session& s, const std::string& path) {
  auto [dir, name] = split_path(path);
  if (name.empty()) return false;
  auto d = native(s, dir.empty() ? std::string(".") : dir);
  if (!d) return false;
  const LaunchFiles::Listing* l = listing(s, *d);
  return l && l->names.count(name) > 0;
}

bool folder_exists(Session& s, const std::string& path) {
  auto d = native(s, path);
  std::error_code ec;
  return d && fs::is_directory(*d, ec);
}

std::string drive_of(const std::string& p) { return p.substr(0, 2); }

bool has_program_files(std::string_view p) {
  return model::bufcheck_buf(p, "program") && model::bufcheck_buf(p, "files");
}

// The best version of prefix in folder: its score and name, by the listing.
struct Version {
  int score = -1;
  std::string name;
};
void best_in(Session& s, const std::string& folder, const std::string& prefix, int& found, Version& best) {
  auto [sub, head] = split_path(prefix);
  auto d = native(s, folder + sub);
  if (!d) return;
  const LaunchFiles::Listing* l = listing(s, *d);
  if (!l) return;
  for (auto it = l->names.lower_bound(head); it != l->names.end() && it->compare(0, head.size(), head) == 0; ++it) {
    std::string_view v = std::string_view(*it).substr(head.size());
    if (v.size() < 5 || v.substr(v.size() - 4) != ".kva") continue;
    v.remove_suffix(4);
    int n = 0;
    if (!v.empty() && v.back() >= 'A' && v.back() <= 'Z') {
      n = v.back() - 'A' + 1;
      v.remove_suffix(1);
    }
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    int k = 0, j = 0;
    if (v.size() == 1 && digit(v[0])) {
      j = v[0] - '0';
    } else if (v.size() == 2 && v[0] >= '1' && v[0] <= '9' && digit(v[1])) {
      k = v[0] - '0';
      j = v[1] - '0';
    } else {
      continue;
    }
    ++found;
    const int score = k * 1000 + j * 100 + n;
    if (score > best.score) best = {score, *it};
  }
}

// The version code of a start-up script's name: the two digits before an
// optional closing letter, as d2 x 1000 + d1 x 100 + the letter's place in
// the alphabet, and the name without them.
struct ScriptVersion {
  int code = 0;
  std::string stem;
  bool exists = false;
};
ScriptVersion script_version(Session& s, const std::string& path) {
  ScriptVersion v;
  if (path.size() < 5 || !model::equal_ignoring_case(std::string_view(path).substr(path.size() - 4), ".kva")) return v;
  v.exists = file_exists(s, path);
  std::string name = model::Aname(path);
  // A trail byte of a double-byte character is never a letter or a digit.
  auto last_single = [&name] {
    std::size_t p = 0, start = std::string::npos;
    while (p < name.size()) {
      start = p;
      p += platform::is_cp932_lead(static_cast<unsigned char>(name[p])) && p + 1 < name.size() ? 2 : 1;
    }
    return start != std::string::npos && start + 1 == name.size();
  };
  auto digit_at_end = [&] { return last_single() && name.back() >= '0' && name.back() <= '9'; };
  int letter = 0;
  if (last_single()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name.back())));
    if (c >= 'a' && c <= 'z') {
      letter = c - 'a' + 1;
      name.pop_back();
    }
  }
  int d1 = 0, d2 = 0;
  if (digit_at_end()) {
    d1 = name.back() - '0';
    name.pop_back();
    v.stem = name;
    if (digit_at_end()) {
      d2 = name.back() - '0';
      name.pop_back();
      v.stem = name;
    }
  }
  v.code = d2 * 1000 + d1 * 100 + letter;
  return v;
}

}  // namespace

std::string Suti_to_AB(int j) { return j >= 1 && j <= 26 ? std::string(1, static_cast<char>('A' + j - 1)) : ""; }

void set_sub_file(std::string& pair, std::string_view line) {
  const std::size_t a = line.find(kSep);
  if (a == std::string_view::npos) return;
  auto [first, second] = pair_texts(pair);
  first = std::string(line.substr(0, a));
  const std::size_t b = line.find(kSep, a + kSep.size());
  if (b != std::string_view::npos) second = std::string(line.substr(a + kSep.size(), b - a - kSep.size()));
  pair = first + std::string(kSep) + second + std::string(kSep);
}

std::pair<std::string, std::string> pair_texts(std::string_view pair) {
  const std::size_t a = pair.find(kSep);
  if (a == std::string_view::npos) return {std::string(pair), ""};
  std::string_view rest = pair.substr(a + kSep.size());
  return {std::string(pair.substr(0, a)), std::string(rest.substr(0, rest.find(kSep)))};
}

InstallFolders install_folders(Session& s) {
  InstallFolders f;
  if (!s.app.program_file.empty()) {
    const fs::path e = s.app.program_file.parent_path();
    if (auto t = platform::from_native_path(e)) f.e = *t + "/";
    if (auto t = platform::from_native_path(e.parent_path()); t && e.has_parent_path() && e != e.parent_path())
      f.p = *t == "/" ? *t : *t + "/";
  }
  f.program_files = s.solver.install.program_files;
  f.program_files_x86 = s.solver.install.program_files_x86;
  f.temp_root = s.app.temp_root;
  return f;
}

std::string define_Kst_kidou(Session& s, int i) {
  if (i < 1 || i > 30) return "";
  const InstallFolders in = install_folders(s);
  const KstNames& k = kKst[i];
  std::string result;
  for (const std::string& folder : {in.p, in.program_files_x86 + "\\Kestrovan\\KST_Ver15K\\",
                                    in.program_files_x86 + "\\Kestrovan\\KST_Ver15L\\", in.e}) {
    if (folder.empty() || !folder_exists(s, folder)) continue;
    const int variants = s.app.eng_mode ? 2 : 3;
    for (int v = 0; v < variants; ++v) {
      const char* name = s.app.eng_mode ? k.en[v] : k.ja[v];
      if (name && file_exists(s, folder + name)) result = folder + name;
    }
  }
  return result;
}

std::string define_QL_kidou(Session& s, int i) {
  if (i < 1 || i > 4) return "*";
  const InstallFolders in = install_folders(s);
  static const char* const kPrefix[5] = {"", "Glass_S01K", "Glass_M01K", "レンズアレイ\\ARRAY_", "直方\\SMRG_"};
  std::string prefix = i <= 2 ? std::string(kL) + kPrefix[i] : kPrefix[i];
  const std::string t = drive_of(in.temp_root), pf = drive_of(in.program_files);
  const std::vector<std::string> folders{in.p,
                                         in.e,
                                         t + "\\Kestrovan\\KST_Ver15K\\",
                                         t + "\\Q-Larin-Mesh\\Q-Larin-Ver15K\\",
                                         t + "\\Q-Larin-Mesh\\Ver15K\\",
                                         t + "\\Q-Larin-Mesh\\QLM-Ver15K\\",
                                         pf + "\\Q-Larin-Mesh\\Q-Larin-Ver15K\\",
                                         pf + "\\Q-Larin-Mesh\\QLM-Ver15K\\"};
  std::vector<bool> there(folders.size());
  for (std::size_t f = 0; f < folders.size(); ++f) there[f] = !folders[f].empty() && folder_exists(s, folders[f]);
  int found = 0;
  Version best;
  auto search = [&] {
    for (std::size_t f = 0; f < folders.size(); ++f)
      if (there[f]) best_in(s, folders[f], prefix, found, best);
  };
  search();
  if (found == 0 && s.app.eng_mode && i <= 2) {
    prefix = std::string("Meniscus_Lens_Demo\\") + kPrefix[i];
    search();
  }
  std::string result = "*";
  if (found == 0) return result;
  const std::string name = split_path(prefix).first + best.name;
  for (std::size_t f = 0; f < folders.size(); ++f)
    if (there[f] && file_exists(s, folders[f] + name)) result = folders[f] + name;
  return result;
}

std::string define_RN_kidou(Session& s, int i) {
  if (i != -1 && (i < 1 || i > 5)) return "*";
  const InstallFolders in = install_folders(s);
  LaunchFiles& lf = s.part<LaunchFiles>();
  std::string result = "*";
  static const char* const kSub[5] = {"RN_Ver15G\\", "RN_Ver15H\\", "RN_Ver15J\\", "RN_Ver15K\\", "RN_Ver15K_2023\\"};
  const std::string bases[3] = {in.p, in.program_files_x86 + "\\RN_Vetch\\", in.program_files + "\\RN_Vetch\\"};
  for (const std::string& base : bases) {
    for (int sub = 0; sub <= 6; ++sub) {
      const std::string folder = sub == 0 ? in.e : sub == 1 ? in.p : base + kSub[sub - 2];
      if (sub == 5) lf.w_set_lettering = 0x008000;
      if (sub == 6) lf.w_set_lettering = 0x0000FF;
      if (folder.empty()) continue;
      if (i == -1) {
        // The program-data folder may be spelt in any case on this file system.
        auto data = native(s, in.temp_root + "KESTROVAN");
        std::error_code ec;
        const fs::path data_dir = data ? platform::resolve_case_insensitive(*data, s.app.folder_listings) : fs::path();
        const fs::path t = data_dir / "batch_make_ansys.txt";
        if (!data || fs::exists(t, ec) || !fs::is_directory(data_dir, ec)) continue;
        for (const char* c : kRNTemplate)
          if (file_exists(s, folder + c)) result = folder + c;
        // A found template is copied byte for byte: its lines are read by position.
        if (result != "*" && platform::is_absolute_path(result) && file_exists(s, result)) {
          std::string bytes;
          auto src = native(s, result);
          if (src && platform::read_file_bytes(*src, bytes, nullptr)) platform::write_file_atomic(t, bytes, nullptr);
          return result;
        }
      } else {
        for (const char* c : kRN[static_cast<std::size_t>(i)])
          if (file_exists(s, folder + c)) result = folder + c;
        if (result.size() >= 8) {
          const std::string tail = model::lower_copy(std::string_view(result).substr(result.size() - 5));
          if (tail == "k.kva" || tail == "l.kva") return result;
        }
      }
    }
  }
  return result;
}

bool hikaku_kidou(Session& s, const std::string& buf, int i) {
  if (s.app.edition != Edition::QLarinMesh) return false;
  const ScriptVersion cur = script_version(s, buf);
  const ScriptVersion own = script_version(s, define_QL_kidou(s, i));
  const bool newer = own.code > cur.code && own.exists && (model::equal_ignoring_case(cur.stem, own.stem) || cur.code == 0);
  if (newer) s.solver.panel.font["T_Qlarin"] = model::RColor(255, 0, 0);
  return newer;
}

std::string builtin_start_script(Session& s, int i) {
  switch (s.app.edition) {
    case Edition::QLarinMesh: return define_QL_kidou(s, i);
    case Edition::RNVetch: return define_RN_kidou(s, i);
    case Edition::Main: break;
  }
  return define_Kst_kidou(s, i);
}

int define_i30(Session& s) {
  const std::string x = define_Kst_kidou(s, 30);
  if (!model::bufcheck_buf(x, "openfoam")) return 0;
  auto& slots = s.app.settings.kidou_script;
  static constexpr int kOrder[15] = {30, 20, 10, 29, 19, 9, 28, 18, 8, 27, 17, 7, 26, 16, 6};
  for (int n : kOrder)
    if (model::bufcheck_buf(slots[static_cast<std::size_t>(n)], "openfoam")) return 0;
  for (int n : kOrder) {
    std::string& cur = slots[static_cast<std::size_t>(n)];
    if (model::Aname(cur) == model::Aname(define_Kst_kidou(s, n))) {
      cur = x;
      invalidate_slot_files(s);
      return n;
    }
  }
  return 0;
}

void auto_reset(Session& s, int kx) {
  (void)kx;
  const Edition ed = s.app.edition;
  const int n = ed == Edition::RNVetch ? 4 : ed == Edition::QLarinMesh ? 2 : 30;
  for (int i = 1; i <= n; ++i)
    if (has_program_files(builtin_start_script(s, i))) return;
  int m = 0;
  const auto& slots = s.app.settings.kidou_script;
  for (int i = 1; i <= n; ++i)
    if (has_program_files(slots[static_cast<std::size_t>(i)])) ++m;
  if (m == 0) return;
  if ((ed == Edition::QLarinMesh && m >= 1) || (ed == Edition::Main && m >= 2)) {
    ask_shell(s, &ShellAsks::reset_start_scripts);
    invalidate_slot_files(s);
    s.ui.notice(s.app.eng_mode ? "Whole Script File has changed successfully"
                               : "起動ボタン登録されたスクリプトが、変更されました。");
  }
}

void launch_after_settings_read(Session& s, bool reinstall) {
  invalidate_slot_files(s);
  if (s.app.edition != Edition::QLarinMesh) define_i30(s);
  if (reinstall) auto_reset(s, 0);
  design_from_settings(s);
}

std::array<bool, 31> slot_files_exist(Session& s) {
  LaunchFiles& lf = s.part<LaunchFiles>();
  const auto& slots = s.app.settings.kidou_script;
  for (std::size_t n = 1; n <= 30; ++n) {
    if (lf.slot_known[n] && lf.slot_path[n] == slots[n]) continue;
    lf.slot_path[n] = slots[n];
    auto p = slots[n].empty() ? std::nullopt : native(s, slots[n]);
    std::error_code ec;
    lf.slot_exists[n] = p && fs::is_regular_file(*p, ec);
    lf.slot_known[n] = true;
  }
  return lf.slot_exists;
}

void invalidate_slot_files(Session& s) { s.part<LaunchFiles>().slot_known.fill(false); }

}  // namespace kv::app
