#include "match_day.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_staff.h"
#include "auto_setup.h"
#include "comp.h"
#include "db_records.h"
#include "errors.h"
#include "fix_man.h"
#include "formation.h"
#include "friendly.h"
#include "game.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_eng.h"
#include "match_services.h"
#include "match_view.h"
#include "post_match.h"
#include "reserve_comp.h"
#include "utils.h"
#include "weather.h"
#include "well_known.h"

#include <algorithm>
#include <new>

MATCH_DAY* match_day = nullptr;
int32_t match_day_running = 0;
int32_t matches_running = 0;

MATCH_DAY_ENTRY::MATCH_DAY_ENTRY() = default;
MATCH_DAY_ENTRY::~MATCH_DAY_ENTRY() = default;
MATCH_DAY_ENTRY::MATCH_DAY_ENTRY(MATCH_DAY_ENTRY&&) noexcept = default;
MATCH_DAY_ENTRY& MATCH_DAY_ENTRY::operator=(MATCH_DAY_ENTRY&&) noexcept = default;

namespace {
void report(int line) { report_failure("match_day.cpp", line); }

constexpr uint8_t GOALS_CALLED_OFF = 254;
constexpr uint8_t GOALS_ABANDONED = 253;

bool is_comp(const FIXTURE* f, int32_t well_known_index) {
    return f && well_known_index >= 0 && f->comp_id == well_known_index;
}
bool is_comp(const qx3_club_comp* c, int32_t well_known_index) {
    return c && well_known_index >= 0 && c->id == well_known_index;
}

// A fixture still to be played: its home goals read as a negative byte, but
// not the called-off mark.
bool is_unplayed(const FIXTURE& f) { return static_cast<int8_t>(f.home_goals) < 0 && f.home_goals != GOALS_CALLED_OFF; }

bool played_in_full(const qx3_nation* n) { return n && (n->league_selection & 2) != 0; }

bool nation_played_in_full(int32_t well_known_nation) {
    return well_known_nation >= 0 && database.nations && well_known_nation < database.nation_count &&
           played_in_full(database.nations + well_known_nation);
}

// The human managers in use (the last sixteen staff records, taken).
std::vector<qx3_staff*> active_human_managers() {
    std::vector<qx3_staff*> out;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (m && m->classification == 1) out.push_back(m);
    }
    return out;
}

qx3_club* manager_club(const qx3_staff* m) { return m ? m->club_contracted : nullptr; }
qx3_club* manager_nation_team(const qx3_staff* m) { return m ? m->nation_contracted : nullptr; }

// A human runs the club, active and forced flags set.
bool human_runs(const qx3_club* c) { return c && is_team_human_controlled(c, 1, 1, nullptr, 0); }

// The continent a competition belongs to, from the record or from its key.
const qx3_continent* comp_continent(const qx3_club_comp* c, bool& olympic) {
    using namespace well_known;
    olympic = false;
    if (!c) return nullptr;
    if (c->continent) return c->continent;
    auto continent = [](int32_t index) -> const qx3_continent* {
        return index >= 0 && database.continents && index < database.continent_count ? database.continents + index
                                                                                     : nullptr;
    };
    if (is_comp(c, WORLD_CUP_AFRICAN_QUALIFYING_SECTION) || is_comp(c, AFRICAN_CUP_OF_NATIONS))
        return continent(AFRICA);
    if (is_comp(c, WORLD_CUP_ASIAN_QUALIFYING_SECTION)) return continent(ASIA);
    if (is_comp(c, WORLD_CUP_CONCACAF_QUALIFYING_SECTION)) return continent(NORTH_AMERICA);
    if (is_comp(c, WORLD_CUP_EUROPEAN_QUALIFYING_SECTION) || is_comp(c, EUROPEAN_FOOTBALL_CHAMPIONSHIP) ||
        is_comp(c, EUROPEAN_CHAMPIONSHIP_QUALIFYING))
        return continent(EUROPE);
    if (is_comp(c, WORLD_CUP_OCEANIA_QUALIFYING_SECTION)) return continent(OCEANIA);
    if (is_comp(c, WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION) || is_comp(c, COPA_AMERICA))
        return continent(SOUTH_AMERICA);
    olympic = is_comp(c, FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES);
    return nullptr;
}

