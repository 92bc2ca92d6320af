#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What is wrong with the bytes of a "dnbackup.txt", one English sentence per
// problem; empty when they are the three CR LF lines in code page 932 that the
// restore expects: the title line, "DATE : YYYY.MM.DD(HH:MM)" with a real date
// and time, and the user line.
std::vector<std::string> CheckBackupRecord(const std::vector<std::uint8_t>& bytes);
