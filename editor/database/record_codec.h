// Packed little-endian codec of the records: record_size<T> is the file size
// of a record, encode_record and decode_record copy a record to and from its
// exact file bytes, walking the record's field list.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "records.h"

namespace qxed {

namespace codec_detail {

struct size_counter {
  size_t n = 0;
  template <class T> constexpr void operator()(const T& v) {
    if constexpr (std::is_array_v<T>) {
      for (const auto& e : v) (*this)(e);
    } else if constexpr (std::is_arithmetic_v<T>) {
      n += sizeof(T);
    } else {
      T::fields(v, *this);
    }
  }
};

struct writer {
  uint8_t* p;
  template <class T> void operator()(const T& v) {
    if constexpr (std::is_same_v<std::remove_all_extents_t<T>, char> && std::is_array_v<T>) {
      std::memcpy(p, v, sizeof(T));
      p += sizeof(T);
    } else if constexpr (std::is_array_v<T>) {
      for (const auto& e : v) (*this)(e);
    } else if constexpr (std::is_same_v<T, double>) {
      put(std::bit_cast<uint64_t>(v), 8);
    } else if constexpr (std::is_integral_v<T>) {
      put(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), sizeof(T));
    } else {
      T::fields(v, *this);
    }
  }
  void put(uint64_t v, size_t width) {
    for (size_t i = 0; i < width; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
  }
};

struct reader {
  const uint8_t* p;
  template <class T> void operator()(T& v) {
    if constexpr (std::is_same_v<std::remove_all_extents_t<T>, char> && std::is_array_v<T>) {
      std::memcpy(v, p, sizeof(T));
      p += sizeof(T);
    } else if constexpr (std::is_array_v<T>) {
      for (auto& e : v) (*this)(e);
    } else if constexpr (std::is_same_v<T, double>) {
      v = std::bit_cast<double>(get(8));
    } else if constexpr (std::is_integral_v<T>) {
      v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(get(sizeof(T))));
    } else {
      T::fields(v, *this);
    }
  }
  uint64_t get(size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(*p++) << (8 * i);
    return v;
  }
};

// Puts a terminator in the last byte of every text that has none, so that
// no text read from a damaged file runs past its field.
struct text_bounder {
  template <class T> void operator()(T& v) {
    if constexpr (std::is_same_v<std::remove_all_extents_t<T>, char> && std::is_array_v<T>) {
      if (std::memchr(v, 0, sizeof(T)) == nullptr) v[sizeof(T) - 1] = '\0';
    } else if constexpr (std::is_array_v<T>) {
      for (auto& e : v) (*this)(e);
    } else if constexpr (std::is_class_v<T>) {
      T::fields(v, *this);
    }
  }
};

template <class T> constexpr size_t compute_size() {
  T t{};
  size_counter c;
  T::fields(t, c);
  return c.n;
}

} // namespace codec_detail

// Bytes of one record of type T in its file.
template <class T> inline constexpr size_t record_size = codec_detail::compute_size<T>();

template <class T> void encode_record(const T& r, uint8_t* out) {
  codec_detail::writer w{out};
  T::fields(r, w);
}

template <class T> void decode_record(const uint8_t* in, T& r) {
  codec_detail::reader rd{in};
  T::fields(r, rd);
}

// Terminates every unterminated text of a record read from a file.
template <class T> void bound_texts(T& r) {
  codec_detail::text_bounder b;
  T::fields(r, b);
}

static_assert(record_size<qx_date> == 8);
static_assert(record_size<qx3_index> == 67);
static_assert(record_size<qx3_continent> == 198);
static_assert(record_size<qx3_nation> == 290);
static_assert(record_size<qx3_city> == 56);
static_assert(record_size<qx3_stadium> == 78);
static_assert(record_size<qx3_club> == 581);
static_assert(record_size<qx3_colour> == 58);
static_assert(record_size<qx3_club_comp> == 107);
static_assert(record_size<qx3_club_comp_history> == 26);
static_assert(record_size<qx3_staff> == 110);
static_assert(record_size<qx3_staff_player> == 70);
static_assert(record_size<qx3_staff_non_player> == 68);
static_assert(record_size<qx3_staff_preferences> == 52);
static_assert(record_size<qx3_staff_history> == 17);
static_assert(record_size<qx3_staff_v1> == 157);
static_assert(record_size<qx3_staff_comp> == 101);
static_assert(record_size<qx3_placing> == 16);
static_assert(record_size<qx3_staff_comp_history> == 58);
static_assert(record_size<qx3_official> == 43);
static_assert(record_size<qx3_name> == 60);
static_assert(record_size<qx3_season> == 19);
static_assert(record_size<qx3_weather> == 110);
static_assert(record_size<qx3_staff_config> == 870);

} // namespace qxed
