#pragma once
// The fixture of the match day's viewing and screen tests, over the mini
// world's English clubs: the stores a match day needs (match statistics,
// tactics with the shipped formations), the engine on, the match services at
// their defaults with no call-offs, one afternoon's date, human managers
// made for a test and put back after it, and a screen manager whose displays
// show them.
#include "comp_world.h"
#include "Database.h"
#include "Database_staff.h"
#include "auto_setup.h"
#include "db_records.h"
#include "fixture.h"
#include "game.h"
#include "game_state.h"
#include "human_manager.h"
#include "match_day.h"
#include "match_events.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "match_services.h"
#include "match_stats.h"
#include "match_view.h"
#include "menubar.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "tactics.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MatchDayWorldTest : public CompWorldTest {
protected:
    std::unique_ptr<MATCH_STATS> store;
    std::unique_ptr<TACTICS> tactics_store;
    std::vector<COMP*> saved_table;
    RESERVE_COMP* saved_reserve = nullptr;
    uint8_t saved_engine = 1;
    int32_t saved_in_progress = 0;
    HUMAN_MANAGER humans;
    HUMAN_MANAGER* saved_humans = nullptr;
    DATE day;
    std::vector<std::pair<qx3_staff*, int8_t>> saved_classes;
    std::vector<std::pair<qx3_club*, qx3_staff*>> saved_managers;
    // The English league clubs, all and by division.
    std::vector<qx3_club*> english;
    std::map<const qx3_club_comp*, std::vector<qx3_club*>> by_division;
    // The screen manager of the test and the display list of each slot it
    // shows a manager on.
    std::unique_ptr<SCREEN_MANAGER> manager;
    std::unique_ptr<DISPLAY> displays[DISPLAY_SLOTS];

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2000);
        saved_humans = human_manager;
        human_manager = &humans;
        saved_engine = match_engine_enabled;
        saved_in_progress = game_in_progress;
        saved_reserve = reserve_comp;
        reserve_comp = nullptr;
        match_engine_enabled = 1;
        game_in_progress = 1;
        match_neighbours = match_neighbours_defaults;
        match_services = match_services_defaults;
        match_day_services = match_day_services_defaults;
        match_day_services.check_fixture_called_off = [](const FIXTURE*) -> uint8_t { return 0; };
        match_view_services = match_view_services_defaults;
        clear_menubar_records();
        store = std::make_unique<MATCH_STATS>(nullptr, 80);
        match_stats = store.get();
        {
            ScopedEnv folder("QX3_TACTICS", (std::string(QX_BUILD_DIR) + "/install/data").c_str());
            testing::internal::CaptureStderr();
            tactics_store = std::make_unique<TACTICS>(nullptr);
            testing::internal::GetCapturedStderr();
            tactics = tactics_store.get();
        }
        saved_table = comp_table;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        day = DATE::from_day_month_year(2, 9, 2000);
        current_date = day;
        const qx3_nation* england = comp_world::nation(well_known::ENGLAND);
        for (int32_t i = 0; i < database.club_count; ++i) {
            qx3_club* c = &database.clubs[i];
            if (c->nation == england && c->division && !is_national_team(c)) {
                english.push_back(c);
                by_division[c->division].push_back(c);
            }
        }
    }
    void TearDown() override {
        for (auto& [club, m] : saved_managers) club->manager = m;
        for (auto& [m, c] : saved_classes) m->classification = c;
        if (!IsSkipped()) {
            comp_table = saved_table;
            match_stats = nullptr;
            tactics = nullptr;
            reserve_comp = saved_reserve;
            match_engine_enabled = saved_engine;
            game_in_progress = saved_in_progress;
            human_manager = saved_humans;
        }
        match_view_services = match_view_services_defaults;
        match_neighbours = match_neighbours_defaults;
        match_services = match_services_defaults;
        match_day_services = match_day_services_defaults;
        match_day = nullptr;
        clear_menubar_records();
        manager.reset();
        CompWorldTest::TearDown();
    }

    // Human manager `slot`, active, running the club when one is given; put
    // back after the test.
    qx3_staff* make_human(int slot, qx3_club* club) {
        qx3_staff* m = get_human_manager_slot(slot);
        saved_classes.push_back({m, m->classification});
        m->classification = 1;
        if (club) {
            saved_managers.push_back({club, club->manager});
            club->manager = m;
        }
        return m;
    }
    // An unplayed league fixture of the afternoon.
    FIXTURE league_fixture(qx3_club_comp* comp, qx3_club* home, qx3_club* away) const {
        FIXTURE f = comp_world::make_fixture(comp, home, away, 2, 9, 2000, FIXTURE_LEAGUE, 1);
        f.deadline_year = 2001;
        f.deadline_day = 100;
        return f;
    }
    // Up to `count` fixtures of the afternoon across the English divisions,
    // each between two clubs of one division.
    std::vector<FIXTURE> afternoon_fixtures(size_t count) const {
        std::vector<FIXTURE> out;
        for (const auto& [division, clubs] : by_division)
            for (size_t k = 0; k + 1 < clubs.size() && out.size() < count; k += 2)
                out.push_back(league_fixture(const_cast<qx3_club_comp*>(division), clubs[k + 1], clubs[k]));
        return out;
    }
    static MATCH_DAY_ENTRY* entry_with(MATCH_DAY& md, const qx3_club* home) {
        for (MATCH_DAY_ENTRY& e : md.entries)
            if (e.copy.home == home) return &e;
        return nullptr;
    }

    // ---- The screen manager's displays ----

    // A screen manager for the test; the match view's calls are made for
    // its current slot.
    void use_screen_manager() {
        manager = std::make_unique<SCREEN_MANAGER>();
        set_event_screen(nullptr);
        match_view_services.current_display = [] { return static_cast<int>(screen_manager().current_slot); };
    }
    // Shows the manager on a display slot (beside those shown there).
    void show_on_display(qx3_staff* m, int display) {
        SCREEN_MANAGER& sm = *manager;
        if (!displays[display]) displays[display] = std::make_unique<DISPLAY>(0);
        // The screen manager starts with one view without a manager here.
        int k = sm.view_count[display];
        if (k > 0 && !sm.slots[display].views[0].manager) k = 0;
        else ++sm.view_count[display];
        sm.slots[display].views[k].manager = m;
        sm.slots[display].views[k].display = displays[display].get();
    }
    // The current screen of a slot built afresh into its display.
    DISPLAY& build(int slot) {
        SCREEN_MANAGER& sm = *manager;
        sm.current_slot = static_cast<int16_t>(slot);
        DISPLAY& d = *sm.current_display();
        d.reset(1);
        if (sm.current_screen()) sm.current_screen()->build();
        return d;
    }
    int32_t answer(int slot, int32_t item) {
        SCREEN_MANAGER& sm = *manager;
        sm.current_slot = static_cast<int16_t>(slot);
        return sm.current_screen() ? sm.current_screen()->answer(item) : 0;
    }
    SCREEN_PARAM param(int slot, int k) {
        manager->current_slot = static_cast<int16_t>(slot);
        return manager->get_parameter(k);
    }
    // The text and style of the item whose index a parameter holds.
    std::string item_text(int slot, int k) {
        const int16_t item = static_cast<int16_t>(param(slot, k));
        DISPLAY& d = *manager->slots[slot].views[0].display;
        return d.valid_item(item) ? d.items[item].text : "<none>";
    }
    int32_t item_style(int slot, int k) {
        const int16_t item = static_cast<int16_t>(param(slot, k));
        DISPLAY& d = *manager->slots[slot].views[0].display;
        return d.valid_item(item) ? d.items[item].style : -1;
    }
};

// The texts of a display's items, for finding what a screen drew.
inline int16_t find_item(const DISPLAY& d, const std::string& text) {
    for (int16_t i = 0; i < d.item_count; ++i)
        if (text == d.items[i].text) return i;
    return -1;
}
