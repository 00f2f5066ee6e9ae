#include "grammar.h"
#include "cp1252_literal.h"
#include "language_fixture.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Makes a language current through a file that lists it.
class Grammar : public LanguageFiles {
protected:
    void use(int32_t language) {
        if (language == LANGUAGE_ENGLISH || language == LANGUAGE_NONE) {
            free_language_texts();
            if (language == LANGUAGE_ENGLISH) {
                LDB_CONTENTS c;
                c.languages = {0};
                open_file(write_file(c), 0);
            }
            return;
        }
        LDB_CONTENTS c;
        c.languages = {0, language};
        open_file(write_file(c), language);
        ASSERT_EQ(get_language(), language);
    }
};

struct CASE {
    const char* value;
    const char* context;
    const char* hint;
    int first, second;
    const char* expected;
};

void check(const std::vector<CASE>& cases) {
    for (const CASE& c : cases)
        EXPECT_STREQ(apply_grammar(c.value, c.context, c.hint, c.first, c.second), c.expected)
            << "value '" << c.value << "' context '" << c.context << "' hint '" << c.hint << "'";
}

} // namespace

TEST_F(Grammar, EnglishPossessivesArticlesAndCapitals) {
    for (int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_US_ENGLISH}) {
        use(language);
        check({
            {"Everton", "", "s", 100, 100, "Everton's"},
            {"Leeds", "", "s", 100, 100, "Leeds'"},
            {"ST ALBANS", "", "S", 100, 100, "ST ALBANS'"},
            {"", "", "s", 100, 100, ""},
            {"Italian paper", "An", "", 100, 100, "An Italian paper"},
            {"Uruguayan", "An", "", 100, 100, "An Uruguayan"},
            {"German", "An", "", 100, 100, "A German"},
            {"Arsenal", "an", "", 100, 100, "an Arsenal"},
            {"Leeds", "an", "", 100, 100, "a Leeds"},
            {"striker", "upper", "", 100, 100, "Striker"},
            {"\xE9quipe", "upper", "", 100, 100, "\xC9quipe"},
            {"owner", "An", "s", 100, 100, "An owner's"},
            {"striker", "lower", "", 100, 100, "striker"},    // English has no "lower"
            {"striker", "", "en", 100, 100, "striker"},
        });
    }
}

TEST_F(Grammar, SwedishContextsAndGenitive) {
    use(LANGUAGE_SWEDISH);
    check({
        {"Malmö FF"_w, "", "s", 100, 100, "Malmö FFs"_w},
        {"Hammarby IF B", "", "s", 100, 100, "Hammarby IFs B"},
        {"AIK Under 21", "", "s", 100, 100, "AIKs Under 21"},
        {"AIK Under 21 trupp", "", "s", 100, 100, "AIKs Under 21 trupp"},
        {"Djurgården U-21 trupp"_w, "", "S", 100, 100, "DjurgårdenS U-21 trupp"_w},
        {"Brommapojkarnas", "", "s", 100, 100, "Brommapojkarnas"},
        {"Öis B"_w, "", "s", 100, 100, "Öis B"_w},
        {"Gefle IF", "", "s", 100, 100, "Gefle IFs"},
        {"Hertz", "", "s", 100, 100, "Hertz"},
        {"B", "", "s", 100, 100, "Bs"},  // the suffix must be shorter than the value
        {"", "", "s", 100, 100, ""},
        {"cup", "", "en", 100, 100, "cupen"},
        {"målvakt"_w, "the 2", "", 100, 100, "målvakten"_w},
        {"målvakt"_w, "the 1", "", 100, 100, "målvakt"_w},
        {"kreativ anfallare", "the 1", "", 100, 100, "kreative anfallare"},
        {"kreativ anfallare", "upper_the 2", "", 100, 100, "Den kreative anfallaren"},
        {"domare", "the 2", "", 100, 100, "domare"},
        {"domare", "upper_the 1", "", 100, 100, "Domare"},
        {"ÅTVIDABERG"_w, "lower", "s", 100, 100, "åtvidaberg"_w},    // a context rule skips the hint
        {"örebro"_w, "upper", "", 100, 100, "Örebro"_w},
        {"Malmö", "The 2", "", 100, 100, "Malmö"},                  // words are case-sensitive
    });
}

