// The program's one uniform random source: single-precision numbers in [0, 1), never 1.0.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace zindle {

class Random {
 public:
  // The largest number the source gives: 1 - 2^-24.
  static constexpr float kLargest = 16777215.0f / 16777216.0f;

  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // 24 random bits scaled into [0, 1): exactly representable as a float.
  float Next() {
    if (!scripted_.empty()) {
      const float r = scripted_.front();
      scripted_.pop_front();
      return r;
    }
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
  }
  // Tests: the next numbers drawn are these, in order, before the generator's own.
  void Script(std::initializer_list<float> numbers) {
    scripted_.insert(scripted_.end(), numbers.begin(), numbers.end());
  }

 private:
  std::mt19937 engine_;
  std::deque<float> scripted_;
};

}  // namespace zindle
