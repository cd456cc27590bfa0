// A session on a temporary drive for writer tests, and the lines a writer
// puts into a deck (CR LF ends), with text lines around them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/deck_files.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::output {

using DeckLines = std::vector<std::string>;

struct DeckFixture : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};

  std::string path(const char* name) const { return (dir / name).string(); }

  template <class F>
  DeckLines lines(const char* name, F&& write, const DeckLines& head = {}, const DeckLines& tail = {}) {
    DeckFiles deck(dir.path());
    EXPECT_TRUE(deck.open(path(name), false));
    for (const auto& t : head) deck.line(t);
    write(deck);
    for (const auto& t : tail) deck.line(t);
    deck.close();
    EXPECT_TRUE(deck.commit_all());
    const std::string t = test::read_all(dir / name);
    DeckLines out;
    for (std::size_t p = 0; p < t.size();) {
      const std::size_t q = t.find("\r\n", p);
      out.push_back(t.substr(p, q - p));
      p = q + 2;
    }
    return out;
  }
};

}  // namespace kv::output
