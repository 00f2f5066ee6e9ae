// qx0001ed in a real window: the installed program opens the shipped world
// on an X server of its own (Xvfb), and the server's screen, read back from
// its frame-buffer file, shows the window with its list and panel.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "editor_test_util.h"

using namespace qxed_test;

namespace {

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string full = (dir.empty() ? "." : dir) + "/" + name;
    if (access(full.c_str(), X_OK) == 0) return full;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env_add, const std::string& log) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE* out = std::freopen(log.c_str(), "w", stdout);
    (void)out;
    dup2(fileno(stdout), 2);
    for (const auto& e : env_add) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

uint32_t be32(const std::string& d, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 8 | static_cast<uint8_t>(d[at + 3]);
}

// What the screen shows: the box around every pixel that is not the
// background, and how many colours it holds.
struct screen_summary {
  int left = 0, top = 0, right = -1, bottom = -1;
  size_t colours = 0;
  bool valid = false;
  // Dark (text) pixels in the window's left part (the record list) and right part (the panel).
  int list_text = 0, panel_text = 0;
};

screen_summary read_screen(const std::string& fb) {
  screen_summary s;
  std::string d = read_file(fb);
  if (d.size() < 100) return s;
  uint32_t header = be32(d, 0), width = be32(d, 16), height = be32(d, 20), bpp = be32(d, 44), line = be32(d, 48),
           ncolours = be32(d, 76);
  size_t offset = header + ncolours * 12;
  if (bpp != 32 || d.size() < offset + static_cast<size_t>(line) * height) return s;
  s.valid = true;
  s.left = static_cast<int>(width);
  s.top = static_cast<int>(height);
  std::set<uint32_t> colours;
  uint32_t background = be32(d, offset) & 0xFFFFFF;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      size_t at = offset + static_cast<size_t>(y) * line + x * 4;
      uint32_t px = (static_cast<uint32_t>(static_cast<uint8_t>(d[at])) | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 8 |
                     static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 16);
      if (px == background) continue;
      colours.insert(px);
      s.left = std::min(s.left, static_cast<int>(x));
      s.top = std::min(s.top, static_cast<int>(y));
      s.right = std::max(s.right, static_cast<int>(x));
      s.bottom = std::max(s.bottom, static_cast<int>(y));
    }
  s.colours = colours.size();
  // The list is the left quarter below the menu bar, the panel the rest.
  for (int y = s.top + 40; y < s.bottom - 30; ++y)
    for (int x = s.left + 4; x < s.right - 4; ++x) {
      size_t at = offset + static_cast<size_t>(y) * line + static_cast<size_t>(x) * 4;
      bool dark = static_cast<uint8_t>(d[at]) < 96 && static_cast<uint8_t>(d[at + 1]) < 96 && static_cast<uint8_t>(d[at + 2]) < 96;
      if (!dark) continue;
      if (x < s.left + 170) ++s.list_text;
      else if (x > s.left + 200) ++s.panel_text;
    }
  return s;
}

} // namespace

TEST(EditorProgram, OpensTheShippedWorldInARealWindow) {
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (tools/deps.sh installs it): the real window is not tested";
  std::string program = std::string(QX_BUILD_DIR) + "/install/editor/qx0001ed";
  std::string world = std::string(QX_BUILD_DIR) + "/install/data/";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
  ASSERT_TRUE(std::filesystem::exists(world + "index.dat"));

  temp_dir dir;
  // The program and its options: load the shipped world at start.
  std::filesystem::create_directories(dir.file("editor"));
  std::filesystem::copy_file(program, dir.file("editor/qx0001ed"));
  write_file(dir.file("editor/zu3zo.ini"), "[zu3zo]\nauto_load=1\nconfirm_quit=0\ndefault_directory=" + world + "\n");

  // Xvfb picks a free display itself and writes its number into the pipe,
  // so that servers started at the same time never share a display.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t server = spawn({xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24", "-fbdir",
                        dir.path(), "-nolisten", "tcp"},
                       {}, dir.file("xvfb.log"));
  close(ready[1]);
  std::string number;
  pollfd wait_for{ready[0], POLLIN, 0};
  // Bounded at twenty seconds; the number ends with a line feed.
  for (int i = 0; i < 200 && number.find('\n') == std::string::npos; ++i) {
    if (poll(&wait_for, 1, 100) <= 0) continue;
    char buffer[16];
    ssize_t got = read(ready[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<size_t>(got));
  }
  close(ready[0]);
  if (number.empty() || number.find('\n') == std::string::npos) {
    stop(server);
    FAIL() << "Xvfb did not start: " << read_file(dir.file("xvfb.log"));
  }
  std::string d = ":" + number.substr(0, number.find('\n'));
  pid_t editor = spawn({dir.file("editor/qx0001ed")},
                       {"DISPLAY=" + d, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + dir.path()}, dir.file("editor.log"));
  screen_summary s;
  bool drawn = false;
  // Loading the whole world and drawing takes a few seconds; bounded at two minutes.
  for (int i = 0; i < 480 && !drawn; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    s = read_screen(dir.file("Xvfb_screen0"));
    drawn = s.valid && s.colours >= 16 && s.right - s.left >= 600 && s.bottom - s.top >= 450;
    if (waitpid(editor, nullptr, WNOHANG) == editor) {
      editor = -1;
      break;
    }
  }
  // Once drawn, a moment more lets the list's rows come in; the screen is read again.
  // A read can meet the frame buffer file while the server rewrites it, so
  // an unreadable copy is read again (bounded), and the earlier one kept.
  if (drawn) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 20; ++i) {
      screen_summary again = read_screen(dir.file("Xvfb_screen0"));
      if (again.valid && again.colours >= 16) {
        s = again;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  stop(editor);
  stop(server);
  ASSERT_TRUE(drawn) << "the window did not appear; the program wrote: " << read_file(dir.file("editor.log"));
  EXPECT_GE(s.colours, 16u);
  EXPECT_GE(s.right - s.left + 1, 680) << "the main window's width";
  EXPECT_GT(s.list_text, 300) << "the record list shows names";
  EXPECT_GT(s.panel_text, 300) << "the staff panel shows its fields";
}
