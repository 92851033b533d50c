/*
 * Picks the device numbers of kernel-made file systems out of a mount table.
 * MountedPseudoFileSystemDevices reads this process's table and passes it as text to
 * PseudoFileSystemDevices, which filters its lines by type.
 */
#include "PseudoFileSystems.h"

#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

bool IsPseudoFileSystemType(const std::string& type) {
  static const std::set<std::string> pseudo = {
      "proc",     "sysfs",      "devpts", "devtmpfs", "mqueue",      "debugfs",
      "tracefs",  "securityfs", "pstore", "bpf",      "autofs",      "fusectl",
      "configfs", "hugetlbfs",  "binfmt_misc", "nsfs", "efivarfs",   "rpc_pipefs"};
  // The prefix test takes in both "cgroup" and "cgroup2".
  return pseudo.count(type) != 0 || type.rfind("cgroup", 0) == 0;
}

std::vector<dev_t> PseudoFileSystemDevices(const std::string& mountInfo) {
  // A line: id parent major:minor root mount-point options [optional fields] - type source ...
  std::vector<dev_t> devices;
  std::istringstream lines(mountInfo);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, field;
    if (!(fields >> id >> parent >> device)) continue;
    // The number of optional fields varies, so the type is found as the word after the lone "-".
    // Without one the next read fails and the line is skipped.
    while (fields >> field && field != "-") {}
    std::string type;
    if (!(fields >> type) || !IsPseudoFileSystemType(type)) continue;
    unsigned major = 0, minor = 0;
    // A device mounted in several places is added once for each mount.
    if (std::sscanf(device.c_str(), "%u:%u", &major, &minor) == 2)
      devices.push_back(makedev(major, minor));
  }
  return devices;
}

std::vector<dev_t> MountedPseudoFileSystemDevices() {
  std::ifstream file("/proc/self/mountinfo", std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return PseudoFileSystemDevices(table);
}
