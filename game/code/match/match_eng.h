#pragma once
// The match engine record: the whole state of one match, with its set-up,
// loop and clock, the quick result, the end-of-match updates and the engine
// services the match player and the event handler use.
#include "match_challenge.h"
#include "match_passing.h"
#include "match_pl.h"

#include "llist.h"

#include <cstdint>
#include <memory>

struct FIXTURE;
struct qx3_staff;
struct qx3_club;
struct FORMATION;
struct MATCH_MAN;
class MATCH_EVENT_HANDLER;
struct PITCH_SNAPSHOT;
struct QUICK_STRENGTH_BASE;
class LLIST;

// Deleters of the parts the engine owns, defined with the set-up so that the
// record needs only their names.
struct MATCH_MAN_DELETER {
    void operator()(MATCH_MAN* m) const;
};
struct EVENT_HANDLER_DELETER {
    void operator()(MATCH_EVENT_HANDLER* h) const;
};

// A note about a player made at set-up, read after the match.
struct MATCH_PLAYER_NOTE {
    int32_t staff_id = -1;
    int32_t club_id = -1;
    int32_t unhappy_reasons = 0;
    uint8_t is_captain = 0;
    uint8_t side = 0;
    uint8_t zero = 0;
    int32_t value = -1;
    uint8_t kind = 0;
};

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
    // Staff id of the man of the match; -1 until chosen.
    int32_t man_of_the_match = -1;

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
    // The club a side plays for: its manager's club, else the fixture's
    // home or away club; null without either.
    qx3_club* side_club(int side) const;
    bool is_golden_goal() const;
    bool is_simulated_fixture() const;
    bool is_abandoned_now() const;

    // ---- Leaving the pitch ----
    // Sendings-off (reason 0) and players who cannot go on.
    void take_player_off(MATCH_PLAYER* p, int reason);
    // The side's team shape score and the man-marking of both sides.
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
    // lead), with a first leg's goals; extra_goal counts one goal more for
    // the side in the level test only.
    int8_t get_score(int side, int8_t& own, int8_t& other, uint8_t& away_lead, uint8_t& aggregate,
                     uint8_t& round_variant_3, int extra_goal);

    // ---- Step play: acting order, marking, advantage, challenges, referee ----
    // 0 open play; else the restart to be taken (2 throw-in, 3 corner, 4 goal
    // kick, 5 penalty, 6 and 7 free kicks, 8 kick-off).
    uint8_t restart = 0;
    // The steps a ball in flight still travels (0 when it is not travelling).
    int16_t flight_steps = 0;
    PENDING_FOUL pending_foul;
    MATCH_PLAYER* penalty_victim = nullptr;
    MATCH_PLAYER* active_players[45] = {};
    int8_t active_count = 0;
    MATCH_PLAYER* next_actor = nullptr;
    MATCH_OFFICIAL official;

    // Loose ball, acting order and marking.
    void move_loose_ball();
    void build_active_players();
    void check_opponents_deep(int side);
    MATCH_PLAYER* choose_player_to_mark(MATCH_PLAYER* p);
    void reassign_marking();
    // Advantage and fouls given.
    void record_pending_foul(int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t flag, uint8_t kind,
                             uint8_t x, uint8_t y, uint8_t arg, uint8_t severity);
    void clear_pending_foul();
    uint8_t get_pending_foul_side() const;
    bool is_advantage_open();
    uint8_t get_shot_mode();
    bool award_pending_foul();
    // The play loop's look at a pending foul; true when the foul was given.
    bool check_advantage_in_play();
    void apply_foul_reaction(MATCH_PLAYER* p, float v);
    void apply_side_reaction(int side, float v);
    // Challengers and running lanes.
    uint8_t get_challengers(MATCH_PLAYER* p, int16_t* total, LLIST* list);
    bool can_join_zone(const MATCH_PLAYER* p, int x, int y) const;
    bool has_clear_run(const MATCH_PLAYER* p, bool ignore_own_zone) const;
    bool find_run_target(MATCH_PLAYER* p, int8_t* x, int8_t* y, uint8_t flags);
    // Opposition challenge.
    MATCH_PLAYER* get_opposition_challenge(MATCH_PLAYER* attacker, int side, int attack_type, uint8_t* detail1,
                                           uint8_t* detail2, int16_t* strength, uint8_t* code,
                                           uint8_t* denies_chance, uint8_t keeper_flag);
    uint8_t is_through_on_goal(MATCH_PLAYER* attacker);
    // The referee, through the engine.
    uint8_t judge_challenge(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style,
                            uint8_t* foul_class, int8_t* severity, uint8_t* dived);
    bool judge_contact_foul(MATCH_PLAYER* p, int16_t kind, uint8_t* foul_class, int8_t* severity);
    uint8_t decide_card_at_challenge(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result, uint8_t reason,
                                     int8_t severity, bool denies_chance, float* weight);
    uint8_t decide_card(MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity, bool denies_chance,
                        float* weight);
    void judge_offence(MATCH_PLAYER* offender, uint8_t* result, uint8_t offence_type, bool off_pitch);
    MATCH_PLAYER* find_offside_player(uint8_t side, int8_t ball_row, int8_t target_row, MATCH_PLAYER* receiver);
    void rate_referee();
    void adjust_side_ratings(int side, int delta);
    uint8_t get_defensive_cover(const MATCH_PLAYER* p) const;
    // Challenge outcomes on the ball player: an opponent's challenge that
    // beat him, and an offence of his own in playing the ball.
    CHALLENGE_OUTCOME resolve_challenge(MATCH_PLAYER* victim, MATCH_PLAYER* challenger, int16_t strength,
                                        uint8_t code, int attack_kind, int extra_delay, bool no_advantage,
                                        const CHALLENGE_HOLD* hold = nullptr);
    // An offence on a shot passing his zone (`on_shot_path`) costs no
    // morale at a penalty and not the closing 25 of rating.
    void resolve_own_offence(MATCH_PLAYER* p, uint8_t kind, uint8_t card_value, int8_t severity,
                             bool on_shot_path = false);
    // Built by the loose-ball code; least behaviour here until it lands.
    int release_ball(int8_t x, int8_t y, int spread, int side, bool keep_on_pitch, bool stagger, MATCH_PLAYER* player);
    int check_ball_out_of_play(int side);

    // ---- Frame: set-up, loop and clock, quick result, end of match ----
    // The parts the engine owns: both sides' formations in use and their
    // copies taken at set-up, the two team selections and, when set-up made
    // it, the event handler. Set-up points formation[] and match_man[] at
    // them.
    QX3_MATCH_ENGINE();
    FORMATION own_formation[2];
    FORMATION start_formation[2];
    std::unique_ptr<MATCH_MAN, MATCH_MAN_DELETER> own_match_man[2];
    std::unique_ptr<MATCH_EVENT_HANDLER, EVENT_HANDLER_DELETER> own_event_handler;
    std::unique_ptr<LLIST> player_notes;
    uint8_t owns_event_handler = 0;
    uint8_t cannot_play = 0;
    uint8_t step_marks[2] = {255, 255};
    uint8_t side_flag[2] = {};
    uint8_t side_has_ball[2] = {};
    uint8_t lost_player[2] = {};
    uint8_t golden_goal = 0;
    uint8_t shootout_attempts[2] = {};
    uint8_t shootout_takers[2][11] = {};
    uint8_t shootout_chosen[2][20] = {};
    uint8_t shootout_side = 0;
    uint8_t shootout_kicks_taken[2] = {};
    uint8_t shootout_kicks_left[2] = {};
    uint8_t shootout_sudden_death = 0;
    uint8_t saved_commentary_mode = 0;
    // The ball in flight: its target and origin zones (flight_steps below).
    uint8_t flight_target_x = 0, flight_target_y = 0;
    uint8_t flight_from_x = 0, flight_from_y = 0;
    uint8_t last_pass_x = 255, last_pass_y = 255;
    int16_t last_pass_margin = 0;
    uint8_t kickoff_announced = 0;
    uint8_t stoppage_incident = 0;
    uint8_t injury_stop_pending = 0;
    uint8_t next_kickoff_side = 0;
    int8_t added_time = 0;
    int16_t substep = 0;
    int16_t injury_count = 0;
    int16_t approach_announced_at[2] = {10000, 10000};
    int16_t club_reputation[2] = {};
    int32_t stadium_value = 0;
    // The seven team strengths of the quick result.
    int16_t defence_strength[2] = {}, midfield_strength[2] = {}, attack_strength[2] = {}, keeping_strength[2] = {},
            foul_strength[2] = {}, heading_strength[2] = {}, aerial_strength[2] = {};

    // Prepares the match: 1, or 0 when it cannot be played (left in quick
    // mode).
    uint8_t setup(FIXTURE* fixture, uint8_t quick, MATCH_EVENT_HANDLER* handler, uint8_t live);
    // Plays up to `steps` steps (negative: until something other than 1 is
    // due): 1 steps used up, 2 over, 4 a period is over, 8 abandoned.
    uint8_t run(int8_t steps);
    // At a clock tick: 0 play on, 1 half time, 2 extra time follows, 3 end
    // of the first half of extra time, 4 play is over.
    uint8_t period_completed();
    void announce_full_time(int side);
    void play_quick_result();
    void compute_team_strengths(int side);
    // While play_quick_result runs: what each of the 40 players' strength
    // values take from his attributes, worked out at his first minute.
    struct QUICK_STRENGTH_BASE* quick_strength_bases = nullptr;
    void credit_midfield(int side, int delta);
    void credit_defence(int side, int delta);
    void credit_heading(int side, int delta);
    void credit_attack(int side, int delta);
    void credit_aerial(int side, int delta);
    void credit_keeping(int side, int delta);
    void choose_man_of_the_match();
    void update_people_after_match();
    void update_club_reputation(int side, float rating, bool quick, bool with_floor);
    // The team story check behind an event for the side; value_out gets the
    // figure some of them name.
    bool can_raise_side_event(uint8_t side, int16_t event_id, int32_t* value_out);
    // The player notes of set-up (one pass over both sides' starters).
    void make_player_notes();
    // Time passes after a restart became pending in play.
    void pass_time(bool with_injuries);
    // The end-of-match work before every return of 2.
    void finish_match(bool after_shootout);

    // ---- Passing, receiving, loose balls and the ball leaving the pitch ----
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
    // Steps 5 and 7 of the challenge outcome on their own: the foul of the
    // offender on the victim is given; the winner's penalty appeal or
    // challenge remark (false when a keeper's claim was not held).
    void give_challenge_foul(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t code, uint8_t kind,
                             uint8_t card_value, int8_t severity, uint8_t no_advantage, uint8_t went_down,
                             const CHALLENGE_HOLD* hold = nullptr);
    bool challenge_remark(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, int16_t strength,
                          uint8_t went_down, const CHALLENGE_HOLD* hold = nullptr);
    // Steps 1-5 (true when a foul was given), 6 (the challenger's tackle) and
    // the possession part of 8 (true when the ball ran loose) of the
    // challenge outcome, for the callers that run them apart. The judgement
    // leaves its went-down flag and the victim's appeal here.
    bool challenge_judgement(MATCH_PLAYER* victim, MATCH_PLAYER* challenger, int16_t strength, uint8_t code,
                             int attack_kind, bool no_advantage, const CHALLENGE_HOLD* hold = nullptr);
    void credit_challenge(MATCH_PLAYER* challenger, uint8_t code);
    bool settle_challenge_possession(MATCH_PLAYER* victim, MATCH_PLAYER* challenger, int threshold, bool appeal);
    uint8_t challenge_went_down = 0;
    uint8_t challenge_appeal = 0;

    // ---- Injuries, stoppage fouls and the penalty shoot-out ----
    // Fouls seen in play (confrontations at a stoppage) that the referee
    // deals with when play has stopped; stoppage_foul_count holds how many.
    struct STOPPAGE_FOUL {
        MATCH_PLAYER* offender = nullptr;
        MATCH_PLAYER* victim = nullptr;
        int16_t severity = 0;
        uint8_t code = 0;
        uint8_t reason = 0;
    };
    static constexpr int STOPPAGE_FOUL_CAPACITY = 16;
    STOPPAGE_FOUL stoppage_fouls[STOPPAGE_FOUL_CAPACITY];
    // After a contest between two players (or one alone with first_only).
    void check_injury(MATCH_PLAYER* a, int16_t action_a, MATCH_PLAYER* b, int16_t action_b, bool first_only);
    // An injury of the kind (1-11; -1 exhaustion) and severity; 1 when play
    // stops for it.
    uint8_t apply_injury(int8_t kind, uint8_t severity, MATCH_PLAYER* p, MATCH_PLAYER* culprit);
    // Injured players seen to at a stoppage.
    void handle_injuries();
    // A confrontation the player starts while play is stopped, and then
    // (called with null while stoppage_incident is 1) the referee's cards.
    void handle_stoppage_fouls(MATCH_PLAYER* player);
    // Appends the foul, or adds its severity to the offender's entry.
    void add_stoppage_foul(MATCH_PLAYER* offender, MATCH_PLAYER* victim, int severity, uint8_t code, uint8_t reason);
    // The side's changes after it lost a player at a stoppage.
    void substitute_after_stoppage(int side, bool goalkeeper_needed);
    // One call per step while shootout_state is 1-6: mode 4 played kicks, 3
    // quick kicks.
    uint8_t penalty_shootout(uint8_t mode);
    void choose_shootout_takers();

    // ---- Stoppages and restarts ----
    // At a stoppage: clears the open-play state, lets computer-run sides
    // change their approach, waste time and substitute, raises crowd
    // incidents in a shown match and sets up the pending restart.
    void handle_stoppage();
    // Line both teams up for the pending restart of possession_side and put
    // the taker on the ball.
    void setup_throw_in();
    void setup_corner();
    void setup_free_kick();
    void setup_goal_kick();
    void setup_penalty();
    void setup_kick_off();
};

// A side's player by index and the position words of a player's slot,
// asked for on almost every rule of a step: inline.
inline MATCH_PLAYER* QX3_MATCH_ENGINE::get_player(int side, int index) {
    if (side < 0 || side > 1 || index < 0 || index > 19) return nullptr;
    return &players[side * 20 + index];
}

inline uint16_t QX3_MATCH_ENGINE::get_player_slot_position(const MATCH_PLAYER* p) const {
    if (!p || p->slot < 0 || p->slot > 10) return 0;
    const FORMATION* f = formation[p->side & 1];
    return f ? f->positions[p->slot] : 0;
}

inline uint16_t QX3_MATCH_ENGINE::get_player_extra_position(const MATCH_PLAYER* p) const {
    if (!p || p->slot < 0 || p->slot > 10) return 0;
    const FORMATION* f = formation[p->side & 1];
    return f ? f->extra_positions[p->slot] : 0;
}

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
