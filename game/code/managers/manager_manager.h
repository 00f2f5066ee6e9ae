#pragma once
// The manager manager: every club's and nation's managers, their jobs and
// vacancies. Not built yet: the object is absent (null) and the callers do
// nothing; a test may install its own object to watch the calls. Appointing
// needs the links whole even so: manager_manager_service() answers with a
// base object while none exists, whose appoint_manager sets the club's (or
// national side's) manager link and the manager's contracted team, and whose
// end_job clears them.
#include <cstdint>

struct qx3_club;
struct FIXTURE;
struct qx3_staff;

struct MANAGER_MANAGER {
    virtual ~MANAGER_MANAGER() = default;
    virtual void start_club_season(qx3_club*, int32_t) {}
    virtual void add_job_vacancy(qx3_club*) {}
    virtual void end_job(qx3_club* club, int32_t reason, int32_t, int32_t = 1);
    virtual void appoint_manager(qx3_club* club, qx3_staff* manager);
    // Sets the four confidence values of the club's manager entry; nothing yet.
    virtual void set_confidence(qx3_club*, int16_t) {}
    // Clears bit 0 of byte 2 of the club's 64-byte entry; nothing yet.
    virtual void clear_club_entry_flag(qx3_club*) {}
    // A human manager's request to his board (1-5; 6 the win bonus): judged
    // from the club's finances, stadium, reputation and the board's
    // confidence and answered by news; nothing yet.
    virtual void handle_board_request(qx3_club*, int32_t) {}
    // The request's text (1-6) when the buffer holds more than 14
    // characters; else nothing is written.
    static void get_board_request_name(int32_t request, char* buffer, int32_t length);
    // A match result for the managers' records, and whether the club is in
    // crisis; reached through the match code's neighbouring services.
    static void process_match_result(FIXTURE* fixture, const uint8_t* match_record);
    static bool is_club_in_crisis(qx3_club* club);
};
extern MANAGER_MANAGER* manager_manager;

// The national manager's judgement from a competition's verdict. The
// qualifying competitions answer -1 failed, 0 met, 1 exceeded; the finals
// answer -3 to 3. Both read the same way: below 0 he failed, 0 he met the
// target, above 0 he exceeded it; the size says by how much (at most 3).
struct FA_JUDGEMENT {
    int8_t outcome;  // -1, 0, 1
    int8_t margin;   // 0-3
};
FA_JUDGEMENT judge_fa_verdict(int8_t verdict);
// A target as the competitions give it: -2 qualify for the finals named by
// the target competition, -3 qualify from this one, -1 win it, -4 no
// target, or the round code (20, 120, 130, 150) of the round to reach.
bool fa_target_is_round(int16_t target);
// The running object, or a base object while none exists.
MANAGER_MANAGER& manager_manager_service();
