#include "zipdir.h"

#include "byte_codec.h"
#include "errors.h"
#include "os.h"
#include "utils.h"
#include "write_beside.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr const char* kSource = "zipdir.cpp";
constexpr const char* kEmptyName = "{ Empty }";

int64_t file_size(std::FILE* f) {
    long here = std::ftell(f);
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end;
}

void decode_entry(const uint8_t* p, ZIP_ENTRY& e) {
    e.offset = le::get_i32(p);
    e.length = le::get_i32(p + 4);
    std::memcpy(e.name, p + 8, ZIP_NAME_SIZE);
}

// Reads and checks the directory of an open archive from its start. Formats
// 1 and 2 become 3 and 4. False for a file shorter than its directory,
// another format, or a directory whose count, offsets, lengths or names
// cannot be right. Only the entries in use are read; the others carry no
// meaning and stay as a new directory has them (clear).
bool read_directory(std::FILE* f, ZIP_DIRECTORY& dir) {
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    uint8_t header[ZIP_HEADER_SIZE];
    if (std::fread(header, 1, sizeof header, f) != sizeof header) return false;
    dir.format = le::get_i32(header);
    dir.kind = le::get_i32(header + 4);
    dir.count = le::get_i32(header + 8);
    int entries = ZIP_DIRECTORY_ENTRIES;
    if (dir.format == 1 || dir.format == 2) {
        dir.format += 2;
        entries = ZIP_OLD_DIRECTORY_ENTRIES;
    }
    if (dir.format != ZIP_FORMAT_PLAIN && dir.format != ZIP_FORMAT_RLE) return false;
    if (dir.count < 0 || dir.count > std::min(ZIP_MAX_MEMBERS, entries)) return false;
    int64_t size = file_size(f);
    int64_t data_start = ZIP_HEADER_SIZE + static_cast<int64_t>(entries) * ZIP_ENTRY_SIZE;
    if (size < data_start) return false;
    std::vector<uint8_t> image(static_cast<size_t>(dir.count) * ZIP_ENTRY_SIZE);
    if (!image.empty() && std::fread(image.data(), 1, image.size(), f) != image.size()) return false;
    for (int i = 0; i < dir.count; ++i) decode_entry(image.data() + static_cast<size_t>(i) * ZIP_ENTRY_SIZE, dir.entries[i]);
    for (int i = 0; i < dir.count; ++i) {
        const ZIP_ENTRY& e = dir.entries[i];
        if (std::memchr(e.name, 0, ZIP_NAME_SIZE) == nullptr) return false;
        if (e.length < 0) return false;
        if (e.length == 0) continue;
        if (e.offset < data_start || e.offset > size) return false;
        int64_t stored_room = size - e.offset;
        if (dir.format == ZIP_FORMAT_PLAIN && e.length > stored_room) return false;
        // A coded byte pair stands for at most 127 bytes.
        if (dir.format == ZIP_FORMAT_RLE && e.length > stored_room * 64) return false;
    }
    return true;
}

bool write_directory(ZFILE* z) {
    std::vector<uint8_t> image(ZIP_DIRECTORY_SIZE);
    encode_zip_directory(z->directory, image.data());
    if (std::fseek(z->file, 0, SEEK_SET) != 0) return false;
    return std::fwrite(image.data(), 1, image.size(), z->file) == image.size();
}

void free_handle(ZFILE* z) {
    if (!z) return;
    if (z->file) std::fclose(z->file);
    delete z;
}

bool flush_write_buffer(ZFILE* z) {
    if (z->write_fill == 0) return true;
    bool ok = std::fwrite(z->write_buffer.data(), 1, z->write_fill, z->file) == z->write_fill;
    z->write_fill = 0;
    if (!ok) z->failed = true;
    return ok;
}

void put_stored_byte(ZFILE* z, uint8_t b) {
    if (z->write_fill == z->write_buffer.size()) flush_write_buffer(z);
    z->write_buffer[z->write_fill++] = b;
}

void emit_run(ZFILE* z) {
    if (z->run_count == 0) return;
    if (z->run_count == 1 && z->run_byte <= 128) {
        put_stored_byte(z, z->run_byte);
    } else {
        put_stored_byte(z, static_cast<uint8_t>(128 + z->run_count));
        put_stored_byte(z, z->run_byte);
    }
    z->run_count = 0;
}