bool eligible(qx3_club_comp* comp, const qx3_club* club) {
    COMP* c = comp ? get_comp(comp->id) : nullptr;
    return c && club && c->is_club_eligible(club);
}
}  // namespace

// ---- Construction ----

MATCH_DAY::MATCH_DAY(const DATE* date, uint8_t s) {
    slot = s;
    set_live_match_day(this);
    if (!date || s > 2) {
        report(__LINE__);
        return;
    }
    date_ = *date;
    if (reserve_comp) reserve_comp->cancel_unfit_reserve_fixtures(slot);

    const int lists = fixture_partition_count();
    for (int i = 0; i < lists; ++i) {
        LLIST* list = get_day_fixture_list(*date, slot, i);
        if (!list || !list->head) continue;
        int32_t group = -1;
        // Bounded by the list's own count limit; a call-off schedules its
        // replay on another date, never in this list.
        LLIST_NODE* n = list->head;
        for (int guard = 0; n && guard <= LLIST::max_count; ++guard, n = n->next) {
            FIXTURE* f = static_cast<FIXTURE*>(n->data);
            if (!f || !is_unplayed(*f)) continue;
            const uint8_t code = match_day_services.check_fixture_called_off(f);
            if (code & 1) {
                FIXTURE replay = *f;
                f->home_goals = GOALS_CALLED_OFF;
                WEATHER::post_postponed_news(f, code);
                if (fix_man) {
                    fix_man->rearrange_postponed_fixture(replay);
                    fix_man->schedule_fixture(replay, 1);
                }
            } else {
                int32_t official = -1;
                if (match_neighbours.choose_referee(f, &official)) f->slot_entry = static_cast<int16_t>(official);
            }
            if (group < 0) {
                MATCH_DAY_NATION_GROUP g;
                g.key_nation = get_key_nation_index(static_cast<int32_t>(i));
                nation_groups.push_back(g);
                group = static_cast<int32_t>(nation_groups.size()) - 1;
            }
            MATCH_DAY_ENTRY e;
            e.record = f;
            e.copy = *f;  // the whole 79-byte record
            entries.push_back(std::move(e));
            MATCH_DAY_NATION_GROUP& g = nation_groups[static_cast<size_t>(group)];
            const int32_t index = static_cast<int32_t>(entries.size()) - 1;
            if (g.first_entry < 0) g.first_entry = index;
            g.last_entry = index;
        }
    }

    for (size_t gi = 0; gi < nation_groups.size(); ++gi) {
        MATCH_DAY_NATION_GROUP& g = nation_groups[gi];
        auto first = entries.begin() + g.first_entry, last = entries.begin() + g.last_entry + 1;
        std::stable_sort(first, last, [](const MATCH_DAY_ENTRY& a, const MATCH_DAY_ENTRY& b) {
            return compare_fixture_entries(&a, &b) < 0;
        });
        for (int32_t k = g.first_entry; k <= g.last_entry; ++k) {
            const int32_t comp_id = entries[static_cast<size_t>(k)].copy.comp_id;
            if (g.last_comp_group < 0 || comp_groups.back().comp_id != comp_id) {
                MATCH_DAY_COMP_GROUP c;
                c.comp_id = comp_id;
                c.first_entry = k;
                comp_groups.push_back(c);
                g.last_comp_group = static_cast<int32_t>(comp_groups.size()) - 1;
                if (g.first_comp_group < 0) g.first_comp_group = g.last_comp_group;
            }
            comp_groups.back().last_entry = k;
            entries[static_cast<size_t>(k)].comp_group = g.last_comp_group;
        }
    }
    if (!match_day_player_notes) match_day_player_notes = new (std::nothrow) LLIST();
    refresh_human_fixtures();
}

