/*
 * Logs the first kMostLines mended records and, on destruction, one summary line for the rest.
 */
#include "core/SavedRecordLog.h"

#include "core/DebugLog.h"

SavedRecordLog::~SavedRecordLog() {
  if (m_errors > kMostLines) {
    DebugLog("ERROR: " + m_file + ": " + std::to_string(m_errors - kMostLines) +
             " more records mended as the lines above say, not each logged");
  }
}

void SavedRecordLog::Error(const std::string& record, const std::string& key, const std::string& what) {
  // The count grows even when the line is skipped.
  if (++m_errors > kMostLines) return;
  DebugLog("ERROR: " + m_file + ", " + record + ", key " + key + ": " + what);
}
