#pragma once

#include "app/CommandLine.h"

// `survivor --check-ui`: builds every component of every UI package of the assets once,
// headless, and prints each problem as `FILE: COMPONENT: what`. Exit status 0 when every
// component builds cleanly, 1 otherwise.
int runUiCheck(const Options& options);