// Feeds a block of bytes to the run-length encoder. The last run stays open,
// so that it can continue in the next block; zclose emits it.
void encode_block(ZFILE* z, const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        if (z->run_count > 0 && p[i] == z->run_byte && z->run_count < 127) {
            size_t limit = std::min(n - i, static_cast<size_t>(127 - z->run_count));
            size_t k = 1;
            // Long runs (a zero-filled file, say) are followed eight bytes
            // at a time.
            const uint64_t repeated = 0x0101010101010101ull * z->run_byte;
            while (k + 8 <= limit) {
                uint64_t w;
                std::memcpy(&w, p + i + k, 8);
                if (w != repeated) break;
                k += 8;
            }
            while (k < limit && p[i + k] == z->run_byte) ++k;
            z->run_count += static_cast<int32_t>(k);
            i += k;
            continue;
        }
        emit_run(z);
        // A byte of 128 or less that differs from the byte after it is a
        // literal of its own: copy such stretches straight into the buffer.
        while (i + 1 < n && p[i] <= 128 && p[i] != p[i + 1]) {
            if (z->write_fill == z->write_buffer.size()) flush_write_buffer(z);
            uint8_t* w = z->write_buffer.data() + z->write_fill;
            size_t room = z->write_buffer.size() - z->write_fill;
            size_t k = 0;
            while (k < room && i + 1 < n && p[i] <= 128 && p[i] != p[i + 1]) w[k++] = p[i++];
            z->write_fill += k;
        }
        z->run_byte = p[i];
        z->run_count = 1;
        ++i;
    }
}

// Writes a run of n bytes (n at most 127) in steps of eight, at least
// sixteen: the caller leaves room for the overshoot, which what follows
// overwrites.
inline void write_run_in_steps(uint8_t* o, uint8_t byte, size_t n) {
    const uint64_t pattern = byte * 0x0101010101010101ULL;
    std::memcpy(o, &pattern, 8);
    std::memcpy(o + 8, &pattern, 8);
    for (size_t k = 16; k < n; k += 8) std::memcpy(o + k, &pattern, 8);
}

// How many of the eight stored bytes of w (in memory order, as loaded) are
// literals before the first run header: for a byte b, the top bit of
// b & ((b & 0x7F) + 0x7F) is set only when b is 129 or more.
size_t leading_literals(uint64_t w) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t top = 0x8080808080808080ULL;
    const uint64_t headers = w & ((w & low7) + low7) & top;
    if (headers == 0) return 8;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<size_t>(std::countr_zero(headers)) / 8;
    else
        return static_cast<size_t>(std::countl_zero(headers)) / 8;
}

// Decodes up to want bytes into out (null: discard); returns the bytes
// delivered. Works through the read buffer a stretch at a time (the rest of
// a pending run, a whole run, literals up to the next run header), keeping
// the buffer position in locals; a run cut by the end of the request stays
// pending for the next call.
size_t decode_bytes(ZFILE* z, uint8_t* out, size_t want) {
    size_t done = 0;
    if (z->run_index < z->run_count) {
        size_t n = std::min<size_t>(want, static_cast<size_t>(z->run_count - z->run_index));
        if (out) std::memset(out, z->run_byte, n);
        done = n;
        z->run_index += static_cast<int32_t>(n);
    }
    const uint8_t* stored = z->read_buffer.data();
    size_t pos = z->read_pos;
    size_t fill = z->read_fill;
    while (done < want) {
        if (pos == fill) {
            fill = std::fread(z->read_buffer.data(), 1, z->read_buffer.size(), z->file);
            pos = 0;
            if (fill == 0) break;
        }
        if (out && !z->pending_run_header && fill - pos >= 8 && want - done >= 128) {
            // The bulk of a member: while eight stored bytes and room for a
            // whole run are left, no other bound is checked. Literals are
            // copied eight at a time up to the next run header; a run is
            // written in steps of eight (at least sixteen bytes). Overshoot
            // stays inside the request and what follows overwrites it.
            const size_t pos_last = fill - 8;
            const size_t done_last = want - 128;
            uint8_t* to = out;
            while (pos <= pos_last && done <= done_last) {
                const unsigned c = stored[pos];
                if (c <= 128) {
                    uint64_t w;
                    std::memcpy(&w, stored + pos, 8);
                    std::memcpy(to + done, &w, 8);
                    const size_t k = leading_literals(w);
                    done += k;
                    pos += k;
                    continue;
                }
                const size_t n = c - 128u;
                write_run_in_steps(to + done, stored[pos + 1], n);
                done += n;
                pos += 2;
            }
            if (done == want) break;
            if (pos == fill) continue;
        }
        size_t run;
        uint8_t run_byte;
        if (z->pending_run_header) {
            // The header came last in the previous refill; this is its byte.
            z->pending_run_header = false;
            run = static_cast<size_t>(z->run_count);
            run_byte = stored[pos++];
        } else if (stored[pos] <= 128) {
            size_t avail = std::min(fill - pos, want - done);
            const uint8_t* from = stored + pos;
            uint8_t* to = out ? out + done : nullptr;
            size_t k = 0;
            // Eight stored bytes at a time while none is a run header.
            while (k + 8 <= avail) {
                uint64_t w;
                std::memcpy(&w, from + k, 8);
                if (leading_literals(w) != 8) break;
                if (to) std::memcpy(to + k, &w, 8);
                k += 8;
            }
            while (k < avail && from[k] <= 128) {
                if (to) to[k] = from[k];
                ++k;
            }
            pos += k;
            done += k;
            continue;
        } else {
            run = static_cast<size_t>(stored[pos] - 128);
            if (pos + 1 == fill) {
                // Its byte is the first of the next refill.
                ++pos;
                z->run_count = static_cast<int32_t>(run);
                z->run_index = z->run_count;  // nothing to deliver until the byte is read
                z->pending_run_header = true;
                continue;
            }
            run_byte = stored[pos + 1];
            pos += 2;
        }
        size_t n = std::min(run, want - done);
        if (out) std::memset(out + done, run_byte, n);
        done += n;
        z->run_byte = run_byte;
        z->run_count = static_cast<int32_t>(run);
        z->run_index = static_cast<int32_t>(n);
    }
    z->read_pos = pos;
    z->read_fill = fill;
    return done;
}