MATCH_DAY::~MATCH_DAY() {
    if (live_match_day() == this) set_live_match_day(nullptr);
    delete match_day_player_notes;
    match_day_player_notes = nullptr;
    nation_groups.clear();
    comp_groups.clear();
    for (MATCH_DAY_ENTRY& e : entries) {
        if (e.engine) {
            e.engine.reset();
            match_neighbours.release_fixture_fillers(&e.copy);
        }
        e.stats.reset();
    }
    free_view_records();
    entries.clear();
    played_count = 0;
    human_nation_count = human_comp_count = 0;
}

int compare_fixture_entries(const MATCH_DAY_ENTRY* a, const MATCH_DAY_ENTRY* b) {
    const FIXTURE& x = a->copy;
    const FIXTURE& y = b->copy;
    if (x.comp_id != y.comp_id) return x.comp_id < y.comp_id ? -1 : 1;
    if (x.stage_index != y.stage_index) return x.stage_index < y.stage_index ? -1 : 1;
    if (x.stage_code != y.stage_code) return x.stage_code < y.stage_code ? -1 : 1;
    if (x.round_index != y.round_index) return x.round_index < y.round_index ? -1 : 1;
    if (x.round_code != y.round_code) return x.round_code < y.round_code ? -1 : 1;
    return compare_text(x.home ? x.home->name : nullptr, y.home ? y.home->name : nullptr, 0, 0);
}

// ---- Who is involved ----

bool MATCH_DAY::is_side_human(const FIXTURE& f, int side) {
    // Forced: a manager on holiday or not playing still has his side's
    // match prepared, so that this test and the shown-match preparation
    // always agree.
    const qx3_club* club = side == 0 ? f.home : f.away;
    const uint8_t first = side == 0 ? f.home_first_team : f.away_first_team;
    return club && is_team_human_controlled(club, 1, first, nullptr, 0);
}

int MATCH_DAY::refresh_human_fixtures() {
    match_day_services.clear_unwatchable_fixtures();
    human_nation_count = human_comp_count = 0;
    any_of_interest = 0;
    for (MATCH_DAY_NATION_GROUP& g : nation_groups) g.human = 0;
    const std::vector<qx3_staff*> humans = active_human_managers();
    for (MATCH_DAY_NATION_GROUP& g : nation_groups) {
        for (int32_t ci = g.first_comp_group; ci >= 0 && ci <= g.last_comp_group; ++ci) {
            MATCH_DAY_COMP_GROUP& c = comp_groups[static_cast<size_t>(ci)];
            c.of_interest = c.human = 0;
            qx3_club_comp* comp = entries[static_cast<size_t>(c.first_entry)].copy.comp;
            for (qx3_staff* m : humans)
                if (eligible(comp, manager_club(m)) || eligible(comp, manager_nation_team(m))) c.of_interest = 1;
            for (int32_t k = c.first_entry; k <= c.last_entry; ++k) {
                MATCH_DAY_ENTRY& e = entries[static_cast<size_t>(k)];
                e.human_involved = (is_side_human(e.copy, 0) || is_side_human(e.copy, 1) ||
                                    match_day_services.is_fixture_watched(&e.copy))
                                       ? 1
                                       : 0;
                if (e.human_involved) {
                    if (!g.human) ++human_nation_count;
                    if (!c.human) ++human_comp_count;
                    g.human = 1;
                    c.human = 1;
                    c.of_interest = 1;
                    any_of_interest = 1;
                } else if (is_fixture_of_interest(&e.copy)) {
                    c.of_interest = 1;
                    any_of_interest = 1;
                }
            }
            if (c.of_interest) any_of_interest = 1;
        }
    }
    return 1;
}

bool MATCH_DAY::is_club_playing(const qx3_club* club, int shown_only) {
    if (!club) {
        report(__LINE__);
        return false;
    }
    for (const MATCH_DAY_ENTRY& e : entries) {
        if (e.copy.home != club && e.copy.away != club) continue;
        if (!shown_only || e.view || e.handed_over) return true;
    }
    return false;
}

