#pragma once
// Dialogs on the root driven as the main loop drives them: the built English
// package, the keys of the surveyor, one pass of the loop per event, the soft
// key of a function, the shutdown, and the frame as a text picture (one
// character per pixel, '#' dark).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "root/Lumo8C.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace appsvctest {

namespace keys {
constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kEnter = 15;
constexpr std::uint32_t kPageDown = 18;
constexpr std::uint32_t kUp = 19;
constexpr std::uint32_t kDown = 20;
constexpr std::uint32_t kLeft = 21;
constexpr std::uint32_t kRight = 22;
constexpr std::uint32_t kUserKey1 = 23;
// The soft keys F1 to F4 under the bar, left to right.
constexpr std::uint32_t kFirstSoftKey = 31;
constexpr std::uint32_t kF1 = 31;
constexpr std::uint32_t kF2 = 32;
constexpr std::uint32_t kF3 = 33;
constexpr std::uint32_t kF4 = 34;
// The digit keys 0 to 9 are the key codes 1 to 10.
constexpr std::uint32_t digitKey(int digit) { return static_cast<std::uint32_t>(digit + 1); }
} // namespace keys

// The English package built beside the tests; it stays loaded until unload().
class EnglishPackage {
public:
    // Reads and loads the package; false, with nothing loaded, when it is not built.
    bool load()
    {
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.empty()) {
            return false;
        }
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
        return true;
    }
    static void unload() { loadLanguageResources(nullptr, 0); }

private:
    std::vector<char> bytes_;
};

// One pass of the main loop for the event: the top dialog is drawn first (the
// soft-key bar maps its keys by what it drew), then the event is handled and
// its command executed. The command's type, 0 when the event left none.
inline int runAsMainLoop(EventC* event)
{
    Lumo8C* root = Lumo8C::getInstance();
    root->redrawNow();
    CommandC* command = nullptr;
    root->handleEvent(event, &command);
    if (command == nullptr) {
        return 0;
    }
    const int type = command->getType();
    command->execute();
    delete command;
    return type;
}

// One pass for the key; the events that its fields post stay queued.
inline int pressKey(std::uint32_t key)
{
    KeyEvtC event(key, KeyEvtC::kNoCharacter);
    return runAsMainLoop(&event);
}

// One pass for the event, then one for each event posted meanwhile; the last command's type.
inline int runWithPostedEvents(EventC& event)
{
    int type = runAsMainLoop(&event);
    while (EventC* posted = EventQueueC::getInstance().take()) {
        type = runAsMainLoop(posted);
        delete posted;
    }
    return type;
}

// The command that the key leaves once the top dialog is drawn, not executed.
inline std::unique_ptr<CommandC> commandOfKey(std::uint32_t key)
{
    Lumo8C* root = Lumo8C::getInstance();
    root->redrawNow();
    KeyEvtC event(key, KeyEvtC::kNoCharacter);
    CommandC* command = nullptr;
    root->handleEvent(&event, &command);
    return std::unique_ptr<CommandC>(command);
}

// Shuts the root down as the system's shutdown message does, and drops the events still queued.
inline void shutDownRoot()
{
    HarlEvtC shutdown(6, 0);
    CommandC* command = nullptr;
    Lumo8C::getInstance()->onSystemEvent(&shutdown, &command);
    delete command;
    EventQueueC::getInstance().clear();
}

// The key of the bar that carries the function, with the level that holds it
// made the bar's level; -1 when no level carries it.
inline int softKeyOf(SoftkeysWdgC& bar, std::int16_t functionId)
{
    for (int level = 0; level < SoftkeysWdgC::kLevels; ++level) {
        for (int key = 0; key < SoftkeysWdgC::kKeys; ++key) {
            if (bar.getSlot(level, key).functionId == static_cast<std::uint16_t>(functionId)) {
                bar.setLevel(level);
                return key;
            }
        }
    }
    return -1;
}

// The frame as drawn.
inline std::string framePicture()
{
    std::string picture;
    const Orv12DcC* context = Orv12DcC::getInstance();
    for (int y = 0; y < Orv12DcC::kHeight; ++y) {
        for (int x = 0; x < Orv12DcC::kWidth; ++x) {
            picture += context->getPixel(x, y) ? '#' : '.';
        }
        picture += '\n';
    }
    return picture;
}

// The top dialog drawn whole on a clear frame.
inline std::string drawnFramePicture()
{
    Orv12DcC::getInstance()->clear();
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    return framePicture();
}

// Compares the picture with the file; with STATION_UPDATE_PICTURES=1 it writes
// the file instead and skips the test.
inline void expectPictureFile(const std::string& picture, const std::filesystem::path& path)
{
    if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << picture;
        GTEST_SKIP() << "picture written to " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path << " is missing";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(picture, expected.str()) << "the frame drawn:\n" << picture;
}

} // namespace appsvctest
