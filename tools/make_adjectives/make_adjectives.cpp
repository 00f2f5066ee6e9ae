// Reads the adjective sources of data/adjectives (Windows-1252, tab-separated)
// and the list of well-known records, checks them and writes adjective_tables.cpp.
// Checked: every nation and continent key is a well-known record; each
// language's nationality table holds exactly its nations (every well-known
// nation but the ones listed below); no key twice; every text present, 1-25
// bytes; the fixed totals of entries and texts; every region 1-14 complete.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxText = 25;

// The nations without an entry, per language.
const std::set<std::string> kNoPortuguese = {
    "AMERICAN_SAMOA", "ANTIGUA___BARBUDA", "ARUBA", "BAHRAIN", "BANGLADESH", "BARBADOS", "BELIZE", "BENIN",
    "BERMUDA", "BRUNEI_DARUSSALAM", "BURKINO_FASO", "BURUNDI", "CAYMAN_ISLANDS", "CHAD",
    "COMMONWEALTH_OF_SOVIET_STATES", "COOK_ISLANDS", "DJIBOUTI", "EAST_GERMANY", "FAROE_ISLANDS", "FIJI",
    "GRENADA", "HONG_KONG", "LAOS", "LESOTHO", "LIECHTENSTEIN", "MALAWI", "MALDIVES", "MYANMAR",
    "NETHERLANDS_ANTILLES", "NEW_CALEDONIA", "NIGER", "QATAR", "SAINT_LUCIA", "SAN_MARINO", "SEYCHELLES",
    "SIERRA_LEONE", "SINGAPORE", "SOLOMON_ISLANDS", "SRI_LANKA", "ST_KITTS___NEVIS",
    "ST_VINCENT___THE_GRENADINES", "SURINAM", "SWAZILAND", "THE_BAHAMAS", "TONGA", "TRINIDAD___TOBAGO",
    "VANUATU", "WEST_GERMANY", "YEMEN", "ZIMBABWE"};
const std::set<std::string> kNoItalianSpanish = {"AMERICAN_SAMOA", "NEW_CALEDONIA"};
const std::set<std::string> kNoSwedish = {
    "AFGHANISTAN", "AMERICAN_SAMOA", "ANDORRA", "ANTIGUA___BARBUDA", "ARUBA", "BAHRAIN", "BANGLADESH",
    "BARBADOS", "BELIZE", "BENIN", "BERMUDA", "BOLIVIA", "BRUNEI_DARUSSALAM", "BURKINO_FASO", "BURUNDI",
    "CAYMAN_ISLANDS", "CENTRAL_AFRICAN_REPUBLIC", "CHAD", "COMMONWEALTH_OF_SOVIET_STATES", "COOK_ISLANDS",
    "CYPRUS", "CZECHOSLOVAKIA", "DEMOCRATIC_REPUBLIC_OF_CONGO", "DJIBOUTI", "EAST_GERMANY",
    "EQUATORIAL_GUINEA", "FAROE_ISLANDS", "FIJI", "GRENADA", "GUINEA_BISSAU", "HONG_KONG", "IVORY_COAST",
    "JAMAICA", "KAZAKHSTAN", "LAOS", "LESOTHO", "LIBERIA", "LIECHTENSTEIN", "MACAU", "MALAWI", "MALDIVES",
    "MEXICO", "MYANMAR", "NETHERLANDS_ANTILLES", "NEW_CALEDONIA", "NICARAGUA", "NIGER", "PAPUA_NEW_GUINEA",
    "PARAGUAY", "QATAR", "SAINT_LUCIA", "SAN_MARINO", "SAO_TOME___PRINCIPE", "SEYCHELLES", "SIERRA_LEONE",
    "SINGAPORE", "SOLOMON_ISLANDS", "SOVIET_UNION", "SRI_LANKA", "ST_KITTS___NEVIS",
    "ST_VINCENT___THE_GRENADINES", "SUDAN", "SURINAM", "SWAZILAND", "THE_BAHAMAS", "TIMOR", "TONGA",
    "TRINIDAD___TOBAGO", "UNITED_ARAB_EMIRATES", "URUGUAY", "VANUATU", "VENEZUELA", "WEST_GERMANY", "YEMEN",
    "ZAIRE", "ZIMBABWE"};

