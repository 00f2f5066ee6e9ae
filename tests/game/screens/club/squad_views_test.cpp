#include "squad_world.h"

#include "club_fixture_rows.h"
#include "club_screens.h"
#include "graphics.h"
#include "match_stats.h"
#include "menubar.h"
#include "scrman.h"
#include "squad_list_views.h"
#include "well_known.h"

#include <algorithm>
#include <memory>
#include <tuple>

using namespace squad_test;

namespace {

struct ITEM {
    std::string text;
    int32_t command;
    ITEM_DATA data;
    int32_t column, row;
    int16_t area;
    uint16_t colour, back;
    int16_t font;
    int32_t flags, text_flags, style;
    auto key() const { return std::tie(text, command, data, column, row, area, colour, back, font, flags, text_flags, style); }
    bool operator==(const ITEM& o) const { return key() == o.key(); }
};

// Humans who run the clubs in `runs` as the current screen's manager.
struct RunningHumans : FakeHumans {
    std::vector<const qx3_club*> runs;
    int is_team_human_controlled(const qx3_club* team, int, int, const qx3_staff*, int) const override {
        return std::find(runs.begin(), runs.end(), team) != runs.end();
    }
    int watching = 0;
    int is_watching_fixture(const FIXTURE*, const qx3_staff*) const override { return watching; }
};

class SquadViewTest : public SquadWorld {
protected:
    RunningHumans running;
    qx3_staff* boss = &staff[STAFF - 1];

    void SetUp() override {
        SquadWorld::SetUp();
        human_manager = &running;
        boss->classification = 1;
        sm->current_view().manager = boss;
        display()->reset(1);
    }
    void TearDown() override {
        MATCH_STATS::check_match_id_hook = nullptr;
        SquadWorld::TearDown();
    }
    DISPLAY* display() { return sm->current_display(); }
    // The current manager runs the club (or side).
    void run(qx3_club& club) {
        club.manager = boss;
        running.runs.push_back(&club);
    }
    std::vector<ITEM> items() {
        std::vector<ITEM> out;
        DISPLAY* d = display();
        for (int16_t i = 0; i < d->item_count; ++i) {
            const GUIO& g = d->items[i];
            out.push_back({g.text, g.command_id, g.data, g.column, g.value, g.area, g.text_colour, g.back_colour_1,
                           g.font, g.flags, g.text_flags, g.style});
        }
        return out;
    }
    // Draws the club's list as the club screen does: built, then drawn.
    int16_t draw(qx3_club& club, const SQUAD_VIEW_STATE& st, int mode = 1, uint32_t filter = SQUAD_FILTER_CLUB_SCREEN) {
        display()->reset(1);
        LLIST list;
        build_squad_list(&club, 0, static_cast<uint32_t>(st.sort_flags), 1, st.stats_scope, st.stats_id,
                         st.attribute_id, filter, &list, nullptr, nullptr, 0, nullptr, 0);
        SQUAD_LIST_VIEW v;
        v.club = &club;
        v.mode = mode;
        v.top = mode == 1 ? 235 : 210;
        v.bottom = mode == 1 ? 510 : 495;
        v.players = entries(list);
        v.mode_cell = [](int16_t area, int32_t column, int32_t row, qx3_staff*) {
            screen_manager().current_display()->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 0, 0, 0, 12, 2, 0, "#",
                                                         0, 0, 0, area);
        };
        return draw_squad_list_view(v, st);
    }
    // Header texts by column: the framed buttons with a command.
    std::map<int32_t, std::pair<std::string, ITEM_DATA>> headers() {
        std::map<int32_t, std::pair<std::string, ITEM_DATA>> out;
        for (const ITEM& i : items())
            if (i.style == 0x1021 && i.command != 0) out[i.column] = {i.text, i.data};
        return out;
    }
    std::vector<ITEM> in_area(int16_t area) {
        std::vector<ITEM> out;
        for (const ITEM& i : items())
            if (i.area == area) out.push_back(i);
        return out;
    }
    const ITEM* find(const std::string& text) {
        static std::vector<ITEM> kept;
        kept = items();
        for (const ITEM& i : kept)
            if (i.text == text) return &i;
        return nullptr;
    }
    static SQUAD_VIEW_STATE state(int32_t view, int32_t sort = 8) {
        SQUAD_VIEW_STATE st;
        st.view_flags = view;
        st.sort_flags = sort;
        return st;
    }
};