bool MATCH_DAY::is_fixture_of_interest(const FIXTURE* f) {
    using namespace well_known;
    if (!f) return false;
    const std::vector<qx3_staff*> humans = active_human_managers();
    if (is_comp(f, well_known::FRIENDLY) || is_comp(f, RESERVE)) {
        const qx3_club* side = f->home && is_national_team(f->home) ? f->home
                             : (f->away && is_national_team(f->away) ? f->away : nullptr);
        return side && side->nation && is_nation_in_play(side->nation);
    }
    if (is_comp(f, _B__INTERNATIONAL) || is_comp(f, UNDER_21_INTERNATIONAL)) return false;
    qx3_club_comp* comp = f->comp;
    if (comp && FRIENDLY::is_friendly_record(comp)) {
        for (qx3_staff* m : humans)
            if (eligible(comp, manager_club(m))) return true;
        return false;
    }
    if (is_comp(f, INTER_TOTO_CUP) && f->round_code / 10 * 10 != 150) return false;
    if (comp && comp->nation) {
        if (is_reserve_team_comp(comp)) return false;
        for (qx3_staff* m : humans) {
            const qx3_club* club = manager_club(m);
            if (!club || club->nation != comp->nation) continue;
            const qx3_club* home = f->home;
            const bool home_league = home && (home->division == comp || home->reserve_division == comp);
            const bool own_league = club->division == comp || club->reserve_division == comp;
            return !home_league || own_league;
        }
        return false;
    }
    bool olympic = false;
    const qx3_continent* continent = comp_continent(comp, olympic);
    if (!continent && !olympic) return true;
    for (qx3_staff* m : humans) {
        const qx3_club* club = manager_club(m);
        const qx3_club* national = manager_nation_team(m);
        if (eligible(comp, national)) return true;
        if (continent) {
            if (club && club->nation && club->nation->continent == continent) return true;
            if (m->nation && m->nation->continent == continent) return true;
        }
        // The national side of his club's nation.
        if (club && club->nation)
            for (int32_t i = 0; database.clubs && i < database.club_count; ++i) {
                const qx3_club* c = database.clubs + i;
                if (c->nation == club->nation && is_national_team(c) && eligible(comp, c)) return true;
            }
    }
    return false;
}

uint8_t MATCH_DAY::decide_quick_result(const FIXTURE* f) {
    using namespace well_known;
    if (!f) return 1;
    if (!game_in_progress) return 1;
    auto human_or_parent = [](const qx3_club* c) {
        if (!c) return false;
        if (human_runs(c)) return true;
        const qx3_club* parent = get_parent_club(c, nullptr, 0);
        return parent && parent != c && human_runs(parent);
    };
    if (human_or_parent(f->home) || human_or_parent(f->away)) return 0;
    if (is_comp(f, FIFA_CLUB_WORLD_CHAMPIONSHIP) || is_comp(f, WORLD_CLUB_CUP)) return 0;
    if (is_comp(f, WELSH_PREMIER_CUP) && (nation_played_in_full(ENGLAND) || nation_played_in_full(WALES))) return 0;
    qx3_club* fh = f->home;
    qx3_club* fa = f->away;
    if (is_comp(f, RESERVE)) return SCOUT_MANAGER::is_fixture_scouted(const_cast<FIXTURE*>(f)) ? 0 : 1;
    for (qx3_staff* m : active_human_managers()) {
        const qx3_club* club = manager_club(m);
        if (!club || !club->division) continue;
        if ((fh && fh->division == club->division) || (fa && fa->division == club->division)) return 0;
    }
    const bool friendly = f->comp && FRIENDLY::is_friendly_comp(f->comp) && !(fa && is_national_team(fa));
    if (friendly || is_comp(f, INTER_TOTO_CUP)) {
        if (fh && fa && fh->reputation + fa->reputation > 12000) return 0;
    } else if (f->comp) {
        const int index = get_comp_key_nation_index(f->comp);
        if (index == 0 || index == 1) return 0;
        if (index >= 3 && index <= 7) {
            // A continent is played in full when one of its key nations is.
            const qx3_continent* region = key_nation_table[index].region;
            for (int k = 0; region && k < KEY_NATION_ENTRIES; ++k) {
                const qx3_nation* n = key_nation_table[k].nation;
                if (n && n->continent == region && played_in_full(n)) return 0;
            }
        } else if (index >= 0 && index < KEY_NATION_ENTRIES && played_in_full(key_nation_table[index].nation)) {
            return 0;
        }
    }
    return SCOUT_MANAGER::is_fixture_scouted(const_cast<FIXTURE*>(f)) ? 0 : 1;
}

