/*
 * Checks how paths are split into folder, file and stem, and which file names are refused on
 * saving. The strings are double-byte text in which the second byte of a character can equal the
 * backslash, so a search byte by byte would cut characters apart. The splitting tests call plain
 * functions on literals; the name check also reads the mode settings and reports through a
 * headless host whose notices the tests inspect.
 */
#include "model/path_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui_host.h"

namespace kv::model {
namespace {

TEST(PathNames, FolderAndFileOfADoubleBytePath) {
  const std::string p = "C:\\表示\\a.kva";
  EXPECT_EQ(Dname_path_ya(p), "C:\\表示\\");
  EXPECT_EQ(Dname_path_yn(p), "C:\\表示");
  EXPECT_EQ(Aname_A(p), "a.kva");
  EXPECT_EQ(Aname(p), "a");
  EXPECT_EQ(Dname(p), "表示");
}

TEST(PathNames, EveryCharacterWithBackslashSecondByteStaysWhole) {
  // The ones a fixed list would know and ones it would not (予, ―, 貼 in folders).
  for (const std::string ch : {"表", "能", "ソ", "構", "申", "十", "貼", "予", "―", "圭"}) {
    // Guards the encoding of the test itself: in UTF-8 these characters take three bytes and hold
    // no backslash byte, so the checks below would prove nothing.
    ASSERT_EQ(ch.size(), 2u);
    ASSERT_EQ(ch[1], '\\') << "not a 0x5C second byte";
    const std::string folder = "D:\\w" + ch;
    const std::string file = "f" + ch + ".kva";
    // The folder already ends in a backslash byte that belongs to the character, so two of them
    // stand in a row here and only the second is a separator.
    const std::string p = folder + "\\" + file;
    EXPECT_EQ(Dname_path_ya(p), folder + "\\") << ch;
    EXPECT_EQ(Dname_path_yn(p), folder) << ch;
    EXPECT_EQ(Aname_A(p), file) << ch;
    EXPECT_EQ(Aname(p), "f" + ch) << ch;
    EXPECT_EQ(Dname(p), "w" + ch) << ch;
    EXPECT_EQ(Aname_A(ch), ch) << ch;           // no separator at all
    EXPECT_EQ(Dname_path_ya(ch + "x"), "") << ch;
  }
}

// Either slash separates, and the last one decides where the file name starts. The stem drops four
// bytes without looking for a point, so "ab", being shorter than that, gives an empty stem.
TEST(PathNames, BothSeparatorsAndOddShapes) {
  struct {
    const char* path;
    const char* ya;
    const char* yn;
    const char* file;
    const char* stem;
    const char* dname;
  } cases[] = {
      {"/home/u/表/a.kva", "/home/u/表/", "/home/u/表", "a.kva", "a", "表"},
      {"C:\\a/b\\c.kva", "C:\\a/b\\", "C:\\a/b", "c.kva", "c", "b"},
      {"model.kva", "", "", "model.kva", "model", ""},
      {"model.fb", "", "", "model.fb", "mode", ""},  // always four bytes off
      {"\\a.kva", "", "", "a.kva", "a", ""},          // the first byte is no folder end
      {"C:\\w\\", "C:\\w\\", "C:\\w", "", "", "w"},
      {"ab", "", "", "ab", "", ""},
      {"", "", "", "", "", ""},
      {"C:\\x\\\x95", "C:\\x\\", "C:\\x", "\x95", "", "x"},  // cut-off lead byte at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dname_path_ya(c.path), c.ya) << c.path;
    EXPECT_EQ(Dname_path_yn(c.path), c.yn) << c.path;
    EXPECT_EQ(Aname_A(c.path), c.file) << c.path;
    EXPECT_EQ(Aname(c.path), c.stem) << c.path;
    EXPECT_EQ(Dname(c.path), c.dname) << c.path;
  }
}

// The number is weighed before the text: 0 copies even with "しない", while 3 is refused by the same
// word or by "No" in either case. An empty text does not refuse.
TEST(PathNames, CalCopy) {
  EXPECT_TRUE(cal_copy(0, "Copy後の待時間"));
  EXPECT_TRUE(cal_copy(1, "1 sec"));
  EXPECT_FALSE(cal_copy(3, "Copyしない"));
  EXPECT_FALSE(cal_copy(3, "No copy"));
  EXPECT_FALSE(cal_copy(3, "NO"));
  EXPECT_TRUE(cal_copy(3, ""));
  EXPECT_TRUE(cal_copy(0, "しない"));
}

class FileNameCheck : public ::testing::Test {
 protected:
  platform::HeadlessUiHost ui;
  bool eng_mode = false;
  bool batch_mode = false;
  std::string combo4_text;
};

// The "ａ@" row has the bytes 82 81 40. The full-width blank is 81 40, so a plain byte search would
// find one across the two characters. The name endings "_s" and "HEAT" are refused only when the
// boiler flag is set.
TEST_F(FileNameCheck, RefusesWithTheReasonShown) {
  struct {
    const char* name;
    bool boiler;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"C:\\work\\model.kva", false, nullptr},
      {"/home/u/model.kva", false, nullptr},
      {"C:\\表示\\ａ@\\x.kva", false, nullptr},  // ａ = 82 81, then "@": no full-width blank
      {"C:\\work\\my model.kva", false, "ファイル名 my model に　ブランクが利用されています "},
      {"C:\\work\\a.b.kva", false, "ファイル名 a.b に　ピリオドが利用されています "},
      {"C:\\work\\a%.kva", false, "ファイル名 a% に % が利用されています"},
      {"C:\\my work\\a.kva", false, nullptr},  // a blank in a folder's name: the batches quote their paths
      {"C:\\my　work\\a.kva", false, nullptr},
      {"\\\\server\\share\\a.kva", false, "PC内に保存願います。ネットワーク保存等は不可です。"},
      {"model.kva", false, "PC内に保存願います。ネットワーク保存等は不可です。"},
      {"C:\\w\\model_s.kva", false, nullptr},
      {"C:\\w\\model_s.kva", true,
       "ファイル名　model_s　は 最後の 2文字が　不適切です。 他のファイル名で保存してください。"},
      {"C:\\w\\ModelHEAT.kva", true,
       "ファイル名　ModelHEAT　は 最後の 4文字が　不適切です。 他のファイル名で保存してください。"},
      {"C:\\w\\model.kva", true, nullptr},
  };
  for (const auto& c : cases) {
    // The host collects notices across rows, so without this the second refused row would find
    // more than one.
    ui.notices.clear();
    // A return of true means the name is refused, hence the comparison with a message being
    // present.
    EXPECT_EQ(Dame_File_name_A(ui, eng_mode, batch_mode, combo4_text, c.name, c.boiler), c.message != nullptr) << c.name;
    if (c.message) {
      ASSERT_EQ(ui.notices.size(), 1u) << c.name;
      EXPECT_EQ(ui.notices[0], c.message);
    } else {
      EXPECT_TRUE(ui.notices.empty()) << c.name;
    }
  }
}

TEST_F(FileNameCheck, EnglishTextsBatchModeAndTheStarSetting) {
  eng_mode = true;
  // Two reasons apply at once, the network path and the blank in the file name; they arrive joined
  // in a single notice.
  EXPECT_TRUE(Dame_File_name_A(ui, eng_mode, batch_mode, combo4_text, "\\\\srv\\my work\\a b.kva", false));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0],
            "File can be only saved at operating PC.  Saving to the Network is not acceptable."
            "Name a bis not aceptable. ");

  ui.notices.clear();
  EXPECT_TRUE(Dame_File_name_A(ui, eng_mode, batch_mode, combo4_text, "C:\\w\\ModelHEAT.kva", true));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "File name ModelHEAT: its last 4 characters are not acceptable. Save under another file name.");

  ui.notices.clear();
  // Batch mode silences the notice but not the refusal, so the return value is all a caller gets.
  batch_mode = true;
  EXPECT_TRUE(Dame_File_name_A(ui, eng_mode, batch_mode, combo4_text, "C:\\my work\\a%.kva", false));
  EXPECT_TRUE(ui.notices.empty());

  // The star lifts the refusal itself: a network path with a blank in the file name now passes,
  // with batch mode still on.
  combo4_text = "*";
  EXPECT_FALSE(Dame_File_name_A(ui, eng_mode, batch_mode, combo4_text, "\\\\srv\\my work\\a b.kva", true));
}

}  // namespace
}  // namespace kv::model
