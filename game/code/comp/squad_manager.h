#pragma once
// Squad numbers and continental registration: every club of a competition
// that uses squad numbers gives its players numbers 1-50, kept consistent as
// players come and go (a human manager confirms his list), and each club's
// players are registered for the three European club competitions in three
// phases of a season. A number lives in the player's contract (negative:
// confirmed, positive: a proposal awaiting the human manager); a fill-in
// player's in his player record. Saved as the archive member
// "squad_manager.dat".
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct NEWS_ITEM;
class COMP;
class COMP_TEXT;

constexpr int32_t NEWS_SQUAD_NUMBERS = 24;
constexpr int32_t NEWS_REGISTRATION = 25;

// Registration states (the staff record's last byte).
constexpr uint8_t REGISTRATION_NONE = 0;
constexpr uint8_t REGISTRATION_PENDING = 1;
constexpr uint8_t REGISTRATION_REGISTERED = 2;
constexpr uint8_t REGISTRATION_REMOVAL_PENDING = 4;
constexpr uint8_t REGISTRATION_INELIGIBLE = 8;
constexpr uint8_t REGISTRATION_LEFT_CLUB = 16;

class SQUAD_MANAGER {
public:
    int16_t registration_year = 0;

    // With the path of a saved game its member is read.
    explicit SQUAD_MANAGER(const char* path = nullptr);
    int load_from_disk(const char* path);
    int save_to_disk(const char* path) const;
    void setup_new_game();
    void run_continental_registration(int kind);

    static void renumber_comp_clubs(COMP* comp, int use_database_numbers, int force_automatic);
    static void renumber_squad(qx3_club* club, int keep_numbers);
    static int choose_squad_number(const qx3_club* club, qx3_staff* player);
    static int8_t get_squad_number(const qx3_staff* player, const qx3_club* club);
    static void set_squad_number(const qx3_staff* player, const qx3_club* club, int number);
    static bool club_uses_squad_numbers(const qx3_club* club, const int32_t* comp_index = nullptr);
    static int select_registered_squad(qx3_club* club, int kind, int pending);
    static void post_squad_numbers_news(const qx3_club* club);
    static void build_squad_numbers_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);
    static void post_registration_news(const qx3_club* club, const COMP* comp, int kind);
    static void build_registration_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);
};

// The one instance while a game exists; null otherwise.
extern SQUAD_MANAGER* squad_manager;
