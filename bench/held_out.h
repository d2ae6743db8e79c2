// The held-out prose of the analysis tests (tests/analysis/data), which the
// benchmarks of reading and breaking encipher: text the model never learnt.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace zw::bench {

// The files' contents one after the other, as they are (UTF-8 prose).
inline std::string heldOutProse(std::initializer_list<const char*> names = {"held_out.de", "held_out.en"}) {
  std::string prose;
  for (const char* name : names) {
    std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    prose += content.str();
  }
  return prose;
}

}  // namespace zw::bench
