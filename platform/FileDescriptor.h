#pragma once
// Owns one file descriptor and closes it when it goes out of scope.

class TFileDescriptor {
public:
  TFileDescriptor() = default;
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  ~TFileDescriptor();
  TFileDescriptor(TFileDescriptor&& other) noexcept : FFd(other.Release()) {}
  TFileDescriptor& operator=(TFileDescriptor&& other) noexcept;
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;

  int Get() const { return FFd; }
  bool IsOpen() const { return FFd >= 0; }
  // Gives the descriptor up without closing it.
  int Release();
  // Closes now. False when close reports an error: written data may then be lost, which a
  // writer must hear of.
  bool Close();

private:
  int FFd = -1;
};
