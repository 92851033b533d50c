#pragma once
// An external editor for tests: a shell script that writes each argument it gets on a line of
// its own into a record file, so a test sees exactly what reached the program.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TempConfig.h"

class TRecordingEditor {
public:
  explicit TRecordingEditor(const TTempFolder& folder)
      : FRecord(folder / "record.txt"), FScript(folder / "edit tool") {
    std::ofstream(FScript) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << FRecord << ".part'\n"
                           << "mv '" << FRecord << ".part' '" << FRecord << "'\n";
    std::filesystem::permissions(FScript, std::filesystem::perms::owner_all);
  }
  const std::string& Program() const { return FScript; }
  // The arguments of the start, waiting for it (at most 5 s); empty when none came.
  std::vector<std::string> Arguments() const {
    for (int i = 0; i < 500 && !std::filesystem::exists(FRecord); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(FRecord, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(FRecord);
    return lines;
  }
  bool Started() const { return std::filesystem::exists(FRecord); }

private:
  std::string FRecord;
  std::string FScript;
};