using HEADERS = std::vector<std::tuple<int32_t, const char*, ITEM_DATA>>;

TEST_F(SquadViewTest, HeadersOfEveryView) {
    add(rovers(), "Al", "Ames");
    const struct {
        const char* what;
        int32_t view;
        bool national;
        int mode;
        HEADERS expected;
    } cases[] = {
        {"contract", 2 | 64, false, 1,
         {{0, "Sqn", 0x20}, {1, "Inf", 2}, {2, "   Name", 4}, {3, "   Squad Status", 16}, {4, "   Basic Wage", 0x20000},
          {5, "   Contract Expiry", 0x40000}, {6, "   Releases", 0x2000000}, {12, "Value", 0x80000}}},
        {"contract of a national side", 2 | 64, true, 1,
         {{0, "Sqn", 0x20}, {1, "Inf", 2}, {2, "   Name", 4}, {3, "   Club", 16}, {4, "   Basic Wage", 0x20000},
          {5, "   Contract Expiry", 0x40000}, {12, "Value", 0x80000}}},
        {"selection, European squad mode", 4096 | 64, false, 2,
         {{0, "Eur", 0x40}, {1, "Inf", 2}, {2, "   Name", 4}, {3, "   Position", 8}, {4, "Form", 0x80},
          {5, "Morale", 0x100}, {6, "Cond.", 0x200}, {7, "Apps", 0x10000000}, {8, "Av R", 0x800000},
          {12, "Value", 0x80000}}},
        {"stats", 4 | 64, false, 1,
         {{0, "Sqn", 0x20}, {1, "Inf", 2}, {2, "   Name", 4}, {3, "Apps", 1}, {4, "Gls", 2}, {5, "Asts", 5},
          {6, "MoM", 12}, {7, "Pass %", 13}, {8, "Tck", 14}, {9, "Drb", 15}, {10, "Sh Tar", 16}, {11, "Av R", 17},
          {12, "Value", 0x80000}}},
        {"more stats", 8 | 64, false, 1,
         {{0, "Sqn", 0x20}, {1, "Inf", 2}, {2, "   Name", 4}, {3, "Con", 3}, {4, "Pens", 4}, {5, "Yel", 10},
          {6, "Red", 11}, {7, "Won", 8}, {8, "Lost", 9}, {9, "Tgls", 6}, {10, "Tcon", 7}, {11, "Av R", 17},
          {12, "Value", 0x80000}}},
        {"other", 32 | 64, false, 1,
         {{0, "Sqn", 0x20}, {1, "Inf", 2}, {2, "   Name", 4}, {3, "Nat.", 0x1000}, {4, "Age", 0x4000},
          {5, "Caps", 0x8000}, {6, "Goals", 0x10000}, {7, "Form", 0x80}, {8, "Morale", 0x100}, {9, "Cond.", 0x200},
          {12, "Value", 0x80000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.national) add(senior(0), "Na", "Tional");
        draw(c.national ? senior(0) : rovers(), state(c.view), c.mode);
        const auto shown = headers();
        ASSERT_EQ(shown.size(), c.expected.size());
        for (const auto& [column, text, data] : c.expected) {
            ASSERT_TRUE(shown.count(column)) << column;
            EXPECT_EQ(shown.at(column).first, text);
            EXPECT_EQ(shown.at(column).second, data);
        }
    }
}

TEST_F(SquadViewTest, AttributeColumnsFollowTheShortNamesOfTheGroup) {
    add(rovers(), "Al", "Ames");
    const struct {
        int32_t group;
        std::vector<int> ids;
    } groups[] = {
        {64, {1, 3, 5, 15, 17, 21, 26, 27, 30}},  {128, {2, 4, 6, 9, 10, 16, 24, 29, 31}},
        {256, {1, 3, 14, 17, 21, 22, 23, 24, 27}}, {512, {1, 15, 17, 19, 21, 23, 26, 27, 28}},
        {1024, {7, 8, 11, 13, 20, 22, 25, 12, 18}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        draw(rovers(), state(16 | g.group));
        std::vector<int> ids;
        std::vector<std::string> names;
        for (const auto& [column, h] : headers())
            if (column >= 3 && column <= 11) {
                ids.push_back(static_cast<int>(h.second));
                names.push_back(h.first);
            }
        std::vector<int> sorted_ids = ids;
        std::sort(sorted_ids.begin(), sorted_ids.end());
        std::vector<int> expected = g.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted_ids, expected);
        for (size_t k = 0; k + 1 < names.size(); ++k)
            EXPECT_LE(compare_text(names[k].c_str(), names[k + 1].c_str(), 1, 0), 0) << names[k];
        // Every attribute header sorts by its attribute.
        for (const ITEM& i : items()) {
            if (i.style == 0x1021 && i.column >= 3 && i.column <= 11) {
                EXPECT_EQ(i.command, 8);
            }
        }
    }
}

TEST_F(SquadViewTest, StatusCellsByCode) {
    qx3_staff* p = add(rovers(), "Al", "Ames");
    qx3_staff* n = add(senior(0), "Na", "Tional");
    const struct {
        const char* what;
        std::function<void(FACTS&, STAFF_CONTRACT&)> setup;
        const char* text;
        uint16_t* back;
        uint16_t* fore;
        int32_t club_command, national_command;
    } cases[] = {
        {"work permit", [](FACTS& f, STAFF_CONTRACT&) { f.permit = true; }, "Wpm", &colour_navy, &colour_text, 2011, 2016},
        {"injured", [](FACTS& f, STAFF_CONTRACT&) { f.injury = 2; }, "Inj", &colour_dark_red, &colour_text, 2008, 2013},
        {"recovering", [](FACTS& f, STAFF_CONTRACT&) { f.injury = 1; }, "Inj", &colour_brown, &colour_text, 2008, 2013},
        {"tired", [](FACTS& f, STAFF_CONTRACT&) { f.condition = 50; }, "Tir ", &colour_brown, &colour_text, 2008, 2008},
        {"scouted", [](FACTS& f, STAFF_CONTRACT&) { f.scouted = true; }, "Sct", &colour_navy, &colour_text, 2011, 2016},
        {"rolling", [](FACTS&, STAFF_CONTRACT& c) { c.type_and_flags = CONTRACT_TYPE_ROLLING; }, "Ctr",
         &colour_dark_grey, &colour_yellow, 2010, 0},
        {"listed", [](FACTS&, STAFF_CONTRACT& c) { c.transfer_flags = CONTRACT_TRANSFER_LISTED; }, "Lst",
         &colour_dark_grey, &colour_yellow, 2011, 0},
        {"no squad status", [](FACTS&, STAFF_CONTRACT& c) { c.status = 0; }, "Fut ", &colour_dark_grey, &colour_yellow,
         2011, 0},
    };
    const int32_t view = 32 | 64;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        facts = WORLD_FACTS{};
        STAFF_CONTRACT& k = contracts.club[p];
        const STAFF_CONTRACT kept = k;
        c.setup(facts[p], k);
        c.setup(facts[n], contracts.club[n]);
        const int16_t club_area = draw(rovers(), state(view));
        const ITEM* cell = nullptr;
        const std::vector<ITEM> list = in_area(club_area);
        for (const ITEM& i : list)
            if (i.column == 1 && i.row == 0) cell = &i;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(cell->back, *c.back);
        EXPECT_EQ(cell->colour, *c.fore);
        EXPECT_EQ(cell->command, c.club_command);
        EXPECT_EQ(cell->data, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)));
        EXPECT_EQ(cell->style, 0x30);
        k = kept;
        if (!c.national_command) continue;
        const int16_t side_area = draw(senior(0), state(view));
        const std::vector<ITEM> side_list = in_area(side_area);
        const ITEM* side_cell = nullptr;
        for (const ITEM& i : side_list)
            if (i.column == 1 && i.row == 0) side_cell = &i;
        ASSERT_NE(side_cell, nullptr);
        EXPECT_EQ(side_cell->command, c.national_command);
    }
    // Absent without leave and nothing to show leave the cell empty.
    facts = WORLD_FACTS{};
    facts[p].awol = true;
    const int16_t area = draw(rovers(), state(view));
    for (const ITEM& i : in_area(area)) EXPECT_FALSE(i.column == 1 && i.row == 0) << i.text;
    // International duty: the duty text, a link to the side he is away with.
    facts[p].awol = false;
    facts[p].duty = true;
    const int16_t duty_area = draw(rovers(), state(view));
    bool found = false;
    for (const ITEM& i : in_area(duty_area))
        if (i.column == 1 && i.row == 0) {
            found = true;
            EXPECT_EQ(i.text, "Eng");
            EXPECT_EQ(i.command, LINK_KIND_CLUB);
            EXPECT_EQ(i.data, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(&senior(0))));
        }
    EXPECT_TRUE(found);
}

