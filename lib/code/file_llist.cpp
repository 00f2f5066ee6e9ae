#include "file_llist.h"
#include "byte_codec.h"

#include "errors.h"
#include "failure_texts.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr const char* add_append = "FILE_LLIST::add_node() : Cannot append to file";
constexpr const char* add_write_record = "FILE_LLIST::add_node() : Cannot write record";
constexpr const char* add_write_next = "FILE_LLIST::add_node() : Cannot write next offset";
constexpr const char* add_open = "FILE_LLIST::add_node() : Cannot open file";
constexpr const char* add_seek_first = "FILE_LLIST::add_node() : Cannot seek to first node";
constexpr const char* add_write_data = "FILE_LLIST::add_node() : Cannot write data";
constexpr const char* add_seek_last = "FILE_LLIST::add_node() : Cannot seek to last offset";
constexpr const char* add_read_next = "FILE_LLIST::add_node() : Could not read next offset";
constexpr const char* add_seek_next = "FILE_LLIST::add_node() : Could not seek to next record";
constexpr const char* add_could_write_data = "FILE_LLIST::add_node() : Could not write data";
constexpr const char* add_could_write_next = "FILE_LLIST::add_node() : Could not write next offset";
constexpr const char* add_link = "FILE_LLIST::add_node() : Could not write offset of new record";
constexpr const char* get_memory = "FILE_LLIST::get_nodes() : Could not allocate memory";
constexpr const char* get_open = "FILE_LLIST::get_nodes() : Could not open file";
constexpr const char* get_read = "FILE_LLIST::get_nodes() : Could not read data";

// One open working file; every failure is reported with its line and the
// file closed, so the callers only return.
class ChainFile {
public:
    ChainFile(const char* path, const char* mode, int32_t record_size)
        : file_(std::fopen(path, mode)), record_size_(record_size) {
        if (file_ && std::fseek(file_, 0, SEEK_END) == 0) size_ = std::ftell(file_);
    }
    ~ChainFile() { close(); }
    explicit operator bool() const { return file_ != nullptr; }

    // False (after the report) when the step failed.
    bool check(bool ok, int line, const char* detail, FailureText kind = FailureText::disk_space) {
        if (!ok) {
            close();
            report_detailed_failure(kind, __FILE__, line, detail);
        }
        return ok;
    }
    static void fail(int line, const char* detail, FailureText kind) {
        report_detailed_failure(kind, __FILE__, line, detail);
    }

    // Seeks to the record of a node; only offsets of whole nodes inside the
    // file are accepted, so a damaged link never writes outside the file.
    bool seek_node(int32_t offset) {
        long node = static_cast<long>(record_size_) + 4;
        return offset >= 0 && offset + node <= size_ && std::fseek(file_, offset, SEEK_SET) == 0;
    }
    bool seek_next_field(int32_t offset) {
        return seek_node(offset) && std::fseek(file_, offset + static_cast<long>(record_size_), SEEK_SET) == 0;
    }
    // The offset where a node appended now starts; -1 when the file is too big.
    int32_t end_offset() {
        if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
        long end = std::ftell(file_);
        return end < 0 || end > 0x7FFFFFFFL - record_size_ - 4 ? -1 : static_cast<int32_t>(end);
    }
    bool write_record(const void* record) {
        return std::fwrite(record, 1, static_cast<size_t>(record_size_), file_) == static_cast<size_t>(record_size_);
    }
    bool read_record(void* record) {
        return std::fread(record, 1, static_cast<size_t>(record_size_), file_) == static_cast<size_t>(record_size_);
    }
    bool write_offset(int32_t value) {
        uint8_t bytes[4];
        le::put_i32(bytes, value);
        bool ok = std::fwrite(bytes, 1, 4, file_) == 4;
        // Writes reach the file now, so that a full disk shows at this step.
        return ok && std::fflush(file_) == 0 && grow_to_position();
    }
    bool read_offset(int32_t* value) {
        uint8_t bytes[4];
        if (std::fread(bytes, 1, 4, file_) != 4) return false;
        *value = le::get_i32(bytes);
        return true;
    }
    bool flush() { return std::fflush(file_) == 0; }
    long size() const { return size_; }
    // Closes the file; false when buffered writes could not be completed.
    bool close() {
        bool ok = true;
        if (file_) ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

private:
    bool grow_to_position() {
        long here = std::ftell(file_);
        if (here < 0) return false;
        if (here > size_) size_ = here;
        return true;
    }

    FILE* file_;
    int32_t record_size_;
    long size_ = 0;
};

}

