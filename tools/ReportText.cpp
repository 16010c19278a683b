// The designer reports' shared text conventions and file writing.
#include "tools/ReportText.h"

#include <boost/filesystem.hpp>
#include <cmath>
#include <fstream>

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "tools/DataStatsM.h"

namespace {

constexpr int kNameGridStep = 30;
// After a name ending past this column the line is full.
constexpr int kNameGridLastStart = 90;

void LogReportNotWritten(const std::string& path, const std::string& reason) {
  DebugLog("ERROR: Report not written, " + path + ": " + reason);
}

// True when the file is a regular file holding exactly the content.
bool FileHolds(const std::string& path, const std::string& content) {
  boost::system::error_code error;
  if (!boost::filesystem::is_regular_file(path, error)) return false;
  if (boost::filesystem::file_size(path, error) != content.size() || error) return false;
  std::ifstream in(path, std::ios::binary);
  std::string held(content.size(), '\0');
  in.read(held.data(), static_cast<std::streamsize>(held.size()));
  return in && held == content;
}

}  // namespace

void AppendAtColumn(std::string& line, const std::string& value, int column) {
  line = PadTextToWidthWith(line, value, " ", column);
}

std::string ColumnsLine(std::string line, const std::vector<ReportCell>& cells) {
  for (const ReportCell& cell : cells) AppendAtColumn(line, cell.value, cell.column);
  return line;
}

std::string NameGridText(const std::vector<std::string>& names) {
  std::string block;
  std::string line;
  int column = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    column += kNameGridStep;
    AppendAtColumn(line, names[i], column);
    if (column > kNameGridLastStart || i + 1 == names.size()) {
      block += line + "\n";
      line.clear();
      column = 0;
    }
  }
  return block;
}

std::string QuotientText(float numerator, float denominator, int decimals) {
  if (denominator == 0.0f) return "-";
  const float quotient = numerator / denominator;
  return std::isfinite(quotient) ? FloatToString(quotient, decimals) : "-";
}

bool WriteReportFile(const std::string& name, const std::string& text) {
  namespace fs = boost::filesystem;
  const std::string path = std::string(kReportsFolder) + name;
  boost::system::error_code error;
  fs::create_directories(kReportsFolder, error);
  if (error) {
    LogReportNotWritten(path, error.message());
    return false;
  }
  // Most set-ups read the same data as the one before: a report that would
  // not change is left alone, which spares the disk seven files each time.
  const std::string content = text + "\n";
  if (FileHolds(path, content)) return true;
  // Written beside the report and renamed over it: a reader sees the old
  // report or the new one, never a part. Nothing is synced to the disk: the
  // next set-up puts right a report a crash lost.
  const std::string temporary = TemporaryPathFor(path, ".writing");
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) {
    fs::remove(temporary, error);
    LogReportNotWritten(path, "cannot write " + temporary);
    return false;
  }
  fs::rename(temporary, path, error);
  if (error) {
    const std::string reason = error.message();
    fs::remove(temporary, error);
    LogReportNotWritten(path, reason);
    return false;
  }
  return true;
}
