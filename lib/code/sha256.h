#pragma once
// SHA-256 of a byte string (FIPS 180-4), for one-way tokens.
#include <cstddef>
#include <cstdint>

void sha256(const void* data, size_t size, uint8_t out[32]);
