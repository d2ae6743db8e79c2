#include "model/cylinder.h"

#include <utility>
#include <variant>

#include "model/integer.h"

namespace zw {

namespace {

// Letter index brought into 0..letters-1, whatever the sign or size of the input.
int letterIndex(std::int64_t index, std::size_t letters) {
  const auto count = static_cast<std::int64_t>(letters);
  const auto remainder = static_cast<int>(index % count);
  return remainder < 0 ? remainder + static_cast<int>(count) : remainder;
}

}  // namespace

void State::reset() {
  positions.fill(0);
  turnOffsets.fill(0.0);
}

void State::buildReadingRows(const Alphabets& alphabets, std::string_view diskOrder, std::int64_t shift) {
  buildReadingRows(columnsOf(alphabets, diskOrder), shift);
}

void State::buildReadingRows(const Columns& columns, std::int64_t shift) {
  entryRow.clear();
  exitRow.clear();
  for (int k = 0; k < columns.count; ++k) {
    const std::string_view alphabet = columns.alphabet(k);
    const std::int32_t position = positions[static_cast<std::size_t>(k)];
    entryRow.push_back(rowLetter(alphabet, position, 0));
    exitRow.push_back(exitLetter(alphabet, position, shift));
  }
}

bool allDiskLetters(std::string_view text) {
  for (const char c : text) {
    if (c < 'B' || c > 'Z') return false;
  }
  return true;
}

bool usableDiskOrder(std::string_view text) {
  return text.size() == static_cast<std::size_t>(kDisks) && allDiskLetters(text);
}

std::string_view drawnDiskOrder(std::string_view diskOrderText) {
  return usableDiskOrder(diskOrderText) ? diskOrderText : kDefaultDiskOrder;
}

FrameSettings frameSettings(std::string_view diskOrderText, std::string_view shiftCodeText) {
  return {drawnDiskOrder(diskOrderText), effectiveShift(integer(shiftCodeText))};
}

Columns columnsOf(const Alphabets& alphabets, std::string_view diskOrder) {
  Columns columns;
  columns.count = kDisks;
  for (int k = 0; k < kDisks; ++k)
    columns.alphabets[static_cast<std::size_t>(k)] = columnAlphabet(alphabets, diskOrder, k);
  return columns;
}

std::optional<DiskOrder> usableOrder(const DiskSet& set, std::string_view diskOrderText) {
  if (set.namedByLetters()) {
    if (!usableDiskOrder(diskOrderText)) return std::nullopt;
    DiskOrder order;
    for (const char disk : diskOrderText) order.push_back(diskIndex(disk));
    return order;
  }
  auto order = parseDiskOrder(set, diskOrderText);
  if (auto* usable = std::get_if<DiskOrder>(&order)) return std::move(*usable);
  return std::nullopt;
}

std::string defaultOrderText(const DiskSet& set) {
  DiskOrder order;
  for (int disk = 0; disk < set.disks(); ++disk) order.push_back(disk);
  return set.orderText(order);
}

std::string drawnOrderText(const DiskSet& set, std::string_view diskOrderText) {
  if (set.namedByLetters()) return std::string(drawnDiskOrder(diskOrderText));
  const std::optional<DiskOrder> order = usableOrder(set, diskOrderText);
  return order ? set.orderText(*order) : defaultOrderText(set);
}

CylinderSettings cylinderSettings(const DiskSet& set, std::string_view diskOrderText, std::string_view shiftCodeText) {
  const std::int32_t code = integer(shiftCodeText);
  if (set.namedByLetters()) {
    // The M-94 set as every frame has always read it, without a list on the way.
    return {columnsOf(diskAlphabets(), drawnDiskOrder(diskOrderText)), effectiveShift(code)};
  }
  CylinderSettings settings{{}, code < 0 ? std::int64_t{code} + static_cast<std::int64_t>(set.letters().size()) : code};
  const std::optional<DiskOrder> order = usableOrder(set, diskOrderText);
  settings.columns.count = set.disks();
  for (int k = 0; k < set.disks(); ++k) {
    settings.columns.alphabets[static_cast<std::size_t>(k)] =
        set.alphabet(order ? (*order)[static_cast<std::size_t>(k)] : k);
  }
  return settings;
}

std::string runMessage(std::string_view text, const DiskSet& set) {
  if (set.namedByLetters()) return runMessage(text);
  std::string message;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z' && set.letters().find(c) != std::string_view::npos) message.push_back(c);
    if (message.size() == static_cast<std::size_t>(set.disks())) break;
  }
  return message;
}

std::string runMessage(std::string_view text) {
  std::string message;
  // Only the bytes 'A'..'Z' count, so a UTF-8 sequence (an umlaut) falls away whole.
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') message.push_back(c);
    if (message.size() == static_cast<std::size_t>(kMaxMessage)) break;
  }
  return message;
}

char rowLetter(std::string_view alphabet, std::int32_t position, int row) {
  return alphabet[static_cast<std::size_t>(letterIndex(std::int64_t{position} + row, alphabet.size()))];
}

char exitLetter(std::string_view alphabet, std::int32_t position, std::int64_t shift) {
  return alphabet[static_cast<std::size_t>(letterIndex(std::int64_t{position} + shift, alphabet.size()))];
}

}  // namespace zw
