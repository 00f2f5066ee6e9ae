// The club screen's General Info view: the club's nation, status, finances,
// stadium, facilities, training ground and non-playing staff, the squad's
// figures, and for the manager's own club its finances by period.
#include "club_info_view.h"

#include "Database.h"
#include "Database_clubs.h"
#include "key_nation.h"
#include "well_known.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "club_screen_views.h"
#include "finance_manager.h"
#include "fonts.h"
#include "game_config.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "national_teams.h"
#include "scrman.h"
#include "squad_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int club_wealth_level(int32_t reputation, int64_t balance, bool national) {
    if (national) return 0;
    const int64_t r = reputation;
    if (balance > 5000 * r + 10000000) return 2;
    if (balance > 1000 * r + 5000000) return 1;
    if (balance < -(1500 * r + 2500000)) return -2;
    if (r < 5000 ? balance < -250 * r : balance < 3750000 - 1000 * r) return -1;
    return 0;
}

std::string club_facilities_text(int32_t capacity, int32_t seated, bool roof, bool heating) {
    if (capacity == 0) return "";
    const char* const partly[4] = {
        "<%ld - capacity> (<%ld - seated capacity> seated) with retractable roof and under-soil heating",
        "<%ld - capacity> (<%ld - seated capacity> seated) with retractable roof",
        "<%ld - capacity> (<%ld - seated capacity> seated) with under-soil heating",
        "<%ld - capacity> (<%ld - seated capacity> seated)"};
    const char* const standing[4] = {"<%ld - capacity> with retractable roof and under-soil heating",
                                     "<%ld - capacity> with retractable roof", "<%ld - capacity> with under-soil heating",
                                     "<%ld - capacity>"};
    const char* const all[4] = {"<%ld - capacity> all seater with retractable roof and under-soil heating",
                                "<%ld - capacity> all seater with retractable roof",
                                "<%ld - capacity> all seater with under-soil heating", "<%ld - capacity> (all seated)"};
    const int k = roof && heating ? 0 : roof ? 1 : heating ? 2 : 3;
    char text[300];
    if (seated < capacity && seated != 0)
        lang_sprintf(text, partly[k], static_cast<long>(capacity), static_cast<long>(seated));
    else if (seated == 0) lang_sprintf(text, standing[k], static_cast<long>(capacity));
    else lang_sprintf(text, all[k], static_cast<long>(capacity));
    return text;
}

const char* club_training_ground_text(int32_t training, int32_t reputation) {
    if (training > 15) return "Top facilities plus youth academy";
    const int32_t d = training < 2 ? 1 : training;
    const int32_t q = reputation / d;
    if (q <= 400) return "Good facilities";
    if (q <= 600) return "Adequate facilities";
    if (q <= 800) return "Need some investment";
    if (q <= 1000) return "Need major investment";
    return "Awful facilities";
}

std::string club_money_cell(int64_t amount) {
    char text[1000];
    if (amount < 0) {
        const int64_t magnitude = amount == INT64_MIN ? INT64_MAX : -amount;
        char inner[200];
        CASH::write_text(magnitude, inner, sizeof inner, 0x22);
        if (std::strlen(inner) >= 13) CASH::write_text(magnitude, inner, sizeof inner, 0x21);
        std::snprintf(text, sizeof text, "(%s)", inner);
        return text;
    }
    CASH::write_text(amount, text, sizeof text, 0x22);
    if (std::strlen(text) >= 16) CASH::write_text(amount, text, sizeof text, 0x21);
    return text;
}

int64_t club_period_income(const FINANCE_PERIOD& p) {
    return static_cast<int64_t>(p.players_sold) + p.gate_receipts + p.other_income + p.prize_money + p.season_tickets +
           p.interest_received + p.investments + p.tv_revenue + p.merchandising;
}
int64_t club_period_expenditure(const FINANCE_PERIOD& p) {
    return static_cast<int64_t>(p.players_bought) + p.other_expenditure + p.interest_paid + p.league_fines +
           p.ground_maintenance + p.wages + p.dividends + p.bonuses + p.signing_on_fees;
}

