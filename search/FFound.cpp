/*
 * Checks the message number, then the payload's type; a mismatch gives null.
 */
#include "FFound.h"

TFoundBatch* FoundBatchOf(const TWorkerMessage& message) {
  if (message.Message != WM_ADDFOUNDITEM) return nullptr;
  return dynamic_cast<TFoundBatch*>(message.Payload.get());
}
