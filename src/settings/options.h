// The option record: 1024 one-byte codes, the nine options at their fixed slots with their load
// rules and defaults, the rest scale, and the texts by which option values are shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/enum_table.h"

namespace zindle {

enum class Option {
  Speed,
  Frequency,
  Duration,
  ThinkTime,
  WordLength,
  LibraryPercent,
  IgnoreBlue,
  StartWith,
  DelayStart,
};
constexpr int kOptionCount = 9;
constexpr int kOptionCodeCount = 1024;

struct OptionSpec {
  Option option;
  std::string_view name;  // e.g. "Think Time"
  int slot;               // position 1 to 1024
  // Load rule: a code below `low` or above `high` becomes `replacement`.
  int low, high, replacement;
  int editMin, editMax;  // the slider's range in the option editor
  std::string_view captionPrefix;
};

// In load order: Speed, Frequency, Duration, Think Time, Word Length, Library Percent,
// Ignore Blue, Start with, Delay Start. The replacement is also the default.
inline constexpr std::array<OptionSpec, kOptionCount> kOptions{{
    {Option::Speed, "Speed", 932, 0, 100, 0, 0, 100, "Speed  "},
    {Option::Frequency, "Frequency", 85, 0, 100, 0, 0, 100, "Frequency  "},
    {Option::Duration, "Duration", 280, 0, 100, 0, 0, 100, "Duration  "},
    {Option::ThinkTime, "Think Time", 140, 1, 100, 100, 1, 100, "Think Time  "},
    {Option::WordLength, "Word Length", 141, 2, 10, 10, 2, 10, "Word Length  "},
    {Option::LibraryPercent, "Library Percent", 430, 1, 100, 100, 1, 100, "Library Percent  "},
    {Option::IgnoreBlue, "Ignore Blue", 434, 0, 1, 1, 0, 1, ""},
    {Option::StartWith, "Start with", 504, 0, 100, 0, 0, 26, "Starts with:  "},
    {Option::DelayStart, "Delay Start", 869, 1, 55, 10, 1, 55, ""},
}};
static_assert(RowsFollowEnum(kOptions, &OptionSpec::option, kOptionCount),
              "the rows of kOptions follow Option");

constexpr const OptionSpec& SpecOf(Option o) {
  return kOptions[static_cast<int>(o)];
}

class OptionCodes {
 public:
  OptionCodes() { codes_.fill(255); }
  // The code at a position from 1 to 1024.
  std::uint8_t At(int position) const { return codes_[static_cast<std::size_t>(position - 1)]; }
  void SetAt(int position, std::uint8_t code) {
    codes_[static_cast<std::size_t>(position - 1)] = code;
  }
  std::uint8_t Code(Option o) const { return At(SpecOf(o).slot); }
  void Store(Option o, std::uint8_t code) { SetAt(SpecOf(o).slot, code); }
  const std::array<std::uint8_t, kOptionCodeCount>& Bytes() const { return codes_; }
  std::array<std::uint8_t, kOptionCodeCount>& Bytes() { return codes_; }
  // Applies every option's load rule in load order.
  void BringIntoRange();

 private:
  std::array<std::uint8_t, kOptionCodeCount> codes_;
};

// Seconds of rest for a Frequency or Duration code: the sum of 1.0535^1 to 1.0535^code in single
// precision, rounded down, with 3592 shown as 3599.
std::int32_t RestScale(std::int32_t code);

// The character that a byte stands for in the user's single-byte code page, as UTF-8.
using CodePageConverter = std::function<std::string(unsigned char)>;

// The text of an option's value: digits, a clock text, "Any" or a character. A "Start with" code
// shows the character of code + 64 in the user's code page: a letter for 1 to 26, and for codes
// beyond Z (27 to 100, from a settings file) whatever that code page has there.
std::string OptionValueText(Option option, int code, const CodePageConverter& codePage);
// The caption of an option's menu command: its prefix and its value text.
std::string OptionCaption(Option option, int code, const CodePageConverter& codePage);

}  // namespace zindle
