#pragma once
// The help tests' fixture: a temporary configuration folder, no default collection unless a
// test sets one, and the collections built for the tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TempConfig.h"

class HelpTest : public ::testing::Test {
protected:
  void SetUp() override { setenv("TARNWICK_DEFAULT_HELP", "", 1); }
  void TearDown() override { unsetenv("TARNWICK_DEFAULT_HELP"); }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempConfig Config;
};