struct Language {
    const char* file;
    const char* table;
    size_t forms;
    size_t entries;
    const std::set<std::string>* excluded;
};
const Language kLanguages[] = {
    {"portuguese.txt", "nationality_portuguese", 4, 154, &kNoPortuguese},
    {"italian.txt", "nationality_italian", 4, 202, &kNoItalianSpanish},
    {"spanish.txt", "nationality_spanish", 4, 202, &kNoItalianSpanish},
    {"swedish.txt", "nationality_swedish", 1, 128, &kNoSwedish},
};
constexpr size_t kTotalEntries = 686, kTotalTexts = 2360;
const char* const kContinents[] = {"AFRICA", "ASIA", "EUROPE", "NORTH_AMERICA", "OCEANIA", "SOUTH_AMERICA"};
const char* const kFormLanguages[] = {"portuguese", "spanish", "italian"};

struct Failure {
    std::string why;
};

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The data lines of a file (comments and blank lines skipped, CR dropped).
std::vector<std::vector<std::string>> read_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        out.push_back(split_tabs(line));
    }
    return out;
}

void check_text(const std::string& text, const std::string& where) {
    if (text.empty()) throw Failure{where + ": empty text"};
    if (text.size() > kMaxText) throw Failure{where + ": \"" + text + "\" is longer than 25 characters"};
    for (unsigned char c : text)
        if (c < 32) throw Failure{where + ": control character in \"" + text + "\""};
}

// A C string literal of Windows-1252 bytes, high bytes as octal escapes.
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string forms_literal(const std::vector<std::string>& f) {
    std::string out = "{";
    for (size_t i = 0; i < f.size(); ++i) out += (i ? ", " : "") + literal(f[i]);
    return out + "}";
}

// The well-known nations and continents of the list, in its order.
void read_well_known(const std::string& path, std::vector<std::string>& nations, std::set<std::string>& continents) {
    std::string section;
    for (auto& f : read_lines(path)) {
        if (f[0].size() > 1 && f[0][0] == '[') {
            section = f[0].substr(1, f[0].find(']') - 1);
            continue;
        }
        std::string symbol = f[0];
        if (!symbol.empty() && symbol[0] == '*') symbol.erase(0, 1);
        if (section == "nations") nations.push_back(symbol);
        if (section == "continents") continents.insert(symbol);
    }
    if (nations.empty() || continents.empty()) throw Failure{path + ": no nations or continents"};
}

