/*
 * Gives each test a folder of its own and the small file helpers around it. The constructor
 * creates the folder, the destructor removes it, and the free functions convert paths to folder
 * text and move whole files as raw bytes.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter {0};
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        std::ostringstream name;
        // The counter keeps names apart within one process, the random number between processes.
        name << "pelorin-test-" << random() << "-" << counter++;
        std::error_code error;
        // True only when the folder was newly made, so a name already taken leads to another try
        // and two tests never share a folder.
        if (fs::create_directory(base / name.str(), error)) {
            m_path = base / name.str();
            return;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Tests may leave read-only folders behind; open them up so they can go.
    for (auto it = fs::recursive_directory_iterator(m_path, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Done before the iterator moves on, because that is when it opens this folder to go into
        // it.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(m_path, error);
}

std::u16string TempFolder::FolderText() const { return FolderTextOf(m_path); }

std::u16string TempFolder::SubfolderText(const std::u16string& name) const {
    const fs::path sub = m_path / fs::path(name);
    // Accepts a folder that already exists, so asking twice for one name works.
    fs::create_directories(sub);
    return FolderTextOf(sub);
}

std::u16string FolderTextOf(const fs::path& path) {
    std::u16string text = path.u16string();
    // An empty path becomes a lone separator.
    if (text.empty() || text.back() != kPathSeparator) text += kPathSeparator;
    return text;
}

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
