// Deck-line templates: quoted literals, expressions and card tokens joined by
// "+". The full expansion evaluates every expression part; the card writers'
// fast substitution only replaces tokens and joins the quoted pieces, from a
// template taken apart once per card group.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::output {

// The most parts one template may have; the 60th is an error.
inline constexpr int kTemplatePartLimit = 60;

// The template expanded into one deck line (no line end) with the digit
// settings and the card context in force; "" after the too-long error.
std::string buf_to_buf(Session& s, int line, std::string_view templ);

// Card tokens as values of the node or element being written.
enum class CardToken : unsigned char {
  NodeX, NodeY, NodeZ, NXyz, NmXyz, NbXyz, NNum, NTmp,
  NodeUX, NodeUY, NodeUZ, NodeHX, NodeHY, NodeHZ,
  ElemN, ElemB, ElemM, ENum, EMat, EReal, EType,
  Elm1, Elm2, Elm3, Elm4, Elm5, Elm6, Elm7, Elm8,
};

// The texts of the last coordinates written, per axis 1..3: a structured
// mesh repeats them node after node. Valid while the digit settings stay.
struct AxisMemo {
  std::array<std::uint64_t, 4> bits{};
  std::array<std::array<char, 48>, 4> text{};
  std::array<unsigned char, 4> length{};
  std::array<bool, 4> set{};
};

// What the card tokens write for one node or element: the session's card
// context (the plan's card fields and the model's work vector), or a copy a
// formatting thread fills for each member it writes.
struct CardValues {
  std::array<double, 15> xyz{};  // as xyz_work: [1..3] position, [7..9] vector
  double node_temp = 0.0;
  int node_num = 0;
  int elem = 0, elem_row = 0, elem_real = 0, elem_mat = 0, elem_type = 0, elem_node_count = 0;
  std::array<int, 9> elem_nodes{};  // 1..8
};
CardValues card_values(const Session& s);
void store_card_values(Session& s, const CardValues& v);

// Appends the token's field text (without quotes); memo, when given, keeps
// the coordinate texts of the node card writer. Reads the model and the
// digit settings only, so threads may format members side by side.
void append_token(const Session& s, const CardValues& v, CardToken t, std::string& out, AxisMemo* memo = nullptr);
void append_token(const Session& s, CardToken t, std::string& out, AxisMemo* memo = nullptr);

// A template taken apart for the fast substitution: literal bytes and token
// fields, the fields of tokens that land outside quoted text losing their "+".
struct CardOp {
  bool is_field = false;
  CardToken token = CardToken::NodeX;
  bool strip_plus = false;
  std::string literal;
};
struct CompiledCard {
  std::vector<CardOp> ops;
};

// nodes: the node tokens with no test of their neighbours; else the element
// tokens after "+", "[" or "(". mama: the plus marker in literals becomes "+".
CompiledCard compile_card(std::string_view templ, bool nodes, bool mama);
// Appends the line the compiled template gives for the current card context
// (or for the values v).
void render_card(const Session& s, const CompiledCard& c, std::string& out, AxisMemo* memo = nullptr);
void render_card(const Session& s, const CardValues& v, const CompiledCard& c, std::string& out, AxisMemo* memo = nullptr);

// The whole fast substitution of one template (node or element tokens).
std::string buf_to_bufn(const Session& s, std::string_view templ);
std::string buf_to_bufe(const Session& s, std::string_view templ);

}  // namespace kv::output
