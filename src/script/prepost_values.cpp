/*
 * Connects the names e_item_..., e_text_... and e_kariset in expressions with the PrePost panel.
 * prepost_name_value sends a read, and prepost_assign a write, to the function for that name.
 * Panel access first finds the button number from the run's first file name, then picks list or
 * box A, B or C of that button by kk. Without a valid number a message is written and the panel is
 * left alone.
 */
#include "script/prepost_values.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/prepost_state.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::script {
namespace {

// An empty text passes as well; kari_settei relies on this, running_prepost rules it out by length
// first.
bool all_digits(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A digit string as a non-negative number, saturating far above any limit.
long long digits_value(std::string_view t) {
  long long v = 0;
  // The cap is applied at each digit, so even a very long string cannot overflow v.
  for (char c : t) v = std::min(v * 10 + (c - '0'), 1000000000LL);
  return v;
}

// The wording of the four file-name errors differs only in its English tail.
enum class NameError { Read, Text, TextWrite, ItemWrite };

// Number 1..15 of the running routine, or 0 after the file-name error.
int running_or_error(Session& s, int i, NameError kind) {
  const int n = running_prepost(s);
  if (n >= 1) return n;
  // The English text names the first file of the run, the Japanese one the current script; the two
  // can differ.
  const auto& files = s.script.List_Shori_File;
  const std::string first = files.empty() ? std::string() : files[0];
  static constexpr std::string_view head = "ERROR Script file name should be from Prepost_1 to Prepost_15.  Now ";
  std::string en(head);
  switch (kind) {
    case NameError::Read: en += "name pd Script="; break;
    case NameError::Text: en += "name pd the Script="; break;
    case NameError::TextWrite: en += "Script name="; break;
    case NameError::ItemWrite: en += "Script file name="; break;
  }
  en += first;
  const std::string name = model::Aname(s.script.cur_script);
  const std::string ja = kind == NameError::ItemWrite
                             ? "エラー　スクリプトファイル名、Prepost_1 ～ Prepost_15　でなくてはなりません。　　現在のスクリプト名=" + name
                             : "エラー　スクリプトファイル名、Prepost_1 ～　Prepost_15　でなくてはなりません。　　現在のスクリプト名=" + name;
  Write_Message(s, i, en, ja);
  return 0;
}

PrepostItemBox& list_of(Session& s, int n, int kk) {
  // Any kk other than 2 or 12 means list A, so writers must check kk before calling.
  return (kk == 2 || kk == 12 ? s.prepost.pb_it : s.prepost.pa_it)[z(n)];
}

PrepostTextBox& box_of(Session& s, int n, int kk) {
  PrepostPanel& p = s.prepost;
  return (kk == 3 ? p.pc_tx : kk == 2 ? p.pb_tx : p.pa_tx)[z(n)];
}

}  // namespace

void load_prepost_panel(Session& s, const std::string& main_script) {
  // A copy: the loader registers other paths in the slots the argument may live in.
  const std::string main = main_script;
  if (auto& load = s.part<PrepostRunState>().load_panel) load(s, main);
}

bool prepost_usable(const Session& s, int n) {
  const auto& m = s.script.misiyou;
  // Element 0 holds the number of entries, which start at 1. The clamp keeps a wrong count inside
  // the array.
  const int count = std::clamp(m[0], 0, static_cast<int>(m.size()) - 1);
  for (int e = 1; e <= count; ++e)
    if (m[z(e)] == n) return false;
  return true;
}

int running_prepost(const Session& s) {
  const ScriptState& st = s.script;
  if (!st.tandoku_post || st.List_Shori_File.empty()) return 0;
  const std::string& first = st.List_Shori_File[0];
  // The first 8 bytes are skipped without being compared: Prepost_12 gives 12, while Prepost_16
  // and any name with a non-digit after byte 8 give 0.
  if (first.size() <= 8) return 0;
  const std::string_view rest = std::string_view(first).substr(8);
  if (!all_digits(rest)) return 0;
  const long long n = digits_value(rest);
  return n >= 1 && n <= 15 ? static_cast<int>(n) : 0;
}

double e_item_d1(Session& s, int i, int kk) {
  const int n = running_or_error(s, i, NameError::Read);
  if (n < 1) return kMissing;
  const PrepostItemBox& l = list_of(s, n, kk);
  // An empty or hidden list is reported, yet its text is still evaluated; kMissing comes back
  // early only when no routine number was found.
  const std::string text = l.text();
  if (l.items.empty() || !l.shown)
    Write_Message(s, i, "ERROR setting of items are not correct.", "エラー　アイテムにて、項目設定されていません。");
  return Buf_To_Float(s, i, text);
}

int e_item_x1(Session& s, int i, int kk) {
  const int n = running_or_error(s, i, NameError::Read);
  if (n < 1) return static_cast<int>(kMissing);
  const PrepostItemBox& l = list_of(s, n, kk);
  const bool count = kk == 11 || kk == 12;
  // For a hidden or empty list a count is simply 0, but a position is missing, since 0 already
  // means that nothing is chosen.
  if (l.items.empty() || !l.shown) return count ? 0 : static_cast<int>(kMissing);
  if (count) return static_cast<int>(l.items.size());
  // Stored indices start at 0 and script positions at 1, so index 2 reads as 3.
  return l.item_index >= 0 && l.item_index < static_cast<int>(l.items.size()) ? l.item_index + 1 : 0;
}

double e_text_x1(Session& s, int i, int kk) {
  const int n = running_or_error(s, i, NameError::Text);
  if (n < 1) return kMissing;
  const PrepostTextBox& b = box_of(s, n, kk);
  const std::string text = b.text;
  if (!b.shown) Write_Message(s, i, "ERROR setting of Text are not correct.", "エラー　アイテムにて、テキスト設定されていません。");
  return Buf_To_Float(s, i, text);
}

void e_item_x1s(Session& s, int i, int kk, int n) {
  const int k = running_or_error(s, i, NameError::ItemWrite);
  if (k < 1 || (kk != 1 && kk != 2)) return;
  PrepostItemBox& l = list_of(s, k, kk);
  const int count = static_cast<int>(l.items.size());
  // With three entries, n = 0 becomes 1 and selects the first, while n = 9 becomes 4 and clears
  // the choice. An empty list always ends with nothing chosen.
  const int e = std::min(std::max(n, 1), count + 1);
  // One past the last entry leaves nothing chosen.
  l.item_index = e - 1 < count ? e - 1 : -1;
}

void e_text_x1s(Session& s, int i, int kk, std::string_view text) {
  const int k = running_or_error(s, i, NameError::TextWrite);
  if (k < 1 || kk < 1 || kk > 3) return;
  box_of(s, k, kk).text.assign(text);
}

int kari_settei(const Session& s) {
  const ScriptState& st = s.script;
  // The save state is tested first and so wins over a provisional run.
  if (s.output.save_flag[0]) return -1000;
  if (!st.kari_mode) return 0;
  if (!all_digits(st.quit_1kt)) return 1;
  const long long tens = digits_value(st.quit_1kt);
  // The two parts are joined as tens and units: 3 and 5 give 35, 3 and an empty second part 31,
  // two empty parts 1.
  const long long units = !st.quit_2kt.empty() && all_digits(st.quit_2kt) ? digits_value(st.quit_2kt) : 1;
  return static_cast<int>(std::clamp(tens * 10 + units, 1LL, static_cast<long long>(INT_MAX)));
}

bool prepost_name_value(Session& s, int i, std::string_view n, double& v) {
  // Every name below has nine characters and begins with e, so other names leave quickly; a new
  // name of another length needs this test changed.
  if (n.size() != 9 || n[0] != 'e') return false;
  if (n == "e_kariset") v = kari_settei(s);
  else if (n == "e_item_x1") v = e_item_x1(s, i, 1);
  else if (n == "e_item_x2") v = e_item_x1(s, i, 2);
  else if (n == "e_item_n1") v = e_item_x1(s, i, 11);
  else if (n == "e_item_n2") v = e_item_x1(s, i, 12);
  else if (n == "e_item_d1") v = e_item_d1(s, i, 1);
  else if (n == "e_item_d2") v = e_item_d1(s, i, 2);
  else if (n == "e_text_x1") v = e_text_x1(s, i, 1);
  else if (n == "e_text_x2") v = e_text_x1(s, i, 2);
  else if (n == "e_text_x3") v = e_text_x1(s, i, 3);
  else return false;
  return true;
}

std::string prepost_assign(Session& s, int i, std::string_view name, double value) {
  if (!s.script.routine_slot6_mode || name.size() != 9) return {};
  const bool item1 = name == "e_item_x1", item2 = name == "e_item_x2";
  if (item1 || item2) {
    // Halves go to the even neighbour; values beyond the Integer range saturate.
    const double r = std::nearbyint(std::clamp(value, double(INT_MIN), double(INT_MAX)));
    e_item_x1s(s, i, item1 ? 1 : 2, std::isnan(r) ? 0 : static_cast<int>(r));
    return item1 ? "   (Item has set additionally.)" : "  (Item has set additionally.)";
  }
  const bool text1 = name == "e_text_x1", text2 = name == "e_text_x2";
  if (text1 || text2) {
    e_text_x1s(s, i, text1 ? 1 : 2, model::number_text(value));
    return "  (Text has set additionally.)";
  }
  return {};
}

}  // namespace kv::script
