/*
 * Fills name tokens in a line of text from the session state at the moment of the call. Both entry
 * points lead to one routine, which builds a table of values, scans the line for tokens, runs an
 * optional word replacement and last reports a blueCFD folder that cannot be found. For run slots
 * 1 to 8 the values are native paths, each quoted for the shell context at its place; for other
 * numbers they go in as they are. A token whose value is empty stays in the line unchanged.
 */
#include "common/name_tokens.h"

#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {

// Counts bytes, and a text shorter than n gives an empty string. With n = 4 it takes off a dot and
// a three-letter extension: "case1.dat" becomes "case1".
std::string cut_end(std::string_view t, std::size_t n) { return std::string(t.substr(0, t.size() >= n ? t.size() - n : 0)); }

// p must lie inside t. A lead byte at the very end counts as a plain character, so callers may
// read p + 1 whenever this is true.
bool lead_at(std::string_view t, std::size_t p) {
  return platform::is_cp932_lead(static_cast<unsigned char>(t[p])) && p + 1 < t.size();
}

// The native form of a CP932 path for a batch line; empty when it has none.
std::string native_text(const Session& s, std::string_view path, bool trailing_separator) {
  if (path.empty()) return {};
  auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native || native->empty()) return {};
  std::optional<std::string> t = platform::from_native_path(*native);
  if (!t || t->empty()) return {};
  if (trailing_separator && t->back() != '/') *t += '/';
  return *t;
}

bool folder_exists(const Session& s, std::string_view path) {
  auto native = path.empty() ? std::nullopt : platform::to_native_path(path, s.app.drive_root);
  std::error_code ec;
  return native && std::filesystem::is_directory(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec);
}

// The order must match kNames, and the four TAat and four TAaq entries must each stay consecutive
// and in step, because the code steps between them by adding an offset.
enum Token { TDname, TDnamy, TWname, TWdrve, THdrve, TAat1, TAat2, TAat3, TAat4, TAaq1, TAaq2, TAaq3, TAaq4, TAat2h, TAat2s, TAat4h, TAat4s,
             TAatB, TBdrve, kTokenCount };
// Each name must be five characters long, since the scan compares and replaces exactly five bytes.
constexpr std::array<std::string_view, kTokenCount> kNames{"dname", "dnamy", "wname", "wdrve", "hdrve", "aat_1", "aat_2",
                                                        "aat_3", "aat_4", "aaq_1", "aaq_2", "aaq_3", "aaq_4", "aat2h",
                                                        "aat2s", "aat4h", "aat4s", "aat_b", "bdrve"};

}  // namespace

