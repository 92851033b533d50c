#pragma once
// What the system holds for as long as it is loaded (the package in a host, or the program on
// its own): the worker slot and the idle updates of its action lists. Windows are made while
// it lives and end before it; its end stops the worker and removes the application filter, so
// an unloaded package leaves nothing behind.
#include "IdleUpdates.h"
#include "WorkerSlot.h"

class TPackageContext {
public:
  TIdleUpdates IdleUpdates;
  TWorkerSlot WorkerSlot;
};
