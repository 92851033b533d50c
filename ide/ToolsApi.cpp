#include "ToolsApi.h"

IBorlandIDEServices* BorlandIDEServices = nullptr;
