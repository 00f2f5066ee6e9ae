#include "Database_staff.h"

#include "Database_clubs.h"
#include "Langlib.h"
#include "contract_manager.h"
#include "errors.h"
#include "graphics.h"
#include "human_manager.h"
#include "lang_sprintf.h"

namespace {

constexpr const char* kSource = "Database.cpp";

bool below_staff_count(const qx3_staff* s) { return s && s->id >= 0 && s->id < database.staff_count; }

template <size_t N> qx3_staff** first_free(qx3_staff* (&list)[N]) {
    for (auto& p : list)
        if (!p) return &p;
    return nullptr;
}

// The first slot that is empty or holds him decides.
template <size_t N> bool has_room(qx3_staff* const (&list)[N], const qx3_staff* who) {
    for (auto* p : list)
        if (!p || p == who) return true;
    return false;
}

template <size_t N> int count_filled(qx3_staff* const (&list)[N]) {
    int n = 0;
    for (auto* p : list)
        if (below_staff_count(p)) ++n;
    return n;
}

bool national_side(const qx3_club* club) {
    const DATABASE& d = database;
    return club && club->id >= d.club_count - 2 * d.nation_count && club->id < d.club_count;
}

bool senior_national_side(const qx3_club* club) {
    return national_side(club) && club->id < database.club_count - database.nation_count;
}

uint16_t packed(const qx3_colour* c) { return pack_colour(c->red_intensity, c->green_intensity, c->blue_intensity); }

// With a partner: the club's filled slots, then the partner's while there
// is room; without: the slots as they stand.
template <size_t N>
void merged_slots(const qx3_club* club, qx3_staff* (qx3_club::*field)[N], qx3_staff** out) {
    const qx3_club* partner = get_parent_club(club, nullptr, 1);
    if (!partner) {
        for (size_t i = 0; i < N; ++i) out[i] = (club->*field)[i];
        return;
    }
    size_t n = 0;
    for (auto* p : club->*field)
        if (p && n < N) out[n++] = p;
    for (auto* p : partner->*field)
        if (p && n < N) out[n++] = p;
    while (n < N) out[n++] = nullptr;
}

}  // namespace

int8_t get_staff_age(const qx3_staff* staff, const DATE& date) {
    if (!staff) {
        report_failure(kSource, 12022);
        return -1;
    }
    int age = date.year - staff->date_of_birth.year;
    if (staff->date_of_birth.day > date.day) --age;
    return static_cast<int8_t>(age);
}

