// The tests' reference tables (tests/data): tab-separated rows, lines that
// begin with '#' (their sources) and empty lines left out; and the largest
// difference from such a table, with where it was seen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace yearevents::support {

enum class HeaderLine { None, Skipped };

// Given a file name in tests/data, returns its rows, split at tabs; with
// HeaderLine::Skipped the first row (the columns' names) is left out.
inline std::vector<std::vector<std::string>> readDataRows(const std::string& name,
                                                          HeaderLine header = HeaderLine::None) {
  std::ifstream in(std::string(YEAREVENTS_SKY_DATA_DIR) + "/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<std::string>> rows;
  bool skip = header == HeaderLine::Skipped;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (skip) {
      skip = false;
      continue;
    }
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// The largest absolute difference seen and where, for the failure messages;
// a NaN counts as the largest of all.
struct Largest {
  double value = 0;
  std::string where;
  void see(double x, const std::string& at) {
    if (!(std::abs(x) <= value)) {
      value = std::abs(x);
      where = at;
    }
  }
};

}  // namespace yearevents::support