void run(const std::string& folder, const std::string& well_known_path, const std::string& out_path) {
    std::vector<std::string> nations;
    std::set<std::string> continents;
    read_well_known(well_known_path, nations, continents);
    const std::set<std::string> nation_set(nations.begin(), nations.end());

    std::string code =
        "// Generated from data/adjectives/; do not edit.\n#include \"adjective_tables.h\"\n#include \"well_known.h\"\n\n";
    size_t total_entries = 0, total_texts = 0;
    for (const Language& lang : kLanguages) {
        const std::string path = folder + "/" + lang.file;
        std::map<std::string, std::vector<std::string>> rows;
        for (auto& f : read_lines(path)) {
            const std::string& key = f[0];
            if (!nation_set.count(key)) throw Failure{path + ": " + key + " is not a well-known nation"};
            if (lang.excluded->count(key)) throw Failure{path + ": " + key + " has no entry in this language"};
            if (f.size() != lang.forms + 1) throw Failure{path + ": " + key + ": wrong number of texts"};
            std::vector<std::string> forms(f.begin() + 1, f.end());
            for (auto& t : forms) check_text(t, path + ": " + key);
            if (!rows.emplace(key, forms).second) throw Failure{path + ": " + key + " twice"};
        }
        for (const std::string& n : nations)
            if (!lang.excluded->count(n) && !rows.count(n)) throw Failure{path + ": no entry for " + n};
        if (rows.size() != lang.entries)
            throw Failure{path + ": " + std::to_string(rows.size()) + " entries, expected " + std::to_string(lang.entries)};
        total_entries += rows.size();
        total_texts += rows.size() * lang.forms;
        code += std::string("const NATIONALITY_ROW ") + lang.table + "[] = {\n";
        for (const std::string& n : nations) {  // in the list's order
            auto it = rows.find(n);
            if (it == rows.end()) continue;
            std::vector<std::string> forms = it->second;
            forms.resize(4);
            code += "    {&well_known::" + n + ", {";
            for (size_t i = 0; i < 4; ++i)
                code += (i ? ", " : "") + (forms[i].empty() ? std::string("nullptr") : literal(forms[i]));
            code += "}},\n";
        }
        code += "};\nconst int " + std::string(lang.table) + "_count = " + std::to_string(rows.size()) + ";\n\n";
    }
    if (total_entries != kTotalEntries || total_texts != kTotalTexts)
        throw Failure{"nationality tables: " + std::to_string(total_entries) + " entries and " +
                      std::to_string(total_texts) + " texts, expected 686 and 2360"};

    // Continents: the six well-known continents, four forms in each of three languages.
    const std::string cpath = folder + "/continents.txt";
    std::map<std::string, std::map<std::string, std::vector<std::string>>> cont;
    for (auto& f : read_lines(cpath)) {
        if (f.size() != 6) throw Failure{cpath + ": a line needs a continent, a language and four texts"};
        bool known = false;
        for (const char* c : kContinents) known |= f[0] == c;
        if (!known || !continents.count(f[0])) throw Failure{cpath + ": " + f[0] + " is not a well-known continent"};
        bool lang_known = false;
        for (const char* l : kFormLanguages) lang_known |= f[1] == l;
        if (!lang_known) throw Failure{cpath + ": unknown language " + f[1]};
        std::vector<std::string> forms(f.begin() + 2, f.end());
        for (auto& t : forms) check_text(t, cpath + ": " + f[0]);
        if (!cont[f[0]].emplace(f[1], forms).second) throw Failure{cpath + ": " + f[0] + " " + f[1] + " twice"};
    }
    code += "const CONTINENT_ROW continent_table[6] = {\n";
    for (const char* c : kContinents) {
        auto& by = cont[c];
        for (const char* l : kFormLanguages)
            if (!by.count(l)) throw Failure{cpath + ": " + c + " lacks " + l};
        code += std::string("    {&well_known::") + c + ", " + forms_literal(by["portuguese"]) + ",\n     " +
                forms_literal(by["spanish"]) + ",\n     " + forms_literal(by["italian"]) + "},\n";
    }
    code += "};\n\n";

    // Regions 1-14.
    const std::string rpath = folder + "/regions.txt";
    struct Region {
        std::vector<std::string> keys;
        std::map<std::string, std::vector<std::string>> forms;
    };
    std::map<int, Region> regions;
    for (auto& f : read_lines(rpath)) {
        int number = std::atoi(f[0].c_str());
        if (number < 1 || number > 14 || std::to_string(number) != f[0]) throw Failure{rpath + ": bad region " + f[0]};
        Region& r = regions[number];
        if (f.size() > 1 && f[1] == "keys") {
            if ((f.size() != 5 && f.size() != 7) || !r.keys.empty()) throw Failure{rpath + ": bad keys of region " + f[0]};
            r.keys.assign(f.begin() + 2, f.end());
            for (size_t i = 0; i < r.keys.size(); ++i)
                if (i != 2 && r.keys[i].empty()) throw Failure{rpath + ": empty key in region " + f[0]};
            int g = std::atoi(r.keys[2].c_str());
            if (g < 0 || g > 35 || std::to_string(g) != r.keys[2]) throw Failure{rpath + ": bad grammar code " + r.keys[2]};
            continue;
        }
        bool lang_known = false;
        for (const char* l : kFormLanguages) lang_known |= f.size() > 1 && f[1] == l;
        if (!lang_known || f.size() != 6) throw Failure{rpath + ": bad line of region " + f[0]};
        std::vector<std::string> forms(f.begin() + 2, f.end());
        for (auto& t : forms) check_text(t, rpath + ": region " + f[0]);
        if (!r.forms.emplace(f[1], forms).second) throw Failure{rpath + ": region " + f[0] + " " + f[1] + " twice"};
    }
    code += "const REGION_ROW region_table[14] = {\n";
    for (int n = 1; n <= 14; ++n) {
        Region& r = regions[n];
        if (r.keys.empty()) throw Failure{rpath + ": region " + std::to_string(n) + " has no keys"};
        for (const char* l : kFormLanguages)
            if (!r.forms.count(l)) throw Failure{rpath + ": region " + std::to_string(n) + " lacks " + l};
        std::string name2 = r.keys.size() == 3 ? r.keys[0] : r.keys[3];
        std::string adjective2 = r.keys.size() == 3 ? r.keys[1] : r.keys[4];
        code += "    {" + literal(r.keys[0]) + ", " + literal(r.keys[1]) + ", " + literal(name2) + ", " +
                literal(adjective2) + ",\n     " + forms_literal(r.forms["italian"]) + ",\n     " +
                forms_literal(r.forms["spanish"]) + ",\n     " + forms_literal(r.forms["portuguese"]) + ", " +
                r.keys[2] + "},\n";
    }
    code += "};\n";

    std::ofstream out(out_path, std::ios::binary);
    out << code;
    if (!out.flush()) throw Failure{"cannot write " + out_path};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_adjectives DATA_FOLDER well_known_names.txt adjective_tables.cpp\n";
        return 1;
    }
    try {
        run(argv[1], argv[2], argv[3]);
    } catch (const Failure& f) {
        std::cerr << "make_adjectives: " << f.why << "\n";
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
