// What starting the window costs, against a bare Qt window with the same
// controls (bench/bare_window.cpp). Each program is started on a private
// Xvfb, the two in turn, and measured from its exec: its processor time until
// its windows stand mapped (what the window system shows first), its
// processor time until its first frames are drawn and every thread of it
// waits, and its peak memory by then. The figures are medians of the pairwise
// ratios, so that a stretch of load on the machine meets both programs of a
// pair alike. Printed last, for a 1920 x 1080 screen ("@1"), for 3840 x 2160
// with both at QT_SCALE_FACTOR 2 ("@2"), and for --analyse (both windows)
// against the same floor ("analyse"):
//   "start-up/bare@1: R", "settled/bare@1: R" and "memory/bare@1: R", and so on.
//
//   startup_bench [--pairs N]      N pairs per figure (default 15), after one pair not counted
//   startup_bench --quick          one pair: both programs start and are measured, nothing more
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPatience = 60s;           // for a window to appear
constexpr auto kPollEvery = 5ms;          // while waiting for the program to settle
constexpr int kQuietPolls = 4;            // polls in a row without a running thread or new processor time
constexpr int kSmallestWindowSide = 100;  // Qt's helper windows are smaller

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment, int keepOpen = -1) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) fail("fork failed");
  if (pid == 0) {
    // Quiet, and with nothing of ours open but what the child is to write to.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const long last = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < last && fd < 4096; ++fd) {
      if (fd != keepOpen) close(fd);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// An Xvfb of its own on a free display, and a connection to it that hears
// every top-level window being mapped. The connection stays open throughout,
// so the server never resets between the programs.
class XServer {
public:
  XServer(int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) fail("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = spawn(
        {findXvfb(), "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        {"PATH=/usr/bin:/bin"}, pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd p{pipeFds[0], POLLIN, 0};
    while (poll(&p, 1, 30000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.empty()) fail("Xvfb did not start");
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_) != 0) fail("cannot connect to Xvfb at " + display_);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }

  ~XServer() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }

  // Drops what was heard before a program starts.
  void forget() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  // Waits for `count` top-level windows of a real size to be mapped; false
  // when `pid` ended first or the patience ran out.
  bool waitForWindows(int count, pid_t pid) {
    const auto until = Clock::now() + kPatience;
    int mapped = 0;
    while (mapped < count) {
      if (Clock::now() > until || waitpid(pid, nullptr, WNOHANG) != 0) return false;
      xcb_generic_event_t* event = xcb_poll_for_event(connection_);
      if (event == nullptr) {
        pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&p, 1, 50);
        continue;
      }
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (map->override_redirect == 0 && realSize(map->window)) ++mapped;
      }
      std::free(event);
    }
    return true;
  }

private:
  static std::string findXvfb() {
    for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
      if (access(path, X_OK) == 0) return path;
    }
    fail("no Xvfb (Debian: xvfb)");
  }

  bool realSize(xcb_window_t window) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    const bool real = g != nullptr && g->width >= kSmallestWindowSide && g->height >= kSmallestWindowSide;
    std::free(g);
    return real;
  }

  pid_t pid_ = -1;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// The threads of a process: whether any of them runs or waits for the disk,
// and their processor time so far, in nanoseconds.
struct Activity {
  bool busy = false;
  std::uint64_t runtime = 0;
};

Activity activity(pid_t pid) {
  Activity a;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return a;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream stat(task + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command's closing parenthesis.
    const auto paren = line.rfind(')');
    if (paren != std::string::npos && paren + 2 < line.size()) {
      const char state = line[paren + 2];
      if (state == 'R' || state == 'D') a.busy = true;
    }
    std::ifstream schedstat(task + "/schedstat");
    std::uint64_t runtime = 0;
    if (schedstat >> runtime) a.runtime += runtime;
  }
  closedir(dir);
  return a;
}

struct Start {
  double mappedSeconds = 0;  // processor time until the windows stood mapped
  double cpuSeconds = 0;     // until the program settled
  double peakMegabytes = 0;
};

struct Program {
  std::string path;
  std::vector<std::string> arguments;
  int windows = 1;
};

