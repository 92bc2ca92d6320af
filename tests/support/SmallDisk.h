#pragma once

// A small disk for one forked child: a tmpfs mounted in a mount namespace of
// its own, which no other process sees and which goes with the child.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sched.h>
#include <sys/mount.h>

// Mounts a tmpfs with the options over `where`, visible to this process alone.
// Empty on success, otherwise why it could not.
inline std::string MountPrivateTmpfs(const std::filesystem::path& where, const std::string& options) {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making mounts private: ") + std::strerror(errno);
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("mount -t tmpfs: ") + std::strerror(errno);
    return "";
}

// Fills the file system of `folder` to the last byte with a file in a subfolder
// (files in subfolders do not make the output folder "in use").
inline void FillUp(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "filler");
    std::ofstream out(folder / "filler" / "fill", std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
}
