#include "model/store.h"

#include "app/session.h"
#include "platform/files.h"
