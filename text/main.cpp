// zidiriraz-text: the cylinder of the window for messages of any length, as a
// filter. Exit status 0 when done, 1 when reading or writing failed, 2 for a
// wrong command line (with nothing on standard output).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/invocation.h"
#include "text/stream.h"

namespace {

constexpr const char* kName = "zidiriraz-text";

int reportStreamError(const char* what) {
  std::fprintf(stderr, "%s: cannot %s: %s\n", kName, what, std::strerror(errno));
  return 1;
}

int runJob(const zw::Job& job) {
  if (job.text) {
    const std::string lines = zw::codeText(job.diskOrder, job.shiftCode, job.mode, *job.text);
    return zw::write(stdout, lines) ? 0 : reportStreamError("write standard output");
  }
  zw::LineCoder coder(job.diskOrder, job.shiftCode, job.mode);
  switch (zw::codeStream(stdin, stdout, coder)) {
    case zw::StreamError::none: return 0;
    case zw::StreamError::read: return reportStreamError("read standard input");
    case zw::StreamError::write: return reportStreamError("write standard output");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  const zw::Invocation invocation = zw::parseInvocation(arguments);

  if (const auto* error = std::get_if<zw::BadInput>(&invocation)) {
    std::fprintf(stderr, "%s: %s\n", kName, error->message.c_str());
    if (error->showUsage) std::fwrite(zw::kUsage.data(), 1, zw::kUsage.size(), stderr);
    return 2;
  }
  if (std::holds_alternative<zw::Help>(invocation)) {
    return zw::write(stdout, zw::kHelp) ? 0 : reportStreamError("write standard output");
  }
  if (std::holds_alternative<zw::Version>(invocation)) {
    return zw::write(stdout, std::string(kName) + " " + ZW_VERSION + "\n") ? 0
                                                                           : reportStreamError("write standard output");
  }
  return runJob(std::get<zw::Job>(invocation));
}
