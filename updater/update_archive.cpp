#include "update_archive.h"

#include "file_lib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

const UPDATE_FILE update_file_table[UPDATE_FILE_COUNT] = {
    {"qx0001.exe", "/"},
    {"euro.cfg", "/data/"},
    {"events_eng.cfg", "/data/"},
    {"events_fra.cfg", "/data/"},
    {"events_ita.cfg", "/data/"},
    {"events_por.cfg", "/data/"},
    {"events_nor.cfg", "/data/"},
    {"events_spa.cfg", "/data/"},
    {"events_swe.cfg", "/data/"},
    {"events_ned.cfg", "/data/"},
    {"pics.cfg", "/pictures/"},
    {"player_setup.cfg", "/data/"},
    {"weather.cfg", "/data/"},
    {"city.dat", "/data/"},
    {"club.dat", "/data/"},
    {"club_comp.dat", "/data/"},
    {"club_comp_history.dat", "/data/"},
    {"colour.dat", "/data/"},
    {"common_names.dat", "/data/"},
    {"continent.dat", "/data/"},
    {"first_names.dat", "/data/"},
    {"index.dat", "/data/"},
    {"nat_club.dat", "/data/"},
    {"nation.dat", "/data/"},
    {"nation_comp.dat", "/data/"},
    {"nation_comp_history.dat", "/data/"},
    {"officials.dat", "/data/"},
    {"second_names.dat", "/data/"},
    {"stadium.dat", "/data/"},
    {"staff.dat", "/data/"},
    {"staff_comp.dat", "/data/"},
    {"staff_comp_history.dat", "/data/"},
    {"staff_history.dat", "/data/"},
    {"eng.lng", "/data/"},
    {"esp.lng", "/data/"},
    {"fra.lng", "/data/"},
    {"ita.lng", "/data/"},
    {"nor.lng", "/data/"},
    {"por.lng", "/data/"},
    {"swe.lng", "/data/"},
    {"hol.lng", "/data/"},
    {"language.ldb", "/data/"},
    {"readme.txt", "/"},
    {"changes.txt", "/"},
    {"fancluburls.txt", "/data/"},
    {"default_pic.rgn", "/data/"},
    {"pundit.cfg", "/data/"},
    {"qx0001ed.hlp", "/editor/"},
    {"qx0001ed.CNT", "/editor/"},
    {"qx0001ed.exe", "/editor/"},
    {"qx0001ed.GID", "/editor/"},
    {"WhatsNew.txt", "/editor/"},
    {"ger.lng", "/data/"},
    {"events_ger.cfg", "/data/"},
};

