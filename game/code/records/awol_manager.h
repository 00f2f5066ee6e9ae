#pragma once
// Players who stay away from their club: absent without leave (for weeks,
// then they return), missing training (a short absence the club may punish
// and that can grow into more trouble), or reported unfit at training. Each
// case changes the player's standing, is told to the human managers as news
// (types 3013, 3017 and 5007) and is undone by the daily update. Saved as the
// member "awol.dat". The methods are virtual so that tests may watch calls.
#include "Date.h"

#include <cstdint>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_staff;
struct NEWS_ITEM;
class COMP_TEXT;

constexpr uint8_t AWOL_ABSENT = 1;
constexpr uint8_t AWOL_MISSED_TRAINING = 2;

constexpr int32_t NEWS_AWOL = 3013;
constexpr int32_t NEWS_TRAINING_ABSENCE = 3017;
constexpr int32_t NEWS_FITNESS_REPORT = 5007;

struct AWOL_RETURN_ENTRY {  // 12 bytes
    int32_t staff = -1;
    DATE return_date;
    bool operator==(const AWOL_RETURN_ENTRY&) const = default;
};
struct TRAINING_ABSENCE_ENTRY {  // 13 bytes
    int32_t staff = -1;
    DATE date;
    uint8_t flag = 0;
    bool operator==(const TRAINING_ABSENCE_ENTRY&) const = default;
};
struct FITNESS_REPORT_ENTRY {  // 17 bytes
    int32_t staff = -1;
    int32_t club = -1;
    DATE date;
    uint8_t flag = 0;
    bool operator==(const FITNESS_REPORT_ENTRY&) const = default;
};

class AWOL_MANAGER {
public:
    // With a saved game's path "awol.dat" is read: an absent member starts
    // empty, a damaged one leaves load_error set (the load is refused).
    explicit AWOL_MANAGER(const char* save_path = nullptr);
    virtual ~AWOL_MANAGER() = default;

    std::string load_error;

    // The absent bit (0 or 1); unless bit_only, an absent player without a
    // club contract is cleared first.
    virtual bool is_awol(const qx3_staff* staff, int bit_only);
    uint8_t has_failed_to_report(const qx3_staff* staff);
    bool has_fitness_report(const qx3_staff* staff) const;
    virtual void set_awol(qx3_staff* player, qx3_club* club, int denied_move);
    void set_training_absence(qx3_staff* player);
    virtual void add_fitness_report(qx3_staff* player, qx3_club* club);
    void clear_awol_state(const qx3_staff* staff);
    void clear_report_failure(const qx3_staff* staff);
    virtual void daily_update();

    static int build_awol_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text, const qx3_staff* reader);
    static int build_training_absence_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text,
                                                const qx3_staff* reader);
    static int build_fitness_report_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);

    bool save_to_disk(const char* save_path) const;
    // 1 read, 0 absent, -1 damaged.
    int load_from_disk(const char* save_path);
    std::vector<uint8_t> encode_member() const;
    bool decode_member(const uint8_t* bytes, size_t size, int32_t save_version, std::string* error);

    std::vector<uint8_t> states;  // one per staff record
    std::vector<AWOL_RETURN_ENTRY> absences;
    std::vector<TRAINING_ABSENCE_ENTRY> trainings;
    std::vector<FITNESS_REPORT_ENTRY> fitness_reports;

private:
    void end_awol(const AWOL_RETURN_ENTRY& entry);
    void send_awol_news(const qx3_staff* player, const qx3_club* club, int event);
    void send_training_absence_news(const qx3_staff* player, qx3_club* club);
};

// The object while a game runs; null otherwise.
extern AWOL_MANAGER* awol_manager;
