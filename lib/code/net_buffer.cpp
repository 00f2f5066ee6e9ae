#include "net_buffer.h"
#include "errors.h"

#include <cstdlib>
#include <cstring>

// The failure reports of the message buffer name the network source.
#define NET_REPORT() report_failure("network.cpp", __LINE__)

NET_BUFFER::NET_BUFFER(int32_t size) {
    if (size < 0) size = 0;
    data = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    if (!data) report_fatal("network.cpp", __LINE__);
    capacity = size;
    body_length = 0;
}

NET_BUFFER::~NET_BUFFER() { std::free(data); }

int NET_BUFFER::room_for(int32_t size) const {
    return length >= 0 && size >= 0 && length <= capacity && size <= capacity - length;
}

int NET_BUFFER::readable(int32_t size) const {
    int32_t end = body_length < capacity ? body_length : capacity;
    return length >= 0 && size >= 0 && length <= end && size <= end - length;
}

int NET_BUFFER::put_byte(uint8_t value) {
    if (!room_for(1)) { NET_REPORT(); return 0; }
    data[length++] = value;
    return 1;
}

int NET_BUFFER::put_int16(int16_t value) { return put_uint16(static_cast<uint16_t>(value)); }

int NET_BUFFER::put_uint16(uint16_t value) {
    if (!room_for(2)) { NET_REPORT(); return 0; }
    data[length] = static_cast<uint8_t>(value);
    data[length + 1] = static_cast<uint8_t>(value >> 8);
    length += 2;
    return 1;
}

int NET_BUFFER::put_int32(int32_t value) {
    if (!room_for(4)) { NET_REPORT(); return 0; }
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) data[length + i] = static_cast<uint8_t>(v >> (8 * i));
    length += 4;
    return 1;
}

int NET_BUFFER::put_bytes(const void* bytes, int32_t n) {
    // The count and the bytes go in together or not at all.
    if (n < 0 || n > 32767 || (n > 0 && !bytes) || !room_for(2 + n)) { NET_REPORT(); return 0; }
    data[length] = static_cast<uint8_t>(n);
    data[length + 1] = static_cast<uint8_t>(n >> 8);
    if (n > 0) std::memcpy(data + length + 2, bytes, static_cast<size_t>(n));
    length += 2 + n;
    return 1;
}

int NET_BUFFER::put_text(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text) + 1;
    if (n > 32767) { NET_REPORT(); return 0; }
    return put_bytes(text, static_cast<int32_t>(n));
}

void NET_BUFFER::begin_message(uint8_t type) {
    length = 0;
    put_byte(type);
}

void NET_BUFFER::begin_reading(int32_t size) {
    if (size < 0) size = 0;
    if (size > capacity) size = capacity;
    body_length = size;
    length = 0;
}

int NET_BUFFER::load_body(const void* bytes, int32_t size) {
    if (size < 0 || size > capacity || (size > 0 && !bytes)) { NET_REPORT(); return 0; }
    if (size > 0) std::memcpy(data, bytes, static_cast<size_t>(size));
    begin_reading(size);
    return 1;
}

int NET_BUFFER::get_byte(uint8_t& value) {
    if (!readable(1)) { NET_REPORT(); return 0; }
    value = data[length++];
    return 1;
}

int NET_BUFFER::get_uint16(uint16_t& value) {
    if (!readable(2)) { NET_REPORT(); return 0; }
    value = static_cast<uint16_t>(data[length] | (data[length + 1] << 8));
    length += 2;
    return 1;
}

int NET_BUFFER::get_int16(int16_t& value) {
    uint16_t v = 0;
    if (!get_uint16(v)) return 0;
    value = static_cast<int16_t>(v);
    return 1;
}

int NET_BUFFER::get_int32(int32_t& value) {
    if (!readable(4)) { NET_REPORT(); return 0; }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data[length + i]) << (8 * i);
    value = static_cast<int32_t>(v);
    length += 4;
    return 1;
}

int NET_BUFFER::get_bytes(void* destination, int32_t destination_size, int32_t* count) {
    if (!readable(2)) { NET_REPORT(); return 0; }
    int16_t n = static_cast<int16_t>(data[length] | (data[length + 1] << 8));
    if (n < 0 || !readable(2 + n) || n > destination_size || (n > 0 && !destination)) {
        NET_REPORT();
        return 0;
    }
    if (n > 0) std::memcpy(destination, data + length + 2, static_cast<size_t>(n));
    length += 2 + n;
    if (count) *count = n;
    return 1;
}

int NET_BUFFER::get_text(char* destination, int32_t destination_size) {
    if (!destination || destination_size <= 0) { NET_REPORT(); return 0; }
    if (!readable(2)) { NET_REPORT(); return 0; }
    int16_t n = static_cast<int16_t>(data[length] | (data[length + 1] << 8));
    if (n < 1 || n > destination_size || !readable(2 + n) || data[length + 2 + n - 1] != 0) {
        NET_REPORT();
        return 0;
    }
    std::memcpy(destination, data + length + 2, static_cast<size_t>(n));
    length += 2 + n;
    return 1;
}
