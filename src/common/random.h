// The program's one uniform random source: single-precision numbers in [0, 1), never 1.0.
#pragma once

#include <cstdint>
#include <random>

namespace zindle {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // 24 random bits scaled into [0, 1): exactly representable as a float.
  float Next() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace zindle