namespace {

SCREEN_MANAGER& sm() { return screen_manager(); }

void row_label(int16_t area, int32_t row, const char* templ, int16_t font = 3) {
    char text[300];
    lang_sprintf(text, templ, "");
    sm().add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 0, 0, 0, 1, font, colour_text, text, 0, 0, 0, area);
}
void row_value(int16_t area, int32_t row, const std::string& text, int32_t command = 0, ITEM_DATA data = 0,
               int32_t column = 1, uint16_t colour = colour_yellow, int16_t font = 2, int32_t flags = 1) {
    sm().add_item(command ? (GUIO_TEXT | GUIO_CLICKABLE) : GUIO_TEXT, 0, 0, 0, 0, column, row, 0, 0, 0, flags, font,
                  colour, text.c_str(), 0, command, data, area);
}
std::string tr(const char* templ) {
    char text[300];
    lang_sprintf(text, templ, "");
    return text;
}

// The club's stadium row.
std::string stadium_text(const qx3_club* club) {
    char text[400];
    const qx3_stadium* s = club->stadium;
    if (!s) return tr(is_national_team(club) ? "Various" : "Unknown<%s - COMMENT - stadium>");
    const qx3_city* city = s->city;
    if (club->own_stadium) {
        if (city) lang_sprintf(text, "{}<%s - stadium>{}, {}<%s - city>{}", s->name_gender, s->name_gender,
                               city->name_gender, city->name_gender, s->name, city->name);
        else std::snprintf(text, sizeof text, "%s", s->name);
        return text;
    }
    const qx3_club* owner = nullptr;
    for (int32_t i = 0; i < database.club_count && !owner; ++i) {
        const qx3_club* c = &database.clubs[i];
        if (c != club && c->stadium == s && c->own_stadium) owner = c;
    }
    if (owner) {
        const int8_t g = owner->short_name_gender;
        if (city)
            lang_sprintf(text,
                         "{}<%s - stadium>{}, {}<%s - city>{} (Ground owned by {}<%s - COMMENT - Club Name (eg. "
                         "Crystal Palace)>{})",
                         s->name_gender, s->name_gender, city->name_gender, city->name_gender, g, g, s->name,
                         city->name, owner->short_name);
        else
            lang_sprintf(text,
                         "{}<%s - stadium>{} (Ground owned by {}<%s - COMMENT - Club Name (eg. Crystal Palace)>{})",
                         s->name_gender, s->name_gender, g, g, s->name, owner->short_name);
        return text;
    }
    if (city) lang_sprintf(text, "{}<%s - stadium>{} (Rented Stadium), {}<%s - city>{}", s->name_gender,
                           s->name_gender, city->name_gender, city->name_gender, s->name, city->name);
    else lang_sprintf(text, "{}<%s - stadium>{} (Rented Stadium)", s->name_gender, s->name_gender, s->name);
    return text;
}

