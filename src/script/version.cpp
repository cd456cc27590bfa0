/*
 * Handles the script version command and the quit limit. Set_version reads the version number from
 * item 1, options from items 2 to 4 and quoted button captions from items 3 to 10, and writes one
 * message at the end. Z marks from the version and the options are gathered in one flag and
 * applied ahead of the captions, so captions given in the script win. Set_quit keeps the limit
 * both as text and as a number; Set_quit_d reaches it from a variable's value.
 */
#include "script/version.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/view_panel_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "script/messages.h"
#include "script/view_step_asks.h"
#include "session/session.h"

namespace kv::script {
namespace {

inline bool is_z(char c) { return c == 'z' || c == 'Z'; }


}  // namespace

// The version text: rounded to 6 significant digits, written with 4 decimals;
// the general form when the integer part has more than 6 digits.
std::string version_text(double v) {
  char buf[64];
  // One digit before the point and five after make six significant digits once read back:
  // 12.3456789 becomes 12.3457, and 0.123456789 becomes 0.123457, then 0.1235 with four decimals.
  std::snprintf(buf, sizeof buf, "%.5e", v);
  double r = std::strtod(buf, nullptr);
  if (std::fabs(r) >= 1e6) return model::number_text(r);
  std::snprintf(buf, sizeof buf, "%.4f", r);
  return buf;
}

void Set_quit(Session& s, int j) {
  ScriptState& st = s.script;
  if (!st.sakusei_star && st.macro_h) return;
  int tens = (j - j % 10) / 10, units = j % 10;
  st.quit_1kt = std::to_string(tens);
  st.quit_2kt = std::to_string(units);
  if (model::Intcheck_0_9(st.quit_1kt)) tens = std::atoi(st.quit_1kt.c_str());
  if (model::Intcheck_0_9(st.quit_2kt)) units = std::atoi(st.quit_2kt.c_str());
  st.quit_count[1] = tens * 10 + units;
}

std::string Set_quit_d(Session& s, double atai) {
  int n = Roundoff(atai);
  double d = std::fabs(atai - n);
  // The fraction acts as a switch. With n = 20, a value of 20.1 calls Set_quit even while macro_h
  // is on, though Set_quit then still needs sakusei_star; a plain 20 calls it only with macro_h
  // off. Other fractions leave the limit alone, and the text returned shows the limit in force.
  if (std::fabs(d - 0.1) <= 0.0001 || (d <= 0.0001 && !s.script.macro_h)) Set_quit(s, n);
  return std::string("  (") + (s.app.eng_mode ? " Setting quit " : " Quit 停止設定") + " " + s.script.quit_1kt +
         s.script.quit_2kt + ")";
}

void torikomi(Session& s, int i) { Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー 本機能は廃止となりました")); }

void Set_version(Session& s, int i) {
  ScriptState& st = s.script;
  ViewPanelState& vp = s.view_panel;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;
  st.misiyou[0] = 0;

  // 2. Version item and its Z marks.
  bool z = false;
  std::string ver = tok[1];
  const std::size_t L = ver.size();
  // 1.2-z becomes 1.2 with z set, and z-1.2 does the same below. The character beside the dash is
  // dropped even if it is not a z. The second test checks ver.size() again because this cut may
  // leave one character, as with 1-z.
  if (L >= 3 && ver[L - 2] == '-') {
    z = z || is_z(ver[L - 1]);
    ver.resize(L - 2);
  }
  if (L >= 3 && ver.size() >= 2 && ver[1] == '-') {
    z = z || is_z(ver[0]);
    ver = ver.substr(2);
  }
  // 3.
  std::string message;
  double v = 0;
  // A bad number leaves the stored version alone, and the options are still carried out.
  if (Floatcheck(ver) && to_real(ver, v)) {
    st.script_version = v;
    std::string t = version_text(v);
    st.edit_ver = t;
    message = (en ? "Script_Version=" : "入力スクリプト-バージョン=") + t;
  } else {
    message = en ? "ERROR   Verion Number is not good." : "エラー　バージョン数値の指定が誤りです";
  }

  // 4. Options in items 2..4.
  std::string prepost_note, quit_note;
  for (int k = 2; k <= 4; ++k) {
    std::string& item = tok[static_cast<std::size_t>(k)];
    if (!item.empty() && (is_z(item.back()) || is_z(item.front()))) z = true;
    if (item.size() < 6) continue;
    std::string h = model::lower_copy(item.substr(0, 5));
    // Catches a quit option behind a two-character prefix: in z-quit-20 these five characters are
    // quit-, and the digits start at position 7 instead of 5.
    std::string h3 = model::lower_copy(item.substr(2, 5));
    if (h == "size-" || h == "move-") {
      double x = Buf_To_Float(s, i, item.substr(5));
      const ViewStepAsks& steps = s.part<ViewStepAsks>();
      if (const auto& set = h == "size-" ? steps.size_step : steps.move_step) set(s, x);
    } else if (h == "quit-" || h3 == "quit-") {
      std::size_t p = (item[0] == 'q' || item[0] == 'Q') ? 5 : 7;
      if (!st.sakusei_star && st.macro_h) continue;
      std::string digits;
      for (std::size_t d = p; d < item.size() && d < p + 3; ++d) {
        if (item[d] < '0' || item[d] > '9') break;
        digits += item[d];
      }
      if (digits.empty()) continue;
      int n = Buf_to_Int(s, i, digits);
      if (n >= 1) {
        Set_quit(s, n);
        message = "  quit=" + std::to_string(n) + "   ";
        quit_note = digits + " times appear then stop.";
      }
    } else if (h == "omit-" || h == "skip-") {
      // The added dash closes the last number, so each lies between two dashes: omit-3-12 gives
      // misiyou[1] = 3, misiyou[2] = 12, a count of 2 in misiyou[0] and the note
      // PrePost_No_Use_2_03_12. item is a reference, so the line item itself grows.
      item += '-';
      int count = 0;
      std::size_t a = item.find('-');
      for (int seg = 1; seg <= 10 && a != std::string::npos; ++seg) {
        std::size_t b = item.find('-', a + 1);
        if (b == std::string::npos) break;
        std::string part = item.substr(a + 1, b - a - 1);
        if (model::Intcheck_s(part)) {
          // Nine characters at most keep the number within int.
          st.misiyou[static_cast<std::size_t>(seg)] = part.empty() ? 0 : std::atoi(part.substr(0, 9).c_str());
          count = seg;
        }
        a = b;
      }
      st.misiyou[0] = count;
      prepost_note = " PrePost_No_Use_" + std::to_string(count);
      for (int e = 1; e <= count; ++e) {
        int b = st.misiyou[static_cast<std::size_t>(e)];
        prepost_note += (b <= 9 ? "_0" : "_") + std::to_string(b);
      }
    }
  }

  // 5. Z vertical.
  if (z) {
    vp.axis_label = en ? "XRot  ZRot  YRot" : "Ｘ軸  Ｚ軸  Ｙ軸";
    vp.edit5_blue = true;
    for (int b = 1; b <= 6; ++b)
      if (!vp.z_button_caption[static_cast<std::size_t>(b)].empty())
        vp.button_caption[static_cast<std::size_t>(b)] = vp.z_button_caption[static_cast<std::size_t>(b)];
    message += "  (Set Z as Vertical)";
    vp.z_vertical = true;
  }

  // 6. Quoted button captions among items 3..10.
  int first = 0, last = 0;
  for (int k = 3; k <= 10; ++k) {
    const std::string& t = tok[static_cast<std::size_t>(k)];
    if (t.size() >= 3 && t.front() == '"' && t.back() == '"') {
      if (!first) first = k;
      last = k;
    }
  }
  if (first >= 3) {
    vp.font_blue = true;
    // By position from the first caption: front, back, left, right, top, bottom.
    for (int k = first; k <= last && k - first + 1 <= 6; ++k) {
      // With captions in items 4 to 9, item 4 goes to caption 1 and item 9 to caption 6.
      const std::string& t = tok[static_cast<std::size_t>(k)];
      if (t.size() >= 3) vp.button_caption[static_cast<std::size_t>(k - first + 1)] = t.substr(1, t.size() - 2);
    }
    message += (en ? " Setting of Form Button has finished  (1,2)=(" : " ボタン設定を完了しました  (1,2)=(") +
               std::to_string(first) + "," + std::to_string(last) + ")";
    // The item right after the last caption is the reverse setting; a blank one counts as 0.
    if (last + 1 <= kTokLast) {
      const std::string& rev = tok[static_cast<std::size_t>(last + 1)];
      vp.button_reverse = rev.empty() ? 0 : Buf_to_Int(s, i, rev);
      rev_set(vp, std::to_string(vp.button_reverse));
    }
  }

  // 7.
  vp.menu_front = vp.button_caption[1] + "&";
  vp.menu_side = vp.button_caption[4] + "&";
  vp.menu_top = vp.button_caption[6] + "&";
  std::string out = message + prepost_note;
  if (st.kari_mode) out += " " + quit_note;
  Write_Message(s, i, out);
}

}  // namespace kv::script
