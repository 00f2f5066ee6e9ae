#pragma once
// The match engine record, as far as the match player and the event handler
// read and write it. The engine's own set-up, loop and actions are not yet
// built; their issue fills in the rest of the record and its operations.
#include "match_passing.h"
#include "match_pl.h"

#include <cstdint>

struct FIXTURE;
struct qx3_staff;
struct qx3_club;
struct FORMATION;
struct MATCH_MAN;
class MATCH_EVENT_HANDLER;
struct PITCH_SNAPSHOT;

constexpr int MATCH_EVENT_COUNT = 635;
constexpr int ZONE_COLUMNS = 9;
constexpr int ZONE_ROWS = 12;
constexpr int ZONE_CELL_PLAYERS = 11;

// The players of each side standing in one pitch zone.
struct ZONE_CELL {
    MATCH_PLAYER* players[2][ZONE_CELL_PLAYERS] = {};
    uint8_t count[2] = {};
};

// One side's match statistics, in their order in the engine.
struct SIDE_STATS {
    uint8_t shootout_goals = 0;
    uint8_t goals = 0;
    uint8_t shots = 0, shots_on_target = 0, penalties_awarded = 0, penalties_scored = 0;
    uint8_t goals_conceded_mark = 0;
    // Goals from corners, in open play and from direct free kicks.
    uint8_t set_piece_goals[3] = {};
    uint8_t free_kicks = 0, corners = 0, throw_ins = 0, fouls = 0, offsides = 0, red_cards = 0, yellow_cards = 0;
    uint8_t captain = 255;
    // Percentages by slot (first half, second half, extra time, match, last
    // five minutes): possession, and the shares in the side's attacking,
    // middle and defensive thirds.
    uint8_t possession[5] = {};
    uint8_t attacking_third[5] = {};
    uint8_t middle_third[5] = {};
    uint8_t defensive_third[5] = {};
    int16_t passes_tried = 0, passes_completed = 0, tackles_tried = 0, tackles_won = 0, headers_tried = 0,
            headers_won = 0, key_headers = 0, interceptions = 0;
};

struct QX3_MATCH_ENGINE {
    uint8_t quick_result = 0;
    uint8_t pitch_condition = 0;
    uint8_t live = 0;
    uint8_t shootout_state = 0;
    uint8_t weather[4] = {};
    uint8_t kit[2] = {1, 2};
    int8_t crowd_factor[2] = {};
    int16_t team_shape_score[2] = {100, 100};
    int32_t stadium[3] = {};
    FIXTURE* fixture = nullptr;
    MATCH_MAN* match_man[2] = {};
    FORMATION* formation[2] = {};
    MATCH_PLAYER players[40];
    ZONE_CELL zone_table[ZONE_COLUMNS][ZONE_ROWS];
    MATCH_EVENT_HANDLER* event_handler = nullptr;
    SIDE_STATS side_stats[2];

    // Ball and possession state.
    MATCH_PLAYER* ball_holder = nullptr;
    uint8_t possession_side = 255;
    uint8_t last_touch_side = 255;
    int8_t ball_x = 4;
    int8_t ball_y = 6;
    int8_t ball_height = 0;
    int16_t ball_travel = 0;
    int16_t ball_direction = 0;
    uint8_t possession_flags[2] = {};
    int16_t side_pressure[2] = {};
    MATCH_PLAYER* last_passer = nullptr;
    MATCH_PLAYER* ball_receiver = nullptr;
    MATCH_PLAYER* previous_passer = nullptr;
    MATCH_PLAYER* previous_holder = nullptr;
    MATCH_PLAYER* flight_receiver = nullptr;
    int32_t attack_build_up = 0;
    int32_t attack_danger = 0;
    uint8_t keeper_beaten = 0;
    uint8_t good_first_touch = 0;
    uint8_t shot_rebound = 0;
    uint8_t set_piece_shape = 0;
    int8_t offside_row[2] = {11, 0};
    uint8_t forward_runners[2] = {};
    int8_t man_of_the_match = -1;

    int16_t clock = 0;
    int16_t period_end = 495;
    uint8_t event_raised[2][MATCH_EVENT_COUNT] = {};

