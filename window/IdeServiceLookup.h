#pragma once
// The IDE services the window's project commands share: the action services, the current
// project group and its active project. Each is empty without a host, when the host refuses
// the service, or when there is no such group or project.
#include "ToolsApi.h"

TIntfPtr<IOTAActionServices> FindActionServices();
// The first open module that is a project group; the search stops at the first empty slot.
TIntfPtr<IOTAProjectGroup> FindProjectGroup();
TIntfPtr<IOTAProject> FindActiveProject();
