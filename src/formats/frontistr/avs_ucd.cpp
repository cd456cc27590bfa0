/*
 * Turns one AVS UCD text file of a FrontISTR run into model rows and result rows. AvsRead does the
 * work in two phases: parse() reads the header, nodes, cells and node data into held vectors, and
 * commit() then copies them into the model. commit() must run after a parse() that gave true,
 * since it trusts the counts and columns parse() set. Read_Front_Datafile_a() picks the source of
 * the mesh from the file name and, where a mesh file is used, loads it between the two phases. The
 * block readers share the held line l and take their field positions from the places where numbers
 * end.
 */
#include "formats/frontistr/avs_ucd.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <vector>

#include "common/settings_record.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "results/listing_lines.h"
#include "results/result_files.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "formats/frontistr/frontistr_reader.h"
#include "import/reader_state.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string_view;

size_t z(long long r) { return static_cast<size_t>(r); }

bool digit(char c) { return c >= '0' && c <= '9'; }

// Positions j in from..to (1-based, to at most the length - 1) where a
// number ends: a digit followed by a blank.
std::vector<int> number_ends(string_view l, int from, int to) {
  std::vector<int> e;
  to = std::min(to, static_cast<int>(l.size()) - 1);
  // For "12 3.5 " this gives 2 and 6. A number at the very end of the line is found when a blank
  // follows it, which is why callers append one.
  for (int j = std::max(from, 1); j <= to; ++j)
    if (digit(l[z(j - 1)]) && l[z(j)] == ' ') e.push_back(j);
  return e;
}