TEST_F(SquadViewTest, NameColoursAndCommands) {
    add(rovers(), "Pl", "Ain");
    qx3_staff* trial = add(rovers(), "Tr", "Ial");
    contracts.club[trial].type_and_flags = CONTRACT_TYPE_TRIAL;
    qx3_staff* loaned = add(rovers(), "Lo", "Aned");
    contracts.national[loaned] = STAFF_CONTRACT{};
    qx3_staff* capped = add(rovers(), "Ca", "Pped");
    capped->nation_contracted = &senior(1);
    place(rovers(), &fillers[0]);
    fillers[0].first_name = &first_names[used];
    fillers[0].second_name = &second_names[used];
    std::snprintf(first_names[used].name, sizeof first_names[used].name, "Ge");
    std::snprintf(second_names[used].name, sizeof second_names[used].name, "Nerated");
    run(senior(1));
    const SQUAD_VIEW_STATE st = state(32 | 64, 4);
    draw(rovers(), st);
    const struct {
        const char* name;
        uint16_t* colour;
        int32_t command;
    } club_rows[] = {
        {"Pl Ain", &colour_text, 2007}, {"Tr Ial", &colour_cyan, 2007},   {"Lo Aned", &colour_cyan, 2007},
        {"Ca Pped", &colour_yellow, 2007}, {"Ge Nerated", &colour_grey, 2007},
    };
    for (const auto& r : club_rows) {
        SCOPED_TRACE(r.name);
        const ITEM* i = find(r.name);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->colour, *r.colour);
        EXPECT_EQ(i->command, r.command);
        EXPECT_EQ(i->font, 2);
        EXPECT_EQ(i->text_flags, 1);
    }
    // A national side's names use 2012; a player of a club the manager runs is yellow.
    qx3_staff* own = add(senior(0), "Ow", "Nclub");
    own->club_contracted = &athletic();
    qx3_staff* other = add(senior(0), "Ot", "Her");
    other->club_contracted = &rovers();
    place(senior(0), &fillers[1]);
    fillers[1].first_name = &first_names[0];
    fillers[1].second_name = &second_names[1];
    run(athletic());
    draw(senior(0), st);
    const ITEM* i = find("Ow Nclub");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->colour, colour_yellow);
    EXPECT_EQ(i->command, 2012);
    i = find("Ot Her");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->colour, colour_text);
    EXPECT_EQ(i->command, 2012);
    i = find("Pl Ial");  // the generated player, named with borrowed names
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->colour, colour_grey);
    EXPECT_EQ(i->command, 2012);
    // The Traditional view names in the short form, font 3.
    draw(rovers(), state(1 | 64, 4));
    i = find("Ain, P");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->font, 3);
}

