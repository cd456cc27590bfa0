// Scripts saved as UTF-8, as every Linux editor does, run as their CP932 copies.
#include <gtest/gtest.h>

#include "editor/script_files.h"
#include "platform/codepage.h"
#include "run/precheck.h"
#include "support/script_run.h"

namespace kv::script {
namespace {

namespace fs = std::filesystem;

std::string u8(const std::string& cp932) { return platform::cp932_to_utf8(cp932).text; }
const std::string kBom = "\xEF\xBB\xBF";

// Japanese command words throughout, and Japanese text in the deck.
std::string japanese_deck_script() {
  return "! 二つの六面体の梁\r\n"
         "パラメータファイル名,_param.txt\r\n"
         "計算ソフト,calculix,deck.inp\r\n" +
         test::two_hexa_script() +
         "出力,\"** 梁の例　表と能\"\r\n"
         "出力,\"*NODE\"\r\n"
         "節点選択,n,n,1,12\r\n"
         "節点出力カード,1,n_num+\",\"+n_xyz\r\n"
         "出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\r\n"
         "要素選択,n,e,1,2\r\n"
         "要素出力カード,1,e_num+\",\"+elemn\r\n"
         "end\r\n";
}

struct ScriptEncoding : test::ScriptRun {
  // The deck the script writes, or why there is none.
  std::string deck_of(const std::string& bytes) {
    const fs::path deck = drive / "deck.inp";
    fs::remove(deck);
    s.script.process_list.clear();
    const int rc = run(bytes, {deck.string()});
    if (rc != 0 || !fs::exists(deck)) return "exit " + std::to_string(rc) + ": " + out.str();  // the terminal's UTF-8
    return test::read_all(deck);
  }
};

TEST_F(ScriptEncoding, AUtf8ScriptWritesTheDeckOfItsCp932Copy) {
  const std::string cp932 = japanese_deck_script();
  const std::string want = deck_of(cp932);
  ASSERT_NE(want.find("*ELEMENT"), std::string::npos) << want;
  ASSERT_NE(want.find("梁の例　表と能"), std::string::npos) << "the deck is CP932";
  EXPECT_EQ(deck_of(u8(cp932)), want);
  EXPECT_EQ(deck_of(kBom + u8(cp932)), want);
  EXPECT_EQ(s.model.elem_count, 2);
}

TEST_F(ScriptEncoding, IncludedFilesAreReadByTheirOwnEncoding) {
  // A CP932 model script including a UTF-8 part, and the other way round.
  const std::string part = "節点,1,0,0,0\r\n節点,2,1,0,0\r\nend\r\n";
  for (bool utf8_main : {false, true}) {
    test::write_all(drive / "part.kva", utf8_main ? part : kBom + u8(part));
    const std::string main = "ファイル入力,part\r\n節点,3,2,0,0\r\nend\r\n";
    EXPECT_EQ(run(utf8_main ? u8(main) : main), 0) << out.str();
    EXPECT_EQ(s.model.node_count, 3) << utf8_main;
  }
  // A character with no CP932 form stops the run, naming file, line and character.
  test::write_all(drive / "part.kva", u8("節点,1,0,0,0\r\n") + "! caf\xC3\xA9\r\nend\r\n");
  s.script.process_list.clear();
  EXPECT_EQ(run("ファイル入力,part\r\nend\r\n"), 1);
  EXPECT_TRUE(said("ERROR Script file " + (drive / "part.kva").string() +
                   " cannot be read. line 2: character U+00E9 has no CP932 form"))
      << out.str();
}

TEST_F(ScriptEncoding, TheScriptWindowSavesInTheEncodingItRead) {
  const std::string cp932 = "! 梁\r\n節点,1,0,0,0\r\nend\r\n";
  for (const std::string& bytes : {cp932, u8(cp932), kBom + u8(cp932)}) {
    const fs::path f = drive / "w.kva";
    test::write_all(f, bytes);
    s.script.cur_script = f.string();
    ASSERT_TRUE(Read_macrof(s));
    s.script.memo_macro[0] = "! 梁の例";
    ASSERT_TRUE(editor::Save_macro(s));
    const std::string saved = test::read_all(f);
    EXPECT_EQ(saved.starts_with(kBom), bytes.starts_with(kBom));
    // The file's own line ends and end, nothing added.
    const std::string want = "! 梁の例\r\n節点,1,0,0,0\r\nend\r\n";
    EXPECT_EQ(saved, bytes == cp932 ? want : (bytes.starts_with(kBom) ? kBom : "") + u8(want));
    // Saved under a new name, the copy keeps the encoding.
    const fs::path g = drive / "copy.kva";
    fs::remove(g);
    ASSERT_TRUE(editor::save_as(s, 4, g.string()));
    EXPECT_EQ(test::read_all(g), saved);
  }
}

}  // namespace
}  // namespace kv::script
