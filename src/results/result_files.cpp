/*
 * Turns result paths into native files, answers questions about their existence and size, and
 * derives the name of the parameter file. The single lookups convert the path, resolve its case
 * through the session's folder listings and then ask the file system. numbered_sizes gets the same
 * answers for whole series by matching one folder listing against name patterns, and falls back to
 * single lookups for a family whose names do not fit a pattern.
 */
#include "results/result_files.h"

#include <algorithm>

#include "model/text.h"
#include "platform/paths.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::results {

std::optional<std::filesystem::path> result_native(const Session& s, std::string_view path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return std::nullopt;
  std::filesystem::path p = platform::resolve_case_insensitive(*native, s.app.folder_listings);
  // With an error code a failing query reads as "no such file" instead of throwing.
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
  // An empty file gives 0, so callers must tell 0 from -1. A file that vanishes after the lookup
  // also gives -1.
  return ec ? -1 : static_cast<long long>(n);
}

bool result_folder_exists(const Session& s, std::string_view path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  return std::filesystem::is_directory(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec);
}

namespace {

// Byte by byte, as the lookup compares native names.
bool same_but_ascii_case(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many bytes of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return model::lower_ascii(x) == model::lower_ascii(y); });
}

// n in decimal with at least `width` digits.
std::string zero_padded(int n, int width) {
  std::string t = std::to_string(n);
  // 7 with width 3 gives "007"; 1234 with width 3 stays "1234".
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(t.size()))), '0') + t;
}

// The n that `digits` writes as zero_padded(n, width) does, -1 when none.
int padded_number(std::string_view digits, int width, int last) {
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  // Accepts just the one spelling zero_padded produces: with width 3, "007" is 7, while "07" and
  // "0123" are refused. At most nine digits are taken, so n cannot overflow an int.
  if (digits.size() < w || digits.size() > 9 || (digits.size() > w && digits[0] == '0')) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= last ? n : -1;
}

// Printable ASCII that is no separator or drive colon.
bool plain_ascii(std::string_view t) {
  // Bytes above 0x7F fail whether char is signed or not; a space fails too, and an empty text
  // passes.
  return std::all_of(t.begin(), t.end(), [](char c) { return c > ' ' && c < 0x7F && c != '\\' && c != '/' && c != ':'; });
}

long long regular_size(const std::filesystem::path& p) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return -1;
  const auto n = std::filesystem::file_size(p, ec);
  return ec ? -1 : static_cast<long long>(n);
}

}  // namespace

