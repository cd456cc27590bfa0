// The model store: node, element, face, flag, set and result arrays.
#pragma once

namespace kv::model {

struct ModelStore {};

}  // namespace kv::model
