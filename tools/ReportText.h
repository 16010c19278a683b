#pragma once
// The text conventions the designer reports share: values right-aligned at
// fixed columns, names laid out four to a line, a quotient that may have no
// value, and how a report replaces its file.
#include <string>
#include <vector>

// Appends the value so that it ends at the column (counted in characters
// from the line's start); a value that does not fit follows at once.
void AppendAtColumn(std::string& line, const std::string& value, int column);
// A value of a table line and the column it ends at.
struct ReportCell {
  std::string value;
  int column = 0;
};
// The line's start followed by each cell at its column.
std::string ColumnsLine(std::string line, const std::vector<ReportCell>& cells);
// The names four to a line, ending at columns 30, 60, 90 and 120, each line
// with its "\n"; nothing for no names.
std::string NameGridText(const std::vector<std::string>& names);
// numerator / denominator in single precision with the decimals, or "-"
// when it has no finite value (a denominator of 0).
std::string QuotientText(float numerator, float denominator, int decimals);
// Replaces the report's file in the reports folder (made when missing) with
// the text and one "\n": written beside it and renamed over it, so a reader
// never sees half a report. A failure logs an "ERROR: " line naming the file
// and the reason, and leaves the old file as it was; false then.
bool WriteReportFile(const std::string& name, const std::string& text);
