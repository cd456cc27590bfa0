// The file input command (ファイル入力 / input_file with an extension): a
// mesh or deck read into the model while the script runs, optionally loaded
// as text into the main window's buffer as well; the file is named by the
// statement or picked in the main window's field (GUI mode).
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// The statement of line i (items in line_tok).
void input_infile(Session& s, int i);

}  // namespace kv::script
