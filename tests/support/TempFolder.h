#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with its contents
// at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as the core's folder text: UTF-16, ending with a separator.
    std::u16string FolderText() const;
    // A subfolder's folder text (the subfolder is created).
    std::u16string SubfolderText(const std::u16string& name) const;

private:
    std::filesystem::path m_path;
};

// The core's folder text for any path: UTF-16 with a trailing separator.
std::u16string FolderTextOf(const std::filesystem::path& path);
// Reads a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
