#pragma once
// The team selection of one side of a match. Not yet built: only what the
// match player reads of it is declared here (the side's club, which team of
// it plays, and its manager).
struct qx3_club;
struct qx3_staff;

struct MATCH_MAN {
    qx3_club* team = nullptr;
    int second_team = 0;
    qx3_staff* manager = nullptr;
};
