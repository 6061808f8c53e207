#include "play/word_library.h"

#include <algorithm>
#include <utility>

#include "common/numeric.h"
#include "data/word_list.h"

namespace zindle {

namespace {

constexpr int kLastSection = 26;
// Events run at a letter's 1st, 5001st, 10001st ... word, so a long letter keeps the window alive.
constexpr std::int32_t kPumpEvery = 5000;

bool OnHeap(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* self = reinterpret_cast<const unsigned char*>(&s);
  return p < self || p >= self + sizeof s;
}

}  // namespace

std::size_t WordLibrary::MemoryBytes() const {
  std::size_t bytes = sizeof *this;
  for (const std::string& e : entries)
    if (OnHeap(e)) bytes += e.capacity() + 1;
  return bytes;
}

LetterQuotas ComputeLetterQuotas(int percent, const std::array<std::int32_t, 26>& counts) {
  LetterQuotas quotas{};
  const double share = percent / 100.0;  // first the quotient, then the product
  for (int i = 1; i <= 26; ++i) quotas[i] = RoundHalfEven(counts[i - 1] * share);
  return quotas;
}

std::string JoinPackedWordList() {
  const auto pieces = PackedWordListPieces();
  std::size_t length = 0;
  for (std::string_view piece : pieces) length += piece.size();
  std::string text;
  text.reserve(length);
  for (std::string_view piece : pieces) text += piece;
  return text;
}

LibraryDecoder::LibraryDecoder(std::string_view packed, const LetterQuotas& quotas,
                               WordLibrary& library, std::function<void(int section)> opened)
    : packed_(packed), quotas_(quotas), library_(library), opened_(std::move(opened)) {
  word_.reserve(16);
  entry_.reserve(256 * 1024);
}

void LibraryDecoder::Take() {
  entry_ += word_;
  entry_ += ' ';
  ++taken_;
  if (section_ >= 1) ++total_;
}

bool LibraryDecoder::Step() {
  for (; pos_ < packed_.size() && !ended_; ++pos_) {
    const char c = packed_[pos_];
    if (c >= 'A' && c <= 'Z') {
      word_ += c;
    } else if (c >= '1' && c <= '9') {
      Take();
      const bool pause = taken_ % kPumpEvery == 1;
      if (taken_ >= quotas_[section_]) {
        // The rest of the section, the shared beginning of the next word included, is left out.
        cut_ = true;
        pos_ = packed_.find('0', pos_ + 1);
        if (pos_ == std::string_view::npos) {
          ended_ = true;
          return !pause;
        }
        --pos_;  // the next character handled is that "0"
      } else {
        word_.resize(std::min<std::size_t>(static_cast<std::size_t>(c - '0'), word_.size()));
      }
      if (pause) {
        ++pos_;
        return false;
      }
    } else if (c == '0') {
      if (section_ >= 1 && !cut_) Take();
      // A copy sized to its text: the shared buffer keeps its room for the next letter.
      library_.entries[section_] = section_ == 0 ? std::string("  ") : std::string(entry_);
      word_.clear();
      entry_.clear();
      entry_ += ' ';
      ++section_;
      taken_ = 0;
      cut_ = false;
      if (opened_) opened_(section_);
      if (section_ > kLastSection) ended_ = true;
    }
  }
  ended_ = true;
  return true;
}

std::int32_t DecodeWordLibrary(std::string_view packed, const LetterQuotas& quotas,
                               WordLibrary& library, const DecodeProgress& progress) {
  LibraryDecoder decoder(packed, quotas, library, progress.opened);
  while (!decoder.Step())
    if (progress.pump) progress.pump();
  return decoder.Total();
}

}  // namespace zindle
