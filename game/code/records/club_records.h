#pragma once
// The records the competitions report to: each club's league and cup
// seasons (CLUB_HISTORY), the club records (CLUB_RECORDS, not built yet:
// nothing is recorded) and the managers' and players' honours and
// positions (STAFF_RECORDS). The competitions call through one table whose
// default hands each report to its owner; a test may install its own
// object to watch them.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
struct FIXTURE;
class COMP;
class LEAGUE;

struct CLUB_RECORD_SERVICES {
    virtual ~CLUB_RECORD_SERVICES() = default;
    // CLUB_HISTORY::record_season: a finished season of a top-level
    // competition into each club's history.
    virtual void record_season(COMP* c);
    // CLUB_RECORDS::update_from_league (flag 1 at the season's end). Not
    // built yet: nothing happens.
    virtual void update_from_league(LEAGUE*, int32_t) {}
    // STAFF_RECORDS: the managers' final places, titles, promotions and
    // relegations, and the cup fates.
    virtual void add_final_positions(LEAGUE* l);
    virtual void add_league_champions(qx3_club* c, qx3_club_comp* d);
    virtual void add_promotion(qx3_club* c, qx3_club_comp* d, int32_t weight);
    virtual void add_relegation(qx3_club* c, qx3_club_comp* d);
    virtual void add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s);
    virtual void add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s);
    virtual void add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s);
    virtual void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t weight);
    // The weight the cups pass is not used by the records.
    virtual void add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t weight);
};
// Never null: the owners' own table unless a test installs one.
CLUB_RECORD_SERVICES& club_record_services();
void set_club_record_services(CLUB_RECORD_SERVICES* services);

namespace CLUB_HISTORY_REPORTS {
inline void record_season(COMP* c) { club_record_services().record_season(c); }
}
namespace CLUB_RECORDS {
inline void update_from_league(LEAGUE* l, int32_t flag) { club_record_services().update_from_league(l, flag); }
// The career records of a player at a club from the imported careers. Not
// built yet: nothing is recorded.
inline void set_club_career_records(qx3_staff*, qx3_club*, int32_t, int32_t) {}
}
namespace STAFF_RECORDS_REPORTS {
inline void add_final_positions(LEAGUE* l) { club_record_services().add_final_positions(l); }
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
