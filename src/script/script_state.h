// The script state: line items, variables, arrays, parameters, loop and if
// tables, messages. Every table is sized once here and reset in place, so a run
// never allocates them again. Indices keep their 1-based numbering (entry 0
// unused unless a comment says otherwise).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/zero_array.h"

namespace kv {
struct Session;
}

namespace kv::script {

// Fixed sizes of the tables (last valid index unless stated).
inline constexpr int kTokLast = 20;          // line_tok entries 0..20
inline constexpr int kListLast = 200000;     // List_to_Memo / List_to_File entries 0..200,000
inline constexpr int kMemoLineLast = 9000;   // Memo_to_vlist rows 0..9,000
inline constexpr int kReadLast = 201;        // Memo_to_vlist columns and Vname entries 1..201
inline constexpr int kRunResetReads = 101;   // read columns always reset by the run start
inline constexpr int kPrepostResetLines = 1000;
inline constexpr int kNameSlots = 2500;      // variables, parameters, read parameters
inline constexpr int kParamLimit = 1780;     // script_limit[0]
inline constexpr int kVarLimit = 2500;       // script_limit[1]
inline constexpr int kParamNameSpill = 18;   // names cleared after the parameter limit
inline constexpr int kRestoreLast = 30;      // fukugen_name 1..30, fukugen_value 0..29
inline constexpr int kParaLines = 100;
inline constexpr int kParaCells = 10;
inline constexpr int kParaOptions = 8;
inline constexpr int kTikanLast = 210;
inline constexpr int kArrLast = 50;
inline constexpr int kArrPositions = 15100;  // flat positions 0..15,100
inline constexpr int kTableLinkRows = 10;    // table_x_link [1..10][1..50]
inline constexpr int kTparaLast = 200;
inline constexpr int kLoopLevels = 5;
inline constexpr int kIfEntries = 32;        // if_flags entries 0..31
inline constexpr int kIfDepthMax = 28;
inline constexpr int kEqNLast = 2000;
inline constexpr int kScriptSlotLast = 10;
inline constexpr int kMisiyouLast = 10;
inline constexpr int kStringVars = 10;       // "cha__0" .. "cha__9"
inline constexpr int kSubBlocks = 10;        // subroutine blocks 1..10
inline constexpr int kSubLines = 52;         // lines of one block 1..52
inline constexpr int kReadLimit = 200;       // reads of script files in one run
inline constexpr int kMarkerLast = 10;       // output memo markers after one buffer load

// Zero-filled storage for plain values in zero pages: the large tables cost
// nothing until their pages are touched, and clearing them gives pages back.
template <class T>
class ZeroBuffer {
 public:
  explicit ZeroBuffer(std::size_t n) {
    if (!v_.allocate(n ? n : 1)) throw std::bad_alloc();
  }
  std::size_t size() const { return v_.size(); }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  T& operator[](std::size_t i) { return v_[i]; }
  const T& operator[](std::size_t i) const { return v_[i]; }
  // Elements [first, first + count) read as zero again.
  void zero(std::size_t first, std::size_t count) { v_.zero(first, count); }

 private:
  platform::ZeroArray<T> v_;
};

// A dense table with rows 0..last_row and columns 0..last_col, zero at first.
template <class T>
class Grid {
 public:
  Grid(int last_row, int last_col)
      : rows_(last_row + 1), cols_(last_col + 1),
        v_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_)) {}
  int last_row() const { return rows_ - 1; }
  int last_col() const { return cols_ - 1; }
  bool contains(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
  T& operator()(int r, int c) { return v_[index(r, c)]; }
  const T& operator()(int r, int c) const { return v_[index(r, c)]; }
  T* row(int r) { return v_.data() + index(r, 0); }
  const T* row(int r) const { return v_.data() + index(r, 0); }
  // Cells from (r1, c1) to (r2, c2) in row order read as zero again.
  void zero_span(int r1, int c1, int r2, int c2) { v_.zero(index(r1, c1), index(r2, c2) + 1 - index(r1, c1)); }

 private:
  std::size_t index(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
  }
  int rows_, cols_;
  ZeroBuffer<T> v_;
};

