#pragma once

#include "app/CommandLine.h"

// `survivor --check-data [DIR]`: prints every problem of the data folder, then of every object
// template and both scenes of the assets folder, one per line. Exit status 0 when there is
// none, 1 otherwise.
int runDataCheck(const Options& options);

// `survivor --list-texts [LANG]`: every text a player can read, one a line: its key, the text
// the game is written with (Chinese) and LANG's (English by default; empty when it has none),
// separated by tabs, line breaks written "\n". Exit status 1 when LANG's file cannot be read.
int runTextList(const Options& options);
