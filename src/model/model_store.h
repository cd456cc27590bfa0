// The model store: node, element, face, flag, set and result arrays, sized
// once from the capacities and refilled in place by every run and import.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/constraint_table.h"
#include "platform/zero_array.h"

namespace kv::model {

// Capacities fixed by the application shell before the allocation.
struct Capacities {
  int ne_capacity = 1000000;     // nodes and elements
  int node_num_max = 3000000;    // node numbers stay below this
  int data_capacity = 1000000;   // result rows
  int face_limit = -4000000;     // |value| face rows; negative when above ne_capacity
  int set_capacity = 200;
  int out_group_capacity = 200;
  int layer_bot = 0;
  int layer_top = 1;
  int depth_col = 6;
};

// Rows keep their 1-based columns: index 0 is unused unless stated.
using TNodeRow = std::array<double, 7>;      // [1..3] x y z, [4..5] screen x y, [6] depth
using TElemNodeRow = std::array<int, 11>;    // [0] kind code, [1..10] node NUMBERS
using TElemAttrRow = std::array<int, 5>;     // [0] node count, [1] property, [2] material, [3] type, [4] element number
using TFaceRow = std::array<int, 6>;         // [0] coincident face, [1] colour, [2..5] corner node ROWS
using TFlagRow = std::array<bool, 5>;        // [1] shown, [2] selected, [3] work mark, [4] made before this file
using TShownRow = std::array<bool, 3>;       // [1] node shown, [2] element shown
using TNodeVecRow = std::array<double, 5>;   // [1..3] vector, [4] magnitude
using TResultRow = std::array<double, 17>;   // [1..16] result components
using TCoordSys = std::array<double, 7>;     // [0] kind 0/11/12, [1..3] origin, [4..6] angles in degrees
using TFaceZoneRow = std::array<int, 3>;
using TFaceFlagRow = std::array<bool, 2>;    // [0] facing the viewer, [1] shown
// Corner slots (1..8) of the six hexahedron faces, [face 1..6][1..4] in walking order.
using TFaceDef = std::array<std::array<int, 5>, 7>;
inline constexpr TFaceDef kFaceDefStandard{{{}, {0, 1, 2, 6, 5}, {0, 2, 3, 7, 6}, {0, 3, 4, 8, 7},
                                            {0, 4, 1, 5, 8}, {0, 2, 1, 4, 3}, {0, 5, 6, 7, 8}}};

// A rows x cols matrix of flags, one bit each, kept column by column: a
// statement sets or reads one column over every row, which then touches
// rows / 8 bytes instead of every page of the matrix. Each column starts on
// a word, so rows in different 64-row blocks never share a word.
class BoolMatrix {
 public:
  bool assign(std::size_t rows, std::size_t cols);  // all false; false when out of memory
  void clear_all();
  void clear_rows(std::size_t first, std::size_t count);
  void release();
  bool get(std::size_t r, std::size_t c) const {
    std::size_t i = c * stride_ + r;
    return (bits_[i >> 6] >> (i & 63)) & 1u;
  }
  void set(std::size_t r, std::size_t c, bool v) {
    std::size_t i = c * stride_ + r;
    std::uint64_t m = std::uint64_t{1} << (i & 63);
    if (v) bits_[i >> 6] |= m; else bits_[i >> 6] &= ~m;
  }
  std::size_t rows() const { return rows_; }
  std::size_t cols() const { return cols_; }

 private:
  platform::ZeroArray<std::uint64_t> bits_;
  std::size_t rows_ = 0, cols_ = 0;
  std::size_t stride_ = 0;  // bits a column takes: rows rounded up to a word
};

// Shell-layer results: 10 components x K layers per row.
class LayerResults {
 public:
  bool assign(std::size_t rows, std::size_t layers);  // all zero; false when out of memory
  void release();
  double& at(std::size_t row, int c, int layer) { return v_[(row * 10 + static_cast<std::size_t>(c)) * k_ + static_cast<std::size_t>(layer)]; }
  double at(std::size_t row, int c, int layer) const { return v_[(row * 10 + static_cast<std::size_t>(c)) * k_ + static_cast<std::size_t>(layer)]; }
  std::size_t rows() const { return k_ ? v_.size() / (10 * k_) : 0; }
  std::size_t layers() const { return k_; }

 private:
  platform::ZeroArray<double> v_;
  std::size_t k_ = 0;
};

struct NodeLabel {
  std::string text;
  int node = 0;
  int kind = 0;
};

// The large arrays: memory is taken as rows are first written.
template <class T>
using Rows = platform::ZeroArray<T>;

struct ModelStore {
  Capacities caps;
  bool allocated = false;
  int node_slots = 10;

  // Sizes derived at allocation.
  int N = 0, F = 0, D = 0, R = 0, C = 0;