// ---- Playing ----

int MATCH_DAY::show_day_screen() {
    if (!any_of_interest) return 0;
    int human = 0;
    int chosen = -1;
    for (size_t i = 0; i < comp_groups.size(); ++i) {
        std::fill(std::begin(comp_groups[i].per_display), std::end(comp_groups[i].per_display), 0);
        if (comp_groups[i].human) {
            human = 1;
            if (chosen < 0) chosen = static_cast<int>(i);
        }
    }
    for (size_t i = 0; chosen < 0 && i < comp_groups.size(); ++i)
        if (comp_groups[i].of_interest) chosen = static_cast<int>(i);
    open_match_day_screen(chosen);
    match_day_running = 1;
    match_day_services.monitor_screens();
    match_day_running = 0;
    return human;
}

void MATCH_DAY::prepare_shown_matches() {
    bool shown = false;
    bool watching_display[MATCH_DAY_DISPLAYS] = {};
    for (MATCH_DAY_ENTRY& e : entries) {
        if (e.copy.home_goals != GOALS_NOT_PLAYED || e.engine || !e.human_involved || e.handed_over) continue;
        match_neighbours.prepare_fixture(&e.copy, -1);
        e.handed_over = 1;
        make_view_record(e);
        int16_t playing_speed = 0, watching_speed = 0;
        std::vector<qx3_staff*> noted;
        for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
            qx3_staff* m = get_human_manager_slot(i);
            if (!m || m->classification != 1) continue;
            const bool home = e.copy.home && e.copy.home->manager == m;
            const bool away = e.copy.away && e.copy.away->manager == m;
            if (home || away) {
                qx3_club* club = home ? e.copy.home : e.copy.away;
                match_day_services.note_menubar_entry(m, &e, club);
                note_match_viewer(e, m, i, watching_display);
                open_club_screen_for_manager(m, club, (home ? e.copy.home_first_team : e.copy.away_first_team) ? 0 : 1);
                playing_speed = std::max(playing_speed, match_day_services.get_commentary_speed(m));
            } else if (match_day_services.is_watching_fixture(m, &e.copy)) {
                if (human_manager && human_manager->is_on_holiday(m)) human_manager->set_on_holiday(m, 0);
                match_day_services.note_menubar_entry(m, &e, nullptr);
                note_match_viewer(e, m, i, watching_display);
                open_match_view_screen(m, static_cast<int>(&e - entries.data()));
                watching_speed = std::max(watching_speed, match_day_services.get_commentary_speed(m));
            } else {
                continue;
            }
            noted.push_back(m);
        }
        // The slowest setting of those involved wins.
        const int16_t speed = playing_speed ? playing_speed : watching_speed;
        for (qx3_staff* m : noted) match_day_services.set_commentary_speed(m, speed);
        if (e.view) e.view->commentary_speed = speed;
        if (!featured_entry) featured_entry = &e;
        shown = true;
    }
    if (!shown) return;
    // The managers of the displays that show no fixture follow the reference
    // fixture's group on the Latest Scores screen.
    for (int d = 0; d < MATCH_DAY_DISPLAYS; ++d) {
        if (watching_display[d]) continue;
        qx3_staff* managers[MATCH_DAY_DISPLAYS] = {};
        const int n = std::min(match_view_services.display_managers(d, managers), MATCH_DAY_DISPLAYS);
        for (int k = 0; k < n; ++k)
            if (managers[k]) open_latest_scores_screen(managers[k], featured_entry->comp_group);
    }
    match_day_services.monitor_screens();
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i)
        if (qx3_staff* m = get_human_manager_slot(i)) match_day_services.note_menubar_entry(m, nullptr, nullptr);
    for (MATCH_DAY_ENTRY& e : entries)
        if (e.engine) play_entry_to_end(e);
    free_view_records();
}