    // Team decisions: set when the set-up is whole; each side's approach
    // (255 before the first decision) and the value behind it.
    uint8_t setup_done = 0;
    uint8_t approach[2] = {255, 255};
    float approach_value[2] = {-1000.0f, -1000.0f};
    MATCH_PLAYER* goalkeeper[2] = {};
    // Players on the pitch per side, as last counted.
    uint8_t players_available[2] = {11, 11};
    // Per side, set while the opponents have many players deep in its half.
    uint8_t opponents_deep[2] = {};
    // Per side, the clock of the last automatic substitution check.
    int16_t last_substitution_check[2] = {};
    // Fouls seen in play that wait for the next stoppage.
    uint8_t stoppage_foul_count = 0;
    // Per side: the outfield players furthest back and furthest forward, the
    // nearest defender and the keeper's reach of the current step.
    MATCH_PLAYER* deepest_outfielder[2] = {};
    MATCH_PLAYER* furthest_outfielder[2] = {};
    MATCH_PLAYER* nearest_defender[2] = {};
    uint8_t keeper_reach[2] = {};
    // The player who last blocked or deflected a shot.
    MATCH_PLAYER* last_blocker = nullptr;
    // Per side, the formation's position table (side 0 the plain one, side 1
    // the mirrored one); null reads it from the side's formation.
    const uint8_t (*position_tables[2])[FORMATION_ZONE_COLUMNS][FORMATION_ZONE_ROWS] = {};
    // Action zones: per pitch third (rows 0-3, 4-7, 8-11) the counts of
    // periods 0-2, the total and the last five minutes; row 3 the step
    // counts of periods 0-2 and the total (then a spare value).
    int16_t zone_band_counts[4][5] = {};
    // The 55-step windows of the last five minutes, per third and per
    // (third, side) array of zone_side_counts, and the window position.
    uint8_t zone_window_thirds[3][55] = {};
    uint8_t zone_window_sides[6][55] = {};
    uint8_t zone_window_pos = 0;
    // The minute after which the match is abandoned; 255 none.
    uint8_t abandon_minute = 255;
    // Steps of the ball per pitch third and side in possession (arrays: side
    // 0 rows 8-11, side 1 rows 0-3, side 0 rows 4-7, side 1 rows 4-7, side 0
    // rows 0-3, side 1 rows 8-11), by slot: the halves, extra time, the match
    // and the last five minutes.
    int32_t zone_side_counts[6][5] = {};
    // Three values drawn anew when the match is over.
    float tuning[3] = {6.0f, 6.0f, 5.0f};

    // The side's match player with that index (0-19), or null.
    MATCH_PLAYER* get_player(int side, int index);
    // The position bits of the player's formation slot and of its second
    // position; 0 off the pitch or without a formation.
    uint16_t get_player_slot_position(const MATCH_PLAYER* p) const;
    uint16_t get_player_extra_position(const MATCH_PLAYER* p) const;
    // The player's slot's player instructions (low and high words together).
    uint64_t get_player_instructions(const MATCH_PLAYER* p) const;
    // 1 when the ball is in side 0's penalty area, -1 in side 1's, else 0.
    int8_t get_ball_box_end() const;
    // The pitch snapshot of the live pitch view.
    void take_pitch_snapshot(PITCH_SNAPSHOT* out);
    // The match player of the side (0-19); the same as get_player.
    MATCH_PLAYER* get_match_player(int side, int index) { return get_player(side, index); }
    // The position bits of the slot the player is to take; 0 outside 0-10.
    uint16_t get_slot_to_take_position(const MATCH_PLAYER* p) const;
    // Whether a human manager runs the side now.
    bool is_side_human(int side) const;

    // ---- Spatial queries ----
    int is_nearest_to_zone(const MATCH_PLAYER* p, int x, int y) const;
    MATCH_PLAYER* find_nearest_player(int side, int x, int y, int include_busy);
    float nearest_distance(int side, int x, int y, int include_busy) const;
    int zone_pressure(int side, int x, int y, int include_busy) const;
    void update_offside_rows();
    int8_t get_offside_margin(const MATCH_PLAYER* p) const;
    int8_t get_row_offside_margin(int side, int row) const;
    int is_column_clear_ahead(int side, int x, int y) const;
    int count_players_ahead(int row, int side, int exclude_holder) const;
    void update_deepest_players();
    int is_last_man(const MATCH_PLAYER* p) const;
    bool is_cross_chance(const MATCH_PLAYER* p, int x, int y) const;
    int has_space_ahead(const MATCH_PLAYER* p) const;

