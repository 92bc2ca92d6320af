#pragma once

// What a folder holds, to compare before and after a run.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The names directly in a folder, in UTF-8; empty when there is no such folder.
std::set<std::string> NamesIn(const std::filesystem::path& folder);

// Every path below root, relative with '/' between names, sorted.
std::vector<std::string> Listing(const std::filesystem::path& root);
