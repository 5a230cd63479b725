// Reading the typed year: one whole number, decimal or "$" hexadecimal,
// with an optional sign, within signed 32 bits.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/calendar.h"
#include "console/console.h"

namespace yearevents {

// The number's text in a typed line: the run of characters above code 32
// after any leading blanks and control characters, whatever its length.
// Empty when the line holds nothing but blanks.
std::string_view numberRun(std::string_view line);

// Given a number's text, returns its value, or nothing when it is not an
// optional "+" or "-" followed by decimal digits (-2147483648..2147483647) or
// by "$" and at most 32 significant bits of hexadecimal digits, read as the
// bit pattern of a signed 32-bit number ("-" negates it, wrapping). Leading
// zeros never change the value.
std::optional<Year> parseYear(std::string_view run);

// Whether a line that was cut (it ran on beyond the bytes kept, with more
// than blanks) was cut inside the number or the blanks before it: then the
// line's number is not known.
bool cutThroughNumber(const console::InputLine& line);

enum class YearEntry { Read, NotANumber, ConsoleEnded };

// Reads typed lines until one holds a number's text (blank lines are passed
// over without a new prompt) and parses it; the rest of that line is dropped.
// A line cut through its number is not a number. On ConsoleEnded, `status`
// tells why the console gave no line.
YearEntry readYear(console::Console& console, Year& year, console::Status& status);

}  // namespace yearevents
