#pragma once
// The friendly competition: every friendly of the game. It keeps the clubs'
// and national sides' friendly requests and arranged friendlies, the clubs'
// tours abroad, the 127 friendly tournaments in the last club-competition
// records, the computer-run clubs' planned friendlies and the calendar of
// international match dates. An accepted friendly becomes an ordinary
// fixture of this competition; a competition fixture that needs its date
// cancels it. Its state travels in "Friendly.tmp".
#include "comp.h"

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_club_comp;
struct qx3_nation;

constexpr int FRIENDLY_TOURNAMENT_SLOTS = 127;
constexpr int FRIENDLY_TOUR_MATCHES = 10;
constexpr int FRIENDLY_MATCH_BYTES = 25;
constexpr int FRIENDLY_TOUR_BYTES = 263;
constexpr int FRIENDLY_TOURNAMENT_BYTES = 80;
constexpr int PLANNED_FRIENDLY_BYTES = 20;
constexpr int32_t NEWS_FRIENDLY_PROPOSAL = 6;
constexpr int32_t NEWS_FRIENDLY_ANSWER = 7;
constexpr int32_t NEWS_FRIENDLY_CANCELLED = 8;

// Request states.
constexpr uint8_t FRIENDLY_TOUR_DATE_OPEN = 0;
constexpr uint8_t FRIENDLY_REQUESTED = 1;
constexpr uint8_t FRIENDLY_AWAITING_HUMAN = 2;
constexpr uint8_t FRIENDLY_ACCEPTED = 3;
constexpr uint8_t FRIENDLY_REFUSED = 4;

struct FRIENDLY_MATCH {
    DATE date;
    int32_t arranging = 0;  // set while a human manager builds the request
    qx3_club* requester = nullptr;
    qx3_club* home = nullptr;
    qx3_club* away = nullptr;
    uint8_t state = FRIENDLY_REQUESTED;

    bool complete() const { return home && away; }
    // The club asked: home, or away when home is the requester.
    qx3_club* asked() const { return home == requester ? away : home; }
};

struct FRIENDLY_TOUR {
    qx3_club* club = nullptr;
    qx3_nation* nation = nullptr;
    int8_t count = 0;
    FRIENDLY_MATCH matches[FRIENDLY_TOUR_MATCHES];
    int32_t arranging = 0;
};

struct FRIENDLY_TOURNAMENT {
    qx3_club* organiser = nullptr;  // null: a free slot
    DATE start_date;
    uint8_t kind = 0;  // 1 mini cup, 2 mini league
    uint8_t win_points = 0;
    uint8_t first_tie_break = 0;
    int16_t rules_a = 0;
    int16_t rules_b = 0;
    int16_t team_count = 0;
    qx3_club* clubs[4] = {};
    uint8_t answers[4] = {};
    int32_t arranging = 0;
    int32_t reserved = 0;
    char name[26] = {};
    uint8_t slot_index = 0;
    COMP* competition = nullptr;
};

// One club of a planning pass (in memory only).
struct FRIENDLY_CLUB_INFO {
    qx3_club* club = nullptr;
    uint8_t planned = 0;
    int8_t strength = 0;  // reputation / 500
    int32_t nation = -1;
    bool has_opponents = false;
    std::vector<int32_t> opponents;
    int16_t window_start = -1;  // days from the arrangement date; -1 none
    int16_t window_end = -1;
    bool has_busy = false;  // its mere existence keeps the club out of computer tournaments
    std::vector<DATE> busy_dates;
    bool has_window() const { return window_start != -1 && window_end != -1; }
};
int compare_club_info_by_strength(const FRIENDLY_CLUB_INFO& a, const FRIENDLY_CLUB_INFO& b);
int compare_club_info_by_nation(const FRIENDLY_CLUB_INFO& a, const FRIENDLY_CLUB_INFO& b);

// One international match date of the four-year calendar.
struct INTERNATIONAL_DATE {
    uint8_t weekday = 0;  // 0 Monday .. 6 Sunday
    uint8_t day = 1;
    uint8_t month = 0;  // 0 January
    DATE date;
    int8_t cycle_year = 0;  // 0-3
    int32_t continent = -1;  // the continent record's id; -1 any
    void set(uint8_t weekday, uint8_t day, uint8_t month, int8_t cycle, int32_t continent);
    void set_date(int year) { date = DATE::from_day_month_year(day, month, year, weekday); }
};
constexpr int INTERNATIONAL_DATE_ROWS = 112;