// Gives 0 for an empty text, for trailing characters after the digits and for a value too large
// for int, so a 0 can also mean "not a number".
int whole(string_view t) {
  t = model::buf_shortef_view(t);
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

// Thrown by refuse() once its notice is out, and caught in parse(). It carries nothing because the
// user has already been told.
struct StopAvsUcd {};

// What the file says, held until all of it has been read: a file that
// stops short or does not fit its layout leaves the model as it was.
struct AvsNode {
  int number;
  std::array<double, 3> xyz;
};
struct AvsCell {
  model::TElemNodeRow row;
  model::TElemAttrRow attr;
};
struct AvsRecord {
  int number;
  std::array<double, 5> value;  // node_vec columns 1..4
};

// One read of one file. neyomi true takes nodes and cells from the file; false skips over those
// lines and keeps the node data alone, to be laid on a mesh loaded by the caller.
struct AvsRead {
  Session& s;
  const std::string path;
  const bool neyomi;
  ListingLines in;
  std::string l;  // the line held, with a blank appended where the reader needs one
  int step = 0, nn = 0, ne = 0;
  std::vector<AvsNode> node;
  std::vector<AvsCell> cell;
  std::vector<AvsRecord> record;
  bool disp = false, temp = false;
  int disp_columns = 0;

  AvsRead(Session& session, const std::string& data, bool own_mesh) : s(session), path(data), neyomi(own_mesh) {}

  void next() {
    if (!in.next(s)) {
      const std::string n = std::to_string(in.number());
      refuse("AVS UCD File " + path + " ends at line " + n + " before its data.",
             "AVS UCD ファイル " + path + " は " + n + " 行目で終わっています（データが不足しています）");
    }
    l = in.line();
  }

  // Leaves by exception, so code after a call may rely on the condition that was tested.
  [[noreturn]] void refuse(const std::string& en, const std::string& jp) {
    s.ui.notice(s.app.eng_mode ? en : jp);
    throw StopAvsUcd{};
  }

  // Fixed columns: every line of a block has its numbers end where the
  // block's first line has them, else its fields would be cut wrongly.
  void fit(const std::vector<int>& ends, int from, const char* block_en, const char* block_jp) {
    const int last = static_cast<int>(l.size()) - 1;
    std::size_t k = 0;
    for (int j = from; j <= last; ++j) {
      if (!digit(l[z(j - 1)]) || l[z(j)] != ' ') continue;
      // A number that ends in a different column, or one too many before the last expected end,
      // stops the scan and refuses the line. With ends 2 and 10, a line whose first number ends at
      // 3 fails here.
      if (k >= ends.size() || ends[k] != j) break;
      ++k;
      // Numbers past the last expected end are ignored, so a line may carry more columns than are
      // used.
      if (k == ends.size()) return;
    }
    const std::string n = std::to_string(in.number());
    refuse("Line " + n + " of AVS UCD File does not fit the columns of the first " + block_en + " line: " + in.line(),
           "AVS UCD ファイルの " + n + " 行目が最初の" + block_jp + "行の桁位置と合いません: " + in.line());
  }

  void nodes() {
    std::vector<int> E;
    if (neyomi) node.reserve(z(nn));
    for (int i = 1; i <= nn; ++i) {
      next();
      // The line has to be consumed even when it is not used, or the cells and node data would be
      // read from the wrong place.
      if (!neyomi) continue;
      l += ' ';
      if (i == 1) {
        E = number_ends(l, 1, static_cast<int>(l.size()) - 1);
        if (E.size() < 4) refuse("Node line of AVS UCD File not correct: " + in.line(), "AVS UCD ファイルの節点行が不適切です: " + in.line());
        // Number, x, y and z: further columns of the first line must not be demanded of the later
        // ones.
        E.resize(4);
      } else {
        fit(E, 1, "node", "節点");
      }
      AvsNode& n = node.emplace_back();
      n.number = int_field(l, 1, E[0]);
      if (n.number < 1 || n.number >= s.model.caps.node_num_max)
        refuse("Node Number        Exceed Limitation.", "節点番号が　上限オーバーです");
      // A field starts two columns after the previous end, past the separating blank: with ends 2
      // and 6 the value is cut from columns 4 to 6.
      for (std::size_t k = 0; k < 3; ++k) n.xyz[k] = real_field(l, E[k] + 2, E[k + 1]);
    }
  }

  void cells() {
    if (neyomi) cell.reserve(z(ne));
    for (int i = 1; i <= ne; ++i) {
      next();
      if (!neyomi) continue;
      l += ' ';
      // P holds the number ends in the first 20 columns, where the cell number comes first; Q
      // holds the ends from column 20 on, which are the node numbers.
      const std::vector<int> P = number_ends(l, 1, 20);
      const std::vector<int> Q = number_ends(l, 20, static_cast<int>(l.size()) - 1);
      if (P.empty() || Q.empty()) refuse("Cell line of AVS UCD File not correct: " + in.line(), "AVS UCD ファイルの要素行が不適切です: " + in.line());
      // The node count is not read but counted from Q, and cut to 10 at most.
      const int j = std::min<int>(static_cast<int>(Q.size()), 10);
      AvsCell& c = cell.emplace_back();
      auto& row = c.row;
      auto& at = c.attr;
      row = {};
      at = {};
      // The first node has no earlier end in Q to start from, so it is cut as the eight columns up
      // to its own end.
      row[1] = int_field(l, std::max(1, Q[0] - 7), Q[0]);
      for (int p = 2; p <= j; ++p) row[z(p)] = int_field(l, Q[z(p - 2)] + 2, Q[z(p - 1)]);
      row[0] = at[0] = j;
      at[4] = int_field(l, 1, P[0]);
      at[1] = at[2] = at[3] = 1;
      // Must follow the assignment of 1 above: a cell named "tet" gets -1 in at[1]. With ten nodes
      // row[0] becomes 4 while at[0] stays 10, so the two counts differ for that kind.
      if (cols_are(l, 12, "tet")) {
        at[1] = -std::abs(at[1]);
        if (j == 10) row[0] = 4;
      }
    }
  }

  void node_data() {
    bool found = false;
    for (int k = 1; k <= 10 && !found; ++k) {
      // A file that ends before its data gives the model alone.
      if (!in.next(s)) return;
      l = in.line();
      // The titles set the kind of data. After one of them, a line that is shorter than 8
      // characters or has a digit in column 8 is taken as the first data line.
      if (cols_are(l, 1, "DISPLACE")) disp = true;
      else if (cols_are(l, 1, "TEMPERAT")) temp = true;
      else if ((disp || temp) && (l.size() < 8 || digit(l[7]))) found = true;
    }
    std::vector<int> D;
    record.reserve(z(nn));
    for (int i = 1; i <= nn; ++i) {
      // The search above left the first data line in l, so reading again for i = 1 would lose it.
      if (i > 1) next();
      l += ' ';
      if (i == 1) {
        D = number_ends(l, 5, static_cast<int>(l.size()) - 1);
        // No records are held in this case, and commit() then brings in the model without results.
        if (D.empty()) return;
        // D[0] ends the node number, so one end is taken off: four ends give three value columns.
        disp_columns = std::min<int>(static_cast<int>(D.size()) - 1, 4);
      } else {
        fit(D, 5, "data", "データ");
      }
      AvsRecord& r = record.emplace_back();
      r.number = int_field(l, 1, D[0]);
      r.value = {};
      if (disp)
        for (int p = 1; p <= disp_columns; ++p) r.value[z(p)] = real_field(l, D[z(p - 1)] + 2, D[z(p)]);
      // The first value after the node number is the temperature, stored in column 4 whatever its
      // place in the file.
      if (temp && D.size() >= 2) r.value[4] = real_field(l, D[0] + 2, D[1]);
    }
  }

  // The whole file into the held rows; false (with its message) when it
  // cannot be read.
  bool parse() {
    step = define_iter_front(path);
    try {
      if (!in.open(s, path)) return false;
      next();
      const int kind = define_hiteijyou(l);
      // 100 means the counts stand on the first line. A lone number from 0 to 20 means they stand
      // three lines further down.
      if (kind == 100) {
        nn = define_hiteijyou("nn" + l), ne = define_hiteijyou("ee" + l);
      } else if (kind >= 0 && kind <= 20) {
        for (int k = 0; k < 3; ++k) next();
        nn = define_hiteijyou("nn" + l), ne = define_hiteijyou("ee" + l);
      } else {
        refuse("Header of AVS UCD File not supported: " + l, "AVS UCD ファイルの先頭行が対応外です: " + l);
      }
      const model::ModelStore& m = s.model;
      // The capacities matter when the file fills the model rows itself. A file without cells is
      // accepted, one without nodes is not.
      if (nn < 1 || ne < 0 || (neyomi && (nn >= m.caps.ne_capacity || ne >= m.caps.ne_capacity)))
        refuse("Number of Nodes or Elements of AVS UCD File not acceptable: " + std::to_string(nn) + " " + std::to_string(ne),
               "AVS UCD ファイルの節点数・要素数が不適切です: " + std::to_string(nn) + " " + std::to_string(ne));
      nodes();
      cells();
      node_data();
      return true;
    } catch (const BadField& bad) {
      report_bad_field(s, path, in.number(), bad.text);
    } catch (const StopAvsUcd&) {
    }
    return false;
  }

  // The held rows into the model.
  void commit() {
    model::ModelStore& m = s.model;
    if (neyomi) {
      // Numbers of the model before must not lead to rows the file refills.
      for (int r = 1; r <= m.node_count; ++r)
        if (node_row_of(m, m.node_num[z(r)]) == r) m.node_index[z(m.node_num[z(r)])] = 0;
      for (int i = 1; i <= nn; ++i) {
        const AvsNode& n = node[z(i - 1)];
        m.node_num[z(i)] = n.number;
        model::set_node_index(m, n.number, i);
        for (std::size_t k = 1; k <= 3; ++k) m.node_xyz[z(i)][k] = n.xyz[k - 1];
      }
      m.node_count = nn;
      for (int i = 1; i <= ne; ++i) {
        const AvsCell& c = cell[z(i - 1)];
        m.elem_node[z(i)] = c.row;
        m.elem_attr[z(i)] = c.attr;
      }
      m.elem_count = ne;
    }
    // A step whose copy rows lie beyond the result rows keeps the current rows only.
    const long long rows = std::min<long long>(static_cast<long long>(m.node_vec.size()), m.caps.data_capacity);
    // Copies of step k start after k blocks of nn rows. With nn 100 and step 3, rows 1 to 100 are
    // copied to 301 to 400, which needs more than 400 rows.
    const bool copies = static_cast<long long>(nn) * (step + 1) < rows;
    if (!copies && step >= 1 && !record.empty()) {
      const std::string st = std::to_string(step), dc = std::to_string(m.caps.data_capacity);
      s.ui.notice(s.app.eng_mode ? "Step " + st + " exceeds Limitation of Number of Datas " + dc + ". Only the current step is kept."
                                 : "ステップ " + st + " の結果は許容データ数 " + dc + " を超えるため、現在のステップのみ保持します");
    }
    for (const AvsRecord& rec : record) {
      const int r = node_row_of(m, rec.number);
      // A node number without a row in the model is passed over, which can happen when the mesh
      // came from another file.
      if (r < 1) continue;
      const long long r2 = static_cast<long long>(nn) * step + r;
      auto put = [&](std::size_t c, double v) {
        m.node_vec[z(r)][c] = v;
        if (copies) m.node_vec[z(r2)][c] = v;
      };
      if (disp)
        for (int p = 1; p <= disp_columns; ++p) put(z(p), rec.value[z(p)]);
      if (temp && disp_columns >= 1) put(4, rec.value[4]);
    }
  }
};

}  // namespace

