#include "session/session.h"
#include "run/dispatch.h"
#include "view/paint.h"
