// The 25 disk alphabets: disk B (item 0) to disk Z (item 24). Each begins with
// 'A' and has the disk's own letter second. Written here only; the rules, the
// window, the command line and the tests all read this table.
#pragma once

#include <array>
#include <string_view>

#include "model/constants.h"

namespace zw {

using Alphabets = std::array<std::string_view, kDisks>;

const Alphabets& diskAlphabets();

// Item number of the disk named by a disk letter 'B'..'Z'.
constexpr int diskIndex(char diskLetter) { return diskLetter - 'B'; }

}  // namespace zw
