// Likes and dislikes of staff and clubs: tests, adds with their cross rules
// and replacement, removals, counts, copies and the daily fading.
#include "Database_preferences.h"
#include "accessor_fixture.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class PreferencesTest : public testing::Test {
protected:
    TinyDb db{2, 4, 12};
    std::vector<qx3_staff_preferences> prefs = std::vector<qx3_staff_preferences>(12);
    void SetUp() override {
        for (int i = 0; i < 12; ++i) db.staff(i)->preferences = &prefs[static_cast<size_t>(i)];
    }
    qx3_staff* st(int i) { return db.staff(i); }
    qx3_staff_preferences& of(int i) { return prefs[static_cast<size_t>(i)]; }
    // Draws made by the call.
    static int draws(const std::function<void()>& call) {
        seed_random(21);
        const int before = get_random_index();
        call();
        return get_random_index() - before;
    }
};

TEST_F(PreferencesTest, TestsOfEachList) {
    qx3_club* club = db.club(1);
    club->favourite_staff[2] = st(1);
    club->disliked_staff[0] = st(2);
    of(0).favourite_staff[1] = st(3);
    of(0).disliked_staff[2] = st(4);
    of(0).favourite_club[0] = db.club(2);
    of(0).disliked_club[1] = db.club(3);
    EXPECT_TRUE(club_likes_staff(st(1), club));
    EXPECT_FALSE(club_likes_staff(st(2), club));
    EXPECT_TRUE(club_dislikes_staff(st(2), club));
    EXPECT_TRUE(staff_likes_staff(st(3), st(0)));
    EXPECT_FALSE(staff_likes_staff(st(0), st(3)));
    EXPECT_TRUE(staff_dislikes_staff(st(4), st(0)));
    EXPECT_TRUE(staff_likes_club(st(0), db.club(2)));
    EXPECT_TRUE(staff_dislikes_club(st(0), db.club(3)));
    EXPECT_FALSE(staff_likes_club(st(0), db.club(3)));
    // Null arguments and a missing record answer false.
    EXPECT_FALSE(club_likes_staff(nullptr, club));
    EXPECT_FALSE(club_likes_staff(st(1), nullptr));
    EXPECT_FALSE(staff_likes_club(st(0), nullptr));
    st(0)->preferences = nullptr;
    EXPECT_FALSE(staff_likes_staff(st(3), st(0)));
    EXPECT_FALSE(staff_dislikes_club(st(0), db.club(3)));
}

TEST_F(PreferencesTest, AddsFollowTheCrossRules) {
    // A disliked staff member added as a favourite only becomes neutral; the
    // second call adds him.
    of(0).disliked_staff[1] = st(5);
    staff_add_favourite_staff(st(0), st(5), 0);
    EXPECT_EQ(of(0).disliked_staff[1], nullptr);
    EXPECT_FALSE(staff_likes_staff(st(5), st(0)));
    staff_add_favourite_staff(st(0), st(5), 0);
    EXPECT_EQ(of(0).favourite_staff[0], st(5));
    // And a favourite added as disliked likewise.
    staff_add_disliked_staff(st(0), st(5), 0);
    EXPECT_FALSE(staff_likes_staff(st(5), st(0)));
    EXPECT_FALSE(staff_dislikes_staff(st(5), st(0)));
    // The first empty slot in order.
    of(0).favourite_staff[0] = st(7);
    staff_add_favourite_staff(st(0), st(8), 0);
    EXPECT_EQ(of(0).favourite_staff[1], st(8));
    // Clubs the same way, for a club and for a staff member.
    qx3_club* club = db.club(0);
    club->favourite_staff[0] = st(6);
    club_add_disliked_staff(club, st(6), 0);
    EXPECT_EQ(club->favourite_staff[0], nullptr);
    EXPECT_EQ(club->disliked_staff[0], nullptr);
    club_add_disliked_staff(club, st(6), 0);
    EXPECT_EQ(club->disliked_staff[0], st(6));
    club_add_favourite_staff(club, st(9), 0);
    EXPECT_EQ(club->favourite_staff[0], st(9));
    staff_add_disliked_club(st(1), db.club(2), 0);
    EXPECT_EQ(of(1).disliked_club[0], db.club(2));
    staff_add_favourite_club(st(1), db.club(2), 0);
    EXPECT_EQ(of(1).disliked_club[0], nullptr);
    EXPECT_EQ(of(1).favourite_club[0], nullptr);
}

TEST_F(PreferencesTest, Exceptions) {
    // Nobody dislikes himself; he may like himself.
    staff_add_disliked_staff(st(0), st(0), 1);
    EXPECT_FALSE(staff_dislikes_staff(st(0), st(0)));
    staff_add_favourite_staff(st(0), st(0), 0);
    EXPECT_TRUE(staff_likes_staff(st(0), st(0)));
    // A club that counts him among its favourites cannot become his
    // favourite club; one that dislikes him cannot become his disliked club.
    qx3_club* club = db.club(1);
    club->favourite_staff[1] = st(2);
    staff_add_favourite_club(st(2), club, 1);
    EXPECT_FALSE(staff_likes_club(st(2), club));
    staff_add_disliked_club(st(2), club, 1);
    EXPECT_TRUE(staff_dislikes_club(st(2), club));
    club->disliked_staff[0] = st(3);
    staff_add_disliked_club(st(3), club, 1);
    EXPECT_FALSE(staff_dislikes_club(st(3), club));
    staff_add_favourite_club(st(3), club, 1);
    EXPECT_TRUE(staff_likes_club(st(3), club));
    // Null arguments or no record: nothing.
    st(4)->preferences = nullptr;
    staff_add_favourite_staff(st(4), st(5), 1);
    staff_add_favourite_staff(st(6), nullptr, 1);
    club_add_favourite_staff(nullptr, st(5), 1);
    for (qx3_staff* s : of(6).favourite_staff) EXPECT_EQ(s, nullptr);
}

