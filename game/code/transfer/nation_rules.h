#pragma once
// The transfer rules of each key nation and of Europe: one class per rules
// index, each fixing its windows, limits and flag from one row of data and
// overriding the operations in which the nation differs.
#include "transfer_rules.h"

#include <memory>

// The object of a rules index 0-26 in the transfer manager's table, made
// with that index and its nation (the continental rules with Europe);
// null for another index.
std::unique_ptr<TRANSFER_RULES> make_transfer_rules(int index);
// The class name of a rules index (null for another index).
const char* transfer_rules_class_name(int index);

// Bodies shared by several classes.
namespace rules_bodies {
// A loan is allowed while a window holds today; else the loan deadline text
// (with the hint nationality of the class) and reason 9.
int loan_deadline(const TRANSFER_RULES& r, char* message, int16_t* reason, const char* hint_text);
// A loan runs to the season's end: the earliest month is the latest.
void season_end(TRANSFER_RULES& r, qx3_club* club, qx3_club* other, uint8_t* em, uint16_t* ey, uint8_t* lm,
                uint16_t* ly, qx3_staff* player);
// Earliest three months on, latest the base's season end reckoned from it.
void three_months(TRANSFER_RULES& r, qx3_club* club, uint8_t* em, uint16_t* ey, uint8_t* lm, uint16_t* ly);
// Cup-tied: in a fixture of one of the competitions, a player with a row
// in its statistics for another club gets 1 (with a round rule: only while
// the fixture's round index is below the row's plus 2).
bool is_cup_tied(qx3_staff* player, const FIXTURE* fixture, const int32_t* const* comps, int count, bool by_round);
// Loans may be ended only while a window holds the date.
int end_after_deadline(const TRANSFER_RULES& r, qx3_club* club, qx3_staff* player, char* message, const DATE* date,
                       bool june_allowed, int flag);
}  // namespace rules_bodies

#define QX_RULES_CLASS(NAME, ...)                                            \
    class NAME : public TRANSFER_RULES {                                     \
    public:                                                                  \
        NAME(int index, int nation_index, int continent_index, int kind, int reserved); \
        __VA_ARGS__                                                          \
    };

#define QX_OVERRIDE_PROCESS_DAY void process_day(const DATE& today) override;
#define QX_OVERRIDE_COUNT_SIGNING void count_signing(const TRANSFER_OFFER* offer) override;
#define QX_OVERRIDE_COUNT_LOAN void count_loan(const TRANSFER_OFFER* offer) override;
#define QX_OVERRIDE_OFFER int may_make_offer(const TRANSFER_OFFER* offer, qx3_club* club, const DATE& date, int16_t* reason) override;
#define QX_OVERRIDE_SIGN int may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date, int16_t* reason) override;
#define QX_OVERRIDE_STATUS uint8_t loan_player_status(qx3_staff* player, const FIXTURE* fixture) override;
#define QX_OVERRIDE_RESTRICTIONS void get_restrictions(const FIXTURE* fixture, FIXTURE_RESTRICTIONS* out) override;
#define QX_OVERRIDE_LOAN int may_loan_player(qx3_club* club, qx3_staff* player, char* message, int16_t* reason) override;
#define QX_OVERRIDE_END_LOAN int may_end_loan(qx3_club* club, qx3_staff* player, char* message, const DATE* date, int flag) override;
#define QX_OVERRIDE_NEXT_MONTH void get_next_month(qx3_club* club, qx3_club* other, uint8_t* em, uint16_t* ey, uint8_t* lm, uint16_t* ly, qx3_staff* player) override;
#define QX_OVERRIDE_NEWS void post_deadline_news(const WINDOW_DATE& date, int kind, int year) override;
#define QX_OVERRIDE_NEWS_TEXT void build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) override;

QX_RULES_CLASS(EURO_RULES, QX_OVERRIDE_STATUS)
QX_RULES_CLASS(ARGENTINA_RULES, QX_OVERRIDE_PROCESS_DAY QX_OVERRIDE_COUNT_SIGNING QX_OVERRIDE_OFFER QX_OVERRIDE_SIGN
                                    QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_NEWS_TEXT)
QX_RULES_CLASS(AUSTRALIA_RULES, QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(BELGIUM_RULES, QX_OVERRIDE_OFFER QX_OVERRIDE_SIGN QX_OVERRIDE_NEXT_MONTH QX_OVERRIDE_NEWS
                                  QX_OVERRIDE_NEWS_TEXT)
QX_RULES_CLASS(BRAZIL_RULES, QX_OVERRIDE_STATUS QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(CROATIA_RULES, QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(DENMARK_RULES, QX_OVERRIDE_RESTRICTIONS)
QX_RULES_CLASS(ENGLAND_RULES, QX_OVERRIDE_PROCESS_DAY QX_OVERRIDE_COUNT_LOAN QX_OVERRIDE_STATUS QX_OVERRIDE_RESTRICTIONS
                                  QX_OVERRIDE_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(FINLAND_RULES, QX_OVERRIDE_LOAN QX_OVERRIDE_END_LOAN)
QX_RULES_CLASS(FRANCE_RULES, QX_OVERRIDE_PROCESS_DAY QX_OVERRIDE_COUNT_SIGNING QX_OVERRIDE_OFFER QX_OVERRIDE_SIGN
                                 QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN QX_OVERRIDE_END_LOAN QX_OVERRIDE_NEXT_MONTH
                                     QX_OVERRIDE_NEWS QX_OVERRIDE_NEWS_TEXT)
QX_RULES_CLASS(GERMANY_RULES, QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_END_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(GREECE_RULES, QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(HOLLAND_RULES, QX_OVERRIDE_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(IRELAND_RULES, QX_OVERRIDE_PROCESS_DAY QX_OVERRIDE_COUNT_LOAN QX_OVERRIDE_STATUS QX_OVERRIDE_LOAN
                                  QX_OVERRIDE_END_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(ITALY_RULES, QX_OVERRIDE_OFFER QX_OVERRIDE_SIGN QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN
                                QX_OVERRIDE_END_LOAN QX_OVERRIDE_NEWS QX_OVERRIDE_NEWS_TEXT)
QX_RULES_CLASS(JAPAN_RULES, QX_OVERRIDE_OFFER QX_OVERRIDE_SIGN QX_OVERRIDE_RESTRICTIONS)
QX_RULES_CLASS(NORTHERN_IRELAND_RULES, QX_OVERRIDE_STATUS QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(NORWAY_RULES, QX_OVERRIDE_STATUS QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN QX_OVERRIDE_NEWS
                                 QX_OVERRIDE_NEWS_TEXT)
QX_RULES_CLASS(POLAND_RULES, QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(PORTUGAL_RULES, QX_OVERRIDE_OFFER QX_OVERRIDE_SIGN QX_OVERRIDE_RESTRICTIONS)
QX_RULES_CLASS(RUSSIA_RULES, QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(SCOTLAND_RULES, QX_OVERRIDE_STATUS QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(SPAIN_RULES, QX_OVERRIDE_STATUS QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN)
QX_RULES_CLASS(SWEDEN_RULES, QX_OVERRIDE_RESTRICTIONS)
QX_RULES_CLASS(TURKEY_RULES, QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN QX_OVERRIDE_NEXT_MONTH)
QX_RULES_CLASS(USA_RULES, QX_OVERRIDE_STATUS QX_OVERRIDE_RESTRICTIONS QX_OVERRIDE_LOAN)
QX_RULES_CLASS(WALES_RULES, QX_OVERRIDE_NEXT_MONTH)
