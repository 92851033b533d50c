#include "DraftTestUtil.h"
