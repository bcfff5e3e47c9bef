/*
 * Turns a touch script into a checked list of events and plays it back against the game clock.
 * parse() reads the text line by line, tracking the last time and whether the finger is down, and
 * throws at the first line that breaks a rule. The player then walks the finished list once, in
 * order, handing each event to TouchInput when its time has come.
 */
#include "platform/input/input_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace rf {
namespace {

// Game time accumulates float frame steps; this keeps an event at 0.5 s in the frame whose
// clock reads 0.49999997.
constexpr double kTimeSlack = 1e-6;

// The views point into the given line, so they are valid only as long as its text is. No word is
// ever empty, and a trailing carriage return counts as space, so CRLF files parse as well.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// strtod needs a terminated string, hence the copy. The end check demands that the whole word is
// used: "1.5" passes and "1.5x" fails. Infinity and NaN are refused too, which keeps the time
// comparisons in parse() meaningful.
bool parseNumber(std::string_view word, double& out) {
    std::string text(word);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool parsePhase(std::string_view word, PointerAction& out) {
    if (word == "began")
        out = PointerAction::Down;
    else if (word == "moved")
        out = PointerAction::Move;
    else if (word == "ended")
        out = PointerAction::Up;
    else if (word == "canceled")
        out = PointerAction::Cancel;
    else
        return false;
    return true;
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    bool down = false;
    double lastTime = 0;
    // Always throws, so the code after a failed check can count on the check having held, as with
    // the four words indexed below.
    auto fail = [&](const std::string& what) {
        throw InputScriptError(fmt::format("{}:{}: {}", sourceName, lineNumber, what));
    };
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Counted before blank and comment lines are skipped, so error messages match the numbers
        // an editor shows.
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        if (words.size() != 4)
            fail(fmt::format("expected \"time phase x y\", found {} fields", words.size()));

        ScriptedTouch t;
        t.line = lineNumber;
        double x = 0, y = 0;
        if (!parseNumber(words[0], t.time) || t.time < 0)
            fail(fmt::format("bad time '{}' (seconds, not negative)", words[0]));
        // Equal times are allowed, so a press and a release may share one time. The order of the
        // lines then decides.
        if (t.time < lastTime)
            fail(fmt::format("time {} is earlier than the line before ({})", t.time, lastTime));
        if (!parsePhase(words[1], t.action))
            fail(fmt::format("unknown phase '{}' (began, moved, ended or canceled)", words[1]));
        if (!parseNumber(words[2], x) || !parseNumber(words[3], y))
            fail(fmt::format("bad position '{} {}' (pixels)", words[2], words[3]));
        if (t.action == PointerAction::Down && down) fail("began while the finger is down");
        if (t.action != PointerAction::Down && !down)
            fail(fmt::format("{} while no finger is down", words[1]));

        // A move reaches this point only with the finger already down, so it leaves the state
        // unchanged; ended and canceled clear it.
        down = t.action == PointerAction::Down || t.action == PointerAction::Move;
        lastTime = t.time;
        t.window = {float(x), float(y)};
        script.events_.push_back(t);
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
    // The parsed events hold no views into the text, so the temporary string may go once parse()
    // returns.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError(fmt::format("{}: cannot read the touch script", path));
    std::stringstream content;
    content << file.rdbuf();
    return parse(content.str(), path);
}

void InputScriptPlayer::feedUntil(double frameTime, TouchInput& input) {
    const auto& events = script_.events();
    // A frame that spans several events feeds them all in script order. With events at 0.10, 0.11
    // and 0.20, a call for 0.12 feeds the first two and leaves next_ at the third.
    while (next_ < events.size() && events[next_].time <= frameTime + kTimeSlack) {
        const ScriptedTouch& t = events[next_++];
        input.feedPointer(kFingerId, t.action, t.window.x, t.window.y);
    }
}

}  // namespace rf