void reset_read_state(ZFILE* z) {
    z->run_index = 0;
    z->run_count = 0;
    z->pending_run_header = false;
    z->read_fill = 0;
    z->read_pos = 0;
}

// folder/name, or the bare name for the current folder ("").
std::string folder_file(const char* folder, const std::string& name) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

ZIP_DIRECTORY* new_directory(int report_line) {
    auto* dir = new (std::nothrow) ZIP_DIRECTORY;
    if (!dir) report_failure(kSource, report_line);
    return dir;
}

}  // namespace

// ---------------------------------------------------------------------------
// Members decoded ahead of use

struct ZIP_PRELOADED_MEMBER {
    struct PIECE {
        int64_t start = 0;  // first decoded byte of the piece, within the member
        size_t size = 0;    // decoded bytes of the piece
        std::unique_ptr<uint8_t[]> bytes;
    };
    ZIP_ENTRY entry;           // as the directory recorded it when decoding began
    std::vector<PIECE> pieces;  // in member order, exactly entry.length bytes together
};

namespace {

// Stored bytes decoded by one task: a member's stored stretch is cut into
// pieces at token starts, so that the pieces decode on their own.
constexpr size_t kPieceStored = 512 * 1024;
// Room after a piece's bytes for the decoder's whole-word writes.
constexpr size_t kPieceSlack = 128;

// The bytes that the tokens of in[0, n) stand for. A run header as the last
// byte, whose byte lies beyond, adds nothing.
uint64_t decoded_size(const uint8_t* in, size_t n) {
    uint64_t out = 0;
    size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, in + i, 8);
            size_t k = leading_literals(w);
            if (k != 0) {
                out += k;
                i += k;
                continue;
            }
        }
        unsigned c = in[i];
        if (c <= 128) {
            ++out;
            ++i;
        } else if (i + 1 == n) {
            break;
        } else {
            out += c - 128u;
            i += 2;
        }
    }
    return out;
}

// Decodes the tokens of in[pos, n) into out[done, cap) while a whole token
// surely fits: the last kPieceSlack bytes of the room take the whole-word
// writes past a token's end. Stops at the end of the input, at a run header
// whose byte lies beyond it, or when the room is nearly full.
void decode_piece(const uint8_t* in, size_t n, size_t& pos, uint8_t* out, size_t cap, size_t& done) {
    size_t i = pos;
    size_t d = done;
    const size_t limit = cap - kPieceSlack;
    while (i < n && d <= limit) {
        unsigned c = in[i];
        if (c <= 128) {
            if (i + 8 <= n) {
                uint64_t w;
                std::memcpy(&w, in + i, 8);
                std::memcpy(out + d, &w, 8);
                size_t k = leading_literals(w);  // at least 1: in[i] is a literal
                i += k;
                d += k;
            } else {
                out[d++] = static_cast<uint8_t>(c);
                ++i;
            }
            continue;
        }
        if (i + 1 == n) break;
        const size_t run = c - 128u;
        write_run_in_steps(out + d, in[i + 1], run);
        d += run;
        i += 2;
    }
    pos = i;
    done = d;
}

// Decodes a whole piece, never into more than limit bytes: null when it
// decodes to more, or when memory runs out.
std::unique_ptr<uint8_t[]> decode_whole_piece(const uint8_t* in, size_t n, size_t limit, size_t& size) {
    // Most pieces fit in four times their stored size; the rest is counted
    // and the piece moved once.
    size_t cap = std::min(n <= SIZE_MAX / 4 ? 4 * n : SIZE_MAX, limit) + kPieceSlack;
    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[cap]);
    if (!out) return nullptr;
    size_t pos = 0;
    size_t done = 0;
    decode_piece(in, n, pos, out.get(), cap, done);
    if (pos < n && !(pos + 1 == n && in[pos] > 128)) {
        uint64_t total = done + decoded_size(in + pos, n - pos);
        if (total > limit) return nullptr;
        cap = static_cast<size_t>(total) + kPieceSlack;
        std::unique_ptr<uint8_t[]> bigger(new (std::nothrow) uint8_t[cap]);
        if (!bigger) return nullptr;
        std::memcpy(bigger.get(), out.get(), done);
        out = std::move(bigger);
        decode_piece(in, n, pos, out.get(), cap, done);
    }
    size = done;
    return out;
}

