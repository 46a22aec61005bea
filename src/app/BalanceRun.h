#pragma once

struct Options;

// --balance N: plays N autoplay battles, seeds 1 to N, each in a process of its own with a
// fresh temporary profile (--jobs J at once, by default one per core); shows a progress bar
// on standard error; prints the table (or with --balance-json the JSON) on standard output;
// with --balance-plot FILE also writes the SVG page. Exit status: 0 when every battle was
// played, 1 otherwise.
int runBalance(const Options& options);
