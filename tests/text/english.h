// Every mode and option of zidiriraz-text has an English name beside the
// German one. These turn a command line, and the message it may earn, into
// the English words, so that one table of cases runs through both spellings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

struct Spelling {
  std::string_view german;
  std::string_view english;
};

inline constexpr Spelling kModeNames[] = {
    {"kodieren", "encode"}, {"dekodieren", "decode"}, {"zeilen", "rows"}, {"brechen", "break"}, {"streifen", "strips"}};
struct OptionSpelling {
  std::string_view german;
  std::string_view english;
  bool takesValue;
};
inline constexpr OptionSpelling kOptionNames[] = {{"--reihenfolge", "--order", true}, {"--kode", "--code", true},
                                                  {"--wort", "--word", true},         {"--anzahl", "--count", true},
                                                  {"--verlauf", "--trace", false},    {"--papier", "--paper", true},
                                                  {"--ausgabe", "--output", true}};

// The mode word and the option names in English; values and text stay as they
// are. The mode is the first word that is no option and no option's value.
inline std::vector<std::string> inEnglish(std::vector<std::string> arguments) {
  bool textOnly = false;
  bool modeSeen = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string& word = arguments[i];
    if (textOnly) break;
    if (word == "--") {
      textOnly = true;
      continue;
    }
    if (word.size() > 1 && word[0] == '-') {
      for (const OptionSpelling& option : kOptionNames) {
        if (word == option.german) {
          word = option.english;
          if (option.takesValue) ++i;  // the value is no option
        } else if (word.starts_with(std::string(option.german) + "=")) {
          word = std::string(option.english) + word.substr(option.german.size());
        }
      }
      continue;
    }
    if (modeSeen) continue;
    modeSeen = true;
    for (const Spelling& mode : kModeNames) {
      if (word == mode.german) word = mode.english;
    }
  }
  return arguments;
}

// A message as the program words it for the English command line: option
// names that it quotes, and the mode it names as not taking an option.
inline std::string inEnglish(std::string message) {
  const auto replace = [&](const std::string& from, const std::string& to) {
    for (std::size_t at = message.find(from); at != std::string::npos; at = message.find(from, at + to.size())) {
      message.replace(at, from.size(), to);
    }
  };
  for (const OptionSpelling& option : kOptionNames) {
    replace("'" + std::string(option.german) + "'", "'" + std::string(option.english) + "'");
  }
  for (const Spelling& mode : kModeNames) {
    replace("is not for " + std::string(mode.german), "is not for " + std::string(mode.english));
    replace(std::string(mode.german) + " takes no text", std::string(mode.english) + " takes no text");
  }
  return message;
}

}  // namespace test