// The idle hook: with no fixture the step only moves the background match
// on (and starts the next one when it ends).
void MATCH_DAY::advance() { step_viewed_match(nullptr); }

void MATCH_DAY::play_entry_to_end(MATCH_DAY_ENTRY& e) {
    // A match is over after a bounded number of calls whatever the engine
    // does (run(-1) plays to the end in one call). A match that ended while
    // it was shown is not run again, nor counted twice.
    const bool over = e.last_result == 2 || e.last_result == 8;
    for (int calls = 0; !over && calls < 100000; ++calls) {
        e.last_result = e.engine->run(-1);
        if (e.last_result == 2 || e.last_result == 8) {
            ++played_count;
            break;
        }
    }
    if (!e.stats) e.stats.reset(new (std::nothrow) MATCH_STATS_RECORD());
    if (!e.stats) report(__LINE__);
    else if (match_stats) match_stats->add_match(e.engine.get(), e.stats.get());
    else MATCH_STATS::build_match_record(e.engine.get(), e.stats.get(), false);
    e.engine.reset();
    match_neighbours.release_fixture_fillers(&e.copy);
}

void MATCH_DAY::show_progress_line(const MATCH_DAY_ENTRY& e) {
    const FIXTURE& f = e.copy;
    const bool extra = f.home_goals_aet != 255;
    const int home_goals = extra ? f.home_goals_aet : f.home_goals;
    const int away_goals = extra ? f.away_goals_aet : f.away_goals;
    const int percent = entries.empty() ? 0 : played_count * 100 / static_cast<int>(entries.size());
    const qx3_club* h = f.home;
    const qx3_club* a = f.away;
    char line[512];
    if (f.comp)
        lang_sprintf(line, sizeof line,
                     "{}<%s - competition>{} - {}<%s - home team>{} <%d - home score> {}<%s - away team>{} "
                     "<%d - away score> ... <%d - percentage> <%s - percentage symbol(%)>",
                     f.comp->name_gender, f.comp->name_gender, h ? h->name_gender : 0, h ? h->name_gender : 0,
                     a ? a->name_gender : 0, a ? a->name_gender : 0, f.comp->name, h ? h->name : "", home_goals,
                     a ? a->name : "", away_goals, percent, "%");
    else
        lang_sprintf(line, sizeof line,
                     "{}<%s - home team>{} <%d - home score> {}<%s - away team>{} <%d - away score> ... "
                     "<%d - percentage> <%s - percentage symbol(%)>",
                     h ? h->name_gender : 0, h ? h->name_gender : 0, a ? a->name_gender : 0,
                     a ? a->name_gender : 0, h ? h->name : "", home_goals, a ? a->name : "", away_goals, percent,
                     "%");
    match_day_services.show_progress(-1, line);
}

void MATCH_DAY::show_managers_screens() {
    // The user gave input while matches ran: every active human manager
    // sees his club (or his national side), else the news.
    for (qx3_staff* m : active_human_managers()) {
        if (qx3_club* club = manager_club(m)) open_club_screen_for_manager(m, club, 0);
        else if (qx3_club* side = manager_nation_team(m)) open_club_screen_for_manager(m, side, 0);
        else open_news_screen(m);
    }
    match_day_services.monitor_screens();
}

bool MATCH_DAY::play_remaining(bool& progress_shown) {
    matches_running = 1;
    for (MATCH_DAY_ENTRY& e : entries) {
        if (game_in_progress && match_day_services.pump_messages()) show_managers_screens();
        if (e.copy.home_goals != GOALS_NOT_PLAYED || e.engine) continue;
        // A human's match not yet handed to the screens ends the pass.
        if (!e.handed_over && match_engine_enabled && (is_side_human(e.copy, 0) || is_side_human(e.copy, 1))) {
            step_background_match(true);
            matches_running = 0;
            e.human_involved = 1;
            return false;
        }
        // A match handed to the screens and left unplayed there is played
        // here with the fill-ins it was prepared with.
        if (!e.handed_over) match_neighbours.prepare_fixture(&e.copy, -2);
        e.engine.reset(new (std::nothrow) QX3_MATCH_ENGINE());
        if (!e.engine) {
            report(__LINE__);
            match_neighbours.release_fixture_fillers(&e.copy);
            continue;
        }
        e.engine->setup(&e.copy, decide_quick_result(&e.copy), nullptr, 0);
        const bool quick = e.engine->quick_result != 0;
        play_entry_to_end(e);
        if (!quick) {
            show_progress_line(e);
            progress_shown = true;
        }
    }
    return true;
}

