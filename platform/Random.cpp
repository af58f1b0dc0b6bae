// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Random.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// SplitMix64: a 64-bit counter passed through a strong mixer. Small, fast, and every
// seed gives a full-period sequence of its own.
constexpr std::uint64_t Increment = 0x9E3779B97F4A7C15ULL;

std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A float holds 24 significant bits, so the top 24 bits of a draw scaled by 2^-24 are
// exact and at most 1 - 2^-24: the result can never round up to 1.
constexpr int FloatBits = 24;
constexpr float FloatScale = 1.0f / static_cast<float>(1u << FloatBits);

} // namespace

SeededRandom::SeededRandom()
    : state_(0)
{
    seed(0.0);
}

void SeededRandom::seed(double seed)
{
    // The bit pattern keeps every seed apart, fractions included; adding 0.0 folds -0
    // into 0 so that equal seeds give equal sequences. The mix spreads the nearby seeds
    // 0..59 across the whole state.
    // (memcpy rather than std::bit_cast, which the browser's C++ library lacks.)
    const double folded = seed + 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &folded, sizeof bits);
    state_ = mix(bits);
}

float SeededRandom::next()
{
    state_ += Increment;
    const std::uint64_t bits = mix(state_);
    return static_cast<float>(bits >> (64 - FloatBits)) * FloatScale;
}

} // namespace platform