struct PRELOAD_TASK {
    int member = 0;  // index into ZIP_PRELOAD::members
    int piece = 0;
    size_t from = 0;  // stored bytes, from the start of the file
    size_t to = 0;
    bool taken = false;
};

struct PRELOAD_MEMBER_STATE {
    std::shared_ptr<ZIP_PRELOADED_MEMBER> member;
    ZIP_ENTRY entry;         // as the directory recorded it when decoding began
    bool handed_out = false;  // the bytes went to a handle; later openings read the file
    int pieces_left = 0;
    uint64_t counted = 0;  // decoded bytes of the pieces counted so far
    bool settled = false;  // all pieces decoded and the result known
    bool ready = false;    // settled, and the pieces hold exactly the recorded length
};

}  // namespace

struct ZIP_PRELOAD {
    std::string path;
    int fd = -1;
    const uint8_t* map = nullptr;
    size_t map_size = 0;
    std::vector<PRELOAD_MEMBER_STATE> members;
    std::vector<int> member_of_entry;  // directory index -> members index, or -1
    std::vector<PRELOAD_TASK> tasks;
    size_t next_task = 0;  // tasks before it are all taken
    bool stopping = false;
    std::mutex lock;
    std::condition_variable settled;
    std::vector<std::thread> workers;

    ~ZIP_PRELOAD() {
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        settled.notify_all();
        for (std::thread& t : workers) t.join();
        if (map) munmap(const_cast<uint8_t*>(map), map_size);
        if (fd >= 0) close(fd);
    }

    // Decodes one piece (without the lock held) and records it.
    void run(std::unique_lock<std::mutex>& held, PRELOAD_TASK& task) {
        task.taken = true;
        PRELOAD_MEMBER_STATE& state = members[static_cast<size_t>(task.member)];
        ZIP_PRELOADED_MEMBER::PIECE& piece = state.member->pieces[static_cast<size_t>(task.piece)];
        held.unlock();
        const uint8_t* in = map + task.from;
        size_t n = task.to - task.from;
        // Pieces that add up to more than the recorded length are not kept:
        // the member is then read from the file, and what is held never
        // exceeds the recorded length.
        size_t size = 0;
        piece.bytes = decode_whole_piece(in, n, static_cast<size_t>(state.member->entry.length), size);
        held.lock();
        state.counted += size;
        if (!piece.bytes || state.counted > static_cast<uint64_t>(state.member->entry.length)) {
            piece.bytes.reset();
            size = 0;
        }
        piece.size = size;
        if (--state.pieces_left == 0) settle(state);
    }

    // With the lock held: places the pieces one after the other and decides
    // whether they hold the whole member.
    void settle(PRELOAD_MEMBER_STATE& state) {
        int64_t at = 0;
        bool whole = true;
        for (ZIP_PRELOADED_MEMBER::PIECE& p : state.member->pieces) {
            if (!p.bytes) whole = false;
            p.start = at;
            at += static_cast<int64_t>(p.size);
        }
        state.settled = true;
        state.ready = whole && at == state.member->entry.length;
        if (!state.ready) state.member->pieces.clear();
        settled.notify_all();
    }

    // With the lock held: the first task not yet taken, of one member or of any.
    PRELOAD_TASK* next(int member) {
        while (next_task < tasks.size() && tasks[next_task].taken) ++next_task;
        for (size_t i = next_task; i < tasks.size(); ++i)
            if (!tasks[i].taken && (member < 0 || tasks[i].member == member)) return &tasks[i];
        return nullptr;
    }

    void work() {
        std::unique_lock<std::mutex> held(lock);
        while (!stopping) {
            PRELOAD_TASK* task = next(-1);
            if (!task) break;
            run(held, *task);
        }
    }

    // The member decoded ahead for directory entry e of an archive read
    // now, or null when it is not held (then the member is read from the
    // file). Helps with the member's pieces while they are not done.
    std::shared_ptr<const ZIP_PRELOADED_MEMBER> member_for(int index, const ZIP_ENTRY& e) {
        if (index < 0 || static_cast<size_t>(index) >= member_of_entry.size()) return nullptr;
        int m = member_of_entry[static_cast<size_t>(index)];
        if (m < 0) return nullptr;
        PRELOAD_MEMBER_STATE& state = members[static_cast<size_t>(m)];
        const ZIP_ENTRY& held_entry = state.entry;
        if (held_entry.offset != e.offset || held_entry.length != e.length ||
            std::strcmp(held_entry.name, e.name) != 0)
            return nullptr;
        std::unique_lock<std::mutex> held(lock);
        while (!state.settled) {
            if (PRELOAD_TASK* task = next(m))
                run(held, *task);
            else
                settled.wait(held);
        }
        if (!state.ready || state.handed_out) return nullptr;
        // The handle keeps the bytes while it is open; they are not held
        // twice.
        state.handed_out = true;
        return std::move(state.member);
    }
};

