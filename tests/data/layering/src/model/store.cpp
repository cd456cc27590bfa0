#include "model/store.h"

#include "session/session.h"
#include "platform/files.h"
