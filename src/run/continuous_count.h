// The number of scripts that made the model of a continuous run (2 or 3),
// as the solver command counts them (the main window keeps it in the
// caption of its menu spacer N36); a run start empties it (0).
#pragma once

namespace kv::script {

struct ContinuousCount {
  int scripts = 0;  // 0: the caption is empty
};

}  // namespace kv::script