const char* get_job_name(int job, int short_form, int capital, int* italian_flag) {
    struct TEXTS {
        const char* short_capital;
        const char* short_small;
        const char* long_capital;
        const char* long_small;
    };
    static const TEXTS texts[18] = {
        {"Unemployed<%s - COMMENT - short name>", "unemployed<%s - COMMENT - short name>", "Unemployed", "unemployed"},
        {"Chairman<%s - COMMENT - short name>", "chairman<%s - COMMENT - short name>", "Chairman", "chairman"},
        {"Mng/Director<%s - COMMENT - short name>", "mng/director<%s - COMMENT - short name>", "Managing Director",
         "managing director"},
        {"Gen/Manager<%s - COMMENT - short name>", "gen/manager<%s - COMMENT - short name>", "General Manager",
         "general manager"},
        {"Dir/Football<%s - COMMENT - short name>", "dir/football<%s - COMMENT - short name>", "Director Of Football",
         "director of football"},
        {"Manager<%s - COMMENT - short name>", "manager<%s - COMMENT - short name>", "Manager", "manager"},
        {"Ast/Manager<%s - COMMENT - short name>", "ast/manager<%s - COMMENT - short name>", "Assistant Manager",
         "assistant manager"},
        {"Res/Manager<%s - COMMENT - short name>", "res/manager<%s - COMMENT - short name>", "Reserve Team Manager",
         "reserve team manager"},
        {"Coach<%s - COMMENT - short name>", "coach<%s - COMMENT - short name>", "Coach", "coach"},
        {"Scout<%s - COMMENT - short name>", "scout<%s - COMMENT - short name>", "Scout", "scout"},
        {"Physio<%s - COMMENT - short name>", "physio<%s - COMMENT - short name>", "Physio", "physio"},
        {"Player<%s - COMMENT - job short name>", "player<%s - COMMENT - job short name>",
         "Player<%s - COMMENT - job name>", "player<%s - COMMENT - job name>"},
        {"Pl/Manager<%s - COMMENT - short name>", "pl/manager<%s - COMMENT - short name>", "Player/Manager",
         "player/manager"},
        {"Pl/Ast Manager<%s - COMMENT - short name>", "pl/ast manager<%s - COMMENT - short name>",
         "Player/Assistant Manager", "player/assistant manager"},
        {nullptr, nullptr, nullptr, nullptr},
        {"Pl/Coach<%s - COMMENT - short name>", "pl/coach<%s - COMMENT - short name>", "Player/Coach", "player/coach"},
        {"Ret Pl<%s - COMMENT - short name>", "ret pl<%s - COMMENT - short name>", "Retired Player", "retired Player"},
        {"Pundit<%s - COMMENT - short name>", "pundit<%s - COMMENT - short name>", "Media Pundit", "Media Pundit"},
    };
    if (job < 0 || job > 17 || job == 14) return nullptr;
    const TEXTS& t = texts[job];
    const char* tmpl = short_form ? (capital ? t.short_capital : t.short_small) : (capital ? t.long_capital : t.long_small);
    static char buffer[200];
    lang_sprintf(buffer, tmpl, "");
    if (italian_flag && get_language() == 4 && job != 16) *italian_flag = 1;
    return buffer;
}

const char* get_manager_role_name(int job, int* italian_flag) {
    static char buffer[200];
    const char* tmpl = job == 5 || job == 12 ? "Manager"
                       : job == 6 || job == 13 ? "Assistant Manager"
                       : job == 8 || job == 15 ? "Coach"
                                               : "";
    lang_sprintf(buffer, tmpl);
    if (italian_flag && get_language() == 4 && job != 16) *italian_flag = 1;
    return buffer;
}

bool is_player_job(int job) { return job == 11 || job == 12 || job == 13 || job == 15; }
bool is_not_pure_player_job(int job) { return job != 11; }

qx3_club* get_second_national_team(const qx3_nation* nation) {
    const DATABASE& d = database;
    if (!nation) {
        report_failure(kSource, 12592);
        return nullptr;
    }
    if (!d.clubs) {
        report_failure(kSource, 12599);
        return nullptr;
    }
    if (!d.nations) {
        report_failure(kSource, 12606);
        return nullptr;
    }
    int32_t index = d.club_count - d.nation_count + nation->id;
    return index >= 0 && index < d.club_count ? d.clubs + index : nullptr;
}

bool is_national_team(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 12816);
        return false;
    }
    return club->id >= database.club_count - 2 * database.nation_count;
}

int get_club_colours(const qx3_club* club, int kit, uint16_t* foreground, uint16_t* background) {
    uint16_t fg = colour_blue, bg = colour_text;
    int result = 1;
    if (!club) {
        report_failure(kSource, 12676);
        result = 0;
    } else {
        const qx3_colour* f = nullptr;
        const qx3_colour* b = nullptr;
        const qx3_colour* pairs[3][2] = {{club->foreground_colour_1, club->background_colour_1},
                                         {club->foreground_colour_2, club->background_colour_2},
                                         {club->foreground_colour_3, club->background_colour_3}};
        if (kit == 1) {
            f = pairs[0][0];
            b = pairs[0][1];
        } else if (kit == 2 || kit == 3) {
            f = pairs[kit - 1][0];
            b = pairs[kit - 1][1];
            if (!f || !b) {
                // No second or third kit: the first with its colours exchanged.
                f = club->background_colour_1;
                b = club->foreground_colour_1;
            }
        }
        if (f) fg = packed(f);
        if (b) bg = packed(b);
    }
    if (foreground) *foreground = fg;
    if (background) *background = bg;
    return result;
}