namespace {

std::mutex preload_lock;
std::shared_ptr<ZIP_PRELOAD> preload_now;

std::shared_ptr<ZIP_PRELOAD> current_preload(const char* archive_path) {
    std::lock_guard<std::mutex> hold(preload_lock);
    if (preload_now && archive_path && preload_now->path == archive_path) return preload_now;
    return nullptr;
}

// The stored stretch of each coded member, cut into pieces at token starts:
// a byte after one of 128 or less always begins a token.
void plan_tasks(ZIP_PRELOAD& p, const ZIP_DIRECTORY& dir, const char* skip_pattern) {
    p.member_of_entry.assign(static_cast<size_t>(dir.count), -1);
    for (int i = 0; i < dir.count; ++i) {
        const ZIP_ENTRY& e = dir.entries[i];
        if (e.length <= 0) continue;
        if (skip_pattern && zmatch_name(skip_pattern, e.name)) continue;
        // The member's stored bytes end where the next member's begin.
        size_t from = static_cast<size_t>(e.offset);
        size_t to = p.map_size;
        for (int j = 0; j < dir.count; ++j) {
            size_t o = static_cast<size_t>(dir.entries[j].offset);
            if (o > from && o < to) to = o;
        }
        if (from >= to) continue;
        PRELOAD_MEMBER_STATE state;
        state.member = std::make_shared<ZIP_PRELOADED_MEMBER>();
        state.member->entry = e;
        state.entry = e;
        int m = static_cast<int>(p.members.size());
        int pieces = 0;
        size_t at = from;
        while (at < to) {
            size_t end = to;
            if (to - at > kPieceStored + kPieceStored / 2) {
                end = at + kPieceStored;
                while (end < to && p.map[end - 1] > 128) ++end;
            }
            PRELOAD_TASK task;
            task.member = m;
            task.piece = pieces++;
            task.from = at;
            task.to = end;
            p.tasks.push_back(task);
            at = end;
        }
        state.member->pieces.resize(static_cast<size_t>(pieces));
        state.pieces_left = pieces;
        p.members.push_back(std::move(state));
        p.member_of_entry[static_cast<size_t>(i)] = m;
    }
}

}  // namespace

int zpreload(const char* archive_path, const char* skip_pattern) {
    zpreload_drop();
    if (!archive_path) return 0;
    auto p = std::make_shared<ZIP_PRELOAD>();
    p->path = archive_path;
    std::unique_ptr<ZIP_DIRECTORY> dir(new (std::nothrow) ZIP_DIRECTORY);
    if (!dir) return 0;
    std::FILE* f = std::fopen(archive_path, "rb");
    bool readable = f && read_directory(f, *dir);
    if (f) std::fclose(f);
    if (!readable || dir->format != ZIP_FORMAT_RLE) return 0;
    p->fd = open(archive_path, O_RDONLY);
    if (p->fd < 0) return 0;
    struct stat st {};
    if (fstat(p->fd, &st) != 0 || st.st_size <= 0) return 0;
    p->map_size = static_cast<size_t>(st.st_size);
    void* map = mmap(nullptr, p->map_size, PROT_READ, MAP_PRIVATE, p->fd, 0);
    if (map == MAP_FAILED) return 0;
    p->map = static_cast<const uint8_t*>(map);
    try {
        plan_tasks(*p, *dir, skip_pattern);
        unsigned cores = std::thread::hardware_concurrency();
        size_t workers = std::min<size_t>(std::max(cores, 2u) - 1, p->tasks.size());
        std::lock_guard<std::mutex> hold(p->lock);
        for (size_t i = 0; i < workers; ++i) p->workers.emplace_back([raw = p.get()] { raw->work(); });
    } catch (const std::exception&) {
        return 0;  // the destructor stops whatever started
    }
    std::lock_guard<std::mutex> hold(preload_lock);
    preload_now = std::move(p);
    return 1;
}

void zpreload_drop() {
    std::shared_ptr<ZIP_PRELOAD> old;
    {
        std::lock_guard<std::mutex> hold(preload_lock);
        old = std::move(preload_now);
    }
    // The workers stop and are joined here, outside the lock.
}

namespace {

// Before the first read or seek of a handle opened while its archive was
// being preloaded: the member's decoded bytes, or the ordinary reading.
void take_preloaded(ZFILE* z) {
    if (!z->awaiting) return;
    std::shared_ptr<ZIP_PRELOAD> p = std::move(z->awaiting);
    z->preloaded = p->member_for(z->entry, z->directory.entries[z->entry]);
    if (!z->preloaded) z->read_buffer.resize(ZIP_BUFFER_SIZE);
}

// Copies n decoded bytes of a held member from position at.
void copy_preloaded(const ZIP_PRELOADED_MEMBER& m, int64_t at, uint8_t* out, size_t n) {
    auto piece = std::upper_bound(m.pieces.begin(), m.pieces.end(), at,
                                  [](int64_t p, const ZIP_PRELOADED_MEMBER::PIECE& q) { return p < q.start; });
    if (piece == m.pieces.begin()) return;
    --piece;
    while (n > 0 && piece != m.pieces.end()) {
        size_t from = static_cast<size_t>(at - piece->start);
        size_t k = std::min(n, piece->size - from);
        std::memcpy(out, piece->bytes.get() + from, k);
        out += k;
        at += static_cast<int64_t>(k);
        n -= k;
        ++piece;
    }
}

}  // namespace

