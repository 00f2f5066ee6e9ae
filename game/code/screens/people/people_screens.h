#pragma once
// The screens of players, staff and managers that other screens open. Not
// built yet: each opener does nothing (the Go on Holiday screen's stand-in
// only asks whether he goes on holiday, state 8 of the message screen).
#include <cstdint>

struct qx3_club;
struct qx3_staff;

void open_manager_stats_screen();
void open_job_information_screen();
// The manager resigns from the club or national side.
void open_resign_job_screen(qx3_club* team);
void open_retire_screen();
void open_confidence_screen(qx3_club* team);
// The search to start from, -1 the manager's last.
void open_search_screen(int32_t search);
void open_staff_screen(qx3_staff* staff, int32_t page, int32_t mode, int32_t a, int32_t b);
void open_holiday_screen();
