#pragma once

// How the fuzz targets split their input into fields, and how the seed maker
// packs fields into an input: both sides use these two classes, so a seed
// always means what the target reads from it. A field cut short by the end of
// the input keeps what there is, so that every mutation is still an input.
//
//   byte   1 byte
//   int32  4 bytes, little-endian
//   piece  a 16-bit little-endian length, then that many bytes
//   text   a piece read as UTF-16LE code units (an odd last byte is dropped)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using FuzzBytes = std::vector<std::uint8_t>;

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Remaining() const { return m_size - m_at; }
    bool Empty() const { return m_at == m_size; }

    // 0 past the end.
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    // Missing bytes count as zero.
    std::int32_t Int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(Byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }

    // Empty, and nothing consumed, when not even the length is left.
    FuzzBytes Piece() {
        if (Remaining() < 2) return {};
        std::size_t length = m_data[m_at] | std::size_t(m_data[m_at + 1]) << 8;
        m_at += 2;
        if (length > Remaining()) length = Remaining();
        FuzzBytes out(m_data + m_at, m_data + m_at + length);
        m_at += length;
        return out;
    }

    std::u16string Text() {
        const FuzzBytes bytes = Piece();
        std::u16string text(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return text;
    }

    // count code units, all or nothing: for fields whose length came first.
    std::u16string Units(std::size_t count) {
        if (Remaining() / 2 < count) return {};
        std::u16string text(count, u'\0');
        for (char16_t& unit : text) {
            unit = static_cast<char16_t>(m_data[m_at] | m_data[m_at + 1] << 8);
            m_at += 2;
        }
        return text;
    }

    // What is left, all of it; the input is then empty.
    const std::uint8_t* RestData() const { return m_data + m_at; }
    std::size_t TakeRest() {
        const std::size_t rest = Remaining();
        m_at = m_size;
        return rest;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

class FuzzPacker {
public:
    void Byte(std::uint8_t value) { m_bytes.push_back(value); }

    void Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(std::uint32_t(value) >> (8 * i)));
    }

    // Longer pieces are cut to the 16-bit length.
    void Piece(const FuzzBytes& bytes) {
        const std::size_t length = bytes.size() > 0xFFFF ? 0xFFFF : bytes.size();
        Byte(static_cast<std::uint8_t>(length));
        Byte(static_cast<std::uint8_t>(length >> 8));
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    }

    void Text(std::u16string_view text) { Piece(UnitBytes(text)); }

    void Units(std::u16string_view text) {
        const FuzzBytes bytes = UnitBytes(text);
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }

    void Raw(const FuzzBytes& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

    const FuzzBytes& Bytes() const { return m_bytes; }

private:
    static FuzzBytes UnitBytes(std::u16string_view text) {
        FuzzBytes bytes;
        for (char16_t unit : text) {
            bytes.push_back(static_cast<std::uint8_t>(unit));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        return bytes;
    }

    FuzzBytes m_bytes;
};