void encode_zip_directory(const ZIP_DIRECTORY& dir, uint8_t* out) {
    std::memset(out, 0, ZIP_DIRECTORY_SIZE);
    le::put_i32(out, dir.format);
    le::put_i32(out + 4, dir.kind);
    le::put_i32(out + 8, dir.count);
    for (int i = 0; i < ZIP_DIRECTORY_ENTRIES; ++i) {
        uint8_t* p = out + ZIP_HEADER_SIZE + static_cast<size_t>(i) * ZIP_ENTRY_SIZE;
        le::put_i32(p, dir.entries[i].offset);
        le::put_i32(p + 4, dir.entries[i].length);
        std::memcpy(p + 8, dir.entries[i].name, ZIP_NAME_SIZE);
    }
}

bool zsafe_member_name(const char* name) {
    if (!name || !*name) return false;
    if (std::strlen(name) >= static_cast<size_t>(ZIP_NAME_SIZE)) return false;
    if (std::strchr(name, '/') || std::strchr(name, '\\')) return false;
    if (std::strstr(name, "..")) return false;
    if (std::strcmp(name, ".") == 0) return false;
    return true;
}

ZFILE* zopen(const char* archive_path, const char* member_name, int mode, int kind, int format) {
    if (kind == ZIP_KIND_NONE) return nullptr;
    if (!archive_path || !member_name || (mode != 0 && mode != 1)) return nullptr;
    auto* z = new (std::nothrow) ZFILE;
    if (!z) {
        report_failure(kSource, 82);
        return nullptr;
    }
    z->mode = mode;
    if (mode == 1) {
        // New members get names that can be unpacked again.
        if (!zsafe_member_name(member_name)) {
            delete z;
            return nullptr;
        }
        // What was decoded ahead would no longer match the archive.
        if (current_preload(archive_path)) zpreload_drop();
        z->file = std::fopen(archive_path, "r+b");
        if (!z->file) {
            // Create only what is not there; never empty a file we could not read.
            if (errno != ENOENT || (format != ZIP_FORMAT_PLAIN && format != ZIP_FORMAT_RLE)) {
                delete z;
                return nullptr;
            }
            // A new archive is made as a new file, never through a link.
            int fd = create_new_file(archive_path);
            z->file = fd < 0 ? nullptr : fdopen(fd, "w+b");
            if (!z->file) {
                if (fd >= 0) close(fd);
                delete z;
                return nullptr;
            }
            z->directory.format = format;
            z->directory.kind = kind;
            z->directory.count = 0;
            if (!write_directory(z)) {
                free_handle(z);
                return nullptr;
            }
        } else {
            // Only archives with the full 1000-entry directory can be written
            // into: the directory written back would cover older members.
            std::fseek(z->file, 0, SEEK_SET);
            uint8_t head[4];
            if (std::fread(head, 1, 4, z->file) != 4 || le::get_i32(head) == 1 || le::get_i32(head) == 2 ||
                !read_directory(z->file, z->directory)) {
                free_handle(z);
                return nullptr;
            }
        }
    } else {
        z->file = std::fopen(archive_path, "rb");
        if (!z->file || !read_directory(z->file, z->directory)) {
            free_handle(z);
            return nullptr;
        }
    }
    ZIP_DIRECTORY& dir = z->directory;
    int found = -1;
    for (int i = 0; i < dir.count; ++i) {
        if (std::strcmp(dir.entries[i].name, member_name) == 0) {
            found = i;
            break;
        }
    }
    if (mode == 0 && found >= 0 && dir.format == ZIP_FORMAT_RLE) z->awaiting = current_preload(archive_path);
    if (dir.format == ZIP_FORMAT_RLE) {
        // Only the buffer of the handle's direction is used; a member read
        // from a preload gets its buffer only if the preload does not hold it.
        if (mode == 1)
            z->write_buffer.resize(ZIP_BUFFER_SIZE);
        else if (!z->awaiting)
            z->read_buffer.resize(ZIP_BUFFER_SIZE);
    }
    if (mode == 0) {
        if (found < 0) {
            free_handle(z);
            return nullptr;
        }
        z->entry = found;
        if (std::fseek(z->file, dir.entries[found].offset, SEEK_SET) != 0) {
            free_handle(z);
            return nullptr;
        }
        z->position = 0;
        reset_read_state(z);
        return z;
    }
    if (found >= 0 || dir.count >= ZIP_MAX_MEMBERS) {
        free_handle(z);
        return nullptr;
    }
    if (std::fseek(z->file, 0, SEEK_END) != 0) {
        free_handle(z);
        return nullptr;
    }
    long end = std::ftell(z->file);
    if (end < 0 || end > INT32_MAX) {
        free_handle(z);
        return nullptr;
    }
    z->entry = dir.count;
    ZIP_ENTRY& e = dir.entries[dir.count];
    e = ZIP_ENTRY{};
    std::snprintf(e.name, sizeof e.name, "%s", member_name);
    e.offset = static_cast<int32_t>(end);
    e.length = 0;
    ++dir.count;
    z->position = 0;
    return z;
}

