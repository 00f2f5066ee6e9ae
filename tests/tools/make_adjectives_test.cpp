// The adjective table maker: the shipped sources pass its checks, and each
// kind of damage to them is refused with no table written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The tool and its sources, found in the folders named by the test environment.
std::string tool() { return std::string(QX_BUILD_DIR) + "/tools/make_adjectives/qx_make_adjectives"; }
std::string sources() { return std::string(QX_SOURCE_DIR) + "/data/adjectives"; }
std::string well_known_list() { return std::string(QX_SOURCE_DIR) + "/data/well_known_names.txt"; }

class MakeAdjectives : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        char name[] = "/tmp/qx_make_adjectives_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        std::filesystem::copy(sources(), folder + "/data");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string read(const std::string& file) {
        std::ifstream in(folder + "/data/" + file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(folder + "/data/" + file, std::ios::binary) << text;
    }
    // Replaces the first occurrence of a text in a source file.
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = read(file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        write(file, text.replace(at, from.size(), to));
    }
    // The tool's exit status; the output file must exist exactly on success.
    int run() {
        const std::string out = folder + "/adjective_tables.cpp";
        std::filesystem::remove(out);
        int status = std::system(("'" + tool() + "' '" + folder + "/data' '" + well_known_list() + "' '" + out + "' 2>'" +
                                  folder + "/log.txt'")
                                     .c_str());
        EXPECT_EQ(std::filesystem::exists(out), status == 0);
        return status;
    }
};

}  // namespace

TEST_F(MakeAdjectives, ShippedSourcesPassAndDamageIsRefused) {
    ASSERT_EQ(run(), 0);
    std::ifstream made(folder + "/adjective_tables.cpp");
    std::stringstream all;
    all << made.rdbuf();
    EXPECT_NE(all.str().find("{&well_known::BRAZIL, {\"Brasileiro\", \"Brasileira\", \"Brasileiros\", \"Brasileiras\"}}"),
              std::string::npos);

    struct DAMAGE {
        const char* file;
        const char* from;
        const char* to;
    };
    const DAMAGE damages[] = {
        {"portuguese.txt", "\tBrasileiros\t", "\tBrasileirosBrasileirosBras\t"},  // 26 characters
        {"italian.txt", "\tBrasiliani\t", "\t\t"},                                 // an empty text
        {"spanish.txt", "BRAZIL\t", "BRASIL\t"},                                   // not a well-known nation
        {"swedish.txt", "ENGLAND\tEngelsman\n", ""},                               // a nation left out
        {"swedish.txt", "ENGLAND\t", "MEXICO\t"},                                  // a nation without an entry
        {"portuguese.txt", "ALBANIA\t", "ALGERIA\t"},                             // a nation twice
        {"italian.txt", "\tBrasiliane\n", "\n"},                                   // three texts
        {"continents.txt", "OCEANIA\titalian", "OCEANIA\tfrench"},                // a language without forms
        {"regions.txt", "14\tkeys", "15\tkeys"},                                   // a region beyond 14
        {"regions.txt", "7\tspanish", "#"},                                        // a region's language missing
    };
    for (const DAMAGE& d : damages) {
        std::filesystem::remove_all(folder + "/data");
        std::filesystem::copy(sources(), folder + "/data");
        edit(d.file, d.from, d.to);
        EXPECT_NE(run(), 0) << d.file << ": " << d.from;
    }
}