std::string sh_quote(std::string_view text, ShellContext where) {
  std::string out;
  if (where == ShellContext::Outside) out += '\'';
  for (std::size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    if (lead_at(text, p)) {  // a trail byte is never a quote or an escape
      out += c;
      out += text[++p];
      continue;
    }
    if (where == ShellContext::Double) {
      if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
      out += c;
    } else {
      // Inside '...' nothing can be escaped, so a quote closes the string, adds an escaped quote
      // and opens it again: a'b for Outside becomes 'a'\''b'.
      out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
  }
  if (where == ShellContext::Outside) out += '\'';
  return out;
}

// Finds the context by walking the line from its start, so the cost grows with pos. Double-byte
// characters are skipped whole because a CP932 trail byte can have the value of a backslash.
ShellContext sh_context(std::string_view line, std::size_t pos) {
  ShellContext c = ShellContext::Outside;
  for (std::size_t p = 0; p < pos && p < line.size(); ++p) {
    const char ch = line[p];
    if (lead_at(line, p)) {
      ++p;
      continue;
    }
    switch (c) {
      case ShellContext::Outside:
        // An escaped character is stepped over, so \' or \" does not change the context. The
        // Single case has no such step because sh takes a backslash literally there.
        if (ch == '\\') ++p;
        else if (ch == '\'') c = ShellContext::Single;
        else if (ch == '"') c = ShellContext::Double;
        break;
      case ShellContext::Single:
        if (ch == '\'') c = ShellContext::Outside;
        break;
      case ShellContext::Double:
        if (ch == '\\') ++p;
        else if (ch == '"') c = ShellContext::Outside;
        break;
    }
  }
  return c;
}

namespace {

// The tokens of line replaced with the names of input file f (run slot k's
// deck for k 1..8, else the first output's name).
std::string token_line(Session& s, std::string_view line, std::string_view mot, std::string_view des, int k, int i,
                       const std::string& f) {
  const bool slot = k >= 1 && k <= 8;
  const bool blue = s.solver_pick.radio == solver::SolverRadio::Blue;
  const std::string& e_blue = s.solver_pick.foam_tools_folder;
  const std::string& work = s.app.work_folder;

  // Every value once, from the state at the call.
  std::array<std::string, kTokenCount> v;
  const std::string file = Aname_A(f), aat2 = cut_end(f, 4), aat4 = cut_end(file, 4);
  // Five bytes off also drops the last character of the name, which the h and s forms replace:
  // "case1.dat" gives "case" and then "caseh" or "cases".
  const std::string aat2c = cut_end(f, 5), aat4c = cut_end(file, 5);
  if (slot) {
    // A batch line: native paths; the drive is its root folder.
    const std::string root = platform::from_native_path(s.app.drive_root).value_or("");
    v[TDname] = native_text(s, Dname_path_yn(f), false);
    v[TDnamy] = native_text(s, Dname_path_ya(f), true);
    v[TWname] = native_text(s, work, false);
    v[TWdrve] = v[THdrve] = v[TBdrve] = root;
    v[TAat1] = native_text(s, f, false);
    v[TAat2] = native_text(s, aat2, false);
    v[TAat3] = native_text(s, file, false);
    v[TAat4] = native_text(s, aat4, false);
    // With five bytes or fewer in f nothing is left before the suffix, so the value stays empty
    // and the token is not replaced.
    v[TAat2h] = aat2c.empty() ? "" : native_text(s, aat2c + "h", false);
    v[TAat2s] = aat2c.empty() ? "" : native_text(s, aat2c + "s", false);
    v[TAat4h] = native_text(s, aat4c + "h", false);
    v[TAat4s] = native_text(s, aat4c + "s", false);
    v[TAatB] = native_text(s, e_blue, false);
    // The root is the same for all three drive tokens, so each is cleared when the path it belongs
    // to is empty; otherwise it would be replaced without a path behind it.
    if (work.empty()) v[TWdrve].clear();
    if (f.empty()) v[THdrve].clear();
    if (e_blue.empty()) v[TBdrve].clear();
  } else {
    v[TDname] = Dname_path_yn(f);
    v[TDnamy] = Dname_path_ya(f);
    v[TWname] = cut_end(work, !work.empty() && platform::is_path_separator(work.back()) ? 1 : 0);
    v[TWdrve] = work.substr(0, 2);
    v[THdrve] = f.substr(0, 2);
    v[TAat1] = f;
    v[TAat2] = aat2;
    v[TAat3] = file;
    v[TAat4] = aat4;
    v[TAat2h] = aat2c + "h";
    v[TAat2s] = aat2c + "s";
    v[TAat4h] = aat4c + "h";
    v[TAat4s] = aat4c + "s";
    v[TAatB] = e_blue;
    v[TBdrve] = e_blue.substr(0, 2);
  }
  for (int q = 0; q < 4; ++q)
    if (!v[TAat1 + q].empty()) v[TAaq1 + q] = "'" + v[TAat1 + q] + "'";

  std::string t(line);
  bool blue_token = false;
  // The value put in at j: a batch line gets it quoted for where it stands.
  auto inserted = [&](int token, std::size_t j) {
    if (!slot) return v[static_cast<std::size_t>(token)];
    // Reads t as changed so far, so quotes brought in by earlier replacements count too.
    const ShellContext where = sh_context(t, j);
    if (token >= TAaq1 && token <= TAaq4) {
      const std::string& plain = v[static_cast<std::size_t>(token - TAaq1 + TAat1)];
      // Between double quotes the single quotes are ordinary characters and reach the command as
      // part of the text. In the other contexts sh_quote alone supplies what is needed.
      KV_GCC12_FALSE_RESTRICT(return where == ShellContext::Double ? "'" + sh_quote(plain, where) + "'" : sh_quote(plain, where);)
    }
    return sh_quote(v[static_cast<std::size_t>(token)], where);
  };
  auto lookup = [&](std::size_t j) -> int {
    const std::string_view w = std::string_view(t).substr(j, 5);
    for (int n = 0; n < kTokenCount; ++n) {
      if (!equal_ignoring_case(w, kNames[static_cast<std::size_t>(n)])) continue;
      if (k >= 98) {
        // The position limit of 1 lets one character, such as an opening quote, stand before the
        // token.
        const bool lead_token = (n == TDnamy || n == TDname || n == TAat2) && j <= 1;
        if (!lead_token && !(n == TAat4 && k == 98)) return -1;
      } else if (n == TAatB || n == TBdrve) {
        if (!blue) return -1;
        // Set before the test for an empty value, so a blueCFD token with no folder configured is
        // reported as well.
        blue_token = true;
      }
      return v[static_cast<std::size_t>(n)].empty() ? -1 : n;
    }
    return -1;
  };
  // The scan resumes at the last character put in, so a value is not scanned
  // again from its start.
  for (std::size_t p = 0;;) {
    bool replaced = false;
    for (std::size_t j = p; j + 5 <= t.size(); ++j) {
      const int n = lookup(j);
      if (n < 0) continue;
      const std::string r = inserted(n, j);
      t.replace(j, 5, r);
      p = j + (r.empty() ? 0 : r.size() - 1);
      replaced = true;
      break;
    }
    if (!replaced) break;
  }

  // Word pass; it resumes behind the text put in, so a des that ends with
  // what mot starts with cannot loop.
  if (!mot.empty() && !des.empty()) {
    for (std::size_t p = 0; t.size() > mot.size() && p + mot.size() <= t.size();) {
      std::size_t j = p;
      while (j + mot.size() <= t.size() && !equal_ignoring_case(std::string_view(t).substr(j, mot.size()), mot)) ++j;
      if (j + mot.size() > t.size()) break;
      t.replace(j, mot.size(), des);
      p = j + des.size();
    }
  }

  // Checked once after the scan, so a line with several blueCFD tokens gives one message. The line
  // is still returned with its replacements.
  if (blue_token && !folder_exists(s, e_blue))
    script::Write_Message(s, i, "Error blueCFD folder " + e_blue + " does not exist");
  return t;
}

}  // namespace

std::string henkan_marc_line(Session& s, std::string_view line, std::string_view mot, std::string_view des, int k,
                             int i) {
  return token_line(s, line, mot, des, k, i, s.output.out_name[1]);
}

std::string henkan_batch_line(Session& s, std::string_view line, int k, const std::string& deck) {
  return token_line(s, line, "", "", k, 0, deck);
}

}  // namespace kv::app