TEST_F(Grammar, NorwegianArticlesContextsAndGenitive) {
    use(LANGUAGE_NORWEGIAN);
    check({
        {"keeper", "en", "", 0, 255, "en keeper"},
        {"keeper", "en", "", 3, 255, "et keeper"},
        {"keeper", "En", "", 0, 255, "En keeper"},
        {"lag", "En", "", 100, 255, "Et lag"},
        {"Keeper", "en_lower", "", 0, 255, "en keeper"},
        {"LAG", "En_lower", "", 1, 255, "Et lag"},
        {"NM Cup", "", "ens", 100, 100, "NM Cupens"},
        {"Nordisk cup", "", "ens", 100, 100, "Nordisk cupens"},
        {"Cup", "", "ens", 100, 100, "Cup"},
        {" Cup", "", "ens", 100, 100, " Cup"},
        {"Serien", "", "ens", 100, 100, "Serien"},
        {"Brann", "", "s", 100, 100, "Branns"},
        {"Lyn 'B'", "", "s", 100, 100, "Lyns 'B'"},
        {"Rosenborg U21 Tropp", "", "s", 100, 100, "Rosenborgs U21 Tropp"},
        {"Molde Under 21", "", "s", 100, 100, "Moldes Under 21"},
        {"Odds", "", "s", 100, 100, "Odds"},
        {"angriper", "the 1", "", 100, 100, "spiss"},
        {"angriper", "the 3", "", 100, 100, "spissen"},
        {"veteran", "the 3", "", 100, 100, "vetaranen"},
        {"kraftig spiss", "upper_the 2", "", 100, 100, "Sterke spiss"},
        {"kraftig spiss", "upper_the 3", "", 100, 100, "Den sterke spissen"},
        {"trener", "upper_the 1", "", 100, 100, "Trener"},
        {"trener", "the 2", "", 100, 100, "trener"},
        {"BACK", "lower", "", 100, 100, "back"},
    });
}

TEST_F(Grammar, LanguagesWithoutRulesReturnTheValue) {
    for (int32_t language : {LANGUAGE_DANISH, LANGUAGE_DUTCH, LANGUAGE_NONE}) {
        use(language);
        check({
            {"Ajax", "upper", "s", 1, 2, "Ajax"},
            {"ajax", "An", "", 0, 0, "ajax"},
            {"Brøndby", "the 1", "ens", 100, 100, "Brøndby"},
        });
    }
    EXPECT_STREQ(apply_grammar(nullptr, "upper", "s", 1, 1), "");
}

TEST_F(Grammar, FrenchContractsArticlesOfTheAssembledText) {
    use(LANGUAGE_FRENCH);
    check({
        {"de le Havre", "", "", 100, 100, "du Havre"},
        {"à Le Mans"_w, "", "", 100, 100, "au Mans"},
        {"de le Havre à le Mans"_w, "", "", 100, 100, "du Havre à le Mans"_w},
        {"Paris", "", "", 100, 100, "Paris"},
    });
}

TEST_F(Grammar, InstalledRulesSeeTheCallAndItsCodes) {
    use(LANGUAGE_GERMAN);
    GRAMMAR_RULES before = get_grammar_rules(LANGUAGE_GERMAN);
    set_grammar_rules(LANGUAGE_GERMAN, [](GRAMMAR_CALL& call) {
        grammar_copy(call.prefix, call.first_code == 1 ? "der " : GRAMMAR_MISSING_CODE);
        if (call.second_code == -1) grammar_copy(call.suffix, "!");
        if (std::strcmp(call.context, "weg") == 0) call.context[0] = 0;
    });
    char context[8] = "weg", hint[8] = "";
    EXPECT_STREQ(apply_grammar("Ball", context, hint, 0x101, 255), "der Ball!");
    EXPECT_STREQ(context, "");
    EXPECT_STREQ(apply_grammar("Ball", "", "", 100, 100), "!?!Ball");
    set_grammar_rules(LANGUAGE_GERMAN, before);
}

