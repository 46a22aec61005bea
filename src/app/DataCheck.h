#pragma once

#include "app/CommandLine.h"

// `survivor --check-data [DIR]`: prints every problem of the data folder, then of every object
// template and both scenes of the assets folder, one per line. Exit status 0 when there is
// none, 1 otherwise.
int runDataCheck(const Options& options);
