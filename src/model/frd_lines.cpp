/*
 * Reads numbers from single result lines by character position, with 0 standing for no usable
 * number.
 */
#include "model/frd_lines.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace kv::model {

int define_step_cal(const std::string& line) {
  if (line.size() < 10) return 0;
  const std::string_view key = std::string_view(line).substr(5, 5);
  if (key != "PSTEP" && key != "PMODE") return 0;
  if (line.size() < 34) return 0;
  // The field starts at the 34th character and may be cut short by the end of the line.
  std::string_view field = std::string_view(line).substr(33, 3);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  int n = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  // The number must fill the trimmed field, so trailing letters give 0.
  return ec == std::errc() && end == field.data() + field.size() && !field.empty() ? n : 0;  // no number: no header
}

double define_time_cal(const std::string& line) {
  double value = 0;
  // Here i is the 1-based position of MODA, and the field is the three characters just before it.
  // Each match overwrites the value, so the last one on the line decides, even when it does not
  // read.
  for (std::size_t i = 10; i + 6 <= line.size(); ++i) {
    if (line.compare(i - 1, 4, "MODA") != 0 || i < 4) continue;
    std::string field = line.substr(i - 4, 3);
    while (!field.empty() && field.front() == ' ') field.erase(0, 1);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    char* end = nullptr;
    const double v = field.empty() ? 0 : std::strtod(field.c_str(), &end);
    value = !field.empty() && end == field.c_str() + field.size() ? v : 0;  // unreadable: 0
  }
  return value;
}

}  // namespace kv::model