    // ---- Lines across the grid ----
    // Available players of the side not in possession on the line between
    // two zones (the far end of a straight line left out), or on the path
    // (both ends in).
    int count_opponents_on_line(int x0, int y0, int x1, int y1) const;
    int count_opponents_on_path(int x0, int y0, int x1, int y1) const;
    // 1 when a player on the pass's path intercepts it.
    int is_pass_intercepted(int x0, int y0, int x1, int y1, int pass_type, int p1, int p2);
    // 1 when a player on the shot's path to the goal of target_end touches
    // it (he is then last_blocker).
    int walk_shot_path(int x, int y, int s1, int target_end, int s2);

    // ---- Target zones ----
    void get_target_zone(const MATCH_PLAYER* p, int& x, int& y) const;
    void get_shape_position(const MATCH_PLAYER* p, int& x, int& y) const;
    // The side's position table entry (column low nibble, row high nibble).
    uint8_t position_table_entry(int side, int slot, int has_ball, int bx, int by) const;

    // ---- Set-piece takers and incident players ----
    // The side's taker of a restart kind 1-8; `exclude` (one byte per
    // player, shoot-outs) bars players from penalties. Null when nobody.
    MATCH_PLAYER* choose_set_piece_taker(int side, int kind, const uint8_t* exclude);
    // The quick result's incident players: the place 0-19, 255 for none.
    uint8_t pick_scorer(int side, int penalty);
    uint8_t pick_passer(int side, int set_piece);
    uint8_t pick_card_player(int side, int card);
    uint8_t pick_offside_player(int side);
    uint8_t pick_tackler(int side);

    // ---- Period statistics ----
    // value 0 or 1: the match is over; 990: a period's totals; any other
    // value only the possession shares.
    void update_period_statistics(int value);
    void update_possession_shares(int period);

    // ---- Action zones and small engine tests ----
    // One step's sample of the ball's third for the side in possession (-1
    // none), with or without the five-minute window.
    void record_ball_zone(int8_t side_in_possession, bool with_window);
    // The index of the opposing player the side's player faces; 255 off the
    // pitch; a goalkeeper gets his own position bits.
    uint8_t find_direct_opponent(int side, int player);
    // Sets "Forward Runs: yes" for the side's players keen to go forward.
    void push_forward_runs(int side);
    bool keeps_men_behind_ball(int side);
    // The kit 1-3 the club wears against the opponent (home: 1); 0 when a
    // club is missing.
    uint8_t choose_kit(const qx3_club* club, const qx3_club* opponent, bool home);
    bool is_golden_goal() const;
    bool is_simulated_fixture() const;
    bool is_abandoned_now() const;

    // ---- Leaving the pitch ----
    // Sendings-off (reason 0) and players who cannot go on.
    void take_player_off(MATCH_PLAYER* p, int reason);
    // The side's team shape score and the man-marking of both sides (the
    // set-up's rules; least behaviour until the set-up is built).
    void compute_team_shape_score(int side);
    void assign_man_marking();

    // ---- Team selection's part of the engine ----
    // Sets up the side's match player of the place (0-19) for the staff
    // member; 0 for a null staff member. A place outside 0-19 ends the
    // program.
    int place_player_in_team(MATCH_MAN* match_man, int place, qx3_staff* staff, int sheet_slot);

    // ---- Pitch entry and goalkeepers ----
    // The side's players whose slot is not negative (stored in
    // players_available).
    int count_players_on_pitch(int side);
    // Puts the player on the touchline zone (8, 6) of the grid.
    void add_player_to_pitch(MATCH_PLAYER* p);
    // Takes the player off the grid and his marking links; reason -1 (255)
    // stops there, -3 (253) is a sending-off, which (like a keeper leaving)
    // moves the most attacking outfield player into his slot.
    void remove_player_from_pitch(MATCH_PLAYER* p, int reason);
    void clear_goalkeeper(int side);
    // The side's goalkeeper, found again for both sides when forgotten.
    MATCH_PLAYER* get_goalkeeper(int side);
    // The score from the side's view: own minus other (1 for an away-goals
    // lead); first legs and round variants are not built yet (flags 0).
    int8_t get_score(int side, int8_t& own, int8_t& other, uint8_t& away_lead, uint8_t& aggregate,
                     uint8_t& round_variant_3, int extra_goal);

