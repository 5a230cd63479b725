// Signed 32-bit arithmetic that wraps around like the hardware does.
//
// The calendar's sums are exact over the years it is meant for; far outside
// them the day numbers no longer fit in 32 bits and are allowed to wrap
// (two's complement), never to overflow as signed arithmetic would.
#pragma once

#include <cstdint>

namespace yearevents {

constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace yearevents
