# Backtraces of the allocations the battle bench counts (run with BATTLE_BENCH_TRAP_ALLOCS=1;
# docs/performance.md). Stops after 2,000 of them.
set pagination off
set print frame-arguments none
handle SIGTRAP stop print nopass
set $n = 0
run
while $n < 2000
  bt 14
  echo ----\n
  set $n = $n + 1
  continue
end
quit