// The array values, rows 1..50 of 15,101 positions. Every row taken for
// writing since forget_rows() is noted, so that clears and definitions can
// skip the rows that still read zero instead of touching their pages again.
class ArrayValues : public Grid<double> {
 public:
  using Grid<double>::Grid;
  using Grid<double>::operator();
  using Grid<double>::row;
  double& operator()(int r, int c) {
    note(r);
    return Grid<double>::operator()(r, c);
  }
  double* row(int r) {
    note(r);
    return Grid<double>::row(r);
  }
  // Highest row taken for writing since forget_rows(), 0 when none.
  int rows_used() const { return used_; }
  void forget_rows() { used_ = 0; }

 private:
  void note(int r) { used_ = r > used_ ? r : used_; }
  int used_ = 0;
};

// A list of texts whose entries keep their buffers when it is cleared, so a
// new run refills them without allocating again.
class TextList {
 public:
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  const std::string& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
  // A new empty entry at the end (reusing an old buffer when there is one).
  std::string& append();
  void push_back(std::string_view text) { append().assign(text); }
  void clear() { count_ = 0; }
  const std::string* begin() const { return items_.data(); }
  const std::string* end() const { return items_.data() + count_; }

 private:
  std::vector<std::string> items_;
  int count_ = 0;
};

// Where a name was set or a message came from: 0-based line index and read number.
struct LineRead {
  int line = 0;
  int read = 0;
};

// Script slot and read number under which a message was written.
struct SlotRead {
  int slot = 0;
  int read = 0;
};

struct ArrDim {
  int n1 = 0, n2 = 0, n3 = 0;  // sizes; 0 for a dimension the array lacks
  int dims = 0;                // 1..3
};

// Parameter-box cell tied to an element of table_x / table_y; (-10, -10) when
// something else was assigned.
struct CellLink {
  int cell = 0;  // 1..10
  int line = 0;  // 1..100
};

// One tie of tpara_link: element index, kind (1 table_x, 2 table_y), second index, value.
struct TparaLink {
  double first = 0, kind = 0, second = 0, value = 0;
};

// Loop table, one column per level 1..5.
struct TLoopTab {
  std::array<int, kLoopLevels + 1> counter{};  // start + loop_iter - 1
  std::array<int, kLoopLevels + 1> start{};
  std::array<int, kLoopLevels + 1> last{};     // start + (end - start) div step
  std::array<int, kLoopLevels + 1> step{};     // never 0 while a level runs
  std::array<int, kLoopLevels + 1> offset{};   // start - step * start
};

// eng_mode and stop_flag live in AppState: the shell and the stop buttons own them.
struct ScriptState {
  ScriptState();

  // --- Items of the line tokenized last -------------------------------------
  std::array<std::string, kTokLast + 1> line_tok;
  std::array<int, kTokLast + 1> len_buf{};
  bool use_p = false;  // a "+" inside quotes became the plus marker "}${"
  // Scratch texts of the tokenizer: reused so that splitting a line allocates nothing.
  std::string tok_work, tok_work2;

  // --- Flags -------------------------------------------------------------------
  bool err_flag = false;   // an error was reported in this run
  bool kari_mode = false;  // tentative run: no outputs, quit lines may end it
  // Mirrors of the script window: the names of definitions are checked only
  // while it is shown, and routine slot 6 as run mode (panel "6を実行" lowered)
  // lets a routine script set the PrePost item names.
  bool script_window_shown = false;
  bool routine_slot6_mode = false;

  // --- Message list -------------------------------------------------------------
  TextList process_list;              // ListBox_Process; index = message number
  bool process_list_yellow = false;   // coloured after an error
  int msg_no = -1;
  int msg_calls = 0;
  int list_max = kListLast;
  ZeroBuffer<int> List_to_Memo;       // 0..200,000: message -> line index
  ZeroBuffer<SlotRead> List_to_File;  // 0..200,000: message -> (cur_slot, read_count)
  Grid<int> Memo_to_vlist;            // [line 0..9,000][read 1..201] -> last message
  int vlist_read_used = 0;            // highest read column written since the last full reset
  int vlist_line_used = kMemoLineLast;  // highest line written since then (all before the first)
  std::array<std::string, kReadLast + 1> Vname;  // 1..201: script file of each read
  LineRead last_msg_src;
  int err_msg_no = 0;

