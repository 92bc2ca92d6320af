#include "platform/BinaryFile.h"

#include <windows.h>

#include "platform/win32/Win32Error.h"

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// ReadFile and WriteFile take at most 4 GiB less one at a time.
constexpr std::size_t kMaxChunk = 0x40000000;

}  // namespace

CBinaryFile::~CBinaryFile() { Abort(); }

bool CBinaryFile::IsOpen() const { return m_handle != -1; }

bool CBinaryFile::OpenForRead(const std::u16string& path) {
    Abort();
    m_strPath = path;
    const HANDLE file = ::CreateFileW(Wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Opening a folder is refused by the system itself, but not on every version with this code.
        const DWORD attributes = ::GetFileAttributesW(Wide(path));
        const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        m_openError = isFolder ? FileErrorCause::AccessDenied : CauseFromWin32Error(error);
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    m_openError = FileErrorCause::None;
    return true;
}

bool CBinaryFile::CreateForWrite(const std::u16string& path) {
    Abort();
    m_strPath = path;
    const HANDLE file = ::CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_openError = CauseFromWin32Error(::GetLastError());
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    m_openError = FileErrorCause::None;
    return true;
}

std::size_t CBinaryFile::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const DWORD want = static_cast<DWORD>(count - done < kMaxChunk ? count - done : kMaxChunk);
        DWORD got = 0;
        if (!::ReadFile(Handle(m_handle), out + done, want, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

void CBinaryFile::Write(const void* data, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const DWORD want = static_cast<DWORD>(count - done < kMaxChunk ? count - done : kMaxChunk);
        DWORD put = 0;
        if (!::WriteFile(Handle(m_handle), in + done, want, &put, nullptr)) {
            const DWORD error = ::GetLastError();
            throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
        }
        // The system writes less than asked only when the disk has no more room.
        if (put < want) throw CFileException(FileErrorCause::DiskFull, m_strPath);
        done += put;
    }
}

std::uint64_t CBinaryFile::Length() {
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(Handle(m_handle), &size)) {
        const DWORD error = ::GetLastError();
        throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

void CBinaryFile::Close() {
    if (!IsOpen()) return;
    const HANDLE file = Handle(m_handle);
    m_handle = -1;
    if (!::CloseHandle(file)) {
        const DWORD error = ::GetLastError();
        throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
    }
}

void CBinaryFile::Abort() noexcept {
    if (!IsOpen()) return;
    ::CloseHandle(Handle(m_handle));
    m_handle = -1;
}
