#include "platform/BinaryFile.h"

#include <windows.h>

#include "platform/BufferedCopy.h"
#include "platform/VirtualStore.h"
#include "platform/win32/FinalPath.h"
#include "platform/win32/ReparsePoint.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// ReadFile and WriteFile take at most 4 GiB less one at a time.
constexpr std::size_t kMaxChunk = 0x40000000;

// A place in a file for ReadFile and WriteFile to use instead of the position.
OVERLAPPED PlaceAt(std::uint64_t at) {
    OVERLAPPED place {};
    place.Offset = static_cast<DWORD>(at);
    place.OffsetHigh = static_cast<DWORD>(at >> 32);
    return place;
}

// What stands at path and may not be replaced by a rename: a folder, or a link,
// junction or other reparse point (the rename would replace the link itself,
// which the user made on purpose). NO_ERROR when nothing or a plain file does.
DWORD RefusedTarget(const std::u16string& path) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) return NO_ERROR;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) || IsLinkAt(path)) return ERROR_ACCESS_DENIED;
    // MoveFileEx cannot replace a read-only file: better refused before a day is written than after.
    if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    return NO_ERROR;
}

HANDLE CreateExclusive(const std::u16string& path) {
    return ::CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

CBinaryFile::~CBinaryFile() { Abort(); }

bool CBinaryFile::IsOpen() const { return m_handle != -1; }

void CBinaryFile::SetOpenError(FileErrorCause cause, int osError) {
    m_openError = cause;
    m_nOpenOsError = osError;
}

bool CBinaryFile::OpenForRead(const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    // Read as the old program saw it: the virtual store's file, where there is one, wins.
    const std::u16string opened = VirtualStoreSeenPath(path);
    const HANDLE file = ::CreateFileW(Wide(opened), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Opening a folder is refused by the system itself, but not on every version with this code.
        const DWORD attributes = ::GetFileAttributesW(Wide(opened));
        const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        SetOpenError(isFolder ? FileErrorCause::AccessDenied : CauseFromWin32Error(error), static_cast<int>(error));
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    SetOpenError(FileErrorCause::None, 0);
    return true;
}

// Windows opens a file by its path, its final path checked by the caller.
InFolderOpen CBinaryFile::OpenForReadIn(const CFolderHandle&, const std::u16string&, const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    return InFolderOpen::NotHere;
}

bool CFolderHandle::Open(const std::u16string&) { return false; }

bool CFolderHandle::OpenPlain(const std::u16string&) { return false; }

bool CBinaryFile::CreateForWriteIn(const CFolderHandle&, const std::u16string&, const std::u16string& path) {
    return CreateForWrite(path);
}

void CFolderHandle::Close() noexcept {}

std::u16string CFolderHandle::FinalPath() const { return {}; }

bool CBinaryFile::CreateNew(const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    const HANDLE file = CreateExclusive(path);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder of that name makes the create fail with "access denied" rather than "exists".
        const DWORD attributes = ::GetFileAttributesW(Wide(path));
        m_bNameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                       (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
        SetOpenError(CauseFromWin32Error(error), static_cast<int>(error));
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    SetOpenError(FileErrorCause::None, 0);
    return true;
}

bool CBinaryFile::CreateForWrite(const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    if (const DWORD refused = RefusedTarget(path); refused != NO_ERROR) {
        SetOpenError(FileErrorCause::AccessDenied, static_cast<int>(refused));
        return false;
    }
    const std::u16string partial = PartialFilePath(path);
    HANDLE file = CreateExclusive(partial);
    DWORD error = file == INVALID_HANDLE_VALUE ? ::GetLastError() : NO_ERROR;
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        // Left by a run that was killed: it was never a finished file.
        const DWORD attributes = ::GetFileAttributesW(Wide(partial));
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW(Wide(partial));
        file = CreateExclusive(partial);
        error = file == INVALID_HANDLE_VALUE ? ::GetLastError() : NO_ERROR;
    }
    if (file == INVALID_HANDLE_VALUE) {
        SetOpenError(CauseFromWin32Error(error), static_cast<int>(error));
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    m_strPartialPath = partial;
    SetOpenError(FileErrorCause::None, 0);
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

std::size_t CBinaryFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const DWORD want = static_cast<DWORD>(count - done < kMaxChunk ? count - done : kMaxChunk);
        OVERLAPPED place = PlaceAt(offset + done);
        DWORD got = 0;
        if (!::ReadFile(Handle(m_handle), out + done, want, &got, &place)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF) break;
            throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

// Windows has no copy between open handles; large sequential reads and
// writes keep the disk streaming.
std::uint64_t CBinaryFile::CopyFrom(CBinaryFile& source, std::uint64_t offset, std::uint64_t count) {
    return CopyThroughBuffer(source, offset, count, *this);
}

namespace {

// Writes all bytes, at offset when one is given, at the position otherwise;
// throws CFileException naming path.
void WriteAll(HANDLE file, const void* data, std::size_t count, const std::uint64_t* offset,
              const std::u16string& path) {
    const auto* in = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const DWORD want = static_cast<DWORD>(count - done < kMaxChunk ? count - done : kMaxChunk);
        OVERLAPPED place = PlaceAt(offset ? *offset + done : 0);
        DWORD put = 0;
        if (!::WriteFile(file, in + done, want, &put, offset ? &place : nullptr)) {
            const DWORD error = ::GetLastError();
            throw CFileException(CauseFromWin32Error(error), path, static_cast<int>(error));
        }
        // The system writes less than asked only when the disk has no more room.
        if (put < want) throw CFileException(FileErrorCause::DiskFull, path);
        done += put;
    }
}

}  // namespace

void CBinaryFile::Write(const void* data, std::size_t count) {
    WriteAll(Handle(m_handle), data, count, nullptr, m_strPath);
}

void CBinaryFile::WriteAt(std::uint64_t offset, const void* data, std::size_t count) {
    WriteAll(Handle(m_handle), data, count, &offset, m_strPath);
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
    const std::u16string partial = std::move(m_strPartialPath);
    m_strPartialPath.clear();
    if (!::CloseHandle(file)) {
        const DWORD error = ::GetLastError();
        if (!partial.empty()) ::DeleteFileW(Wide(partial));
        throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
    }
    if (partial.empty()) return;
    // Something may have taken the name while the file was written.
    if (const DWORD refused = RefusedTarget(m_strPath); refused != NO_ERROR) {
        ::DeleteFileW(Wide(partial));
        throw CFileException(FileErrorCause::AccessDenied, m_strPath, static_cast<int>(refused));
    }
    if (!::MoveFileExW(Wide(partial), Wide(m_strPath), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(Wide(partial));
        throw CFileException(CauseFromWin32Error(error), m_strPath, static_cast<int>(error));
    }
}

void CBinaryFile::Abort() noexcept {
    if (!IsOpen()) return;
    ::CloseHandle(Handle(m_handle));
    m_handle = -1;
    if (!m_strPartialPath.empty()) ::DeleteFileW(Wide(m_strPartialPath));
    m_strPartialPath.clear();
}

std::u16string CBinaryFile::FinalPath() const {
    if (!IsOpen()) return {};
    return FinalPathOfHandle(Handle(m_handle));
}
