#pragma once
// News items and the news store of the human managers.
//
// A NEWS_ITEM is a type and fifty int32 arguments; it holds no text: its
// headline and full text are built when shown (build_text, news_texts.cpp),
// its answer button, the computer's answer and its attention flag come from
// its type (news_answers.cpp). The store (NEWS, one object while a game
// exists: news_store) keeps a ring of 100 items for each of the sixteen human
// managers and is saved as the member "news.dat". Every reporter calls the
// static delivery operations; without a store nothing is kept. A test may
// watch every delivery through news_delivery_observer.
#include "Date.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_continent;
struct qx3_nation;
struct qx3_staff;
class COMP_TEXT;

constexpr int NEWS_ARGUMENT_COUNT = 50;
constexpr int NEWS_ARGUMENT_BYTES = 200;
constexpr int NEWS_RING_SLOTS = 100;
constexpr int NEWS_RING_COUNT = 16;
constexpr int NEWS_MAX_ITEMS = NEWS_RING_SLOTS * NEWS_RING_COUNT;

// The screen a news button opens, for the manager and the stored item's id;
// returns the screen code of the news screen's answer (-4 a screen was
// pushed, -11 rebuild).
using NEWS_ANSWER_SCREEN = int32_t (*)(qx3_staff* manager, int32_t news_id);

struct NEWS_ITEM {
    static constexpr size_t BYTES = 223;

    int32_t type = 0;
    uint8_t attention = 0;
    int32_t arguments[NEWS_ARGUMENT_COUNT] = {};
    DATE date;
    uint8_t time_of_day = 0;
    int32_t id = 0;
    int32_t read = 0;
    uint8_t delivery_mode = 0;

    // Dated today in the current time slot; arguments 0, id 0, unread.
    NEWS_ITEM(int32_t item_type = 0, uint8_t attention_flag = 0);

    // An index outside 0-49 (the whole int is checked) is reported, changes
    // nothing and gives 0.
    int set_argument(int index, int32_t value);
    int32_t get_argument(int index) const;
    // A text kept in the argument area from argument index on, four bytes an
    // argument; what follows it is cleared and the area's last byte stays 0.
    // next_index (optional) gets the first argument after the text (<= 50).
    int set_text_argument(int index, const char* text, uint8_t* next_index);
    int get_text_argument(int index, char* buffer, int length) const;
    // The argument area as its 200 bytes.
    void get_argument_bytes(uint8_t* out) const;
    void set_argument_bytes(const uint8_t* in);
    // 2 competitions, 7 records, 3 injuries and bans, 4 contracts and media,
    // 5 transfers, 1 messages, 6 jobs; 0 with the report for other types.
    uint8_t get_category() const;
    void copy(const NEWS_ITEM& source);

    // The 223 bytes of "news.dat"; reading forces the area's last byte to 0.
    void write_bytes(uint8_t* out) const;
    static NEWS_ITEM read_bytes(const uint8_t* in);

    // The headline (full 0) or full text for the manager into text; 1 when a
    // text was built.
    int build_text(qx3_staff* manager, COMP_TEXT* text, int full, int nested) const;
    // The answer state: 0 no button, 1 a button, 2 awaiting his answer; the
    // caption (at least 51 bytes) and the screen the button opens. May
    // close the item for good (types 34, 39, 4004).
    uint8_t get_buttons(qx3_staff* manager, char* caption, int caption_length, NEWS_ANSWER_SCREEN* screen);
    // The computer's answer for the manager while the item awaits it.
    void perform_action(qx3_staff* manager, qx3_club* team);
    uint8_t needs_attention(const qx3_staff* manager) const;
};

// One manager's ring: slots first .. first + 99 of the items, the slot the
// next item goes to, and the unread count.
struct NEWS_RING {
    int32_t first = -1;
    int32_t next = -1;
    int32_t unread = 0;
};

// How an item was delivered, for the observer.
enum class NEWS_DELIVERY : uint8_t { club, division, nation, nation_clubs, continent, all, comp_scope, manager };

class NEWS {
public:
    // Empty, or read from the saved game's "news.dat"; a member that cannot
    // be opened leaves the store empty, a damaged one too with its reason in
    // load_error.
    explicit NEWS(const char* save_path = nullptr);
    ~NEWS();
    NEWS(const NEWS&) = delete;
    NEWS& operator=(const NEWS&) = delete;

