#include "text/reading.h"

#include "model/constants.h"
#include "model/letters.h"

namespace zw {

// --- zeilen ------------------------------------------------------------------------------------

RowsFilter::RowsFilter(const DiskSet& set, const DiskOrder& order)
    : ranker_(set, order), lineLength_(static_cast<std::size_t>(set.disks())), carried_(0) {
  for (const char letter : set.letters()) carried_ |= std::uint32_t{1} << (letter - 'A');
}

void RowsFilter::feed(std::string_view piece, std::string& out) {
  for (const std::uint8_t letter : reader_.read(piece)) {
    if ((carried_ >> letter & 1) == 0) {
      ++dropped_;
      continue;
    }
    line_.push_back(static_cast<char>('A' + letter));
    if (line_.size() == lineLength_) writeRows(out);
  }
}

void RowsFilter::end(std::string& out) {
  if (!line_.empty()) writeRows(out);
  reader_.reset();
}

void RowsFilter::writeRows(std::string& out) {
  for (const RankedRow& row : ranker_.rank(line_)) {
    out += std::to_string(row.shiftCode.signedFor(Mode::decode));
    out += '\t';
    out += row.row;
    out += '\n';
  }
  out += '\n';
  line_.clear();
}

std::string codesText(std::span<const ShiftCode> codes, Mode mode) {
  return codesText(codes, std::vector<bool>(codes.size(), true), mode);
}

std::string codesText(std::span<const ShiftCode> codes, const std::vector<bool>& settled, Mode mode) {
  std::string text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) text += ',';
    text += i < settled.size() && settled[i] ? std::to_string(codes[i].signedFor(mode)) : std::string(1, kUnknownDisk);
  }
  return text;
}

std::string foundCodesLine(std::span<const ShiftCode> codes, bool perLine) {
  if (codes.empty()) return "";
  return (perLine ? "shift codes, one per line: " : "shift code: ") + codesText(codes, Mode::decode) + "\n";
}

// --- brechen -----------------------------------------------------------------------------------

void BreakFilter::feed(std::string_view piece, std::string&) {
  const std::string_view carried = set().letters();
  for (const std::uint8_t letter : reader_.read(piece)) {
    const char capital = static_cast<char>('A' + letter);
    if (carried.size() < kLetters && carried.find(capital) == std::string_view::npos) {
      ++dropped_;
      continue;
    }
    letters_.push_back(capital);
  }
}

void BreakFilter::end(std::string& out) {
  outcome_ = breakCipher(letters_, request_, trace_);
  more(out);
}

bool BreakFilter::more(std::string& out) {
  if (outcome_.status != BreakStatus::broken || result_ == outcome_.results.size()) return false;
  const BreakResult& result = outcome_.results[result_];
  if (!decoder_) {
    out += result.order;
    out += '\t';
    out += codesText(result.codes, result.codesSettled, Mode::encode);
    out += '\n';
    decoder_.emplace(result, set());
    written_ = 0;
  }
  const std::size_t piece = std::min(kChunkSize, letters_.size() - written_);
  decoder_->feed(std::string_view(letters_).substr(written_, piece), out);
  written_ += piece;
  if (written_ == letters_.size()) {
    decoder_->end(out);
    out += '\n';
    decoder_.reset();
    ++result_;
  }
  return true;
}

void TracePrinter::wordPlaced(const TracedPlacement& p) {
  std::fprintf(out_, "word %s at line %zu, place %d, shift code %d: %s\n", p.letters.c_str(), p.line + 1, p.place + 1,
               static_cast<int>(p.shiftCode.signedFor(Mode::encode)), p.order.c_str());
}

void TracePrinter::placeChosen(const TracedOrder& o) {
  if (o.places == 1 && o.perLine) {
    std::fprintf(out_, "search with a row of its own for every line:\n");
  } else if (o.places == 1) {
    std::fprintf(out_, "search under shift code %d:\n", static_cast<int>(o.shiftCode.signedFor(Mode::encode)));
  }
  std::fprintf(out_, "  %2d %s %s %9.1f bits  %s\n", o.places, o.places == 1 ? "place: " : "places:", o.order.c_str(),
               o.bits, o.firstLine.c_str());
}

void TracePrinter::orderImproved(const TracedOrder& o) {
  if (!polishing_) std::fprintf(out_, "disks exchanged while the message reads better:\n");
  polishing_ = true;
  if (o.perLine) {
    std::fprintf(out_, "  a row per line: %s %9.1f bits\n", o.order.c_str(), o.bits);
  } else {
    std::fprintf(out_, "  shift code %2d: %s %9.1f bits\n", static_cast<int>(o.shiftCode.signedFor(Mode::encode)),
                 o.order.c_str(), o.bits);
  }
}

}  // namespace zw
