#pragma once

#include "app/CommandLine.h"

// `survivor --check-data [DIR]`: prints every problem of the data folder, one per line.
// Exit status 0 when there is none, 1 otherwise.
int runDataCheck(const Options& options);