TEST_F(Grammar, LongValuesStayWithinTheResult) {
    use(LANGUAGE_ENGLISH);
    std::string value(2000, 'e');
    const char* r = apply_grammar(value.c_str(), "An", "s", 100, 100);
    EXPECT_EQ(std::strlen(r), GRAMMAR_TEXT_LENGTH);
    EXPECT_EQ(std::string(r, 3), "An ");
}

TEST(RoleTables, RowsAreCompleteAndTheirValuesFound) {
    const ROLE_ROW* tables[] = {swedish_role_table, norwegian_role_table, german_role_table};
    for (int t = 0; t < 3; ++t) {
        std::set<std::string> firsts;
        for (int i = 0; i < ROLE_TABLE_ROWS; ++i) {
            const ROLE_ROW& row = tables[t][i];
            for (int k = 0; k < (t == 0 ? 3 : 4); ++k) ASSERT_NE(row.column[k], nullptr) << t << " " << i;
            if (t == 0) {
                EXPECT_EQ(row.column[3], nullptr);
            }
            firsts.insert(row.column[0]);
            EXPECT_NE(find_role_form(tables[t], row.column[0], 2), nullptr);
        }
        // The German table repeats one row, as given.
        EXPECT_EQ(firsts.size(), t == 2 ? 40u : 41u) << t;
    }
}

TEST(RoleTables, FormsAsGiven) {
    struct {
        const ROLE_ROW* table;
        const char* value;
        int column;
        const char* expected;
    } cases[] = {
        {swedish_role_table, "offensiv ytterback", 3, "den offensive ytterbacken"},
        {swedish_role_table, "runtinerad försvarare"_w, 2, "runtinerade försvarare"_w},
        {swedish_role_table, "runtinerad försvarare"_w, 3, "den rutinerade försvararen"_w},
        {swedish_role_table, "allt-i-allo spelare", 3, "allt-i-allo spelaren"},
        {swedish_role_table, "ytter", 3, "yttern"},
        {norwegian_role_table, "inspirerende midtbanespiller", 3, "den inspirerende midtbanespiller"},
        {norwegian_role_table, "inspirerende midtbanespiller", 4, "inspirerende midtbanespilleren"},
        {norwegian_role_table, "spilleren", 2, "spiller"},
        {norwegian_role_table, "dødelig spiss"_w, 4, "den dødelige spissen"_w},
        {norwegian_role_table, "ving", 4, "vingen"},
        {german_role_table, "offensiver Außenverteidiger"_w, 4, "offensivem Außenverteidiger"_w},
        {german_role_table, "schneller Kopfballspezialist", 2, "schnellen Kopfballspezialisten"},
        {german_role_table, "kräftiger Stürmer"_w, 3, "kräftige Stürmer"_w},
        {german_role_table, "Flügelspieler"_w, 4, "Flügelspieler"_w},
    };
    for (const auto& c : cases) EXPECT_STREQ(find_role_form(c.table, c.value, c.column), c.expected) << c.value;
    EXPECT_EQ(find_role_form(swedish_role_table, "Målvakt"_w, 2), nullptr);
    EXPECT_EQ(find_role_form(swedish_role_table, "målvakt"_w, 5), nullptr);
}

TEST(RoleTables, RoleFormsReplaceTheTextInPlace) {
    char text[64];
    struct {
        void (*form)(char*, std::size_t, int);
        const char* value;
        int form_number;
        const char* expected;
    } cases[] = {
        {get_norwegian_role_form, "angriper", 1, "spiss"},
        {get_norwegian_role_form, "angriper", 2, "spiss"},
        {get_norwegian_role_form, "dyktige forsvarer", 3, "den dyktige forsvarsspilleren"},
        {get_norwegian_role_form, "angriper", 4, "angriper"},
        {get_norwegian_role_form, "angriper", 0, "angriper"},
        {get_norwegian_role_form, "trener", 1, "trener"},
        {get_german_role_form, "alter Veteran", 1, "alten Veteran"},
        {get_german_role_form, "alter Veteran", 3, "altem Veteran"},
        {get_german_role_form, "Trainer", 2, "Trainer"},
    };
    for (const auto& c : cases) {
        std::strcpy(text, c.value);
        c.form(text, sizeof text, c.form_number);
        EXPECT_STREQ(text, c.expected) << c.value << " " << c.form_number;
    }
    char small[8] = "keeper";
    get_norwegian_role_form(small, sizeof small, 3);
    EXPECT_STREQ(small, "keepere");
}

