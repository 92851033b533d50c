/*
 * Asks the host anew at each call and caches nothing. The active project is reached through the
 * project group and the group through the open modules, so a missing link on the way gives an
 * empty pointer.
 */
#include "IdeServiceLookup.h"

TIntfPtr<IOTAActionServices> FindActionServices() { return IdeService<IOTAActionServices>(); }

TIntfPtr<IOTAProjectGroup> FindProjectGroup() {
  const TIntfPtr<IOTAModuleServices> modules = IdeService<IOTAModuleServices>();
  if (!modules) return {};
  for (int i = 0; i < modules->GetModuleCount(); ++i) {
    const TIntfPtr<IOTAModule> module = modules->GetModule(i);
    if (!module) return {};
    if (TIntfPtr<IOTAProjectGroup> group = Supports<IOTAProjectGroup>(module)) return group;
  }
  return {};
}

TIntfPtr<IOTAProject> FindActiveProject() {
  const TIntfPtr<IOTAProjectGroup> group = FindProjectGroup();
  return group ? group->GetActiveProject() : TIntfPtr<IOTAProject>();
}
