#pragma once
// The "ERROR: " lines of a loaded save's records that the rules cannot hold.
// A save is outside input: a record that is plainly wrong (a count below
// one, a company that is not there, a month the game has not reached) is
// dropped or set right where it is found, and the game goes on. Each such
// record gets one line naming the save's file, the record and the key:
//
//   ERROR: saves/Name/misc.txt, MarketM lot 2 of company 12, key amt: price
//   -40 is not 0..4611686018427387904 cents, dropped
//
// (one line in the log).
//
// A badly damaged save could hold thousands of such records: the lines stop
// after a fixed number, and one last line says how many more were mended.
#include <string>
#include <utility>

class SavedRecordLog {
 public:
  explicit SavedRecordLog(std::string file) : m_file(std::move(file)) {}
  SavedRecordLog(const SavedRecordLog&) = delete;
  SavedRecordLog& operator=(const SavedRecordLog&) = delete;
  ~SavedRecordLog();

  // One mended record: what was wrong with the key's value and what was done.
  void Error(const std::string& record, const std::string& key, const std::string& what);
  // The records mended so far, logged or not.
  int Errors() const { return m_errors; }

  static constexpr int kMostLines = 100;

 private:
  std::string m_file;
  int m_errors = 0;
};