TEST_F(Grammar, EveryRoleRowInflectsThroughItsContexts) {
    auto upper_first = [](std::string s) {
        if (!s.empty()) s[0] = static_cast<char>(to_upper_char(static_cast<unsigned char>(s[0])));
        return s;
    };
    use(LANGUAGE_SWEDISH);
    for (const ROLE_ROW& row : swedish_role_table) {
        EXPECT_STREQ(apply_grammar(row.column[0], "the 1", "", 100, 100), row.column[1]);
        EXPECT_STREQ(apply_grammar(row.column[0], "the 2", "", 100, 100), row.column[2]);
        EXPECT_EQ(apply_grammar(row.column[0], "upper_the 1", "", 100, 100), upper_first(row.column[1]));
        EXPECT_EQ(apply_grammar(row.column[0], "upper_the 2", "", 100, 100), upper_first(row.column[2]));
    }
    use(LANGUAGE_NORWEGIAN);
    const char* the[] = {"the 1", "the 2", "the 3"};
    const char* upper_the[] = {"upper_the 1", "upper_the 2", "upper_the 3"};
    for (const ROLE_ROW& row : norwegian_role_table)
        for (int form = 1; form <= 3; ++form) {
            EXPECT_STREQ(apply_grammar(row.column[0], the[form - 1], "", 0, 0), row.column[form]);
            EXPECT_EQ(apply_grammar(row.column[0], upper_the[form - 1], "", 0, 0), upper_first(row.column[form]));
        }
}

// The five languages whose rules work on articles and agreement.
TEST_F(Grammar, FrenchArticlesPrepositionsAndAgreement) {
    use(LANGUAGE_FRENCH);
    check({
        {"Juventus", "la", "", 1, 100, "la Juventus"},
        {"Inter", "la", "", 4, 100, "l'Inter"},
        {"Inter", "la", "", 100, 100, "!?!Inter"},
        {"Arsenal", "de la", "", 0, 100, "d'Arsenal"},
        {"Lyon", "de la", "", 0, 100, "de Lyon"},
        {"Yverdon", "de la", "", 0, 100, "d'Yverdon"},
        {"Portugal", "à la"_w, "", 2, 100, "au Portugal"},
        {"France", "en nation", "", 1, 100, "en France"},
        {"Brésil"_w, "en nation", "", 2, 100, "au Brésil"_w},
        {"Pays-Bas", "en nation", "", 3, 100, "aux Pays-Bas"},
        {"Galles", "de nation", "", 1, 100, "du Galles"},
        {"Galles", "de nation", "", 2, 100, "de Galles"},
        {"Angleterre", "équipe de"_w, "", 100, 0, "équipe d'Angleterre"_w},
        {"Brésil"_w, "équipe de"_w, "", 100, 0, "équipe de Brésil"_w},
        {"Brésil"_w, "équipe de"_w, "", 100, 2, "équipe du Brésil"_w},
        {"Brésil"_w, "Equipe de", "", 100, 3, "Equipe des Brésil"_w},
        {"Stade de France", "STAD", "", 100, 100, "au Stade de France"},
        {"le Parc des Princes", "STAD", "", 100, 100, "au Parc des Princes"},
        {"Wembley", "STAD", "", 100, 100, "à Wembley"_w},
        {"les Gerland", "à Stadium"_w, "", 100, 100, "aux Gerland"},
        {"Avril", "de month", "", 100, 100, "d'avril"},
        {"Mai", "de month", "", 100, 100, "de mai"},
        {"ailier", "La position", "", 100, 100, "L'ailier"},
        {"Ailier", "La position", "", 100, 100, "Le Ailier"},
        {"amical", "match de", "", 100, 100, "match amical"},
        {"Coupe", "match de", "", 100, 100, "match de Coupe"},
        {"Monaco", "", "est qualifié"_w, 100, 1, "Monaco s'est qualifiée"_w},
        {"Monaco", "", "est qualifié"_w, 100, 3, "Monaco se sont qualifiés"_w},
        {"Lens", "", "y est parvenu", 100, 4, "Lens y est parvenu"},
        {"Lens", "", "a gagné"_w, 100, 3, "Lens ont gagné"_w},
        {"Lens", "", "a gagné"_w, 100, 2, "Lens a gagné"_w},
        {"Lens", "", "a gagné"_w, 100, 100, "Lens!?!"},
        {"Lens", "", "s", 100, 100, "Lens"},
        {"Havre", "la", "", 2, 100, "le Havre"},
        {"Havre", "de month", "", 100, 100, "de havre"},
        {"le Havre", "FIXla", "", 0, 100, "en le Havre"},
    });
    // The contraction runs on what the rules assembled.
    char context[] = "de nation", hint[] = "";
    EXPECT_STREQ(apply_grammar("le Havre", context, hint, 0, 100), "du Havre");
}