  Rows<double> plot_value;
  Rows<int> node_num;
  Rows<int> value_order;
  Rows<TNodeRow> node_xyz;
  Rows<TFaceZoneRow> face_zone;
  Rows<TElemNodeRow> elem_node;
  Rows<TNodeVecRow> node_vec;
  Rows<double> sort_key;
  Rows<int> sort_tmp_index;
  Rows<double> sort_tmp_key;  // only when face_limit is negative
  Rows<int> sort_index;
  Rows<TFaceFlagRow> face_flag;
  Rows<TResultRow> res_val;
  LayerResults res_layer;
  Rows<TFlagRow> elem_flag;
  Rows<TFlagRow> node_flag;
  BoolMatrix out_elem_sel;           // [element][output statement]
  Rows<double> faceset_face;
  std::vector<std::string> faceset_name;
  std::vector<int> faceset_count;
  Rows<TShownRow> shown_flag;

  // Tables that follow the capacities from the start.
  Rows<TElemAttrRow> elem_attr;  // rows 0..ne_capacity
  Rows<int> node_index;          // node NUMBER -> node row, 0..node_num_max
  Rows<TFaceRow> face_tab;       // rows 1..F
  std::vector<NodeLabel> node_label;    // 1..5000
  // Constraint entries (restraints and deck constraints), emptied by every run.
  ConstraintTable constraints;

  // Shared work vector 0..14: conversions leave results in 1..3, node queries
  // a node number in 4, node-variable numbers in 7..9; writers set 1..3, 7..12.
  // The element-node links keep their mode in 13 (across runs); the exposed
  // face selection its plane tolerance in 14.
  std::array<double, 15> xyz_work{};
  // Single-precision work list, entries 1..kWorkSingle (the covers keep a
  // radius per contour or core node in it).
  static constexpr int kWorkSingle = 100000;
  std::vector<float> work_single = std::vector<float>(kWorkSingle + 1, 0.0f);
  TCoordSys csys{};                   // the current coordinate system
  std::array<int, 2> prop_range{1, 1};  // smallest and largest |element number|

  // The cylinder-patch node collection: ibuf[0] the count, ibuf[1..] node
  // rows in key order; atai[0..count-1] their keys.
  std::array<int, 200> ibuf{};
  std::array<double, 200> atai{};

  // Nesting of the n-th extreme queries while their rank item is evaluated:
  // a rank that names such a query again takes rank 1 instead of recursing.
  int rank_eval_depth = 0;

  // Mirrors whether the post-processing panel is shown: the element queries
  // then report element numbers rather than rows.
  bool post_panel_shown = false;

  // Seams to the drawing, set by the view layer (unset: nothing to redo).
  std::function<void()> reproject_depth;      // a sort borrowed the depth column
  std::function<void()> rebuild_shown_faces;  // the shown elements changed
  // The view's projection for angles about x, y, z in degrees (screen columns
  // and depth); unset, the sorts that need depths work them out themselves.
  std::function<void(double, double, double)> kaiten_no_scale;

  // Face numbering: the hexahedron face table, the MARC/Mentat/Fluent
  // convention flag, and the face numbers [1..6] and highlight selectors [7..8].
  TFaceDef face_def = kFaceDefStandard;
  bool face_conv = false;
  std::array<int, 9> face_sel{0, 1, 2, 3, 4, 5, 6, -1, -1};
  // Face numbers of the wedge, pyramid and tetrahedron faces in list order.
  std::array<int, 6> face_no_wedge{0, 1, 2, 3, 4, 5};
  std::array<int, 6> face_no_pyramid{0, 1, 2, 3, 4, 5};
  std::array<int, 5> face_no_tetra{0, 1, 2, 3, 4};

  int node_count = 0;
  int elem_count = 0;
  int face_count = 0;
  int face_total = 0;          // face rows of the last build before the reduction
  int face_build_no = 0;       // face-list builds since the program started
  bool resort_faces = false;   // the next element drawing sorts the faces again
  // Ranges of |property|, |material|, |type| over the elements ([1..3]).
  std::array<int, 4> attr_min{}, attr_max{};
  // Element colouring: key (1..3 attribute column), smallest and largest value.
  std::array<int, 3> elem_color{1, 0, 0};
  // Colour indices of colouring values above the work_single table.
  std::map<int, float> colour_index_high;
  // Element index -> the row the face builder draws for a double shell while
  // its second face is shown; the element rows themselves stay as defined.
  std::map<int, TElemNodeRow> double_shell_faces;
  int face_set_count = 0;  // face sets in faceset_name / faceset_count
  int node_label_count = 0;

  static constexpr int kNodeLabelCapacity = 5000;

  // Highest node number whose node_index entry was written since the last
  // reset, so that the reset clears every entry a run could have left.
  int node_index_hw = 0;

  void release();  // back to "not allocated"
};

// Writes node_index for node number num (1..node_num_max) and keeps the mark.
inline void set_node_index(ModelStore& m, int num, int row) {
  if (num < 1 || num > m.caps.node_num_max || static_cast<std::size_t>(num) >= m.node_index.size()) return;
  m.node_index[static_cast<std::size_t>(num)] = row;
  if (num > m.node_index_hw) m.node_index_hw = num;
}

}  // namespace kv::model
