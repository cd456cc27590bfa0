/*
 * Reads the start or the body of a result file and stores the recognised kind in solver_code[10].
 * Result_type_Pro runs the NEi test and then, depending on the kind that left behind, the NISA
 * test. The NEi test always stores a kind, 0 included, whereas the NISA test writes only after a
 * match, so an earlier kind survives when it finds nothing.
 */
#include "results/result_recognition.h"

#include <string>
#include <string_view>

#include "import/reader_state.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "platform/line_reader.h"
#include "results/result_files.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::results {
namespace {

using model::code_of;
using model::ResultKind;

// The n bytes at 1-based column c equal text (case as written).
bool at(std::string_view line, std::size_t c, std::string_view text) {
  // The length test comes first: a short line gives false, and substr never starts past its end.
  return line.size() >= c - 1 + text.size() && line.substr(c - 1, text.size()) == text;
}

bool open_result(Session& s, platform::LineReader& r) {
  const auto native = result_native(s, s.readers.result_file);
  return native && r.open(*native);
}

}  // namespace

void Result_type_Pro(Session& s) {
  // A reference, so the second test below sees the kind the NEi pass has just stored. After 12 the
  // NISA pass is skipped; after 10 it still runs.
  const double& code = s.solver_pick.solver_code[10];
  if (code < code_of(ResultKind::Marc)) Result_type_NEi_Pro(s);
  // NEi's own kinds (and the code after them) are not NISA's.
  if (code < code_of(ResultKind::NeiStatic) || code > code_of(ResultKind::NeiHeat) + 1) Result_type_NISA_Pro(s);
}

void Result_type_NEi_Pro(Session& s) {
  const std::string& path = s.readers.result_file;
  // These two name endings settle the kind without opening the file; a path under eight bytes is
  // compared whole.
  const std::string tail8 = model::lower_copy(path.size() >= 8 ? std::string_view(path).substr(path.size() - 8) : path);
  if (tail8 == "neih.out") {
    s.solver_pick.solver_code[10] = code_of(ResultKind::NeiHeat);
    return;
  }
  if (tail8 == "neis.out") {
    s.solver_pick.solver_code[10] = code_of(ResultKind::NeiStatic);
    return;
  }
  int k = 0;
  const std::size_t n = path.size();
  // Matches a dot, a t and two more characters, such as ".t19". This kind stands if the file
  // cannot be opened or the scan finds nothing.
  if (n >= 4 && model::lower_copy(std::string_view(path).substr(n - 4, 2)) == ".t") k = code_of(ResultKind::Marc);
  platform::LineReader r;
  if (!open_result(s, r)) {
    // A file that exists but does not open reads as an empty one.
    s.solver_pick.solver_code[10] = k;
    return;
  }
  s.ui.progress(1, 500000, "");
  std::string line, second;
  if (r.next(line)) r.next(second);
  if (at(second, 92, "NEiNASTRAN VE") || at(second, 91, "NEiNASTRAN VE") || at(second, 90, "ADS NASTRAN V")) k = code_of(ResultKind::NeiOutput);
  // Without such a name or a banner on the second line, the body is not scanned and the kind is 0.
  if (k != 0) {
    platform::PumpThrottle throttle;
    long long count = 0;
    // The line read last, at the end of the file, is not tested.
    std::string next;
    bool have = r.next(line);
    while (have) {
      const bool more = r.next(next);
      if (!more) break;
      if (throttle.due()) s.ui.pump();
      if (++count % 50000 == 0) s.ui.progress(static_cast<int>(count % 500000), 500000, "");
      const std::string head = model::lower_copy(std::string_view(line).substr(0, 5));
      if (head == "=end=" || head == "=beg=") {
        k = code_of(ResultKind::Marc);
        break;
      }
      // The first line with a known heading ends the scan, so the order of the headings in the
      // file decides between heat and static.
      if (at(line, 48, "T E M P E R A T U R E   V E C") || at(line, 44, "H E A T   B O U")) {
        k = code_of(ResultKind::NeiHeat);
        break;
      }
      if (at(line, 48, "D I S P L A C E")) {
        k = code_of(ResultKind::NeiStatic);
        break;
      }
      bool stresses = false;
      for (std::size_t c : {26, 28, 54, 56}) stresses = stresses || at(line, c, "S T R E S S E S");
      if (stresses) {
        k = code_of(ResultKind::NeiStatic);
        break;
      }
      line.swap(next);
    }
  }
  s.solver_pick.solver_code[10] = k;
  s.ui.progress(0, 0, "");
}

void Result_type_NISA_Pro(Session& s) {
  platform::LineReader r;
  if (!open_result(s, r)) return;
  std::string line;
  platform::PumpThrottle throttle;
  for (int l = 1; l <= 90; ++l) {
    if (throttle.due()) s.ui.pump();
    if (!r.next(line)) break;
  }
  bool marked = false;
  int kind = 0;
  for (int l = 91; l <= 150; ++l) {
    if (throttle.due()) s.ui.pump();
    // Cleared at the end of the file so that old text is not tested again.
    if (!r.next(line)) line.clear();
    // There is no early exit: if several lines match, the last one sets the kind.
    if (at(line, 23, "NLSTA") || at(line, 23, "STATI")) kind = code_of(ResultKind::NisaStatic);
    if (at(line, 23, "SHEAT")) kind = code_of(ResultKind::NisaSteadyHeat);
    if (at(line, 23, "HEAT ")) kind = code_of(ResultKind::NisaHeat);
    if (at(line, 11, "Kesto") || at(line, 12, "Kesto") || at(line, 6, "Ks,") || at(line, 11, "Ks,") || at(line, 12, "Ks,"))
      marked = true;
  }
  if (kind == 0) return;
  s.solver_pick.solver_code[10] = kind;
  // This only warns; the kind stored above stays in force.
  if (!marked) s.ui.notice(platform::in_language(s.app.eng_mode, "Kestrovan　で計算されたデータ以外は読めません。注意願います。"));
}

}  // namespace kv::results