TEST_F(Grammar, ItalianArticlesAndAgreement) {
    use(LANGUAGE_ITALIAN);
    check({
        {"Sporting", "la", "", 2, 100, "lo Sporting"},
        {"Inter", "la", "", 8, 100, "l'Inter"},
        {"Milan", "la", "", 0, 100, "Milan"},
        {"Milan", "della", "", 6, 100, "degli Milan"},
        {"Milan", "dellla", "", 6, 100, "degli Milan"},
        {"Milan", "una", "", 5, 100, "Milan"},
        {"Roma", "Qualificata", "", 3, 100, "QualificataRoma"},
        {"Roma", "Alla", "", 100, 100, "!?!Roma"},
        {"Roma", "", "partita (ban)", 100, 1, "Roma partita"},
        {"Roma", "", "partita (ban)", 100, 2, "Roma partite"},
        {"Roma", "", "partita (ban)", 100, 0, "Roma partita"},
        {"Roma", "", "partita (ban)", 100, 255, "Roma partita"},
        {"Roma", "", "eliminata", 100, 100, "Roma!?!"},
        {"Roma", "", "si è qualificata"_w, 100, 8, "Roma si è qualificata"_w},
        {"Roma", "", "qualificata", 100, 8, "Roma qualificato"},
        {"Roma", "", "giorno", 100, 5, "Roma giorni"},
        {"Roma", "", "partita", 100, 4, "Roma partite"},
    });
}

TEST_F(Grammar, GermanArticlesRolesGenitiveAndVerbs) {
    use(LANGUAGE_GERMAN);
    check({
        {"Eintracht", "der", "", 2, 100, "die Eintracht"},
        {"Eintracht", "der", "", 4, 100, "die Eintracht"},
        {"Eintracht", "der", "", 0, 100, "Eintracht"},
        {"Eintracht", "der", "", 100, 100, "!?!Eintracht"},
        {"Eintracht", "zum", "", 2, 100, "zur Eintracht"},
        {"Eintracht", "zu", "", 2, 100, "in die Eintracht"},
        {"Bayern", "ein", "", 4, 100, "Bayern"},
        {"torgefährliche Stürmer"_w, "Ein", "", 4, 100, "Torgefährliche Stürmer"_w},
        {"Torwart", "pos1", "", 100, 100, "Torwart"},
        {"offensiver Mittelfeldspieler", "pos1", "", 100, 100, "offensiven Mittelfeldspieler"},
        {"Neuling", "upper_pos2", "", 100, 100, "Neuling"},
        {"kreativer Stürmer"_w, "upper_pos3", "", 100, 100, "Kreativem Stürmer"_w},
        {"Bayern", "", "s", 100, 1, "Bayerns"},
        {"Bayern", "", "s", 100, 2, "Bayern"},
        {"Borussia Dortmund", "", "s", 100, 100, "Borussia Dortmunds"},
        {"Schalke 04", "", "s", 100, 100, "Schalke 04s"},
        {"Kickers Offenbach Fans", "", "s", 100, 100, "Kickers Offenbach Fans"},
        {"", "", "s", 100, 100, ""},
        {"Bayern", "", "s", 100, 7, "Bayern!?!"},
        {"Bayern", "", "steht", 100, 2, "Bayern stehen"},
        {"Bayern", "", "steckt", 100, 2, "Bayern steckt"},
        {"Bayern", "", "wird der", 100, 4, "Bayern wirden die"},
        {"Bayern", "", "bricht", 100, 4, "Bayern brichen"},
        {"Bayern", "", "trifft", 100, 4, "Bayern triffen"},
        {"Bayern", "", "es", 100, 77, "Bayernes"},
        {"Bayern", "", "er", 100, 3, "Bayerner"},
        {"Bayern", "", ", welche", 100, 3, "Bayern, welches"},
        {"Bayern", "erreichte", "", 1, 100, " erreichteBayern"},
        {"Bayern", "Das", "", 0, 100, "Daß Bayern"_w},
        {"Bayern", "der", "hat", 1, 4, "der Bayern haben"},
    });
}

