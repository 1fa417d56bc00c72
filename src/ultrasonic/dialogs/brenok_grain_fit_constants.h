// brenok: the rounded constants of the grain-size fit, shared by the
// attenuation curves and the grain-size estimation so both give the same
// numbers.
#pragma once

namespace brenok {

inline constexpr double kTwoPi = 6.28318;    // 2 pi as the grain-size fit has always used it
inline constexpr double kDbPerNeper = 8.68;  // dB to Np

}  // namespace brenok
