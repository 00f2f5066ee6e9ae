#pragma once
// What a played match means for the people in it, applied by the match day
// before the other managers see the result: the players' and staff's new
// reputations and morale written back from the match statistics record,
// media stories about players who want first-team football or shone in a
// finals tournament, homesickness, and the player notes that the engine
// made (unhappiness, stories, the manager's reaction).
#include "llist.h"

#include <cstdint>

struct FIXTURE;
struct MATCH_STATS_RECORD;
struct qx3_club;
struct qx3_staff;

// Kinds of player note.
constexpr uint8_t NOTE_POOR_FORM = 4;
constexpr uint8_t NOTE_YOUNG_AND_FRUSTRATED = 5;
constexpr uint8_t NOTE_DIRTY_VETERAN = 6;
constexpr uint8_t NOTE_TAKEN_OFF_FRESH = 10;
constexpr uint8_t NOTE_OBSCENE_GESTURE = 11;
constexpr uint8_t NOTE_DISRUPTIVE_LEADER = 30;

// Unhappiness reason bits the post-match rules give.
constexpr uint32_t UNHAPPY_PLAYING_TIME = 0x40000;
constexpr uint32_t UNHAPPY_TAKEN_OFF = 0x400000;
constexpr uint32_t UNHAPPY_HOMESICK = 0x2000000;

// One player note, as the engine adds it to the match day's list.
struct PLAYER_NOTE {
    int32_t staff_id = -1;
    int32_t club_id = -1;
    int32_t unhappy_reasons = 0;  // the contract's bits when the note was made
    uint8_t captain = 0;
    uint8_t side = 0;
    uint8_t spare = 0;
    int32_t spare_word = -1;
    uint8_t kind = 0;
};

// The match day's list of notes (PLAYER_NOTE copies); null while no match
// day exists.
extern LLIST* match_day_player_notes;

// The two operations themselves are MATCH_DAY's (match_day.h):
// update_players_after_match and process_player_notes.

// Built by the media, transfer-market and manager code; least behaviour here
// until it lands (post_match_pending.cpp): no story is written, nobody is
// on a shortlist, confidence does not change. Tests put recording fakes in
// the table.
struct POST_MATCH_SERVICES {
    void (*create_player_story)(qx3_staff* player, qx3_club* club, int kind, const FIXTURE* fixture);
    void (*create_player_comment_story)(qx3_staff* player, qx3_club* club, int kind, const FIXTURE* fixture);
    bool (*has_story_about)(const qx3_staff* player);
    void (*create_assistant_feedback_story)(const PLAYER_NOTE* note);
    bool (*find_shortlist_entry)(qx3_club* club, qx3_staff* player);
    // Lowers the club's manager confidence value (0-3) by the amount.
    void (*lower_manager_confidence)(qx3_club* club, int which, int amount);
};
extern POST_MATCH_SERVICES post_match_services;
extern const POST_MATCH_SERVICES post_match_services_defaults;

namespace MEDIA_MANAGER {
inline void create_player_story(qx3_staff* p, qx3_club* c, int kind, const FIXTURE* f) {
    post_match_services.create_player_story(p, c, kind, f);
}
inline void create_player_comment_story(qx3_staff* p, qx3_club* c, int kind, const FIXTURE* f) {
    post_match_services.create_player_comment_story(p, c, kind, f);
}
inline bool has_story_about(const qx3_staff* p) { return post_match_services.has_story_about(p); }
inline void create_assistant_feedback_story(const PLAYER_NOTE* n) { post_match_services.create_assistant_feedback_story(n); }
}  // namespace MEDIA_MANAGER