TEST_F(SquadViewTest, TraditionalRowsHoldTwoPlayersAndTheSortCell) {
    qx3_staff* a = add(rovers(), "Al", "Ames");
    add(rovers(), "Bo", "Bell");
    add(rovers(), "Cy", "Cole");
    a->estimated_value = 0;
    const int16_t area = draw(rovers(), state(1 | 64, 0x4000));
    std::map<std::pair<int32_t, int32_t>, std::string> cells;
    for (const ITEM& i : in_area(area)) cells[{i.column, i.row}] = i.text;
    EXPECT_EQ(cells[std::make_pair(2, 0)], "Ames, A");
    EXPECT_EQ(cells[std::make_pair(6, 0)], "Bell, B");
    EXPECT_EQ(cells[std::make_pair(2, 1)], "Cole, C");
    EXPECT_EQ(cells.count({6, 1}), 0u);
    EXPECT_EQ(cells.count({4, 1}), 0u);
    EXPECT_EQ(cells[std::make_pair(3, 0)], "25");  // the age, by the sort key
    EXPECT_EQ(cells[std::make_pair(0, 0)], "#");    // the host's mode cell
    const ITEM* caption = find("Age");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->font, 3);
    EXPECT_EQ(caption->colour, colour_yellow);

    // Value: "Free" without a value, plain text unless the manager runs the club.
    draw(rovers(), state(1 | 64, 0x80000));
    const ITEM* free = find("Free");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->command, 0);
    run(rovers());
    draw(rovers(), state(1 | 64, 0x80000));
    free = find("Free");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->command, SQUAD_COMMAND_TRANSFER_STATUS);
    // A generated player's form is "-" and his value never a button.
    place(rovers(), &fillers[0]);
    fillers[0].first_name = &first_names[0];
    fillers[0].second_name = &second_names[1];
    fillers[0].club_contracted = &rovers();
    fillers[0].estimated_value = 5000;
    const int16_t form_area = draw(rovers(), state(1 | 64, 0x80));
    bool dash = false;
    for (const ITEM& i : in_area(form_area)) dash = dash || i.text == "-";
    EXPECT_TRUE(dash);
    const int16_t value_area = draw(rovers(), state(32 | 64, 4));
    for (const ITEM& i : in_area(value_area))
        if (i.column == 12 && i.data == static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(&fillers[0]))) {
            EXPECT_EQ(i.command, 0);
        }
}

