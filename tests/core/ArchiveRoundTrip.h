#pragma once
// Writes an object into a text archive, as the save games do, and reads it back.
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <sstream>
#include <string>

template <class T>
std::string SaveToText(const T& object) {
  std::ostringstream out;
  {
    boost::archive::text_oarchive archive(out);
    archive << object;
  }
  return out.str();
}

template <class T>
void LoadFromText(const std::string& text, T& object) {
  std::istringstream in(text);
  boost::archive::text_iarchive archive(in);
  archive >> object;
}
