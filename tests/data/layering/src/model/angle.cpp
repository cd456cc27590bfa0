#include "model/store.h"

#include <shell/session.h>
#include <vector>
