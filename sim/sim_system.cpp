#include "sim/sim_system.h"

#include <cstdio>

namespace zindle::sim {
namespace {

// Windows-1252 from 0x80 to 0x9F, where it differs from Latin-1; 0 where it has no character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string Utf8(char16_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

SimSystem::~SimSystem() {
  if (session_.holder == &ui_) session_.holder = nullptr;
  const auto folder = folders_.holders.find(programFolder_);
  if (folder != folders_.holders.end() && folder->second == &ui_) folders_.holders.erase(folder);
}

bool SimSystem::ClaimOnlyInstance() {
  if (session_.holder != nullptr && session_.holder != &ui_) return false;
  const auto folder = folders_.holders.find(programFolder_);
  if (folder != folders_.holders.end() && folder->second != &ui_) return false;
  session_.holder = &ui_;
  folders_.holders[programFolder_] = &ui_;
  return true;
}

void SimSystem::ShowOtherInstance() {
  if (session_.holder != nullptr && session_.holder != &ui_) session_.holder->BringToFront();
}

std::string SimSystem::CodePageChar(unsigned char code) {
  if (code < 0x80 || code >= 0xA0) return Utf8(code);  // ASCII, and Latin-1 above 0x9F
  const char16_t c = kWindows1252High[code - 0x80];
  return Utf8(c == 0 ? u'\uFFFD' : c);
}

std::string SimSystem::FormatNumber(double value, int decimals, bool grouping) {
  // English regional settings: "," groups thousands, "." is the decimal point.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  if (!grouping) return s;
  std::size_t start = (s[0] == '-') ? 1 : 0;
  std::size_t point = s.find('.');
  if (point == std::string::npos) point = s.size();
  for (std::size_t i = point; i > start + 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

}  // namespace zindle::sim
