#include "output/output_names.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/session.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/paths.h"
#include "script/messages.h"

namespace kv::output {
namespace {

bool token_at(std::string_view line, std::size_t p, std::string_view tok) {
  return p + tok.size() <= line.size() && model::equal_ignoring_case(line.substr(p, tok.size()), tok);
}

std::string cut_end(std::string_view t, std::size_t n) { return std::string(t.substr(0, t.size() >= n ? t.size() - n : 0)); }

void replace_all_ignoring_case(std::string& t, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (std::size_t p = 0; p + from.size() <= t.size();) {
    if (model::equal_ignoring_case(std::string_view(t).substr(p, from.size()), from)) {
      t.replace(p, from.size(), to);
      p += to.size();
    } else {
      ++p;
    }
  }
}

}  // namespace

std::string henkan_marc_line(Session& s, std::string_view line, std::string_view source,
                             std::string_view destination, int mode, int i) {
  (void)i;
  const std::string& b = s.output.out_name[1];
  const std::string folder_y = model::Dname_path_ya(b);
  const std::string folder_n = model::Dname_path_yn(b);
  const std::string file = model::Aname_A(b);
  std::string t(line);
  if (mode == 98 || mode == 99) {
    for (std::size_t p = 0; p + 5 <= t.size();) {
      std::string r;
      bool hit = true;
      if (p <= 1 && token_at(t, p, "dnamy")) r = folder_y;
      else if (p <= 1 && token_at(t, p, "dname")) r = folder_n;
      else if (p <= 1 && token_at(t, p, "aat_2")) r = cut_end(b, 4);
      else if (mode == 98 && token_at(t, p, "aat_4")) r = cut_end(file, 4);
      else hit = false;
      if (!hit) {
        ++p;
        continue;
      }
      t.replace(p, 5, r);
      p += r.size();
    }
    return t;
  }
  const std::string& work = s.app.work_folder;
  const std::string q = "'";
  const std::string aat2 = cut_end(b, 4), aat4 = cut_end(file, 4);
  const std::array<std::pair<std::string_view, std::string>, 17> tokens{{
      {"dname", folder_n}, {"dnamy", folder_y}, {"wname", cut_end(work, work.empty() || work.back() != '\\' ? 0 : 1)},
      {"wdrve", work.substr(0, 2)}, {"hdrve", b.substr(0, 2)}, {"aat_1", b}, {"aat_2", aat2}, {"aat_3", file},
      {"aat_4", aat4}, {"aaq_1", q + b + q}, {"aaq_2", q + aat2 + q}, {"aaq_3", q + file + q},
      {"aaq_4", q + aat4 + q}, {"aat2h", aat2 + "h"}, {"aat2s", aat2 + "s"}, {"aat4h", aat4 + "h"},
      {"aat4s", aat4 + "s"},
  }};
  for (std::size_t p = 0; p + 5 <= t.size();) {
    const std::string* r = nullptr;
    for (const auto& [name, value] : tokens)
      if (token_at(t, p, name)) {
        r = &value;
        break;
      }
    if (!r) {
      ++p;
      continue;
    }
    t.replace(p, 5, *r);
    p += r->size();
  }
  if (!source.empty() && !destination.empty() && t.size() > source.size())
    replace_all_ignoring_case(t, source, destination);
  return t;
}

void folder_sakusei(Session& s, int i, std::string_view path) {
  int checked = 0, made = 0, failed = 0;
  std::string last_checked, last_made, last_failed;
  bool parent_exists = false;
  for (std::size_t k = 1; k < path.size(); ++k) {
    if (!platform::is_separator_at(path, k)) continue;
    const std::string prefix(path.substr(0, k));
    auto native = platform::to_native_path(prefix, s.app.drive_root);
    std::error_code ec;
    const bool exists = native && std::filesystem::is_directory(*native, ec);
    if (exists || !parent_exists) {  // neither it nor its parent: nothing to make
      ++checked;
      last_checked = prefix;
    } else {
      std::filesystem::create_directory(*native, ec);
      if (std::filesystem::is_directory(*native, ec)) {
        ++made;
        last_made = prefix;
      } else {
        ++failed;
        last_failed = prefix;
      }
    }
    parent_exists = native && std::filesystem::is_directory(*native, ec);
  }
  if (i < 1) return;
  if (failed > 0)
    script::Write_Message(s, i, "Cannot make new Folder " + last_failed + " Number of failing create Folder=" + std::to_string(failed));
  else if (made > 0)
    script::Write_Message(s, i, "Making new Folder " + last_made +
                                    " has successfully finished.  Number or New Generated Folder=" + std::to_string(made));
  else
    script::Write_Message(s, i, "Checking Folder " + last_checked + " has successfully finished.  Number of checked Folder=" +
                                    std::to_string(checked) + " (Do not have to make New Folder)");
}

std::string Change_output_name(Session& s, int i, std::string_view name, std::string_view entry) {
  if (entry.size() < 3) return std::string(name);
  const std::string code_text = model::buf_shortef(entry.substr(entry.size() - 3));
  const int n = std::atoi(code_text.c_str());
  const std::string t(entry.substr(0, entry.size() - 3));
  if (t.size() >= 3 && t[1] == ':' && (t[2] == '\\' || t[2] == '/')) {
    folder_sakusei(s, i, t);
    return t;
  }
  if (std::abs(n) <= 10) {
    const long long keep = static_cast<long long>(name.size()) - static_cast<long long>(t.size()) +
                           std::min<long long>(n, static_cast<long long>(t.size()));
    if (keep <= 0) return t;
    return std::string(name.substr(0, std::min<std::size_t>(static_cast<std::size_t>(keep), name.size()))) + t;
  }
  if (n == 99 || n == 999) return model::Dname_path_ya(name) + t;
  return std::string(name);
}

}  // namespace kv::output
