/*
 * A Case empties the one temporary folder of the process and then builds its Session there, so it
 * must be constructed before put() writes the input's files, or they would be deleted. parts()
 * returns views into the caller's bytes, which must outlive them.
 */
#include "fuzz_support.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "model/model_store.h"

namespace kv::fuzz {
namespace fs = std::filesystem;

const fs::path& drive() {
  static const fs::path root = [] {
    std::string tmpl = (fs::temp_directory_path() / "kvfuzz.XXXXXX").string();
    // mkdtemp fills in the X's inside tmpl itself, so tmpl holds the real name afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return fs::path(tmpl);
  }();
  return root;
}

Case::Case() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(drive(), ec)) fs::remove_all(e.path(), ec);
  // Relative paths of a script land on the drive too.
  fs::current_path(drive(), ec);
  s = std::make_unique<Session>(ui, drive());
  auto& k = s->model.caps;
  k.ne_capacity = 2000;
  k.node_num_max = 6000;
  k.data_capacity = 2000;
  k.face_limit = -8000;
  k.set_capacity = 5;
  k.out_group_capacity = 5;
  if (model::Set_array(*s) != model::AllocResult::Ok) throw std::runtime_error("store");
  s->app.batch_mode = true;
}

std::vector<std::string_view> parts(const std::uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t cut = all.find("\n@@@@\n");
    if (cut == std::string_view::npos) break;
    // The cut is the newline before the marker: "a\n@@@@\nb" gives cut 1, the part "a\n" keeps its
    // newline, and dropping 1 + 6 characters leaves "b".
    out.push_back(all.substr(0, cut + 1));
    all.remove_prefix(cut + 6);
  }
  out.push_back(all);
  return out;
}

std::string put(const std::string& name, std::string_view bytes) {
  const fs::path p = drive() / name;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

}  // namespace kv::fuzz
