#pragma once

#include "foundation/config/Item2.h"
#include "foundation/config/KeyedConfig.h"

// "test.json": a test table; start-up does not load it.
using TestDataConfig = KeyedConfig<Item2, "test.json">;