int zclose(ZFILE** handle) {
    if (!handle || !*handle) return 0;
    ZFILE* z = *handle;
    *handle = nullptr;
    bool ok = true;
    if (z->mode == 1) {
        if (z->directory.format == ZIP_FORMAT_RLE) {
            emit_run(z);
            flush_write_buffer(z);
        }
        if (z->directory.entries[z->entry].length != 0) {
            if (z->failed || !write_directory(z)) ok = false;
        } else if (z->failed) {
            ok = false;
        }
        if (std::fflush(z->file) != 0) ok = false;
    }
    if (std::fclose(z->file) != 0 && z->mode == 1) ok = false;
    z->file = nullptr;
    delete z;
    return ok ? 1 : 0;
}

size_t zread(void* buffer, size_t size, size_t count, ZFILE* z) {
    if (!z || z->mode != 0 || size == 0 || !buffer) return 0;
    take_preloaded(z);
    int64_t left = z->directory.entries[z->entry].length - z->position;
    if (left <= 0) return 0;
    size_t want = size * count;
    if (count != 0 && want / count != size) return 0;
    if (static_cast<int64_t>(want) > left) want = static_cast<size_t>(left);
    if (z->preloaded) {
        // As from the file: every byte up to the member's end is delivered.
        copy_preloaded(*z->preloaded, z->position, static_cast<uint8_t*>(buffer), want);
        z->position += static_cast<int64_t>(want);
        return want / size;
    }
    if (z->directory.format == ZIP_FORMAT_PLAIN) {
        size_t elements = want / size;
        size_t got = std::fread(buffer, size, elements, z->file);
        z->position += static_cast<int64_t>(got * size);
        return got;
    }
    size_t got = decode_bytes(z, static_cast<uint8_t*>(buffer), want);
    z->position += static_cast<int64_t>(got);
    return got / size;
}

size_t zwrite(const void* buffer, size_t size, size_t count, ZFILE* z) {
    if (!z || z->mode != 1 || !buffer) return 0;
    size_t bytes = size * count;
    if (count != 0 && bytes / count != size) return 0;
    ZIP_ENTRY& e = z->directory.entries[z->entry];
    if (static_cast<int64_t>(e.length) + static_cast<int64_t>(bytes) > INT32_MAX) {
        z->failed = true;
        return 0;
    }
    if (z->directory.format == ZIP_FORMAT_PLAIN) {
        size_t done = size ? std::fwrite(buffer, size, count, z->file) : 0;
        if (done != count) z->failed = true;
        e.length += static_cast<int32_t>(done * size);
        z->position += static_cast<int64_t>(done * size);
        return done;
    }
    const auto* p = static_cast<const uint8_t*>(buffer);
    encode_block(z, p, bytes);
    e.length += static_cast<int32_t>(bytes);
    z->position += static_cast<int64_t>(bytes);
    return z->failed ? 0 : count;
}

int zseek(ZFILE* z, long offset, int origin) {
    if (!z || z->mode != 0) return -1;
    int64_t length = z->directory.entries[z->entry].length;
    int64_t target;
    switch (origin) {
        case 0: target = offset; break;
        case 1: target = z->position + offset; break;
        case 2: target = length + offset; break;
        default: return -1;
    }
    if (target < 0 || target >= length) return -1;
    take_preloaded(z);
    if (z->preloaded) {
        z->position = target;
        return 0;
    }
    int64_t start = z->directory.entries[z->entry].offset;
    if (z->directory.format == ZIP_FORMAT_PLAIN) {
        int r = std::fseek(z->file, static_cast<long>(start + target), SEEK_SET);
        if (r == 0) z->position = target;
        return r;
    }
    if (std::fseek(z->file, static_cast<long>(start), SEEK_SET) != 0) return -1;
    reset_read_state(z);
    z->position = 0;
    size_t skipped = decode_bytes(z, nullptr, static_cast<size_t>(target));
    z->position = static_cast<int64_t>(skipped);
    return skipped == static_cast<size_t>(target) ? 0 : -1;
}

long ztell(ZFILE* z) {
    if (!z) return -1;
    return static_cast<long>(z->position);
}

