// Sections: byte classes; one byte at a time; sixteen bytes at a time; choice.
#include "model/buchstaben.h"

#include <array>

#include "model/konstanten.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZW_SSSE3 1
#endif

namespace zw {

namespace {

// --- Byte classes -------------------------------------------------------------
// What a byte is to the gatherer: 0..25 a letter index, or one of these.
constexpr std::uint8_t kWeg = kBuchstaben;  // falls away
constexpr std::uint8_t kVorI = kWeg + 1;    // 0xC4, which with 0xB1 makes ı
constexpr std::uint8_t kVorS = kWeg + 2;    // 0xC5, which with 0xBF makes ſ

constexpr std::array<std::uint8_t, 256> kKlassen = [] {
  std::array<std::uint8_t, 256> klassen{};
  klassen.fill(kWeg);
  for (std::uint8_t b = 0; b < kBuchstaben; ++b) {
    klassen['A' + b] = b;
    klassen['a' + b] = b;
  }
  klassen[0xC4] = kVorI;
  klassen[0xC5] = kVorS;
  return klassen;
}();

// The class of `byte` after a lead byte of class `vor`: ı and ſ are their capitals.
std::uint8_t nachVorbyte(std::uint8_t vor, unsigned char byte, std::uint8_t klasse) {
  if (vor == kVorI && byte == 0xB1) return 'I' - 'A';
  if (vor == kVorS && byte == 0xBF) return 'S' - 'A';
  return klasse;
}

// --- One byte at a time ---------------------------------------------------------

std::size_t einzeln(const unsigned char* text, std::size_t n, std::uint8_t* ziel, std::uint8_t& vorbyte) {
  std::uint8_t* z = ziel;
  std::uint8_t vor = vorbyte;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t klasse = kKlassen[text[i]];
    if (vor != 0) [[unlikely]] {
      klasse = nachVorbyte(vor, text[i], klasse);
      vor = 0;
    }
    // Written whatever the byte is and kept only for a letter: in running text
    // letters and the rest alternate too irregularly for a branch to guess.
    *z = klasse;
    z += klasse < kBuchstaben;
    if (klasse > kWeg) vor = klasse;
  }
  vorbyte = vor;
  return static_cast<std::size_t>(z - ziel);
}

// --- Sixteen bytes at a time ------------------------------------------------------
// The letters of a block are found at once and moved to the front of each half
// by one byte shuffle, its pattern looked up by the half's 8-bit letter mask.
// Blocks that hold a lead byte of ı or ſ, or follow one, go one byte at a time.
#ifdef ZW_SSSE3

struct Packmuster {
  std::array<std::uint64_t, 256> muster{};  // byte k: the place of the k-th letter of the half
  std::array<std::uint8_t, 256> anzahl{};
};

constexpr Packmuster kPack = [] {
  Packmuster p;
  for (unsigned maske = 0; maske < 256; ++maske) {
    unsigned k = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (maske >> bit & 1u) p.muster[maske] |= std::uint64_t{bit} << (8 * k++);
    }
    p.anzahl[maske] = static_cast<std::uint8_t>(k);
  }
  return p;
}();

__attribute__((target("ssse3"))) std::size_t sechzehn(const unsigned char* text, std::size_t n, std::uint8_t* ziel,
                                                      std::uint8_t& vorbyte) {
  const __m128i klein = _mm_set1_epi8(0x20);
  const __m128i a = _mm_set1_epi8('a');
  const __m128i z = _mm_set1_epi8(kBuchstaben - 1);
  const __m128i vorI = _mm_set1_epi8(static_cast<char>(0xC4));
  const __m128i vorS = _mm_set1_epi8(static_cast<char>(0xC5));
  const __m128i obereHaelfte = _mm_set_epi64x(0x0808080808080808, 0);
  std::uint8_t* ziel0 = ziel;
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i vor = _mm_or_si128(_mm_cmpeq_epi8(block, vorI), _mm_cmpeq_epi8(block, vorS));
    if (vorbyte != 0 || _mm_movemask_epi8(vor) != 0) [[unlikely]] {
      ziel += einzeln(text + i, 16, ziel, vorbyte);
      continue;
    }
    // (byte | 0x20) - 'a' is 0..25 for A..Z and a..z alike, and above 25 for every other byte.
    const __m128i index = _mm_sub_epi8(_mm_or_si128(block, klein), a);
    const __m128i buchstabe = _mm_cmpeq_epi8(_mm_min_epu8(index, z), index);
    const auto maske = static_cast<unsigned>(_mm_movemask_epi8(buchstabe));
    const unsigned unten = maske & 0xFF, oben = maske >> 8;
    const __m128i muster = _mm_add_epi8(
        _mm_set_epi64x(static_cast<long long>(kPack.muster[oben]), static_cast<long long>(kPack.muster[unten])),
        obereHaelfte);
    const __m128i gepackt = _mm_shuffle_epi8(index, muster);
    // Eight bytes are stored for each half and the count moves on by its letters;
    // the stores end at most 16 bytes after this block's first letter place.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel), gepackt);
    ziel += kPack.anzahl[unten];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel), _mm_unpackhi_epi64(gepackt, gepackt));
    ziel += kPack.anzahl[oben];
  }
  ziel += einzeln(text + i, n - i, ziel, vorbyte);
  return static_cast<std::size_t>(ziel - ziel0);
}

#endif

// --- Choice -------------------------------------------------------------------------

using Sammler = std::size_t (*)(const unsigned char*, std::size_t, std::uint8_t*, std::uint8_t&);

Sammler sammlerWaehlen() {
#ifdef ZW_SSSE3
  if (__builtin_cpu_supports("ssse3")) return sechzehn;
#endif
  return einzeln;
}

}  // namespace

std::string grossschreiben(std::string_view text) {
  std::string gross;
  gross.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint8_t klasse = kKlassen[static_cast<unsigned char>(text[i])];
    if (klasse > kWeg && i + 1 < text.size()) {
      const std::uint8_t zweites = nachVorbyte(klasse, static_cast<unsigned char>(text[i + 1]), kWeg);
      if (zweites != kWeg) {
        klasse = zweites;
        ++i;
      }
    }
    gross.push_back(klasse < kBuchstaben ? static_cast<char>('A' + klasse) : text[i]);
  }
  return gross;
}

std::size_t buchstabenSammeln(std::string_view text, std::uint8_t* ziel, std::uint8_t& vorbyte) {
  static const Sammler sammler = sammlerWaehlen();
  return sammler(reinterpret_cast<const unsigned char*>(text.data()), text.size(), ziel, vorbyte);
}

}  // namespace zw
