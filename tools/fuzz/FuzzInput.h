#pragma once

#include <cstddef>
#include <cstdint>

// Reads a fuzzer's bytes as settings first, then as the data they apply to.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }
    // A small signed number, mostly near the usual settings (-8..55).
    int16_t small() { return int16_t(int(byte() % 64) - 8); }
    // A 16-bit number over its whole range.
    int16_t wide() { return int16_t(uint16_t(byte()) << 8 | byte()); }

    const uint8_t *rest() const { return m_data + m_offset; }
    size_t restSize() const { return m_size - m_offset; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_offset = 0;
};
