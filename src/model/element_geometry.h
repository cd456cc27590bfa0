// Element measures (face areas, signed volumes and their totals over marked
// elements) and the element kind and orientation checks built on them.
//
// An element index e addresses row e of elem_node / elem_attr; a negative
// index measures the same element. Corners are node NUMBERS looked up through
// node_index; a corner without a node row makes its triangle or term 0.
#pragma once

#include <string>
#include <string_view>

namespace kv::platform {
class UiHost;
}

namespace kv::model {

struct MessageChannel;
struct ModelStore;

// Node count 2, 4, 5, 6, 8 or 10 from the filled slots of row e (0 for a row
// outside the store).
int define_nm(const ModelStore& m, int e);

// Twice the signed volume of the tetrahedron on node ROWS k0, k1, k2 and the
// point (xx, yy, zz); 0 when a row is outside the store.
double Tetra_taiseki_nxyz(const ModelStore& m, int k0, int k1, int k2, double xx, double yy, double zz);

// Twice the area of one face; 0 for a face number outside the table.
double HEX_shell_menseki(const ModelStore& m, int ii, int men);  // faces 1..6, shells use 1
double Tri_menseki(const ModelStore& m, int ii, int men);        // wedge faces 1..5
double Pira_menseki(const ModelStore& m, int ii, int men);       // pyramid faces 1..5
double Tetra_menseki(const ModelStore& m, int ii, int men);      // tetrahedron faces 1..4

// Six times the signed volume on corner slots 1..4; 0 when a corner has no node.
double tetra_taiseki(const ModelStore& m, int ii);
// Twice the signed volume of a hexahedron or wedge row (positive when corners
// 1..4 run counter-clockwise seen from corners 5..8).
double Hexa_taiseki(const ModelStore& m, int ii);
// Twice the signed volume of a pyramid row (base 1..4, apex 5).
double Pira_taiseki(const ModelStore& m, int ii);
// Twice the signed volume of the pyramid on base node NUMBERS i1..i4 (a
// triangle when i3 == i4) with its apex at (xp, yp, zp).
double Hexa_taiseki_2(const ModelStore& m, int i1, int i2, int i3, int i4, double xp, double yp, double zp);

// The volume panel's texts that the area and volume totals set: the note of
// a refusal (taiseki_hyouji), the caption after a script line ("面積",
// "体積") and whether the weight shows.
struct MeasureTexts {
  std::string& note;
  std::string& caption;
  bool& weight_shown;
};
// The refusal notes the totals write there (the panel makes room for each).
inline constexpr const char* kNoteBadFace = "面番号不適切";
inline constexpr const char* kNoteMixed = "混在シェルソリッド";
inline constexpr const char* kNoteBadElements = "不適切要素";
inline constexpr const char* kMeasureNotes[] = {kNoteBadFace, kNoteMixed, kNoteBadElements};

// Area total of face men over the elements marked in elem_flag column m,
// lengths scaled by baix; -1 when refused (the reason is reported on line i).
double solid_shell_menseki_all(const ModelStore& st, MeasureTexts texts, const MessageChannel& msg, int i, int m,
                               int men, double baix);
// Volume total of the marked solids (shell area total when baix < 0); -1 when
// refused or at the first left-handed solid (a notice through ui when i <= 0).
double solid_taiseki_all(const ModelStore& st, MeasureTexts texts, platform::UiHost& ui, const MessageChannel& msg,
                         int i, int m, double baix);

// True when e is a solid with a negative signed volume (never for a row with
// a negative type number).
bool is_left_handed(const ModelStore& m, int e);

// Marks left-handed solids (mm < 0) or the other solids (mm > 0) in elem_flag
// column |mm|, combined with the present marks by sel_mode; the number of
// marked rows, or -1 (nothing done) for a column outside the flags.
int orientation_select(ModelStore& m, int sel_mode, int mm);

// ii = e swaps the bottom and top faces of hexahedron or wedge e; ii = -e
// reverses the corner order within both faces. Other kinds stay as they are.
void solid_kaiten_rev(ModelStore& m, int ii);

// True when the marked elements are of the body class that k asks for
// (k > 0 script selection, k < 0 shown elements; |k| 1 bars, 2 shells,
// 3 solids, 100 any one class; -100 no check). Otherwise reports why on line
// i and returns false. Item 5 of the line (item5) ending "68" or "12" allows
// mixed node counts 6/8 or mixed orders.
bool shell_solid_check(const ModelStore& m, const MessageChannel& msg, std::string_view item5, int i, int k);

// True when a shown element is a shell; sets the colour of the
// post-processing panel's orientation box (white, red, or green when a
// solid came before the first shell).
bool shell_check(const ModelStore& m, int& ura_omo_combo_colour);

// Whole-model body classes from all elements: solids only, shells only.
void solid_only_check(const ModelStore& m, bool& solid_only, bool& shell_only);

// Body classes of the elements marked in column mm: 0 none or bars only,
// 1 shells (with or without bars), 2 solids only, 3 solids with shells or bars.
int shell_only_check(const ModelStore& m, int mm);

// True when the elements do not all have the same node count (and for none).
bool konzai(const ModelStore& m);

}  // namespace kv::model