namespace {

constexpr size_t COPY_BUFFER_BYTES = 65536;

bool same_letters(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
        if (!x) return true;
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_file(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

int32_t get_int32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void put_int32(uint8_t* p, int32_t value) {
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

// The size table of an open archive; false when it is short.
bool read_size_table(std::FILE* archive, int32_t sizes[UPDATE_FILE_COUNT]) {
    uint8_t table[UPDATE_TABLE_BYTES];
    if (std::fread(table, sizeof table, 1, archive) != 1) return false;
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) sizes[i] = get_int32(table + 4 * i);
    return true;
}

// The member's offset from the end of the size table, or -1 when a size
// before it (or its own) is 0 or less or the sum leaves 32 bits.
int64_t member_offset(const int32_t sizes[UPDATE_FILE_COUNT], int index) {
    int64_t offset = 0;
    for (int i = 0; i <= index; ++i) {
        if (is_readme_entry(i)) continue;
        if (sizes[i] <= 0) return -1;
        if (i < index) offset += sizes[i];
    }
    if (offset + sizes[index] > INT32_MAX) return -1;
    return offset;
}

int64_t file_length(std::FILE* f) {
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    if (std::fseek(f, here, SEEK_SET) != 0) return -1;
    return end;
}

}  // namespace

bool is_readme_entry(int index) { return entry_named(index, "readme.txt"); }

bool entry_named(int index, const char* name) {
    if (index < 0 || index >= UPDATE_FILE_COUNT || !name) return false;
    return same_letters(update_file_table[index].name, name);
}

std::string disk_file_name(const char* listed_name) {
    std::string name = listed_name ? listed_name : "";
    if (name.size() > 4 && same_letters(name.c_str() + name.size() - 4, ".exe")) name.resize(name.size() - 4);
    // The game's picture of last resort is created and looked up as its own
    // code spells it; one spelling on disk for one file.
    if (same_letters(name.c_str(), "default_pic.rgn")) name = "DEFAULT_PIC.RGN";
    return name;
}

std::string disk_file_name(int index) {
    if (index < 0 || index >= UPDATE_FILE_COUNT) return "";
    return disk_file_name(update_file_table[index].name);
}

bool pack_update_archive() { return pack_update_archive_from(".", "update.dat", PACK_LAYOUT::flat, nullptr); }

std::string pack_source_path(const std::string& source_folder, int index, PACK_LAYOUT layout) {
    const std::string flat = source_folder + "/" + disk_file_name(index);
    if (layout == PACK_LAYOUT::flat) return flat;
    std::string placed = source_folder + update_file_table[index].folder + disk_file_name(index);
    std::error_code error;
    return std::filesystem::exists(placed, error) || !std::filesystem::exists(flat, error) ? placed : flat;
}

bool pack_update_archive_from(const std::string& source_folder, const std::string& archive_path, PACK_LAYOUT layout,
                              std::string* problem) {
    std::string scratch;
    std::string& why = problem ? *problem : scratch;
    why.clear();
    // Sizes first: a missing file stops packing before the archive is made.
    int32_t sizes[UPDATE_FILE_COUNT] = {};
    std::string sources[UPDATE_FILE_COUNT];
    int64_t total = 0;
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        if (is_readme_entry(i)) continue;
        sources[i] = pack_source_path(source_folder, i, layout);
        File f = open_file(sources[i], "rb");
        if (!f) {
            why = sources[i] + " is missing";
            return false;
        }
        if (std::fseek(f.get(), 0, SEEK_END) != 0 || std::ftell(f.get()) < 0) {
            why = sources[i] + " cannot be read";
            return false;
        }
        const long size = std::ftell(f.get());
        total += size;
        // Sizes are signed 32-bit, and so are their sums.
        if (size > INT32_MAX || total > INT32_MAX) {
            why = sources[i] + " makes the archive larger than 2 GiB";
            return false;
        }
        sizes[i] = static_cast<int32_t>(size);
    }
    const std::string staged = archive_path + ".new";
    bool ok = true;
    {
        File archive(create_new_file(staged));
        if (!archive) {
            why = staged + " cannot be created (" + (name_kind(staged) == NAME_KIND::other ? name_kind_text(staged) : "no access") + ")";
            return false;
        }
        uint8_t table[UPDATE_TABLE_BYTES];
        for (int i = 0; i < UPDATE_FILE_COUNT; ++i) put_int32(table + 4 * i, sizes[i]);
        ok = std::fwrite(table, sizeof table, 1, archive.get()) == 1;
        if (!ok) why = staged + " cannot be written";
        for (int i = 0; ok && i < UPDATE_FILE_COUNT; ++i) {
            if (is_readme_entry(i)) continue;
            File f = open_file(sources[i], "rb");
            if (!f) {
                why = sources[i] + " is missing";
                ok = false;
                break;
            }
            // One whole item each way; an empty file transfers no item and fails.
            if (sizes[i] <= 0) {
                why = sources[i] + " is empty";
                ok = false;
                break;
            }
            std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[sizes[i]]);
            if (!buffer || std::fread(buffer.get(), static_cast<size_t>(sizes[i]), 1, f.get()) != 1) {
                why = sources[i] + " cannot be read whole";
                ok = false;
            } else if (std::fwrite(buffer.get(), static_cast<size_t>(sizes[i]), 1, archive.get()) != 1) {
                why = staged + " cannot be written";
                ok = false;
            }
        }
        std::FILE* raw = archive.release();
        if (std::fclose(raw) != 0 && ok) {
            why = staged + " cannot be written";
            ok = false;
        }
    }
    if (ok && std::rename(staged.c_str(), archive_path.c_str()) != 0) {
        why = archive_path + " cannot be put in place";
        ok = false;
    }
    if (!ok) std::remove(staged.c_str());
    return ok;
}

bool extract_update_file(int index, const char* destination, bool* archive_failed) {
    return extract_update_file_from("update.dat", index, destination, archive_failed);
}

bool extract_update_file_from(const std::string& archive_path, int index, const char* destination,
                              bool* archive_failed) {
    bool scratch = false;
    bool& failed = archive_failed ? *archive_failed : scratch;
    failed = true;
    if (index < 0 || index >= UPDATE_FILE_COUNT || is_readme_entry(index) || !destination) return false;
    File archive = open_file(archive_path, "rb");
    if (!archive) return false;
    const int64_t length = file_length(archive.get());
    int32_t sizes[UPDATE_FILE_COUNT];
    if (length < 0 || !read_size_table(archive.get(), sizes)) return false;
    // A size of 0 or less, or a member that ends past the file, is damage.
    const int64_t offset = member_offset(sizes, index);
    if (offset < 0 || UPDATE_TABLE_BYTES + offset + sizes[index] > length) return false;
    if (std::fseek(archive.get(), static_cast<long>(offset), SEEK_CUR) != 0) return false;

    // The destination is made anew and never written through a link.
    File out(create_new_file(destination));
    if (!out) {
        failed = false;
        return false;
    }
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[COPY_BUFFER_BYTES]);
    if (!buffer) {
        failed = false;
        return false;
    }
    for (int64_t copied = 0; copied < sizes[index];) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(sizes[index] - copied, COPY_BUFFER_BYTES));
        if (std::fread(buffer.get(), n, 1, archive.get()) != 1) {
            failed = true;
            return false;
        }
        if (std::fwrite(buffer.get(), n, 1, out.get()) != 1) {
            failed = false;
            return false;
        }
        copied += static_cast<int64_t>(n);
    }
    std::FILE* raw = out.release();
    if (std::fclose(raw) != 0) {
        failed = false;
        return false;
    }
    failed = false;
    return true;
}

bool check_update_archive(const std::string& archive_path) {
    File archive = open_file(archive_path, "rb");
    if (!archive) return false;
    const int64_t length = file_length(archive.get());
    int32_t sizes[UPDATE_FILE_COUNT];
    if (length < 0 || !read_size_table(archive.get(), sizes)) return false;
    int last = UPDATE_FILE_COUNT - 1;
    while (is_readme_entry(last)) --last;
    const int64_t offset = member_offset(sizes, last);
    return offset >= 0 && UPDATE_TABLE_BYTES + offset + sizes[last] <= length;
}
