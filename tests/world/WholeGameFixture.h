#pragma once
// The real program, headless, on a copy of the shipped content in the test's
// own folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/core/DataStoreFixture.h"

class WholeGameTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("art");
    CopySourceTree("extraData");
    boost::filesystem::remove("data/options.xml");
  }
  // Runs the program for the frames with the extra environment; its exit
  // status, -1 when it did not exit.
  int Run(int frames, const std::string& environment) {
    const std::string command = "cd '" + m_dir.path().string() + "' && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=7 " +
                                environment + " QUILLMARSH_FRAMES=" + std::to_string(frames) + " '" + QM_GAME_BINARY +
                                "' > console.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