TEST_F(SquadViewTest, CaptionsOfTheMenus) {
    add(rovers(), "Al", "Ames");
    const struct {
        SQUAD_VIEW_STATE st;
        const char* caption;
    } cases[] = {
        {state(1 | 64, 8), "Position(s)"},
        {state(1 | 64, 0x80000), "Value"},
        {state(2 | 64), "Contract Info"},
        {state(4096 | 64), "Selection Info"},
        {state(32 | 64), "Other Info"},
        {[] {
             SQUAD_VIEW_STATE s = state(4 | 64);
             s.stats_scope = 2;
             return s;
         }(),
         "League Stats"},
        {state(16 | 128), "Mental Attributes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        draw(rovers(), c.st);
        bool found = false;
        for (const ITEM& k : items())
            if (k.area == -1 && k.font == 3 && k.colour == colour_yellow && k.text == c.caption) found = true;
        EXPECT_TRUE(found);
    }
    // The chosen entry of each menu carries the tick.
    draw(rovers(), state(1 | 64, 0x20));
    std::vector<std::pair<int32_t, ITEM_DATA>> ticked;
    for (const ITEM& k : items())
        if (k.flags & GUIO_TICK) ticked.emplace_back(k.command, k.data);
    EXPECT_EQ(ticked, (std::vector<std::pair<int32_t, ITEM_DATA>>{{1, 1}, {6, 0x20}}));
}

TEST_F(SquadViewTest, CommandsChangeTheViewState) {
    SQUAD_VIEW_STATE st;
    EXPECT_EQ(st.view_flags, 65);
    EXPECT_EQ(st.sort_flags, 8);
    EXPECT_EQ(st.stats_scope, 6);
    const int32_t R = static_cast<int32_t>(SQUAD_SORT_REVERSE);
    const struct {
        int32_t command;
        ITEM_DATA data;
        int32_t result, view, sort, scope, stats, attribute;
    } steps[] = {
        {1, 16, -11, 16 | 64, 8, 6, 255, 255},           // Attributes
        {1, 256, -11, 16 | 256, 8, 6, 255, 255},         // Goalkeeping group
        {1, 4, -11, 4 | 256, 8, 6, 255, 255},            // Stats keeps the group
        {1, 4, 0, 4 | 256, 8, 6, 255, 255},              // already in force
        {2, 3, -11, 4 | 256, 8, 3, 255, 255},            // Cup scope
        {2, 3, 0, 4 | 256, 8, 3, 255, 255},
        {6, 0x4000, -11, 4 | 256, 0x4000, 3, 255, 255},  // sort by age
        {6, 0x4000, -11, 4 | 256, 0x4000 | R, 3, 255, 255},
        {6, 0x4000, -11, 4 | 256, 0x4000, 3, 255, 255},
        {7, 2, -11, 4 | 256, 0x400, 3, 2, 255},          // a statistics column
        {7, 2, -11, 4 | 256, 0x400 | R, 3, 2, 255},
        {7, 5, -11, 4 | 256, 0x400, 3, 5, 255},          // another column: not reversed
        {8, 14, -11, 4 | 256, 0x800, 3, 5, 14},
        {8, 14, -11, 4 | 256, 0x800 | R, 3, 5, 14},
        {8, 14, -11, 4 | 256, 0x800, 3, 5, 14},
        {1, 16, -11, 16 | 256, 0x800, 3, 5, 14},         // back to the same group
        {99, 1, 0, 16 | 256, 0x800, 3, 5, 14},           // not a list command
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.command << "/" << s.data);
        EXPECT_EQ(handle_squad_list_command(s.command, s.data, st), s.result);
        EXPECT_EQ(st.view_flags, s.view);
        EXPECT_EQ(st.sort_flags, s.sort);
        EXPECT_EQ(st.stats_scope, s.scope);
        EXPECT_EQ(st.stats_id, s.stats);
        EXPECT_EQ(st.attribute_id, s.attribute);
    }
    qx3_staff* p = add(rovers(), "Al", "Ames");
    EXPECT_EQ(handle_squad_list_command(13, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)), st), -4);
}

