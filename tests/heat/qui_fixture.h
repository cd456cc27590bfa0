// Small design data files written line by line, so that each test changes
// only the line it is about.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kv::test {

// Text at column col (from 1), the line padded with blanks up to it.
inline void put(std::string& line, int col, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(col - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}
// A number right-aligned in `width` columns from col.
inline void put_num(std::string& line, int col, double v, int width = 9) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*g", width, 8, v);
  put(line, col, b);
}
// Field c of a header line (columns 10c-7 .. 10c+1).
inline void put_field(std::string& line, int c, double v) { put_num(line, 10 * c - 7, v); }

struct QuiFile {
  std::vector<std::string> lines;
  int header = 0;  // index of line 1
  int ast = 0;     // index of the "AST" line
  std::string& header_line(int r) { return lines[static_cast<std::size_t>(header + r - 1)]; }
  std::string text() const {
    std::string t;
    for (const std::string& l : lines) t += l + "\r\n";
    return t;
  }
};

// H header lines by the creation version; K x E grid with one skipped line;
// an iteration line; a 136-byte "AST" line; water path 3 of one pipe and
// path 4 of none; the given nodes and quads.
inline QuiFile make_qui(double creation = 2.5, double saved = 2.95, int K = 2, int E = 2, int nodes = 4,
                        std::vector<std::vector<int>> quads = {{1, 2, 3, 4}, {2, 3, 4, 4}}) {
  QuiFile q;
  std::string l1 = "1";
  put_field(l1, 1, 100);  // width
  put_field(l1, 2, 0);
  put_field(l1, 3, creation);
  put_field(l1, 4, 5);
  put_field(l1, 5, 0);
  put_num(l1, 73, 1);
  put_num(l1, 83, 1);
  put_num(l1, 93, K);
  put_num(l1, 103, E);
  put_num(l1, 113, 3);
  put_num(l1, 133, 1.05);
  put_num(l1, 143, saved);
  q.lines.push_back(l1);
  const double ac = creation < 0 ? -creation : creation;
  const int h = ac >= 2.92495 ? 120 : ac >= 2.8209 ? 80 : 60;
  for (int r = 2; r <= h; ++r) {
    std::string l = "0";
    for (int c = 1; c <= 6; ++c) put_field(l, c, r == 10 ? 10 + c : 0);
    q.lines.push_back(l);
  }
  q.lines.push_back("skipped");
  for (int p = 1; p <= E; ++p)
    for (int i = 1; i <= K; ++i) q.lines.push_back("9001 100 200 32000 64000");
  std::string it = "    2500 ";  // column 9 blank
  it.resize(53, ' ');
  q.lines.push_back(it);
  std::string ast = "AST";
  put_num(ast, 8, nodes);
  put_num(ast, 18, static_cast<double>(quads.size()));
  put_num(ast, 28, 4.5126 * 2);
  put_num(ast, 38, 7);
  put_num(ast, 48, 1500);
  put_num(ast, 58, 300);
  put_num(ast, 68, 1);
  ast.resize(136, ' ');
  q.ast = static_cast<int>(q.lines.size());
  q.lines.push_back(ast);
  std::string cnt;
  put_num(cnt, 8, 1);
  put_num(cnt, 18, 0);
  put(cnt, 28, " 3 1");
  q.lines.push_back(cnt);
  std::string l3;
  put_num(l3, 8, 1);
  put_num(l3, 18, 0);
  put_num(l3, 28, 0.5);
  q.lines.push_back(l3);
  std::string l4;
  put_num(l4, 8, 10);
  put_num(l4, 18, 20);
  put_num(l4, 28, 30);
  q.lines.push_back(l4);
  for (int k = 1; k <= nodes; ++k) {
    std::string n;
    for (int c = 1; c <= 5; ++c) put_num(n, 10 * c - 9, c == 1 ? k : c == 2 ? 2 * k : c == 3 ? 0.5 : 0);
    q.lines.push_back(n);
  }
  int row = 0;
  for (const auto& quad : quads) {
    std::string l;
    for (int c = 1; c <= 4; ++c) put_num(l, 10 * c - 9, quad[static_cast<std::size_t>(c - 1)]);
    ++row;
    put_num(l, 41, row);
    put_num(l, 51, 2 * row);
    put_num(l, 61, 3 * row);
    q.lines.push_back(l);
  }
  return q;
}

}  // namespace kv::test
