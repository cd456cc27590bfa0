// Printed solver listings as the result readers walk them: fixed 1-based
// byte columns of CP932 lines, their number fields, and the file read line
// by line with its line number and byte offset kept for messages and for
// going back to a step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/read_show.h"
#include "platform/clock.h"
#include "platform/line_reader.h"

namespace kv {
struct Session;
}
namespace kv::model {
struct ModelStore;
}

namespace kv::results {

// Characters a..b (1-based, inclusive) of l, cut where l ends.
std::string_view cols(std::string_view l, int a, int b);
// Whether text stands in l from character a on.
bool cols_are(std::string_view l, int a, std::string_view text);
// Character k is 0..9.
bool digit_at(std::string_view l, int k);
// Character k is 0..9, or l ends before it.
bool digit_or_nothing(std::string_view l, int k);
bool blank_cols(std::string_view l, int a, int b);

// A number field that does not convert; the reader ends with it.
struct BadField {
  std::string text;
};
// Characters a..b as a whole number (the last seven digits of the field) or
// a real; BadField when they do not convert.
int int_field(std::string_view l, int a, int b);
double real_field(std::string_view l, int a, int b);

// The row of node number n, 0 when the model has none.
int node_row_of(const model::ModelStore& m, long long n);

// The result file, line by line; the window events are let through now and
// then while it is read.
class ListingLines {
 public:
  bool open(const Session& s, std::string_view path);
  // The next line into line(); false at the end of the file.
  bool next(Session& s);
  // line() is the file's last line.
  bool last() const { return !have_ahead_; }
  // Goes to the line numbered number that starts at offset; it is read next.
  bool seek(std::uint64_t offset, long long number);
  const std::string& line() const { return line_; }
  long long number() const { return number_; }
  std::uint64_t line_offset() const { return line_offset_; }  // where line() starts

 private:
  platform::LineReader reader_;
  platform::PumpThrottle pump_;
  bool fill();

  std::string line_, ahead_;  // one line is read ahead
  bool primed_ = false, have_ahead_ = false;
  long long number_ = 0;
  std::uint64_t line_offset_ = 0, ahead_offset_ = 0;
};

// Ends a walk over a listing, with the fault it is; the reader's outer loop
// catches it.
struct ListingStop {
  app::ReadFault fault = app::ReadFault::Cut;
};

// What the listing readers share: the file, the line held, the progress bar
// moved on lines whose number is phase modulo every (the bar shows the
// number modulo span), and a notice that ends the read.
struct ListingWalk {
  ListingWalk(Session& session, int every, int span, int phase)
      : s(session), every_(every), span_(span), phase_(phase) {}

  Session& s;
  ListingLines in;
  std::string_view l;  // the line held, valid until the next one is read

  bool next();
  void need_next();                                   // ListingStop at the end of the file
  [[noreturn]] void notice(const std::string& text);  // shows it, then ListingStop

 private:
  int every_, span_, phase_;
};

// The notice for a number field that does not convert, naming file and line.
void report_bad_field(Session& s, std::string_view path, long long line, std::string_view field);

}  // namespace kv::results