TEST_F(SquadViewTest, ADrawRunTwiceChangesNothing) {
    qx3_staff* a = add(rovers(), "Al", "Ames");
    add(rovers(), "Bo", "Bell", 2);
    add(rovers(), "Cy", "Cole", 1);
    place(rovers(), &fillers[0]);
    facts[a].injury = 1;
    contracts.club[a].release_clauses[0] = 1;
    std::vector<qx3_staff*> squad(std::begin(rovers().squad), std::end(rovers().squad));
    const auto kept_contracts = contracts.club.size();
    for (int32_t view : {1, 2, 4096, 4, 8, 16, 32}) {
        SCOPED_TRACE(view);
        const SQUAD_VIEW_STATE st = state(view | 64, view == 1 ? 0x20000 : 8);
        draw(rovers(), st);
        const std::vector<ITEM> first = items();
        draw(rovers(), st);
        EXPECT_EQ(items(), first);
        EXPECT_EQ(std::vector<qx3_staff*>(std::begin(rovers().squad), std::end(rovers().squad)), squad);
        EXPECT_EQ(contracts.club.size(), kept_contracts);
    }
}

TEST_F(SquadViewTest, TheClubScreenDrawsTheSquadUnderTheManagersSettings) {
    add(rovers(), "Al", "Ames");
    add(rovers(), "Bo", "Bell");
    run(rovers());
    boss->club_contracted = &rovers();
    open_club_screen(&rovers(), 0, 0, 0, 0);
    SCREEN* screen = sm->current_screen();
    ASSERT_NE(screen, nullptr);
    testing::internal::CaptureStderr();
    screen->build();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(find("Ames, A"), nullptr);
    // A click on the Contract entry (the club screen's mode command 7)
    // changes the view, and its drawing the manager's settings.
    int16_t entry = -1;
    DISPLAY* d = display();
    for (int16_t k = 0; k < d->item_count; ++k)
        if (d->items[k].command_id == 7 && d->items[k].data == SQUAD_VIEW_CONTRACT) entry = k;
    ASSERT_GE(entry, 0);
    EXPECT_EQ(screen->answer(entry), -11);
    display()->reset(1);
    testing::internal::CaptureStderr();
    screen->build();
    testing::internal::GetCapturedStderr();
    CLUB_SCREEN_SETTINGS* settings = running.get_club_screen_settings(boss);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->view_flags, 2 | 64);
}

// ---- Fixture rows and record pages ----

class FixtureRowTest : public SquadViewTest {
protected:
    FIXTURE fixture(qx3_club& home, qx3_club& away, int hg, int ag) {
        FIXTURE f;
        f.comp = &comps[0];
        f.comp_id = 0;
        f.home = &home;
        f.away = &away;
        f.home_id = home.id;
        f.away_id = away.id;
        f.set_date(DATE::from_day_month_year(14, 9, 2000));
        f.home_goals = static_cast<uint8_t>(hg);
        f.away_goals = static_cast<uint8_t>(ag);
        f.aux_id = 17;
        return f;
    }
    std::map<int32_t, ITEM> row_cells(int16_t area) {
        std::map<int32_t, ITEM> out;
        for (const ITEM& i : in_area(area)) out.emplace(i.column, i);
        return out;
    }
    int16_t list() { return display()->add_area(110, 200, 780, 500, 6, nullptr, 10, nullptr, 2, 0, -1); }
};

