#pragma once
// The club and staff records kept across seasons: each club's league
// history, each club's records, and the honours and positions of every
// staff member. Not built yet: the calls the competitions make are accepted
// and nothing is recorded; a test may install its own object to watch them.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct FIXTURE;
class COMP;
class LEAGUE;

struct CLUB_RECORD_SERVICES {
    virtual ~CLUB_RECORD_SERVICES() = default;
    // CLUB_HISTORY::add_league_season: a finished season of a top-level
    // competition into each club's history (a league's final table, each
    // cup round a club reached).
    virtual void add_league_season(COMP*) {}
    // CLUB_RECORDS::update_from_league (flag 1 at the season's end).
    virtual void update_from_league(LEAGUE*, int32_t) {}
    // STAFF_RECORDS: the managers' final places, titles, promotions and relegations.
    virtual void add_league_positions(LEAGUE*) {}
    virtual void add_league_champions(qx3_club*, qx3_club_comp*) {}
    virtual void add_promotion(qx3_club*, qx3_club_comp*, int32_t) {}
    virtual void add_relegation(qx3_club*, qx3_club_comp*) {}
    // The cup fates in the managers' histories (kinds 0-4).
    virtual void add_cup_winners(qx3_club*, const FIXTURE*, const uint8_t*) {}
    virtual void add_cup_runners_up(qx3_club*, const FIXTURE*, const uint8_t*) {}
    virtual void add_cup_third_place(qx3_club*, const FIXTURE*, const uint8_t*) {}
    virtual void add_qualified_for_round(qx3_club*, qx3_club_comp*, int16_t, int16_t, uint8_t) {}
    virtual void add_knocked_out_in_round(qx3_club*, qx3_club_comp*, int16_t, int16_t, uint8_t) {}
};
// Never null: the least behaviour until the records are built.
CLUB_RECORD_SERVICES& club_record_services();
void set_club_record_services(CLUB_RECORD_SERVICES* services);

namespace CLUB_HISTORY {
inline void add_league_season(COMP* c) { club_record_services().add_league_season(c); }
}
namespace CLUB_RECORDS {
inline void update_from_league(LEAGUE* l, int32_t flag) { club_record_services().update_from_league(l, flag); }
}
namespace STAFF_RECORDS {
inline void add_league_positions(LEAGUE* l) { club_record_services().add_league_positions(l); }
inline void add_league_champions(qx3_club* c, qx3_club_comp* d) { club_record_services().add_league_champions(c, d); }
inline void add_promotion(qx3_club* c, qx3_club_comp* d, int32_t v) { club_record_services().add_promotion(c, d, v); }
inline void add_relegation(qx3_club* c, qx3_club_comp* d) { club_record_services().add_relegation(c, d); }
inline void add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    club_record_services().add_cup_winners(c, f, s);
}
inline void add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    club_record_services().add_cup_runners_up(c, f, s);
}
inline void add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    club_record_services().add_cup_third_place(c, f, s);
}
inline void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t progress) {
    club_record_services().add_qualified_for_round(c, d, stage, round, progress);
}
inline void add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t progress) {
    club_record_services().add_knocked_out_in_round(c, d, stage, round, progress);
}
}
