// A file chosen for import, through the operation the menu calls; the format
// is fixed per binary (KV_FUZZ_FORMAT). Parts after the first (cut at "@@@@"
// lines) are the companion files the format reads beside the chosen one.
// Table files are read by a script, the only way they come in.
#include <array>

#include <sstream>

#include "app/batch.h"
#include "app/import_draw.h"
#include "fuzz_support.h"

namespace {

struct Format {
  const char* name;
  std::array<const char*, 6> files;  // the chosen file first
  enum { Aba, Nei, Marc, Table } entry;
};

constexpr Format kFormats[] = {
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
};

const Format& format() {
  for (const Format& f : kFormats)
    if (std::string_view(f.name) == KV_FUZZ_FORMAT) return f;
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Format& f = format();
  kv::fuzz::Case c;
  const auto p = kv::fuzz::parts(data, size);
  std::string chosen;
  for (std::size_t k = 0; k < f.files.size() && f.files[k] && k < p.size(); ++k) {
    const std::string path = kv::fuzz::put(f.files[k], p[k]);
    if (k == 0) chosen = path;
  }
  kv::Session& s = *c.s;
  switch (f.entry) {
    case Format::Aba:
      kv::app::Read_aba_Draw(s, std::string_view(f.name) == "foam" ? chosen + "**" : chosen);
      break;
    case Format::Nei: kv::app::Read_Nei_Draw(s, chosen); break;
    case Format::Marc: kv::app::Read_Marc_Draw(s, chosen); break;
    case Format::Table: {
      // Tables are read by the script's file input into its two arrays.
      const std::string script = kv::fuzz::put(
          "m.kva", "define_dimension,table_x,11,60\ndefine_dimension,table_y,11,60\ninput_file,table_t,.txt\nend\n");
      std::ostringstream out, err;
      kv::app::run_batch(s, {script}, kv::fuzz::drive(), out, err);
      break;
    }
  }
  return 0;
}
