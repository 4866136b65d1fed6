#pragma once
// What the widget tests share: the scripted services with a record of the
// flushed frames and a settable inclination, and text pictures of page-organised
// images ('#' dark, '.' light, one line per row) compared against files kept in
// the data folder beside the tests.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/FakeTeskServices.h"
#include "shell/display/Orv12DcC.h"

namespace widgettest {

inline std::string sourceFolder()
{
    const std::string file = __FILE__;
    return file.substr(0, file.find_last_of('/'));
}
inline std::string dataPath(const std::string& name) { return sourceFolder() + "/data/" + name; }
// The repository root, four folders above this file (tests/ui/widgets/).
inline std::string repositoryPath(const std::string& relative)
{
    std::string folder = sourceFolder();
    for (int i = 0; i < 3; ++i) {
        folder = folder.substr(0, folder.find_last_of('/'));
    }
    return folder + "/" + relative;
}

class WidgetServices : public shelltest::FakeTeskServices {
public:
    short WriteDisplay(const char* frame) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        frames_.emplace_back(frame, frame + Orv12DcC::kFrameBytes);
        flushed_.notify_all();
        return 0;
    }
    short measIncl(KLV_INCLINE_MODE, double& a, double& b) override
    {
        a = tiltA;
        b = tiltB;
        return inclineResult;
    }
    // The display units of these tests are the system units.
    short convertSystemToMmi(unsigned short, double value, SPL_UNIT, double& out) override
    {
        out = value;
        return convertResult;
    }
    std::size_t frameCount()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return frames_.size();
    }
    std::vector<std::uint8_t> frame(std::size_t index)
    {
        std::lock_guard<std::mutex> guard(lock_);
        return index < frames_.size() ? frames_[index] : std::vector<std::uint8_t>();
    }
    // Waits (in real time, bounded) until at least count frames were flushed.
    bool waitForFrames(std::size_t count, int timeoutMs = 2000)
    {
        std::unique_lock<std::mutex> guard(lock_);
        return flushed_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                 [&] { return frames_.size() >= count; });
    }

    double tiltA = 0.0;
    double tiltB = 0.0;
    short inclineResult = 0;
    short convertResult = 0;

private:
    std::mutex lock_;
    std::condition_variable flushed_;
    std::vector<std::vector<std::uint8_t>> frames_;
};

// The region (x, y, width, height) of a page-organised image of the given width.
inline std::string pagesToText(const std::uint8_t* pages, int imageWidth, int x0, int y0, int width, int height)
{
    std::string text;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const bool dark = (pages[(y / 8) * imageWidth + x] >> (y % 8)) & 1;
            text += dark ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}
inline std::string screenText(const std::uint8_t* frame) { return pagesToText(frame, 160, 0, 0, 160, 96); }
inline std::string screenText() { return screenText(Orv12DcC::getInstance()->getFrame()); }

inline std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of picture "name" in a file of "icon <name> <w>x<h>" blocks.
inline std::string pictureFromFile(const std::string& path, const std::string& name)
{
    std::istringstream in(readText(path));
    std::string line;
    std::string text;
    int rows = -1;
    while (std::getline(in, line)) {
        if (rows > 0) {
            text += line + "\n";
            --rows;
            if (rows == 0) {
                return text;
            }
            continue;
        }
        std::istringstream words(line);
        std::string keyword, found, size;
        words >> keyword >> found >> size;
        if (keyword == "icon" && found == name) {
            rows = std::stoi(size.substr(size.find('x') + 1));
        }
    }
    return text;
}

// Compares with the expected picture in the data folder; a differing picture is
// written beside the build for a reviewer to look at.
inline void expectPicture(const std::string& name, const std::string& actual)
{
    const std::string expected = readText(dataPath(name));
    if (expected != actual) {
        std::ofstream(std::string(TEST_BUILD_DIR "/") + name + ".actual") << actual;
    }
    EXPECT_EQ(expected, actual) << "the picture as drawn is in " TEST_BUILD_DIR "/" << name << ".actual";
}

inline void resetScreen()
{
    Orv12DcC* context = Orv12DcC::getInstance();
    context->clear();
    context->setDrawMode(0);
    context->setLineStyle(0);
    context->clearRedrawAll();
}

} // namespace widgettest
