#pragma once
// The line format of the save file: the ID, ";", then the values joined by ";". Nothing is
// quoted; IDs and values never hold ";" or a line break.
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_data.h"

namespace rf {

// "x;A;5;True" for ID x and values A, 5, true; "x;" for a record without values.
std::string toLine(const SaveData& record);
// Every part after the first ";" is a text value, so "x;" reads back with one empty value and a
// line without ";" as a record without values.
SaveData parseLine(std::string_view line);
// The text before the first ";", the whole line when it has none.
std::string_view lineId(std::string_view line);

// The lines of a save file as read: "\n", "\r\n" and "\r" end a line, a missing line end after
// the last line is tolerated, and lines that cannot be records are dropped and counted.
struct SplitLines {
    std::vector<std::string> lines;
    std::size_t blankLines = 0;
    std::size_t damagedLines = 0;  // holding zero bytes, as a torn append can leave behind
    bool lastLineUnterminated = false;
};
SplitLines splitLines(std::string_view content);

// The file content for `lines`: each line followed by "\n".
std::string joinLines(const std::vector<std::string>& lines);
// The same into `content`, whose memory is reused from one write to the next.
void joinLines(const std::vector<std::string>& lines, std::string& content);

}  // namespace rf