TEST_F(PreferencesTest, FullListsAndReplacement) {
    for (int i = 0; i < 3; ++i) of(0).favourite_staff[i] = st(1 + i);
    // Already a favourite: nothing changes and nothing is drawn.
    EXPECT_EQ(draws([&] { staff_add_favourite_staff(st(0), st(2), 1); }), 0);
    // Full without the replace flag: nothing.
    EXPECT_EQ(draws([&] { staff_add_favourite_staff(st(0), st(9), 0); }), 0);
    EXPECT_FALSE(staff_likes_staff(st(9), st(0)));
    // With it the slot of random(3) takes him.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (int i = 0; i < 3; ++i) of(0).favourite_staff[i] = st(1 + i);
        seed_random(seed);
        const int slot = get_random(3);
        seed_random(seed);
        staff_add_favourite_staff(st(0), st(9), 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(of(0).favourite_staff[i], i == slot ? st(9) : st(1 + i)) << seed;
    }
    qx3_club* club = db.club(0);
    for (int i = 0; i < 3; ++i) club->disliked_staff[i] = st(1 + i);
    EXPECT_EQ(draws([&] { club_add_disliked_staff(club, st(10), 1); }), 1);
    EXPECT_TRUE(club_dislikes_staff(st(10), club));
}

TEST_F(PreferencesTest, RemovalsCountsAndCopies) {
    of(0).favourite_staff[0] = st(1);
    of(0).favourite_staff[2] = st(2);
    of(0).disliked_staff[1] = st(3);
    of(0).favourite_club[0] = db.club(1);
    of(0).favourite_club[2] = db.club(1);
    st(1)->club_contracted = db.club(2);
    st(2)->club_contracted = db.club(2);
    st(3)->club_contracted = db.club(2);
    EXPECT_EQ(count_favourite_staff_at_club(st(0), db.club(2)), 2);
    EXPECT_EQ(count_disliked_staff_at_club(st(0), db.club(2)), 1);
    EXPECT_EQ(count_favourite_staff_at_club(st(0), db.club(3)), 0);
    EXPECT_EQ(count_favourite_staff_at_club(st(0), nullptr), 0);
    qx3_staff* out[3] = {};
    int n = -1;
    staff_get_favourite_staff(st(0), out, &n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(out[0], st(1));
    EXPECT_EQ(out[1], st(2));
    staff_get_disliked_staff(st(0), out, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(out[0], st(3));
    st(5)->preferences = nullptr;
    n = -1;
    staff_get_favourite_staff(st(5), out, &n);
    EXPECT_EQ(n, 0);
    n = -1;
    staff_get_disliked_staff(nullptr, out, &n);
    EXPECT_EQ(n, 0);
    // The first slot that holds him is cleared; a club he does not like
    // changes nothing.
    staff_remove_favourite_club(st(0), db.club(1));
    EXPECT_EQ(of(0).favourite_club[0], nullptr);
    EXPECT_EQ(of(0).favourite_club[2], db.club(1));
    staff_remove_favourite_club(st(0), db.club(3));
    EXPECT_EQ(of(0).favourite_club[2], db.club(1));
    staff_remove_favourite_staff(st(0), st(2));
    EXPECT_EQ(of(0).favourite_staff[2], nullptr);
    staff_remove_disliked_staff(st(0), st(3));
    EXPECT_EQ(of(0).disliked_staff[1], nullptr);
}

// Each set slot is forgotten when its own draw is 0: random(loyalty + 15)
// for favourites, then random(35 - temperament) for dislikes; clubs stay.
TEST_F(PreferencesTest, FadingDrawsPerSlot) {
    struct Case {
        int loyalty, temperament;
    };
    const Case cases[] = {{20, 20}, {1, 1}, {10, 5}, {0, 25}};
    int forgotten = 0;
    for (const Case& c : cases) {
        st(0)->loyalty = static_cast<int8_t>(c.loyalty);
        st(0)->temperament = static_cast<int8_t>(c.temperament);
        // Outside 1-20 the bytes count as their nearest bound.
        const int fav_n = std::clamp(c.loyalty, 1, 20) + 15;
        const int dis_n = 35 - std::clamp(c.temperament, 1, 20);
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            of(0).favourite_staff[0] = st(1);
            of(0).favourite_staff[1] = nullptr;
            of(0).favourite_staff[2] = st(2);
            of(0).disliked_staff[1] = st(3);
            of(0).favourite_club[0] = db.club(1);
            seed_random(seed);
            const int f0 = get_random(fav_n), f2 = get_random(fav_n), d1 = get_random(dis_n);
            seed_random(seed);
            fade_staff_preferences(st(0));
            ASSERT_EQ(of(0).favourite_staff[0] == nullptr, f0 == 0) << seed;
            ASSERT_EQ(of(0).favourite_staff[2] == nullptr, f2 == 0) << seed;
            ASSERT_EQ(of(0).disliked_staff[1] == nullptr, d1 == 0) << seed;
            ASSERT_EQ(of(0).favourite_club[0], db.club(1));
            forgotten += (f0 == 0) + (f2 == 0) + (d1 == 0);
        }
    }
    EXPECT_GT(forgotten, 0);
    // A staff member without a record is left alone.
    st(0)->preferences = nullptr;
    EXPECT_EQ(draws([&] { fade_staff_preferences(st(0)); }), 0);
}

}  // namespace
