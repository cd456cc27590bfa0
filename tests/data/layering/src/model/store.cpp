#include "model/store.h"

#include "shell/session.h"
#include "platform/files.h"
