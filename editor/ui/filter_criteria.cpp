// The criteria blocks of every record kind, read from a panels form and
// matched against records. One table per kind gives each criterion's
// control, width, rule and record field, in block order; offsets and the
// block size follow from the widths and are checked at compile time.
#include "filter_criteria.h"

#include <strings.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "editor_ui.h"
#include "panel_fields.h"

namespace qxed {

std::vector<uint8_t> criteria_results;

// ---- the comparison rules ----------------------------------------------------------------

bool text_matches_prefix(const char* record_text, const char* criterion, size_t width) {
  if (!record_text || !criterion) return false;
  // Two fixed working copies: nothing is allocated per record.
  char folded_record[512];
  char folded_criterion[512];
  size_t w = width < sizeof folded_record - 1 ? width : sizeof folded_record - 1;
  fold_text_copy(folded_record, record_text, w);
  folded_record[w] = '\0';
  fold_text_copy(folded_criterion, criterion, sizeof folded_criterion - 1);
  folded_criterion[sizeof folded_criterion - 1] = '\0';
  size_t n = std::strlen(folded_criterion);
  return strncasecmp(folded_record, folded_criterion, n) == 0;
}

int32_t criterion_number(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > static_cast<long long>(INT32_MAX) + 1) v = static_cast<long long>(INT32_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

namespace {

using rl = criterion_rule;
using rd = criterion_read;
using list_getter = const char* (*)(int);

template <class M> struct member_traits;
template <class C, class T> struct member_traits<T C::*> {
  using owner = C;
  using type = T;
};

// The record field of member M (element I of an array member, I >= 0).
template <auto M, int I> decltype(auto) field_ref(const void* r) {
  using C = typename member_traits<decltype(M)>::owner;
  if constexpr (I < 0) {
    return (static_cast<const C*>(r)->*M);
  } else {
    return ((static_cast<const C*>(r)->*M)[I]);
  }
}
template <auto M, int I> using field_type = std::remove_cv_t<std::remove_reference_t<decltype(field_ref<M, I>(nullptr))>>;

// The staff display names are built in one shared buffer.
char staff_name_buffer[256];
const char* staff_name_of(const database& db, int32_t id) {
  return get_staff_name(db, id, staff_name_buffer, sizeof staff_name_buffer - 1);
}

template <auto M> bool t_text(const database&, const void* r, const char* v, const char*) {
  const auto& f = field_ref<M, -1>(r);
  return text_matches_prefix(f, v, sizeof f);
}

template <auto M, int I, name_getter G, size_t W>
bool t_link(const database& db, const void* r, const char* v, const char*) {
  return text_matches_prefix(G(db, field_ref<M, I>(r)), v, W);
}

template <auto M, int I> bool t_staff(const database& db, const void* r, const char* v, const char*) {
  return text_matches_prefix(staff_name_of(db, field_ref<M, I>(r)), v, sizeof staff_name_buffer);
}

template <auto M, list_getter G> bool t_list(const database&, const void* r, const char* v, const char*) {
  return text_matches_prefix(G(field_ref<M, -1>(r)), v);
}

template <auto M, int I> bool t_num(const database&, const void* r, const char* v, const char* op) {
  using T = field_type<M, I>;
  // Only the low-order bits of the criterion remain, as in the field.
  T criterion = static_cast<T>(criterion_number(v));
  return compare_values<T>(field_ref<M, I>(r), criterion, op);
}

template <auto M> bool t_real(const database&, const void* r, const char* v, const char* op) {
  return compare_values<double>(field_ref<M, -1>(r), std::strtod(v, nullptr), op);
}

template <auto M> bool t_date(const database&, const void* r, const char* v, const char* op) {
  // The reader has refused a date that is not one; should one slip by, it
  // meets nothing rather than being compared with another value.
  qx_date criterion;
  if (!criterion.set_from_text(v)) return false;
  return compare_values<qx_date>(field_ref<M, -1>(r), criterion, op);
}

template <auto M> bool t_flag(const database&, const void* r, const char*, const char*) {
  return compare_values<bool>(field_ref<M, -1>(r) != 0, true, "==");
}

template <auto S, auto M> bool t_season(const database&, const void* r, const char* v, const char* op) {
  const qx3_season& s = static_cast<const qx3_weather*>(r)->*S;
  using T = std::remove_cv_t<std::remove_reference_t<decltype(s.*M)>>;
  return compare_values<T>(s.*M, static_cast<T>(criterion_number(v)), op);
}

// A negative potential (the special codes -1 and -2) is always compared
// for equality.
bool t_potential(const database&, const void* r, const char* v, const char* op) {
  int16_t criterion = static_cast<int16_t>(criterion_number(v));
  return compare_values<int16_t>(static_cast<const qx3_staff_player*>(r)->potential_ability, criterion,
                                 criterion < 0 ? "==" : op);
}

// The staff member that the nation-manager table holds for the nation.
bool t_nation_manager(const database& db, const void* r, const char* v, const char*) {
  int32_t nation = static_cast<const qx3_nation*>(r)->id;
  if (nation < 0 || static_cast<size_t>(nation) >= db.nation_managers.size()) return false;
  int32_t manager = db.nation_managers[static_cast<size_t>(nation)];
  return text_matches_prefix(staff_name_of(db, manager), v, sizeof staff_name_buffer);
}

bool t_config_name(const database&, const void* r, const char* v, const char*) {
  std::string formed = staff_config_formed_name(*static_cast<const qx3_staff_config*>(r));
  return text_matches_prefix(formed.c_str(), v, formed.size());
}

// ---- the field tables ----------------------------------------------------------------------

using cf = criterion_field;

constexpr cf spare(uint16_t width) { return cf{nullptr, width, rl::none, rd::none, 0, nullptr, 0}; }

template <size_t N> constexpr std::array<cf, N> with_offsets(std::array<cf, N> a) {
  uint16_t at = 0;
  for (auto& f : a) {
    f.offset = at;
    at = static_cast<uint16_t>(at + f.width);
  }
  return a;
}
template <size_t N> constexpr size_t block_size(const std::array<cf, N>& a) {
  size_t n = 0;
  for (const auto& f : a) n += f.width;
  return n;
}
template <class... A> constexpr auto join(const A&... parts) {
  std::array<cf, (std::tuple_size_v<A> + ...)> out{};
  size_t i = 0;
  auto put = [&](const auto& a) {
    for (const auto& f : a) out[i++] = f;
  };
  (put(parts), ...);
  return out;
}
template <size_t N> constexpr std::array<cf, N> fields(const cf (&list)[N]) { return std::to_array(list); }

// A run of equal criteria over an array member: its names, in element order.
template <auto M, size_t... I>
constexpr std::array<cf, sizeof...(I)> numbers_of(const char* const* names, uint8_t part, std::index_sequence<I...>) {
  return {{cf{names[I], 26, rl::number, rd::text, part, &t_num<M, static_cast<int>(I)>, 0}...}};
}
template <auto M, size_t... I>
constexpr std::array<cf, sizeof...(I)> staff_links_of(const char* const* names, uint8_t part, std::index_sequence<I...>) {
  return {{cf{names[I], 101, rl::link, rd::text, part, &t_staff<M, static_cast<int>(I)>, 0}...}};
}

// Shorthands of one criterion.
template <auto M> constexpr cf text(const char* c, uint16_t w) { return {c, w, rl::text, rd::text, 0, &t_text<M>, 0}; }
template <auto M, name_getter G, size_t W, int I = -1>
constexpr cf link(const char* c, uint16_t w = 101, uint8_t part = 0) {
  return {c, w, rl::link, rd::text, part, &t_link<M, I, G, W>, 0};
}
template <auto M, int I = -1> constexpr cf staff_link(const char* c, uint8_t part = 0) {
  return {c, 101, rl::link, rd::text, part, &t_staff<M, I>, 0};
}
template <auto M, list_getter G> constexpr cf list(const char* c, uint8_t part = 0) {
  return {c, 26, rl::list, rd::text, part, &t_list<M, G>, 0};
}
template <auto M, int I = -1> constexpr cf num(const char* c, uint8_t part = 0, uint16_t w = 26) {
  return {c, w, rl::number, rd::text, part, &t_num<M, I>, 0};
}
template <auto M> constexpr cf rep(const char* c) { return {c, 26, rl::number, rd::reputation, 0, &t_num<M, -1>, 0}; }
template <auto M> constexpr cf real(const char* c, uint16_t w = 26) { return {c, w, rl::real, rd::text, 0, &t_real<M>, 0}; }
template <auto M> constexpr cf date(const char* c) { return {c, 26, rl::date, rd::text, 0, &t_date<M>, 0}; }
template <auto M> constexpr cf flag(const char* c) { return {c, 1, rl::flag, rd::flag, 0, &t_flag<M>, 0}; }

// The widths the name getters read a linked record's name over.
constexpr size_t w26 = 26, w51 = 51;

constexpr auto continent_fields = with_offsets(fields<6>({
    text<&qx3_continent::name>("continent_name", 52),
    text<&qx3_continent::three_letter_name>("continent_three_letter_name", 4),
    text<&qx3_continent::name_continentality>("continent_name_continentality", 26),
    text<&qx3_continent::federation_name>("continent_federation_name", 127),
    text<&qx3_continent::federation_short_name>("continent_federation_short_name", 52),
    real<&qx3_continent::regional_strength>("continent_regional_strength"),
}));
static_assert(block_size(continent_fields) == continent_criteria_size);

constexpr auto nation_fields = with_offsets(fields<44>({
    text<&qx3_nation::name>("nation_name", 77),
    text<&qx3_nation::short_name>("nation_short_name", 52),
    text<&qx3_nation::three_letter_name>("nation_three_letter_name", 4),
    text<&qx3_nation::nationality_name>("nation_nationality_name", 26),
    link<&qx3_nation::continent, continent_name_of, w26>("nation_continent", 51),
    list<&qx3_nation::region, region_name_of>("nation_region"),
    list<&qx3_nation::actual_region, actual_region_name_of>("nation_actual_region"),
    list<&qx3_nation::first_language, language_name_of>("nation_first_language"),
    list<&qx3_nation::second_language, language_name_of>("nation_second_language"),
    list<&qx3_nation::third_language, language_name_of>("nation_third_language"),
    link<&qx3_nation::capital_city, city_name_of, w26>("nation_capital_city", 51),
    list<&qx3_nation::state_of_development, state_of_development_name_of>("nation_state_of_development"),
    list<&qx3_nation::group_membership, group_membership_name_of>("nation_group_membership"),
    link<&qx3_nation::national_stadium, stadium_name_of, w51>("nation_national_stadium", 51),
    num<&qx3_nation::game_importance>("nation_game_importance"),
    num<&qx3_nation::league_standard>("nation_league_standard"),
    num<&qx3_nation::number_clubs>("nation_number_clubs"),
    num<&qx3_nation::number_staff>("nation_number_staff"),
    num<&qx3_nation::season_update_day>("nation_season_update_day"),
    rep<&qx3_nation::reputation>("nation_reputation"),
    link<&qx3_nation::foreground_colour_1, colour_name_of, w51>("nation_foreground_colour_1"),
    link<&qx3_nation::background_colour_1, colour_name_of, w51>("nation_background_colour_1"),
    link<&qx3_nation::foreground_colour_2, colour_name_of, w51>("nation_foreground_colour_2"),
    link<&qx3_nation::background_colour_2, colour_name_of, w51>("nation_background_colour_2"),
    link<&qx3_nation::foreground_colour_3, colour_name_of, w51>("nation_foreground_colour_3"),
    link<&qx3_nation::background_colour_3, colour_name_of, w51>("nation_background_colour_3"),
    real<&qx3_nation::fifa_coefficient_97>("nation_fifa_coefficient_97"),
    real<&qx3_nation::fifa_coefficient_91>("nation_fifa_coefficient_91"),
    real<&qx3_nation::fifa_coefficient_92>("nation_fifa_coefficient_92"),
    real<&qx3_nation::fifa_coefficient_93>("nation_fifa_coefficient_93"),
    real<&qx3_nation::fifa_coefficient_94>("nation_fifa_coefficient_94"),
    real<&qx3_nation::fifa_coefficient_95>("nation_fifa_coefficient_95"),
    real<&qx3_nation::fifa_coefficient_96>("nation_fifa_coefficient_96"),
    real<&qx3_nation::uefa_coefficient_91>("nation_uefa_coefficient_91"),
    real<&qx3_nation::uefa_coefficient_92>("nation_uefa_coefficient_92"),
    real<&qx3_nation::uefa_coefficient_93>("nation_uefa_coefficient_93"),
    real<&qx3_nation::uefa_coefficient_94>("nation_uefa_coefficient_94"),
    real<&qx3_nation::uefa_coefficient_95>("nation_uefa_coefficient_95"),
    real<&qx3_nation::uefa_coefficient_96>("nation_uefa_coefficient_96"),
    link<&qx3_nation::rival_nation, nation_name_of, w51, 0>("nation_rival_nation_1"),
    link<&qx3_nation::rival_nation, nation_name_of, w51, 1>("nation_rival_nation_2"),
    link<&qx3_nation::rival_nation, nation_name_of, w51, 2>("nation_rival_nation_3"),
    cf{"nation_manager", 101, rl::link, rd::text, 0, &t_nation_manager, 0},
    // Room the block keeps that no criterion uses.
    spare(232),
}));
static_assert(block_size(nation_fields) == nation_criteria_size);

constexpr auto city_fields = with_offsets(fields<6>({
    text<&qx3_city::name>("city_name", 52),
    link<&qx3_city::nation, nation_name_of, w51>("city_nation"),
    real<&qx3_city::latitude>("city_latitude", 101),
    real<&qx3_city::longtitude>("city_longtitude", 101),
    num<&qx3_city::attraction>("city_attraction"),
    // The weather link compared as a number: the configuration's id.
    num<&qx3_city::weather>("city_weather"),
}));
static_assert(block_size(city_fields) == city_criteria_size);

constexpr auto stadium_fields = with_offsets(fields<8>({
    text<&qx3_stadium::name>("stadium_name", 77),
    link<&qx3_stadium::city, city_name_of, w26>("stadium_city"),
    num<&qx3_stadium::capacity>("stadium_capacity"),
    num<&qx3_stadium::seating_capacity>("stadium_seating_capacity"),
    num<&qx3_stadium::expansion_capacity>("stadium_expansion_capacity"),
    link<&qx3_stadium::nearby_stadium, stadium_name_of, w51>("stadium_nearby_stadium"),
    flag<&qx3_stadium::covered>("stadium_covered"),
    flag<&qx3_stadium::under_soil_heating>("stadium_under_soil_heating"),
}));
static_assert(block_size(stadium_fields) == stadium_criteria_size);

constexpr auto club_fields = with_offsets(fields<35>({
    text<&qx3_club::name>("club_name", 77),
    text<&qx3_club::short_name>("club_short_name", 52),
    link<&qx3_club::nation, nation_name_of, w51>("club_nation"),
    link<&qx3_club::division, club_comp_name_of, w51>("club_division"),
    link<&qx3_club::last_division, club_comp_name_of, w51>("club_last_division"),
    num<&qx3_club::last_position>("club_last_position"),
    link<&qx3_club::reserve_division, club_comp_name_of, w51>("club_reserve_division"),
    list<&qx3_club::professional_status, professional_status_name_of>("club_professional_status"),
    num<&qx3_club::cash>("club_cash"),
    link<&qx3_club::stadium, stadium_name_of, w51>("club_stadium"),
    flag<&qx3_club::own_stadium>("club_own_stadium"),
    link<&qx3_club::reserve_stadium, stadium_name_of, w51>("club_reserve_stadium"),
    list<&qx3_club::home_match_day, match_day_name_of>("club_home_match_day"),
    num<&qx3_club::attendance>("club_attendance"),
    num<&qx3_club::minimum_attendance>("club_minimum_attendance"),
    num<&qx3_club::maximum_attendance>("club_maximum_attendance"),
    num<&qx3_club::training>("club_training"),
    rep<&qx3_club::reputation>("club_reputation"),
    flag<&qx3_club::plc>("club_plc"),
    link<&qx3_club::foreground_colour_1, colour_name_of, w51>("club_foreground_colour_1"),
    link<&qx3_club::background_colour_1, colour_name_of, w51>("club_background_colour_1"),
    link<&qx3_club::foreground_colour_2, colour_name_of, w51>("club_foreground_colour_2"),
    link<&qx3_club::background_colour_2, colour_name_of, w51>("club_background_colour_2"),
    link<&qx3_club::foreground_colour_3, colour_name_of, w51>("club_foreground_colour_3"),
    link<&qx3_club::background_colour_3, colour_name_of, w51>("club_background_colour_3"),
    staff_link<&qx3_club::favourite_staff, 0>("club_favourite_staff_1"),
    staff_link<&qx3_club::favourite_staff, 1>("club_favourite_staff_2"),
    staff_link<&qx3_club::favourite_staff, 2>("club_favourite_staff_3"),
    staff_link<&qx3_club::disliked_staff, 0>("club_disliked_staff_1"),
    staff_link<&qx3_club::disliked_staff, 1>("club_disliked_staff_2"),
    staff_link<&qx3_club::disliked_staff, 2>("club_disliked_staff_3"),
    link<&qx3_club::rival_club, club_short_name_of, w26, 0>("club_rival_club_1"),
    link<&qx3_club::rival_club, club_short_name_of, w26, 1>("club_rival_club_2"),
    link<&qx3_club::rival_club, club_short_name_of, w26, 2>("club_rival_club_3"),
    // Room for the 71 staff places of the board, staff and squad pages,
    // which the filter hides and never tests.
    spare(71 * 101),
}));
static_assert(block_size(club_fields) == club_criteria_size);

// The staff parts.
constexpr uint8_t part_staff = 0, part_preferences = 1, part_non_player = 2, part_player = 3;

constexpr auto staff_record_fields = fields<30>({
    link<&qx3_staff::first_name, first_name_of, w51>("staff_first_name"),
    link<&qx3_staff::second_name, second_name_of, w51>("staff_second_name"),
    link<&qx3_staff::common_name, common_name_of, w51>("staff_common_name"),
    date<&qx3_staff::date_of_birth>("staff_date_of_birth"),
    num<&qx3_staff::year_of_birth>("staff_year_of_birth"),
    link<&qx3_staff::nation, nation_name_of, w51>("staff_nation"),
    link<&qx3_staff::second_nation, nation_name_of, w51>("staff_second_nation"),
    num<&qx3_staff::int_apps>("staff_int_apps"),
    num<&qx3_staff::int_goals>("staff_int_goals"),
    // The national side's id named as the nation of the same id.
    link<&qx3_staff::nation_contracted, nation_name_of, w51>("staff_nation_contracted"),
    list<&qx3_staff::nation_job_for, staff_job_name_of>("staff_nation_job_for"),
    date<&qx3_staff::nation_date_joined>("staff_nation_date_joined"),
    date<&qx3_staff::nation_contract_expires>("staff_nation_contract_expires"),
    link<&qx3_staff::club_contracted, club_short_name_of, w26>("staff_club_contracted"),
    list<&qx3_staff::club_job_for, staff_job_name_of>("staff_club_job_for"),
    date<&qx3_staff::club_date_joined>("staff_club_date_joined"),
    date<&qx3_staff::club_contract_expires>("staff_club_contract_expires"),
    num<&qx3_staff::club_estimated_wage>("staff_club_estimated_wage"),
    num<&qx3_staff::club_estimated_value>("staff_club_estimated_value"),
    num<&qx3_staff::adaptability>("staff_adaptability"),
    num<&qx3_staff::ambition>("staff_ambition"),
    num<&qx3_staff::determination>("staff_determination"),
    num<&qx3_staff::loyalty>("staff_loyalty"),
    num<&qx3_staff::pressure>("staff_pressure"),
    num<&qx3_staff::professionalism>("staff_professionalism"),
    num<&qx3_staff::sportsmanship>("staff_sportsmanship"),
    num<&qx3_staff::temperament>("staff_temperament"),
    list<&qx3_staff::playing_squad, playing_squad_name_of>("staff_playing_squad"),
    list<&qx3_staff::classification, classification_name_of>("staff_classification"),
    num<&qx3_staff::club_valuation>("staff_club_valuation"),
});

constexpr const char* np_head_names[5] = {"staff_np_current_ability", "staff_np_potential_ability",
                                          "staff_np_home_reputation", "staff_np_current_reputation",
                                          "staff_np_world_reputation"};
constexpr auto staff_np_head = fields<5>({
    num<&qx3_staff_non_player::current_ability>(np_head_names[0], part_non_player),
    num<&qx3_staff_non_player::potential_ability>(np_head_names[1], part_non_player),
    num<&qx3_staff_non_player::home_reputation>(np_head_names[2], part_non_player),
    num<&qx3_staff_non_player::current_reputation>(np_head_names[3], part_non_player),
    num<&qx3_staff_non_player::world_reputation>(np_head_names[4], part_non_player),
});
constexpr auto staff_np_ratings = numbers_of<&qx3_staff_non_player::attributes>(
    non_player_attribute_fields, part_non_player, std::make_index_sequence<non_player_attribute_count>{});
constexpr auto staff_np_models = staff_links_of<&qx3_staff_non_player::preferred_models>(
    np_position_fields, part_non_player, std::make_index_sequence<position_count>{});
constexpr auto staff_np_formation = fields<1>({
    list<&qx3_staff_non_player::preferred_formation, formation_name_of>("staff_np_preferred_formation", part_non_player),
});

constexpr auto staff_pl_head = fields<6>({
    num<&qx3_staff_player::squad_number>("staff_pl_squad_number", part_player),
    num<&qx3_staff_player::current_ability>("staff_pl_current_ability", part_player),
    cf{"staff_pl_potential_ability", 26, rl::number, rd::text, part_player, &t_potential, 0},
    num<&qx3_staff_player::home_reputation>("staff_pl_home_reputation", part_player),
    num<&qx3_staff_player::current_reputation>("staff_pl_current_reputation", part_player),
    num<&qx3_staff_player::world_reputation>("staff_pl_world_reputation", part_player),
});
constexpr auto staff_pl_positions = numbers_of<&qx3_staff_player::positions>(
    pl_position_fields, part_player, std::make_index_sequence<position_count>{});
constexpr auto staff_pl_sides = fields<4>({
    num<&qx3_staff_player::sides, side_right>("staff_pl_right_side", part_player),
    num<&qx3_staff_player::sides, side_left>("staff_pl_left_side", part_player),
    num<&qx3_staff_player::sides, side_central>("staff_pl_central", part_player),
    num<&qx3_staff_player::sides, side_free_role>("staff_pl_free_role", part_player),
});
constexpr auto staff_pl_attributes = numbers_of<&qx3_staff_player::attributes>(
    player_attribute_fields, part_player, std::make_index_sequence<player_attribute_count>{});

constexpr auto staff_preference_fields = fields<12>({
    link<&qx3_staff_preferences::favourite_club, club_short_name_of, w26, 0>("staff_favourite_club_1", 101, part_preferences),
    link<&qx3_staff_preferences::favourite_club, club_short_name_of, w26, 1>("staff_favourite_club_2", 101, part_preferences),
    link<&qx3_staff_preferences::favourite_club, club_short_name_of, w26, 2>("staff_favourite_club_3", 101, part_preferences),
    link<&qx3_staff_preferences::disliked_club, club_short_name_of, w26, 0>("staff_disliked_club_1", 101, part_preferences),
    link<&qx3_staff_preferences::disliked_club, club_short_name_of, w26, 1>("staff_disliked_club_2", 101, part_preferences),
    link<&qx3_staff_preferences::disliked_club, club_short_name_of, w26, 2>("staff_disliked_club_3", 101, part_preferences),
    staff_link<&qx3_staff_preferences::favourite_staff, 0>("staff_favourite_staff_1", part_preferences),
    staff_link<&qx3_staff_preferences::favourite_staff, 1>("staff_favourite_staff_2", part_preferences),
    staff_link<&qx3_staff_preferences::favourite_staff, 2>("staff_favourite_staff_3", part_preferences),
    staff_link<&qx3_staff_preferences::disliked_staff, 0>("staff_disliked_staff_1", part_preferences),
    staff_link<&qx3_staff_preferences::disliked_staff, 1>("staff_disliked_staff_2", part_preferences),
    staff_link<&qx3_staff_preferences::disliked_staff, 2>("staff_disliked_staff_3", part_preferences),
});

constexpr auto staff_fields =
    with_offsets(join(staff_record_fields, staff_np_head, staff_np_ratings, staff_np_models, staff_np_formation,
                      staff_pl_head, staff_pl_positions, staff_pl_sides, staff_pl_attributes, staff_preference_fields));
static_assert(block_size(staff_record_fields) == 1305);
static_assert(block_size(staff_fields) == staff_criteria_size);

constexpr auto name_fields = with_offsets(fields<3>({
    text<&qx3_name::name>("name_name", 51),
    link<&qx3_name::nation, nation_name_of, w51>("name_nation"),
    num<&qx3_name::count>("name_count"),
}));
static_assert(block_size(name_fields) == name_criteria_size);

constexpr auto club_comp_fields = with_offsets(fields<10>({
    text<&qx3_club_comp::name>("club_competition_name", 77),
    text<&qx3_club_comp::short_name>("club_competition_short_name", 52),
    text<&qx3_club_comp::three_letter_name>("club_competition_three_letter_name", 4),
    num<&qx3_club_comp::scope>("club_competition_scope"),
    num<&qx3_club_comp::selected>("club_competition_selected"),
    link<&qx3_club_comp::continent, continent_name_of, w26>("club_competition_continent"),
    link<&qx3_club_comp::nation, nation_name_of, w51>("club_competition_nation"),
    link<&qx3_club_comp::foreground_colour, colour_name_of, w51>("club_competition_foreground_colour"),
    link<&qx3_club_comp::background_colour, colour_name_of, w51>("club_competition_background_colour"),
    num<&qx3_club_comp::reputation>("club_competition_reputation"),
}));
static_assert(block_size(club_comp_fields) == club_comp_criteria_size);

constexpr auto staff_comp_fields = with_offsets(fields<7>({
    text<&qx3_staff_comp::name>("staff_competition_name", 77),
    text<&qx3_staff_comp::short_name>("staff_competition_short_name", 52),
    link<&qx3_staff_comp::continent, continent_name_of, w26>("staff_competition_continent"),
    link<&qx3_staff_comp::nation, nation_name_of, w51>("staff_competition_nation"),
    link<&qx3_staff_comp::foreground_colour, colour_name_of, w51>("staff_competition_foreground_colour"),
    link<&qx3_staff_comp::background_colour, colour_name_of, w51>("staff_competition_background_colour"),
    num<&qx3_staff_comp::reputation>("staff_competition_reputation"),
}));
static_assert(block_size(staff_comp_fields) == staff_comp_criteria_size);

constexpr auto official_fields = with_offsets(fields<16>({
    link<&qx3_official::first_name, first_name_of, w51>("official_first_name"),
    link<&qx3_official::second_name, second_name_of, w51>("official_second_name"),
    date<&qx3_official::date_of_birth>("official_date_of_birth"),
    num<&qx3_official::year_of_birth>("official_year_of_birth"),
    link<&qx3_official::nation, nation_name_of, w51>("official_nation"),
    link<&qx3_official::city, city_name_of, w26>("official_city"),
    num<&qx3_official::current_ability>("official_current_ability"),
    num<&qx3_official::potential_ability>("official_potential_ability"),
    num<&qx3_official::reputation>("official_reputation"),
    num<&qx3_official::allowing_flow>("official_allowing_flow"),
    num<&qx3_official::discipline>("official_discipline"),
    num<&qx3_official::important_matches>("official_important_matches"),
    num<&qx3_official::pressure>("official_pressure"),
    num<&qx3_official::refereeing>("official_refereeing"),
    num<&qx3_official::running_line>("official_running_line"),
    num<&qx3_official::timekeeping>("official_timekeeping"),
}));
static_assert(block_size(official_fields) == official_criteria_size);

constexpr auto colour_fields = with_offsets(fields<4>({
    text<&qx3_colour::name>("colour_name", 51),
    num<&qx3_colour::red_intensity>("colour_red_intensity"),
    num<&qx3_colour::green_intensity>("colour_green_intensity"),
    num<&qx3_colour::blue_intensity>("colour_blue_intensity"),
}));
static_assert(block_size(colour_fields) == colour_criteria_size);

// One season group of the weather: 18 criteria against that season's block.
template <auto S> constexpr std::array<cf, 18> season_group(const char* const (&n)[18]) {
  auto f = [](const char* c, criterion_test t) { return cf{c, 26, rl::number, rd::text, 0, t, 0}; };
  return {{f(n[0], &t_season<S, &qx3_season::season_start_day>), f(n[1], &t_season<S, &qx3_season::wind_calm>),
           f(n[2], &t_season<S, &qx3_season::wind_breezy>), f(n[3], &t_season<S, &qx3_season::wind_gusty>),
           f(n[4], &t_season<S, &qx3_season::wind_strong>), f(n[5], &t_season<S, &qx3_season::wind_gale>),
           f(n[6], &t_season<S, &qx3_season::precipitation_dry>),
           f(n[7], &t_season<S, &qx3_season::precipitation_wet>),
           f(n[8], &t_season<S, &qx3_season::precipitation_drizzle>),
           f(n[9], &t_season<S, &qx3_season::precipitation_shower>),
           f(n[10], &t_season<S, &qx3_season::precipitation_down_pour>),
           f(n[11], &t_season<S, &qx3_season::temperature_freezing>),
           f(n[12], &t_season<S, &qx3_season::temperature_cold>),
           f(n[13], &t_season<S, &qx3_season::temperature_mild>),
           f(n[14], &t_season<S, &qx3_season::temperature_fine>),
           f(n[15], &t_season<S, &qx3_season::temperature_warm>),
           f(n[16], &t_season<S, &qx3_season::temperature_hot>),
           f(n[17], &t_season<S, &qx3_season::temperature_very_hot>)}};
}
#define QX_SEASON_NAMES(s)                                                                                     \
  {"weather_" s "_season_start_day", "weather_" s "_wind_calm", "weather_" s "_wind_breezy",                    \
   "weather_" s "_wind_gusty", "weather_" s "_wind_strong", "weather_" s "_wind_gale",                          \
   "weather_" s "_precipitation_dry", "weather_" s "_precipitation_wet", "weather_" s "_precipitation_drizzle",  \
   "weather_" s "_precipitation_shower", "weather_" s "_precipitation_down_pour",                               \
   "weather_" s "_temperature_freezing", "weather_" s "_temperature_cold", "weather_" s "_temperature_mild",     \
   "weather_" s "_temperature_fine", "weather_" s "_temperature_warm", "weather_" s "_temperature_hot",          \
   "weather_" s "_temperature_very_hot"}
constexpr const char* spring_names[18] = QX_SEASON_NAMES("spring");
constexpr const char* summer_names[18] = QX_SEASON_NAMES("summer");
constexpr const char* autumn_names[18] = QX_SEASON_NAMES("autumn");
constexpr const char* winter_names[18] = QX_SEASON_NAMES("winter");
#undef QX_SEASON_NAMES

constexpr auto weather_fields = with_offsets(join(
    fields<1>({text<&qx3_weather::name>("weather_name", 26)}), season_group<&qx3_weather::spring>(spring_names),
    season_group<&qx3_weather::summer>(summer_names), season_group<&qx3_weather::autumn>(autumn_names),
    season_group<&qx3_weather::winter>(winter_names),
    // Room the block keeps that no criterion uses.
    fields<1>({spare(4)})));
static_assert(block_size(weather_fields) == weather_criteria_size);

constexpr auto staff_config_fields = with_offsets(fields<4>({
    cf{"staff_config_staff", 101, rl::text, rd::text, 0, &t_config_name, 0},
    text<&qx3_staff_config::club>("staff_config_club", 101),
    cf{"staff_config_type", 101, rl::text, rd::type_index, 0, &t_text<&qx3_staff_config::type>, 0},
    // Room for the configuration pages' fields, which the filter hides.
    spare(17 * 101 + 2),
}));
static_assert(block_size(staff_config_fields) == staff_config_criteria_size);

template <size_t N> constexpr criteria_layout layout_of(const std::array<cf, N>& a) {
  return criteria_layout{a.data(), N, block_size(a)};
}
constexpr criteria_layout continent_layout = layout_of(continent_fields);
constexpr criteria_layout nation_layout = layout_of(nation_fields);
constexpr criteria_layout city_layout = layout_of(city_fields);
constexpr criteria_layout stadium_layout = layout_of(stadium_fields);
constexpr criteria_layout club_layout = layout_of(club_fields);
constexpr criteria_layout staff_layout = layout_of(staff_fields);
constexpr criteria_layout name_layout = layout_of(name_fields);
constexpr criteria_layout club_comp_layout = layout_of(club_comp_fields);
constexpr criteria_layout staff_comp_layout = layout_of(staff_comp_fields);
constexpr criteria_layout official_layout = layout_of(official_fields);
constexpr criteria_layout colour_layout = layout_of(colour_fields);
constexpr criteria_layout weather_layout = layout_of(weather_fields);
constexpr criteria_layout staff_config_layout = layout_of(staff_config_fields);

// ---- reading ---------------------------------------------------------------------------------

// The masked edit's text without the mask's literals: blanks inside become
// spaces, trailing blanks go.
std::string masked_text(const std::string& t) {
  std::string s = t;
  for (auto& c : s)
    if (c == '_') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool whole_number(const std::string& t, long long& v) {
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtoll(t.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

bool read_criteria(const criteria_layout& layout, char* block, Tfrm_panels* f) {
  for (size_t i = 0; i < layout.count; ++i) {
    const criterion_field& field = layout.fields[i];
    char* out = block + field.offset;
    std::memset(out, 0, field.width);
    if (!field.control || !f) continue;
    ui::control* c = f->ctl(field.control);
    if (!c) continue;
    if (field.read == rd::flag) {
      auto* box = dynamic_cast<ui::check_box*>(c);
      out[0] = box && box->checked() ? 1 : 0;
      continue;
    }
    std::string t;
    if (field.read == rd::type_index) {
      auto* combo = dynamic_cast<ui::combo_box*>(c);
      const char* key = combo ? staff_config_type_name_of(combo->item_index) : nullptr;
      t = key ? key : "";
    } else if (c->kind() == ui::control_kind::mask_edit) {
      t = masked_text(c->text);
    } else {
      t = c->text;
    }
    if (field.read == rd::reputation && !t.empty()) {
      long long v = 0;
      if (!whole_number(t, v)) {
        set_gui_last_error("'" + t + "' is not a valid integer value");
        return false;
      }
      t = std::to_string(v * 500);
    }
    // A text longer than its field is cut so that the zero still fits.
    size_t n = t.size() < field.width ? t.size() : field.width - 1u;
    std::memcpy(out, t.data(), n);
    if (field.rule == rl::date && n > 0) {
      qx_date d;
      if (!d.set_from_text(out)) {
        set_gui_last_error(get_last_error());
        return false;
      }
    }
  }
  return true;
}

// ---- matching --------------------------------------------------------------------------------

// Tests the filled-in criteria of one part, each result into criteria_results.
void test_part(const database& db, const criteria_layout& layout, uint8_t part, const void* record,
               const char* block, const char* op) {
  for (size_t i = 0; i < layout.count; ++i) {
    const criterion_field& field = layout.fields[i];
    if (!field.test || field.part != part || block[field.offset] == 0) continue;
    criteria_results.push_back(field.test(db, record, block + field.offset, op) ? 1 : 0);
  }
}

bool any_filled(const criteria_layout& layout, uint8_t part, const char* block) {
  for (size_t i = 0; i < layout.count; ++i) {
    const criterion_field& field = layout.fields[i];
    if (field.test && field.part == part && block[field.offset] != 0) return true;
  }
  return false;
}

bool no_failure() {
  for (uint8_t r : criteria_results)
    if (r == 0) return false;
  return true;
}

bool match_record(const criteria_layout& layout, const void* record, const char* block, const char* op) {
  criteria_results.clear();
  if (!record || !block) return false;
  test_part(the_database(), layout, part_staff, record, block, op);
  return no_failure();
}

} // namespace

// ---- the public face ---------------------------------------------------------------------------

const criteria_layout* criteria_layout_of_kind(int kind) {
  switch (kind) {
    case 0: return &continent_layout;
    case 1: return &nation_layout;
    case 2: return &city_layout;
    case 3: return &stadium_layout;
    case 4: return &club_layout;
    case 5: return &staff_layout;
    case 7: case 8: case 9: return &name_layout;
    case 10: case 15: return &club_comp_layout;
    case 11: return &staff_comp_layout;
    case 12: return &official_layout;
    case 13: return &colour_layout;
    case 16: return &weather_layout;
    case 17: return &staff_config_layout;
  }
  return nullptr;
}

size_t criteria_block_size(int kind) {
  const criteria_layout* l = criteria_layout_of_kind(kind);
  return l ? l->size : 0;
}

const criterion_field* criterion_of(const criteria_layout& layout, const char* control) {
  for (size_t i = 0; i < layout.count; ++i)
    if (layout.fields[i].control && std::strcmp(layout.fields[i].control, control) == 0) return &layout.fields[i];
  return nullptr;
}

std::string staff_config_formed_name(const qx3_staff_config& c) {
  std::string s = text_of(c.first_name);
  std::string common = text_of(c.common_name);
  if (!common.empty()) s += " \"" + common + "\"";
  s += " " + text_of(c.second_name);
  return s;
}

bool read_continent_criteria(char* block, Tfrm_panels* f) { return read_criteria(continent_layout, block, f); }
bool read_nation_criteria(char* block, Tfrm_panels* f) { return read_criteria(nation_layout, block, f); }
bool read_city_criteria(char* block, Tfrm_panels* f) { return read_criteria(city_layout, block, f); }
bool read_stadium_criteria(char* block, Tfrm_panels* f) { return read_criteria(stadium_layout, block, f); }
bool read_club_criteria(char* block, Tfrm_panels* f) { return read_criteria(club_layout, block, f); }
bool read_staff_criteria(char* block, Tfrm_panels* f) { return read_criteria(staff_layout, block, f); }
bool read_name_criteria(char* block, Tfrm_panels* f) { return read_criteria(name_layout, block, f); }
bool read_club_comp_criteria(char* block, Tfrm_panels* f) { return read_criteria(club_comp_layout, block, f); }
bool read_staff_comp_criteria(char* block, Tfrm_panels* f) { return read_criteria(staff_comp_layout, block, f); }
bool read_official_criteria(char* block, Tfrm_panels* f) { return read_criteria(official_layout, block, f); }
bool read_colour_criteria(char* block, Tfrm_panels* f) { return read_criteria(colour_layout, block, f); }
bool read_weather_criteria(char* block, Tfrm_panels* f) { return read_criteria(weather_layout, block, f); }
bool read_staff_config_criteria(char* block, Tfrm_panels* f) { return read_criteria(staff_config_layout, block, f); }

bool match_continent(const qx3_continent* r, const char* b, const char* op) { return match_record(continent_layout, r, b, op); }
bool match_nation(const qx3_nation* r, const char* b, const char* op) { return match_record(nation_layout, r, b, op); }
bool match_city(const qx3_city* r, const char* b, const char* op) { return match_record(city_layout, r, b, op); }
bool match_stadium(const qx3_stadium* r, const char* b, const char* op) { return match_record(stadium_layout, r, b, op); }
bool match_club(const qx3_club* r, const char* b, const char* op) { return match_record(club_layout, r, b, op); }
bool match_name(const qx3_name* r, const char* b, const char* op) { return match_record(name_layout, r, b, op); }
bool match_club_comp(const qx3_club_comp* r, const char* b, const char* op) { return match_record(club_comp_layout, r, b, op); }
bool match_staff_comp(const qx3_staff_comp* r, const char* b, const char* op) { return match_record(staff_comp_layout, r, b, op); }
bool match_official(const qx3_official* r, const char* b, const char* op) { return match_record(official_layout, r, b, op); }
bool match_colour(const qx3_colour* r, const char* b, const char* op) { return match_record(colour_layout, r, b, op); }
bool match_weather(const qx3_weather* r, const char* b, const char* op) { return match_record(weather_layout, r, b, op); }
bool match_staff_config(const qx3_staff_config* r, const char* b) { return match_record(staff_config_layout, r, b, "=="); }

bool match_staff(const qx3_staff* s, const char* block, const char* op) {
  criteria_results.clear();
  if (!s || !block) return false;
  const database& db = the_database();
  test_part(db, staff_layout, part_staff, s, block, op);
  struct part_link {
    uint8_t part;
    const void* record;
  };
  // A negative link is no part; a link that names no record counts the same.
  const part_link parts[3] = {
      {part_preferences, s->preference_id >= 0 ? db.staff_preferences.get(s->preference_id) : nullptr},
      {part_non_player, s->non_player_id >= 0 ? db.non_players.get(s->non_player_id) : nullptr},
      {part_player, s->player_id >= 0 ? db.players.get(s->player_id) : nullptr}};
  for (const part_link& p : parts) {
    if (!p.record) {
      if (any_filled(staff_layout, p.part, block)) return false;
      continue;
    }
    test_part(db, staff_layout, p.part, p.record, block, op);
  }
  return no_failure();
}

} // namespace qxed