void draw_general_info(qx3_club* club, const CLUB_FINANCE& finance, int32_t top, int32_t bottom) {
    static const uint8_t widths[2] = {2, 5};
    const int16_t area = sm().add_area(110, top + 65, 780, top + 207, 2, widths, 6, nullptr, 1, 0, -1);
    const bool national = is_national_team(club);
    const bool selection = is_selection_team(club);
    // Row 0.
    if (national) {
        row_label(area, 0, "  Continent");
        const qx3_continent* c = club->nation ? club->nation->continent : nullptr;
        row_value(area, 0, c ? c->name : tr("Unknown<%s - COMMENT - continent>"));
    } else {
        row_label(area, 0, "  Nation");
        if (club->nation)
            row_value(area, 0, club->nation->name, LINK_KIND_CLUB, cs_data(get_national_team(club->nation)));
        else row_value(area, 0, tr("Unknown<%s - COMMENT - nation>"));
    }
    // Row 1.
    row_label(area, 1, "  Status<%s - COMMENT - club professional status>");
    if (!selection) {
        const char* status = club->professional_status == 1   ? "Professional"
                             : club->professional_status == 2 ? "Semi-Professional"
                             : club->professional_status == 3 ? "Amateur"
                                                              : "Unknown<%s - COMMENT - club professional status>";
        row_value(area, 1, tr(status));
    }
    // Row 2.
    row_label(area, 2, "  Finances");
    if (!selection) {
        static const char* const words[5] = {"Bankrupt", "Insecure<%s - COMMENT - finances>",
                                             "Ok<%s - COMMENT - finances>", "Secure", "Rich"};
        row_value(area, 2, tr(words[club_wealth_level(club->reputation, finance.get_balance(), national) + 2]));
    }
    // Rows 3-5.
    row_label(area, 3, "  Stadium");
    row_value(area, 3, stadium_text(club));
    row_label(area, 4, "  Facilities");
    if (club->stadium)
        row_value(area, 4, club_facilities_text(club->stadium->capacity, club->stadium->seating_capacity,
                                                club->stadium->covered != 0, club->stadium->under_soil_heating != 0));
    if (!national) {
        row_label(area, 5, "  Training Ground");
        row_value(area, 5, tr(club_training_ground_text(club->training, club->reputation)));
    }
    // Non-playing staff.
    static const uint8_t staff_widths[2] = {2, 3};
    const int visible = std::max(1, (bottom - top - 228) / std::max(1, get_font_height(3)));
    const int16_t list = sm().add_area(110, top + 212, 780, bottom, 2, staff_widths,
                                       static_cast<uint8_t>(std::min(visible, 255)), nullptr, 2, 0, -1);
    const std::string heading = tr("Non-Playing Staff");
    const int32_t x1 = 115 + get_text_width(3, heading.c_str());
    sm().add_item(GUIO_TEXT, 115, 0, x1, 0, 0, 0, 0, 0, 0, 1, 3, colour_orange, heading.c_str(), 0, 0, 0, list);
    sm().add_item(GUIO_TEXT, 115, 0, x1, 0, 0, 1, 0xC400, colour_orange, colour_orange, 0, 0, colour_orange, "", 0, 0,
                  0, list);
    qx3_staff* staff[21] = {};
    const int n = get_club_non_playing_staff(club, staff, 21);
    if (n <= 0) {
        row_value(list, 2, tr("  Unknown<%s - COMMENT - non-playing staff>"), 0, 0, 0, colour_text, 3);
    } else {
        std::qsort(staff, static_cast<size_t>(n), sizeof staff[0],
                   national ? compare_staff_by_nation_job : compare_staff_by_club_job);
        int32_t row = 2;
        for (int k = 0; k < n; ++k) {
            if (!staff[k] || (k > 0 && staff[k] == staff[k - 1])) continue;
            char name[200], text[220], job[200] = {};
            database.get_staff_name(staff[k], name, sizeof name, 1);
            std::snprintf(text, sizeof text, "  %s", name);
            row_value(list, row, text, LINK_KIND_STAFF, cs_data(staff[k]), 0, colour_text, 3);
            const char* job_name = get_job_name(national ? staff[k]->nation_job : staff[k]->club_job, 0, 1, nullptr);
            std::snprintf(job, sizeof job, "%s", job_name ? job_name : "");
            row_value(list, row, job);
            ++row;
        }
    }
    sm().set_area_scroll_row(list, static_cast<int32_t>(cs_param(CS_INFO_SCROLL_ROW)));
    cs_set(CS_INFO_LIST_AREA, list);
}

std::string person_with(const char* prefix_format, int32_t figure, const qx3_staff* p) {
    if (!p) return "";
    char name[200], text[300];
    database.get_staff_name(p, name, sizeof name, 1);
    std::snprintf(text, sizeof text, prefix_format, figure);
    return std::string(text) + name;
}

