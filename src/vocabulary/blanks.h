// Typed text: what counts as blank, and names typed in any case.
#pragma once

#include <cstddef>
#include <string_view>

namespace yearevents {

// Blanks, control characters and line ends: the bytes 0 to 32, which end a
// typed number's text and may stand around it.
constexpr bool isBlank(unsigned char byte) { return byte <= 32; }

// Whether a name as typed is a name written in lower case, in any case of
// its ASCII letters ("Rome", "ODEH").
constexpr bool typedAsName(std::string_view typed, std::string_view name) {
  if (typed.size() != name.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != name[i]) return false;
  }
  return true;
}
static_assert(typedAsName("OdeH", "odeh") && !typedAsName("ode", "odeh"));

}  // namespace yearevents
