// A year on the sky tools' command lines.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>

// Given an argument, stores the astronomical year it names (0 is 1 BC,
// within -100000..100000) and returns true; false for anything else.
inline bool parseYear(const char* text, std::int32_t& year) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < -100000 || value > 100000) return false;
  year = static_cast<std::int32_t>(value);
  return true;
}
