#include "model/store.h"

#include "model/../shell/session.h"
#include "../model/store.h"
