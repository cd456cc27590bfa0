// One fuzz case of each kind, header-only so that an ordinary test can run a
// kept input exactly as the fuzz target did: a private drive folder emptied
// before each case, a session with a small model store on it, and the input
// cut at "@@@@" lines into the files a case reads.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/set_array.h"
#include "flows/import_draw.h"
#include "flows/result_read.h"
#include "import/reader_state.h"
#include "shell/settings_copies.h"
#include "model/model_store.h"
#include "platform/files.h"
#include "platform/ui_host.h"
#include "shell/batch.h"
#include "shell/init_file.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::fuzz {

namespace fs = std::filesystem;

// The folder standing for the drive of this process, gone at its exit.
class Drive {
 public:
  Drive() {
    std::string tmpl = (fs::temp_directory_path() / "kvfuzz.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~Drive() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline const fs::path& drive() {
  static const Drive d;
  return d.path();
}

// A session with a small store, in batch mode, on an emptied drive(). One
// session serves every case of the process, as a user imports file after
// file in one: making one costs more than most cases (its tables are
// large). KV_FUZZ_FRESH=1 makes a new one per case, to replay a finding the
// way an ordinary test would. A case that still runs after five seconds
// gets the stop press a user would give it (a script may ask for long
// waits); one that never looks for it hangs.
struct Case {
  struct Held {
    platform::HeadlessUiHost ui;
    std::unique_ptr<Session> s;
  };
  Held& held;
  Session* s = nullptr;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  static bool fresh() {
    static const bool f = [] {
      const char* v = std::getenv("KV_FUZZ_FRESH");
      return v && *v && *v != '0';
    }();
    return f;
  }
  static Held& kept() {
    static Held h;
    return h;
  }

  // `rewritten`: files at the drive's top that the case writes again. They
  // are left to be overwritten in place: the folder then stays unchanged,
  // and the readers' listing of it holds from one case to the next, as it
  // would for a user reading file after file from one folder.
  explicit Case(const std::vector<std::string_view>& rewritten = {}) : held(kept()) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(drive(), ec)) {
      const std::string name = e.path().filename().string();
      bool keep = false;
      for (std::string_view r : rewritten) keep = keep || (r == name && e.is_regular_file(ec) && !e.is_symlink(ec));
      if (!keep) fs::remove_all(e.path(), ec);
    }
    platform::HeadlessUiHost& ui = held.ui;
    ui.notices.clear();
    ui.questions.clear();
    ui.queued_answers.clear();
    ui.on_pump = [this] {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) s->app.stop_flag = true;
    };
    if (!held.s || fresh()) {
      held.s.reset();
      held.s = std::make_unique<Session>(ui, drive());
      auto& k = held.s->model.caps;
      k.ne_capacity = 2000;
      k.node_num_max = 6000;
      k.data_capacity = 2000;
      k.face_limit = -8000;
      k.set_capacity = 5;
      k.out_group_capacity = 5;
      if (app::Set_array(*held.s) != app::AllocResult::Ok) throw std::runtime_error("store");
    }
    s = held.s.get();
    s->app.batch_mode = true;
    s->app.stop_flag = false;
    s->script.process_list.clear();
    s->script.err_flag = false;
  }
  ~Case() { held.ui.on_pump = nullptr; }
  Case(const Case&) = delete;
  Case& operator=(const Case&) = delete;
};

// The input cut at lines "@@@@".
inline std::vector<std::string_view> parts(std::string_view all) {
  std::vector<std::string_view> out;
  for (std::size_t cut; (cut = all.find("\n@@@@\n")) != std::string_view::npos; all.remove_prefix(cut + 6))
    out.push_back(all.substr(0, cut + 1));
  out.push_back(all);
  return out;
}

// Writes bytes as drive()/name (folders made as needed); its native path.
inline std::string put(const std::string& name, std::string_view bytes) {
  const fs::path p = drive() / name;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  // Plain calls: a stream's buffer and locale cost more than a case's write.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  if (fd >= 0) ::close(fd);
  return p.string();
}

inline void run_script(Case& c, const std::string& path) {
  std::ostringstream out, err;
  app::run_batch(*c.s, {path}, drive(), out, err);
}

// The script m.kva; further parts are a.kva, b.kva, ... for includes.
inline void script_case(std::string_view input) {
  Case c;
  const auto p = parts(input);
  for (std::size_t k = 1; k < p.size() && k <= 4; ++k) put(std::string(1, static_cast<char>('a' + k - 1)) + ".kva", p[k]);
  run_script(c, put("m.kva", p[0]));
}

