#include "text/invocation.h"

#include "model/constants.h"
#include "model/cylinder.h"
#include "model/integer.h"
#include "model/letters.h"

namespace zw {

const std::string_view kUsage =
    "Usage: zidiriraz-text kodieren|dekodieren [--reihenfolge ORDER] [--kode CODE] [TEXT...]\n"
    "       zidiriraz-text --help | --version\n"
    "Try 'zidiriraz-text --help' for more information.\n";

const std::string_view kHelp =
    "Usage: zidiriraz-text kodieren|dekodieren [--reihenfolge ORDER] [--kode CODE] [TEXT...]\n"
    "       zidiriraz-text --help | --version\n"
    "\n"
    "Encodes (kodieren) or decodes (dekodieren) a message of any length on the\n"
    "cylinder of Zidiriraz-Walze, as on the device: the letters are cut into lines\n"
    "of 25, and each line is done as a run of the window does it, with the same\n"
    "disk order and shift code. It prints one line for each line of 25 letters.\n"
    "\n"
    "The text is the TEXT arguments, joined by blanks, or else standard input\n"
    "(UTF-8). Letters are upper-cased as the window's fields do it; only A to Z\n"
    "count, and everything else (umlauts, digits, blanks, punctuation) falls away.\n"
    "\n"
    "  --reihenfolge ORDER  the disk order: 25 disk letters B to Z, naming the\n"
    "                       disks from the left column to the right\n"
    "                       (default BCDEFGHIJKLMNOPQRSTUVWXYZ)\n"
    "  --kode CODE          the shift code (default 3): a whole number, decimal or\n"
    "                       hexadecimal after $, x, X, 0x or 0X; kodieren takes it\n"
    "                       as zero or positive, dekodieren as zero or negative\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when reading or writing failed, 2 for a wrong\n"
    "command line, disk order or shift code (then nothing is written to standard\n"
    "output).\n";

namespace {

// A UTF-8 continuation byte belongs to the character before it.
bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first character that is no disk letter, or else the length; a typo must
// be shown, never mended into another key. Every character before the first
// bad one is a one-byte letter, so its place is its byte index + 1.
std::optional<std::string> diskOrderError(std::string_view diskOrder, std::string_view asGiven) {
  const std::string prefix = "disk order '" + std::string(asGiven) + "': ";
  for (std::size_t i = 0; i < diskOrder.size(); ++i) {
    if (allDiskLetters(diskOrder.substr(i, 1))) continue;
    std::size_t end = i + 1;
    if (static_cast<unsigned char>(diskOrder[i]) >= 0xC0) {
      while (end < diskOrder.size() && isContinuation(diskOrder[end])) ++end;
    }
    return prefix + "'" + std::string(diskOrder.substr(i, end - i)) + "' at place " + std::to_string(i + 1) +
           " names no disk; the disk letters are B to Z";
  }
  if (usableDiskOrder(diskOrder)) return std::nullopt;
  const std::size_t length = diskOrder.size();
  return prefix + std::to_string(length) + (length == 1 ? " letter" : " letters") + ", but the cylinder has " +
         std::to_string(kDisks) + " disks";
}

BadInput usageError(std::string message) { return {std::move(message), true}; }

}  // namespace

Invocation parseInvocation(std::span<const std::string_view> arguments) {
  std::optional<std::string_view> mode;
  std::string_view diskOrder = kDefaultDiskOrder;
  std::string_view code = "3";
  std::optional<std::string> text;
  bool textOnly = false;  // after "--", a word that begins with '-' is text too

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (!textOnly && word == "--") {
      textOnly = true;
      continue;
    }
    if (textOnly || word.size() < 2 || word[0] != '-') {
      if (!mode) {
        mode = word;
      } else {
        if (text) {
          text->push_back(' ');
        } else {
          text.emplace();
        }
        text->append(word);
      }
      continue;
    }
    if (word == "--help") return Help{};
    if (word == "--version") return Version{};

    const std::size_t equalsSign = word.find('=');
    const std::string_view name = word.substr(0, equalsSign);
    std::string_view* target = name == "--reihenfolge" ? &diskOrder : name == "--kode" ? &code : nullptr;
    if (!target) return usageError("unknown option '" + std::string(word) + "'");
    if (equalsSign != std::string_view::npos) {
      *target = word.substr(equalsSign + 1);
    } else if (i + 1 < arguments.size()) {
      *target = arguments[++i];  // whatever it is, "-3" included
    } else {
      return usageError("option '" + std::string(name) + "' needs a value");
    }
  }

  Job job;
  if (!mode) return usageError("no mode given; it is kodieren or dekodieren");
  if (*mode == "kodieren") {
    job.mode = Mode::encode;
  } else if (*mode == "dekodieren") {
    job.mode = Mode::decode;
  } else {
    return usageError("unknown mode '" + std::string(*mode) + "'; it is kodieren or dekodieren");
  }

  job.diskOrder = upperCase(diskOrder);
  if (auto error = diskOrderError(job.diskOrder, diskOrder)) return BadInput{std::move(*error)};

  const auto value = tryInteger(code);
  // The same words as the window's error box.
  if (!value) return BadInput{ConversionError::message(code) + "."};
  job.shiftCode = *value;
  job.text = std::move(text);
  return job;
}

}  // namespace zw