  // Script window menu items that choose the registered slot of repeated reads.
  bool renzoku = false;  // "連続処理": slots 1 to 3 in turn
  bool macrok1 = false, macrok2 = false, macrok3 = false;  // "切替－１" .. "切替－３"

  // --- Script files ------------------------------------------------------------
  std::array<std::string, kScriptSlotLast + 1> script_slot;  // 0..10
  int cur_slot = 1;
  std::string cur_script;
  int read_count = 0;  // files read in the run, at most 200
  // Script folders: [0] that of the current slot's script, [1..3] the include
  // folders of the path command (absolute), [4..6] the same as written.
  std::array<std::string, 7> script_dir;
  int script_path_mode = 0;   // bare names: 0 none set, 1 first match wins, 2 must be found once
  bool side_block_loaded = false;  // a file whose name begins "側面ブ" was included
  int load_count = 0;         // script loads (the information window's Edit_RKAI)
  std::uint32_t load_ms = 0;  // milliseconds spent loading script files
  // The script display (the main window's Memo_macro_2) and the file last
  // loaded into it as a buffer. Held here, not by the main window, because
  // runs, solver set-ups and writers below it fill and read the lines.
  std::vector<std::string> display;
  std::string display_file;
  // The pre-check: levels of the open loop lines, and the subroutine blocks
  // written after "end" (kept across runs; a file checked again replaces its own).
  std::array<int, kLoopLevels + 1> loop_check_stack{};
  std::array<int, kSubBlocks + 1> Sub_routine_L{};  // [0] blocks stored, [k] lines of block k
  std::array<std::string, kSubBlocks + 1> Sub_name;
  std::array<std::string, kSubBlocks + 1> Sub_file;  // the script each block came from
  std::array<std::array<std::string, kSubBlocks + 1>, kSubLines + 1> Sub_routine;  // [line][block]
  // The file input command's field Edit_input_file (GUI mode): its text
  // (path + " 拡張子=" + extension once a file was picked), font colour
  // (0 black, 1 green, 2 blue) and whether it shows.
  std::string input_file_text;
  int input_file_font = 0;
  bool input_file_shown = false;

  // --- Variables -----------------------------------------------------------------
  int hensuu_count = 0;
  std::vector<std::string> hensuu_name;  // 1..2,500
  std::vector<double> hensuu_value;      // 1..2,500
  std::vector<LineRead> hensuu_src;      // 1..2,500
  std::array<int, 3> script_limit{kParamLimit, kVarLimit, 0};
  bool table_read = false;

  // --- Named parameters ----------------------------------------------------------
  int jyousuu_count = 0;
  std::vector<std::string> jyousuu_name;  // 1..2,500 (1..1,780 used)
  std::vector<double> jyousuu_value;      // 1..2,500
  std::vector<char> jyousuu_flag;         // 1..2,500, change flag (0/1)
  std::vector<LineRead> jyousuu_src;      // 0..2,500
  std::vector<double> jyousuu_saved;      // 1..2,500
  int readpara_count = 0;
  std::vector<std::string> readpara_name;  // 1..2,500
  std::vector<double> readpara_value;      // 1..2,500
  std::array<double, kRestoreLast> fukugen_value{};       // [0] count, 1..29 values
  std::array<std::string, kRestoreLast + 1> fukugen_name;  // 1..30, lower case

