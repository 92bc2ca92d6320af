#pragma once

// Items as "tag length\nbytes": what a forked child sends back through its
// pipe, any bytes included.

#include <string>
#include <vector>

struct TaggedItem {
    std::string tag;
    std::string value;
};

inline void PutItem(std::string& out, const std::string& tag, const std::string& value) {
    out += tag + " " + std::to_string(value.size()) + "\n" + value;
}

// The items in order; `unreadable` is the text from the first one that is
// not an item on (a child that died while writing), empty when all were.
inline std::vector<TaggedItem> ReadItems(const std::string& text, std::string& unreadable) {
    std::vector<TaggedItem> items;
    unreadable.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t newline = space == std::string::npos ? space : text.find('\n', space);
        if (newline == std::string::npos) {
            unreadable = text.substr(at);
            break;
        }
        const std::size_t length = std::stoul(text.substr(space + 1, newline - space - 1));
        items.push_back({text.substr(at, space - at), text.substr(newline + 1, length)});
        at = newline + 1 + length;
    }
    return items;
}
