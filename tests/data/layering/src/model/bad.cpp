#include "model/store.h"

#include "run/dispatch.h"
#include <vector>
