// zidiriraz-text: the cylinder of the window for messages of any length, as a
// filter, and reading a message without its shift code or its disk order.
// The exit statuses are zw::ExitStatus (text/invocation.h).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "model/disk_set.h"
#include "text/invocation.h"
#include "text/pdf.h"
#include "text/reading.h"
#include "text/stream.h"

namespace {

constexpr const char* kName = "zidiriraz-text";

constexpr int status(zw::ExitStatus status) { return static_cast<int>(status); }

std::uint64_t systemSeed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32) ^ device();
}

int reportStreamError(const char* what) {
  std::fprintf(stderr, "%s: cannot %s: %s\n", kName, what, std::strerror(errno));
  return status(zw::ExitStatus::streamFailed);
}

// A part of the result that goes to standard error (the shift code chosen,
// the trace): when it cannot be written, the result is not whole.
int reportResult(int done, const std::string& text) {
  if (done != 0) return done;
  if (!text.empty() && (std::fwrite(text.data(), 1, text.size(), stderr) != text.size() || std::fflush(stderr) != 0)) {
    return status(zw::ExitStatus::streamFailed);
  }
  return std::ferror(stderr) ? status(zw::ExitStatus::streamFailed) : done;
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

// The coder of a job, on the set of disks it names or else the M-94 set.
template <class Job, class Code>
void makeCoder(std::optional<zw::LineCoder>& coder, const Job& job, Code code, zw::Mode mode) {
  if (job.disks) {
    coder.emplace(job.disks->set, job.disks->order, std::move(code), mode);
  } else {
    coder.emplace(job.diskOrder, std::move(code), mode);
  }
}

// A notice, not a result: the letters of the text that the disks of a set of
// one's own do not carry, which fell away.
std::string droppedLine(std::size_t dropped) {
  if (dropped == 0) return "";
  return std::string(kName) + ": " + std::to_string(dropped) +
         (dropped == 1 ? " letter of the text fell away: the disks do not carry it\n"
                       : " letters of the text fell away: the disks do not carry them\n");
}

int runJob(const zw::CodeJob& job) {
  std::optional<zw::LineCoder> coder;
  makeCoder(coder, job, job.shiftCode, job.mode);
  zw::CoderFilter filter(*coder);
  const int done = run(job.text, filter);
  return reportResult(done, droppedLine(coder->droppedLetters()));
}

// Each line off a row drawn from the seed given, or from the system's random
// source, or off the code given; the rows named on standard error when asked.
int runJob(const zw::RandomCodeJob& job) {
  const int letters = job.disks ? static_cast<int>(job.disks->set.letters().size()) : zw::kLetters;
  zw::RandomCodes draw(job.seed ? *job.seed : systemSeed(), letters);
  zw::LineCodes codes;
  std::optional<zw::LineCoder> coder;
  makeCoder(
      coder, job, zw::LineCoder::CodeOfLine([&](std::size_t) {
        codes.push_back(job.shiftCode ? zw::ShiftCode::ofRun(*job.shiftCode, zw::Mode::encode, letters) : draw.next());
        return codes.back();
      }),
      zw::Mode::encode);
  zw::CoderFilter filter(*coder);
  const int done = run(job.text, filter);
  return reportResult(
      done, (job.trace && !codes.empty() ? "shift codes, one per line: " + zw::codesText(codes, zw::Mode::encode) + "\n"
                                         : "") +
                droppedLine(coder->droppedLetters()));
}

// The filter of a job, on the set of disks it names or else the M-94 set.
template <class Filter, class Job>
void makeFilter(std::optional<Filter>& filter, const Job& job) {
  if (job.disks) {
    filter.emplace(job.disks->set, job.disks->order);
  } else {
    filter.emplace(job.diskOrder);
  }
}

int runJob(const zw::ReadJob& job) {
  if (job.rows == zw::LineRows::perLine) {
    std::optional<zw::LineCodesFilter> filter;
    makeFilter(filter, job);
    const int done = run(job.text, *filter);
    return reportResult(done, zw::foundCodesLine(filter->codes(), true) + droppedLine(filter->droppedLetters()));
  }
  std::optional<zw::AutoDecodeFilter> filter;
  makeFilter(filter, job);
  const int done = run(job.text, *filter);
  return reportResult(done,
                      zw::foundCodesLine(filter->codes(), filter->perLine()) + droppedLine(filter->droppedLetters()));
}

int runJob(const zw::RowsJob& job) {
  std::optional<zw::RowsFilter> filter;
  makeFilter(filter, job);
  const int done = run(job.text, *filter);
  return reportResult(done, droppedLine(filter->droppedLetters()));
}

int runJob(const zw::BreakJob& job) {
  zw::TracePrinter printer(stderr);
  zw::BreakFilter filter({zw::probableWords(job.words), job.resultCount, job.rows, job.set ? &*job.set : nullptr},
                         job.trace ? &printer : nullptr);
  const int read = run(job.text, filter);
  const int done = reportResult(read, droppedLine(filter.droppedLetters()));
  if (done != 0) return done;
  const auto word = [&] { return zw::shortened(job.words[filter.outcome().word]); };
  switch (filter.outcome().status) {
    case zw::BreakStatus::broken: return status(zw::ExitStatus::done);
    case zw::BreakStatus::wordStandsNowhere:
      std::fprintf(stderr,
                   "%s: the word '%s' stands nowhere in the message: under no shift code do distinct disks carry "
                   "its letters to the cipher letters at any place\n",
                   kName, word().c_str());
      return status(zw::ExitStatus::wordsDoNotStand);
    case zw::BreakStatus::wordLongerThanMessage:
      std::fprintf(stderr, "%s: the word '%s' has more letters than the message\n", kName, word().c_str());
      return status(zw::ExitStatus::wordsDoNotStand);
    case zw::BreakStatus::wordsNeverStandTogether:
      std::fprintf(stderr, "%s: each word stands somewhere in the message, but never all of them under one key\n",
                   kName);
      return status(zw::ExitStatus::wordsDoNotStand);
    case zw::BreakStatus::stopped: break;  // nothing here asks a break to stop
  }
  return status(zw::ExitStatus::streamFailed);
}

// The PDF goes to the file whole or the command fails: a page cut short
// prints nothing useful, and the status must say so.
int runJob(const zw::StripsJob& job) {
  const std::string pdf = job.disks ? zw::pagesPdf(zw::layOutStrips(job.disks->set, job.disks->order, job.paper))
                                    : zw::pagePdf(zw::layOutStrips(job.diskOrder, job.paper));
  if (!job.outputFile) return zw::write(stdout, pdf) ? 0 : reportStreamError("write standard output");
  std::FILE* file = std::fopen(job.outputFile->c_str(), "wb");
  if (file == nullptr) return reportStreamError(("open " + zw::shortened(*job.outputFile)).c_str());
  const bool written = zw::write(file, pdf);
  if (std::fclose(file) != 0 || !written) return reportStreamError(("write " + zw::shortened(*job.outputFile)).c_str());
  return 0;
}

// The set after the command that writes it again, which the seed drawn from
// the system makes possible too.
int runJob(const zw::DiskSetJob& job) {
  const std::uint64_t seed = job.seed ? *job.seed : systemSeed();
  zw::SeededRandom random(seed);
  const std::string text =
      "# " + zw::diskSetCommand(job.disks, seed) + "\n" + zw::diskSetText(zw::randomDiskSet(job.disks, random));
  return zw::write(stdout, text) ? 0 : reportStreamError("write standard output");
}

int runJob(const zw::Help&) { return zw::write(stdout, zw::help()) ? 0 : reportStreamError("write standard output"); }

int runJob(const zw::Version&) {
  return zw::write(stdout, std::string(kName) + " " + ZW_VERSION + "\n") ? 0
                                                                         : reportStreamError("write standard output");
}

int runJob(const zw::BadInput& error) {
  std::fprintf(stderr, "%s: %s\n", kName, error.message.c_str());
  if (error.showUsage) std::fputs(zw::usage().c_str(), stderr);
  return status(zw::ExitStatus::wrongCommandLine);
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
