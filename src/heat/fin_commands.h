// The fin model commands: "フィン作成" stacks the design's fin section into
// fins with rings of pipe nodes between them, closes the pipes with wall
// quads and joins pipe pairs with connector solids; "フィン壁設定" finds the
// section's left and right wall lines and hands them to script arrays.
#pragma once

namespace kv {
struct Session;
}
namespace kv::script {
struct HandlerTable;
}

namespace kv::heat {

// "フィン作成" for line i; nothing without a loaded design.
void Set_fin(Session& s, int i);
// "フィン壁設定"; nothing without a loaded design.
void Define_fin_kabe(Session& s, int i);

void register_heat_handlers(script::HandlerTable& t);

}  // namespace kv::heat
