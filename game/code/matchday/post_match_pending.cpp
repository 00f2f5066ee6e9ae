// Least behaviour of the media, shortlist and manager services that the
// post-match updates call: no story is written, nobody is on a shortlist,
// no confidence changes.
#include "post_match.h"

namespace {
void no_story(qx3_staff*, qx3_club*, int, const FIXTURE*) {}
bool no_story_about(const qx3_staff*) { return false; }
void no_feedback(const PLAYER_NOTE*) {}
bool not_shortlisted(qx3_club*, qx3_staff*) { return false; }
void same_confidence(qx3_club*, int, int) {}
}  // namespace

const POST_MATCH_SERVICES post_match_services_defaults = {
    no_story, no_story, no_story_about, no_feedback, not_shortlisted, same_confidence,
};
POST_MATCH_SERVICES post_match_services = post_match_services_defaults;
