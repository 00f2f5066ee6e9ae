#pragma once
// A club's honours: the competition-history records of the database in
// which the club (or a second club counted as the same team) was winner,
// runner-up or third.
#include <vector>

struct qx3_club;
struct qx3_club_comp_history;

// Sorted: competitions without a continent first, then those without a
// nation, then a nation's competitions other than its leagues, then its
// leagues; within a group by the competition's level (higher first), its id,
// the club's placing (winner, runner-up, third) and the year (earlier first).
// Returns the number found; a null club gives the error box and 0.
int get_club_honours(const qx3_club* club, const qx3_club* second, std::vector<const qx3_club_comp_history*>* out);
// The club's placing in a record: 1 winner, 2 runner-up, 3 third, 0 none.
int get_honour_placing(const qx3_club_comp_history* h, const qx3_club* club, const qx3_club* second);