// The init file's lines (both editions), then a settings copy read by the
// start-up's last pass.
inline void settings_case(std::string_view input) {
  Case c;
  const auto p = parts(input);
  const std::string init(p[0]);
  app::parse_init_lines(platform::split_lines(init), false);
  app::parse_init_lines(platform::split_lines(init), true);
  if (p.size() > 1) app::Readfile_F2x(*c.s, put("set.ini", p[1]), 3);
}

struct Format {
  std::string_view name;
  std::array<const char*, 6> files;  // the chosen file first, then its companions
  enum { Aba, Nei, Marc, Table, Result } entry;
};

inline constexpr Format kFormats[] = {
    {"inp", {"m.inp"}, Format::Aba},
    {"nas", {"m.nas"}, Format::Nei},
    {"msh", {"m.msh"}, Format::Aba},
    {"dat", {"m.dat"}, Format::Marc},
    {"vtk", {"case/VTK/m.vtk", "case/system/setFieldsDict"}, Format::Aba},
    {"stl", {"m.stl"}, Format::Aba},
    {"meg", {"m.meg"}, Format::Aba},
    {"star", {"m.cel", "m.vrt", "m.bnd"}, Format::Aba},
    {"foam",
     {"case/constant/polyMesh/points", "case/constant/polyMesh/faces", "case/constant/polyMesh/owner",
      "case/constant/polyMesh/neighbour", "case/constant/polyMesh/boundary", "case/system/controlDict"},
     Format::Aba},
    {"table", {"table_t.txt"}, Format::Table},
    // Readers the import menu alone reaches, each with a corpus of its own.
    {"unv", {"m.unv"}, Format::Aba},
    {"gmsh", {"m.msh"}, Format::Aba},
    // Results, read as the result menu reads the file it is given: the kind
    // from the name, companions (the run's deck, the mesh) beside it.
    {"res_frd", {"r.frd", "r.inp"}, Format::Result},
    {"res_out", {"r.out", "r.nas"}, Format::Result},
    {"res_dat", {"r.dat"}, Format::Result},
    {"res_t19", {"r.t19"}, Format::Result},
    {"res_mag", {"r.mag", "r.meg", "r.mao"}, Format::Result},
    {"res_vtk", {"r.vtk"}, Format::Result},
    // The sibling solver's series: a step's thermal file, then its structural
    // file; a bare name ("r.unv") is refused before anything is read.
    {"res_unv", {"r_therm_01.unv", "r1.unv"}, Format::Result},
    {"res_psf", {"m.vis_psf.0001.inp", "m.msh"}, Format::Result},
};

inline const Format* format(std::string_view name) {
  for (const Format& f : kFormats)
    if (f.name == name) return &f;
  return nullptr;
}

// A file chosen for import through the operation the menu calls, a result
// through the result menu's read; tables come in only through a script's
// file input, into its two arrays.
inline void import_case(const Format& f, std::string_view input) {
  const auto p = parts(input);
  std::vector<std::string_view> rewritten;
  for (std::size_t k = 0; k < f.files.size() && f.files[k] && k < p.size(); ++k)
    if (std::string_view(f.files[k]).find('/') == std::string_view::npos) rewritten.push_back(f.files[k]);
  Case c(rewritten);
  std::string chosen;
  for (std::size_t k = 0; k < f.files.size() && f.files[k] && k < p.size(); ++k) {
    const std::string path = put(f.files[k], p[k]);
    if (k == 0) chosen = path;
  }
  Session& s = *c.s;
  switch (f.entry) {
    case Format::Aba: app::Read_aba_Draw(s, f.name == "foam" ? chosen + "**" : chosen); break;
    case Format::Nei: app::Read_Nei_Draw(s, chosen); break;
    case Format::Marc: app::Read_Marc_Draw(s, chosen); break;
    case Format::Result:
      s.readers.result_file = chosen;
      // A universal file is a result of the sibling solver only while it is chosen.
      s.solver_pick.radio = f.name == "res_unv" ? solver::SolverRadio::Qlarin : solver::SolverRadio::None;
      app::Read_Result(s);
      break;
    case Format::Table:
      run_script(c, put("m.kva",
                        "define_dimension,table_x,11,60\ndefine_dimension,table_y,11,60\n"
                        "input_file,table_t,.txt\nend\n"));
      break;
  }
}

}  // namespace kv::fuzz
