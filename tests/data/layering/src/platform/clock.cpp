#include "platform/clock.h"

#include "script/lines.h"
