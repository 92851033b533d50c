#pragma once
// The word at an IDE edit position, read through the position's own moves: the word the
// position is in or at the edge of, or the first one after the blanks or punctuation that
// the position's moves skip; empty where none follows. The position is put back where it was, also when reading
// fails, so the user's caret stays.
#include <string>

#include "ToolsApi.h"

std::string WordAtPosition(IOTAEditPosition& position);
