#pragma once
// Small language files for the language tests: written into a private
// temporary folder and opened as the current language.
#include "Langlib.h"
#include "TempFolder.h"
#include "ldb_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

class LanguageFiles : public ::testing::Test {
protected:
    TempFolder temp_folder;
    std::string folder;

    void SetUp() override {
        free_language_texts();
        ASSERT_FALSE(temp_folder.path().empty());
        folder = temp_folder.path();
    }
    void TearDown() override { free_language_texts(); }

    std::string write_bytes(const std::vector<uint8_t>& bytes, const std::string& file = "language.ldb") {
        std::string path = folder + "/" + file;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

    std::string write_file(const LDB_CONTENTS& contents, bool big_endian = false) {
        std::vector<uint8_t> bytes;
        std::string why;
        EXPECT_TRUE(ldb_encode(contents, big_endian, bytes, &why)) << why;
        return write_bytes(bytes);
    }

    // Sets the library up on a file and makes a language current.
    int32_t open_file(const std::string& path, int32_t language) {
        EXPECT_EQ(get_default_language(path.c_str(), 1), 1);
        return open_language(language, 0);
    }
};

// A record with one translation per further language of the file.
inline LDB_RECORD make_record(const std::string& english, const std::string& format,
                              std::vector<LDB_TRANSLATION> translations) {
    LDB_RECORD r;
    r.english = english;
    r.format = format;
    r.translations = std::move(translations);
    return r;
}

inline LDB_TRANSLATION make_translation(const std::string& text, std::vector<int32_t> order = {}) {
    LDB_TRANSLATION t;
    t.text = text;
    for (std::size_t i = 0; i < order.size() && i < 10; ++i) t.order[i] = order[i];
    return t;
}
