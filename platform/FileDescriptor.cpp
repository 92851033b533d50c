/*
 * Release sets the field to -1 as it hands the descriptor over, so a moved-from or closed object
 * leaves its destructor nothing to close.
 */
#include "FileDescriptor.h"

#include <unistd.h>

TFileDescriptor::~TFileDescriptor() {
  if (FFd >= 0) ::close(FFd);
}

TFileDescriptor& TFileDescriptor::operator=(TFileDescriptor&& other) noexcept {
  if (this != &other) {
    if (FFd >= 0) ::close(FFd);
    FFd = other.Release();
  }
  return *this;
}

int TFileDescriptor::Release() {
  const int fd = FFd;
  FFd = -1;
  return fd;
}

bool TFileDescriptor::Close() {
  const int fd = Release();
  return fd < 0 || ::close(fd) == 0;
}