struct BARRED_PAIR {
    int32_t seeking = -1;
    int32_t partner = -1;  // -1 any
};

struct PLANNED_FRIENDLY {
    DATE date;
    int32_t requester = -1;  // -1: dropped (taken over by a human manager)
    int32_t home = -1;
    int32_t away = -1;
};

// The byte layouts of Friendly.tmp (club links as ids, -1 none).
void encode_friendly_match(const FRIENDLY_MATCH& m, uint8_t* out);
void decode_friendly_match(const uint8_t* in, FRIENDLY_MATCH& m);
void encode_friendly_tour(const FRIENDLY_TOUR& t, uint8_t* out);
void decode_friendly_tour(const uint8_t* in, FRIENDLY_TOUR& t);
void encode_friendly_tournament(const FRIENDLY_TOURNAMENT& t, uint8_t* out);
void decode_friendly_tournament(const uint8_t* in, FRIENDLY_TOURNAMENT& t, bool* has_competition);
void encode_planned_friendly(const PLANNED_FRIENDLY& p, uint8_t* out);
void decode_planned_friendly(const uint8_t* in, PLANNED_FRIENDLY& p);

class FRIENDLY : public COMP {
public:
    DATE arrangement_date;
    int16_t first_tournament_comp = 0;
    FRIENDLY_TOURNAMENT tournaments[FRIENDLY_TOURNAMENT_SLOTS];
    std::list<FRIENDLY_MATCH> matches;
    std::list<FRIENDLY_TOUR> tours;
    std::vector<FRIENDLY_TOURNAMENT*> pending_invitations;
    std::vector<FRIENDLY_MATCH*> pending_requests;
    std::vector<PLANNED_FRIENDLY> planned;
    int32_t planned_next = 0;
    int32_t planned_capacity = 0;
    uint16_t planning_days[2] = {};
    int16_t last_international_day = 400;
    std::vector<std::vector<int32_t>> nations_met;  // per nation
    std::vector<INTERNATIONAL_DATE> international_dates;
    std::vector<qx3_nation*> nations_by_reputation;
    std::vector<BARRED_PAIR> barred_pairs;

    FRIENDLY();
    ~FRIENDLY() override;

