#include "comp_records.h"
#include "comp_world.h"
#include "host_country.h"
#include "news.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <string>

namespace {

class HostCountryTest : public CompWorldTest {
protected:
    int32_t nation_id(int32_t wk) { return comp_world::nation(wk) ? comp_world::nation(wk)->id : -1; }
    int32_t comp_id(int32_t wk) { return comp_world::comp(wk) ? comp_world::comp(wk)->id : -1; }
    const HOST_ENTRY* find(const HOST_COUNTRY& h, int32_t comp, int year) {
        for (const HOST_ENTRY& e : h.entries)
            if (e.comp_id == comp && e.year == year) return &e;
        return nullptr;
    }
};

}  // namespace

TEST_F(HostCountryTest, NewTableIsSortedWithItsEditions) {
    seed_random(7);
    HOST_COUNTRY h;
    ASSERT_EQ(h.entries.size(), 57u);
    for (size_t i = 1; i < h.entries.size(); ++i) EXPECT_LE(compare_host_entries(h.entries[i - 1], h.entries[i]), 0);
    const HOST_ENTRY* wc2002 = find(h, comp_id(well_known::FIFA_WORLD_CUP), 2002);
    ASSERT_NE(wc2002, nullptr);
    EXPECT_EQ(wc2002->bids[0].first, nation_id(well_known::JAPAN));
    EXPECT_EQ(wc2002->bids[0].second, nation_id(well_known::SOUTH_KOREA));
    EXPECT_EQ(wc2002->bids[1].first, nation_id(well_known::ENGLAND));
    EXPECT_EQ(wc2002->state, 0);
    EXPECT_EQ(wc2002->cycle, 32);
    EXPECT_GE(wc2002->decision_day, 190 - 35);
    EXPECT_LE(wc2002->decision_day, 190 + 34);
    const HOST_ENTRY* euro2004 = find(h, comp_id(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP), 2004);
    ASSERT_NE(euro2004, nullptr);
    EXPECT_EQ(euro2004->state, 1);
    int32_t first = -1, second = -1;
    EXPECT_EQ(h.find_hosts(comp_id(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP), 2004, &first, &second, 0), 1);
    EXPECT_EQ(first, nation_id(well_known::PORTUGAL));
    // An open edition has no answer unless any state will do.
    first = -7;
    EXPECT_EQ(h.find_hosts(comp_id(well_known::FIFA_WORLD_CUP), 2010, &first, &second, 0), 0);
    EXPECT_EQ(first, -7);
    EXPECT_EQ(h.find_hosts(comp_id(well_known::FIFA_WORLD_CUP), 2010, &first, &second, 1), 1);
    EXPECT_EQ(first, nation_id(well_known::BRAZIL));
    // Year-0 entries answer for every year.
    EXPECT_EQ(h.find_hosts(comp_id(well_known::WORLD_CUP_OCEANIA_QUALIFYING_SECTION), 2003, &first, &second, 0), 2);
    EXPECT_EQ(second, nation_id(well_known::NEW_ZEALAND));
    EXPECT_EQ(h.get_hosts(comp_id(well_known::COPA_AMERICA), &first, &second), 1);
    EXPECT_EQ(first, nation_id(well_known::PARAGUAY));
}