// "m.vis_psf.0003.inp" gives 3. A name whose last dot is its first character is turned away early,
// because last - 1 would otherwise wrap round to the largest size.
int define_iter_front(string_view buf) {
  const size_t last = buf.rfind('.');
  if (last == string_view::npos || last == 0) return 0;
  const size_t before = buf.rfind('.', last - 1);
  if (before == string_view::npos) return 0;
  return whole(buf.substr(before + 1, last - before - 1));
}

int define_hiteijyou(string_view buf) {
  int count = 0;
  std::string t(buf);
  const bool nn = t.starts_with("nn"), ee = t.starts_with("ee");
  // The prefix selects which count is wanted. For "nn8 6 3 0 0" the first end is 3 and the text
  // between gives 8; with "ee" the ends 3 and 5 give 6.
  if (nn || ee) {
    t += ' ';
    int first_end = 0;
    for (int j : number_ends(t, 3, static_cast<int>(t.size()) - 1)) {
      ++count;
      if (count == 1) {
        first_end = j;
        if (nn) return whole(string_view(t).substr(2, z(j - 2)));
      } else if (count == 2) {
        if (ee) return whole(string_view(t).substr(z(first_end + 1), z(j - first_end - 1)));
      }
    }
  }
  count += static_cast<int>(number_ends(t, 1, static_cast<int>(t.size()) - 1).size());
  // No blank is appended in this case, so the last of five numbers is not counted when the line
  // ends right after it: four ends stand for five numbers.
  if (count == 4) return 100;
  if (count == 0 && !t.empty() && model::Intcheck_s(t)) return whole(t);
  return -1;
}