int MATCH_DAY::play() {
    bool progress_shown = false;
    // Each pass either ends or hands one more human match to the screens,
    // so the passes are bounded by the entries.
    for (size_t pass = 0; pass <= entries.size(); ++pass) {
        start_next_background_match();
        if (match_engine_enabled) prepare_shown_matches();
        if (play_remaining(progress_shown)) break;
    }
    step_background_match(true);
    matches_running = 0;
    for (MATCH_DAY_ENTRY& e : entries) {
        if (e.copy.home_goals == GOALS_CALLED_OFF) continue;
        if (!e.stats) {
            report(__LINE__);
            continue;
        }
        process_played_fixture(&e);
        for (int side = 0; side < 2; ++side) {
            if (!is_side_human(e.copy, side)) continue;
            qx3_club* club = side == 0 ? e.copy.home : e.copy.away;
            const uint8_t first = side == 0 ? e.copy.home_first_team : e.copy.away_first_team;
            if (club && club->manager && human_manager) {
                human_manager->select_tactics_slot(first ? 0 : 1, club, club->manager);
                if (FORMATION* formation = human_manager->get_current_tactics(club->manager))
                    formation->build_zone_tables();
            }
        }
        e.stats.reset();
    }
    if (progress_shown) match_day_services.show_game_date(date_, slot);
    return 1;
}

int MATCH_DAY::process_played_fixture(MATCH_DAY_ENTRY* e) {
    if (!e) {
        report(__LINE__);
        return 0;
    }
    FIXTURE& f = e->copy;
    const uint8_t* stats = e->stats ? e->stats->data() : nullptr;
    if (e->record) *e->record = f;
    const bool abandoned = f.home_goals == GOALS_ABANDONED;
    if (f.comp) {
        if (abandoned) {
            // Replayed on a new date with every result cleared; the replay
            // is a new match and takes a new statistics slot.
            FIXTURE replay = f;
            replay.home_goals = replay.away_goals = 255;
            replay.result_extra[0] = replay.result_extra[1] = 255;
            replay.home_goals_aet = replay.away_goals_aet = 255;
            replay.home_shootout = replay.away_shootout = 255;
            replay.bits = static_cast<uint16_t>(replay.bits & ~0x3000);
            replay.aux_id = -1;
            WEATHER::post_abandoned_news(&replay, static_cast<uint8_t>((f.bits >> 12) & 3));
            if (fix_man) {
                fix_man->rearrange_postponed_fixture(replay);
                fix_man->schedule_fixture(replay, 1);
            }
        } else if (COMP* comp = get_comp(f.comp_id)) {
            comp->process_fixture(f, stats);
        }
    }
    game_changed_since_save = 1;
    update_players_after_match(&f, e->stats.get());
    process_player_notes(&f);
    match_neighbours.process_contract_result(&f, stats);
    match_neighbours.process_discipline_result(&f, stats);
    if (!abandoned) record_national_team_match(&f, stats);
    match_neighbours.process_injuries(&f, stats);
    if (abandoned) return 1;
    if (!is_comp(&f, well_known::RESERVE) && reserve_comp) reserve_comp->process_fixture(f, stats);
    match_neighbours.add_player_stats(&f, stats);
    TRANSFER_MANAGER::process_match_result(&f, stats);
    record_club_match(&f, stats);
    record_staff_match(&f, stats);
    AWARD_MANAGER::add_match_result(&f, stats);
    MANAGER_MANAGER::process_match_result(&f, stats);
    FINANCE::process_match_result(&f, stats);
    SCOUT_MANAGER::process_match_result(&f, stats);
    return 1;
}
