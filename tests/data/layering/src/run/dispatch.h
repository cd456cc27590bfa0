#pragma once

#include "script/lines.h"
