/*
 * Packs the heat run's settings into one line of comma-ended fields and unpacks such a line into
 * the session. Title_rh_vetch fetches the current values by name, scales several of them to
 * shorter numbers and marks some with a code letter. Read_title walks the fields by position,
 * undoes the scaling and stores each value as it goes. Both sides share the letter codes and the
 * weight table, so a change to a field's place, scale or letter has to be made in both.
 */
#include "script/title_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::script {
namespace {

// "A".."Z" for 1..26, "a".."j" for 27..36.
char letter(int k) { return k <= 26 ? static_cast<char>('A' + k - 1) : static_cast<char>('a' + k - 27); }

// Inverse of letter(): 'A' gives 1, 'Z' 26, 'a' 27 and 'j' 36. Read_title also gets 0 for an empty
// field, because the byte it then looks at is the comma before it.
int letter_code(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'j') return c - 'a' + 27;
  return 0;
}

// The whole field has to be one int. from_chars refuses a leading "+", so one is dropped first; an
// empty field, trailing text or a number beyond int gives false.
bool read_int(std::string_view t, int& v) {
  t = model::buf_shortef_view(t);
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

bool read_real(std::string_view t, double& v) { return to_real(model::buf_shortef_view(t), v) && std::isfinite(v); }

// The code is the index plus 1: weight 12 is at index 2, is written as "C" and is read back
// through code 3.
constexpr int kJondoWeights[] = {4, 8, 12, 16, 32};

}  // namespace

std::string Title_rh_vetch(Session& s) {
  const commands::TSelRec& rec = s.sel.sel_rec;
  auto& boiler = s.heat.boiler;
  const int R = static_cast<int>(model::round_half_even(Buf_To_Float(s, 0, "node_s1") - 1));
  // With node_s1 2001, R is 2000; a fin_node_start of 12000 then gives S = 10 and the first field
  // "12J". Above 36 letter() has no letter left.
  const int S = (rec.fin_node_start - R) / 1000;
  const bool lettered = S >= 1 && S <= 36;
  if (s.heat.boiler_loaded && !lettered)
    s.ui.notice(platform::worded(s.app.eng_mode, "制限オーバーでタイトル設定不可　J=%1 Node_S1=%2 Nsel[5]=%3",
                                 {std::to_string(S), std::to_string(R), std::to_string(rec.fin_node_start)}));
  // Without a letter the "$" joins the step into one field, such as "$5". That ends in a digit, so
  // Read_title answers OldFormat.
  std::string body = lettered ? std::to_string(rec.fin_node_start / 1000) + letter(S) + "," : "$";
  body += std::to_string(rec.fin_node_step / 100) + ",";
  // One item after a comma; "," + a temporary sets off a false -Wrestrict at -O3.
  const auto add = [&body](const std::string& item) {
    body += ',';
    body += item;
  };
  const int k12 = static_cast<int>(model::round_half_even(boiler.para[12]));
  // Outside 1..12 the third field stays empty but keeps its two commas, so the later fields do not
  // move up.
  if (k12 >= 1 && k12 <= 12) body += model::number_text(boiler.para[289]) + letter(k12);
  add(std::to_string(Buf_to_Int(s, 0, "nd4")));
  add(std::to_string(Buf_to_Int(s, 0, "k_tai") / 100));
  add(model::number_text(Buf_To_Float(s, 0, "sui_atu_qrv")));
  add(model::number_text(Buf_To_Float(s, 0, "shoki_ondo_rv")));
  const int rings = std::abs(rec.pipe_rings);
  if (rings >= 1 && rings <= 4) add(std::to_string(boiler.count_a() + boiler.count_b()) + letter(rings));
  add(model::number_text(Buf_To_Float(s, 0, "young") / 100));
  add(model::number_text(Buf_To_Float(s, 0, "bouch") * 10000000.0));
  add(model::number_text(Buf_To_Float(s, 0, "poason") * 1000));
  add(std::to_string(static_cast<long long>(model::round_half_even(boiler.fin_tab[3000][1]))));
  const int mpa = Buf_to_Int(s, 0, "MPA");
  if (mpa >= 1 && mpa <= 3) add(model::number_text(Buf_To_Float(s, 0, "agousei")) + letter(mpa));
  const int jondo_1 = Buf_to_Int(s, 0, "jondo_1");
  const int jondo_2 = Buf_to_Int(s, 0, "jondo_2");
  static_cast<void>(Buf_To_Float(s, 0, "jondo_3"));
  for (int k = 0; k < 5; ++k)
    if (jondo_2 == kJondoWeights[k]) add(std::to_string(jondo_1 / 1000) + letter(k + 1));
  // The closing comma is needed: Read_title takes a field only when it finds the comma after it.
  return " Ks," + body + ",";
}