void draw_stats(qx3_club* club, int32_t top, int32_t bottom) {
    const int visible = std::max(1, (bottom - top - 65) / std::max(1, get_font_height(2)));
    const int16_t area =
        sm().add_area(110, top + 65, 780, bottom, 2, nullptr, static_cast<uint8_t>(std::min(visible, 255)), nullptr, 2,
                      0, -1);
    SQUAD_SUMMARY s;
    compute_squad_summary(club, &s);
    const bool national = is_national_team(club);
    char text[300];
    int32_t row = 0;
    auto line = [&](const char* l, const std::string& v, const qx3_staff* link = nullptr) {
        row_label(area, row, l);
        if (link) {
            // The figure and the name as one person link.
            row_value(area, row, v, LINK_KIND_STAFF, cs_data(link));
        } else {
            row_value(area, row, v);
        }
        ++row;
    };
    std::snprintf(text, sizeof text, "%d", s.players);
    line("  Number Of Players", text);
    std::snprintf(text, sizeof text, "%d", s.injured);
    line("  Number Of Players Injured", text);
    auto age = [&](float a) -> std::string {
        if (a == 0) return "";
        char t[40];
        std::snprintf(t, sizeof t, "%4.2f", a);
        return t;
    };
    line("  Average Age - First Team", age(s.average_selected_age));
    line("  Average Age - Squad", age(s.average_age));
    if (!national) {
        const bool weekly = game_config && game_config->has_option(OPT_WAGES_WEEKLY);
        const bool monthly = !weekly && game_config && game_config->has_option(OPT_WAGES_MONTHLY);
        const int64_t factor = weekly ? 1 : monthly ? 4 : 52;
        const int32_t flags = weekly || monthly ? 8 : 4;
        auto wage = [&](int64_t weekly_amount) {
            char t[100];
            CASH::write_text(weekly_amount * factor, t, sizeof t, flags);
            return std::string(t);
        };
        const char* suffix = weekly ? "(p/w)" : monthly ? "(p/m)" : "(p/a)";
        const std::string l1 = std::string("  Total Wage Bill - First Team ") + suffix;
        const std::string l2 = std::string("  Total Wage Bill - Squad ") + suffix;
        const std::string l3 = std::string("  Average Wage ") + suffix;
        const std::string l4 = std::string("  Highest Wage ") + suffix;
        const std::string l5 = std::string("  Lowest Wage ") + suffix;
        line(l1.c_str(), wage(s.selected_wages));
        line(l2.c_str(), wage(s.total_wages));
        line(l3.c_str(), wage(s.average_wage));
        auto paid = [&](const std::string& l, int64_t amount, const qx3_staff* p) {
            if (!p) {
                line(l.c_str(), "");
                return;
            }
            char name[200];
            database.get_staff_name(p, name, sizeof name, 1);
            line(l.c_str(), wage(amount) + " - " + name, p);
        };
        paid(l4, s.highest_wage, s.best_paid);
        paid(l5, s.lowest_wage, s.worst_paid);
    }
    line("  Oldest Player", person_with("%d - ", s.oldest ? s.oldest->year_of_birth : 0, s.oldest), s.oldest);
    line("  Youngest Player", person_with("%d - ", s.youngest ? s.youngest->year_of_birth : 0, s.youngest),
         s.youngest);
    if (national) {
        std::snprintf(text, sizeof text, "%d", s.total_caps);
        line("  Total Number Of Caps", text);
        line("  Highest Capped Player",
             person_with("%d - ", s.most_capped ? s.most_capped->int_apps : 0, s.most_capped), s.most_capped);
        line("  Lowest Capped Player",
             person_with("%d - ", s.least_capped ? s.least_capped->int_apps : 0, s.least_capped), s.least_capped);
    } else {
        if (s.most_valuable) {
            char money[100], name[200];
            CASH::write_text(s.most_valuable->estimated_value, money, sizeof money, 6);
            database.get_staff_name(s.most_valuable, name, sizeof name, 1);
            line("  Highest Valued Player", std::string(money) + " - " + name, s.most_valuable);
        } else {
            line("  Highest Valued Player", "");
        }
        std::snprintf(text, sizeof text, "%d", s.internationals);
        line("  Number Of Current International Players", text);
        std::snprintf(text, sizeof text, "%d", s.second_side_players);
        line("  Number Of Current Under 21 Players", text);
        std::snprintf(text, sizeof text, "%d", s.foreigners);
        line("  Number Of Foreign Players", text);
        if (club->nation && club->nation->group_membership == 2) {
            std::snprintf(text, sizeof text, "%d", s.non_eu_players);
            line("  Number Of Non-EU Players", text);
        }
    }
}

