#include "model/store.h"

#include "model/../session/session.h"
#include "../model/store.h"
