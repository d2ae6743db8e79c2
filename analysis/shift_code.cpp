// Sections: the decode table per column; pieces; the general way; eight codes
// at a time; the choice; decoding with the choice.
#include "analysis/shift_code.h"

#include <stdexcept>

#include "analysis/decode_table.h"
#include "model/alphabets.h"
#include "model/cylinder.h"
#include "model/letters.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZW_AVX2 1
#endif

namespace zw {

namespace {

constexpr std::size_t kCodes = kLastRow - kFirstRow + 1;

bool vectorsUsable() {
#ifdef ZW_AVX2
  static const bool usable = __builtin_cpu_supports("avx2");
  return usable;
#else
  return false;
#endif
}

}  // namespace

// --- The decode table per column ------------------------------------------------------

ShiftCodeChooser::ShiftCodeChooser(std::string_view order) {
  if (!usableDiskOrder(order)) throw std::invalid_argument("not a usable disk order");
  const DecodeTable& table = DecodeTable::builtIn();
  for (std::size_t k = 0; k < kDisks; ++k) {
    const int disk = diskIndex(order[k]);
    for (std::size_t n = kFirstRow; n <= kLastRow; ++n) {
      const auto& letters = table.letters(disk, static_cast<int>(n));
      for (std::size_t cipher = 0; cipher < kLetters; ++cipher) plain_[k][cipher][n - kFirstRow] = letters[cipher];
    }
  }
}

// --- Pieces ---------------------------------------------------------------------------------
// The first three letters of every piece go the general way, which keeps a
// history per code; the rest look back at the piece's own letters only.

void ShiftCodeChooser::add(std::string_view piece) {
  if (gather_.size() < piece.size()) gather_.resize(piece.size());
  const std::size_t count = gatherLetters(piece, gather_.data(), leadByte_);
  addLetters({gather_.data(), count});
}

void ShiftCodeChooser::addLetters(std::span<const std::uint8_t> letters) {
  const std::size_t head = std::min<std::size_t>(letters.size(), 3);
  addGeneral(letters.data(), head);
  if (letters.size() == head) return;
  if (!vectorsUsable()) {
    addGeneral(letters.data() + head, letters.size() - head);
  } else {
    addVector(letters.data(), letters.size());
  }
}

// --- The general way -----------------------------------------------------------------------

void ShiftCodeChooser::addGeneral(const std::uint8_t* letters, std::size_t count) {
  const LanguageModel& model = LanguageModel::builtIn();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& plain = plain_[column_][letters[i]];
    for (std::size_t c = 0; c < kCodes; ++c) {
      scores_[c].add(model.scores(histories_[c], plain[c]));
      histories_[c] = histories_[c].next(plain[c]);
    }
    ++letters_;
    if (++column_ == kDisks) column_ = 0;
  }
}

// --- Eight codes at a time -------------------------------------------------------------------
// A letter's table entry is its 4-gram as a base-26 number, made afresh from
// the plain letters of the last four cipher letters: no history runs from one
// letter to the next, so the lookups of all codes and letters are independent.
// One gather of 32 bits at (German, English) fetches both costs, which add up
// in 16-bit lanes, emptied into 64-bit totals before 257 letters could overflow them.
// `letters` are the whole piece, of which the first three are done.

#ifdef ZW_AVX2

