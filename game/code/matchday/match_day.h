#pragma once
// The match day: the fixtures of one time slot (morning, afternoon, evening)
// of one date. It calls off what the weather stops, appoints referees,
// groups the fixtures by key nation and competition for the screens,
// decides which matches concern a human (shown live) and which are played
// in full or as a quick result, plays each with its own engine, stores its
// statistics and hands every result to the managers that keep records of
// it, in a fixed order.
#include "Date.h"
#include "fixture.h"
#include "match_day_link.h"
#include "match_stats.h"

#include <cstdint>
#include <memory>
#include <vector>

struct QX3_MATCH_ENGINE;
struct MATCH_VIEW;
struct qx3_club;
struct qx3_staff;

constexpr int MATCH_DAY_DISPLAYS = 16;

struct MATCH_DAY_NATION_GROUP {
    int32_t key_nation = -1;
    int32_t first_comp_group = -1, last_comp_group = -1;
    int32_t first_entry = -1, last_entry = -1;
    uint8_t human = 0;
};

struct MATCH_DAY_COMP_GROUP {
    int32_t comp_id = -1;
    int32_t first_entry = -1, last_entry = -1;
    int32_t of_interest = 0;
    int32_t human = 0;
    int32_t per_display[MATCH_DAY_DISPLAYS] = {};
};

struct MATCH_DAY_ENTRY {
    FIXTURE* record = nullptr;  // the fixture manager's record
    FIXTURE copy;               // the whole record, on which the match is played
    int32_t human_involved = 0;
    std::unique_ptr<QX3_MATCH_ENGINE> engine;
    MATCH_VIEW* view = nullptr;  // a shown match's view (live viewing)
    std::unique_ptr<MATCH_STATS_RECORD> stats;
    int32_t comp_group = -1;
    uint8_t last_result = 255;  // 255: not started
    // Set once the entry was prepared as a shown match, so that a pass
    // meets a human's match only once.
    uint8_t handed_over = 0;

    MATCH_DAY_ENTRY();
    ~MATCH_DAY_ENTRY();
    MATCH_DAY_ENTRY(MATCH_DAY_ENTRY&&) noexcept;
    MATCH_DAY_ENTRY& operator=(MATCH_DAY_ENTRY&&) noexcept;
};

// While it exists the match day is the live one: the screen loop's idle
// step advances it (advance), which steps the slot's
// background matches even when no display shows a match.
class MATCH_DAY : public MATCH_DAY_STEPS {
public:
    MATCH_DAY(const DATE* date, uint8_t slot);
    ~MATCH_DAY() override;
    void advance() override;
    MATCH_DAY(const MATCH_DAY&) = delete;
    MATCH_DAY& operator=(const MATCH_DAY&) = delete;

    uint8_t slot = 0;
    std::vector<MATCH_DAY_NATION_GROUP> nation_groups;
    std::vector<MATCH_DAY_COMP_GROUP> comp_groups;
    std::vector<MATCH_DAY_ENTRY> entries;
    int32_t played_count = 0;
    uint8_t human_nation_count = 0;
    uint8_t human_comp_count = 0;
    int32_t any_of_interest = 0;
    int32_t background_index = -1;
    uint8_t background_pass = 1;
    MATCH_DAY_ENTRY* featured_entry = nullptr;

    // The day's fixtures screen; 1 when some group concerns a human.
    int show_day_screen();
    int refresh_human_fixtures();
    // Plays every match of the slot and processes the results; 1.
    int play();
    bool is_club_playing(const qx3_club* club, int shown_only);
    int process_played_fixture(MATCH_DAY_ENTRY* entry);
    bool is_fixture_of_interest(const FIXTURE* fixture);
    // 1: a quick result; 0: played in full.
    uint8_t decide_quick_result(const FIXTURE* fixture);

    // The post-match updates (post_match.cpp).
    static void update_players_after_match(FIXTURE* fixture, const MATCH_STATS_RECORD* record);
    static void process_player_notes(FIXTURE* fixture);

