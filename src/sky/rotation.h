// Sines of sums of multiples of a few angles, from the sine and cosine of
// each angle alone: a unit complex number cos x + i sin x turns sums of angles
// into products, so that a series of many terms in a few arguments costs a few
// trigonometric calls instead of one a term.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace yearevents::sky {

struct Rotation {
  double cos;
  double sin;
};

constexpr Rotation operator*(Rotation a, Rotation b) {
  return {a.cos * b.cos - a.sin * b.sin, a.sin * b.cos + a.cos * b.sin};
}

inline Rotation rotationBy(double radians) { return {std::cos(radians), std::sin(radians)}; }

// The rotations by n x for n = -most..most.
template <int most>
class Multiples {
 public:
  explicit Multiples(double radians) {
    const Rotation once = rotationBy(radians);
    Rotation power{1.0, 0.0};
    for (int n = 0; n <= most; ++n) {
      at(n) = power;
      at(-n) = {power.cos, -power.sin};
      power = power * once;
    }
  }
  [[nodiscard]] Rotation operator[](int n) const { return rotations_[slot(n)]; }

 private:
  // The place of n x in the table: n = -most is the first.
  static std::size_t slot(int n) {
    const int fromFirst = n + most;
    return static_cast<std::size_t>(fromFirst);
  }
  Rotation& at(int n) { return rotations_[slot(n)]; }
  std::array<Rotation, 2 * most + 1> rotations_{};
};

}  // namespace yearevents::sky
