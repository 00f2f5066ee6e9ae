#include "history_source.h"

#include "../lib/TempFolder.h"
#include "../lib/graphics_fixture.h"
#include "History.h"
#include "graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace history_source;

namespace {

struct Shipped {
    SOURCE templates, texts;
    std::vector<PICTURE_PLAN> pictures;
    std::vector<HISTORY_FILE> files;
    std::string why;
    bool ok = false;
    Shipped() {
        ok = read_source(std::string(QX_HISTORY_SOURCES) + "/templates.txt", templates, why) &&
             read_source(std::string(QX_HISTORY_SOURCES) + "/texts.txt", texts, why) &&
             read_picture_list(std::string(QX_HISTORY_SOURCES) + "/pictures.txt", pictures, why) &&
             plan_histories(QX_HISTORY_WORLD, templates, texts, files, why);
    }
    const HISTORY_FILE* find(const std::string& name) const {
        for (const HISTORY_FILE& f : files)
            if (f.file_name == name) return &f;
        return nullptr;
    }
};

} // namespace

TEST(MakeHistory, RenderedBlocksReadBackAsTheirSectionsParagraphsAndPictures) {
    BLOCK block{"x",
                {"title: The %NAME%", "cat: LEAGUE", "section: First", "pic: a.hsr", "One line", "and its second",
                 "", "Two", "pic: b.hsr", "Three", "section: Second", "Four about %NAME%"}};
    const std::string text = render_history(block, {{"NAME", "Big League"}});
    HISTORY_DOCUMENT d;
    ASSERT_TRUE(parse_history_text(text, d));
    EXPECT_STREQ(d.title, "The Big League");
    EXPECT_EQ(d.category, HISTORY_LEAGUE);
    ASSERT_EQ(d.picture_count, 2);
    EXPECT_STREQ(d.pictures[0], "a.hsr");
    EXPECT_STREQ(d.pictures[1], "b.hsr");
    ASSERT_EQ(d.section_count, 2);
    EXPECT_STREQ(d.sections[0].name, " First");
    const struct {
        int section, paragraph;
        const char* text;
        int picture;
    } expected[] = {{0, 0, "One line and its second", 0}, {0, 1, "Two", 0}, {0, 2, "Three", 1},
                    {1, 0, "Four about Big League", -1}};
    EXPECT_EQ(d.sections[0].paragraph_count, 3);
    EXPECT_EQ(d.sections[1].paragraph_count, 1);
    for (const auto& e : expected) {
        const HISTORY_PARAGRAPH& p = d.sections[e.section].paragraphs[e.paragraph];
        EXPECT_STREQ(p.text, e.text);
        EXPECT_EQ(p.picture, e.picture) << e.text;
    }
    free_history_document(d);
}

TEST(MakeHistory, TheWorldsCompetitionsAndKeyNationsEachGetATitledHistory) {
    const Shipped s;
    ASSERT_TRUE(s.ok) << s.why;
    std::set<std::string> picture_names;
    for (const PICTURE_PLAN& p : s.pictures) picture_names.insert(p.file_name);
    EXPECT_TRUE(picture_names.count(HISTORY_DEFAULT_PICTURE));
    const struct {
        const char* file;
        int32_t category;
        const char* title;
    } cases[] = {
        {"English Premier Division.his", HISTORY_LEAGUE, "The English Premier Division"},
        {"Italian Serie C1_A.his", HISTORY_LEAGUE, "The Italian Serie C1/A"},
        {"UEFA European Champions League.his", HISTORY_COMP, "The UEFA European Champions League"},
        {"FIFA World Cup.his", HISTORY_COMP, "The FIFA World Cup"},
        {"England.his", HISTORY_NATION, "England"},
        {"Sweden.his", HISTORY_NATION, "Sweden"},
        {"River Plate.his", HISTORY_CLUB, "River Plate"},
    };
    for (const auto& c : cases) {
        const HISTORY_FILE* f = s.find(c.file);
        ASSERT_NE(f, nullptr) << c.file;
        HISTORY_DOCUMENT d;
        ASSERT_TRUE(parse_history_text(f->text, d));
        EXPECT_EQ(d.category, c.category) << c.file;
        ASSERT_NE(d.title, nullptr) << c.file;
        EXPECT_STREQ(d.title, c.title);
        free_history_document(d);
    }
    EXPECT_EQ(s.find("Friendly.his"), nullptr);
    // Every file has a title, a category, sections with paragraphs, and
    // names only pictures that are drawn.
    for (const HISTORY_FILE& f : s.files) {
        HISTORY_DOCUMENT d;
        ASSERT_TRUE(parse_history_text(f.text, d));
        EXPECT_NE(d.title, nullptr) << f.file_name;
        EXPECT_GE(d.category, 0) << f.file_name;
        EXPECT_GT(d.section_count, 0) << f.file_name;
        for (int32_t i = 0; i < d.section_count; ++i) EXPECT_GT(d.sections[i].paragraph_count, 0) << f.file_name;
        for (int32_t i = 0; i < d.picture_count; ++i) EXPECT_TRUE(picture_names.count(d.pictures[i])) << d.pictures[i];
        EXPECT_EQ(f.text.find('%'), std::string::npos) << f.file_name;
        EXPECT_EQ(f.file_name.find('/'), std::string::npos);
        free_history_document(d);
    }
}

TEST(MakeHistory, PicturesLoadAsTheGamesPictures) {
    open_test_display();
    const Shipped s;
    ASSERT_TRUE(s.ok) << s.why;
    TempFolder folder;
    std::set<std::string> kinds;
    for (const PICTURE_PLAN& p : s.pictures) {
        if (!kinds.insert(p.kind).second) continue;
        const std::vector<uint8_t> bytes = draw_picture(p);
        ASSERT_FALSE(bytes.empty()) << p.kind;
        const std::string path = folder.write(p.file_name, std::string(bytes.begin(), bytes.end()));
        PICTURE* loaded = load_picture(path.c_str());
        ASSERT_NE(loaded, nullptr) << p.kind;
        EXPECT_EQ(loaded->width, PICTURE_WIDTH);
        EXPECT_EQ(loaded->height, PICTURE_HEIGHT);
        free_picture(loaded);
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(draw_picture(PICTURE_PLAN{"x.hsr", "unknown", {0, 0, 0}, {0, 0, 0}}).empty());
}

TEST(MakeHistory, BadSourcesAreRefusedWithAReason) {
    TempFolder folder;
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {{"stray line\n=== a\ntitle: A\n", "before the first block"},
                 {"===\ntitle: A\n", "without a name"},
                 {"=== a\ncat: CLUB\ntext\n", "has no title"}};
    for (const auto& c : cases) {
        SOURCE s;
        std::string why;
        EXPECT_FALSE(read_source(folder.write("s.txt", c.text), s, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    SOURCE none;
    std::string why;
    EXPECT_FALSE(read_source(folder.file("missing.txt"), none, why));
}
