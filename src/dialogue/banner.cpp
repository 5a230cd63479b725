#include "dialogue/banner.h"

namespace yearevents {

bool bannerIntact(const BannerTexts& guarded, std::uint32_t releasedSum) {
  std::uint32_t sum = bannerSumStart;
  for (const std::string_view text : guarded) {
    const volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
      sum = bannerSumStep(sum, static_cast<unsigned char>(bytes[i]));
    sum = bannerSumStep(sum, 0);
  }
  return sum == releasedSum;
}

}  // namespace yearevents
