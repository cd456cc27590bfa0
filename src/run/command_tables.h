// The Japanese and English command tables: one row per command form, in the
// order the dispatchers try them, with the words it takes, its test and what
// it does. The handlers they call are listed once, in Handler (script/handlers.h).
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "run/folded_text.h"
#include "script/handlers.h"

namespace kv {
struct Session;
}

namespace kv::script {

// The command word of one dispatch, and which table is walking it (the
// rows' own messages are written in that table's language).
struct CommandWord : FoldedText {
  CommandWord(std::string_view word, std::string& buffer, bool english_table)
      : FoldedText(word, buffer), english(english_table) {}
  bool english;
};

// A row's result when it did not take the word after all: the chain goes on.
inline constexpr int kGoOn = kHandlerGoOn;

struct CommandRow {
  std::string_view id;                    // position in the chain: "J24", "E30"
  std::array<std::string_view, 3> words;  // forms as scripts write them (examples for families)
  bool (*takes)(const CommandWord&);
  // Acts for line i; the line where the run goes on, or kGoOn.
  int (*act)(Session& s, int i, const CommandWord& c);
};

std::span<const CommandRow> japanese_chain();
std::span<const CommandRow> english_chain();

// The first row at or after `from` whose test holds; nullptr when none.
const CommandRow* find_row(std::span<const CommandRow> chain, const CommandWord& c, std::size_t from = 0);

// Walks the chain for line i: the result of the row that took the word, or
// kGoOn when no row did.
int run_chain(Session& s, int i, std::span<const CommandRow> chain, const CommandWord& c);

}  // namespace kv::script
