#pragma once
// The reader the draft view fills a window with: the form-stream reader with the view's hooks.
#include "Reader.h"

class TCDfmReader : public TReader {
public:
  using TReader::TReader;
};
