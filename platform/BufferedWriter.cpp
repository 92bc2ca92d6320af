/*
 * Gathers small writes in one buffer and passes them on to a file, or keeps them all in memory
 * when no file was given. The write methods share m_nBuffered, the end of the valid bytes. With a
 * file, a full buffer goes out through WriteToFile; without one, Grow enlarges it instead. A
 * caller with a file must call Flush at the end, since no destructor does it.
 */
#include "platform/BufferedWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

void CBufferedWriter::Grow(std::size_t count) {
    // At least doubling keeps the number of reallocations low over many small writes. Growing may
    // move the buffer, so a pointer from an earlier Claim is then no longer valid.
    m_abBuffer.resize(std::max(m_nBuffered + count, 2 * m_abBuffer.size()));
}

std::vector<std::uint8_t> CBufferedWriter::TakeBytes() {
    if (m_file != nullptr) throw std::logic_error("bytes taken from a writer of a file");
    // Cuts off the spare room, so the vector holds exactly the bytes written.
    m_abBuffer.resize(m_nBuffered);
    m_nBuffered = 0;
    return std::move(m_abBuffer);
}

void CBufferedWriter::Write(const void* data, std::size_t count) {
    if (count > Room() && m_file == nullptr) Grow(count);
    const auto* next = static_cast<const std::uint8_t*>(data);
    const std::size_t fitting = std::min(count, Room());
    if (fitting != 0) std::memcpy(m_abBuffer.data() + m_nBuffered, next, fitting);
    m_nBuffered += fitting;
    next += fitting;
    count -= fitting;
    if (count == 0) return;

    Flush();
    // Whole buffers skip the copy: with a 4096-byte buffer and 10000 bytes left, 8192 go straight
    // to the file and 1808 stay buffered.
    const std::size_t direct = count - count % m_abBuffer.size();
    if (direct != 0) {
        WriteToFile(next, direct);
        next += direct;
        count -= direct;
    }
    if (count != 0) std::memcpy(m_abBuffer.data(), next, count);
    m_nBuffered = count;
}

void CBufferedWriter::WriteWhole(const void* data, std::size_t count) {
    if (count > Room()) {
        if (m_file == nullptr)
            Grow(count);
        else
            Flush();
        if (count > Room()) throw std::length_error("piece larger than the write buffer");
    }
    std::memcpy(m_abBuffer.data() + m_nBuffered, data, count);
    m_nBuffered += count;
}

std::uint8_t* CBufferedWriter::Claim(std::size_t count) {
    if (count > Room()) {
        if (m_file != nullptr) return nullptr;
        Grow(count);
    }
    std::uint8_t* claimed = m_abBuffer.data() + m_nBuffered;
    m_nBuffered += count;
    return claimed;
}

void CBufferedWriter::Flush() {
    if (m_nBuffered == 0 || m_file == nullptr) return;
    WriteToFile(m_abBuffer.data(), m_nBuffered);
    // Reached only when the write succeeded; on failure Detach has already reset the count.
    m_nBuffered = 0;
}

CBinaryFile& CBufferedWriter::AttachedFile() {
    if (!m_bAttached) throw std::logic_error("buffered writer used after it was detached");
    if (m_file == nullptr) throw std::logic_error("buffered writer of memory asked for its file");
    return *m_file;
}

void CBufferedWriter::Detach() noexcept {
    m_nBuffered = 0;
    m_bAttached = false;
}

void CBufferedWriter::WriteToFile(const void* data, std::size_t count) {
    CBinaryFile& file = AttachedFile();
    try {
        file.Write(data, count);
    } catch (...) {
        // The file is incomplete whatever happens next, so nothing buffered is
        // retried: the writer lets go of the file and its bytes.
        Detach();
        throw;
    }
}