void draw_finance_table(const CLUB_FINANCE& finance, int page, int32_t top, int32_t bottom) {
    static const uint8_t widths[5] = {2, 1, 1, 1, 1};
    const int visible = std::max(1, (bottom - top - 81) / std::max(1, get_font_height(3)));
    const uint8_t rows = static_cast<uint8_t>(std::min(visible, 255));
    sm().add_area(110, top + 65, 780, bottom, 5, widths, rows, nullptr, 2, 0, -1);
    const int16_t area = sm().add_area(110, top + 65, 770, bottom, 5, widths, rows, nullptr, 1, 0, -1);
    const int32_t money_flags = 0x40;  // the display currency's symbol comes first: right-aligned figures
    row_value(area, 0, tr("  Item"), 0, 0, 0, colour_orange, 3);
    const char* const headings[4] = {"This Month", "Last Month", "This Year", "Last Year"};
    for (int k = 0; k < 4; ++k) row_value(area, 0, tr(headings[k]), 0, 0, k + 1, colour_orange, 2, money_flags);
    sm().add_item(GUIO_TEXT, 125, 0, 765, 0, 0, 1, 0xC400, colour_orange, colour_orange, 0, 0, colour_orange, "", 0, 0,
                  0, area);
    const FINANCE_PERIOD* periods[4] = {finance.get_this_month(), finance.get_last_month(), finance.get_this_year(),
                                        finance.get_last_year()};
    static const uint16_t green = pack_colour(0, 192, 0);
    if (page == 2) {
        row_label(area, 2, "  Income");
        row_label(area, 3, "  Expenditure");
        row_label(area, 5, "  Profit/(Loss)");
        for (int k = 0; k < 4; ++k) {
            const int64_t in = club_period_income(*periods[k]), out = club_period_expenditure(*periods[k]);
            row_value(area, 2, club_money_cell(in), 0, 0, k + 1, colour_yellow, 2, money_flags);
            row_value(area, 3, club_money_cell(out), 0, 0, k + 1, colour_yellow, 2, money_flags);
            const int64_t profit = CASH::from_display_value(CASH::get_display_value(in, 0x20) -
                                                            CASH::get_display_value(out, 0x20));
            row_value(area, 5, club_money_cell(profit), 0, 0, k + 1, profit < 0 ? colour_red : green, 2, money_flags);
        }
        row_label(area, 7, "  Balance<%s - COMMENT - bank balance>");
        const int64_t balance = finance.get_balance();
        row_value(area, 7, club_money_cell(balance), 0, 0, 1, balance < 0 ? colour_red : green, 2, money_flags);
        row_label(area, 8, "  Transfer Funds");
        const int64_t funds = finance.get_transfer_budget(nullptr, 0);
        if (funds < 0) {
            row_value(area, 8, tr("None available"), 0, 0, 1, colour_red, 2, money_flags);
        } else {
            char text[1000];
            CASH::write_text(funds, text, sizeof text, 6);
            if (std::strlen(text) >= 16) CASH::write_text(funds, text, sizeof text, 0x21);
            row_value(area, 8, text, 0, 0, 1, green, 2, money_flags);
        }
        return;
    }
    struct CATEGORY {
        const char* label;
        int64_t (*amount)(const FINANCE_PERIOD&);
    };
    static const CATEGORY income[9] = {
        {"  Gate Receipts", [](const FINANCE_PERIOD& p) -> int64_t { return p.gate_receipts; }},
        {"  Season Tickets", [](const FINANCE_PERIOD& p) -> int64_t { return p.season_tickets; }},
        {"  TV Revenue", [](const FINANCE_PERIOD& p) -> int64_t { return p.tv_revenue; }},
        {"  Merchandising", [](const FINANCE_PERIOD& p) -> int64_t { return p.merchandising; }},
        {"  Players Sold", [](const FINANCE_PERIOD& p) -> int64_t { return p.players_sold; }},
        {"  Prize Money", [](const FINANCE_PERIOD& p) -> int64_t { return p.prize_money; }},
        {"  Investments", [](const FINANCE_PERIOD& p) -> int64_t { return p.investments; }},
        {"  Interest<%s - COMMENT - cash>", [](const FINANCE_PERIOD& p) -> int64_t { return p.interest_received; }},
        {"  Other<%s - COMMENT - income>", [](const FINANCE_PERIOD& p) -> int64_t { return p.other_income; }},
    };
    static const CATEGORY expenditure[9] = {
        {"  Wages", [](const FINANCE_PERIOD& p) -> int64_t { return p.wages; }},
        {"  Bonuses", [](const FINANCE_PERIOD& p) -> int64_t { return p.bonuses; }},
        {"  Signing On Fees", [](const FINANCE_PERIOD& p) -> int64_t { return p.signing_on_fees; }},
        {"  Dividends", [](const FINANCE_PERIOD& p) -> int64_t { return p.dividends; }},
        {"  Players Bought", [](const FINANCE_PERIOD& p) -> int64_t { return p.players_bought; }},
        {"  Ground Maintenance", [](const FINANCE_PERIOD& p) -> int64_t { return p.ground_maintenance; }},
        {"  League Fines", [](const FINANCE_PERIOD& p) -> int64_t { return p.league_fines; }},
        {"  Interest<%s - COMMENT - cash>", [](const FINANCE_PERIOD& p) -> int64_t { return p.interest_paid; }},
        {"  Other<%s - COMMENT - expenditure>", [](const FINANCE_PERIOD& p) -> int64_t { return p.other_expenditure; }},
    };
    const CATEGORY* table = page == 4 ? income : expenditure;
    int64_t totals[4] = {};
    for (int c = 0; c < 9; ++c) {
        row_label(area, 2 + c, table[c].label);
        for (int k = 0; k < 4; ++k) {
            const int64_t amount = table[c].amount(*periods[k]);
            totals[k] += CASH::get_display_value(amount, 0x20);
            row_value(area, 2 + c, club_money_cell(amount), 0, 0, k + 1, colour_yellow, 2, money_flags);
        }
    }
    row_value(area, 12, tr(page == 4 ? "  Total<%s - COMMENT - income>" : "  Total<%s - COMMENT - expenditure>"), 0, 0,
              0, colour_light_cyan, 3);
    for (int k = 0; k < 4; ++k)
        row_value(area, 12, club_money_cell(CASH::from_display_value(totals[k])), 0, 0, k + 1, colour_light_cyan, 2,
                  money_flags);
}

}  // namespace