FILE_LLIST::FILE_LLIST(const char* file_path, int32_t size_of_record) : record_size(size_of_record) {
    const char* source = file_path ? file_path : "";
    size_t length = std::strlen(source) + 1;
    path = new (std::nothrow) char[length];
    if (!path) report_fatal(__FILE__, 44);
    std::memcpy(path, source, length);
}

FILE_LLIST::~FILE_LLIST() { delete[] path; }

void FILE_LLIST::rewind(int32_t*, int32_t* last) {
    if (last) *last = -1;
}

int FILE_LLIST::add_node(int32_t* first, int32_t* last, const void* record) {
    if (!first || !last || !record || record_size <= 0) return 0;
    if (*first == -1 && *last == -1) {
        ChainFile f(path, "ab", record_size);
        if (!f) {
            ChainFile::fail(88, add_append, FailureText::disk_io);
            return 0;
        }
        int32_t offset = f.end_offset();
        if (!f.check(offset >= 0, 101, add_write_record)) return 0;
        *first = *last = offset;
        if (!f.check(f.write_record(record) && f.flush(), 101, add_write_record)) return 0;
        if (!f.check(f.write_offset(-1), 110, add_write_next)) return 0;
        return f.check(f.close(), 110, add_write_next) ? 1 : 0;
    }
    if (*last == -1) {
        ChainFile f(path, "r+b", record_size);
        if (!f) {
            ChainFile::fail(127, add_open, FailureText::disk_space);
            return 0;
        }
        if (!f.check(f.seek_node(*first), 134, add_seek_first)) return 0;
        if (!f.check(f.write_record(record), 142, add_write_data)) return 0;
        *last = *first;
        return f.check(f.close(), 142, add_write_data) ? 1 : 0;
    }
    ChainFile f(path, "r+b", record_size);
    if (!f) {
        ChainFile::fail(161, add_open, FailureText::disk_space);
        return 0;
    }
    if (!f.check(f.seek_next_field(*last), 168, add_seek_last)) return 0;
    int32_t next = -1;
    if (!f.check(f.read_offset(&next), 177, add_read_next, FailureText::disk_io)) return 0;
    if (next == -1) {
        int32_t offset = f.end_offset();
        if (!f.check(offset >= 0 && f.write_record(record), 219, add_could_write_data)) return 0;
        if (!f.check(f.write_offset(-1), 226, add_could_write_next)) return 0;
        if (!f.check(f.seek_next_field(*last) && f.write_offset(offset), 236, add_link)) return 0;
        *last = offset;
    } else {
        if (!f.check(f.seek_node(next), 188, add_seek_next)) return 0;
        if (!f.check(f.write_record(record), 196, add_could_write_data)) return 0;
        *last = next;
    }
    return f.check(f.close(), 196, add_could_write_data) ? 1 : 0;
}

