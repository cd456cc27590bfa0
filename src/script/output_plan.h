// The output plan: output statements, card templates and the context of the
// node or element being written.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::output {

// One plan entry: the output code, the script line (-1 for digit settings and
// file switches), the script slot and the read number it came from.
struct OutStmt {
  int code = 0;
  int line = -1;
  int slot = 0;
  int read_no = 0;
};

// A slice of the plan; [0].first is the current output number (0: no solver
// command yet), [0].last the number of outputs at the last save.
struct OutRange {
  int first = 0;
  int last = 0;
};

struct KetaSet {
  int real_digits = 12;
  int exp_digits = 2;
  int int_digits = 0;
};

inline constexpr int kPlanLimit = 25000;
inline constexpr int kKetaRows = 9;
inline constexpr int kNodeCards = 6;
inline constexpr int kElemCards = 4;

struct OutputPlan {
  // Digit settings of the run: real, exponent and integer digits.
  int real_digits = 12;
  int exp_digits = 2;
  int int_digits = 0;
  int hex_digits = 0;  // least hexadecimal digits of the "n_hex_" names
  double zero_threshold = 0.0;  // coordinates below it are written as 0
  std::array<KetaSet, kKetaRows + 1> keta_tab{};  // [1..9]
  int keta_count = 0;

  // Entries [1..out_plan_count] and text entries [1..out_text_count].
  std::vector<OutStmt> out_plan;
  std::vector<std::string> out_text;
  int out_plan_count = 0;
  int out_text_count = 0;
  std::array<OutRange, 5> out_range{{{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}}};

  // Node and element statements and card groups: the statement number (the
  // column of out_elem_sel), the template lines and the card groups.
  int out_count = 0;
  int tpl_count = 0;
  int card_count = 0;
  std::vector<std::string> card_tpl;                       // [1..tpl_count]
  std::vector<std::array<bool, kNodeCards + 1>> card_line_set;  // [group][1..6]
  int last_node_card_no = 0;
  int last_elem_card_no = 0;
  // The keyword of the last text line for restraint codes: 1 *BOUNDARY, 2 *CLOAD.
  int keyword_section = 0;
  // Load records (res_layer rows 1..load_count, written by the deck readers)
  // and the per-node totals that follow them.
  int load_count = 0;
  int loaded_node_count = 0;

  std::array<bool, 2> save_flag{};  // [0] a save rebuilds and writes, [1] an output was written
  std::array<std::string, 4> out_name;  // output files 1..3 of the run
  bool out_name_auto = false;  // out_name[1] was taken from a deck read in
  std::array<std::string, 4> out_name_part;  // base names 1..3 the solver command named
  int out_file_count = 0;  // rows of the output file table in use
  // The files of a run: column 0 the names of the file statements (rows
  // 1..4 fixed, 5..29 the switches), columns 1..8 the run slots' copies.
  std::array<std::array<std::string, 9>, 31> slot_out_files{};
  // The sibling thermal solver's input items: [row 1..3][0 current, 1..8 slot copies].
  std::array<std::array<std::string, 9>, 4> slot_out_extra{};
  std::array<int, 5> rename_count{};  // [0] file statements of the run, [3] the replace switch, [4] switches met in a save
  bool utf8_default = false;  // the file statement chose UTF-8 as the deck encoding
  std::string status_text;    // first panel of the main status bar while saving
  // Run after a save wrote its decks: the solver's own files beside them.
  std::function<void(Session&)> after_save;
  // Run for each output k a save wrote: the parameter files beside it.
  std::function<void(Session&, int k)> param_files;
  // The heat-boundary statement's film conditions: worked out at script
  // line `line` (path "**"), or written beside the saved ".msh" deck path.
  std::function<void(Session&, int line, const std::string& path)> heat_control;

  // The node or element card being written; expressions of card fields read it.
  int card_node_num = 0;
  double card_node_temp = 0.0;
  int card_elem = 0;  // element number (element cards) or row (output text)
  int card_elem_row = 0;  // the row whose connectivity the node-list tokens read
  int card_elem_real = 0;
  int card_elem_mat = 0;
  int card_elem_type = 0;
  int card_elem_node_count = 0;
  std::array<int, 9> card_elem_nodes{};  // 1..8

  // Per node or element statement k (rows sized by the output-group capacity):
  // the node-line pieces [1..5], the options [1..4] and, for the output
  // picker, the confirmation's list line, the plan code and the script line.
  std::vector<std::array<std::string, 6>> nout_fmt;
  std::vector<std::array<int, 5>> eout_opt;
  std::vector<std::array<int, 3>> out_combo_ref;
  // Largest node number for the width checks, -1 when unknown. Any command
  // other than an output statement may change the nodes and clears it.
  int nodemax_cache = -1;
};

// Row k of the per-statement tables, grown to the output-group capacity.
inline void ensure_statement_rows(OutputPlan& o, int capacity) {
  const auto n = static_cast<std::size_t>(capacity < 1 ? 1 : capacity) + 1;
  if (o.nout_fmt.size() < n) o.nout_fmt.resize(n);
  if (o.eout_opt.size() < n) o.eout_opt.resize(n);
  if (o.out_combo_ref.size() < n) o.out_combo_ref.resize(n);
}

// The start of a script run: an empty plan, the default digit settings and no
// solver command yet. The zero threshold and the hexadecimal width stay.
inline void reset_for_run(OutputPlan& o) {
  o.out_plan_count = o.out_text_count = 0;
  o.rename_count = {};
  o.out_count = o.tpl_count = o.card_count = 0;
  o.real_digits = 12;
  o.exp_digits = 2;
  o.int_digits = 0;
  o.keta_count = 0;
  o.out_range[0].first = 0;
  o.out_range[1] = {1, 0};
  o.out_range[2].last = 0;
  o.out_name_part[1].clear();
  o.out_name_part[2].clear();
  for (auto& row : o.card_line_set) row.fill(false);
  o.last_node_card_no = o.last_elem_card_no = 0;
  o.keyword_section = 0;
  o.load_count = 0;
  o.utf8_default = false;
  o.save_flag[1] = false;
  for (auto& row : o.nout_fmt) row = {};
  o.nodemax_cache = -1;
}

}  // namespace kv::output