TEST_F(HostCountryTest, RollOverAnnouncementAndDecision) {
    seed_random(11);
    HOST_COUNTRY h;
    int32_t wc = comp_id(well_known::FIFA_WORLD_CUP);
    // On the first 1 January the passed editions come round again.
    h.process_day(DATE::from_day_of_year(0, 2001));
    EXPECT_EQ(find(h, wc, 1998), nullptr);
    const HOST_ENTRY* wc2030 = find(h, wc, 2030);
    ASSERT_NE(wc2030, nullptr);
    EXPECT_EQ(wc2030->state, HOST_OPEN);
    EXPECT_EQ(wc2030->bids[0].first, nation_id(well_known::FRANCE));
    EXPECT_EQ(wc2030->bids[2].first, nation_id(well_known::PORTUGAL));
    const HOST_ENTRY* copa2011 = find(h, comp_id(well_known::COPA_AMERICA), 2011);
    ASSERT_NE(copa2011, nullptr);
    EXPECT_EQ(copa2011->state, HOST_FIXED);
    EXPECT_EQ(copa2011->bids[0].first, nation_id(well_known::PARAGUAY));
    for (size_t i = 1; i < h.entries.size(); ++i) EXPECT_LE(compare_host_entries(h.entries[i - 1], h.entries[i]), 0);

    // 2030: bids announced in 2022 (news 4), decided in 2025 (news 5).
    uint16_t day = wc2030->decision_day;
    std::vector<NEWS_ITEM> news;
    news_delivery_observer = [&news](const NEWS_ITEM& i, NEWS_DELIVERY, const void*) { news.push_back(i); };
    int32_t first = -1, second = -1;
    h.process_day(DATE::from_day_of_year(static_cast<int16_t>(day), 2022));
    EXPECT_EQ(find(h, wc, 2030)->state, HOST_ANNOUNCED);
    // Announced but not decided: bid 0 answers.
    EXPECT_EQ(h.find_hosts(wc, 2030, &first, &second, 0), 1);
    EXPECT_EQ(first, nation_id(well_known::FRANCE));
    h.process_day(DATE::from_day_of_year(static_cast<int16_t>(day), 2025));
    news_delivery_observer = nullptr;
    int8_t state = find(h, wc, 2030)->state;
    EXPECT_GE(state, 0);
    EXPECT_LE(state, 2);
    auto count = [&news](int type, int32_t comp, int year) {
        return std::count_if(news.begin(), news.end(), [=](const NEWS_ITEM& i) {
            return i.type == type && i.get_argument(0) == comp && i.get_argument(1) == year;
        });
    };
    EXPECT_EQ(count(4, wc, 2030), 1);
    EXPECT_EQ(count(5, wc, 2030), 1);
    for (const NEWS_ITEM& i : news) {
        if (i.type == 5 && i.get_argument(0) == wc && i.get_argument(1) == 2030) {
            EXPECT_EQ(i.get_argument(2), find(h, wc, 2030)->bids[state].first);
        }
    }
}

TEST_F(HostCountryTest, FileRoundTripAndDamagedFile) {
    seed_random(3);
    HOST_COUNTRY h;
    h.entries[0].state = 2;
    ASSERT_EQ(h.save(), 1);
    std::string path = temp.file("HostCountry.tmp");
    ASSERT_EQ(std::filesystem::file_size(path), 2u + 57 * HOST_ENTRY_BYTES);
    HOST_COUNTRY back;
    ASSERT_EQ(back.entries.size(), 57u);
    uint8_t a[HOST_ENTRY_BYTES], b[HOST_ENTRY_BYTES];
    for (size_t i = 0; i < 57; ++i) {
        encode_host_entry(h.entries[i], a);
        encode_host_entry(back.entries[i], b);
        EXPECT_EQ(std::memcmp(a, b, HOST_ENTRY_BYTES), 0) << i;
    }
    // A short file is refused and a new table built.
    std::filesystem::resize_file(path, 2 + 10 * HOST_ENTRY_BYTES + 5);
    testing::internal::CaptureStderr();
    HOST_COUNTRY rebuilt;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("host_country.cpp"), std::string::npos);
    EXPECT_EQ(rebuilt.entries.size(), 57u);
}

TEST_F(HostCountryTest, RotatingHosts) {
    seed_random(5);
    HOST_COUNTRY h;
    int32_t oceania = comp_id(well_known::OCEANIA_CLUB_CHAMPIONSHIP);
    int32_t first = -1, second = -1;
    h.toggle_oceania_club_host();
    h.get_hosts(oceania, &first, &second);
    EXPECT_EQ(first, nation_id(well_known::NEW_ZEALAND));
    h.toggle_oceania_club_host();
    h.get_hosts(oceania, &first, &second);
    EXPECT_EQ(first, nation_id(well_known::AUSTRALIA));
}

