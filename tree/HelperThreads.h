#pragma once
// How many helper threads a parallel job starts beside the thread that leads it: the CPUs this
// process may run on (its affinity mask, as nproc counts them) minus one for the leader, at
// least 1 and at most 16. Sizes the scan's prefetch (none on a single CPU) and the find's
// search pool.
unsigned HelperThreadCount();
// The CPUs of the affinity mask (at least 1).
unsigned UsableCpuCount();
