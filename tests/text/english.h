// Every mode and option of zidiriraz-text has an English name beside the
// German one. These turn a command line, and the message it may earn, into
// the English words, so that one table of cases runs through both spellings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/invocation.h"

namespace test {

using zw::kModes;
using zw::kOptions;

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
      for (const zw::OptionFacts& option : kOptions) {
        if (word == option.names.german) {
          word = option.names.english;
          if (!option.value.empty()) ++i;  // the value is no option
        } else if (word.starts_with(std::string(option.names.german) + "=")) {
          word = std::string(option.names.english) + word.substr(option.names.german.size());
        }
      }
      continue;
    }
    if (modeSeen) continue;
    modeSeen = true;
    for (const zw::ModeFacts& mode : kModes) {
      if (word == mode.names.german) word = mode.names.english;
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
  for (const zw::OptionFacts& option : kOptions) {
    replace("'" + std::string(option.names.german) + "'", "'" + std::string(option.names.english) + "'");
  }
  for (const zw::ModeFacts& mode : kModes) {
    replace("is not for " + std::string(mode.names.german), "is not for " + std::string(mode.names.english));
    replace(std::string(mode.names.german) + " takes no text", std::string(mode.names.english) + " takes no text");
  }
  return message;
}

}  // namespace test