  // --- Parameter box, file suffixes, replacement table ----------------------------
  int para_line_count = 0;
  std::vector<std::array<std::string, kParaCells + 1>> para_name;  // [1..100][0 pattern, 1..10 names]
  std::vector<std::array<double, kParaCells + 1>> para_value;      // [1..100][1..10]
  std::vector<std::array<double, kParaCells + 1>> para_base_value; // [1..100][1..10] start of repeated runs
  std::vector<std::array<char, kParaCells + 1>> para_changed;      // [1..100][1..10] differs from jyousuu_saved
  std::vector<std::array<std::array<double, kParaOptions + 1>, kParaCells + 1>> para_cell_opt;
  // The cell's cylindrical system (csys layout [1..6]) and hint text, written
  // with para_cell_opt by the parameter-hint command.
  std::vector<std::array<std::array<double, 7>, kParaCells + 1>> para_cell_csys;
  std::vector<std::array<std::string, kParaCells + 1>> para_hint;
  std::array<double, kParaLines + 1> para_group{};  // [0] largest group of the run
  std::array<std::string, 2> para_suffix;
  int tikan_count = 0;
  std::array<std::string, kTikanLast + 1> tikan_name;
  std::array<double, kTikanLast + 1> tikan_value{};
  // The main window's parameter box list (para_combo): " " and one caption per
  // parameter change line; its text after the last such line.
  TextList para_combo;
  std::string para_combo_text;

  // --- Arrays ---------------------------------------------------------------------
  int arr_count = 0;
  std::array<std::string, kArrLast + 1> arr_name;  // lower case
  std::array<ArrDim, kArrLast + 1> arr_dim{};
  ArrayValues arr_value;  // [array 1..50][position 0..15,100]
  std::array<std::array<CellLink, kArrLast + 1>, kTableLinkRows + 1> table_x_link{};
  std::array<std::array<CellLink, kArrLast + 1>, kTableLinkRows + 1> table_y_link{};
  std::array<std::string, kTparaLast + 1> tpara_name;
  std::array<TparaLink, kTparaLast + 1> tpara_link{};  // tie count in tpara_link[200].first

  // --- Loop table -------------------------------------------------------------------
  int loop_levels = kLoopLevels;
  TLoopTab loop_tab;
  std::array<std::string, kLoopLevels + 1> loop_var;  // lower case
  std::array<int, kLoopLevels + 1> loop_start_line{};
  std::array<int, kLoopLevels + 1> loop_iter{};
  std::array<bool, kLoopLevels + 1> loop_active{};
  std::array<bool, kLoopLevels + 1> loop_var_upd{};
  std::vector<int> eq_n;  // 0..2,000: position of "=" in the end item of a seen loop line

  // --- if table ---------------------------------------------------------------------
  int if_depth = 0;
  // Rows 1 block open, 2 condition true, 3 else part active; entries by level.
  std::array<std::array<bool, kIfEntries>, 4> if_flags{};
  std::string goto_label;  // lower case
  bool skip_m = false;

  // --- Outputs of the built-in values --------------------------------------------------
  bool zahyoux = false;
  std::string buf_atai;

  // --- String variables "cha__0".."cha__9" (in force only while enabled) -----------
  std::array<std::string, kStringVars> moji_123;
  bool moji_123_enabled = false;

  // --- The run: the script in the memo, run modes, run figures ---------------------
  std::vector<std::string> memo_macro;  // lines of the script file being run
  bool tandoku = true;        // run menu "１つのファイルを処理": slot 1
  bool tandoku_post = false;  // run menu "登録６　のスクリプトを実行": slot 6 on the current model
  bool macrok6 = false;       // the window shows the script of slot 6
  int quit_combo_item = 0;    // 0 "最後まで実行", 1 "quitで停止"
  bool script_modified = false;
  bool keikoku_on = true;     // "保存警告あり"
  bool busy = false;
  double func_use = 0;        // weight of advanced commands used in the run
  std::array<std::string, 2> run_start_text;
  std::uint32_t run_ticks = 0;
  long long file_lines = 0;
  int redraw_count = 0;       // the information window's kai_e
  std::vector<std::string> List_Shori_File;  // one entry per read: the file's name
  // Where the message list last led (the script window mirrors it): the
  // selected entries of the registered-file list List_file and of
  // List_Shori_File (-1 none), the read shown last, the line in Edit_Num.
  int list_file_count = 0;  // entries of List_file, kept by the window
  int list_file_index = -1;
  int list_shori_file_index = -1;
  int jjfile = 0;
  int edit_num_line = -1;