TEST_F(Grammar, SpanishArticlesParticiplesAndVerbs) {
    use(LANGUAGE_SPANISH);
    check({
        {"Betis", "el", "", 1, 100, "el Betis"},
        {"Real Sociedad", "el", "", 2, 100, "la Real Sociedad"},
        {"Betis", "el", "", 5, 100, "Betis"},
        {"Betis", "el", "", 100, 100, "!?!Betis"},
        {"Betis", "del", "", 100, 100, "Betis"},
        {"Betis", "de la", "", 100, 100, "Betis"},
        {"Betis", "del", "", 1, 100, "del Betis"},
        {"Betis", "{El", "", 3, 100, "Los Betis"},
        {"Betis", "", "gana", 100, 3, "Betis ganan"},
        {"Betis", "", "gana", 100, 100, "Betis!?!"},
        {"Betis", "", "gana", 100, 5, "Betis gana"},
        {"Betis", "", "parecía"_w, 100, 4, "Betis no parecía"_w},
        {"Betis", "", "clasificado", 100, 5, "Betis clasificada"},
        {"Betis", "", "derrotado", 100, 5, "Betis derrotado"},
        {"Betis", "", "esta", 100, 1, "Betis está"_w},
        {"Betis", "", "esta", 100, 3, "Betis están"_w},
        {"Betis", "", "no sel le", 100, 4, "Betis no se las"},
    });
}

TEST_F(Grammar, PortugueseArticlesAndParticiples) {
    use(LANGUAGE_PORTUGUESE);
    check({
        {"Luz", "no", "", 1, 100, "na Luz"},
        {"Portugal", "no", "", 4, 100, "em Portugal"},
        {"Luz", "no", "", 100, 100, "!?!Luz"},
        {"Porto", "do", "", 100, 100, "Porto"},
        {"Porto", "di", "", 100, 100, "Porto"},
        {"Porto", "Do", "", 100, 100, "!?!Porto"},
        {"Antas", "ao", "", 3, 100, "às Antas"_w},
        {"ano", "deste", "", 0, 100, "desta ano"},
        {"ano", "deste", "", 3, 100, "deste ano"},
        {"Porto", "", "foi promovido", 100, 2, "Porto foram promovidos"},
        {"Porto", "", "foi promovido", 100, 4, "Porto foi promovido"},
        {"Porto", "", "s", 100, 100, "Porto"},
    });
}

// Words a language does not know are emptied in the caller's text, so that
// later insertion points do not see them; known words stay.
TEST_F(Grammar, UnknownWordsAreEmptiedInTheFiveLanguages) {
    for (int32_t language :
         {LANGUAGE_FRENCH, LANGUAGE_ITALIAN, LANGUAGE_GERMAN, LANGUAGE_SPANISH, LANGUAGE_PORTUGUESE}) {
        use(language);
        char context[16] = "zzz", hint[16] = "yyy";
        EXPECT_STREQ(apply_grammar("Club", context, hint, 1, 1), "Club") << language;
        EXPECT_STREQ(context, "") << language;
        EXPECT_STREQ(hint, "") << language;
        char upper[16] = "upper", s[16] = "s";
        EXPECT_STREQ(apply_grammar("club", upper, s, 1, 1), language == LANGUAGE_GERMAN ? "Clubs" : "Club");
        EXPECT_STREQ(upper, "upper");
        EXPECT_STREQ(s, "s");
    }
}