namespace {

// Eight plain letters from `p` as 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i widen(const std::uint8_t* p) {
  return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

__attribute__((target("avx2"))) void addVectors(
    const std::array<std::array<std::array<std::uint8_t, 32>, kLetters>, kDisks>& plain, const std::uint8_t* letters,
    std::size_t count, std::size_t column, const std::uint8_t* costs, std::array<std::uint64_t, 32>& german,
    std::array<std::uint64_t, 32>& english) {
  constexpr std::size_t kBlocks = 4;  // of eight codes
  constexpr std::size_t kFlush = 256;
  const __m256i base = _mm256_set1_epi32(26);
  // Per 32-bit lane: the German cost to the low half, the English one to the high.
  const __m256i split = _mm256_setr_epi8(0, -128, 1, -128, 4, -128, 5, -128, 8, -128, 9, -128, 12, -128, 13, -128, 0,
                                         -128, 1, -128, 4, -128, 5, -128, 8, -128, 9, -128, 12, -128, 13, -128);
  std::array<std::size_t, 4> columns = {column, (column + 24) % 25, (column + 23) % 25, (column + 22) % 25};
  std::size_t i = 3;
  while (i < count) {
    __m256i sums[kBlocks] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                             _mm256_setzero_si256()};
    const std::size_t end = std::min(count, i + kFlush);
    for (; i < end; ++i) {
      const std::uint8_t* p0 = plain[columns[0]][letters[i]].data();
      const std::uint8_t* p1 = plain[columns[1]][letters[i - 1]].data();
      const std::uint8_t* p2 = plain[columns[2]][letters[i - 2]].data();
      const std::uint8_t* p3 = plain[columns[3]][letters[i - 3]].data();
      for (std::size_t b = 0; b < kBlocks; ++b) {
        const std::size_t at = 8 * b;
        __m256i entry = _mm256_add_epi32(_mm256_mullo_epi32(widen(p3 + at), base), widen(p2 + at));
        entry = _mm256_add_epi32(_mm256_mullo_epi32(entry, base), widen(p1 + at));
        entry = _mm256_add_epi32(_mm256_mullo_epi32(entry, base), widen(p0 + at));
        // 32 bits at 2 * entry: the pair, and the next entry's pair, which split drops.
        const __m256i pairs = _mm256_i32gather_epi32(reinterpret_cast<const int*>(costs), entry, 2);
        sums[b] = _mm256_add_epi16(sums[b], _mm256_shuffle_epi8(pairs, split));
      }
      for (std::size_t& c : columns) c = c == kDisks - 1 ? 0 : c + 1;
    }
    for (std::size_t b = 0; b < kBlocks; ++b) {
      alignas(32) std::array<std::uint32_t, 8> lanes;
      _mm256_store_si256(reinterpret_cast<__m256i*>(lanes.data()), sums[b]);
      for (std::size_t l = 0; l < 8; ++l) {
        german[8 * b + l] += lanes[l] & 0xFFFF;
        english[8 * b + l] += lanes[l] >> 16;
      }
    }
  }
}

}  // namespace

#endif

void ShiftCodeChooser::addVector([[maybe_unused]] const std::uint8_t* letters, [[maybe_unused]] std::size_t count) {
#ifdef ZW_AVX2
  // The column of letters[0]: the first three are done already.
  const std::size_t column = (column_ + kDisks - 3) % kDisks;
  std::array<std::uint64_t, 32> german{}, english{};
  addVectors(plain_, letters, count, column_, LanguageModel::builtIn().costPairs().data(), german, english);
  for (std::size_t c = 0; c < kCodes; ++c) {
    scores_[c].byLanguage[0] -= static_cast<std::int64_t>(german[c]);
    scores_[c].byLanguage[1] -= static_cast<std::int64_t>(english[c]);
    History history;
    for (std::size_t back = 3; back > 0; --back) {
      const std::size_t i = count - back;
      history = history.next(plain_[(column + i) % kDisks][letters[i]][c]);
    }
    histories_[c] = history;
  }
  letters_ += count - 3;
  column_ = (column + count) % kDisks;
#endif
}

// --- The choice -------------------------------------------------------------------------

std::optional<std::int32_t> ShiftCodeChooser::best() const {
  if (letters_ == 0) return std::nullopt;
  std::size_t best = 0;
  for (std::size_t c = 1; c < kCodes; ++c) {
    if (scores_[c].best() > scores_[best].best()) best = c;
  }
  return -static_cast<std::int32_t>(best + kFirstRow);
}

TextScore ShiftCodeChooser::score(std::int32_t shiftCode) const {
  if (shiftCode > -kFirstRow || shiftCode < -kLastRow) throw std::invalid_argument("a shift code -1 to -25");
  return scores_[static_cast<std::size_t>(-shiftCode - kFirstRow)];
}

// --- Decoding with the choice ---------------------------------------------------------------

AutoDecoder::AutoDecoder(std::string_view order) : order_(order), chooser_(order) {}

void AutoDecoder::add(std::string_view piece, std::string& out) {
  if (coder_) return coder_->feed(piece, out);
  if (gather_.size() < piece.size()) gather_.resize(piece.size());
  const std::size_t count = gatherLetters(piece, gather_.data(), leadByte_);
  chooser_.addLetters({gather_.data(), count});
  for (std::size_t i = 0; i < count; ++i) held_.push_back(static_cast<char>('A' + gather_[i]));
  if (!piece.empty()) lastByte_ = piece.back();
  if (chooser_.letterCount() >= kChoiceLetters) decide(out);
}

void AutoDecoder::end(std::string& out) {
  if (!coder_) decide(out);
  if (coder_) coder_->end(out);
}

void AutoDecoder::decide(std::string& out) {
  shiftCode_ = chooser_.best();
  if (!shiftCode_) return;
  coder_.emplace(order_, *shiftCode_, Mode::decode);
  coder_->feed(held_, out);
  // The last piece held ended on a lead byte of ı or ſ: given that byte alone,
  // the coder keeps it for the next piece, as if it had read the piece itself.
  if (leadByte_ != 0) coder_->feed(std::string_view(&lastByte_, 1), out);
  held_.clear();
  held_.shrink_to_fit();
}

}  // namespace zw