    // Whether a human manager runs the side now (the same test decides
    // which entries are prepared as shown matches and which end a pass).
    static bool is_side_human(const FIXTURE& fixture, int side);

private:
    DATE date_;
    // One pass over the entries not yet played; false when it stopped at a
    // human's match, which is then prepared and shown.
    bool play_remaining(bool& progress_shown);
    void prepare_shown_matches();
    void play_entry_to_end(MATCH_DAY_ENTRY& entry);
    void show_progress_line(const MATCH_DAY_ENTRY& entry);
    void show_managers_screens();

    // ---- Live viewing and background matches (match_view.cpp) ----
public:
    // The current display is ready for the shown match; true once every
    // watching display is and the match has been set up live.
    bool start_viewed_match(MATCH_DAY_ENTRY* entry);
    // True when something new is to be shown on the current display; a
    // null entry moves the background match only.
    bool step_viewed_match(MATCH_DAY_ENTRY* entry);
    // The current display leaves the match it follows.
    void leave_viewed_match();
    // The current display pauses (1) or resumes (0) the shown match.
    void pause_viewed_match(MATCH_DAY_ENTRY* entry, int paused);
    bool start_next_background_match();
    // True when the background match ended and its statistics were stored.
    bool step_background_match(bool to_end);
    // The shown match's view record (made once; false when it cannot be).
    bool make_view_record(MATCH_DAY_ENTRY& entry);
    // Notes the manager (by his manager slot) on the shown match and marks
    // his display as watching it, here and in display_table.
    void note_match_viewer(MATCH_DAY_ENTRY& entry, qx3_staff* manager, int manager_slot, bool display_table[16]);
    void free_view_records();
    // Calls of step_background_match, 0..101.
    uint8_t background_calls = 0;
};

// Order of the entries within a nation group.
int compare_fixture_entries(const MATCH_DAY_ENTRY* a, const MATCH_DAY_ENTRY* b);

// The match day while one exists (the screens reach it here).
extern MATCH_DAY* match_day;
// Set while the day's fixtures screen runs, and while the computer matches
// are played (the menu bar refuses some commands then).
extern int32_t match_day_running;
extern int32_t matches_running;

// The services of the screens, the human managers' viewing options and
// live viewing that the match day calls and whose owners are not built yet;
// their least behaviour (match_day_pending.cpp): nothing is shown, nobody
// watches, no input arrives. Tests put recording fakes in the table.
struct MATCH_DAY_SERVICES {
    // The weather's call-off code for the fixture (bit 0: called off); the
    // game's weather answers unless a test stands in.
    uint8_t (*check_fixture_called_off)(const FIXTURE* fixture);
    void (*clear_unwatchable_fixtures)();
    bool (*is_fixture_watched)(const FIXTURE* fixture);
    bool (*is_watching_fixture)(const qx3_staff* manager, const FIXTURE* fixture);
    int16_t (*get_commentary_speed)(const qx3_staff* manager);
    void (*set_commentary_speed)(const qx3_staff* manager, int16_t speed);
    // The menu bar's note of the manager's shown match (null entry: cleared).
    void (*note_menubar_entry)(const qx3_staff* manager, MATCH_DAY_ENTRY* entry, qx3_club* club);
    // The screens run until they finish (the shown matches play there).
    void (*monitor_screens)();
    void (*show_progress)(int display, const char* text);
    void (*show_game_date)(const DATE& date, int slot);
    // Live viewing's background match: start the next, or finish the
    // current one to its end.
    void (*start_background_match)(MATCH_DAY* day);
    void (*finish_background_match)(MATCH_DAY* day);
    // Pumps window messages; true when the user gave input meanwhile (the
    // flag is cleared with the answer).
    bool (*pump_messages)();
};
extern MATCH_DAY_SERVICES match_day_services;
extern const MATCH_DAY_SERVICES match_day_services_defaults;
