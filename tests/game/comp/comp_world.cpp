#include "comp_world.h"

#include "comp.h"
#include "comp_records.h"

#include <cstdio>

namespace comp_world {

bool load() {
    static int state = 0;
    // Another test of the same program may have freed or replaced the tables.
    static const qx3_club* loaded_clubs = nullptr;
    if (state == 1 && (database.clubs != loaded_clubs || database.club_count == 0)) state = 0;
    if (state == 0) {
        testing::internal::CaptureStderr();
        int ok = load_database_from_folder(QX_MINI_WORLD_DIR, 1);
        testing::internal::GetCapturedStderr();
        state = ok ? 1 : 2;
        loaded_clubs = database.clubs;
        if (ok) {
            for (int32_t n : {well_known::ENGLAND, well_known::WALES})
                if (qx3_nation* p = comp_records::nation_at(n)) p->league_selection = 2;
            build_key_nation_table();
            assign_key_nation_indexes();
        }
    }
    return state == 1;
}

qx3_nation* nation(int32_t i) { return comp_records::nation_at(i); }
qx3_club_comp* comp(int32_t i) { return comp_records::comp_at(i); }

std::vector<qx3_club*> clubs_of(const qx3_club_comp* division) {
    std::vector<qx3_club*> out;
    for (int32_t i = 0; i < database.club_count; ++i)
        if (division && database.clubs[i].division == division) out.push_back(&database.clubs[i]);
    return out;
}

FIXTURE make_fixture(qx3_club_comp* c, qx3_club* home, qx3_club* away, int day, int month, int year, int8_t type,
                     uint8_t slot) {
    FIXTURE f;
    f.comp = c;
    f.comp_id = c ? c->id : -1;
    f.home = home;
    f.home_id = home ? home->id : -1;
    f.away = away;
    f.away_id = away ? away->id : -1;
    f.set_date(DATE::from_day_month_year(day, month, year));
    f.season_year = static_cast<int16_t>(year);
    f.type = type;
    f.time_slot = slot;
    f.bits = FIXTURE_DATE_FIXED;
    return f;
}

}  // namespace comp_world

void CompWorldTest::SetUp() {
    if (!comp_world::load()) GTEST_SKIP() << "no mini world at " << QX_MINI_WORLD_DIR;
    current_date = DATE::from_day_month_year(1, 6, 2000);
    fixture_legs.clear();
}

void CompWorldTest::TearDown() {
    delete fix_man;
    fix_man = nullptr;
    free_competition_table();
}

void CompWorldTest::make_manager(int year) {
    delete fix_man;
    fix_man = new FIX_MAN(static_cast<int16_t>(year), nullptr, 1);
}