TEST_F(FixtureRowTest, ResultsShowTheClubsGoalsFirst) {
    std::snprintf(comps[0].short_name, sizeof comps[0].short_name, "Premier");
    athletic().nation = &nations[1];
    const struct {
        const char* what;
        bool club_home;
        int hg, ag, aet_h, aet_a;
        const char* shown;
        int result;
    } cases[] = {
        {"an away win by three goals to one", false, 1, 3, 255, 255, "3:1", 1},
        {"a home defeat", true, 0, 2, 255, 255, "0:2", 1},
        {"the score after extra time", true, 1, 1, 3, 2, "3:2", 1},
        {"postponed", true, 0xFE, 0xFE, 255, 255, "P:P", 1},
        {"abandoned", false, 0xFD, 0xFD, 255, 255, "A:A", 1},
        {"still to play", true, 255, 255, 255, 255, "---", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display()->reset(1);
        const int16_t area = list();
        FIXTURE f = c.club_home ? fixture(rovers(), athletic(), c.hg, c.ag) : fixture(athletic(), rovers(), c.hg, c.ag);
        f.home_goals_aet = static_cast<uint8_t>(c.aet_h);
        f.away_goals_aet = static_cast<uint8_t>(c.aet_a);
        testing::internal::CaptureStderr();
        EXPECT_EQ(draw_fixture_row(&rovers(), &f, area, 0, 5), c.result);
        testing::internal::GetCapturedStderr();
        auto cells = row_cells(area);
        ASSERT_TRUE(cells.count(5));
        EXPECT_EQ(cells[5].text, c.shown);
        EXPECT_EQ(cells[5].back, colour_dark_purple);
        EXPECT_EQ(cells[1].text, "  Athletic");
        EXPECT_EQ(cells[1].command, LINK_KIND_CLUB);
        EXPECT_EQ(cells[1].colour, colour_text);
        EXPECT_EQ(cells[2].text, "FRA");
        EXPECT_EQ(cells[2].data, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(&senior(1))));
        EXPECT_EQ(cells[3].text, c.club_home ? "H" : "A");
        EXPECT_EQ(cells[3].colour, colour_light_cyan);
        // Without a competition object in play the date is plain text.
        EXPECT_EQ(cells[0].command, 0);
        EXPECT_EQ(cells[0].back, colour_navy);
        if (c.result == 0) EXPECT_EQ(cells[5].command, LINK_KIND_WATCH_FIXTURE);
        else EXPECT_EQ(cells[5].command, 0);
    }
}

TEST_F(FixtureRowTest, ReportLinksWatchedFixturesAndHumanOpponents) {
    MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int16_t, int16_t) { return id == 17; };
    display()->reset(1);
    int16_t area = list();
    FIXTURE f = fixture(rovers(), athletic(), 2, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(draw_fixture_row(&rovers(), &f, area, 0, 0), 1);
    auto cells = row_cells(area);
    EXPECT_EQ(cells[5].text, "2:0");
    EXPECT_EQ(cells[5].command, LINK_KIND_MATCH_REPORT);
    EXPECT_EQ(cells[5].data, 17);
    // Same nation: no nation cell.
    EXPECT_EQ(cells.count(2), 0u);
    // A postponed match has no report link; the watched coming match shows "view".
    display()->reset(1);
    area = list();
    f = fixture(rovers(), athletic(), 0xFE, 0xFE);
    draw_fixture_row(&rovers(), &f, area, 0, 0);
    EXPECT_EQ(row_cells(area)[5].command, 0);
    running.watching = 1;
    run(athletic());
    display()->reset(1);
    area = list();
    f = fixture(athletic(), rovers(), 255, 255);
    EXPECT_EQ(draw_fixture_row(&rovers(), &f, area, 0, 0), 0);
    testing::internal::GetCapturedStderr();
    cells = row_cells(area);
    EXPECT_EQ(cells[5].text, "view");
    EXPECT_EQ(cells[1].colour, colour_yellow);
    EXPECT_EQ(cells[3].text, "A");
}

TEST_F(FixtureRowTest, RecordPages) {
    const struct {
        int32_t type, page, slot;
    } cases[] = {{1, 4, 7},   {2, 4, 7},   {3, 5, 10},  {6, 5, 10},  {7, 6, 13},  {11, 6, 13}, {12, 7, 16},
                 {15, 7, 16}, {16, 8, 19}, {27, 8, 19}, {32, 8, 19}, {28, 9, 22}, {31, 9, 22}};
    for (const auto& c : cases) {
        int32_t slot = -1;
        EXPECT_EQ(get_club_record_page(c.type, &slot), c.page) << c.type;
        EXPECT_EQ(slot, c.slot) << c.type;
    }
    for (int32_t bad : {0, 33, -1}) {
        int32_t slot = 99;
        testing::internal::CaptureStderr();
        EXPECT_EQ(get_club_record_page(bad, &slot), 4);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
        EXPECT_EQ(slot, 99);
    }
}

}  // namespace
