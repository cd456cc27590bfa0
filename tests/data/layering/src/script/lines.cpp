#include "session/session.h"
#include "model/store.h"
#include "script/lines.h"
