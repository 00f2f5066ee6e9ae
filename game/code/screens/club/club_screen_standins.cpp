// Screens the club screen opens whose own issue builds them: nothing opens
// until then.
#include "club_screen_services.h"

void open_past_meetings_screen(qx3_club*, qx3_club*, int32_t) {}
void open_arrange_friendly_screen(qx3_club*, int32_t, void*) {}
void open_tour_nation_screen(qx3_club*) {}
void open_tour_club_screen(void*) {}
