#pragma once
// The manager manager: every club's and nation's managers, their jobs and
// vacancies. Not built yet: the object is absent (null) and the callers do
// nothing; a test may install its own object to watch the calls.
#include <cstdint>

struct qx3_club;

struct MANAGER_MANAGER {
    virtual ~MANAGER_MANAGER() = default;
    virtual void start_club_season(qx3_club*, int32_t) {}
    virtual void add_job_vacancy(qx3_club*) {}
    virtual void end_job(qx3_club*, int32_t, int32_t) {}
};
extern MANAGER_MANAGER* manager_manager;
