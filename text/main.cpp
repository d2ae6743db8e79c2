// zidiriraz-text: the cylinder of the window for messages of any length, as a
// filter, and reading a message without its shift code or its disk order.
// Exit status 0 when done, 1 when reading or writing failed, 2 for a wrong
// command line (with nothing on standard output), 3 when brechen's probable
// words stand nowhere.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/invocation.h"
#include "text/pdf.h"
#include "text/reading.h"
#include "text/stream.h"

namespace {

constexpr const char* kName = "zidiriraz-text";

int reportStreamError(const char* what) {
  std::fprintf(stderr, "%s: cannot %s: %s\n", kName, what, std::strerror(errno));
  return 1;
}

// The text of the arguments or standard input through `filter` to standard output.
int run(const std::optional<std::string>& text, zw::Filter& filter) {
  if (text) return zw::filterText(*text, stdout, filter) ? 0 : reportStreamError("write standard output");
  switch (zw::filterStream(stdin, stdout, filter)) {
    case zw::StreamError::none: return 0;
    case zw::StreamError::read: return reportStreamError("read standard input");
    case zw::StreamError::write: return reportStreamError("write standard output");
  }
  return 1;
}

int runJob(const zw::CodeJob& job) {
  zw::LineCoder coder(job.diskOrder, job.shiftCode, job.mode);
  zw::CoderFilter filter(coder);
  return run(job.text, filter);
}

int runJob(const zw::AutoDecodeJob& job) {
  zw::AutoDecodeFilter filter(job.diskOrder);
  const int status = run(job.text, filter);
  if (status == 0 && filter.shiftCode())
    std::fprintf(stderr, "shift code: %d\n", static_cast<int>(*filter.shiftCode()));
  return status;
}

int runJob(const zw::RowsJob& job) {
  zw::RowsFilter filter(job.diskOrder);
  return run(job.text, filter);
}

int runJob(const zw::BreakJob& job) {
  zw::TracePrinter printer(stderr);
  zw::BreakFilter filter(job.words, job.resultCount, job.trace ? &printer : nullptr);
  const int status = run(job.text, filter);
  if (status != 0) return status;
  switch (filter.outcome().status) {
    case zw::BreakStatus::broken: return 0;
    case zw::BreakStatus::wordStandsNowhere:
      std::fprintf(stderr,
                   "%s: the word '%s' stands nowhere in the message: under no shift code do distinct disks carry "
                   "its letters to the cipher letters at any place\n",
                   kName, filter.words()[filter.outcome().word].c_str());
      return 3;
    case zw::BreakStatus::wordsNeverStandTogether:
      std::fprintf(stderr, "%s: each word stands somewhere in the message, but never all of them under one key\n",
                   kName);
      return 3;
    case zw::BreakStatus::stopped: break;  // nothing here asks a break to stop
  }
  return 1;
}

// The PDF goes to the file whole or the command fails: a page cut short
// prints nothing useful, and the status must say so.
int runJob(const zw::StripsJob& job) {
  const std::string pdf = zw::pagePdf(zw::layOutStrips(job.diskOrder, job.paper));
  if (!job.outputFile) return zw::write(stdout, pdf) ? 0 : reportStreamError("write standard output");
  std::FILE* file = std::fopen(job.outputFile->c_str(), "wb");
  if (file == nullptr) return reportStreamError(("open " + *job.outputFile).c_str());
  const bool written = zw::write(file, pdf);
  if (std::fclose(file) != 0 || !written) return reportStreamError(("write " + *job.outputFile).c_str());
  return 0;
}

int runJob(const zw::Help&) { return zw::write(stdout, zw::kHelp) ? 0 : reportStreamError("write standard output"); }

int runJob(const zw::Version&) {
  return zw::write(stdout, std::string(kName) + " " + ZW_VERSION + "\n") ? 0
                                                                         : reportStreamError("write standard output");
}

int runJob(const zw::BadInput& error) {
  std::fprintf(stderr, "%s: %s\n", kName, error.message.c_str());
  if (error.showUsage) std::fwrite(zw::kUsage.data(), 1, zw::kUsage.size(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  const zw::Invocation invocation = zw::parseInvocation(arguments);
  try {
    return std::visit([](const auto& job) { return runJob(job); }, invocation);
  } catch (const std::invalid_argument& error) {
    // The command line is checked before; this is what the library still refuses.
    return runJob(zw::BadInput{error.what()});
  }
}
