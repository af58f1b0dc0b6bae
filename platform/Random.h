// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeded uniform random numbers: the same seed gives the same sequence.

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(double seed) = 0;
    // The next number r of the sequence, single precision, 0 <= r < 1 strictly.
    virtual float next() = 0;
};

class SeededRandom final : public RandomSource {
public:
    SeededRandom();
    void seed(double seed) override;
    float next() override;

private:
    unsigned long long state_;
};

} // namespace platform
