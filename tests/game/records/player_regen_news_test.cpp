// The retirement and youth news: each text as its reader sees it, chosen by
// the item's arguments and the staff member's record when it is shown.
#include "player_regen.h"

#include "../news/news_world.h"
#include "Database_staff.h"
#include "comp_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using news_test::NewsWorld;

class RegenNews : public NewsWorld {
protected:
    qx3_staff* reader = nullptr;
    qx3_staff_non_player np;
    void SetUp() override {
        NewsWorld::SetUp();
        reader = hire(0, &chelsea());
    }
    // Quentin Kimber (staff 3) with the item's arguments from 4 on.
    NEWS_ITEM item(int32_t type, std::vector<int32_t> rest) {
        NEWS_ITEM i(type, 0);
        i.arguments[0] = 3;
        i.arguments[1] = 0;
        i.arguments[2] = 0;
        i.arguments[3] = -1;
        for (size_t k = 0; k < rest.size(); ++k) i.arguments[4 + k] = rest[k];
        return i;
    }
    std::string built(const NEWS_ITEM& i, int full, const qx3_staff* who = nullptr) {
        COMP_TEXT t;
        EXPECT_EQ(i.build_text(const_cast<qx3_staff*>(who ? who : reader), &t, full, 0), 1);
        return t.text ? t.text : "";
    }
};

TEST_F(RegenNews, TheDecisionToRetireReadsByKindJobAndReader) {
    qx3_staff& k = staff[3];
    struct CASE {
        const char* name;
        int kind;
        int club;  // argument 5
        bool non_player;
        int job, nation_job;
        bool other_reader;
        const char* text;
    } cases[] = {
        {"own, too old, player", 1, 3, false, JOB_PLAYER, 0, false,
         "Quentin Kimber has decided he is too old to play professional football.\n\nHe officially announces his "
         "decision to retire at the end of the season."},
        {"own, too old, player-manager", 1, 3, true, JOB_PLAYER_MANAGER, 0, false,
         "Quentin Kimber has decided he is too old to play professional football.\n\nHe officially announces his "
         "decision to retire from the playing staff at the end of the season, after which he will continue in his "
         "capacity as manager of the club."},
        {"other, too old, player-manager", 1, 3, true, JOB_PLAYER_MANAGER, 0, true,
         "Chelsea Quentin Kimber has decided he is too old to play professional football.\n\nHe officially "
         "announces his decision to retire from the playing staff at the end of the season, after which he will "
         "continue in his capacity as manager at the club."},
        {"other, too old, player-coach", 1, 3, true, JOB_PLAYER_COACH, 0, true,
         "Chelsea Quentin Kimber has decided he is too old to play professional football.\n\nHe officially "
         "announces his decision to retire from the playing staff at the end of the season, after which he will "
         "continue in his capacity as coach at the club."},
        {"other, too old, player with staff data", 1, 3, true, JOB_PLAYER, 0, true,
         "Quentin Kimber has decided he is too old to play professional football.\n\nHe officially announces his "
         "decision to retire from the playing staff at the end of the season.\n\nHe will be seeking a non-playing "
         "position in the near future."},
        {"no club, too old", 1, -1, false, JOB_PLAYER, 0, false,
         "Quentin Kimber has decided he is too old to play professional football.\n\nHe officially announces his "
         "decision to retire at the end of the season."},
        {"other, last season", 2, 3, false, JOB_PLAYER, 0, true,
         "Chelsea Quentin Kimber has decided that this will be his last season playing professional football."},
        {"own, last season", 2, 3, false, JOB_PLAYER, 0, false,
         "Quentin Kimber has decided that this will be his last season playing professional football."},
        {"own, no job", 32, 3, true, 0, 0, false,
         "Quentin Kimber has decided that he no longer wishes to work in football and will be to retiring at the end "
         "of the season."},
        {"other, no job", 32, 3, true, 0, 0, true,
         "Quentin Kimber has decided he no longer wants to work within the game.\n\nHe officially announces his "
         "decision to retire at the end of the season."},
    };
    qx3_staff* other = hire(1, &arsenal());
    for (const CASE& c : cases) {
        k.non_player = c.non_player ? &np : nullptr;
        k.club_job = static_cast<int8_t>(c.job);
        k.nation_job = static_cast<int8_t>(c.nation_job);
        k.club_contracted = c.club >= 0 ? &clubs[c.club] : nullptr;
        const NEWS_ITEM n = item(NEWS_RETIREMENT_DECISION, {c.kind, c.club});
        EXPECT_EQ(built(n, 1, c.other_reader ? other : reader), c.text) << c.name;
        EXPECT_EQ(built(n, 0), "Kimber announces decision to retire") << c.name;
    }
    // A staff member who gives up his national job names the side and job.
    k.non_player = &np;
    k.club_contracted = nullptr;
    k.club_job = 0;
    k.nation_contracted = &side(1);
    k.nation_job = JOB_MANAGER;
    EXPECT_EQ(built(item(NEWS_RETIREMENT_DECISION, {32, -1}), 1),
              "Quentin Kimber has decided to retire from his position as England manager.\n\nHe officially announces "
              "his decision to retire at the end of the season.");
}

