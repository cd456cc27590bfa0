#include "model/store.h"

#include "platform/files.h"
#include "shell/session.h"
