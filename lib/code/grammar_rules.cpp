// The article, preposition and agreement rules of French, Italian, German,
// Spanish and Portuguese. Each language is a list of context rows (a prefix
// per first code) and hint rows (a suffix per second code), looked up in
// order by exact word; a code a row does not cover gives the missing-code
// marker, and a word the language does not know is emptied in the caller's
// text so that later insertion points do not see it.
#include "grammar.h"

#include "Langlib.h"

#include "cp1252_literal.h"
#include "utils.h"

#include <array>
#include <cstring>
#include <span>

namespace {

constexpr int MAX_CODES = 9;
// A form that is present but adds nothing ("none" in the tables).
constexpr const char* NONE = "";

// One row: up to two words that share it, and its form for codes 0 to n-1.
// A null form means the code is outside the row.
struct FORM_ROW {
    const char* words[2];
    std::array<const char*, MAX_CODES> forms;
};

// A verb: the singular suffix is a blank and the hint word; the plural suffix
// is given. `singular` overrides the hint word where a row says so.
struct VERB {
    const char* word;
    const char* plural;
    const char* singular = nullptr;
};

bool equals(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

bool starts_with(const char* text, const char* head) { return std::strncmp(text, head, std::strlen(head)) == 0; }

bool in_set(char c, const char* set) { return c && std::strchr(set, c); }

void make_first_upper(char* text) {
    if (*text) *text = static_cast<char>(to_upper_char(static_cast<unsigned char>(*text)));
}

void make_first_lower(char* text) {
    if (*text) *text = static_cast<char>(to_lower_char(static_cast<unsigned char>(*text)));
}

void make_all_lower(char* text) {
    for (; *text; ++text) *text = static_cast<char>(to_lower_char(static_cast<unsigned char>(*text)));
}

const FORM_ROW* find_row(std::span<const FORM_ROW> rows, const char* word) {
    for (const FORM_ROW& row : rows)
        if (equals(row.words[0], word) || equals(row.words[1], word)) return &row;
    return nullptr;
}

// The row's form for a code, or the missing-code marker.
const char* form_for(const FORM_ROW& row, int code) {
    if (code < 0 || code >= MAX_CODES || !row.forms[code]) return GRAMMAR_MISSING_CODE;
    return row.forms[code];
}

// A verb suffix: singular codes give a blank and the word, plural codes the
// plural suffix, any other code the marker.
void verb_suffix(GRAMMAR_CALL& c, const VERB& verb, const char* singular_codes, const char* plural_codes) {
    const int code = c.second_code;
    auto listed = [code](const char* codes) { return code >= 0 && code <= 9 && std::strchr(codes, '0' + code); };
    if (listed(singular_codes)) {
        grammar_copy(c.suffix, " ");
        grammar_append(c.suffix, verb.singular ? verb.singular : verb.word);
    } else if (listed(plural_codes)) {
        grammar_copy(c.suffix, verb.plural);
    } else {
        grammar_copy(c.suffix, GRAMMAR_MISSING_CODE);
    }
}

const VERB* find_verb(std::span<const VERB> verbs, const char* word) {
    for (const VERB& verb : verbs)
        if (equals(verb.word, word)) return &verb;
    return nullptr;
}

// A language whose rules are its tables alone: the case contexts, then the
// article rows (some of which give no prefix for a value without a class),
// then the hint rows and the verbs.
struct TABLE_LANGUAGE {
    std::span<const FORM_ROW> contexts;
    const char* no_class_contexts[2];
    std::span<const FORM_ROW> hints;
    std::span<const VERB> verbs;
    const char* singular_codes;
    const char* plural_codes;
};

void context_step(GRAMMAR_CALL& c, const TABLE_LANGUAGE& t) {
    if (equals(c.context, "upper")) return make_first_upper(c.value);
    if (equals(c.context, "lower")) return make_all_lower(c.value);
    if (const FORM_ROW* row = find_row(t.contexts, c.context)) {
        const bool no_class_allowed = equals(c.context, t.no_class_contexts[0]) || equals(c.context, t.no_class_contexts[1]);
        if (no_class_allowed && c.first_code == GRAMMAR_NO_CLASS) c.prefix[0] = 0;
        else grammar_copy(c.prefix, form_for(*row, c.first_code));
        return;
    }
    if (*c.context) *c.context = 0;
}

void hint_step(GRAMMAR_CALL& c, const TABLE_LANGUAGE& t) {
    if (equals(c.hint, "s")) return;
    if (const FORM_ROW* row = find_row(t.hints, c.hint)) return grammar_copy(c.suffix, form_for(*row, c.second_code));
    if (const VERB* verb = find_verb(t.verbs, c.hint)) return verb_suffix(c, *verb, t.singular_codes, t.plural_codes);
    if (*c.hint) *c.hint = 0;
}

// Spreads a four-column agreement row over the codes by a pattern of column
// numbers (one digit per code, '-' for a code outside the row).
constexpr std::array<const char*, MAX_CODES> spread(const char* pattern, const char* a, const char* b, const char* c,
                                                    const char* d) {
    std::array<const char*, MAX_CODES> forms{};
    const char* columns[4] = {a, b, c, d};
    for (int i = 0; i < MAX_CODES && pattern[i]; ++i)
        forms[i] = pattern[i] == '-' ? nullptr : columns[pattern[i] - '1'];
    return forms;
}

// ---------------------------------------------------------------- French

const FORM_ROW french_article_rows[] = {
    {{"la", "le"}, {NONE, "la ", "le ", "les ", "l'", "l'"}},
    {{"La", nullptr}, {NONE, "La ", "Le ", "Les ", "L'", "L'"}},
    {{"à la"_w, "au"}, {"à "_w, "à la "_w, "au ", "aux ", "à l'"_w, "à l'"_w}},
    {{"de nation", "denation"}, {"de ", "du ", "de ", "des ", "d'", "d'"}},
    {{"en", nullptr}, {"en ", "en ", "au ", "aux ", "en ", "en "}},
    {{"en Nation", "en nation"}, {"à "_w, "en ", "au ", "aux ", "en ", "en "}},
    {{"FIXla", nullptr}, {"en ", "la ", "le ", "les ", "l'", "l'"}},
    {{"FIXen", nullptr}, {"en ", "en ", "au ", "dans les ", "à l'"_w, "à l'"_w}},
    // Code 0 of these three depends on the value's first letter (below).
    {{"de la", nullptr}, {nullptr, "de la ", "du ", "des ", "de l'", "de l'"}},
    {{"équipe de"_w, nullptr}, {nullptr, "équipe de "_w, "équipe du "_w, "équipe des "_w, "équipe d'"_w, "équipe d'"_w}},
};
const FORM_ROW french_equipe_capital = {{"Equipe de", nullptr},
                                        {nullptr, "Equipe de ", "Equipe du ", "Equipe des ", "Equipe d'", "Equipe d'"}};

const FORM_ROW french_hint_rows[] = {
    {{"est qualifié"_w, nullptr},
     spread("121321", " s'est qualifié"_w, " s'est qualifiée"_w, " se sont qualifiés"_w, nullptr)},
    {{"y est parvenu", nullptr}, spread("121311", " y est parvenu", " y est parvenue", " y sont parvenus", nullptr)},
    {{"est relégué"_w, nullptr}, spread("121321", " est relégué"_w, " est reléguée"_w, " sont relégués"_w, nullptr)},
};

const VERB french_verbs[] = {
    {"a gagné"_w, " ont gagné"_w}, {"a", " ont"}, {"veut", " veulent"}, {"revient", " reviennent"},
    {"est", " sont"}, {"va", " vont"}, {"avait", " avaient"}, {"a perdu", " ont perdu"},
    {"l'emportera", " l'emporteront"}, {"a décidé"_w, " ont décidé"_w}, {"décide"_w, " décident"_w},
    {"annonce", " annoncent"}, {"donne", " donnent"}, {"souhaiterait", " souhaiteraient"},
    {"a proposé"_w, " ont proposé"_w}, {"a invité"_w, " ont invité"_w}, {"bénéficie"_w, " bénéficient"_w},
    {"jouera", " joueront"}, {"remporte", " remportent"}, {"peut", " peuvent"}, {"termine", " terminent"},
    {"évite"_w, " évitent"_w}, {"n'a", " n'ont"}, {"est indisponible", " sont indisponibles"},
    {"essaie", " essaient"}, {"part", " partent"}, {"attendu", " attendus"}, {"se qualifie", " se qualifient"},
    {"s'assure", " s'assurent"},
};

const char* const any_case_vowels = "AEIOUYaeiouy";

void french_context(GRAMMAR_CALL& c) {
    char* ctx = c.context;
    const int code = c.first_code;
    if (equals(ctx, "upper")) return make_first_upper(c.value);
    if (equals(ctx, "lower")) return make_all_lower(c.value);
    if (equals(ctx, "La position")) return grammar_copy(c.prefix, in_set(c.value[0], "aeiou") ? "L'" : "Le ");
    if (equals(ctx, "la position")) return grammar_copy(c.prefix, in_set(c.value[0], "aeiou") ? "l'" : "le ");
    if (equals(ctx, "de month")) {
        make_first_lower(c.value);
        return grammar_copy(c.prefix, in_set(c.value[0], "aeiou") ? "d'" : "de ");
    }
    // Rows in the order of the language's table.
    static const char* const order_before_match[] = {"la", "le", "La"};
    for (const char* word : order_before_match)
        if (equals(ctx, word)) return grammar_copy(c.prefix, form_for(*find_row(french_article_rows, word), code));
    if (equals(ctx, "match de"))
        return grammar_copy(c.prefix,
                            starts_with(c.value, "Amical") || starts_with(c.value, "amical") ? "match " : "match de ");
    if (equals(ctx, "STAD") || equals(ctx, "à Stadium"_w)) {
        if (starts_with(c.value, "Stade") || starts_with(c.value, "Stadium") || starts_with(c.value, "Parc"))
            return grammar_copy(c.prefix, "au ");
        static const char* const articles[][2] = {{"les ", "aux "}, {"Les ", "Aux "}, {"le ", "au "}, {"Le ", "Au "}};
        for (const auto& article : articles)
            if (starts_with(c.value, article[0])) {
                char rest[GRAMMAR_TEXT_LENGTH + 1];
                grammar_copy(rest, c.value + std::strlen(article[0]));
                grammar_copy(c.value, article[1]);
                grammar_append(c.value, rest);
                return;
            }
        return grammar_copy(c.prefix, "à "_w);
    }
    if (equals(ctx, "de la")) {
        if (code == 0) return grammar_copy(c.prefix, in_set(c.value[0], any_case_vowels) ? "d'" : "de ");
        return grammar_copy(c.prefix, form_for(*find_row(french_article_rows, "de la"), code));
    }
    static const char* const order_after[] = {"à la"_w, "au", "de nation", "denation", "en",
                                              "en Nation", "en nation", "FIXla", "FIXen"};
    for (const char* word : order_after)
        if (equals(ctx, word)) return grammar_copy(c.prefix, form_for(*find_row(french_article_rows, word), code));
    const bool lower_equipe = equals(ctx, "équipe de"_w);
    if (lower_equipe || equals(ctx, "Equipe de")) {
        const FORM_ROW& row = lower_equipe ? *find_row(french_article_rows, "équipe de"_w) : french_equipe_capital;
        const int second = c.second_code;
        if (second == 0) {
            const bool vowel = in_set(c.value[0], any_case_vowels);
            return grammar_copy(c.prefix, lower_equipe ? (vowel ? "équipe d'"_w : "équipe de "_w)
                                                       : (vowel ? "Equipe d'" : "Equipe de "));
        }
        return grammar_copy(c.prefix, form_for(row, second));
    }
    if (*ctx) *ctx = 0;
}

void french_hint(GRAMMAR_CALL& c) {
    if (equals(c.hint, "s")) return;
    if (const FORM_ROW* row = find_row(french_hint_rows, c.hint)) return grammar_copy(c.suffix, form_for(*row, c.second_code));
    if (const VERB* verb = find_verb(french_verbs, c.hint)) return verb_suffix(c, *verb, "01245", "3");
    if (*c.hint) *c.hint = 0;
}

// ---------------------------------------------------------------- Italian

const FORM_ROW italian_context_rows[] = {
    {{"la", nullptr}, {NONE, "il ", "lo ", "la ", "l'", "i ", "gli ", "le ", "l'"}},
    {{"La", nullptr}, {NONE, "Il ", "Lo ", "La ", "L'", "I ", "Gli ", "Le ", "L'"}},
    {{"della", "dellla"}, {"di ", "del ", "dello ", "della ", "dell'", "dei ", "degli ", "delle ", "dell'"}},
    {{"dalla", nullptr}, {"da ", "dal ", "dallo ", "dalla ", "dall'", "dai ", "dagli ", "dalle ", "dall'"}},
    {{"nella", nullptr}, {"in ", "nel ", "nello ", "nella ", "nell'", "nei ", "negli ", "nelle ", "nell'"}},
    {{"sulla", nullptr}, {"su ", "sul ", "sullo ", "sulla ", "sull'", "sui ", "sugli ", "sulle ", "sull'"}},
    {{"alla", "a"}, {"a ", "al ", "allo ", "alla ", "all'", "ai ", "agli ", "alle ", "all'"}},
    {{"Alla", nullptr}, {"A ", "Al ", "Allo ", "Alla ", "All'", "Ai ", "Agli ", "Alle ", "All'"}},
    {{"Qualificata", nullptr},
     {"Qualificato", "Qualificato", "Qualificato", "Qualificata", "Qualificata", "Qualificati", "Qualificati",
      "Qualificate", "Qualificato"}},
    {{"una", nullptr}, {"un ", "un ", "uno ", "una ", "un'", NONE, NONE, NONE, NONE}},
    {{"Una", nullptr}, {"Un ", "Un ", "Uno ", "Una ", "Un'", NONE, NONE, NONE, NONE}},
};

// Columns: codes 0, 1, 2 and 8; 3 and 4; 5 and 6; 7.
constexpr const char* IT = "111223341";
const FORM_ROW italian_hint_rows[] = {
    {{"eliminata", nullptr}, spread(IT, " eliminato", " eliminata", " eliminati", " eliminate")},
    {{"Eliminata", nullptr}, spread(IT, " Eliminato", " Eliminata", " Eliminati", " Eliminate")},
    {{"qualificata", nullptr}, spread(IT, " qualificato", " qualificata", " qualificati", " qualificate")},
    {{"Qualificata", nullptr}, spread(IT, " Qualificato", " Qualificata", " Qualificati", " Qualificate")},
    {{"retrocessa", nullptr}, spread(IT, " retrocesso", " retrocessa", " retrocessi", " retrocesse")},
    {{"si è qualificata"_w, nullptr},
     spread("111223342", " si è qualificato"_w, " si è qualificata"_w, " si sono qualificati", " si sono qualificate")},
    {{"costretta", nullptr}, spread(IT, " costretto", " costretta", " costretti", " costrette")},
    {{"è retrocessa"_w, nullptr}, spread(IT, " è retrocesso"_w, " è retrocessa"_w, " sono retrocessi", " sono retrocesse")},
    {{"viene eliminata", nullptr},
     spread(IT, " viene eliminato", " viene eliminata", " vengono eliminati", " vengono eliminate")},
    {{"Invitata", nullptr}, spread(IT, " Invitato", " Invitata", " Invitati", " Invitate")},
    {{"promossa", nullptr}, spread(IT, " promosso", " promossa", " promossi", " promosse")},
    {{"è stata invitata"_w, nullptr},
     spread(IT, " è stato invitato"_w, " è stata invitata"_w, " sono stati invitati", " sono state invitate")},
    {{"è stata scelta"_w, nullptr},
     spread(IT, " è stato scelto"_w, " è stata scelta"_w, " sono stati scelti", " sono state scelte")},
    {{"contratta", nullptr}, spread(IT, " contratto", " contratta", " contratti", " contratte")},
    {{"partita", nullptr}, spread("111122221", " partita", " partite", nullptr, nullptr)},
    {{"giorno", nullptr}, spread("111112221", " giorno", " giorni", nullptr, nullptr)},
};

const TABLE_LANGUAGE italian = {italian_context_rows, {nullptr, nullptr}, italian_hint_rows, {}, "", ""};

void italian_rules(GRAMMAR_CALL& c) {
    context_step(c, italian);
    // The ban count is a number of matches, not a class.
    if (equals(c.hint, "partita (ban)")) grammar_copy(c.suffix, c.second_code <= 1 ? " partita" : " partite");
    else hint_step(c, italian);
}

// ---------------------------------------------------------------- German

const FORM_ROW german_context_rows[] = {
    {{"Der", nullptr}, {NONE, "Der ", "Die ", "Das ", "Die "}},
    {{"der", nullptr}, {NONE, "der ", "die ", "das ", "die "}},
    {{"den", "die"}, {NONE, "den ", "die ", "das ", "die "}},
    {{"Den", nullptr}, {NONE, "Den ", "Die ", "Das ", "Die "}},
    {{"in der", nullptr}, {"in ", "im ", "in der ", "im ", "in den "}},
    {{"bei der", nullptr}, {"beim ", "beim ", "bei der ", "beim ", "bei den "}},
    {{"dem", nullptr}, {NONE, "dem ", "der ", "dem ", "den "}},
    {{"des", nullptr}, {"von ", "des ", "der ", "des ", "der "}},
    {{"im", "im2"}, {"im ", "im ", "in der ", "im ", "in den "}},
    {{"von", "vom"}, {"von ", "vom ", "von der ", "vom ", "von den "}},
    {{"Von", nullptr}, {"Von ", "Vom ", "Von der ", "Vom ", "Von den "}},
    {{"zu", nullptr}, {"zu ", "zum ", "in die ", "zum ", "zu den "}},
    {{"in", nullptr}, {"in ", "in dem ", "in der ", "in dem ", "auf den "}},
    {{"bei", nullptr}, {"bei ", "beim ", "bei der ", "beim ", "bei den "}},
    {{"mit", nullptr}, {"mit ", "mit dem ", "mit der ", "mit dem ", "mit den "}},
    {{"aus", nullptr}, {"aus ", "aus dem ", "aus der ", "aus dem ", "von den "}},
    {{"des kommenden", nullptr}, {"in ", "des kommenden ", "der kommenden ", "des kommenden ", "der kommenden "}},
    {{"seine", nullptr}, {"seine ", "seine ", "ihre ", "seine ", "ihre "}},
    {{"in2", nullptr}, {"in ", "in den ", "in die ", "ins ", "zu den "}},
    {{"Dem", nullptr}, {NONE, "Dem ", "Der ", "Dem ", "Den "}},
    {{"am", nullptr}, {"an ", "am ", "an der ", "am ", "an den "}},
    {{"an", nullptr}, {"an ", "an den ", "an die ", "ans ", "an die "}},
    {{"nach", nullptr}, {"nach ", "in den ", "in die ", "ins ", "in die "}},
    {{"ein", nullptr}, {"ein ", "ein ", "eine ", "ein ", NONE}},
    {{"Ein", nullptr}, {"Ein ", "Ein ", "Eine ", "Ein ", NONE}}, // code 4 also raises the first letter
    {{"das", nullptr}, {"daß "_w, "den ", "die ", "den ", "die "}},
    {{"Das", nullptr}, {"Daß "_w, "Den ", "Die ", "Den ", "Die "}},
    {{"zum", nullptr}, {"zu ", "zum ", "zur ", "zum ", "zu den "}},
    {{"In der", nullptr}, {"In ", "Im ", "In der ", "Im ", "In den "}},
    {{"am kommenden", nullptr}, {"an ", "am kommenden ", "an der kommenden ", "am kommenden ", "an den kommenden "}},
    {{"das kommende", nullptr}, {NONE, "das kommende ", "die kommende ", "das kommende ", "die kommenden "}},
    {{"Hält"_w, nullptr}, {"Hält "_w, "Hält "_w, "Hält "_w, "Hält "_w, "Halten "}},
    {{"hat der", nullptr}, {"hat ", "hat der ", "hat das ", "hat die ", "haben die "}},
    {{"versucht der", nullptr}, {"versucht ", "versucht der ", "versucht das ", "versucht die ", "versuchen die "}},
    {{"erreicht", nullptr}, {" erreicht", " erreicht", " erreicht", " erreicht", " erreichen"}},
    {{"erreichte", nullptr}, {" erreichte", " erreichte", " erreichte", " erreichte", " erreichten"}},
    {{"versuchte der", nullptr}, {" versuchte", " versuchte der", " versuchte die", " versuchte das", " versuchte die"}},
};

const FORM_ROW german_hint_rows[] = {
    {{", welche", nullptr}, {", welche", ", welchen", ", welche", ", welches", ", welche"}},
    {{"wird der", nullptr}, {" wird", " wird der", " wird das", " wird die", " wirden die"}},
    {{"verliert", "verlieren"}, {" verliert", " verliert", " verliert", " verliert", " verlieren"}},
};

const VERB german_verbs_1[] = {
    {"qualifiziert", " qualifizieren"}, {"steht", " stehen"}, {"schließt"_w, " schließen"_w}, {"stellt", " stellen"},
    {"hat seinen", " haben ihren"}, {"widerspricht", " widersprechen"}, {"bestreitet", " bestreiten"},
    {"informiert", " informieren"}, {"gibt", " geben"}, {"darf", " dürfen"_w}, {"muß"_w, " müssen"_w},
    {"bietet", " bieten"}, {"lehnt", " lehnen"}, {"fordert", " fordern"}, {"lädt"_w, " laden"},
};

const VERB german_verbs_2[] = {
    {"erreicht", " erreichen"}, {"setzt", " setzen"}, {"ist", " sind"}, {"hat", " haben"}, {"wird", " werden"},
    {"wurde", " wurden"}, {"gewinnt", " gewinnen"}, {"steigt", " steigen"}, {"vermeidet", " vermeiden"},
    {"erhält"_w, " erhalten"}, {"nimmt", " nehmen"}, {"verpasst", " verpassen"}, {"steckt", " stecken"},
    {"benötigt"_w, " benötigen"_w}, {"will", " wollen"}, {"spannt", " spannen"}, {"stoppt", " stoppen"},
    {"bringt", " bringen"}, {"hält"_w, " halten"}, {"gilt", " gelten"}, {"marschiert", " marschieren"},
    {"führt"_w, " führen"_w}, {"macht", " machen"}, {"will seinem", " wollen ihrem"}, {"würde"_w, " würden"_w},
    {"verlangt", " verlangen"}, {"verpflichtet", " verpflichten"}, {"wechselt", " wechseln"},
    {"besiegelt", " besiegeln"}, {"holt", " holen"}, {"sichert", " sichern"}, {"spielt", " spielen"},
    {"legt", " legen"}, {"hat sein", " haben ihr"}, {"geht", " gehen"}, {"bittet", " bitten"},
    {"bricht", " brichen"}, {"möchte"_w, " möchten"_w}, {"zieht", " ziehen"}, {"siegt", " siegen"},
    {"dabei ist", " dabei sind"}, {"unmittelbar davor steht", " unmittelbar davor stehen"},
    {"das Zeug dazu hat", " das Zeug dazu haben"}, {"nahm", " nahmen"}, {"wechselte", " wechselten"},
    {"brachte", " brachten"}, {"versucht", " versuchen"}, {"versuchte", " versuchten"}, {"baut", " bauen"},
    {"baute", " bauten"}, {"war", " waren"}, {"hatte", " hatten"}, {"gewann", " gewannen"},
    {"gleicht", " gleichen"}, {"glich", " glichen"}, {"trifft", " triffen"}, {"traf", " trafen"},
    {"schlug", " schlugen"}, {"erreichte", " erreichten"}, {"führte"_w, " führten"_w}, {"spielte", " spielten"},
    {"zeigte", " zeigten"}, {"zeigt", " zeigen"}, {"wollte", " wollten"}, {"forderte", " forderten"},
    {"beginnt", " beginnen"}, {"stand", " standen"}, {"schlug zurück und glich"_w, " schlugen zurück und glichen"_w},
    {"nahm sich ein wenig zurück und spielte"_w, " nahmen sich ein wenig zurück und spielten"_w},
    {"unternimmt", " unternehmen"}, {"unternahm", " unternahm"},
};

void german_rules(GRAMMAR_CALL& c) {
    char* ctx = c.context;
    static const char* const upper_pos[] = {"upper_pos1", "upper_pos2", "upper_pos3"};
    static const char* const pos[] = {"pos1", "pos2", "pos3"};
    bool matched = true;
    if (equals(ctx, "upper") || equals(ctx, "Upper")) make_first_upper(c.value);
    else if (equals(ctx, "lower")) make_all_lower(c.value);
    else {
        matched = false;
        for (int form = 1; form <= 3 && !matched; ++form) {
            if (equals(ctx, upper_pos[form - 1])) {
                get_german_role_form(c.value, sizeof c.value, form);
                make_first_upper(c.value);
                matched = true;
            } else if (equals(ctx, pos[form - 1])) {
                get_german_role_form(c.value, sizeof c.value, form);
                matched = true;
            }
        }
        if (!matched) {
            if (const FORM_ROW* row = find_row(german_context_rows, ctx)) {
                grammar_copy(c.prefix, form_for(*row, c.first_code));
                if (equals(ctx, "Ein") && c.first_code == 4) make_first_upper(c.value);
            } else if (*ctx) {
                *ctx = 0;
            }
        }
    }

    // The hint step always follows.
    char* hint = c.hint;
    const int code = c.second_code;
    if (equals(hint, "es")) return grammar_copy(c.suffix, "es");
    if (equals(hint, "s")) {
        if (code == 0 || code == 1 || code == 3) return grammar_copy(c.suffix, "s");
        if (code == 2 || code == 4) return;
        if (code == GRAMMAR_NO_CLASS) {
            std::size_t n = std::strlen(c.value);
            if (n == 0) {
                c.result[0] = 0;
                c.finished = true;
                return;
            }
            if (c.value[n - 1] != 's' && c.value[n - 1] != 'S') grammar_copy(c.suffix, "s");
            return;
        }
        return grammar_copy(c.suffix, GRAMMAR_MISSING_CODE);
    }
    if (equals(hint, "e") || equals(hint, "er") || equals(hint, "en")) {
        char word[4];
        grammar_copy(word, hint);
        return grammar_copy(c.suffix, code >= 0 && code <= 4 ? word : GRAMMAR_MISSING_CODE);
    }
    if (const FORM_ROW* row = find_row(german_hint_rows, hint))
        return grammar_copy(c.suffix, form_for(*row, code));
    if (const VERB* verb = find_verb(german_verbs_1, hint)) return verb_suffix(c, *verb, "013", "24");
    if (const VERB* verb = find_verb(german_verbs_2, hint)) return verb_suffix(c, *verb, "0123", "4");
    if (*hint) *hint = 0;
}

// ---------------------------------------------------------------- Spanish

const FORM_ROW spanish_context_rows[] = {
    {{"El", "{El"}, {NONE, "El ", "La ", "Los ", "Las ", NONE}},
    {{"el", "la"}, {NONE, "el ", "la ", "los ", "las ", NONE}},
    {{"del", "de la"}, {"de ", "del ", "de la ", "de los ", "de las ", "de "}},
    {{"DEL", nullptr}, {"DE ", "DEL ", "DE LA ", "DE LOS ", "DE LAS ", "DE "}},
    {{"al", nullptr}, {"a ", "al ", "a la ", "a los ", "a las ", "a "}},
    {{"un", nullptr}, {"un ", "un ", "una ", "unos ", "unas ", "un "}},
    {{"Un", nullptr}, {"Un ", "Un ", "Una ", "Unos ", "Unas ", "Un "}},
};

const FORM_ROW spanish_hint_rows[] = {
    {{"clasificado", nullptr}, spread("112342", " clasificado", " clasificada", " clasificados", " clasificadas")},
    {{"ha sido derrotado", nullptr},
     spread("112342", " ha sido derrotado", " ha sido derrotada", " han sido derrotados", " han sido derrotadas")},
    {{"ha sido eliminado", nullptr},
     spread("112342", " ha sido eliminado", " ha sido eliminada", " han sido eliminados", " han sido eliminadas")},
    {{"eliminado", nullptr}, spread("112342", " eliminado", " eliminada", " eliminados", " eliminadas")},
    {{"descendido", nullptr}, spread("112342", " descendido", " descendida", " descendidos", " descendidas")},
    {{"premiado", nullptr}, spread("112342", " premiado", " premiada", " premiados", " premiadas")},
    {{"se ve obligado", nullptr},
     spread("112341", " se ve obligado", " se ve obligada", " se ve obligados", " se ve obligadas")},
    {{"derrotado", nullptr}, spread("112341", " derrotado", " derrotada", " derrotados", " derrotadas")},
    {{"no sel le", nullptr}, spread("112342", " no sel le", " no sel la", " no sel les", " no se las")},
};

const VERB spanish_verbs[] = {
    {"está"_w, " están"_w, "está"_w}, {"esta", " están"_w, "está"_w},
    {"se ha clasificado", " se han clasificado"}, {"se clasifica", " se clasifican"}, {"deja", " dejan"},
    {"dejaba", " dejaban"}, {"entra", " entran"}, {"acaba", " acaban"}, {"es", " son"}, {"no se ha", " no se han"},
    {"no se le", " no se les"}, {"no logra", " no logran"}, {"desmiente", " desmienten"},
    {"recibirá"_w, " recibirán"_w}, {"perdió"_w, " perdieron"}, {"podría"_w, " podrían"_w}, {"evita", " evitan"},
    {"no ha", " no han"}, {"queda", " quedan"}, {"no asciende", " no ascienden"}, {"no estaba", " no estaban"},
    {"no está"_w, " no están"_w}, {"ofrece", " ofrecen"}, {"te ofrece", " te ofrecen"},
    {"consiguió"_w, " consiguieron"}, {"intenta", " intentan"}, {"empieza", " empiezan"}, {"pasa", " pasan"},
    {"consigue", " consiguen"}, {"logra", " logran"}, {"avanza", " avanzan"}, {"ha vencido", " han vencido"},
    {"ha ganado", " han ganado"}, {"vence", " vencen"}, {"ha perdido", " han perdido"},
    {"ha caído"_w, " han caído"_w}, {"ha", " han"}, {"no quiere", " no quieren"}, {"rechaza", " rechazan"},
    {"tratará"_w, " tratarán"_w}, {"quiere", " quieren"}, {"cobra", " cobran"}, {"contrata", " contratan"},
    {"ficha", " fichan"}, {"no puede", " no pueden"}, {"tiene", " tienen"}, {"acepta", " aceptan"},
    {"se ha", " se han"}, {"desciende", " descienden"}, {"asciende", " ascienden"}, {"gana", " ganan"},
    {"logrará"_w, " lograrán"_w}, {"intentará"_w, " intentarán"_w}, {"debe", " deben"}, {"puede", " pueden"},
    {"no tiene", " no tienen"}, {"pierde", " pierden"}, {"recibe", " reciben"}, {"jugará"_w, " jugarán"_w},
    {"no permite", " no permiten"}, {"empezará"_w, " empezarán"_w}, {"vuelve", " vuelven"},
    {"sacó"_w, " sacaron"}, {"saca", " sacan"}, {"comienza", " comienzan"}, {"puso", " pusieron"},
    {"pone", " ponen"}, {"empezó"_w, " empezaron"}, {"parece", " parecen"}, {"juega", " juegan"},
    {"dejó"_w, " dejaron"}, {"intentaba", " intentaban"}, {"parecía"_w, " no parecía"_w}, {"hace", " hacen"},
    {"hizo", " hicieron"}, {"va", " van"}, {"iba", " iban"}, {"introdujo", " introdujeron"},
    {"realizó"_w, " realizaron"}, {"intentó"_w, " intentaron"}, {"estaba", " estaban"},
    {"quería"_w, " querían"_w}, {"marcó"_w, " marcaron"}, {"ganó"_w, " ganaron"}, {"logró"_w, " lograron"},
    {"lo ha", " lo han"}, {"pudo", " pudieron"}, {"empató"_w, " empataron"}, {"marca", " marcan"},
    {"tenía"_w, " tenían"_w}, {"ganaba", " ganaban"}, {"adopta", " adoptan"}, {"adoptó"_w, " adoptaron"},
    {"cambia", " cambian"}, {"cambió"_w, " cambiaron"}, {"se mete", " se meten"}, {"se metía"_w, " se metían"_w},
    {"volvió"_w, " volvieron"}, {"tenga", " tengan"}, {"no perdiera", " no perdieran"},
    {"ganará"_w, " ganarán"_w}, {"comenzó"_w, " comenzaron"}, {"reclama", " reclaman"}, {"pide", " piden"},
    {"empata", " empatan"}, {"realiza", " realizan"}, {"empiece", " empiecen"}, {"derrotase", " derrotasen"},
    {"pueda", " puedan"}, {"seguirá"_w, " seguirán"_w}, {"sea", " sean"}, {"sigue", " siguen"},
    {"frena", " frenan"}, {"lidera", " lideran"},
};

const TABLE_LANGUAGE spanish = {spanish_context_rows, {"del", "de la"}, spanish_hint_rows, spanish_verbs, "0125", "34"};

void spanish_rules(GRAMMAR_CALL& c) {
    context_step(c, spanish);
    hint_step(c, spanish);
}

// ---------------------------------------------------------------- Portuguese

const FORM_ROW portuguese_context_rows[] = {
    {{"no", nullptr}, {"no ", "na ", "nos ", "nas ", "em "}},
    {{"No", nullptr}, {"No ", "Na ", "Nos ", "Nas ", "Em "}},
    {{"o", "a"}, {"o ", "a ", "os ", "as ", NONE}},
    {{"O", nullptr}, {"O ", "A ", "Os ", "As ", NONE}},
    {{"do", "di"}, {"do ", "da ", "dos ", "das ", "de "}},
    {{"Do", nullptr}, {"Do ", "Da ", "Dos ", "Das ", "De "}},
    {{"DO", nullptr}, {"DO ", "DA ", "DOS ", "DAS ", "DE "}},
    {{"ao", nullptr}, {"ao ", "à "_w, "aos ", "às "_w, "a "}},
    {{"pelo", nullptr}, {"pelo ", "pela ", "pelos ", "pelas ", "por "}},
    {{"um", nullptr}, {"um ", "uma ", "umos ", "umas ", NONE}},
    {{"Um", "Uma"}, {"Um ", "Uma ", "Umos ", "Umas ", NONE}},
    // Kept as the table gives it: shifted by one from the other rows.
    {{"deste", nullptr}, {"desta ", "destes ", "destas ", "deste ", "deste "}},
};

// Columns: codes 0 and 4; 1; 2; 3.
constexpr const char* PT = "12341";
const FORM_ROW portuguese_hint_rows[] = {
    {{"promovido", nullptr}, spread(PT, " promovido", " promovida", " promovidos", " promovidas")},
    {{"relegado", nullptr}, spread(PT, " relegado", " relegada", " relegados", " relegadas")},
    {{"foi promovido", nullptr}, spread(PT, " foi promovido", " foi promovida", " foram promovidos", " foram promovidas")},
    {{"despromovido", nullptr}, spread(PT, " despromovido", " despromovida", " despromovidos", " despromovidas")},
    {{"eliminado", nullptr}, spread(PT, " eliminado", " eliminada", " eliminados", " eliminadas")},
    {{"foi despromovido", nullptr},
     spread(PT, " foi despromovido", " foi despromovida", " foram despromovidos", " foram despromovidas")},
    {{"foi premiado", nullptr}, spread(PT, " foi premiado", " foi premiada", " foram premiados", " foram premiadas")},
    {{"está qualificado"_w, nullptr},
     spread(PT, " está qualificado"_w, " está qualificada"_w, " estão qualificados"_w, " estão qualificadas"_w)},
};

const TABLE_LANGUAGE portuguese = {portuguese_context_rows, {"do", "di"}, portuguese_hint_rows, {}, "", ""};

void portuguese_rules(GRAMMAR_CALL& c) {
    context_step(c, portuguese);
    hint_step(c, portuguese);
}

// The tables' sizes as the rules list them.
static_assert(std::size(french_verbs) == 29);
static_assert(std::size(italian_context_rows) == 11 && std::size(italian_hint_rows) == 16);
static_assert(std::size(german_context_rows) == 37);
static_assert(std::size(german_verbs_1) == 15 && std::size(german_verbs_2) == 71);
static_assert(std::size(spanish_verbs) == 114);
static_assert(std::size(portuguese_context_rows) == 12 && std::size(portuguese_hint_rows) == 8);

void french_rules(GRAMMAR_CALL& c) {
    french_context(c);
    french_hint(c);
}

} // namespace

void install_romance_and_german_rules() {
    set_grammar_rules(LANGUAGE_FRENCH, french_rules);
    set_grammar_rules(LANGUAGE_ITALIAN, italian_rules);
    set_grammar_rules(LANGUAGE_GERMAN, german_rules);
    set_grammar_rules(LANGUAGE_SPANISH, spanish_rules);
    set_grammar_rules(LANGUAGE_PORTUGUESE, portuguese_rules);
}
