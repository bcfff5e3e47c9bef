/*
 * Converts between records and single lines, and between a list of lines and whole file content.
 * Splitting and parsing are separate steps, so a caller can drop lines before it parses the rest.
 * Nothing here checks an ID or value for ";" or a line break, so that has to happen before a line
 * is stored.
 */
#include "persistence/save_line.h"

#include <algorithm>

namespace rf {

std::string toLine(const SaveData& record) {
    std::string line = record.ID;
    line += ';';
    for (std::size_t i = 0; i < record.Data.size(); ++i) {
        if (i > 0) line += ';';
        line += record.Data[i].text();
    }
    return line;
}

SaveData parseLine(std::string_view line) {
    SaveData record;
    record.Data.reserve(std::size_t(std::count(line.begin(), line.end(), ';')));
    auto semicolon = line.find(';');
    record.ID = std::string(line.substr(0, semicolon));
    // For "x;A;5" the first pass leaves "A;5" and stores "A"; the second leaves "5", finds no
    // further ";" and stores the whole rest.
    while (semicolon != std::string_view::npos) {
        line.remove_prefix(semicolon + 1);
        semicolon = line.find(';');
        record.Data.emplace_back(line.substr(0, semicolon));
    }
    return record;
}

std::string_view lineId(std::string_view line) {
    return line.substr(0, line.find(';'));
}

SplitLines splitLines(std::string_view content) {
    SplitLines result;
    std::size_t start = 0;
    auto take = [&](std::size_t end) {
        const std::string_view line = content.substr(start, end - start);
        if (line.empty())
            ++result.blankLines;
        else if (line.find('\0') != std::string_view::npos)
            ++result.damagedLines;
        else
            result.lines.emplace_back(line);
    };
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\n' && c != '\r') continue;
        take(i);
        // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a blank line.
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Content that ends in a line end leaves start at its size, so no empty last line is counted.
    if (start < content.size()) {
        result.lastLineUnterminated = true;
        take(content.size());
    }
    return result;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string content;
    joinLines(lines, content);
    return content;
}

void joinLines(const std::vector<std::string>& lines, std::string& content) {
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 1;
    content.clear();
    content.reserve(size);
    for (const auto& l : lines) {
        content += l;
        content += '\n';
    }
}

}  // namespace rf