// Starts `program`, waits for its windows and for it to settle, then ends it
// and reads what it used from the kernel's account of it.
Start measure(XServer& x, const Program& program, const std::vector<std::string>& environment) {
  x.forget();
  std::vector<std::string> command{program.path};
  command.insert(command.end(), program.arguments.begin(), program.arguments.end());
  const pid_t pid = spawn(command, environment);
  const bool shown = x.waitForWindows(program.windows, pid);
  const double mapped = static_cast<double>(activity(pid).runtime) / 1e9;
  int quiet = 0;
  std::uint64_t runtime = 0;
  while (shown && quiet < kQuietPolls) {
    std::this_thread::sleep_for(kPollEvery);
    const Activity a = activity(pid);
    quiet = !a.busy && a.runtime == runtime ? quiet + 1 : 0;
    runtime = a.runtime;
  }
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!shown) fail(program.path + " showed no window");
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {mapped, seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Setting {
  const char* label;        // the figures' suffix
  int width, height;        // the screen
  const char* scaleFactor;  // QT_SCALE_FACTOR for both programs, or none
  bool analyse;             // the subject opens both its windows
};

struct Ratios {
  double startUp;
  double settled;
  double memory;
};

Ratios compare(const Setting& setting, const Program& subject, const Program& floor, int pairs) {
  XServer x(setting.width, setting.height);
  char runtimeDir[] = "/tmp/zw-startup-XXXXXX";
  if (mkdtemp(runtimeDir) == nullptr) fail("no temporary directory");
  std::vector<std::string> environment{"PATH=/usr/bin:/bin", "DISPLAY=" + x.display(),
                                       std::string("XDG_RUNTIME_DIR=") + runtimeDir, "LANG=C.UTF-8"};
  if (const char* home = std::getenv("HOME")) environment.push_back(std::string("HOME=") + home);
  if (setting.scaleFactor != nullptr) environment.push_back(std::string("QT_SCALE_FACTOR=") + setting.scaleFactor);

  std::vector<double> startUp;
  std::vector<double> settled;
  std::vector<double> memory;
  // One pair first, not counted: it reads the libraries and fonts from the disk.
  for (int i = -1; i < pairs; ++i) {
    // Each goes first in every other pair, so that neither is always the one
    // that meets a cache warmed or a load rising.
    const bool subjectFirst = i % 2 == 0;
    Start s;
    Start f;
    if (subjectFirst) {
      s = measure(x, subject, environment);
      f = measure(x, floor, environment);
    } else {
      f = measure(x, floor, environment);
      s = measure(x, subject, environment);
    }
    if (i < 0) continue;
    startUp.push_back(s.mappedSeconds / f.mappedSeconds);
    settled.push_back(s.cpuSeconds / f.cpuSeconds);
    memory.push_back(s.peakMegabytes / f.peakMegabytes);
    std::printf("%-7s pair %2d: mapped %6.1f ms, settled %6.1f ms, %5.1f MB | bare %6.1f ms, %6.1f ms, %5.1f MB\n",
                setting.label, i + 1, s.mappedSeconds * 1e3, s.cpuSeconds * 1e3, s.peakMegabytes, f.mappedSeconds * 1e3,
                f.cpuSeconds * 1e3, f.peakMegabytes);
    std::fflush(stdout);
  }
  rmdir(runtimeDir);
  return {median(startUp), median(settled), median(memory)};
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 15;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc) {
      pairs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--quick") == 0) {
      pairs = 1;
    } else {
      std::fprintf(stderr, "usage: startup_bench [--pairs N | --quick]\n");
      return 2;
    }
  }
  if (pairs < 1) {
    std::fprintf(stderr, "startup_bench: --pairs takes a number from 1\n");
    return 2;
  }
  const Program bare{ZW_BARE_WINDOW, {}, 1};
  const Setting settings[] = {
      {"@1", 1920, 1080, nullptr, false},
      {"@2", 3840, 2160, "2", false},
      {"analyse", 1920, 1080, nullptr, true},
  };
  try {
    std::vector<Ratios> figures;
    for (const Setting& setting : settings) {
      const Program subject{ZW_PROGRAM,
                            setting.analyse ? std::vector<std::string>{"--analyse"} : std::vector<std::string>{},
                            setting.analyse ? 2 : 1};
      figures.push_back(compare(setting, subject, bare, pairs));
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
      const char* label = settings[i].label;
      std::printf("start-up/bare%s%s: %.2f\nsettled/bare%s%s: %.2f\nmemory/bare%s%s: %.2f\n", *label == '@' ? "" : " ",
                  label, figures[i].startUp, *label == '@' ? "" : " ", label, figures[i].settled,
                  *label == '@' ? "" : " ", label, figures[i].memory);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
