// Sections: byte classes; one byte at a time; sixteen bytes at a time; choice.
#include "model/letters.h"

#include <array>

#include "model/constants.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZW_SSSE3 1
#endif

namespace zw {

namespace {

// --- Byte classes -------------------------------------------------------------
// What a byte is to the gatherer: 0..25 a letter index, or one of these.
constexpr std::uint8_t kFallsAway = kLetters;    // falls away
constexpr std::uint8_t kLeadI = kFallsAway + 1;  // 0xC4, which with 0xB1 makes ı
constexpr std::uint8_t kLeadS = kFallsAway + 2;  // 0xC5, which with 0xBF makes ſ

constexpr std::array<std::uint8_t, 256> kKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  kinds.fill(kFallsAway);
  for (std::uint8_t b = 0; b < kLetters; ++b) {
    kinds['A' + b] = b;
    kinds['a' + b] = b;
  }
  kinds[0xC4] = kLeadI;
  kinds[0xC5] = kLeadS;
  return kinds;
}();

// The class of `byte` after a lead byte of class `lead`: ı and ſ are their capitals.
std::uint8_t afterLeadByte(std::uint8_t lead, unsigned char byte, std::uint8_t kind) {
  if (lead == kLeadI && byte == 0xB1) return 'I' - 'A';
  if (lead == kLeadS && byte == 0xBF) return 'S' - 'A';
  return kind;
}

// --- One byte at a time ---------------------------------------------------------

std::size_t byteByByte(const unsigned char* text, std::size_t n, std::uint8_t* out, std::uint8_t& leadByte) {
  std::uint8_t* z = out;
  std::uint8_t lead = leadByte;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t kind = kKinds[text[i]];
    if (lead != 0) [[unlikely]] {
      kind = afterLeadByte(lead, text[i], kind);
      lead = 0;
    }
    // Written whatever the byte is and kept only for a letter: in running text
    // letters and the rest alternate too irregularly for a branch to guess.
    *z = kind;
    z += kind < kLetters;
    if (kind > kFallsAway) lead = kind;
  }
  leadByte = lead;
  return static_cast<std::size_t>(z - out);
}

// --- Sixteen bytes at a time ------------------------------------------------------
// The letters of a block are found at once and moved to the front of each half
// by one byte shuffle, its pattern looked up by the half's 8-bit letter mask.
// Blocks that hold a lead byte of ı or ſ, or follow one, go one byte at a time.
#ifdef ZW_SSSE3

struct PackPatterns {
  std::array<std::uint64_t, 256> pattern{};  // byte k: the place of the k-th letter of the half
  std::array<std::uint8_t, 256> count{};
};

constexpr PackPatterns kPack = [] {
  PackPatterns p;
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned k = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (mask >> bit & 1u) p.pattern[mask] |= std::uint64_t{bit} << (8 * k++);
    }
    p.count[mask] = static_cast<std::uint8_t>(k);
  }
  return p;
}();

__attribute__((target("ssse3"))) std::size_t sixteenAtATime(const unsigned char* text, std::size_t n, std::uint8_t* out,
                                                            std::uint8_t& leadByte) {
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const __m128i a = _mm_set1_epi8('a');
  const __m128i z = _mm_set1_epi8(kLetters - 1);
  const __m128i leadI = _mm_set1_epi8(static_cast<char>(0xC4));
  const __m128i leadS = _mm_set1_epi8(static_cast<char>(0xC5));
  const __m128i upperHalf = _mm_set_epi64x(0x0808080808080808, 0);
  std::uint8_t* outStart = out;
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i lead = _mm_or_si128(_mm_cmpeq_epi8(block, leadI), _mm_cmpeq_epi8(block, leadS));
    if (leadByte != 0 || _mm_movemask_epi8(lead) != 0) [[unlikely]] {
      out += byteByByte(text + i, 16, out, leadByte);
      continue;
    }
    // (byte | 0x20) - 'a' is 0..25 for A..Z and a..z alike, and above 25 for every other byte.
    const __m128i index = _mm_sub_epi8(_mm_or_si128(block, caseBit), a);
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(index, z), index);
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(letter));
    const unsigned low = mask & 0xFF, high = mask >> 8;
    const __m128i pattern = _mm_add_epi8(
        _mm_set_epi64x(static_cast<long long>(kPack.pattern[high]), static_cast<long long>(kPack.pattern[low])),
        upperHalf);
    const __m128i packed = _mm_shuffle_epi8(index, pattern);
    // Eight bytes are stored for each half and the count moves on by its letters;
    // the stores end at most 16 bytes after this block's first letter place.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
    out += kPack.count[low];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(packed, packed));
    out += kPack.count[high];
  }
  out += byteByByte(text + i, n - i, out, leadByte);
  return static_cast<std::size_t>(out - outStart);
}

#endif

// --- Choice -------------------------------------------------------------------------

using Gatherer = std::size_t (*)(const unsigned char*, std::size_t, std::uint8_t*, std::uint8_t&);

Gatherer chooseGatherer() {
#ifdef ZW_SSSE3
  if (__builtin_cpu_supports("ssse3")) return sixteenAtATime;
#endif
  return byteByByte;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint8_t kind = kKinds[static_cast<unsigned char>(text[i])];
    if (kind > kFallsAway && i + 1 < text.size()) {
      const std::uint8_t second = afterLeadByte(kind, static_cast<unsigned char>(text[i + 1]), kFallsAway);
      if (second != kFallsAway) {
        kind = second;
        ++i;
      }
    }
    upper.push_back(kind < kLetters ? static_cast<char>('A' + kind) : text[i]);
  }
  return upper;
}

std::size_t gatherLetters(std::string_view text, std::uint8_t* out, std::uint8_t& leadByte) {
  static const Gatherer gatherer = chooseGatherer();
  return gatherer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, leadByte);
}

}  // namespace zw
