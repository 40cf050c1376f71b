// The debugging-information reader and printer that --debugging calls.
#pragma once

#include "tools/debuginfo/debug.h"