std::vector<std::vector<long long>> numbered_sizes(const Session& s, const std::vector<NumberedNames>& families,
                                                   std::string_view suffix) {
  namespace fs = std::filesystem;
  std::vector<std::vector<long long>> out;
  // Every size starts as -1, so numbers without a matching entry need no further work. A family
  // with last = -1 gets an empty row.
  for (const NumberedNames& f : families) out.emplace_back(static_cast<std::size_t>(std::max(f.last + 1, 0)), -1);
  const std::string tail(suffix);
  auto name_of = [&](const NumberedNames& f, int n) { return f.prefix + zero_padded(n, f.width) + tail; };
  // Digits and plain ASCII are characters of their own in CP932 and in a
  // path, so every name of a family is the first one's native name with
  // other digits, in the same folder. Where that cannot be shown, each name
  // is looked up alone.
  struct Listed {
    std::size_t family;
    std::string stem;
  };
  std::vector<Listed> listed;
  fs::path folder;
  for (std::size_t p = 0; p < families.size(); ++p) {
    const NumberedNames& f = families[p];
    if (f.last < 0) continue;
    const auto first = platform::to_native_path(name_of(f, 0), s.app.drive_root);
    const auto last = platform::to_native_path(name_of(f, f.last), s.app.drive_root);
    const std::string end = zero_padded(0, f.width) + tail;
    const std::string name = first ? first->filename().string() : std::string();
    // The min keeps the subtraction from wrapping when the name is shorter than its expected end;
    // the ends_with test below then rejects it.
    const std::string stem = name.substr(0, name.size() - std::min(name.size(), end.size()));
    // The first and last names stand for the whole family: for "run_", width 4, ".frd" and last
    // 120, the stem "run_" must rebuild "run_0120.frd" in the same folder. The tests on first and
    // last come before they are dereferenced.
    const bool shown = plain_ascii(suffix) && f.last < 100'000'000 && first && last && name.ends_with(end) &&
                       last->parent_path() == first->parent_path() &&
                       last->filename().string() == stem + zero_padded(f.last, f.width) + tail &&
                       (listed.empty() || first->parent_path() == folder);
    if (!shown) {
      for (int n = 0; n <= f.last; ++n) out[p][static_cast<std::size_t>(n)] = result_size(s, name_of(f, n));
      continue;
    }
    // The first family that passes fixes the folder; a later one in another folder is looked up
    // name by name.
    if (listed.empty()) folder = first->parent_path();
    listed.push_back({p, stem});
  }
  if (listed.empty()) return out;
  // As the lookup finds each name: the folder matched whatever its case,
  // then the entry as written if it exists, else the first entry equal but
  // for ASCII case.
  const fs::path at = platform::resolve_case_insensitive(folder, s.app.folder_listings);
  struct Match {
    std::size_t family;
    int n;
    bool exact;
    std::string entry;
  };
  std::vector<Match> matches;  // in listing order
  for (const std::string& e : s.app.folder_listings.names(at)) {
    const std::string_view v = e;
    for (const Listed& l : listed) {
      // At least one byte must remain between stem and tail, which also keeps the substr calls in
      // range.
      if (v.size() <= l.stem.size() + tail.size() || !same_but_ascii_case(v.substr(0, l.stem.size()), l.stem) ||
          !same_but_ascii_case(v.substr(v.size() - tail.size()), tail))
        continue;
      const NumberedNames& f = families[l.family];
      const int n = padded_number(v.substr(l.stem.size(), v.size() - l.stem.size() - tail.size()), f.width, f.last);
      // Digits have no case, so stem and tail alone decide whether the entry is written exactly as
      // asked.
      if (n >= 0) matches.push_back({l.family, n, v.starts_with(l.stem) && v.ends_with(tail), e});
    }
  }
  // The sort must be stable: within one family and number the listing order survives, and the
  // first entry is the fallback.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const Match& a, const Match& b) { return a.family != b.family ? a.family < b.family : a.n < b.n; });
  for (auto m = matches.begin(); m != matches.end();) {
    auto next = m;
    while (next != matches.end() && next->family == m->family && next->n == m->n) ++next;
    const auto exact = std::find_if(m, next, [](const Match& x) { return x.exact; });
    std::error_code ec;
    // With "Run_0003.frd" listed before "run_0003.frd" and the stem "run_", the second is exact
    // and wins. A directory of that name still gives -1.
    out[m->family][static_cast<std::size_t>(m->n)] = exact != next && fs::exists(at / exact->entry, ec)
                                                         ? regular_size(at / exact->entry)
                                                         : regular_size(at / m->entry);
    m = next;
  }
  return out;
}

// Tests run on the lower-case copy, while the result keeps the case of the path. Later matches
// override earlier ones, starting from the path without its last four bytes.
std::string define_parafile_from_result(const Session& s, const std::string& path) {
  const std::size_t n = path.size();
  const std::string low = model::lower_copy(path);
  auto head = [&](std::size_t k) { return path.substr(0, n >= k ? n - k : 0); };
  auto ends = [&](std::string_view t) { return low.ends_with(t); };
  std::string pam = head(4) + "_Pam.txt";
  if (ends(".unv")) {
    // "beam_therm_03.unv" gives "beam_Pam.txt" without asking whether another file exists.
    if (n >= 13 && low.substr(n - 13, 7) == "_therm_") return head(13) + "_Pam.txt";
    // One, then two characters are taken off as a series number, but only if the shorter name
    // exists: "beam12.unv" belongs to "beam.unv". When both shorter names exist, the two-character
    // cut wins.
    if (n >= 5 && result_exists(s, head(5) + ".unv")) pam = head(5) + "_Pam.txt";
    if (n >= 6 && result_exists(s, head(6) + ".unv")) pam = head(6) + "_Pam.txt";
    return pam;
  }
  if (n >= 9) {
    // Five letters plus a four-byte extension: "plate_neis.out" gives "plate_Pam.txt".
    const std::string five = low.substr(n - 9, 5);
    for (std::string_view t : {"_neis", "_neih", "_frts", "_nisa", "_heat"})
      if (five == t) pam = head(9) + "_Pam.txt";
  }
  if (ends(".vis_psf.0000.inp") || ends(".vis_psf.0001.inp") ||
      (n >= 17 && low.substr(n - 17, 9) == ".vis_psf." && ends(".inp")))
    pam = head(17) + "_Pam.txt";
  if (s.app.edition == Edition::RNVetch && n >= 6) {
    const std::string six = low.substr(n - 6);
    // The comparison is with six bytes, so this can match only when stress_name has three.
    const std::string stress = model::lower_copy(s.solver.stress_name) + "frd";
    if (six == "_f.frd" || six == "_s.frd" || six == "_s.out" || six == stress) pam = head(6) + "_Pam.txt";
  }
  return pam;
}

}  // namespace kv::results
