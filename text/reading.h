// The modes of zidiriraz-text that read the message with the language model
// (analysis/): the rows of each line most readable first (zeilen), decoding
// with the shift code found by reading (dekodieren --kode auto) and breaking
// the disk order and shift code (brechen). Each is a Filter on the pieces of
// the text; reading the streams and the exit status are left to main.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/breaker.h"
#include "analysis/line_codes.h"
#include "analysis/rows.h"
#include "analysis/shift_code.h"
#include "model/letters.h"
#include "text/stream.h"

namespace zw {

// Codes as the command line writes them: each the number `mode` takes for it
// (model/shift_code.h), commas between.
std::string codesText(std::span<const ShiftCode> codes, Mode mode);
// The same with kUnknownDisk for each code not settled.
std::string codesText(std::span<const ShiftCode> codes, const std::vector<bool>& settled, Mode mode);

// What dekodieren writes to standard error of the rows it found: "shift code:
// -N" for one code, "shift codes, one per line: -N,-M,..." for a row per line.
std::string foundCodesLine(std::span<const ShiftCode> codes, bool perLine);

// For each line of cipher letters (25 on the M-94 set), and the shorter last
// one, the other rows as "CODE<TAB>ROW" lines, best first, and an empty line
// after them. Holds one line at a time.
class RowsFilter : public Filter {
public:
  // `diskOrder` must be usable (usableDiskOrder).
  explicit RowsFilter(std::string_view diskOrder) : ranker_(diskOrder) {}
  // On a set of one's own: a letter the set does not carry falls away.
  RowsFilter(const DiskSet& set, const DiskOrder& order);
  void feed(std::string_view piece, std::string& out) override;
  void end(std::string& out) override;

  std::size_t droppedLetters() const { return dropped_; }

private:
  void writeRows(std::string& out);

  RowRanker ranker_;
  std::size_t lineLength_ = kDisks;
  std::uint32_t carried_ = (std::uint32_t{1} << kLetters) - 1;  // bit i: the disks carry 'A' + i
  std::size_t dropped_ = 0;
  std::string line_;  // the letters of the line so far, capitals
  LetterReader reader_;
};

// The lines decoded as dekodieren writes them, with one code for the message
// or a row per line, whichever reads best; memory as AutoDecoder bounds it.
class AutoDecodeFilter : public Filter {
public:
  explicit AutoDecodeFilter(std::string_view diskOrder) : decoder_(diskOrder) {}
  AutoDecodeFilter(const DiskSet& set, const DiskOrder& order) : decoder_(set, order) {}
  void feed(std::string_view piece, std::string& out) override { decoder_.add(piece, out); }
  void end(std::string& out) override { decoder_.end(out); }

  // Once chosen; none for a message without letters.
  std::optional<ShiftCode> shiftCode() const { return decoder_.shiftCode(); }
  std::vector<ShiftCode> codes() const { return decoder_.codes(); }
  bool perLine() const { return decoder_.perLine(); }
  std::size_t droppedLetters() const { return decoder_.droppedLetters(); }

private:
  AutoDecoder decoder_;
};

// The lines decoded as dekodieren writes them, each with the row of its own
// that reads best, chosen with the lines around it; memory as LineCodeReader
// bounds it.
class LineCodesFilter : public Filter {
public:
  explicit LineCodesFilter(std::string_view diskOrder) : reader_(diskOrder) { reader_.stopKeepingCosts(); }
  LineCodesFilter(const DiskSet& set, const DiskOrder& order) : reader_(set, order) { reader_.stopKeepingCosts(); }
  void feed(std::string_view piece, std::string& out) override { reader_.add(piece, out); }
  void end(std::string& out) override { reader_.end(out); }

  const LineCodes& codes() const { return reader_.codes(); }
  std::size_t droppedLetters() const { return reader_.droppedLetters(); }

private:
  LineCodeReader reader_;
};

// Holds the letters of the whole message and breaks it at the end, on the set
// the request names (a letter it does not carry falls away). The results
// are written only when the message broke; the outcome tells the rest. Each
// result's message is decoded a piece at a time as it is written, so the
// output of many results needs no more memory than a piece.
class BreakFilter : public Filter {
public:
  // `trace` may be null.
  BreakFilter(BreakRequest request, BreakTrace* trace) : request_(std::move(request)), trace_(trace) {}
  void feed(std::string_view piece, std::string& out) override;
  void end(std::string& out) override;
  bool more(std::string& out) override;

  const BreakOutcome& outcome() const { return outcome_; }
  std::size_t droppedLetters() const { return dropped_; }

private:
  const DiskSet& set() const { return request_.set != nullptr ? *request_.set : DiskSet::m94(); }

  BreakRequest request_;
  std::size_t dropped_ = 0;
  BreakTrace* trace_;
  std::string letters_;  // capitals
  LetterReader reader_;
  BreakOutcome outcome_;
  std::size_t result_ = 0;                // the result being written
  std::size_t written_ = 0;               // letters of it decoded so far
  std::optional<BrokenDecoder> decoder_;  // of the result being written
};

// How a break goes, for a classroom: a line for every standing placement of a
// probable word, the order growing place by place in each wide search with
// its score and the first line as far as it is read, and every step of the
// final pass that made the message read better.
class TracePrinter : public BreakTrace {
public:
  explicit TracePrinter(std::FILE* out) : out_(out) {}
  void wordPlaced(const TracedPlacement& placement) override;
  void placeChosen(const TracedOrder& order) override;
  void orderImproved(const TracedOrder& order) override;

private:
  std::FILE* out_;
  bool polishing_ = false;
};

}  // namespace zw
