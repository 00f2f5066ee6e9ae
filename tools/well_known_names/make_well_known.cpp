// Reads the list of well-known records (Windows-1252 text, tab-separated) and
// writes well_known.h and well_known.cpp: one int32 index per record, the
// English names that set it and the report texts. Checks every group's count.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string symbol;
    std::string report;  // "" never reported
    bool shared = false;
    std::vector<std::string> names;
};

struct Fatal {
    std::string index, nation;
    int line = 0;
};

const char* const kGroups[] = {"colours", "continents", "nations", "comps", "awards", "clubs"};
const size_t kCounts[] = {27, 6, 204, 263, 376, 284};

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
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

int die(const std::string& why) {
    std::cerr << "make_well_known: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return die("usage: make_well_known list.txt out.h out.cpp");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return die(std::string("cannot read ") + argv[1]);
    std::vector<std::vector<Entry>> groups(6);
    std::vector<Fatal> fatals;
    int group = -1;
    bool in_fatal = false;
    std::string line;
    std::set<std::string> symbols;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            std::string name = line.substr(1, line.find(']') - 1);
            in_fatal = name == "fatal";
            group = -1;
            for (int g = 0; g < 6; ++g)
                if (name == kGroups[g]) group = g;
            if (!in_fatal && group < 0) return die("unknown section " + name);
            continue;
        }
        std::vector<std::string> f = split_tabs(line);
        if (in_fatal) {
            if (f.size() != 3) return die("bad fatal line: " + line);
            fatals.push_back({f[0], f[1], std::atoi(f[2].c_str())});
            continue;
        }
        if (group < 0 || f.size() < 3) return die("bad line: " + line);
        Entry e;
        e.symbol = f[0];
        if (!e.symbol.empty() && e.symbol[0] == '*') {
            e.shared = true;
            e.symbol.erase(0, 1);
        }
        e.report = f[1] == "=" ? e.symbol : f[1] == "-" ? "" : f[1];
        e.names.assign(f.begin() + 2, f.end());
        if (!symbols.insert(e.symbol).second) return die("symbol twice: " + e.symbol);
        groups[group].push_back(e);
    }
    for (int g = 0; g < 6; ++g)
        if (groups[g].size() != kCounts[g])
            return die(std::string(kGroups[g]) + ": " + std::to_string(groups[g].size()) + " records, expected " +
                       std::to_string(kCounts[g]));
    for (const Fatal& f : fatals)
        if (!symbols.count(f.index) || !symbols.count(f.nation)) return die("fatal entry names no record: " + f.index);

    std::ofstream h(argv[2], std::ios::binary);
    h << "#pragma once\n// Generated from data/well_known_names.txt; do not edit.\n#include <cstdint>\n\n"
         "// The well-known indexes: a record's index in its table, or -1.\nnamespace well_known {\n";
    for (auto& g : groups)
        for (auto& e : g) h << "extern int32_t " << e.symbol << ";\n";
    h << "}  // namespace well_known\n\n"
         "enum WK_GROUP { WK_COLOURS, WK_CONTINENTS, WK_NATIONS, WK_COMPS, WK_AWARDS, WK_CLUBS, WK_GROUP_COUNT };\n\n"
         "struct WK_ENTRY {\n    int32_t* index;\n    const char* symbol;\n    const char* report;  // null: never reported\n"
         "    bool shared;          // a record with any of its names sets all the shared indexes\n"
         "    int first_name;       // into wk_names\n    int name_count;\n};\n\n"
         "struct WK_FATAL {\n    int32_t* index;\n    int32_t* nation;\n    int line;\n};\n\n"
         "extern const WK_ENTRY wk_entries[];\nextern const int wk_group_start[WK_GROUP_COUNT + 1];\n"
         "extern const char* const wk_names[];\nextern const int wk_name_count;\n"
         "extern const WK_FATAL wk_fatals[];\nextern const int wk_fatal_count;\n";

    std::ofstream c(argv[3], std::ios::binary);
    c << "// Generated from data/well_known_names.txt; do not edit.\n#include \"well_known.h\"\n\nnamespace well_known {\n";
    for (auto& g : groups)
        for (auto& e : g) c << "int32_t " << e.symbol << " = -1;\n";
    c << "}  // namespace well_known\n\nconst char* const wk_names[] = {\n";
    int name_total = 0;
    for (auto& g : groups)
        for (auto& e : g)
            for (auto& n : e.names) {
                c << "    " << literal(n) << ",\n";
                ++name_total;
            }
    c << "};\nconst int wk_name_count = " << name_total << ";\n\nconst WK_ENTRY wk_entries[] = {\n";
    int at = 0;
    for (auto& g : groups)
        for (auto& e : g) {
            c << "    {&well_known::" << e.symbol << ", " << literal(e.symbol) << ", "
              << (e.report.empty() ? std::string("nullptr") : literal(e.report)) << ", " << (e.shared ? "true" : "false")
              << ", " << at << ", " << e.names.size() << "},\n";
            at += static_cast<int>(e.names.size());
        }
    c << "};\nconst int wk_group_start[WK_GROUP_COUNT + 1] = {";
    size_t start = 0;
    for (int g = 0; g < 6; ++g) {
        c << start << ", ";
        start += groups[g].size();
    }
    c << start << "};\n\nconst WK_FATAL wk_fatals[] = {\n";
    for (const Fatal& f : fatals)
        c << "    {&well_known::" << f.index << ", &well_known::" << f.nation << ", " << f.line << "},\n";
    c << "};\nconst int wk_fatal_count = " << fatals.size() << ";\n";
    return h && c ? 0 : die("cannot write the output");
}
