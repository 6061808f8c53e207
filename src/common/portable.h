// What in the core depends on the compiler, the processor or the operating system: the one place
// in src/ with conditionals on them. Each construct has a plain fallback in standard C++, so the
// core builds with any C++20 compiler (MSVC included); the rest of src/ uses only these.
#pragma once

#include <cstdint>
#include <filesystem>

// GCC and clang (MinGW's g++ too) on 64-bit x86: the compilers whose attributes, pragmas and
// builtins are used below.
#if defined(__GNUC__) && defined(__x86_64__)
#define ZINDLE_GNU_X86_64 1
#else
#define ZINDLE_GNU_X86_64 0
#endif

// SSE2 intrinsics come with every x86-64 processor: GCC and clang say so with __SSE2__, MSVC for
// x64 with _M_X64. Other processors compare one pixel at a time.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZINDLE_SSE2 1
#else
#define ZINDLE_SSE2 0
#endif

// ZINDLE_ALWAYS_INLINE: the function is inlined wherever it is called, even where the compiler
// would judge it too big. Letter matching calls its template search from two copies of one loop
// (see ZINDLE_TARGET_POPCNT), each of which must get the search's body to compile it its own way.
// An ordinary inline for compilers other than GCC and clang.
#if defined(__GNUC__)
#define ZINDLE_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define ZINDLE_ALWAYS_INLINE inline
#endif

// ZINDLE_UNROLL(n) before a loop of n rounds: the loop is unrolled, so that values computed from
// its counter become constants. GCC and clang only; elsewhere the loop is left to the compiler.
#if defined(__GNUC__)
#define ZINDLE_PRAGMA(text) _Pragma(#text)
#define ZINDLE_UNROLL(n) ZINDLE_PRAGMA(GCC unroll n)
#else
#define ZINDLE_UNROLL(n)
#endif

// ZINDLE_TARGET_POPCNT before a function: it is compiled for processors with a population count
// instruction, which the rest of the program may not assume; call it only when
// ProcessorHasPopcnt(). Without it every std::popcount of 64 bits is a library call. GCC and clang
// on x86-64 only; elsewhere the function is compiled like any other.
#if ZINDLE_GNU_X86_64
#define ZINDLE_TARGET_POPCNT [[gnu::target("popcnt")]]
#else
#define ZINDLE_TARGET_POPCNT
#endif

namespace zindle {

// Whether functions marked ZINDLE_TARGET_POPCNT were compiled for the popcount instruction and the
// processor running them has it. False where the mark does nothing, so nothing is gained there.
inline bool ProcessorHasPopcnt() {
#if ZINDLE_GNU_X86_64
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

// How many pixels EqualColourBits compares.
inline constexpr int kEqualColourWidth = 18;

// The pixels among pixels[0] to pixels[17] that are exactly `colour`: pixel i as bit i, the bits
// above 17 clear. With SSE2 sixteen pixels are compared four at a time and the last two on their
// own; elsewhere one at a time. Reads exactly the 18 pixels.
inline std::uint64_t EqualColourBits(const std::uint32_t* pixels, std::uint32_t colour) {
#if ZINDLE_SSE2
  // Each comparison of four gives four 32-bit lanes of all ones or all zeros; packing narrows the
  // sixteen lanes to sixteen bytes, and the byte mask takes one bit of each.
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
  auto same = [&](int i) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)), wanted);
  };
  const __m128i lo = _mm_packs_epi32(same(0), same(4));
  const __m128i hi = _mm_packs_epi32(same(8), same(12));
  std::uint64_t bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(lo, hi)));
  bits |= std::uint64_t{pixels[16] == colour} << 16;
  bits |= std::uint64_t{pixels[17] == colour} << 17;
  return bits;
#else
  std::uint64_t bits = 0;
  for (int i = 0; i < kEqualColourWidth; ++i) bits |= std::uint64_t{pixels[i] == colour} << i;
  return bits;
#endif
}

// Creates an empty file at `path` only when nothing of that name exists, in one step of the
// system's (exclusive creation), so that the file is the caller's alone however many writers, in
// this program or another, pick the same name at once. True when it was created and closed. POSIX
// open with O_EXCL; on Windows _wopen with _O_EXCL, whose wide path takes any folder name.
bool CreateNewEmptyFile(const std::filesystem::path& path);

}  // namespace zindle
