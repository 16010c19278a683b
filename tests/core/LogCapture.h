#pragma once
// Test fixture for core code that logs: a fresh working folder (the log file
// lands there) and the console lines collected in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "tests/support/TempDir.h"

class LogCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
  }
  void TearDown() override { engine::setLogSink(nullptr); }

  // The lines logged since the last call, and forget them.
  std::vector<std::string> TakeLines() {
    std::vector<std::string> lines;
    lines.swap(m_lines);
    return lines;
  }

  ScopedWorkDir m_dir;
  std::vector<std::string> m_lines;
};