    std::vector<NEWS_ITEM> items;  // item_count = items.size()
    NEWS_RING rings[NEWS_RING_COUNT];
    int32_t last_id = 0;
    std::string load_error;

    int32_t item_count() const { return static_cast<int32_t>(items.size()); }
    int load_from_disk(const char* save_path);
    int save_to_disk(const char* save_path, int32_t kind = 22, int32_t format = 4) const;
    std::vector<uint8_t> encode_member() const;
    // Checks the counts and ring places before taking anything; a bad member
    // changes nothing and gives the reason.
    bool decode_member(const uint8_t* bytes, size_t size, std::string* error);

    // The human slot 0-15 of a manager (staff index - staff count + 16), -1
    // for any other record.
    static int human_slot(const qx3_staff* manager);
    NEWS_RING* ring_of(const qx3_staff* manager);
    const NEWS_RING* ring_of(const qx3_staff* manager) const;

    // The operations below work on news_store; without one nothing is kept
    // and the queries answer 0.
    static int add_news_for_manager(NEWS_ITEM& item, qx3_staff* manager);
    static int deliver_to_club_manager(NEWS_ITEM& item, const qx3_club* club);
    static int deliver_to_division_managers(NEWS_ITEM& item, const qx3_club_comp* division);
    static int deliver_to_nation_managers(NEWS_ITEM& item, const qx3_nation* nation);
    static int deliver_to_nation_club_managers(NEWS_ITEM& item, const qx3_nation* nation);
    static int deliver_to_continent_managers(NEWS_ITEM& item, const qx3_continent* continent);
    static int deliver_to_all_managers(NEWS_ITEM& item);
    static int deliver_by_competition_scope(NEWS_ITEM& item, const qx3_club_comp* comp);
    // By mode: 0 club, 1 division, 2 nation, 3 continent, 4 all, 5
    // competition scope; another mode is reported and stores nothing.
    static int deliver(NEWS_ITEM& item, const qx3_club* club, const qx3_club_comp* comp, const qx3_nation* nation,
                       const qx3_continent* continent, int32_t mode);

    // Copies of the manager's items of a category (0 all), newest first, in
    // an array of 100 the caller frees with delete[]; null when none.
    static NEWS_ITEM* get_news_list(const qx3_staff* manager, int32_t* count, int32_t category);
    static int find_news_item(const qx3_staff* manager, int32_t id, NEWS_ITEM* out);
    static int set_news_argument(const qx3_staff* manager, int32_t id, int index, int32_t value, NEWS_ITEM* copy);
    static int count_unread_news(const qx3_staff* manager, int32_t category);
    static int mark_news_read(qx3_staff* manager, int32_t id, int for_display);
    // full 0: any unread news; full 1: an item awaits his answer, or an
    // unread one needs his attention.
    static int has_news_needing_attention(qx3_staff* manager, int32_t full);
    static int resolve_pending_items(qx3_staff* manager, qx3_club* team);
    static void clear_news_for_manager(qx3_staff* manager);
    static int is_club_human_managed(const qx3_club* club);

    // Stores the item in the manager's ring (the delivery operations' step,
    // without the observer).
    int store(NEWS_ITEM& item, qx3_staff* manager);

private:
    int mark_read_in_ring(qx3_staff* manager, int32_t id);
};

// The one store while a game exists; null otherwise.
extern NEWS* news_store;

// News 3015 to the human manager of the player's club: the player is unhappy
// with a colleague (kind 0 the manager, 1 the assistant manager, 2 a
// team-mate); news 3018: the player and the colleague are reconciled.
// The item carries the player's and the colleague's staff ids (arguments 0
// and 1) and the kind (argument 2).
constexpr int32_t NEWS_UNHAPPY_WITH_COLLEAGUE = 3015;
constexpr int32_t NEWS_COLLEAGUES_RECONCILED = 3018;
void report_unhappy_with_colleague(const qx3_staff* player, const qx3_staff* colleague, int kind);
void report_colleagues_reconciled(const qx3_staff* player, const qx3_staff* colleague);

// Told of every delivery before it is stored (target: the club, competition,
// nation, continent or manager record, null for all).
extern std::function<void(const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target)> news_delivery_observer;
// When set, answers is_club_human_managed instead of the human managers
// (tests name the clubs that are).
extern std::function<bool(const qx3_club* club)> news_human_managed_hook;
