#include "model/store.h"
#include "script/lines.h"
