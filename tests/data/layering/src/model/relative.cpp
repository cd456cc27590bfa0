#include "model/store.h"

#include "../session/session.h"