int zget_kind(const char* archive_path) {
    ZIP_DIRECTORY* dir = new_directory(592);
    if (!dir) return ZIP_KIND_NONE;
    int kind = ZIP_KIND_NONE;
    if (std::FILE* f = archive_path ? std::fopen(archive_path, "rb") : nullptr) {
        if (read_directory(f, *dir)) kind = dir->kind;
        std::fclose(f);
    }
    delete dir;
    return kind;
}

int64_t zget_size(const char* archive_path, const char* pattern) {
    ZIP_DIRECTORY* dir = new_directory(849);
    if (!dir) return 0;
    int64_t total = 0;
    if (std::FILE* f = archive_path ? std::fopen(archive_path, "rb") : nullptr) {
        if (read_directory(f, *dir)) {
            for (int i = 0; i < dir->count; ++i)
                if (zmatch_name(pattern, dir->entries[i].name)) total += dir->entries[i].length;
        }
        std::fclose(f);
    }
    delete dir;
    return total;
}

int zpack(const char* archive_path, const char* folder, const char* pattern, int kind, int format) {
    if (!archive_path || !folder || !pattern) return 0;
    std::vector<std::string> names;
    FILE_FIND_RECORD search;
    std::string wanted = folder_file(folder, pattern);
    if (find_first_file(wanted.c_str(), &search, 0) == 0) {
        do names.push_back(search.name);
        while (find_next_file(&search) == 0);
    }
    find_close(&search);
    if (names.empty()) return 0;
    std::vector<uint8_t> chunk(ZIP_BUFFER_SIZE);
    for (const std::string& name : names) {
        std::string path = folder_file(folder, name);
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (!in) {
            report_failure(kSource, 797);
            return 0;
        }
        ZFILE* z = zopen(archive_path, name.c_str(), 1, kind, format);
        if (!z) {
            report_failure(kSource, 805);
            std::fclose(in);
            return 0;
        }
        bool ok = true;
        size_t n;
        while ((n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
            if (zwrite(chunk.data(), 1, n, z) != n) {
                ok = false;
                break;
            }
        }
        if (std::ferror(in)) ok = false;
        std::fclose(in);
        if (zclose(&z) != 1) ok = false;
        if (!ok) {
            report_failure(kSource, 805);
            return 0;
        }
    }
    return 1;
}

int zextract(const char* archive_path, const char* folder, const char* pattern) {
    if (!archive_path || !folder) return 0;
    ZIP_DIRECTORY* dir = new_directory(642);
    if (!dir) return 0;
    std::FILE* f = std::fopen(archive_path, "rb");
    bool readable = f && read_directory(f, *dir);
    if (f) std::fclose(f);
    if (!readable) {
        delete dir;
        return 0;
    }
    std::vector<std::string> names(ZIP_DIRECTORY_ENTRIES, kEmptyName);
    for (int i = 0; i < dir->count; ++i) names[i] = dir->entries[i].name;
    delete dir;
    int extracted = 0;
    std::vector<uint8_t> chunk(ZIP_BUFFER_SIZE);
    for (const std::string& name : names) {
        if (!zmatch_name(pattern, name.c_str())) continue;
        // A member name never leaves the folder it is unpacked into.
        if (!zsafe_member_name(name.c_str())) return 0;
        ZFILE* z = zopen(archive_path, name.c_str(), 0, 0, 0);
        if (!z) continue;
        std::string path = folder_file(folder, name);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            zclose(&z);
            return 0;
        }
        bool ok = true;
        size_t n;
        int64_t copied = 0;
        while ((n = zread(chunk.data(), 1, chunk.size(), z)) > 0) {
            if (std::fwrite(chunk.data(), 1, n, out) != n) ok = false;
            copied += static_cast<int64_t>(n);
        }
        // A member that stops short of its length is damaged.
        if (copied != z->directory.entries[z->entry].length) ok = false;
        zclose(&z);
        if (std::fclose(out) != 0) ok = false;
        if (!ok) {
            std::remove(path.c_str());
            return 0;
        }
        ++extracted;
    }
    return extracted > 0 ? 1 : 0;
}

int zmatch_name(const char* pattern, const char* name) {
    if (!name || std::strcmp(name, kEmptyName) == 0) return 0;
    if (!pattern || !*pattern || std::strcmp(pattern, name) == 0) return 1;
    const char* p = pattern;
    const char* n = name;
    while (*p) {
        if (*p == '*') {
            if (p[1] == 0) return 1;
            if (p[1] != '.') return 0;
            const char* last_dot = std::strrchr(n, '.');
            if (!last_dot) return 0;
            n = last_dot + 1;
            p += 2;
            continue;
        }
        if (*n == 0) return 0;
        if (to_lower_char(static_cast<uint8_t>(*p)) != to_lower_char(static_cast<uint8_t>(*n))) return 0;
        ++p;
        ++n;
    }
    return 1;
}

int zreplace(const char* written_path, const char* final_path) {
    if (!written_path || !final_path) return 0;
    if (current_preload(final_path)) zpreload_drop();
    return move_into_place(written_path, final_path) == BESIDE_RESULT::ok ? 1 : 0;
}
