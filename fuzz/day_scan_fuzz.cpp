// The day scan of an arbitrary 32-bit year in both editions: every entry
// well formed, of that year, in calendar order, with a time of day between
// 0:00 and 24:00, and the moons alternating within the exact range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialogue/day_scan.h"
#include "report_check.h"

using namespace yearevents;

namespace {

struct Collected {
  std::vector<fuzzcheck::Entry> entries;
  console::Status write(std::string_view text) {
    entries.push_back(fuzzcheck::readEntry(text));
    fuzzcheck::require(text.empty(), "more than one entry in one write");
    return console::Status::Ok;
  }
};

template <Edition E>
void scanAndCheck(Year year) {
  Collected report;
  fuzzcheck::require(scanYear<E>(year, report) == console::Status::Ok, "scan failed");
  fuzzcheck::checkReport<E>(year, report.entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, 4);
  const auto year = static_cast<Year>(bits);
  scanAndCheck<Edition::Gregorian>(year);
  scanAndCheck<Edition::Julian>(year);
  return 0;
}
