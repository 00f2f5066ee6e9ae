#pragma once
// One player's state inside one match: set-up from the squad member's
// records, the effective attributes and action scores worked out before every
// action, the per-step rolls, condition and rating, possession, and the zone,
// facing and sight operations.
#include "Database_attributes.h"
#include "formation.h"

#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;
struct QX3_MATCH_ENGINE;
class LLIST;

constexpr int ACTION_SCORE_COUNT = 63;

// A value cut to an integer the way the match formulas cut: towards zero,
// held at the int range's ends, 0 for a value that is not a number.
inline int trunc_saturated(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

class MATCH_PLAYER {
public:
    uint8_t squad_no = 255;
    uint8_t passes_made = 0, passes_completed = 0, key_passes = 0, tackles = 0, tackles_won = 0, key_tackles = 0;
    uint8_t headers = 0, headers_won = 0, key_headers = 0;
    uint8_t shots = 0, shots_on_target = 0, goals = 0, penalties_taken = 0, penalties_scored = 0,
            goals_conceded = 0, assists = 0, opponents_beaten = 0;
    uint8_t interceptions = 0;
    uint8_t offsides = 0, fouls_committed = 0, fouls_suffered = 0;
    uint8_t morale = 0;
    uint8_t list_index = 0;
    int8_t slot = -5;
    int8_t slot_to_take = 0;
    uint8_t final_rating = 6;
    uint8_t must_go_off = 0;
    uint8_t injury_pending = 0;
    uint8_t substituted = 0;
    int8_t minute_on = 0, minute_off = 0, minute_sent_off = 0, minute_injured = 0;
    uint8_t sendings_off = 0;
    uint8_t caution_count = 0;
    uint8_t first_card_reason = 0, second_card_reason = 0;
    uint8_t side = 0;
    int8_t on_pitch_index = -1;
    int16_t ball_time = 0;
    int8_t busy_steps = -1;
    uint8_t preferred_foot = 0;
    uint8_t weak_foot = 0;
    int8_t sheet_slot = 0;
    uint8_t spare_byte = 0;
    uint8_t first_appearance = 0;
    int16_t opponent_feeling = 0;
    int16_t club_feeling = 0;
    int16_t rating = 6100;
    int16_t position_fit = 0;
    int16_t shot_composure = 0;
    int16_t effective_ability = 0;
    int16_t club_goals = 0, international_goals = 0, league_season_goals = 0, career_goals = 0, season_goals = 0;
    int16_t current_reputation = 0, home_reputation = 0, world_reputation = 0;
    float condition = 0;
    float period_condition = 0;
    MATCH_PLAYER* culprit = nullptr;
    float fatigue = 0;
    int32_t first_name_id = -1, second_name_id = -1, common_name_id = -1;
    qx3_staff* staff = nullptr;
    qx3_staff_player* player = nullptr;
    float acceleration = 0, aggression = 0, agility = 0, anticipation = 0, balance = 0, bravery = 0, corners = 0,
          crossing = 0, decisions = 0, dribbling = 0, finishing = 0, flair = 0, free_kicks = 0, handling = 0,
          heading = 0, jumping = 0, long_shots = 0, marking = 0, movement = 0, one_on_ones = 0, pace = 0,
          passing = 0, penalties = 0, positioning = 0, reflexes = 0, stamina = 0, strength = 0, tackling = 0,
          teamwork = 0, technique = 0, throw_ins = 0, versatility = 0, vision = 0, work_rate = 0;
    uint8_t spare_byte2 = 0;
    int8_t aggression_level = 0;
    int8_t match_motivation = 0;
    uint8_t marker_count = 0;
    int8_t zone_x = 0;
    int8_t zone_y = 0;
    int8_t pace_roll = 0, anticipation_roll = 0, decisions_roll = 0, movement_roll = 0, marking_roll = 0,
           flair_roll = 0, positioning_roll = 0, vision_roll = 0, agility_roll = 0, work_rate_roll = 0;
    uint8_t pace_base = 0, decisions_base = 0, positioning_base = 0, movement_base = 0, marking_base = 0,
            flair_base = 0, vision_base = 0, anticipation_base = 0, work_rate_base = 0, agility_base = 0;
    uint8_t consistency_roll = 0;
    uint8_t error_roll = 0;
    int16_t action_scores[ACTION_SCORE_COUNT] = {};
    int16_t action = 0;
    int16_t direction = 0;
    int16_t challenge_bonus = 0;
    QX3_MATCH_ENGINE* engine = nullptr;
    float frustration = 0;
    MATCH_PLAYER* nemesis = nullptr;
    MATCH_PLAYER* marking_target = nullptr;
    MATCH_PLAYER* markers[3] = {};
    qx3_club* club = nullptr;
    int16_t shirt_colour = 0;

    MATCH_PLAYER() = default;
    ~MATCH_PLAYER() { engine = nullptr; }

    // ---- Set-up ----
    void setup(QX3_MATCH_ENGINE* engine, qx3_staff* staff, int side, int squad_no, int sheet_slot);

    // ---- Effective attributes and scores ----
    int8_t get_leadership_influence();
    void update_match_attributes();
    void refresh_match_attributes(uint8_t count_runners);

    // ---- Possession and distance ----
    void take_possession();
    void release_ball();
    float get_distance_to(int x, int y) const;

    // ---- Rolls, condition and rating ----
    void draw_match_rolls();
    void update_condition();
    void apply_fatigue(float amount, int16_t action);
    void recover_at_break(bool later);
    void step_update();
    bool change_morale(int8_t change);
    bool can_raise_event(int16_t id);

    // ---- Zone, facing and sight ----
    void set_zone(int8_t x, int8_t y);
    void face_towards(int8_t from_x, int8_t from_y, int8_t to_x, int8_t to_y);
    int16_t get_direction() const { return direction; }
    bool can_see_zone(int8_t x, int8_t y, bool judged, float bonus, float reach, int8_t* blockers);
    bool can_turn_to_zone(int8_t x, int8_t y);
    bool is_facing_attacked_goal();
    int32_t is_in_penalty_area(int8_t end) const;
    float get_distance_to_goal() const;
    uint8_t get_defending_roll() const;
    void step_back_onside(bool to_line);
    // The one way a player changes zone: a positional move, a chase or a run
    // with the ball (action code, breakaway flag, decision mode).
    void move_to(int8_t x, int8_t y, int action_code, int breakaway, int mode);

    // His set-piece roles from his slot's instructions: attacking 1 (go
    // forward), 2 (stay back) or 0; defending 3 (stay up), 4 (drop back) or 0.
    int get_attacking_set_piece_role() const;
    int get_defending_set_piece_role() const;

    // His attempt on a pass crossing his zone and on a shot passing it
    // (through the match services table).
    bool contest_loose_ball(int margin, int ball_type, float distance, int interception);
    int intercept_ball(int strength, float distance, int kind);

    // The position bits of his formation slot (0 without an engine).
    uint16_t get_slot_position() const;
    // The raw attribute (1-20) of the player record by its index.
    int raw(int attribute) const {
        if (!player || attribute < 0 || attribute >= 42) return 1;
        return player->attributes[attribute];
    }
    // The player record's rating of an attribute on the 1-20 scale: the
    // technical and mental attributes are stored relative to the current
    // ability once a game is set up, and are rated against it; the others
    // are stored as they are.
    int record_rating(int attribute) const;

    // ---- Shots and saves ----
    // The score of a shot from here. *type of 128 or more asks for the type
    // to be chosen; *event receives the announcement. -1000 with type 22
    // and event 8065: no shot is possible from here.
    int16_t get_shot_score(uint8_t* type, int16_t* event);
    // Asked of the goalkeeper: his score against a shot of the type aimed at
    // (x, y); 0 when he is in no position to save. *reach and *parry tell
    // how he got to it.
    int16_t get_save_score(int8_t x, int8_t y, int second_score, uint8_t type, uint8_t* reach, uint8_t* parry);

    // ---- Passing, receiving, clearances and holding the ball ----
    bool pass(int8_t from_x, int8_t from_y, int8_t kind, uint8_t* played_into_space, MATCH_PLAYER* receiver,
              int8_t to_x, int8_t to_y);
    void play_pass(int8_t kind, MATCH_PLAYER* receiver, uint8_t played_into_space, int8_t to_x, int8_t to_y);
    // The offside judgement after a pass from `from_row` to `to_row`; true
    // when the flag went up.
    bool judge_pass_offside(int8_t from_row, int8_t to_row, MATCH_PLAYER* receiver);
    void receive_ball(int16_t margin, int8_t from_x, int8_t from_y);
    void clear_ball(int8_t h, bool from_own_third);
    void hold_ball(int late);
    // His own rules for an attempt on a ball crossing his zone.
    bool contest_by_rules(int margin, int ball_type, float distance, int interception);
    // His area's position bits are exactly GK.
    bool in_keeper_slot() const;
    // The ball, having come off him, reaches the goal line his side attacks
    // or his own goal line: wide, off the woodwork, saved or a goal.
    void ball_at_attacked_goal_line(float strength);
    void ball_at_own_goal_line(float strength);
private:
    void compute_position_fit(uint8_t count_runners);
    void compute_scores();
    int match_motivation_draw(qx3_club* opposing);

public:
    // ---- Step play: the turn, the ball holder's decision, movement in and
    // out of possession, and the small services the decisions ask ----
    void take_turn();
    // Each marker may follow him into his zone.
    void shadow_markers();
    // 1 only in the shoot-out mode (4) when he decides to shoot.
    uint8_t decide_with_ball(uint8_t mode);
    void move_in_possession(int unused = 0);
    void move_out_of_possession();

    uint8_t get_side() const { return side; }
    bool has_ball() const;
    bool in_own_third() const;
    bool in_attacking_third() const;
    bool in_own_half() const;
    bool on_wing() const;
    bool is_ball_in_own_half() const;
    bool guards_goal() const;
    void add_busy_steps(int n) { busy_steps = static_cast<int8_t>(busy_steps + n); }
    void set_busy_steps(int n) { busy_steps = static_cast<int8_t>(n); }
    int8_t get_offside_margin() const;
    uint16_t get_extra_position() const;
    uint16_t get_slot_to_take_position() const;
    bool is_marked_by(const MATCH_PLAYER* other) const;
    void remove_marker(const MATCH_PLAYER* other);
    // The two instruction words of his slot (low word, high word).
    void get_player_instructions(uint32_t& low, uint32_t& high) const;
    bool makes_forward_runs() const;
    MATCH_PLAYER* get_man_marking_target();
    int8_t choose_lane(int8_t x);
    // 0 left, 1 right, 2 no particular foot; difficulty of the kick.
    uint8_t get_kick_foot(int16_t kind, int8_t from_x, int8_t from_y, int8_t to_x, int8_t to_y, float d,
                          int16_t* difficulty);
    bool can_reach_shot(int8_t x, int8_t y);
    int16_t get_challenge_strength(uint8_t* code, uint8_t* detail1, uint8_t* detail2);
    // The player lines of the commentary that need more than the basic tests.
    bool can_raise_player_line(int16_t id, int minutes, int par, bool quiet);

    // ---- Step play: challenges and marking ----
    // The temper code's reactions, reached through the challenge services
    // table so that tests can record them.
    void apply_reaction(float factor);
    void react_to_foul(bool off_pitch);
    void check_went_down();
    // Built by the goalkeeping code; least behaviour here until it lands.
    bool goalkeeper_catch(int16_t margin);

    // ---- Shots, saves and goals ----
    // Settles one shot of the type with its score and announcement event in
    // the shot mode (1 normal, 2 with a foul or offside pending, 3 and 4
    // shoot-out kicks, 5 and 6 a penalty or direct free kick to be retaken),
    // against the challengers (count in the low byte; the list is read only
    // for 1 or 2).
    void shoot(int type, int32_t score, int32_t event, uint8_t mode, int32_t count, LLIST* challengers);
    // challenge_bonus = v held within -200..200.
    void set_challenge_bonus(int v);
    // Action codes 12, 13, 21, 37, 46 and 59.
    static bool is_close_range_action(int code);

    // ---- Temper and stoppage confrontations ----
    // Whether he loses his temper at the level of provocation 1-5 (eight
    // times as likely against his nemesis).
    bool loses_temper(uint8_t level, MATCH_PLAYER* other);
    int get_temper_value(MATCH_PLAYER* other);
    // A confrontation he starts with an opponent in his zone while play is
    // stopped; true when somebody rose to it.
    bool provoke_incident(int8_t depth);
};

// The pass commentary: the event raised for a played pass.
struct PASS_DESCRIPTION {
    MATCH_PLAYER* passer = nullptr;
    MATCH_PLAYER* receiver = nullptr;
    int kind = 0;
    int target_x = 0, target_y = 0;
    float distance = 0;
    int yards = 0;
    int played_into_space = 0;
    int carry = 0;
    int ball_height = 0;
};
void describe_pass(QX3_MATCH_ENGINE* engine, const PASS_DESCRIPTION& pass);
// The goal-mouth rule: a short pass (d < 2) of the general path to column 4
// of the goal line that side attacks becomes kind 92 (from 61) or 93; any
// other pass keeps its kind.
int goal_mouth_kind(int kind, int side, int target_x, int target_y, float distance);
// The angle between two bearings in degrees, folded into 0-180.
int folded_angle(int a, int b);