bool Read_Front_Datafile(Session& s, const std::string& data, bool neyomi) {
  AvsRead r(s, data, neyomi);
  if (!r.parse()) return false;
  r.commit();
  return true;
}

bool Read_Front_Datafile_a(Session& s, const std::string& data, MeshReader read_mesh) {
  bool avs = false, neyomi = true;
  std::string mesh;
  for (size_t i = data.find(".vis"); i != std::string::npos; i = data.find(".vis", i + 1)) {
    avs = true;
    // "m.vis_psf.0003.inp" leads to "m.msh", the mesh of the run beside its results.
    mesh = data.substr(0, i) + ".msh";
    if (s.solver_pick.radio == solver::SolverRadio::Nei) {
      s.output.out_name[1] = mesh.substr(0, mesh.size() - 4) + ".nas";
      s.output.out_name_auto = true;
      s.app.settings.data_folder = model::Dname_path_ya(s.output.out_name[1]);
    }
    if (result_exists(s, mesh)) neyomi = false;
  }
  const bool en = s.app.eng_mode;
  if (!s.status.stop_button_shown && !s.app.batch_mode && s.output.out_name_auto)
    s.ui.notice(en ? "Input File Set to " + model::Aname_A(data) + " Output File set to " + s.output.out_name[1]
                   : "入力ファイル " + model::Aname_A(data) + "　 に対して　保存ファイルは " + model::Aname_A(s.output.out_name[1]) + " となります ");
  if (avs) {
    // The file is read whole before the mesh: a file that cannot be read
    // leaves the model as it was.
    AvsRead r(s, data, neyomi || !read_mesh);
    if (!r.parse()) return false;
    // The mesh has to be in place before commit(), which finds the row of a result through the
    // node numbers of the model.
    if (!neyomi && read_mesh) read_mesh(s, mesh, false, app::status_show(s.status));
    r.commit();
  } else if (!s.app.batch_mode) {
    s.ui.notice(en ? "File is not AVS UCD File" : "ファイル名が　AVS UCD ファイルの名称で　ありません");
  }
  return avs;
}

bool read_frontistr_result(Session& s) { return Read_Front_Datafile_a(s, s.readers.result_file, import::Read_frontistr_inFile); }

}  // namespace kv::results