int get_comp_colours(const qx3_club_comp* comp, uint16_t* foreground, uint16_t* background) {
    uint16_t fg = colour_text, bg = colour_navy;
    int result = 1;
    if (!comp) {
        report_failure(kSource, 12763);
        result = 0;
    } else {
        const qx3_colour* f = comp->nation ? comp->nation->foreground_colour_1 : comp->foreground_colour;
        const qx3_colour* b = comp->nation ? comp->nation->background_colour_1 : comp->background_colour;
        if (f) fg = packed(f);
        if (b) bg = packed(b);
    }
    if (foreground) *foreground = fg;
    if (background) *background = bg;
    return result;
}

bool club_has_room_for_staff(const qx3_club* club, int job, const qx3_staff* staff) {
    if (!club) {
        report_failure(kSource, 12847);
        return false;
    }
    if (!staff) {
        report_failure(kSource, 12854);
        return false;
    }
    auto single = [staff](const qx3_staff* slot) { return !slot || slot == staff; };
    switch (job) {
        case 1: return single(club->chairman);
        case 2:
        case 3:
        case 4: return has_room(club->directors, staff);
        case 5: return single(club->manager);
        case 6:
        case 7: return single(club->assistant_manager);
        case 8: return has_room(club->coaches, staff);
        case 9: return has_room(club->scouts, staff);
        case 10: return has_room(club->physios, staff);
        case 11: return has_room(club->squad, staff);
        case 12: return single(club->manager) && has_room(club->squad, staff);
        case 13: return single(club->assistant_manager) && has_room(club->squad, staff);
        case 15: return has_room(club->coaches, staff) && has_room(club->squad, staff);
        default: report_failure(kSource, 13045); return false;
    }
}

bool add_staff_to_club(qx3_club* club, qx3_staff* staff, int job, const DATE* date, int contract, int squad_only) {
    if (!club) {
        report_failure(kSource, 13073);
        return false;
    }
    if (!staff) {
        report_failure(kSource, 13080);
        return false;
    }
    const bool national = national_side(club);
    if (date) {
        DB_DATE& joined = national ? staff->nation_date_joined : staff->club_date_joined;
        joined.day = date->day;
        joined.year = date->year;
        joined.leap = date->leap;
    }
    if (squad_only) job = is_player_job(job) ? 11 : 0;
    // A good player keeps playing while he assists or coaches.
    if (staff->player && !is_team_human_controlled(club, 1, 1, nullptr, 1) && staff->player->current_ability > 85) {
        if (job == 6) job = 13;
        else if (job == 8) job = 15;
    }
    auto take_single = [staff](qx3_staff*& slot) {
        if (slot) return false;
        slot = staff;
        return true;
    };
    auto take = [staff](qx3_staff** slot) {
        if (!slot) return false;
        *slot = staff;
        return true;
    };
    bool ok = false;
    switch (job) {
        case 0: ok = true; break;
        case 1: ok = take_single(club->chairman); break;
        case 5: ok = take_single(club->manager); break;
        case 6:
        case 7: ok = take_single(club->assistant_manager); break;
        case 2:
        case 3:
        case 4: ok = take(first_free(club->directors)); break;
        case 8: ok = take(first_free(club->coaches)); break;
        case 9: ok = take(first_free(club->scouts)); break;
        case 10: ok = take(first_free(club->physios)); break;
        case 11: ok = take(first_free(club->squad)); break;
        case 12: {
            qx3_staff** slot = first_free(club->squad);
            ok = !club->manager && slot;
            if (ok) {
                club->manager = staff;
                *slot = staff;
            }
            break;
        }
        case 13:
            ok = take_single(club->assistant_manager);
            if (ok && !take(first_free(club->squad))) job = 6;
            break;
        case 15:
            ok = take(first_free(club->coaches));
            if (ok && !take(first_free(club->squad))) job = 8;
            break;
        default: ok = false; break;
    }
    if (contract) {
        (national ? staff->nation_contracted : staff->club_contracted) = club;
        (national ? staff->nation_job : staff->club_job) = static_cast<int8_t>(job);
    }
    return ok;
}

