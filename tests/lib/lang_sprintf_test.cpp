#include "lang_sprintf.h"
#include "grammar.h"
#include "cp1252_literal.h"
#include "language_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

// English current, from a file that offers only English.
class EnglishFormatter : public LanguageFiles {
protected:
    void SetUp() override {
        LanguageFiles::SetUp();
        LDB_CONTENTS c;
        c.languages = {0};
        ASSERT_EQ(open_file(write_file(c), LANGUAGE_ENGLISH), 1);
    }
};

TEST_F(LanguageFiles, WithoutALanguageHintsHaveNoEffect) {
    char out[64];
    lang_sprintf(out, "{An}<%s - club>{s} fans", 100, 100, "Arsenal");
    EXPECT_STREQ(out, "Arsenal fans");
}

TEST_F(EnglishFormatter, PossessivesArticlesAndCapitals) {
    char out[256];
    const char* titles = "{}<%s - team>{s} <%d - wins> titles is a new record.";
    const char* fans = "{An}<%s - Club Name eg Arsenal>{} fans spokesman has supported <%s - Manager Name>{s} "
                       "cautious optimism about his side's fortunes.";
    struct {
        std::string got, expected;
    } cases[] = {
        {lang_sprintf(out, titles, 100, 100, "Leeds", 5), "Leeds' 5 titles is a new record."},
        {lang_sprintf(out, titles, 100, 100, "Everton", 5), "Everton's 5 titles is a new record."},
        {lang_sprintf(out, titles, 100, 100, "Leeds United", 3), "Leeds United's 3 titles is a new record."},
        {lang_sprintf(out, fans, 100, 100, 100, "Arsenal", "Trenholm"),
         "An Arsenal fans spokesman has supported Trenholm's cautious optimism about his side's fortunes."},
        {lang_sprintf(out, fans, 100, 100, 100, "Leeds", "Trenholm"),
         "A Leeds fans spokesman has supported Trenholm's cautious optimism about his side's fortunes."},
        {lang_sprintf(out, fans, 100, 100, 100, "Ipswich Town", "Jones"),
         "An Ipswich Town fans spokesman has supported Jones' cautious optimism about his side's fortunes."},
        {lang_sprintf(out, "The {upper}<%s - position> signed.", 100, "striker"), "The Striker signed."},
        {lang_sprintf(out, "He is {an}<%s - nationality> {}<%s - position>.", 100, 100, "English", "winger"),
         "He is an English winger."},
        {lang_sprintf(out, "{an}<%s - x>{s} day", 1, 2, "owner"), "an owner's day"},
        {lang_sprintf(out, "Updating\n<%d - percentage>%%", 40), "Updating\n40%"},
        {lang_sprintf(out, "<%4.2f - rate> <%02d - n> <%c - c> <%ld - big> <%2d - w>", 1.5, 7, 'x', 123456789L, 3),
         "1.50 07 x 123456789  3"},
        {lang_sprintf(out, "English<%s - COMMENT - language>", ""), "English"},
        {lang_sprintf(out, "[]<%s - name> [] is []here", 100, 100, 100, "Ann"), "Ann  is here"},
        {lang_sprintf(out, "Plain %d and %s", 4, "bare"), "Plain 4 and bare"},
        {lang_sprintf(out, "100% sure"), "100% sure"},
        {lang_sprintf(out, "<%s - a>{s}\n<%s - b>{s}", 100, 100, "Chris", "Pat"), "Chris'\nPat's"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(EnglishFormatter, LeadingBlanksAreCopiedAndSkippedInTheResult) {
    char out[64];
    char* rest = lang_sprintf(out, "  <%d - n> goals", 3);
    EXPECT_STREQ(out, "  3 goals");
    EXPECT_EQ(rest, out + 2);
    EXPECT_STREQ(rest, "3 goals");
}

TEST_F(EnglishFormatter, TheOutputBufferIsNeverOverrun) {
    char out[32];
    std::memset(out, '#', sizeof out);
    std::string long_name(200, 'n');
    lang_sprintf(out, 10, "Team <%s - name>{s} and more", 100, long_name.c_str());
    EXPECT_EQ(std::strlen(out), 9u);
    EXPECT_EQ(std::string(out), "Team nnnn");
    EXPECT_EQ(out[10], '#');
    char* rest = lang_sprintf(out, 3, "     x");
    EXPECT_STREQ(out, "  ");
    EXPECT_EQ(rest, out + 2);
    EXPECT_EQ(lang_sprintf(out, 0, "x"), out);
    EXPECT_EQ(out[0], ' ');
    EXPECT_EQ(lang_sprintf(nullptr, 10, "x"), nullptr);
}

TEST_F(EnglishFormatter, LongTextsKeepTheirHintsUnapplied) {
    // Texts of 1,000 characters and more are printed without hint processing.
    char out[1200];
    std::string name(995, 'a');
    lang_sprintf(out, "<%s - name>{s} x", 100, name.c_str());
    EXPECT_EQ(std::string(out), name + "{s} x");
}

namespace {

// A French file with the given texts, made current.
class TranslatedFormatter : public LanguageFiles {
protected:
    void load(std::vector<LDB_RECORD> records, int32_t language = LANGUAGE_FRENCH) {
        LDB_CONTENTS c;
        c.languages = {0, language};
        c.records = std::move(records);
        ASSERT_EQ(open_file(write_file(c), language), 1);
    }
};

LDB_RECORD one(const char* english, const char* format, const char* text, std::vector<int32_t> order = {}) {
    return make_record(english, format, {make_translation(text, order)});
}

} // namespace

TEST_F(TranslatedFormatter, ArgumentOrderAndTemplateForms) {
    load({
        one("<%s - player> joins <%s - club>", "%s~%s", "\b rejoint \b", {1, 0}),
        one("<%d - n> goals", "%d", "buts: \b", {0}),
        one("Rate <%4.2f - r>", "%5.1f", "Taux \b", {0}),
    });
    char out[128];
    lang_sprintf(out, "<%s - player> joins <%s - club>", "Dupont", "Lyon");
    EXPECT_STREQ(out, "Lyon rejoint Dupont");
    lang_sprintf(out, "{}<%s - player>{} joins {}<%s - club>", 1, 2, 3, "Dupont", "Lyon");
    EXPECT_STREQ(out, "Lyon rejoint Dupont");
    lang_sprintf(out, "<%s-player>joins<%s-club>", "A", "B");
    EXPECT_STREQ(out, "B rejoint A");
    lang_sprintf(out, "  <%d - n>   goals", 12);
    EXPECT_STREQ(out, "  buts: 12");
    lang_sprintf(out, "Rate <%4.2f - r>", 2.25);
    EXPECT_STREQ(out, "Taux   2.2");
    lang_sprintf(out, "Not in the file <%d - n>", 9);
    EXPECT_STREQ(out, "Not in the file 9");
}

TEST_F(TranslatedFormatter, PercentSignsAndNewlines) {
    load({
        one("Updating\n<%d - percentage>%%", "%d", "Mise \xE0 jour\n\b%%", {0}),
        one("Two <%d - n>", "%d", "%%%%\b", {0}),
        one("Three <%d - n>", "%d", "%%%\b %%", {0}),
    });
    char out[64];
    lang_sprintf(out, "Updating\n<%d - percentage>%%", 40);
    EXPECT_STREQ(out, "Mise \xE0 jour\n40%");
    lang_sprintf(out, "Two <%d - n>", 5);
    EXPECT_STREQ(out, "%%5");
    lang_sprintf(out, "Three <%d - n>", 5);
    EXPECT_STREQ(out, "%%5 %");
}

TEST_F(TranslatedFormatter, GrammarCodesReachTheEngineOnlyForMarkedValues) {
    static std::vector<std::string> calls;
    calls.clear();
    load({one("{}<%s - a>{} meets <%s - b> and {}<%s - c>", "%s~%s~%s", "{ctx}\b{h1}, \b et \b{h3} fin", {0, 1, 2})});
    GRAMMAR_RULES before = get_grammar_rules(LANGUAGE_FRENCH);
    set_grammar_rules(LANGUAGE_FRENCH, [](GRAMMAR_CALL& call) {
        calls.push_back(std::string(call.value) + "|" + call.context + "|" + call.hint + "|" +
                        std::to_string(call.first_code) + "|" + std::to_string(call.second_code));
        grammar_copy(call.result, "<");
        grammar_append(call.result, call.value);
        grammar_append(call.result, ">");
        call.result_written = true;
    });
    char out[128];
    lang_sprintf(out, "{}<%s - a>{} meets <%s - b> and {}<%s - c>", 1, 0x202, 100, "A", "B", "C");
    set_grammar_rules(LANGUAGE_FRENCH, before);
    EXPECT_STREQ(out, "<A>, B et <C> fin");
    std::vector<std::string> expected = {"A|ctx|h1|1|2", "C||h3|100|-1"};
    EXPECT_EQ(calls, expected);
}

TEST_F(TranslatedFormatter, MarkersInCommentsAndHintsOfUnmarkedValues) {
    static std::vector<std::string> calls;
    calls.clear();
    // A marker inside a placeholder's comment takes the code of the next
    // value; an unmarked value is inserted unchanged and the hint after it
    // stays in the text.
    load({
        one("<%s - first {note} here> meets <%s - second>", "%s~%s", "\b contre \b{h}", {0, 1}),
        one("<%s - team> wins", "%s", "\b{s} gagne", {0}),
    });
    GRAMMAR_RULES before = get_grammar_rules(LANGUAGE_FRENCH);
    set_grammar_rules(LANGUAGE_FRENCH, [](GRAMMAR_CALL& call) {
        calls.push_back(std::string(call.value) + "|" + call.hint + "|" + std::to_string(call.first_code) + "|" +
                        std::to_string(call.second_code));
    });
    char out[128];
    lang_sprintf(out, "<%s - first {note} here> meets <%s - second>", 7, "A", "B");
    EXPECT_STREQ(out, "A contre B");
    lang_sprintf(out, "<%s - team> wins", "Lyon");
    set_grammar_rules(LANGUAGE_FRENCH, before);
    EXPECT_STREQ(out, "Lyon{s} gagne");
    EXPECT_EQ(calls, (std::vector<std::string>{"B|h|7|-1"}));
}

TEST_F(TranslatedFormatter, ContextWordsLastUntilABlank) {
    static std::vector<std::string> contexts;
    contexts.clear();
    load({one("{}<%s - a> {}<%s - b> {}<%s - c>", "%s~%s~%s", "{de}\b-\b \b", {0, 1, 2})});
    GRAMMAR_RULES before = get_grammar_rules(LANGUAGE_FRENCH);
    set_grammar_rules(LANGUAGE_FRENCH, [](GRAMMAR_CALL& call) { contexts.push_back(call.context); });
    char out[64];
    lang_sprintf(out, "{}<%s - a> {}<%s - b> {}<%s - c>", 100, 100, 100, "x", "y", "z");
    set_grammar_rules(LANGUAGE_FRENCH, before);
    EXPECT_STREQ(out, "x-y z");
    EXPECT_EQ(contexts, (std::vector<std::string>{"de", "de", ""}));
}

TEST_F(TranslatedFormatter, FileFormatsAreCheckedAgainstTheTemplate) {
    // Each value is printed with the file's conversion only when it is one
    // conversion of the template's kind; otherwise with the template's own.
    load({
        one("A <%d - n> <%s - s>", "%s~%d", "\b/\b", {0, 1}),
        one("B <%d - n> <%s - s>", "%n~%s", "\b/\b", {0, 1}),
        one("C <%d - n> <%s - s>", "%*d~%s%s", "\b/\b", {0, 1}),
        one("D <%d - n> <%s - s>", "%05d", "\b/\b", {0, 1}),
        one("E <%d - n> <%s - s>", "[%x]~<%-4s>", "\b/\b", {0, 1}),
        one("F <%d - n> <%s - s>", "%ld~%99999s", "\b/\b", {0, 1}),
    });
    struct {
        const char* tmpl;
        const char* expected;
    } cases[] = {
        {"A <%d - n> <%s - s>", "42/ok"},
        {"B <%d - n> <%s - s>", "42/ok"},
        {"C <%d - n> <%s - s>", "42/ok"},
        {"D <%d - n> <%s - s>", "00042/ok"},
        {"E <%d - n> <%s - s>", "[2a]/<ok  >"},
        {"F <%d - n> <%s - s>", "42/ok"},
    };
    char out[64];
    for (const auto& c : cases) {
        lang_sprintf(out, c.tmpl, 42, "ok");
        EXPECT_STREQ(out, c.expected) << c.tmpl;
    }
}

TEST_F(TranslatedFormatter, OrderNumbersOutsideTheValuesInsertNothing) {
    LDB_TRANSLATION t = make_translation("[\b][\b][\b]", {2, -1, 1});
    LDB_TRANSLATION many = make_translation("\b.\b.\b.\b.\b.\b.\b.\b.\b.\b.\b.\b", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    LDB_RECORD r = make_record("X <%s - a> <%s - b>", "%s~%s", {t});
    LDB_RECORD m = make_record("Y <%s - a>", "%s", {many});
    load({r, m});
    char out[64];
    lang_sprintf(out, "X <%s - a> <%s - b>", "a", "b");
    EXPECT_STREQ(out, "[][][b]");
    lang_sprintf(out, "Y <%s - a>", "v");
    EXPECT_STREQ(out, "v.v.v.v.v.v.v.v.v.v..");
}

TEST_F(TranslatedFormatter, EmptyTranslationsAndEnglishUseTheTemplate) {
    load({one("{An}<%s - club> fan", "%s", "", {0}), one("Hello", "", "Bonjour")});
    char out[64];
    lang_sprintf(out, "{An}<%s - club> fan", 100, "Arsenal");
    // French rules are not built in: the hint is passed on and has no effect.
    EXPECT_STREQ(out, "Arsenal fan");
    lang_sprintf(out, "Hello");
    EXPECT_STREQ(out, "Bonjour");
    open_language(LANGUAGE_ENGLISH, 0);
    lang_sprintf(out, "Hello");
    EXPECT_STREQ(out, "Hello");
}

TEST_F(TranslatedFormatter, SwedishTranslationInflectsInsertedValues) {
    load({one("<%s - team>{s} win", "%s", "\b{s} seger", {0}),
          one("The {}<%s - role>", "%s", "{upper_the 2}\b", {0})},
         LANGUAGE_SWEDISH);
    char out[64];
    lang_sprintf(out, "<%s - team>{s} win", 100, "Malmö FF"_w);
    EXPECT_STREQ(out, "Malmö FFs seger"_w);
    lang_sprintf(out, "The {}<%s - role>", 100, "målvakt"_w);
    EXPECT_STREQ(out, "Målvakten"_w);
}

TEST_F(TranslatedFormatter, TranslatedOutputIsBounded) {
    load({one("Long <%s - v>", "%s", "\b \b \b \b", {0, 0, 0, 0})});
    std::string value(400, 'v');
    char out[100];
    std::memset(out, '#', sizeof out);
    lang_sprintf(out, 50, "Long <%s - v>", value.c_str());
    EXPECT_EQ(std::strlen(out), 49u);
    EXPECT_EQ(out[50], '#');
}

TEST(ArgumentFormats, MadeFromAndCheckedAgainstTheTemplate) {
    EXPECT_EQ(count_template_values("{}<%s - a> <%d - b> %% <%4.2f - c>"), 3);
    EXPECT_EQ(make_argument_format("{}<%s - a> <%d - b> %% <%4.2f - c>"), "%s~%d~%4.2f");
    EXPECT_EQ(make_argument_format("No values"), "");
    EXPECT_EQ(find_unfit_argument("<%s - a> <%d - b>", "%s~%d"), -1);
    EXPECT_EQ(find_unfit_argument("<%s - a> <%d - b>", "%s~%s"), 1);
    EXPECT_EQ(find_unfit_argument("<%s - a> <%d - b>", "%s"), 1);
    EXPECT_EQ(find_unfit_argument("<%s - a> <%d - b>", "%s~%d~%d"), 2);
    EXPECT_EQ(find_unfit_argument("<%ld - a>", "%d"), 0);
    EXPECT_EQ(find_unfit_argument("Plain", ""), -1);
    EXPECT_EQ(find_unfit_argument("Plain", "%d"), 0);
}

TEST_F(EnglishFormatter, AValueMayBeTheOutputBufferItself) {
    char out[64] = "Leeds";
    lang_sprintf(out, "  <%s - team>{s} fans", 100, out);
    EXPECT_STREQ(out, "  Leeds' fans");
}
