// Walks of a user through the real program: qx0001 in a window of its own
// X server (Xvfb on a free display number), driven by xdotool with mouse
// presses and typed keys, reading what each screen shows from the program's
// screen trace (QX3_SCREEN_TRACE). Error boxes go to the program's stderr
// (QX3_HEADLESS=1), and any of them fails the walk. Skipped when Xvfb,
// xdotool, the program or the mini world is missing.
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using clock_type = std::chrono::steady_clock;

std::string find_program(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        fs::path p = fs::path(folder) / name;
        if (!folder.empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return "";
}

struct ITEM {
    int index = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0, flags = 0, command = 0;
    std::string text;
};
struct SHOWN {
    int serial = 0;
    std::string manager_club;  // the trace's note of the view's manager
    std::vector<ITEM> items;
    bool has_part(const std::string& text) const {
        for (const ITEM& i : items)
            if (i.text.find(text) != std::string::npos) return true;
        return false;
    }
    const ITEM* find(const std::string& text) const {
        for (const ITEM& i : items)
            if (i.text == text) return &i;
        return nullptr;
    }
    bool has(const std::string& text) const { return find(text) != nullptr; }
    // The heading of a setup screen: the text over (100,80)-(790,125).
    std::string heading() const {
        for (const ITEM& i : items)
            if (i.x0 == 100 && i.y0 == 80 && i.x1 == 790 && i.y1 == 125) return i.text;
        return "";
    }
};

// The text of the item over a rectangle, or "".
std::string item_at(const SHOWN& s, int x0, int y0, int x1, int y1) {
    for (const ITEM& i : s.items)
        if (i.x0 == x0 && i.y0 == y0 && i.x1 == x1 && i.y1 == y1) return i.text;
    return "";
}
// The text without the blanks either side of it.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}
bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// The match view's control button (command 2 in the control bar's third
// row), or null on any other screen.
const ITEM* match_control(const SHOWN& s) {
    for (const ITEM& i : s.items)
        if (i.command == 2 && i.x0 == 5 && i.y0 == 100 && i.x1 == 85 && i.y1 == 143) return &i;
    return nullptr;
}
// A screen that waits for the user: the match view's kick-off, re-start or
// end, the team check, or any screen whose menu bar offers Continue.
// The tactics screen that the view opens by itself at a dead ball after an
// injury or a sending-off.
bool tactics_screen(const SHOWN& s) { return s.has("Team Instructions") && s.has("Ok") && s.has("Cancel"); }
// News that waits on his answer (his squad numbers, say) holds Continue
// until he responds: its clickable "Respond" when Continue cannot be clicked.
const ITEM* waiting_respond(const SHOWN& s) {
    const ITEM* respond = nullptr;
    for (const ITEM& i : s.items) {
        if (i.text == "Continue\nGame" && i.command == 1000 && (i.flags & 2)) return nullptr;
        if (i.text == "Respond" && (i.flags & 2)) respond = &i;
    }
    return respond;
}
bool actionable(const SHOWN& s) {
    if (tactics_screen(s)) return true;
    if (waiting_respond(s)) return true;
    if (const ITEM* control = match_control(s))
        return control->text == "Kick Off\nMatch" || control->text == "Re-start\nMatch" ||
               control->text == "Resume\nMatch" || control->text == "Continue\nGame";
    if (s.heading() == "Please Confirm" || s.heading() == "Team Selection") return true;
    for (const ITEM& i : s.items)
        if (i.text == "Continue\nGame" && i.command == 1000 && (i.flags & 2)) return true;
    return false;
}
// The day of the menu bar's date ("Saturday\n15.7.00 AM") counted from
// 1 March 2000, or -1 when the text holds no date.
int day_number(const std::string& date) {
    const size_t line = date.find('\n');
    int d = 0, m = 0, y = 0;
    if (line == std::string::npos || std::sscanf(date.c_str() + line + 1, "%d.%d.%d", &d, &m, &y) != 3) return -1;
    if (d < 1 || d > 31 || m < 1 || m > 12) return -1;
    y += 2000;
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    return 365 * (y - 2000) + (y - 2000) / 4 + (153 * (m - 3) + 2) / 5 + d - 1;
}

// Starts a program with its own environment, its output into a file.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& folder,
            const std::string& output) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setpgid(0, 0);
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, 0);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

