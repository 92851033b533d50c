#pragma once
// How many helper threads a parallel job starts beside the thread that leads it: the CPUs this
// process may run on (its affinity mask, as nproc counts them) minus one for the leader, at
// least 1 and at most 16. Sizes the scan's prefetch (none on a single CPU) and the find's
// search pool.
unsigned HelperThreadCount();
// The CPUs of the affinity mask (at least 1).
unsigned UsableCpuCount();

// Gives the calling helper thread a descriptor table of its own, holding only the standard
// streams: every open and close of the process's threads otherwise takes one lock of a shared
// table, which on many cores costs more than the reads themselves. The thread may then use
// only descriptors it opened itself. False (and the table stays shared) where the kernel
// cannot do it.
bool UseOwnDescriptorTable();