TEST_F(RegenNews, TheRetirementReadsByKindAnnouncementCapsAndTheJobHeHasNow) {
    qx3_staff& k = staff[3];
    // Arguments 4-14: kind, announced, club, nation, job, caps, national
    // job, both data, age, non-player data, player data.
    struct CASE {
        const char* name;
        std::vector<int32_t> args;
        int job_now;
        bool club_now;
        const char* headline;
        const char* text;
    } cases[] = {
        {"injury, capped, no club", {8, 0, -1, 1, 11, 20, 0, 0, 33, 0, 1}, 16, false, "Kimber retires due to injury",
         "Former England International Quentin Kimber has been advised by his doctor to retire from playing "
         "professional football due to a recurring injury.\n\n"},
        {"injury, uncapped, a club now", {8, 0, 2, -1, 11, 0, 0, 0, 33, 0, 1}, 11, true, "Kimber retires due to injury",
         "Arsenal FC player Quentin Kimber has been advised by his doctor to retire from playing professional "
         "football due to a recurring injury.\n\n"},
        {"announced, uncapped player", {1, 1, 2, -1, 11, 0, 0, 0, 36, 0, 1}, 16, false, "Kimber retires",
         "Quentin Kimber retires from playing professional football."},
        {"announced, capped player at a club", {1, 1, 2, 1, 11, 30, 0, 0, 36, 0, 1}, 16, false, "Kimber retires",
         "Arsenal FC and England International Quentin Kimber retires from playing professional football."},
        {"announced, both data, no caps, no job now", {1, 1, 2, -1, 11, 0, 0, 1, 36, 1, 1}, 16, false,
         "Kimber retires",
         "Quentin Kimber retires from playing professional football.\n\nHe hopes to find a coaching position in the "
         "near future"},
        {"hardship at 30", {16, 0, 2, -1, 11, 0, 0, 0, 30, 0, 1}, 16, false, "Shock retirement of Kimber",
         "Quentin Kimber cannot support his family playing professional football.\n\nHe regretfully announces his "
         "decision to retire immediately."},
        {"hardship at 22", {16, 0, 2, -1, 11, 0, 0, 0, 22, 0, 1}, 16, false, "Shock retirement of Kimber",
         "Quentin Kimber cannot support himself playing professional football.\n\nHe regretfully announces his "
         "decision to retire immediately."},
        // A player-manager is a manager once retired: the test of his job
        // when the text is built sees job 5.
        {"unannounced capped player-manager", {1, 0, 2, 1, 12, 10, 0, 1, 36, 1, 1}, 5, true,
         "Shock retirement of Kimber",
         "England International Quentin Kimber has announced his immediate retirement from playing professional "
         "football."},
        {"unannounced capped player-coach still coaching", {1, 0, 2, 1, 15, 10, 0, 1, 36, 1, 1}, 15, true,
         "Shock retirement of Kimber",
         "England International Quentin Kimber has announced his immediate retirement from playing professional "
         "football.\n\nHe will continue in his position as Arsenal FC Coach."},
        {"unannounced capped, no club, player-coach", {1, 0, -1, 1, 15, 10, 0, 1, 36, 1, 1}, 15, false,
         "Shock retirement of Kimber",
         "Former International Quentin Kimber has announced his immediate retirement from playing professional "
         "football.\n\nHe will be looking for employment as a coach."},
        {"unannounced uncapped player", {1, 0, 2, -1, 11, 0, 0, 0, 36, 0, 1}, 16, false, "Shock retirement of Kimber",
         "Quentin Kimber has announced his immediate retirement from playing professional football."},
    };
    for (const CASE& c : cases) {
        k.club_job = static_cast<int8_t>(c.job_now);
        k.club_contracted = c.club_now ? &arsenal() : nullptr;
        const NEWS_ITEM n = item(NEWS_RETIREMENT, c.args);
        EXPECT_EQ(built(n, 0), c.headline) << c.name;
        EXPECT_EQ(built(n, 1), c.text) << c.name;
    }
}

TEST_F(RegenNews, AYoungstersPromotionNamesHisClubAndHisJudge) {
    // Arguments 4-13: club, age, academy, judge is assistant, judge's staff
    // id and name ids, potential and current verdicts.
    const NEWS_ITEM plain = item(NEWS_YOUTH_PROMOTION, {3, 17, 0, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(built(plain, 0), "Kimber promoted to reserve squad");
    EXPECT_EQ(built(plain, 1),
              "Quentin Kimber has been promoted from Chelsea youth setup to the reserve squad for your assessment.");
    staff[4].first_name = &first_names[1];
    staff[4].second_name = &second_names[1];
    struct CASE {
        int assistant, potential, current;
        const char* sentence;
    } cases[] = {
        {1, 2, 0,
         "\n\nYour assistant manager Horace Baxendale believes the player is a great prospect for the future who "
         "could make an immediate impact on the team."},
        {0, 1, 2,
         "\n\nCoach Horace Baxendale believes the player is a great prospect for the future who could make an impact "
         "on the team before too long."},
        {0, 1, 1,
         "\n\nCoach Horace Baxendale believes the player is a good prospect for the future who could soon be pushing "
         "for a first team place."},
        {1, 0, 2, "\n\nYour assistant manager Horace Baxendale believes the player to be a good prospect for the future."},
    };
    for (const CASE& c : cases) {
        const NEWS_ITEM n = item(NEWS_YOUTH_PROMOTION, {3, 17, 1, c.assistant, 4, 1, 1, -1, c.potential, c.current});
        EXPECT_EQ(built(n, 0), "Kimber promoted from youth academy");
        EXPECT_EQ(built(n, 1), std::string("Quentin Kimber has been promoted from Chelsea youth academy to the "
                                           "reserve squad for your assessment.") +
                                   c.sentence);
    }
}

}  // namespace