uint8_t count_club_squad(const qx3_club* club, int kind, int contracted_only) {
    if (!club) {
        report_failure(kSource, 13719);
        return 0;
    }
    int is_senior = 0;
    const qx3_club* partner = get_parent_club(club, &is_senior, 1);
    // A player away with his national side on another club's books does
    // not count for the club whose contract he holds.
    auto counts = [&](const qx3_staff* s) {
        if (!below_staff_count(s)) return false;
        if (contracted_only && contract_manager && contract_manager->get_national_contract(s) &&
            s->club_contracted != club) {
            const STAFF_CONTRACT* c = contract_manager->get_club_contract(s);
            if (c && c->club_id == club->id) return false;
        }
        return true;
    };
    int n = 0;
    auto count_squad = [&](const qx3_club* owner, bool by_kind) {
        for (const qx3_staff* s : owner->squad)
            if (counts(s) && (!by_kind || kind == 0 || (s->playing_squad & kind))) ++n;
    };
    if (partner) {
        // is_senior tells that the partner is the senior club.
        const bool b_team = is_senior == 0;
        if (kind != 2 || b_team) count_squad(club, false);
        if (!(kind == 1 && b_team)) count_squad(partner, false);
    } else {
        count_squad(club, has_reserve_squad(club));
    }
    return static_cast<uint8_t>(n);
}

uint8_t count_club_coaches(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 13837);
        return 0;
    }
    const qx3_club* partner = get_parent_club(club, nullptr, 1);
    return static_cast<uint8_t>(count_filled(club->coaches) + (partner ? count_filled(partner->coaches) : 0));
}

uint8_t count_club_physios(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 13949);
        return 0;
    }
    const qx3_club* partner = get_parent_club(club, nullptr, 1);
    return static_cast<uint8_t>(count_filled(club->physios) + (partner ? count_filled(partner->physios) : 0));
}

qx3_staff* get_club_manager(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 14003);
        return nullptr;
    }
    if (club->manager) return club->manager;
    const qx3_club* partner = get_parent_club(club, nullptr, 1);
    if (partner && partner->manager) return partner->manager;
    if (national_side(club) && !senior_national_side(club)) {
        const qx3_club* senior = club - database.nation_count;
        if (senior->manager) return senior->manager;
        const qx3_club* senior_partner = get_parent_club(senior, nullptr, 1);
        if (senior_partner) return senior_partner->manager;
    }
    return nullptr;
}

qx3_staff* get_club_assistant_manager(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 14044);
        return nullptr;
    }
    if (club->assistant_manager) return club->assistant_manager;
    const qx3_club* partner = get_parent_club(club, nullptr, 1);
    return partner ? partner->assistant_manager : nullptr;
}

int get_club_coaches(const qx3_club* club, qx3_staff* out[5]) {
    if (!club) {
        report_failure(kSource, 14080);
        return 0;
    }
    merged_slots(club, &qx3_club::coaches, out);
    return 1;
}

int get_club_scouts(const qx3_club* club, qx3_staff* out[7]) {
    if (!club) {
        report_failure(kSource, 14142);
        return 0;
    }
    merged_slots(club, &qx3_club::scouts, out);
    return 1;
}

int8_t get_playing_time_adjustment(const qx3_staff* staff, const qx3_club* club) {
    if (!staff || !club || national_side(club) || !below_staff_count(staff) || !contract_manager) return 0;
    const STAFF_CONTRACT* c = contract_manager->get_contract_with_club(staff, club);
    return c ? static_cast<int8_t>((c->status & 0x0F) - 10) : 0;
}
