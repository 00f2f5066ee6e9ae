#pragma once
#include <cstdint>

// The bounded byte buffer in which every message between the host and its
// client PCs is built before it is sent, and from which a received body is
// read. Values go least significant byte first, with no alignment or padding.
// A value that does not fit is refused with the standard error report and
// nothing moves.
class NET_BUFFER {
public:
    explicit NET_BUFFER(int32_t capacity);
    ~NET_BUFFER();
    NET_BUFFER(const NET_BUFFER&) = delete;
    NET_BUFFER& operator=(const NET_BUFFER&) = delete;

    uint8_t* data = nullptr;
    // While writing: the bytes written. While reading: the read position.
    int32_t length = 0;
    int32_t capacity = 0;
    // The end of the body being read; readers never pass it.
    int32_t body_length = 0;

    // Writers return 1, or 0 (nothing written) when the value does not fit.
    int put_byte(uint8_t value);
    int put_int16(int16_t value);
    int put_uint16(uint16_t value);
    int put_int32(int32_t value);
    // An int16 count n, then n bytes; n outside 0..32767 is refused.
    int put_bytes(const void* bytes, int32_t n);
    // A text: its characters and the terminating zero (null: the empty text).
    int put_text(const char* text);

    // Starts a new message: length 0, then the type byte.
    void begin_message(uint8_t type);
    // Makes the first size bytes of data the body to read, from position 0.
    void begin_reading(int32_t size);
    // Copies a received body into the buffer and begins reading it; 0 when it
    // does not fit.
    int load_body(const void* bytes, int32_t size);

    // Readers return 1, or 0 (nothing read, position unchanged) when the
    // value lies beyond the end of the body.
    int get_byte(uint8_t& value);
    int get_int16(int16_t& value);
    int get_uint16(uint16_t& value);
    int get_int32(int32_t& value);
    // Reads an int16 count, then that many bytes into destination; refuses a
    // count below 0, one that runs past the body or one above destination_size.
    // The count read goes to *count when count is not null.
    int get_bytes(void* destination, int32_t destination_size, int32_t* count = nullptr);
    // Reads a text written by put_text into a buffer of destination_size
    // bytes; refuses a count of 0, a count above destination_size and a text
    // without its terminating zero; a refused text leaves destination as it was.
    int get_text(char* destination, int32_t destination_size);

private:
    int room_for(int32_t size) const;
    int readable(int32_t size) const;
};
