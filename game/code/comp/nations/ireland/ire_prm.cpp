// The Irish Premier Division, its club markers and the Irish change-over.
#include "ire_prm.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "ire_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "ire_prm.cpp";
constexpr int kMarkerBytes = 5;
}  // namespace

IRE_PRM::IRE_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    for (CLUB_MARKER& m : club_markers) m.club_id = -1;
    nation_frame::construct_league(*this, season_year, comp_record, 16, 0, [this] { return select_clubs(); }, kSource);
}

IRE_PRM::~IRE_PRM() = default;

int32_t IRE_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 3;
    rules.tie_breaks[0] = 1;  // goal difference
    rules.tie_breaks[1] = 2;  // goals for
    rules.tie_breaks[2] = 4;  // head-to-head
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.lower = well_known::IRISH_FIRST_DIVISION;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    // The round robin asks the clubs' markers.
    league_flags = 0x103;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t IRE_PRM::select_clubs() { return nation_frame::select_league_clubs(*this, 12, 30000); }

bool IRE_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(ireland::premier_calendar(season_year), 0, out);
    return true;
}

uint8_t IRE_PRM::get_club_marker(const qx3_club* club) {
    if (!club) return 255;
    for (const CLUB_MARKER& m : club_markers)
        if (m.club_id == club->id) return m.marker;
    return 255;
}

void IRE_PRM::set_club_marker(const qx3_club* club, uint8_t marker) {
    if (!club) return;
    for (CLUB_MARKER& m : club_markers)
        if (m.club_id == club->id) {
            m.marker = marker;
            return;
        }
    // A free entry: never used, or its club has left the division (an id
    // the club table does not hold counts as left).
    for (CLUB_MARKER& m : club_markers) {
        const qx3_club* holder = m.club_id >= 0 && m.club_id < database.club_count ? comp_records::club_at(m.club_id)
                                                                                    : nullptr;
        if (m.club_id == -1 || !holder || holder->division != record) {
            m.club_id = club->id;
            m.marker = marker;
            return;
        }
    }
}

int32_t IRE_PRM::load_extra(std::FILE* file) {
    CLUB_MARKER read[MARKERS];
    for (CLUB_MARKER& m : read) {
        uint8_t b[kMarkerBytes];
        if (!file || std::fread(b, 1, kMarkerBytes, file) != kMarkerBytes) return 0;
        m.club_id = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        m.marker = b[4];
    }
    for (int k = 0; k < MARKERS; ++k) club_markers[k] = read[k];
    return 1;
}

void IRE_PRM::save_extra(std::FILE* file) {
    if (!file) return;
    for (const CLUB_MARKER& m : club_markers) {
        const uint32_t id = static_cast<uint32_t>(m.club_id);
        const uint8_t b[kMarkerBytes] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                                         static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24), m.marker};
        if (std::fwrite(b, 1, kMarkerBytes, file) != kMarkerBytes) {
            report_failure(kSource, 300);
            return;
        }
    }
}

TEAM_STATS_ROW* IRE_PRM::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    // The play-off place reads as ninth at best and eleventh at worst.
    if (best == 10) best = 9;
    if (worst == 10) worst = 11;
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void IRE_PRM::start_new_season() {
    season_end_done = 0;
    process_promotion_relegation(1);
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (LEAGUE* first = nation_frame::running_league(well_known::IRISH_FIRST_DIVISION)) first->start_new_season();
    notify_manager_manager();
}