void draw_club_info_view(int32_t top, int32_t bottom) {
    qx3_club* club = cs_club();
    if (!club) return;
    const bool national = is_national_team(club);
    const bool own = cs_own_team() && !national;
    int page = static_cast<int>(cs_param(CS_INFO_PAGE) & 0x1F);
    if (!(page & 1) && !(page & 16) && !own) page = 1;
    if (page & 1) page = 1;
    else if (page & 16) page = 16;
    else if (page & 2) page = 2;
    else if (page & 4) page = 4;
    else if (page & 8) page = 8;
    else page = 1;
    static const CLUB_FINANCE no_record;
    const CLUB_FINANCE* found = finance_manager ? finance_manager->get_club_finance(club) : nullptr;
    const CLUB_FINANCE& finance = found ? *found : no_record;
    // The View pop-up.
    char text[200];
    lang_sprintf(text, "View");
    const int16_t button = sm().add_item(GUIO_CLICKABLE, 110, top, 235, top + 20, 0, 0, 48, colour_grey, colour_grey,
                                         12, 1, colour_text, text, 0, 0, 0, -1);
    const int16_t popup = sm().add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 304, colour_green, button);
    const struct {
        const char* text;
        int bit;
        bool own_only;
    } entries[] = {{" General Info", 1, false}, {" Stats", 16, false}, {" Finances", 2, true},
                   {" Income", 4, true},        {" Expenditure", 8, true}};
    char heading[200] = {};
    for (const auto& e : entries) {
        if (e.own_only && !own) continue;
        lang_sprintf(text, e.text);
        sm().add_item(GUIO_CLICKABLE | (page == e.bit ? GUIO_TICK : 0), 0, 0, 0, 0, 0, 0, 16, colour_green,
                      colour_yellow, 1, 1, colour_black, text, 0, 32, e.bit, popup);
        if (page == e.bit) std::snprintf(heading, sizeof heading, "%s", text);
    }
    sm().add_item(GUIO_TEXT, 110, top + 25, 780, top + 60, 0, 0, 2, 0, 0, 12, 3, colour_yellow, heading, 0, 0, 0, -1);
    switch (page) {
    case 1: draw_general_info(club, finance, top, bottom); break;
    case 16: draw_stats(club, top, bottom); break;
    default: draw_finance_table(finance, page, top, bottom); break;
    }
}
