#pragma once
// A kind of popup, named by its maker: the builder that opens it declares its
// name once, at namespace scope, and opens it under that name and the id of
// what it is about. The names are known before any popup opens, so a popup
// shown tells its kind, and every kind the game makes can be listed.
#include <string>
#include <vector>

class PopupMaker {
 public:
  explicit PopupMaker(const char* name);

  const std::string& Name() const { return m_name; }
  // The id of a popup about nothing in particular (one at a time), about an
  // object, or about an object and a second one.
  std::string Id() const { return m_name; }
  std::string Id(long long object) const;
  std::string Id(long long object, long long second) const;

  // Every maker's name, in the order they were declared.
  static const std::vector<std::string>& Names();
  // The maker a popup's id was made by: the longest maker's name it begins
  // with ("" for an id no maker made, as a free popup's empty one).
  static std::string MakerOf(const std::string& popupID);

 private:
  std::string m_name;
};
