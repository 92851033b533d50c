#include "ExpertImages.h"

#include <QtGlobal>

// The resource macros declare their functions where they stand: outside any namespace.
void InitExpertImages() { Q_INIT_RESOURCE(ExpertImages); }
void CleanupExpertImages() { Q_CLEANUP_RESOURCE(ExpertImages); }
