// Sections: quoting; the set's text; the file; disk orders.
#include "model/disk_set.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "model/alphabets.h"
#include "model/constants.h"

namespace zw {

namespace {

// --- Quoting --------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Appended piece by piece: GCC 12 warns falsely of overlap (-Wrestrict) where
// a quote is added to a string made on the spot.
std::string quoted(std::string_view text) {
  std::string quote(1, '\'');
  quote += text;
  quote += '\'';
  return quote;
}

std::string hexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// The character that begins at `text[at]` as a message shows it: quoted when
// it is printable, else as the byte it begins with, so that no control
// character or broken UTF-8 reaches the user's terminal.
std::string characterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0x20 && lead < 0x7F) return quoted(text.substr(at, 1));
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size()) return hexByte(lead);
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return hexByte(lead);
  }
  return quoted(text.substr(at, length));
}

// A word of a disk order as a message quotes it: whole when short, else its
// start, so that a pasted page makes no page-long message.
std::string quotedWord(std::string_view word) {
  constexpr std::size_t kMost = 12;
  if (word.size() <= kMost) return quoted(word);
  std::size_t end = kMost;
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
  return quoted(std::string(word.substr(0, end)) + "...");
}

// "K", "K and Q", "K, Q and X"
std::string listed(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

std::string setSizes() {
  return "a set has " + std::to_string(kFewestSetDisks) + " to " + std::to_string(kMostSetDisks) + " disks";
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

// --- The set's text ------------------------------------------------------------------

// Builds a set line by line; the one place that fills a DiskSet.
struct DiskSetReader {
  DiskSet set;
  std::size_t firstLine = 0;  // of the first disk, which says the letters

  static DiskSet m94() {
    DiskSet set;
    for (const std::string_view alphabet : diskAlphabets()) set.alphabets_.emplace_back(alphabet);
    set.letters_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    set.namedByLetters_ = true;
    return set;
  }

  static DiskSet random(int disks, SeededRandom& random) {
    DiskSet set;
    set.letters_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int disk = 0; disk < disks; ++disk) {
      std::string alphabet = set.letters_;
      for (std::size_t i = alphabet.size() - 1; i > 0; --i) {  // Fisher and Yates
        std::swap(alphabet[i], alphabet[random.below(static_cast<std::uint32_t>(i + 1))]);
      }
      set.alphabets_.push_back(std::move(alphabet));
    }
    return set;
  }

  // The fault of one alphabet, or "" when it is good and was added.
  std::string add(std::string_view alphabet, std::size_t line) {
    if (set.alphabets_.size() == static_cast<std::size_t>(kMostSetDisks)) {
      return "more than " + std::to_string(kMostSetDisks) + " disks; " + setSizes();
    }
    std::string disk;
    std::array<std::size_t, kLetters> placeOf{};  // 1-based; 0: not on the disk
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
      const char letter = capital(alphabet[i]);
      if (!isLetter(letter))
        return characterAt(alphabet, i) + " at place " + std::to_string(i + 1) + " is no letter A to Z";
      std::size_t& place = placeOf[static_cast<std::size_t>(letter - 'A')];
      if (place != 0) {
        return "the letter " + std::string(1, letter) + " twice, at places " + std::to_string(place) + " and " +
               std::to_string(i + 1);
      }
      place = i + 1;
      disk.push_back(letter);
    }
    if (set.alphabets_.empty()) {
      if (disk.size() < static_cast<std::size_t>(kFewestSetLetters)) {
        return std::to_string(disk.size()) + (disk.size() == 1 ? " letter" : " letters") + "; a disk carries " +
               std::to_string(kFewestSetLetters) + " to " + std::to_string(kLetters) + " of A to Z, each once";
      }
      for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (placeOf[static_cast<std::size_t>(letter - 'A')] != 0) set.letters_.push_back(letter);
      }
      firstLine = line;
    } else {
      const std::string first = "the first disk (line " + std::to_string(firstLine) + ")";
      std::vector<std::string> missing;
      for (const char letter : disk) {
        if (set.letters_.find(letter) == std::string::npos) {
          return "the letter " + std::string(1, letter) + ", which " + first + " does not carry";
        }
      }
      for (const char letter : set.letters_) {
        if (placeOf[static_cast<std::size_t>(letter - 'A')] == 0) missing.emplace_back(1, letter);
      }
      if (!missing.empty()) {
        return (missing.size() == 1 ? "the letter " : "the letters ") + listed(missing) +
               (missing.size() == 1 ? " is" : " are") + " missing, which " + first + " carries";
      }
    }
    set.alphabets_.push_back(std::move(disk));
    return "";
  }
};

std::variant<DiskSet, DiskSetFault> parseDiskSet(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  DiskSetReader reader;
  std::size_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = trimmed(text.substr(at, end - at));
    ++lineNumber;
    at = end + 1;
    if (line.empty() || line.front() == '#') continue;
    std::string fault = reader.add(line, lineNumber);
    if (!fault.empty()) return DiskSetFault{lineNumber, std::move(fault)};
  }
  const auto disks = static_cast<std::size_t>(reader.set.disks());
  if (disks < static_cast<std::size_t>(kFewestSetDisks)) {
    if (disks == 0) return DiskSetFault{0, "no disk; " + setSizes()};
    return DiskSetFault{lineNumber, "the text ends after " + std::to_string(disks) +
                                        (disks == 1 ? " disk; " : " disks; ") + setSizes()};
  }
  return std::move(reader.set);
}

