#pragma once
// Step play round the ball: the pending foul (advantage), the referee, the
// challenge codes and the services of other match areas that the challenge
// code calls before their owners are built.
#include <cstdint>

class MATCH_PLAYER;
struct QX3_MATCH_ENGINE;
struct qx3_official;

// A foul or offence the referee has not yet given, so that the advantage can
// run. Kind 0 and no offender: nothing pending.
struct PENDING_FOUL {
    uint8_t foul_kind = 0;
    uint8_t foul_x = 255, foul_y = 255;
    uint8_t foul_arg = 255, foul_severity = 255;
    int16_t foul_code = -1;
    MATCH_PLAYER* offender = nullptr;
    MATCH_PLAYER* victim = nullptr;
    uint8_t foul_flag = 0;
};

// Card decisions' result codes.
constexpr uint8_t CARD_BOOKED = 2;
constexpr uint8_t CARD_SECOND_BOOKING = 3;
constexpr uint8_t CARD_SENT_OFF = 4;
constexpr uint8_t CARD_RED_AT_CHALLENGE = 5;
constexpr uint8_t CARD_RED_FOR_OFFENCE = 6;
constexpr uint8_t CARD_WARNING = 9;

// The referee of one match. The fields start neutral so that an engine whose
// set-up never ran still holds a usable referee (no record, 5000).
struct MATCH_OFFICIAL {
    QX3_MATCH_ENGINE* engine = nullptr;
    qx3_official* referee = nullptr;
    int16_t strictness = 5000;

    void init(QX3_MATCH_ENGINE* engine, qx3_official* referee);
    // 0 no foul, 1 or 7 foul given; the class is written only for a foul,
    // the severity is added to.
    uint8_t judge_challenge(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style,
                            uint8_t* foul_class, int8_t* severity, uint8_t* dived);
    bool judge_contact_foul(MATCH_PLAYER* player, int16_t kind, uint8_t* foul_class, int8_t* severity);
    uint8_t decide_card_at_challenge(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result, uint8_t reason,
                                     int8_t severity, bool denies_chance, float* weight);
    uint8_t decide_card(MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity, bool denies_chance,
                        float* weight);
    void judge_offence(MATCH_PLAYER* offender, uint8_t* result, uint8_t offence_type, bool off_pitch);
    MATCH_PLAYER* find_offside_player(uint8_t side, int8_t ball_row, int8_t target_row, MATCH_PLAYER* receiver);

    // The referee's record values (0 without a record).
    int allowing_flow() const;
    int discipline() const;
    int pressure() const;
    int refereeing() const;
    int running_line() const;

private:
    // A booking (or second booking) with the rating cost of the minute.
    void book(MATCH_PLAYER* p, uint8_t* result, uint8_t reason, float* weight, int cost) const;
    int card_bias() const;
};

// The rating cost of a booking at the clock: the full cost up to minute 45,
// then the cost scaled by 45 / minute (a real division).
int booking_rating_cost(int16_t clock, int cost);

// Codes 37, 42-50, 96 and 97: fouls (these are also the aerial and provoking
// challenges of the outcome code and the referee).
bool is_foul_challenge(int code);

// The sort order of the acting players (negative: a first). It reaches the
// engine through the pointer that build_active_players sets.
int compare_active_players(const MATCH_PLAYER* a, const MATCH_PLAYER* b);

// What the outcome of a challenge on the ball player came to.
enum class CHALLENGE_OUTCOME : uint8_t {
    foul_given,     // a restart is pending
    ball_won,       // the challenger holds the ball
    ball_loose,     // the challenger won it but it ran loose
    catch_dropped,  // a keeper's claim that he did not hold
    held,           // a holder shielding the ball kept it
};

// The holder's value v when the victim shields the ball (holding it): the
// foul is judged only when the strength reaches it (or one time in five),
// advantage is one time in thirty, and the ball is won only at S >= v.
struct CHALLENGE_HOLD {
    int16_t value = 0;
};

// The challenger's bonus below which a won ball runs loose: 400 for code 19,
// 250 for codes 33 and 45, 100 otherwise.
int challenge_loose_threshold(int code);
// The referee's remark on a foul of the challenge code (8169 for the rest).
int challenge_foul_remark(int code);

// Services of other match areas (loose ball, player services, temper,
// goalkeeping) used here before their owners land, and the event queue.
// Each starts with the least behaviour; tests put recording fakes in.
struct CHALLENGE_SERVICES {
    void (*raise_event)(QX3_MATCH_ENGINE* engine, int16_t id, int8_t player, int8_t side, int8_t player2,
                        int8_t side2, int32_t value);
    int16_t (*get_challenge_strength)(MATCH_PLAYER* p, uint8_t* code, uint8_t* detail1, uint8_t* detail2);
    MATCH_PLAYER* (*get_man_marking_target)(MATCH_PLAYER* p);
    void (*apply_reaction)(MATCH_PLAYER* p, float factor);
    void (*react_to_foul)(MATCH_PLAYER* p, bool off_pitch);
    void (*check_went_down)(MATCH_PLAYER* p);
    bool (*goalkeeper_catch)(MATCH_PLAYER* p, int16_t margin);
    int (*release_ball)(QX3_MATCH_ENGINE* e, int8_t x, int8_t y, int spread, int side, bool keep_on_pitch,
                        bool stagger, MATCH_PLAYER* player);
    int (*check_ball_out_of_play)(QX3_MATCH_ENGINE* e, int side);
};
extern CHALLENGE_SERVICES challenge_services;
extern const CHALLENGE_SERVICES challenge_services_defaults;
