#include "WindowTestUtil.h"