TEST_F(HostCountryTest, EuropeanFinalVenuesAndWorldClubHosts) {
    seed_random(9);
    HOST_COUNTRY h;
    std::vector<int32_t> eligible;
    for (int32_t i = 0; i < database.nation_count; ++i) {
        const qx3_nation& n = database.nations[i];
        if (n.continent == comp_records::continent_at(well_known::EUROPE) && n.state_of_development == 1 &&
            n.league_standard > 7 && n.national_stadium && n.national_stadium->capacity > 40000)
            eligible.push_back(n.id);
    }
    int32_t cups[3] = {comp_id(well_known::EUROPEAN_CHAMPIONS_CUP), comp_id(well_known::UEFA_CUP),
                       comp_id(well_known::EUROPEAN_CUP_WINNERS_CUP)};
    // Not in the first season.
    h.process_day(DATE::from_day_month_year(1, 6, 2000));
    int32_t first = -1, second = -1;
    h.get_hosts(cups[0], &first, &second);
    EXPECT_EQ(first, nation_id(well_known::ITALY));
    testing::internal::CaptureStderr();
    h.process_day(DATE::from_day_month_year(1, 6, 2001));
    std::string err = testing::internal::GetCapturedStderr();
    if (eligible.size() < 3) {
        EXPECT_NE(err.find("host_country.cpp"), std::string::npos);
        return;
    }
    std::vector<int32_t> hosts;
    for (int32_t cup : cups) {
        ASSERT_EQ(h.get_hosts(cup, &first, &second), 1);
        EXPECT_NE(std::find(eligible.begin(), eligible.end(), first), eligible.end()) << cup;
        hosts.push_back(first);
    }
    std::sort(hosts.begin(), hosts.end());
    EXPECT_EQ(std::unique(hosts.begin(), hosts.end()), hosts.end());

    h.set_world_club_hosts();
    h.get_hosts(comp_id(well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP), &first, &second);
    const qx3_nation* n = comp_records::nation_at(first);
    ASSERT_NE(n, nullptr);
    EXPECT_GE(n->league_standard, 13);
    EXPECT_NE(first, nation_id(well_known::ENGLAND));
    EXPECT_NE(first, nation_id(well_known::SPAIN));
    h.get_hosts(comp_id(well_known::WORLD_CUP_OCEANIA_QUALIFYING_SECTION), &first, &second);
    EXPECT_EQ(first, nation_id(well_known::NEW_ZEALAND));
}

TEST(HostEntry, GoldenBytes) {
    HOST_ENTRY e;
    e.comp_id = 0x11223344;
    e.year = 2030;
    e.bids[0] = {5, 6};
    e.bids[1] = {7, -1};
    e.bids[2] = {-1, -1};
    e.state = HOST_ANNOUNCED;
    e.decision_day = 0xFFF0;
    e.cycle = 32;
    uint8_t b[HOST_ENTRY_BYTES];
    encode_host_entry(e, b);
    const uint8_t want[HOST_ENTRY_BYTES] = {0x44, 0x33, 0x22, 0x11, 0xEE, 0x07, 5,    0,    0,    0,    6,    0,
                                            0,    0,    7,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 32};
    EXPECT_EQ(std::memcmp(b, want, HOST_ENTRY_BYTES), 0);
    HOST_ENTRY back;
    decode_host_entry(b, back);
    EXPECT_EQ(back.comp_id, e.comp_id);
    EXPECT_EQ(back.decision_day, 0xFFF0);
    EXPECT_EQ(back.state, HOST_ANNOUNCED);
    EXPECT_EQ(back.bids[1].first, 7);
    EXPECT_EQ(back.cycle, 32);
}
