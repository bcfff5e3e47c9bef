#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace rf::app {

namespace {

// The whole text must be a number: "12x" is refused, and so is "-1" for an unsigned type. The
// output may have been written even when the result is false, so callers must not use it then.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for doubles is missing in the web toolchain's library: strtod with a
        // full-consumption check instead.
        char* stop = nullptr;
        out = std::strtod(text.c_str(), &stop);
        // The finite test refuses "nan", "inf" and overflowing input such as "1e400", so the
        // callers' range checks only meet ordinary numbers.
        return stop == end && std::isfinite(out);
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // "540x960" splits at index 3 into 540 and 960. "540x960x2" fails because "960x2" is not a
    // whole number, and "x960" fails on its empty width. Both limits, 64 and 8192, are allowed.
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

const char* usage() {
    return "usage: rockface [options]\n"
           "  --headless            no window; fixed 1/60 s frames as fast as possible\n"
           "  --data-dir DIR        the persistent data folder\n"
           "  --seed N              seed of the random source\n"
           "  --frames N            quit after N frames\n"
           "  --seconds S           quit after S seconds of game time\n"
           "  --autoplay            the built-in bot plays\n"
           "  --until-level N       with --autoplay: quit once level N has started\n"
           "  --input FILE          replay a touch script (time phase x y per line)\n"
           "  --screenshot FILE     write a PNG of the frame drawn at --at S\n"
           "  --at S                game time of the screenshot\n"
           "  --size WxH            window size (default 540x960)\n"
           "  --stats FILE          at exit, write a JSON object of figures\n"
           "  --audio-out FILE      with --headless: write the game's sound to a WAV file\n"
           "  --progress            print progress once per game second\n"
           "  --demo                show the renderer's demo scene\n"
           "  --help                this text\n"
           "One copy plays from a data folder at a time: another copy on the same folder plays\n"
           "nothing, shows so in its window and exits with status 3.\n";
}

// The list must hold only the options, without the program's name, which would be refused as
// unknown. --help does not end the pass, so a later mistake still gives an error.
std::variant<Options, ParseError> parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string m) { return ParseError{std::move(m)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves the
        // index on so that the loop does not read it as an option. The reference a still names the
        // option itself afterwards.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--progress") {
            o.progress = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed))
                return fail("--seed needs a whole number >= 0");
            // The default seed is 0, so only this flag tells an explicit --seed 0 from no seed at
            // all.
            o.seedGiven = true;
        } else if (a == "--frames") {
            // A local number keeps the optional empty until the value has passed its check.
            std::uint64_t n = 0;
            if (!value(v) || !parseNumber(v, n) || n == 0)
                return fail("--frames needs a whole number > 0");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || s <= 0)
                return fail("--seconds needs a number > 0");
            o.seconds = s;
        } else if (a == "--until-level") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--until-level needs a level number >= 1");
            o.untilLevel = n;
        } else if (a == "--input") {
            if (!value(o.inputFile) || o.inputFile.empty()) return fail("--input needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile) || o.screenshotFile.empty())
                return fail("--screenshot needs a file");
        } else if (a == "--at") {
            double s = 0;
            // Zero is allowed here, unlike in --seconds: it asks for the first frame drawn.
            if (!value(v) || !parseNumber(v, s) || s < 0)
                return fail("--at needs a game time >= 0");
            o.screenshotAt = s;
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height))
                return fail("--size needs WxH, for example 540x960");
        } else if (a == "--stats") {
            if (!value(o.statsFile) || o.statsFile.empty()) return fail("--stats needs a file");
        } else if (a == "--audio-out") {
            if (!value(o.audioOutFile) || o.audioOutFile.empty())
                return fail("--audio-out needs a file");
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.untilLevel && !o.autoplay) return fail("--until-level works only with --autoplay");
    // This check and the next make the file and the time come as a pair; the windowed loop reads
    // the time without testing it when a file is given.
    if (o.screenshotAt && o.screenshotFile.empty()) return fail("--at needs --screenshot FILE");
    if (!o.screenshotFile.empty() && !o.screenshotAt) return fail("--screenshot needs --at S");
    if (!o.audioOutFile.empty() && !o.headless)
        return fail("--audio-out works only with --headless");
    // The headless loop draws nothing, so there would be no picture to save.
    if (!o.screenshotFile.empty() && o.headless)
        return fail("--screenshot needs a window; drop --headless");
    return o;
}

}  // namespace rf::app