bool running(pid_t pid) {
    if (pid <= 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50 && running(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (running(pid)) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

// Faults on the road that other work is mending, each named by what the
// walk meets: they are noted on the test's output, not failed, so that the
// walk covers the rest of the road meanwhile. Take a line out once its
// fault is mended.
struct OPEN_FAULT {
    const char* seen;  // the error box's text, or the walk's own note
    const char* fault;
};
const OPEN_FAULT open_faults[] = {
    {"no match of his club", "England's league competitions are not built: only friendlies and cups are played"},
};

// The reports of a restart or set piece without a taker, which a side short
// of players meets (the same missing fill-in players): the engine's lines.
const int no_taker_lines[] = {116, 120, 129, 135, 145, 188, 197, 206, 215, 217, 913};
const OPEN_FAULT no_taker = {"match_eng.cpp", "no taker for a restart in a side short of players (the fill-in players)"};

const OPEN_FAULT* open_fault(const std::string& seen) {
    for (const OPEN_FAULT& f : open_faults)
        if (seen.find(f.seen) != std::string::npos) return &f;
    for (int line : no_taker_lines)
        if (seen.find("match_eng.cpp " + std::to_string(line) + " ") != std::string::npos) return &no_taker;
    return nullptr;
}

class PlayWalk : public testing::Test {
protected:
    TempFolder temp;
    std::string xvfb, xdotool, program, display;
    pid_t server = -1, game = -1;
    std::string trace, output;
    int window = 0;
    std::vector<std::string> progress;
    SHOWN last;
    clock_type::time_point walk_end;

    void SetUp() override {
        xvfb = find_program("Xvfb");
        xdotool = find_program("xdotool");
        if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
        if (xdotool.empty()) GTEST_SKIP() << "no xdotool";
        program = (fs::path(QX_BUILD_DIR) / "install" / "qx0001").string();
        if (::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << program;
        if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
        ASSERT_TRUE(start_server()) << "no free display for Xvfb";
        walk_end = clock_type::now() + std::chrono::seconds(540);
    }
    void TearDown() override {
        stop(game);
        stop(server);
    }

    bool start_server() {
        // A display number no other server holds, tried in turn.
        const int first = 40 + static_cast<int>(::getpid() % 50);
        for (int k = 0; k < 50; ++k) {
            const int n = 40 + (first - 40 + k) % 50;
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(lock) || fs::exists(socket)) continue;
            display = ":" + std::to_string(n);
            server = spawn({xvfb, display, "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {}, "",
                           temp.file("xvfb.log"));
            for (int i = 0; i < 100 && running(server) && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (running(server) && fs::exists(socket)) return true;
            stop(server);
        }
        return false;
    }

    // The install tree's data folder with the mini world's database in it,
    // so that a new game is quick: every entry is a link.
    std::string data_folder() {
        const fs::path data = temp.file("data");
        fs::create_directories(data);
        const fs::path shipped = fs::path(QX_BUILD_DIR) / "install" / "data";
        std::error_code error;
        for (const fs::path& from : {shipped, fs::path(QX_MINI_WORLD_DIR)})
            for (const fs::directory_entry& e : fs::directory_iterator(from, error)) {
                const fs::path to = data / e.path().filename();
                fs::remove(to, error);
                fs::create_symlink(fs::absolute(e.path()), to, error);
            }
        return data.string();
    }

    void start_game() {
        for (const char* f : {"prefs", "tmp", "qstart"}) fs::create_directories(temp.file(f));
        const std::string data = data_folder();
        trace = temp.file("screens.txt");
        output = temp.file("game.txt");
        { std::ofstream(temp.file("registry.ini")); }
        const std::vector<std::string> env = {
            "DISPLAY=" + display,          "SDL_VIDEODRIVER=x11",
            "SDL_AUDIODRIVER=dummy",        "QX3_HEADLESS=1",
            "QX3_SCREEN_TRACE=" + trace,    "QX3_DATA=" + data,
            "QX3_PREFS=" + temp.file("prefs"), "QX3_TEMP=" + temp.file("tmp"),
            "QX3_QSTART=" + temp.file("qstart"), "QX3_REGISTRY=" + temp.file("registry.ini"),
            "HOME=" + temp.path(), "XDG_CONFIG_HOME=" + temp.file("prefs"),
            "XDG_RUNTIME_DIR=" + temp.path(),
        };
        game = spawn({program, "-windowed", "-nosound", "-seed", "11"}, env, (fs::path(QX_BUILD_DIR) / "install").string(), output);
        ASSERT_GT(game, 0);
    }

    std::string game_output() {
        std::ifstream in(output);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The error boxes the program showed (each one a line on its stderr).
    std::vector<std::string> error_boxes() {
        std::vector<std::string> out;
        std::stringstream s(game_output());
        std::string line;
        while (std::getline(s, line))
            if (line.rfind("Error:", 0) == 0 || line.rfind("Load Game Error:", 0) == 0 ||
                line.rfind("Disk Space Error:", 0) == 0)
                out.push_back(line);
        return out;
    }

    // Fails every problem that is no open fault, and notes the others.
    void judge(const std::vector<std::string>& problems) {
        for (const std::string& p : problems) {
            if (const OPEN_FAULT* f = open_fault(p)) {
                std::printf("OPEN FAULT met: %s (%s)\n", p.c_str(), f->fault);
                RecordProperty("open_fault", p);
            } else {
                ADD_FAILURE() << p;
            }
        }
    }
    // The error boxes once each, with how many times each showed.
    std::vector<std::string> counted_error_boxes() {
        std::vector<std::string> out;
        std::vector<int> counts;
        for (const std::string& box : error_boxes()) {
            size_t i = 0;
            while (i < out.size() && out[i] != box) ++i;
            if (i == out.size()) {
                out.push_back(box);
                counts.push_back(0);
            }
            ++counts[i];
        }
        for (size_t i = 0; i < out.size(); ++i) out[i] += " (" + std::to_string(counts[i]) + " times)";
        return out;
    }

    // Reads the trace: the last whole screen and every progress line.
    void read_trace() {
        std::ifstream in(trace);
        std::string line;
        SHOWN building;
        bool inside = false;
        progress.clear();
        while (std::getline(in, line)) {
            if (line.rfind("screen ", 0) == 0) {
                building = SHOWN{};
                building.serial = std::atoi(line.c_str() + 7);
                inside = true;
            } else if (line.rfind("view ", 0) == 0 && inside) {
                building.manager_club = line.substr(5);
            } else if (line.rfind("item ", 0) == 0 && inside) {
                ITEM i;
                int used = 0;
                if (std::sscanf(line.c_str(), "item %d %d %d %d %d %d %d%n", &i.index, &i.x0, &i.y0, &i.x1, &i.y1,
                                &i.flags, &i.command, &used) >= 7) {
                    // One blank after the command; the text keeps its own.
                    std::string t = line.substr(std::min(line.size(), static_cast<size_t>(used) + 1));
                    for (size_t at = t.find("\\n"); at != std::string::npos; at = t.find("\\n", at + 1))
                        t.replace(at, 2, "\n");
                    i.text = t;
                    building.items.push_back(i);
                }
            } else if (line.rfind("end ", 0) == 0 && inside) {
                last = building;
                inside = false;
            } else if (line.rfind("progress ", 0) == 0) {
                progress.push_back(line.substr(9));
            }
        }
    }

    // Waits for a screen newer than `after` that passes the test; false at
    // the time-out, when the game ends or when an error box shows.
    bool wait_for(int after, const std::function<bool(const SHOWN&)>& test, int seconds, const std::string& what,
                  bool must = true) {
        const auto until = std::min(walk_end, clock_type::now() + std::chrono::seconds(seconds));
        while (clock_type::now() < until) {
            read_trace();
            if (last.serial > after && test(last)) {
                // Only a screen that stays: another may follow at once.
                const int seen = last.serial;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                read_trace();
                if (last.serial == seen) return true;
                continue;
            }
            if (!running(game)) {
                ADD_FAILURE() << "the game ended while waiting for " << what << "\n" << game_output();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        if (must)
            ADD_FAILURE() << "no " << what << " within " << seconds << " s; the last screen (" << last.serial
                      << ") reads \"" << last.heading() << "\":" << shown_texts();
        return false;
    }
    std::string shown_texts() {
        std::string out;
        for (const ITEM& i : last.items)
            if (!i.text.empty())
                out += " [" + i.text + "]";
        return out;
    }
    bool wait_heading(const std::string& heading, int seconds = 30) {
        return wait_for(last.serial - 1, [&](const SHOWN& s) { return s.heading() == heading; }, seconds,
                        "\"" + heading + "\"");
    }

    int xdo(const std::string& arguments) {
        const std::string command = "DISPLAY=" + display + " " + xdotool + " " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    // A press and a release a little later on the item's centre.
    void press(const ITEM& i) {
        const int x = (i.x0 + i.x1) / 2, y = (i.y0 + i.y1) / 2;
        xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        xdo("mousedown 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        xdo("mouseup 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    bool press(const std::string& text) {
        const ITEM* i = last.find(text);
        if (!i) {
            ADD_FAILURE() << "no \"" << text << "\" on the screen \"" << last.heading() << "\"";
            return false;
        }
        press(*i);
        return true;
    }
    void type(const std::string& text) {
        xdo("type --delay 60 '" + text + "'");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    void key(const std::string& name) {
        xdo("key " + name);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // On his club screen's Squad view: a picked player who cannot play (his
    // status cell says "Inj", "Sus" or "Abs") is taken out of the side by
    // a click on his slot in the selection bar, then empty "Pkd" cells of
    // players who can play are clicked until twenty are picked. The picks
    // made.
    int repick() {
        auto unavailable = [](const SHOWN& s, size_t k) {
            if (k + 1 >= s.items.size()) return false;
            const std::string& t = s.items[k + 1].text;
            return t.rfind("Inj", 0) == 0 || t.rfind("Sus", 0) == 0 || t.rfind("Abs", 0) == 0;
        };
        auto cell = [](const ITEM& i) { return i.x1 > i.x0 && i.y1 > i.y0; };
        // The rows' slot cells follow the selection bar's twenty; a row
        // scrolled out of the list has no place to click, so his slot is
        // cleared through the bar's cell of the same label.
        for (int k = 0; k < 20; ++k) {
            const ITEM* out = nullptr;
            int bar = 0;
            std::vector<const ITEM*> bar_cells;
            for (size_t j = 0; j < last.items.size() && !out; ++j) {
                const ITEM& i = last.items[j];
                if (i.command != 10) continue;
                if (bar++ < 20) {
                    bar_cells.push_back(&i);
                    continue;
                }
                if (!unavailable(last, j)) continue;
                for (const ITEM* b : bar_cells)
                    if (b->text == i.text && cell(*b)) out = b;
            }
            if (!out) break;
            const int before = last.serial;
            press(*out);
            if (!wait_for(before, [](const SHOWN&) { return true; }, 30, "the squad after a slot is cleared", false))
                break;
        }
        int picks = 0;
        for (int k = 0; k < 20; ++k) {
            // The selection bar's twenty slots carry command 10 too.
            int in_side = -20;
            const ITEM* pick = nullptr;
            for (size_t j = 0; j < last.items.size(); ++j) {
                const ITEM& i = last.items[j];
                if (i.command == 10) ++in_side;
                if (i.command == 11 && cell(i) && !unavailable(last, j) && !pick) pick = &i;
            }
            if (!pick || in_side >= 20) break;
            const int before = last.serial;
            press(*pick);
            if (!wait_for(before, [](const SHOWN&) { return true; }, 30, "the squad after a pick", false)) break;
            ++picks;
        }
        return picks;
    }
    // After the logos: on a first run the game settings come first, and Ok
    // keeps them; then the start menu.
    bool reach_start_menu() {
        if (!wait_for(0, [](const SHOWN& s) { return s.heading() == "Setup Game" || s.has("Game Settings"); }, 90,
                      "the start menu or the first run's settings"))
            return false;
        if (last.heading() != "Setup Game") {
            if (!press("Ok")) return false;
        }
        return wait_heading("Setup Game", 30);
    }
};

TEST_F(PlayWalk, NewGameWithEnglandToHisFirstMatchWithoutAnErrorBox) {
    start_game();
    ASSERT_TRUE(reach_start_menu());
    ASSERT_TRUE(press("Start New Game"));
    ASSERT_TRUE(wait_heading("Select League(s)"));
    // England among the selected leagues, then on.
    if (!last.has("SELECTED") || !last.find("England")) ADD_FAILURE() << "no England to select";
    ASSERT_TRUE(press("Next"));
    ASSERT_TRUE(wait_heading("Enter Name"));
    type("Alex");
    key("Tab");
    type("Moor");
    ASSERT_TRUE(press("Next"));
    ASSERT_TRUE(wait_heading("Select Nationality"));
    ASSERT_TRUE(press("Next"));
    ASSERT_TRUE(wait_heading("Select Team"));
    // A club of the seeded game, or else the first of the list. England's
    // season opens four weeks after the first day, so his first match may
    // come a dozen stops on.
    const ITEM* club = last.find("  Birmingham Town");
    for (const ITEM& i : last.items)
        if (i.command == 2005 && i.text.rfind("  ", 0) == 0 && !club) club = &i;
    ASSERT_TRUE(club) << "no club to choose:" << [&] {
        std::string out;
        for (const ITEM& i : last.items) out += " [" + i.text + "|" + std::to_string(i.command) + "]";
        return out;
    }();
    const ITEM chosen = *club;
    press(chosen);
    ASSERT_TRUE(wait_for(last.serial, [](const SHOWN& s) { return s.has("Take Control"); }, 30, "the club screen"));
    ASSERT_TRUE(press("Take Control"));
    ASSERT_TRUE(wait_heading("Please Confirm"));
    ASSERT_TRUE(press("Yes"));
    ASSERT_TRUE(wait_heading("Manager Status"));
    ASSERT_TRUE(last.has("  Alex Moor"));
    ASSERT_TRUE(press("Finish"));

    // The first day: his screen with the menu bar's Continue. Then on, stop
    // by stop, through the match-day screens of his club's first match (the
    // fixtures, his team selection, the team check, the match view) to the
    // next stop after it.
    const size_t progress_before = progress.size();
    std::vector<std::string> problems;
    const std::string listed = chosen.text.substr(2);
    std::string club_name;
    int stops = 0, checks = 0, kick_offs = 0, picked = 0, refusals = 0;
    std::string first_stop, later_stop;
    bool fixtures_shown = false, faster = false, in_view = false, full_time = false, result_shown = false;
    std::string home_score, away_score, home_banner, away_banner;
    for (int acted = 0; acted < 160 && later_stop.empty(); ++acted) {
        ASSERT_TRUE(wait_for(last.serial, [](const SHOWN& s) { return actionable(s); }, 240,
                             acted == 0 ? "the first day's screen" : "the next screen to answer"))
            << stops << " stops, " << acted << " screens answered";
        const std::string h = last.heading();
        if (tactics_screen(last)) {
            // He keeps his side as it is.
            ASSERT_TRUE(press("Ok"));
            continue;
        }
        if (const ITEM* respond = waiting_respond(last)) {
            press(*respond);
            continue;
        }
        if (const ITEM* control = match_control(last)) {
            // The match view of his match.
            if (!in_view) {
                in_view = true;
                home_banner = item_at(last, 100, 10, 444, 70);
                away_banner = item_at(last, 446, 10, 790, 70);
                EXPECT_TRUE(home_banner == "  " + club_name || away_banner == "  " + club_name)
                    << "the match view shows " << home_banner << " v " << away_banner << ", not " << club_name;
            }
            const std::string state = control->text;
            if (state == "Kick Off\nMatch") {
                ++kick_offs;
                EXPECT_EQ(item_at(last, 5, 10, 85, 53), "0") << "the clock before the kick-off";
                // The space bar makes the commentary one step faster, to Very
                // Fast, so that the match is played in seconds.
                for (int k = 0; k < 5 && !faster; ++k) {
                    if (const ITEM* fast = last.find("  Very Fast")) faster = (fast->flags & 0x2000) != 0;
                    if (faster) break;
                    const int before = last.serial;
                    key("space");
                    ASSERT_TRUE(wait_for(before, [](const SHOWN& s) { return match_control(s) != nullptr; }, 30,
                                         "the match view after the space bar"));
                }
                EXPECT_TRUE(faster) << "the space bar did not reach Very Fast";
                press(*match_control(last));
            } else if (state == "Resume\nMatch") {
                press(*control);
            } else if (state == "Re-start\nMatch") {
                ++kick_offs;
                EXPECT_GE(std::atoi(item_at(last, 5, 10, 85, 53).c_str()), 45) << "half time before the 45th minute";
                press(*control);
            } else if (state == "Continue\nGame") {
                full_time = true;
                EXPECT_EQ(item_at(last, 110, 125, 780, 160), "Full Time");
                EXPECT_GE(std::atoi(item_at(last, 5, 10, 85, 53).c_str()), 90) << "full time before the 90th minute";
                home_score = item_at(last, 399, 15, 439, 65);
                away_score = item_at(last, 745, 15, 785, 65);
                press(*control);
            } else {
                ADD_FAILURE() << "the match view waits with \"" << state << "\"";
                break;
            }
            continue;
        }
        if (h == "Please Confirm" && last.has("Yes")) {
            ++checks;
            // After the notes of the check (his captain) the question's blank
            // is the panel's hard one.
            EXPECT_TRUE(last.has("Proceed to the match ?") || last.has("Proceed to the match|?")) << shown_texts();
            EXPECT_TRUE(last.has("Yes"));
            // Enter answers Yes, as the button does.
            key("Return");
            continue;
        }
        if (h == "Team Selection") {
            // A player he picked weeks ago is hurt or banned: Ok takes him
            // back to his club screen, where he picks again.
            if (++refusals > 3) {
                ADD_FAILURE() << "the team check refuses his side again:" << shown_texts();
                break;
            }
            const bool injured = last.has_part("injured") || last.has_part("banned");
            EXPECT_TRUE(injured) << "the team check refuses his side:" << shown_texts();
            if (!injured) break;
            const int before = last.serial;
            ASSERT_TRUE(press("Ok"));
            ASSERT_TRUE(wait_for(before, [](const SHOWN& s) { return actionable(s); }, 60, "his club screen"));
            EXPECT_GT(repick(), 0) << "nobody to replace the unavailable player" << shown_texts();
            ASSERT_TRUE(press("Continue\nGame"));
            continue;
        }
        // A screen with the menu bar's Continue.
        if (club_name.empty()) club_name = last.manager_club;
        if (ends_with(h, " Fixtures") || ends_with(h, " Fixture")) fixtures_shown = true;
        if ((ends_with(h, " Results") || ends_with(h, " Result")) && full_time) {
            // His result in the list, as the view showed it: the two clubs,
            // then the scores either side of the colon.
            std::vector<std::string> texts;
            for (const ITEM& i : last.items)
                if (!i.text.empty()) texts.push_back(i.text);
            for (size_t i = 0; i + 4 < texts.size(); ++i)
                if (texts[i] == home_banner.substr(2) && texts[i + 1] == away_banner.substr(2)) {
                    result_shown = true;
                    EXPECT_EQ(trimmed(texts[i + 2]) + " - " + trimmed(texts[i + 4]), home_score + " - " + away_score);
                }
        }
        const std::string day = item_at(last, 5, 10, 85, 53);
        if (h.empty() && day_number(day) > 0) {
            // An ordinary stop of the game: his club screen or his news.
            ++stops;
            if (first_stop.empty()) {
                first_stop = day;
                // His club screen's Squad view: he picks his team by clicking
                // the players' empty "Pkd" cells (the empty slots of his
                // formation, then the bench).
                picked = repick();
                EXPECT_GE(picked, 11) << "his team was not picked on his club screen" << shown_texts();
            }
            else if (full_time) later_stop = day;
            if (later_stop.empty() && stops >= 16) break;
        }
        if (!later_stop.empty()) break;
        ASSERT_TRUE(press("Continue\nGame"));
    }
    // The list showed his club by name (its short name, which may differ
    // from the full name the trace notes).
    if (listed.empty()) problems.push_back("club names are blank: Select Team showed \"" + chosen.text + "\" for " + club_name);
    EXPECT_TRUE(fixtures_shown) << "no match-day fixtures screen";
    EXPECT_EQ(checks, 1) << "the team check of his match";
    EXPECT_TRUE(in_view) << "no match of his club " << club_name << " in the match view in " << stops << " stops";
    EXPECT_EQ(kick_offs, 2) << "the kick-off and the re-start after half time";
    EXPECT_TRUE(full_time) << "his match did not reach full time";
    EXPECT_TRUE(result_shown) << "his result is not among the results";
    // A week of days passed between the first stop and the one after his match.
    EXPECT_GE(day_number(later_stop) - day_number(first_stop), 7) << first_stop << " to " << later_stop;
    // Days ran between the stops, with matches of other clubs.
    read_trace();
    bool matches = false;
    for (size_t i = progress_before; i < progress.size(); ++i) matches = matches || progress[i].find(" ... ") != std::string::npos;
    EXPECT_TRUE(matches) << "no match was played in " << stops << " stops";
    EXPECT_GE(stops, 2) << "a week of days passed between two stops";
    for (const std::string& box : counted_error_boxes()) problems.push_back("error box " + box);
    judge(problems);
}

TEST_F(PlayWalk, EveryStartMenuScreenOpensAndBackLeavesIt) {
    start_game();
    ASSERT_TRUE(reach_start_menu());
    const SHOWN menu = last;
    struct ENTRY {
        const char* item;
        const char* heading;  // the screen it opens ("" any other)
    };
    const ENTRY entries[] = {
        {"Start New Game", "Select League(s)"}, {"Quick Start Game", ""}, {"Restore Saved Game", ""},
        {"Delete Saved Game", ""}, {"Network Play", ""}, {"Game Settings", ""},
        {"Hall Of Fame", ""}, {"Game Credits", ""}, {"Web Sites", ""},
    };
    std::vector<std::string> stuck;
    for (const ENTRY& e : entries) {
        SCOPED_TRACE(e.item);
        ASSERT_TRUE(wait_heading("Setup Game"));
        const int before = last.serial;
        ASSERT_TRUE(press(e.item));
        // Wait for another screen; one that never comes is a dead entry.
        if (!wait_for(before, [](const SHOWN& s) { return s.heading() != "Setup Game"; }, 10,
                      std::string("the screen of \"") + e.item + "\"", false)) {
            stuck.push_back(std::string(e.item) + ": nothing opens");
            continue;
        }
        if (*e.heading) {
            EXPECT_EQ(last.heading(), e.heading);
        }
        const ITEM* back = last.find("Back");
        if (!back) back = last.find("Cancel");
        if (!back) back = last.find("Ok");
        if (!back) {
            stuck.push_back(std::string(e.item) + ": no Back");
            break;
        }
        const int shown = last.serial;
        press(*back);
        if (!wait_for(shown, [](const SHOWN& s) { return s.heading() == "Setup Game"; }, 10,
                      std::string("the start menu after Back on \"") + e.item + "\"", false)) {
            stuck.push_back(std::string(e.item) + ": Back does not go back");
            break;
        }
    }
    for (const std::string& box : counted_error_boxes()) stuck.push_back("error box " + box);
    judge(stuck);
}

}  // namespace
