#pragma once
// European club seeding: the nations' coefficient ranking, and once a season
// the clubs that enter the Champions League, the UEFA Cup and the Intertoto
// Cup, marked with the competition and an entry code in the club record.
// Daily it invites English human managers to apply for the English
// Intertoto place and starts the squad-registration rounds; after each
// yearly step it announces the qualifiers (news 46). Saved in
// "uefa_seeding.tmp"; "euro.cfg" of the data folder orders each nation's
// clubs in the first season.
#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_nation;
struct NEWS_ITEM;
class COMP_TEXT;

constexpr int UEFA_MAX_NATIONS = 60;
constexpr int UEFA_MAX_APPLICATIONS = 30;
constexpr int UEFA_SEMI_FINALIST_ENTRIES = 50;
constexpr int UEFA_NATION_ENTRY_BYTES = 18;
constexpr int32_t NEWS_INTERTOTO_INVITATION = 22;
constexpr int32_t NEWS_INTERTOTO_PICK = 23;
constexpr int32_t NEWS_EUROPEAN_QUALIFIERS = 46;

struct UEFA_NATION_ENTRY {
    int32_t nation_id = 0;
    qx3_nation* nation = nullptr;
    float coefficient = 0;
    uint8_t champions_league_places = 0;
    uint8_t uefa_cup_places = 0;
    uint8_t intertoto_places = 0;
    int16_t season_points = 0;
    uint8_t season_clubs = 0;
};
void encode_uefa_nation_entry(const UEFA_NATION_ENTRY& e, uint8_t* out);
void decode_uefa_nation_entry(const uint8_t* in, UEFA_NATION_ENTRY& e);

struct CUP_SEMI_FINALISTS {
    int32_t cup_id = -1;
    int32_t first_club = -1;
    int32_t second_club = -1;
};

// One club of the yearly step's list (shared with the South American seeding).
struct SEEDING_CLUB {
    qx3_club* club = nullptr;
    int32_t nation_id = -1;
    uint8_t reputation_band = 0;  // 255 in a search key: any club of the nation
    int16_t division_reputation = -1;
    uint8_t league_position = 127;
};
// Nation, then the stronger last division, the better last place, the higher
// reputation band.
int compare_seeding_clubs(const SEEDING_CLUB& a, const SEEDING_CLUB& b);
// The k-th (from 1) counted club of the nation in the sorted list, or null.
qx3_club* find_nation_club(const std::vector<SEEDING_CLUB>& list, int32_t nation_id, int k, int skip_entered,
                           int skip_human);
// The list entry of a club record, with its fields taken from the record.
SEEDING_CLUB make_seeding_club(qx3_club* club);
// Clears the club's last division and place when that division has no
// nation or its nation's football is not played.
void clear_unplayed_last_division(qx3_club* club);

class UEFA_SEEDING {
public:
    UEFA_NATION_ENTRY nations[UEFA_MAX_NATIONS];
    uint8_t nation_count = 0;
    int16_t season_year = 0;
    std::vector<int32_t> applications;  // room for 30 while it exists
    bool has_applications = false;
    uint8_t application_count = 0;
    CUP_SEMI_FINALISTS semi_finalists[UEFA_SEMI_FINALIST_ENTRIES];

    UEFA_SEEDING();
    // 1: the daily work; 0: the yearly step, once per calendar year.
    void process_day(int daily);
    void add_nation_points(const qx3_nation* nation, int8_t points);
    // The nation's reported Champions League and UEFA Cup places; 1 and 1
    // when it has no entry; 0 and 0 while no game has a seeding.
    static void get_club_entry(const qx3_nation* nation, int* champions_places, int* uefa_places);
    uint8_t get_nation_entries(UEFA_SEEDING** seeding);
    void apply_for_intertoto(const qx3_club* club);
    void record_cup_semi_finalists(int32_t cup_id, int32_t first_club, int32_t second_club);
    void build_qualifiers_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) const;
    void apply_euro_config(std::vector<SEEDING_CLUB>& list) const;
    void post_qualifiers_news() const;
    int load();
    int save() const;
    qx3_club* pick_english_intertoto_club();

    // The steps of the yearly step, in their order.
    void age_coefficients();
    void set_reported_places();
    std::vector<SEEDING_CLUB> build_club_list();
    void allocate_champions_league(const std::vector<SEEDING_CLUB>& list);
    void allocate_uefa_cup(const std::vector<SEEDING_CLUB>& list);
    void allocate_intertoto(const std::vector<SEEDING_CLUB>& list);
    // Places given so far by each competition this year.
    int32_t given_places[3] = {};

private:
    void build_fresh_entries();
    int entry_index(const qx3_nation* nation) const;
    void give_place(qx3_club* club, int32_t comp_id, uint8_t code, int which);
    // Three different entry indexes, none Italy's; false when they cannot be found.
    bool draw_fair_play(int out[3]) const;
};

extern UEFA_SEEDING* uefa_seeding;

// Checks every name of "euro.cfg" against the whole nation and club tables,
// with a box for each one not found; the number of names not found.
int verify_euro_config();