    // ---- Passing, receiving, loose balls and the ball leaving the pitch ----
    // The restart to be taken (0 open play; 2 throw-in, 3 corner, 4 goal
    // kick, 5 penalty, 6 direct and 7 indirect free kick, 8 kick-off).
    uint8_t restart = 0;
    PENDING_FOUL pending_foul;
    MATCH_PLAYER* penalty_victim = nullptr;
    BALL_FLIGHT flight;
    int8_t last_pass_x = 0, last_pass_y = 0;
    int16_t last_pass_margin = 0;
    // Knocks the ball loose from (x, y) and scatters it; non-zero when a
    // restart is pending afterwards.
    int release_ball(int x, int y, int spread, int side, bool keep_on_pitch, bool stagger, MATCH_PLAYER* player);
    // Turns a ball off the grid into a throw-in, corner or goal kick; `side`
    // touched it last. 1 when a restart is pending.
    int check_ball_out_of_play(int side);
    // Settles who gets a loose ball in (x, y); the winner or null.
    MATCH_PLAYER* contest_loose_ball(int x, int y);
    // Scores every team-mate of the ball holder as a receiver; the receiver
    // chosen, or null when none beats the threshold.
    MATCH_PLAYER* choose_pass(int ox, int oy, uint8_t* type, uint8_t* into_space, int8_t* target_x, int8_t* target_y,
                              int32_t* best, int requested);
    // Queues a match event (through the passing services).
    void raise_event(int id, const MATCH_PLAYER* player, int side, const MATCH_PLAYER* player2 = nullptr,
                     int value = 0);
    int8_t player_index(const MATCH_PLAYER* p) const;
    // The side touched the ball last: its pressure rises by 1 and the other
    // side's falls by 10 while above 0 (side -1: only the side is kept).
    void set_last_touch_side(int side);

    // Built by the challenge, referee, advantage and injury code; least
    // behaviour here until it lands.
    MATCH_PLAYER* get_opposition_challenge(MATCH_PLAYER* attacker, int side, int attack_type, uint8_t* detail1,
                                           uint8_t* detail2, int16_t* strength, uint8_t* code, uint8_t* denies_chance,
                                           int keeper_flag);
    int is_through_on_goal(MATCH_PLAYER* attacker);
    void check_injury(MATCH_PLAYER* first, int16_t action, MATCH_PLAYER* second, int16_t second_action,
                      bool first_only);
    uint8_t judge_challenge(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style,
                            uint8_t* foul_class, int8_t* severity, uint8_t* dived);
    bool judge_contact_foul(MATCH_PLAYER* player, int16_t action, uint8_t* foul_class, int8_t* severity);
    uint8_t decide_card_at_challenge(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result, uint8_t reason,
                                     int8_t severity, bool denies_chance, float* weight);
    void decide_card(MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity, bool denies_chance,
                     float* weight);
    MATCH_PLAYER* find_offside_player(uint8_t side, int8_t ball_row, int8_t target_row, MATCH_PLAYER* receiver);
    void record_pending_foul(int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t flag, uint8_t kind,
                             uint8_t x, uint8_t y, uint8_t arg, uint8_t severity);
    bool has_clear_run(MATCH_PLAYER* player, bool ignore_own_zone);
    bool find_run_target(MATCH_PLAYER* player, int8_t* x, int8_t* y, uint8_t flags);
    void apply_side_reaction(int side, float factor);
    bool resolve_challenge(const CHALLENGE_OUTCOME& c);
    void resolve_own_offence(MATCH_PLAYER* offender, uint8_t kind, uint8_t card_value, int8_t severity);
    void give_challenge_foul(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t code, uint8_t kind,
                             uint8_t card_value, int8_t severity, uint8_t no_advantage, uint8_t went_down);
    bool challenge_remark(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, int16_t strength,
                          uint8_t went_down);
};

// The zone distance between two zones; 1000 outside the table.
float zone_distance(int x1, int y1, int x2, int y2);
// The named regions of the grid.
bool is_wide_column(int x);
bool is_in_attacking_third(int side, int y);
bool is_in_penalty_area(int end, int x, int y);
// The bearing from one zone to another; the ball direction for the same zone.
int16_t get_zone_direction(const QX3_MATCH_ENGINE* engine, int x1, int y1, int x2, int y2);
// The shared direction table entry for an offset (dx -8..8, dy -11..11).
int16_t zone_offset_direction(int dx, int dy);
