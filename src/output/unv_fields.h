// Fields of a universal-file element statement (eout_opt[k][1..4]) that each
// element fills itself: its property ("e_real"), its material ("e_mat") and,
// left empty first, the universal element kind of its shape. The statement
// stores them; the universal file's writer reads them.
#pragma once

namespace kv::output {

inline constexpr int kUnvFieldReal = -123456, kUnvFieldMat = -654321, kUnvFieldShape = -555555;

}  // namespace kv::output