int FILE_LLIST::add_node(int32_t* first, int32_t* last, LLIST* list) {
    if (!first || !last || !list || record_size <= 0) return 0;
    list->rewind();
    if (!list->head) return 1;
    if (*first == -1 && *last == -1) {
        ChainFile f(path, "ab", record_size);
        if (!f) {
            ChainFile::fail(306, add_append, FailureText::disk_space);
            return 0;
        }
        int32_t offset = f.end_offset();
        if (!f.check(offset >= 0, 326, add_write_record)) return 0;
        *first = offset;
        for (LLIST_NODE* node = list->head; node; node = node->next) {
            if (!f.check(node->length >= record_size, 326, add_write_record)) return 0;
            *last = offset;
            if (!f.check(f.write_record(node->data), 326, add_write_record)) return 0;
            int32_t following = node->next ? offset + record_size + 4 : -1;
            if (!f.check(f.write_offset(following), 349, add_write_next)) return 0;
            offset += record_size + 4;
        }
        return f.check(f.close(), 349, add_write_next) ? 1 : 0;
    }
    if (*last == -1) {
        {
            ChainFile f(path, "r+b", record_size);
            if (!f) {
                ChainFile::fail(367, add_open, FailureText::disk_space);
                return 0;
            }
            if (!f.check(f.seek_node(*first), 374, add_seek_first)) return 0;
            if (!f.check(list->head->length >= record_size && f.write_record(list->head->data), 385, add_write_data))
                return 0;
            *last = *first;
            if (!f.check(f.close(), 385, add_write_data)) return 0;
        }
        // The first record now stands in the chain's first node.
        list->remove_node(list->head);
        list->rewind();
        if (!list->head) return 1;
    }
    ChainFile f(path, "r+b", record_size);
    if (!f) {
        ChainFile::fail(409, add_open, FailureText::disk_space);
        return 0;
    }
    for (LLIST_NODE* node = list->head; node; node = node->next) {
        if (!f.check(node->length >= record_size, 447, add_could_write_data)) return 0;
        if (!f.check(f.seek_next_field(*last), 419, add_seek_last)) return 0;
        int32_t next = -1;
        if (!f.check(f.read_offset(&next), 428, add_read_next, FailureText::disk_io)) return 0;
        if (next == -1) {
            int32_t offset = f.end_offset();
            if (!f.check(offset >= 0 && f.write_record(node->data), 476, add_could_write_data)) return 0;
            if (!f.check(f.write_offset(-1), 483, add_could_write_next)) return 0;
            if (!f.check(f.seek_next_field(*last) && f.write_offset(offset), 493, add_link)) return 0;
            *last = offset;
        } else {
            if (!f.check(f.seek_node(next), 439, add_seek_next)) return 0;
            if (!f.check(f.write_record(node->data), 447, add_could_write_data)) return 0;
            *last = next;
            if (!f.check(f.write_offset(-1), 459, add_could_write_next)) return 0;
        }
    }
    return f.check(f.close(), 483, add_could_write_next) ? 1 : 0;
}

LLIST* FILE_LLIST::get_nodes(int32_t first, int32_t last) {
    if (last == -1) return nullptr;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[record_size > 0 ? record_size : 1]);
    auto list = std::unique_ptr<LLIST>(new (std::nothrow) LLIST);
    if (!buffer || !list || record_size <= 0 || record_size > LLIST::max_length) {
        ChainFile::fail(543, get_memory, FailureText::memory);
        return nullptr;
    }
    ChainFile f(path, "rb", record_size);
    if (!f) {
        ChainFile::fail(554, get_open, FailureText::disk_io);
        return nullptr;
    }
    if (!f.check(f.seek_node(first) && f.read_record(buffer.get()), 566, get_read, FailureText::disk_io)) return nullptr;
    if (!list->add_copy(buffer.get(), record_size)) {
        f.close();
        ChainFile::fail(543, get_memory, FailureText::memory);
        return nullptr;
    }
    // A chain visits each node once, so a damaged file whose links run in a
    // circle ends as a read failure instead of a walk without end.
    const long max_nodes = f.size() / (static_cast<long>(record_size) + 4);
    int32_t offset = first;
    for (long visited = 1;; ++visited) {
        int32_t next = -1;
        if (!f.read_offset(&next)) next = -2;  // the following record read reports it
        if (next == -1 || first == last) break;
        if (!f.check(visited < max_nodes && f.seek_node(next) && f.read_record(buffer.get()), 592, get_read,
                     FailureText::disk_io))
            return nullptr;
        if (!list->add_copy(buffer.get(), record_size)) {
            f.close();
            ChainFile::fail(543, get_memory, FailureText::memory);
            return nullptr;
        }
        offset = next;
        if (offset == last) break;
    }
    return list.release();
}
