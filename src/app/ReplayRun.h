#pragma once

struct Options;

// --replay FILE: reads the recording, refuses it when the data's checksum differs from the
// recorded one, then plays it in a temporary profile made from the recorded settings (the
// player's own profile is never touched) and compares the final state. Exit status: 0 when
// the replay ends as the recording did, 1 otherwise.
int runReplay(const Options& options);
