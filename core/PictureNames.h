#pragma once
// The picture names the data gives: every key of a record's "image" section,
// a passion goal's outcome icons and a tutorial stage's highlight. Each is a
// name of the texture registry; one without a picture shows the blank hexagon,
// and the check below says so once, when the data is read, rather than the
// player meeting blanks.
#include <string>
#include <vector>

class ArtFolderScanner;
class XMLSheets;

struct PictureUse {
  std::string file;     // the sheet the record was read from
  std::string kind;     // the record's element name
  int id = 0;
  std::string section;  // "image", "goal1outcome2", "thisStage"
  std::string key;      // "icon", "tutIcon", "HLImage", ...
  std::string name;     // the picture name, as the game reads it
};

// Every picture name of every record, read through the record readers the
// game uses. Empty names and the blank's own names are left out: a record
// without a picture is shown blank on purpose.
std::vector<PictureUse> ListPictureUses(const XMLSheets& sheets);

// Logs one "ERROR: " line for each name that has no picture, naming the
// picture file, the sheet, the record and its key; returns how many.
int ReportMissingPictures(const XMLSheets& sheets, const ArtFolderScanner& art);