TitleRead Read_title(Session& s, std::string_view line, std::string* bad_field) {
  heat::TitleValues& tv = s.heat.title_values;
  commands::TSelRec& rec = s.sel.sel_rec;
  auto& para = s.heat.boiler.para;
  // These four are cleared before the line is examined, so their old values are gone even when it
  // has no comma or is in the old format.
  tv.title_code[0] = 0;
  para[289] = 0;
  tv.stress_ref[2] = 0;
  tv.stress_ref[3] = 0;
  std::size_t prev = line.find(',');
  if (prev == std::string_view::npos) return TitleRead::Stored;
  int j = 0;
  for (std::size_t p = line.find(',', prev + 1); p != std::string_view::npos; prev = p, p = line.find(',', p + 1)) {
    ++j;
    // Field 20 goes to stress_ref[9], the highest index written here.
    if (j > 20) break;
    std::string_view field = line.substr(prev + 1, p - prev - 1);
    const char last = line[p - 1];
    const int code = letter_code(last);
    if (j == 1 && code == 0) {
      s.ui.notice(platform::worded(s.app.eng_mode, "旧形式のデータです、再計算願います　bbuf[2]=%1  %2",
                                   {std::string(1, last), std::string(line)}));
      return TitleRead::OldFormat;
    }
    if (code >= 1) field.remove_suffix(1);
    // The code letter is already cut from field, so bad_field gets the number text alone.
    const auto bad = [&] {
      if (bad_field) *bad_field = std::string(field);
      return TitleRead::BadField;
    };
    // The number before the letter: a real in the third field, else whole.
    double value = 0;
    // Fields 3 and 8 without a letter are not converted and store 0, so they may be empty.
    if (code >= 1 && j <= 10) {
      int v = 0;
      if (j == 3 ? !read_real(field, value) : !read_int(field, v)) return bad();
      if (j != 3) value = v;
    }
    int n = 0;
    double x = 0;
    const bool whole = j == 2 || j == 4 || j == 5 || j == 12 || j == 14;
    const bool real = j == 6 || j == 7 || j == 9 || j == 10 || j == 11 || j == 13 || j >= 15;
    if (whole && !read_int(field, n)) return bad();
    if (real && !read_real(field, x)) return bad();
    switch (j) {
      case 1:
        rec.fin_node_start = static_cast<int>(value) * 1000;
        // "12J" gives value 12 and code 10, hence fin_node_start 12000 and title_fix_node (12 -
        // 10) * 1000 + 221 = 2221.
        tv.title_fix_node = (static_cast<int>(value) - code) * 1000 + 221;
        break;
      // A step of 500 is written as 5 and comes back as 500; from 100 up the number is taken as it
      // stands.
      case 2: rec.fin_node_step = n < 100 ? n * 100 : n; break;
      case 3:
        para[289] = code >= 1 ? value : 0;
        para[12] = code;
        break;
      case 4: tv.title_int = n; break;
      case 5: tv.node_offset = n < 1000 ? n * 100 : n; break;
      case 6: s.params.heat.par_sui_atu_qrv = x; break;
      case 7: s.params.heat.par_shoki_ondo_rv = x; break;
      case 8:
        rec.pipe_rings = code;
        tv.pipe_total = code >= 1 ? static_cast<int>(value) : 0;
        break;
      case 9: tv.stress_ref[0] = x; break;
      // The size tells whether the number was scaled: 120 becomes 0.000012, while 10 or less is
      // kept.
      case 10: tv.stress_ref[1] = x > 10 ? x / 10000000.0 : x; break;
      case 11: tv.stress_ref[2] = x > 100 ? x / 1000 : x; break;
      case 12: s.heat.boiler.fin_tab[3000][1] = static_cast<float>(n); break;
      case 13:
        tv.stress_ref[3] = x;
        // Field 9 carries a hundredth of young and is scaled back only here, so a line ending
        // earlier leaves stress_ref[0] as read.
        tv.stress_ref[0] *= 100;
        break;
      case 14:
        tv.title_code[0] = n * 1000;
        if (code >= 1 && code <= 5) tv.title_code[1] = kJondoWeights[code - 1];
        // Cleared before fields 15 to 20 fill the same slots, so a slot whose field is absent
        // holds 0.
        for (int k = 4; k <= 9; ++k) tv.stress_ref[static_cast<std::size_t>(k)] = 0;
        break;
      default: tv.stress_ref[static_cast<std::size_t>(j - 11)] = x; break;
    }
  }
  return TitleRead::Stored;
}

}  // namespace kv::script