  // --- Window controls whose state the language reads ------------------------------
  bool macro_h = false;          // main menu "スクリプト表示ウィンドウ" checked: definitions are checked
  bool read_para_kesto = false;  // main menu "パラメータ読込" checked
  bool sakusei_star = false;     // the run button Sakusei_Start shows "*" (a start-up run)
  bool startup_running = false;  // a start-up script runs (the information window's Label_R in yellow)
  std::string quit_1kt = "0";    // quit limit tens, as the script window's box shows it
  std::string quit_2kt = "1";    // quit limit units

  // --- Script version, quit limit, PrePost buttons ---------------------------------
  double script_version = 0;
  std::string edit_ver = "0.000";  // the information window's version label
  std::array<int, 2> quit_count{};  // [0] quit lines met, [1] limit
  std::array<int, kMisiyouLast + 1> misiyou{};

  // --- Output memo markers ------------------------------------------------------------
  // Row 0: [0] markers set, [1] memo outputs registered, [2] memo outputs written.
  // Rows 1..11, one per segment: [1] first buffer line, [2] found line of the
  // marker (-1 not found), [4] type (1 after, 2 before, 3 replace).
  std::array<std::array<int, 5>, kMarkerLast + 2> mejirusi{};

  // --- Hooks the program sets (windows, output, messages) ----------------------------
  // The main window after an error message: re-lay out, show the drawing
  // buttons again when the model holds a node or an element, place the error box.
  std::function<void(bool model_has_content)> on_error_shown;
  // Every listed message the moment it is recorded (the command line prints it).
  std::function<void(std::string_view message)> on_message;
  // The output text evaluator: quoted texts and expressions joined by "+".
  std::function<std::string(Session&, int, std::string_view)> buf_to_buf;
  // Variables inside a text item replaced by their values.
  std::function<std::string(Session&, int, std::string_view)> henkan_buf2_card;
  // The parametric title of the model-generator edition (special name "rn_tit").
  std::function<std::string()> title_rh_vetch;
  // Lays out the parameter box again after the parameter file name changed.
  std::function<void()> para_style_x;
  // The parameter window's item tabs rebuilt after a run that ended without
  // an error outside the slot-6 mode.
  std::function<void(Session&)> koumoku_set;
  // The parameter comparison ended as a run forgets the named parameters.
  std::function<void(Session&)> sansho_clear;
  // Sets the code of output plan entry `entry` (a memo output becomes 30).
  std::function<void(Session&, int entry, int code)> set_out_plan_code;
  // The script window shows memo line m: line-number box coloured, memo
  // scrolled to m, the argument boxes filled.
  std::function<void(int m)> show_memo_line;
  // The blueCFD year of the OpenFOAM installation (built-in name "e_blue_ve").
  std::function<int(const Session&)> e_blue_ve;

  // Texts of other subsystems that the string items read: the run's parameter
  // title line and the base name of the last saved solver data file.
  std::string title_line;
  std::string output_name = "Missttei";

  bool any_loop_active() const;
};

// Records msg as the last message of (line, read) when the entry exists.
void set_memo_to_vlist(ScriptState& st, int line, int read, int msg);

// The script-state part of the run start: counts, loop and if tables, the
// message list and flags (stop_flag and the error box of the main window too).
// line_tok, len_buf, use_p and the named parameters stay.
void reset_for_run(Session& s);

// The script-state part of the lighter start before PrePost runs and
// parameter or result reading.
void reset_for_prepost(ScriptState& st);

// Cleared by the run loop as it starts: goto skipping and the seen-loop table.
void reset_run_loop(ScriptState& st);

// A run started from the script window (not routine slot 6): forget the
// named parameters, the read parameter list and the restore list.
void clear_named_parameters(ScriptState& st);

// End of a run: clear the change flags and, when asked, keep the values for
// repeated runs.
void finish_run_parameters(ScriptState& st, bool save_values);

}  // namespace kv::script
