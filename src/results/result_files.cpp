#include "results/result_files.h"

#include "model/text.h"
#include "platform/paths.h"
#include "shell/session.h"
#include "solver/solver_state.h"

namespace kv::results {

std::optional<std::filesystem::path> result_native(const Session& s, std::string_view path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return std::nullopt;
  std::filesystem::path p = platform::resolve_case_insensitive(*native, s.app.folder_listings);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

bool result_exists(const Session& s, std::string_view path) { return result_native(s, path).has_value(); }

long long result_size(const Session& s, std::string_view path) {
  const auto native = result_native(s, path);
  if (!native) return -1;
  std::error_code ec;
  const auto n = std::filesystem::file_size(*native, ec);
  return ec ? -1 : static_cast<long long>(n);
}

bool result_folder_exists(const Session& s, std::string_view path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  return std::filesystem::is_directory(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec);
}

std::string define_parafile_from_result(const Session& s, const std::string& path) {
  const std::size_t n = path.size();
  const std::string low = model::lower_copy(path);
  auto head = [&](std::size_t k) { return path.substr(0, n >= k ? n - k : 0); };
  auto ends = [&](std::string_view t) { return low.ends_with(t); };
  std::string pam = head(4) + "_Pam.txt";
  if (ends(".unv")) {
    if (n >= 13 && low.substr(n - 13, 7) == "_therm_") return head(13) + "_Pam.txt";
    if (n >= 5 && result_exists(s, head(5) + ".unv")) pam = head(5) + "_Pam.txt";
    if (n >= 6 && result_exists(s, head(6) + ".unv")) pam = head(6) + "_Pam.txt";
    return pam;
  }
  if (n >= 9) {
    const std::string five = low.substr(n - 9, 5);
    for (std::string_view t : {"_neis", "_neih", "_frts", "_nisa", "_heat"})
      if (five == t) pam = head(9) + "_Pam.txt";
  }
  if (ends(".vis_psf.0000.inp") || ends(".vis_psf.0001.inp") ||
      (n >= 17 && low.substr(n - 17, 9) == ".vis_psf." && ends(".inp")))
    pam = head(17) + "_Pam.txt";
  if (s.app.edition == Edition::RNVetch && n >= 6) {
    const std::string six = low.substr(n - 6);
    const std::string stress = model::lower_copy(s.solver.stress_name) + "frd";
    if (six == "_f.frd" || six == "_s.frd" || six == "_s.out" || six == stress) pam = head(6) + "_Pam.txt";
  }
  return pam;
}

}  // namespace kv::results
