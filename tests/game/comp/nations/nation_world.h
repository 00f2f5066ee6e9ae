#pragma once
// The mini world holds only England's pyramid: a test of another nation's
// leagues lends English clubs to that nation's divisions, and every club's
// fields come back when the test ends. With the helpers the national league
// tests share: the leagues made into the competition table, the records and
// money the classes report, and the calendar checker.
#include "club_records.h"
#include "comp_text.h"
#include "comp_world.h"
#include "finance_manager.h"
#include "league.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nation_world {

inline DATE day_of(const LEAGUE_SCHEDULE_ENTRY& e, int16_t year) {
    return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year), static_cast<uint16_t>(year + e.year_offset));
}
inline DATE on(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }

// The calendar checker: the count its format gives, no two matchdays on one
// date, each within the season (June to the next June), the last entry the
// last matchday, time slots 0-2.
inline void check_calendar(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, const char* what) {
    ASSERT_EQ(s.size(), count) << what << " " << year;
    std::set<int32_t> dates;
    const DATE start = on(1, 5, year), end = on(30, 5, year + 1);
    DATE last = start;
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        EXPECT_TRUE(dates.insert(d.year * 1000 + d.day).second) << what << " " << year << " matchday " << i;
        EXPECT_TRUE(d > start && end > d) << what << " " << year << " matchday " << i;
        if (d > last) last = d;
        EXPECT_LE(s[i].time_slot, 2);
    }
    EXPECT_EQ(day_of(s.back(), year), last) << what << " " << year << ": the last entry is the last matchday";
}

inline std::string text_of(const COMP_TEXT& t) { return t.text ? t.text : ""; }
inline std::vector<int32_t> link_kinds(const COMP_TEXT& t) {
    std::vector<int32_t> out;
    if (!t.links) return out;
    for (LLIST_NODE* n = t.links->head; n; n = n->next) out.push_back(static_cast<const COMP_TEXT_LINK*>(n->data)->link_kind);
    return out;
}

// The staff-record calls the classes make, in order: kind, club, division,
// and the weight or stage code.
struct RECORDS : CLUB_RECORD_SERVICES {
    struct CALL {
        std::string kind;
        const qx3_club* club;
        const qx3_club_comp* division;
        int32_t value;
        bool operator==(const CALL& o) const {
            return kind == o.kind && club == o.club && division == o.division && value == o.value;
        }
    };
    std::vector<CALL> calls;
    void add_league_champions(qx3_club* c, qx3_club_comp* d) override { calls.push_back({"champions", c, d, 0}); }
    void add_promotion(qx3_club* c, qx3_club_comp* d, int32_t w) override { calls.push_back({"promotion", c, d, w}); }
    void add_relegation(qx3_club* c, qx3_club_comp* d) override { calls.push_back({"relegation", c, d, 0}); }
    void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t, uint8_t) override {
        calls.push_back({"qualified", c, d, stage});
    }
};

// The television money paid, per club.
struct MONEY : FINANCE_MANAGER {
    std::map<const qx3_club*, int64_t> tv;
    void add_tv_money(qx3_club* c, int32_t amount) override { tv[c] += amount; }
};

// Every club's fields, put back at the end; English clubs lent in
// club-table order.
struct LENT_CLUBS {
    struct SAVED {
        qx3_club_comp* division;
        qx3_club_comp* last_division;
        uint8_t last_position;
        qx3_club_comp* reserve_division;
        qx3_nation* nation;
        decltype(qx3_club::professional_status) status;
    };
    std::vector<SAVED> saved;
    int32_t next = 0;
    // Taken once the world is loaded (another test may have replaced it).
    void keep() {
        saved.clear();
        next = 0;
        for (int32_t i = 0; i < database.club_count; ++i) {
            const qx3_club& c = database.clubs[i];
            saved.push_back({c.division, c.last_division, static_cast<uint8_t>(c.last_position), c.reserve_division,
                             c.nation, c.professional_status});
        }
    }
    ~LENT_CLUBS() { put_back(); }
    void put_back() {
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved.size(); ++i) {
            qx3_club& c = database.clubs[i];
            const SAVED& s = saved[static_cast<size_t>(i)];
            c.division = s.division;
            c.last_division = s.last_division;
            c.last_position = s.last_position;
            c.reserve_division = s.reserve_division;
            c.nation = s.nation;
            c.professional_status = s.status;
        }
    }
    // The next n English clubs into the division of the nation, with the
    // reserve division given.
    std::vector<qx3_club*> lend(size_t n, qx3_club_comp* division, int32_t nation_index,
                                qx3_club_comp* reserve = nullptr) {
        std::vector<qx3_club*> out;
        qx3_nation* england = comp_world::nation(well_known::ENGLAND);
        const int32_t clubs = database.club_count - database.national_side_count;
        for (; next < clubs && out.size() < n; ++next) {
            qx3_club& c = database.clubs[next];
            if (c.nation != england || !c.division) continue;
            c.division = division;
            c.reserve_division = reserve;
            c.nation = comp_world::nation(nation_index);
            out.push_back(&c);
        }
        EXPECT_EQ(out.size(), n) << "the mini world lends too few clubs";
        return out;
    }
};

// A test of a nation's leagues: clubs lent, the recording fakes in, the
// leagues made into the competition table.
class NationLeagues : public CompWorldTest {
protected:
    LENT_CLUBS lent;
    RECORDS records;
    MONEY money;
    std::vector<std::unique_ptr<COMP>> made;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        lent.keep();
        make_manager(2000);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        set_club_record_services(&records);
    }
    void TearDown() override {
        for (auto& c : made)
            for (COMP*& entry : comp_table)
                if (entry == c.get()) entry = nullptr;
        made.clear();
        lent.put_back();
        lent.saved.clear();
        finance_manager = nullptr;
        set_club_record_services(nullptr);
        CompWorldTest::TearDown();
    }
    template <class T> T* make(int32_t index, int16_t year) {
        auto* l = new T(year, comp_world::comp(index));
        made.emplace_back(l);
        if (l->record) comp_table[static_cast<size_t>(l->record->id)] = l;
        return l;
    }
    // The fixtures of the season of a stage (-2 all).
    static size_t fixtures_of(const qx3_club_comp* comp, int16_t stage_index, int16_t season_year) {
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(0, season_year - 1, 364, season_year + 2, -1, &f, comp->id, -2, -1);
        size_t n = 0;
        for (const FIXTURE& x : f)
            n += x.season_year == season_year && (stage_index == -2 || x.stage_index == stage_index);
        return n;
    }
};

}  // namespace nation_world
