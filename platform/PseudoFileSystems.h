#pragma once
// Pseudo file systems (proc, sysfs, devtmpfs, cgroup and the like) hold the kernel's own
// trees, no sources: the folder chooser lists none of them and a scan does not enter them.
// tmpfs and overlay are real file systems.
#include <sys/types.h>

#include <string>
#include <vector>

bool IsPseudoFileSystemType(const std::string& type);

// The devices of the pseudo file systems mounted, from a /proc/self/mountinfo text.
std::vector<dev_t> PseudoFileSystemDevices(const std::string& mountInfo);
// The same for the mounts this process sees now (none when the table cannot be read).
std::vector<dev_t> MountedPseudoFileSystemDevices();
