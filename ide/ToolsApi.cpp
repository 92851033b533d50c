/*
 * Holds the process-wide links to the host: the service root and the registrar that receives
 * experts, both empty until set.
 */
#include "ToolsApi.h"

IBorlandIDEServices* BorlandIDEServices = nullptr;

namespace {
TExpertRegistrar& Registrar() {
  static TExpertRegistrar registrar;
  return registrar;
}
}  // namespace

void SetLibraryExpertRegistrar(TExpertRegistrar registrar) { Registrar() = std::move(registrar); }

bool RegisterLibraryExpert(TIExpert* expert) {
  if (!expert) return false;
  // Raises a new expert's count from 0 to 1, so the release on return deletes it unless the
  // registrar took a reference.
  TIntfPtr<TIExpert> held(expert);  // an expert nobody takes ends here
  if (!Registrar()) return false;
  Registrar()(expert);
  return true;
}