    // Competition slots.
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool is_finished(int32_t include_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_from_disk(int32_t flag) override;
    void save_to_disk(int32_t flag) override;
    void advance_stage() override;
    void record_season_history() override;
    void rank_teams() override;
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;
    // The save file, with its success.
    int save_file();

    // The "Friendly" record or one of the last 127 records (the friendly
    // tournaments).
    static bool is_friendly_record(const qx3_club_comp* comp);
    static bool is_friendly_comp(const qx3_club_comp* comp);
    int is_comp_active_on(const qx3_club_comp* comp, const DATE& date) const;
    // Enters the friendly competitions into the competition table.
    static void register_comps();

    // Requests.
    FRIENDLY_MATCH* add_friendly_request(qx3_club* requester, const DATE& date, qx3_club* other, int requester_hosts);
    void send_friendly_request(FRIENDLY_MATCH* request);
    void process_friendly_request(FRIENDLY_MATCH* request, int force);
    void remove_friendly_request(FRIENDLY_MATCH* request, int free_tour_date);
    FRIENDLY_MATCH* find_friendly(const DATE* date, const qx3_club* club);
    FRIENDLY_MATCH* find_request_for_current_club();

    // Tours.
    FRIENDLY_TOUR* add_tour(qx3_club* club, qx3_nation* nation, int count, const DATE* dates);
    void add_tour_host(FRIENDLY_TOUR* tour, qx3_club* club);
    FRIENDLY_MATCH* find_tour_match(int day, int year, const qx3_club* touring, const qx3_club* host);
    FRIENDLY_TOUR* find_tour_for_current_club();
    void cancel_tour(FRIENDLY_TOUR* tour);

    // News 8 to the home and away clubs' managers (except the club to spare),
    // the tour date freed, then, unless it has been played, the fixture
    // leaves the calendar.
    static void cancel_friendly_fixture(const FIXTURE& fixture, const qx3_club* spare);
    void forget_club(const qx3_club* club);

    // Date checks and status lines.
    static int get_event_days(int kind);
    int is_club_free(const DATE* date, const qx3_club* club, int kind) const;
    int check_club_date(const qx3_club* club, const DATE& date, FRIENDLY_TOURNAMENT** out_tournament,
                        FRIENDLY_MATCH** out_match, FRIENDLY_TOUR** out_tour, const DATE* chosen, int chosen_count,
                        int kind, int venue_check);
    static int get_club_level(const qx3_club* club);
    int get_request_status_text(const qx3_club* home, const qx3_club* away, const qx3_club* asked, int day, int year,
                                const DATE* open_request, char* text, int size) const;
    int get_invitation_status_text(const qx3_club* club, const FRIENDLY_TOURNAMENT* tournament, char* text,
                                   int size) const;

    // Tournaments.
    FRIENDLY_TOURNAMENT* add_tournament(qx3_club* organiser, uint8_t kind, const DATE& start, uint8_t win_points,
                                        uint8_t first_tie_break, int16_t rules_a, int16_t rules_b, int16_t team_count,
                                        qx3_club* const clubs[4], const char* name);
    void send_tournament_invitations(FRIENDLY_TOURNAMENT* slot);
    void process_tournament_invitation(FRIENDLY_TOURNAMENT* slot, int force, const qx3_club* answering);
    void find_replacement_invitee(FRIENDLY_TOURNAMENT* slot, int place);
    void set_tournament_invitee(qx3_club* club, int add);
    FRIENDLY_TOURNAMENT* find_tournament_for_current_club();
    FRIENDLY_TOURNAMENT* get_tournament_slot(int position, const DATE* date);
    void cancel_tournament(FRIENDLY_TOURNAMENT* slot, int spare_organiser);
    // Writes the slot's competition record and creates its competition.
    void create_tournament_comp(FRIENDLY_TOURNAMENT* slot);

    // The computer-run clubs' planned friendlies.
    void add_planned_friendly(const qx3_club* requester, const qx3_club* home, const qx3_club* away, const DATE& date);
    void send_planned_requests();
    void plan_computer_friendlies_run();
    // The pass's steps on its tables (S by strength, N by nation).
    void set_club_windows();
    void plan_tournaments_and_tours();
    void create_computer_tournament(FRIENDLY_CLUB_INFO* const clubs[4], uint8_t kind);
    void schedule_computer_tour(FRIENDLY_CLUB_INFO* club, const std::vector<FRIENDLY_CLUB_INFO*>& hosts);
    void plan_club_friendlies();
    int plan_computer_friendly(FRIENDLY_CLUB_INFO* requester, FRIENDLY_CLUB_INFO* home, FRIENDLY_CLUB_INFO* away);
    static bool is_date_taken(const FRIENDLY_CLUB_INFO* club, const DATE& date);
    FRIENDLY_CLUB_INFO* find_friendly_opponent(const FRIENDLY_CLUB_INFO* club, int level,
                                               const FRIENDLY_CLUB_INFO* const excluded[4]);
    FRIENDLY_CLUB_INFO* find_tour_host(const FRIENDLY_CLUB_INFO* touring, const qx3_nation* destination, int level);
    qx3_nation* pick_tour_nation(const qx3_club* club);
    // A key nation between seasons today.
    static bool is_in_close_season(int key_index);
    bool is_june_day() const;
    std::vector<FRIENDLY_CLUB_INFO> table_s;
    std::vector<FRIENDLY_CLUB_INFO*> table_n;
    // The international friendlies: the calendar, the nations in order of
    // reputation, the pairs never paired, and the day's pairing.
    void build_international_dates();
    void date_international_dates();
    void build_nation_list();
    void build_barred_pairs();
    bool is_barred_pair(int32_t seeking, int32_t partner) const;
    void update_international_friendlies();
    void arrange_international_friendlies(size_t first_row, size_t row_count);
    static void remove_national_friendly(const FIXTURE& fixture);

private:
    void drop_pending(const FRIENDLY_MATCH* request);
    void erase_match(const FRIENDLY_MATCH* request);
    void clear_slots();
};

// The friendly manager of the running game, null before one exists.
extern FRIENDLY* friendly_manager;
// The club of the human manager at the current screen (the screen manager's
// answer; null until it gives one).
extern std::function<qx3_club*()> friendly_screen_club;
