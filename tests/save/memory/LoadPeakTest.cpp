// A save's file is read a piece at a time, so the memory of a load follows
// what the game keeps of the save, not the size of its file: the process
// that loads a save whose job has half a million applicants (the game keeps
// five) peaks within twice the memory of the process that loads the same
// save as the game makes it. Each load runs in a process of its own, a child
// of this one, whose peak resident memory (VmHWM) starts from what it holds
// when it begins.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "business/FirmM.h"
#include "business/StaffStack.h"
#include "save/SaveGame.h"
#include "tests/save/ChangedSave.h"

namespace {

constexpr int kCrowdedFirm = 4;
constexpr int kCrowdedJob = 30002;
constexpr std::size_t kManyApplicants = 500000;

// The save's "misc.txt" with `count` applicants on the firm's job.
std::string MiscWithApplicants(std::size_t count) {
  SavedObjects objects;
  const ArchiveResult read =
      LoadSavedObjects(ReadWholeFile(std::string(QM_SOURCE_DIR) + "/tests/fixtures/saves/YearOld/misc.txt"), objects);
  EXPECT_TRUE(read) << read.error;
  std::vector<StaffStack>& applicants = objects.a_firmM->m_applicants[kCrowdedFirm][kCrowdedJob];
  applicants.clear();
  for (std::size_t n = 0; n < count; ++n) {
    StaffStack applicant;
    applicant.a_charID = 930000;
    applicant.a_name = {"Wilhelmina", "Oosterbeek-Vandermolen"};
    applicant.a_ageMonths = 400;
    applicant.a_staffWage = 1800;
    for (int tag = 1101; tag <= 1108; ++tag) applicant.m_preferences[tag] = tag % 2 == 0 ? 1 : -2;
    applicants.push_back(applicant);
  }
  std::string text;
  EXPECT_TRUE(SaveInfoGen(SavedObjectsBundle(objects), text));
  return text;
}

// Writes "saves/<name>/misc.txt" with `count` applicants, a piece at a time:
// the save with one applicant, its count changed, and the text the second
// applicant adds repeated.
void WriteSaveWithApplicants(const std::string& name, std::size_t count) {
  WriteChangedYearOldSave(name, nullptr);
  const std::string one = MiscWithApplicants(1);
  const std::string two = MiscWithApplicants(2);
  std::size_t at = 0;
  while (at < one.size() && one[at] == two[at]) ++at;
  ASSERT_TRUE(at < one.size() && one[at] == '1' && two[at] == '2' && one[at + 1] == ' ') << "no count at " << at;
  std::size_t same = 0;
  while (same < one.size() - at - 1 && one[one.size() - 1 - same] == two[two.size() - 1 - same]) ++same;
  const std::string added = two.substr(one.size() - same, two.size() - one.size());
  std::ofstream out("saves/" + name + "/misc.txt", std::ios::binary | std::ios::trunc);
  out << one.substr(0, at) << count << one.substr(at + 1, one.size() - same - at - 1);
  for (std::size_t n = 1; n < count; ++n) out << added;
  out << one.substr(one.size() - same);
  ASSERT_TRUE(out.good());
}

struct ProcessLoad {
  bool loaded = false;
  std::size_t applicantsKept = 0;
  long long peakKilobytes = 0;
};

long long StatusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::string(key).size());
  }
  return -1;
}

// Loads the save in a child process and gives its peak resident memory.
ProcessLoad LoadInAProcessOfItsOwn(const std::string& name) {
  int channel[2];
  EXPECT_EQ(::pipe(channel), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // The peak from here on: what the child holds now and what the load adds.
    std::ofstream("/proc/self/clear_refs") << "5";
    std::unique_ptr<LoadedSave> loaded;
    const SaveOutcome outcome = LoadGameFolder(name, loaded);
    std::size_t kept = 0;
    if (outcome) kept = loaded->objects.a_firmM->m_applicants[kCrowdedFirm][kCrowdedJob].size();
    const std::string report = std::to_string(outcome ? 1 : 0) + " " + std::to_string(kept) + " " +
                               std::to_string(StatusKilobytes("VmHWM:")) + "\n";
    if (::write(channel[1], report.data(), report.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the loading process failed: " << status;
  ProcessLoad load;
  int loaded = 0;
  std::istringstream(report) >> loaded >> load.applicantsKept >> load.peakKilobytes;
  load.loaded = loaded == 1;
  return load;
}

class LoadPeakTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir.copyFromSource("data/version.txt"); }
  ScopedWorkDir m_dir;
};

TEST_F(LoadPeakTest, ASaveWithAListFarLongerThanTheGameKeepsLoadsInTheMemoryOfWhatItKeeps) {
  WriteSaveWithApplicants("AsTheGameMakesIt", FirmM::kMostApplicants);
  WriteSaveWithApplicants("HalfAMillionApplicants", kManyApplicants);
  const ProcessLoad usual = LoadInAProcessOfItsOwn("AsTheGameMakesIt");
  const ProcessLoad many = LoadInAProcessOfItsOwn("HalfAMillionApplicants");
  const auto bytes = boost::filesystem::file_size("saves/HalfAMillionApplicants/misc.txt");
  std::cout << "peak of the process loading the save as the game makes it: " << usual.peakKilobytes
            << " kB; with " << kManyApplicants << " applicants (" << bytes / 1024 << " kB): " << many.peakKilobytes
            << " kB\n";
  ASSERT_TRUE(usual.loaded);
  ASSERT_TRUE(many.loaded);
  EXPECT_EQ(many.applicantsKept, FirmM::kMostApplicants);
  ASSERT_GT(usual.peakKilobytes, 0);
  // Under the address sanitizer every freed block waits in a quarantine of
  // tens of megabytes before it is reused, so the peak measures the
  // quarantine, not the loader: the bound is the plain build's.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LE(many.peakKilobytes, 2 * usual.peakKilobytes);
#endif
}

}  // namespace