DiskSet randomDiskSet(int disks, SeededRandom& random) {
  if (disks < kFewestSetDisks || disks > kMostSetDisks) throw std::invalid_argument(setSizes());
  return DiskSetReader::random(disks, random);
}

std::string diskSetText(const DiskSet& set) {
  std::string text;
  for (int disk = 0; disk < set.disks(); ++disk) text += std::string(set.alphabet(disk)) + "\n";
  return text;
}

const DiskSet& DiskSet::m94() {
  static const DiskSet set = DiskSetReader::m94();
  return set;
}

std::string DiskSet::diskName(int disk) const {
  return namedByLetters_ ? std::string(1, static_cast<char>('B' + disk)) : std::to_string(disk + 1);
}

std::string DiskSet::orderText(const DiskOrder& order) const {
  std::string text;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && !namedByLetters_) text.push_back(',');
    text += diskName(order[k]);
  }
  return text;
}

// --- The file ------------------------------------------------------------------------

std::variant<DiskSet, DiskSetFault> loadDiskSet(const std::string& fileName) {
  const auto cannot = [](std::string_view what) {
    return DiskSetFault{0, "cannot " + std::string(what) + ": " + std::strerror(errno)};
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
  if (!file) return cannot("open it");
  // One byte beyond the bound tells a file that is too large from one that just fits.
  std::string text(kMostSetFileBytes + 1, '\0');
  const std::size_t size = std::fread(text.data(), 1, text.size(), file.get());
  if (std::ferror(file.get())) return cannot("read it");
  if (size > kMostSetFileBytes) {
    return DiskSetFault{0, "more than " + std::to_string(kMostSetFileBytes >> 20) +
                               " MiB; a set of disks is a short text, one alphabet a line"};
  }
  text.resize(size);
  return parseDiskSet(text);
}

std::string faultMessage(std::string_view fileName, const DiskSetFault& fault) {
  std::string message(fileName);
  if (fault.line > 0) {
    message += ':';
    message += std::to_string(fault.line);
  }
  message += ": ";
  return message += fault.what;
}

// --- Disk orders ---------------------------------------------------------------------

std::variant<DiskOrder, std::string> parseDiskOrder(const DiskSet& set, std::string_view text) {
  const int disks = set.disks();
  const bool letters = set.namedByLetters();
  DiskOrder order;
  std::vector<std::size_t> placeOf(static_cast<std::size_t>(disks));  // 1-based; 0: not named
  // The fault of naming `disk`, as `typed`, next; "" when it was added.
  const auto name = [&](int disk, std::string_view typed) -> std::string {
    auto& place = placeOf[static_cast<std::size_t>(disk)];
    if (place != 0) {
      return "disk " + std::string(typed) + " twice, at places " + std::to_string(place) + " and " +
             std::to_string(order.size() + 1);
    }
    place = order.size() + 1;
    order.push_back(disk);
    return "";
  };
  const std::string names = "the set has disks 1 to " + std::to_string(disks) + (letters ? " or B to Z" : "");

  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ',' || isBlank(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] != ',' && !isBlank(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    bool digits = true;
    for (const char c : word) digits = digits && c >= '0' && c <= '9';
    if (digits) {
      const std::size_t first = std::min(word.find_first_not_of('0'), word.size());
      const std::string_view number = word.substr(first);
      const bool inRange = !number.empty() && number.size() <= 2 && std::stoi(std::string(number)) <= disks;
      if (!inRange) return quotedWord(word) + " names no disk; " + names;
      std::string fault = name(std::stoi(std::string(number)) - 1, number);
      if (!fault.empty()) return fault;
      continue;
    }
    // Disk letters, each a disk's name, one after another or separated.
    bool allLetters = letters;
    for (const char c : word) allLetters = allLetters && isLetter(capital(c));
    if (!allLetters) return quotedWord(word) + " names no disk; " + names;
    for (const char c : word) {
      const char letter = capital(c);
      if (letter == 'A') return "'A' names no disk; " + names;
      std::string fault = name(letter - 'B', std::string_view(&letter, 1));
      if (!fault.empty()) return fault;
    }
  }

  if (order.size() < static_cast<std::size_t>(disks)) {
    const std::string have = "the set has " + std::to_string(disks);
    if (order.empty()) return "names no disk; " + have;
    // The first few missing by name, so that the message stays one line.
    constexpr std::size_t kMostNamed = 6;
    std::vector<std::string> missing;
    for (int disk = 0; disk < disks; ++disk) {
      if (placeOf[static_cast<std::size_t>(disk)] == 0) missing.push_back(set.diskName(disk));
    }
    if (missing.size() > kMostNamed) {
      const std::size_t more = missing.size() - (kMostNamed - 1);
      missing.resize(kMostNamed - 1);
      missing.push_back(std::to_string(more) + " more");
    }
    return std::to_string(order.size()) + (order.size() == 1 ? " disk, but " : " disks, but ") + have + ": " +
           (missing.size() == 1 ? "disk " : "disks ") + listed(missing) + (missing.size() == 1 ? " is" : " are") +
           " missing";
  }
  return order;
}

}  // namespace zw
