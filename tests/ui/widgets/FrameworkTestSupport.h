#pragma once
// What the framework tests share: services that stand in for the instrument,
// a language built in memory from layout sources and texts, field adapters
// that show a text, and text pictures of the frame.
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lang/builder/LayoutSource.h"
#include "lang/builder/PackageWriter.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskServicesC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/widgets/LeafWdgC.h"

namespace uitest {

// Beeps, statuses, instrument property 0, event timers and system messages of
// a scripted instrument; keys and lines come through the internal event queue.
class FakeServices : public TeskServicesC {
public:
    FakeServices() { TeskServicesC::install(this); }
    ~FakeServices() override { TeskServicesC::install(nullptr); }

    int alarms = 0;
    bool hasProperty0 = false;
    std::map<unsigned short, short> statuses;
    std::deque<EVENT_TYPE> systemMessages;
    std::deque<char> expiredTimers;
    char nextTimerId = 1;
    int processedNotices = 0;

    // After this many empty waits a shutdown arrives, so that a loop the test forgot to end still ends.
    int idleWaitsBeforeShutdown = 1000;

    short WaitOnEvent(long, bool, short& keys, short& serial, short& command, short& pool, short& messages,
                      short& angle, short& timers) override
    {
        keys = serial = command = pool = angle = 20;
        if (systemMessages.empty() && expiredTimers.empty() && --idleWaitsBeforeShutdown == 0) {
            ADD_FAILURE() << "a loop waited for events that never came";
            systemMessages.push_back(6);
        }
        messages = systemMessages.empty() ? 20 : 0;
        timers = expiredTimers.empty() ? 20 : 0;
        return messages == 0 || timers == 0 ? 0 : 20;
    }
    short GetKey(long, unsigned short& key) override
    {
        key = 0;
        return 6;
    }
    short GetHarlMsg(EVENT_TYPE& code) override
    {
        if (systemMessages.empty()) {
            return 20;
        }
        code = systemMessages.front();
        systemMessages.pop_front();
        return 0;
    }
    short getPoolMessage(SPL_POOL_SELECT&, unsigned short&) override { return 20; }
    short SetEventTimer(long, bool, char& timerId) override
    {
        timerId = nextTimerId++;
        return 0;
    }
    short GetEventTimer(char& timerId) override
    {
        if (expiredTimers.empty()) {
            return 20;
        }
        timerId = expiredTimers.front();
        expiredTimers.pop_front();
        return 0;
    }
    short ResetEventTimer(char) override { return 0; }
    short notifyHarlEventProcessed() override
    {
        ++processedNotices;
        return 0;
    }
    short getStatus(unsigned short id, short& value) override
    {
        auto found = statuses.find(id);
        if (found == statuses.end()) {
            return 3;
        }
        value = found->second;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        statuses[id] = value;
        return 0;
    }
    short BeepAlarm() override
    {
        ++alarms;
        return 0;
    }
    short BeepShort() override { return 0; }
    short BeepNormal() override { return 0; }
    short BeepLong() override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT property) override { return property == 0 && hasProperty0; }
    short WriteDisplay(const char*) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

// A language file of the given layout sources and texts, loaded for the
// lifetime of the object; the previous language is not restored.
class TestLanguage {
public:
    TestLanguage(const std::string& layoutSource, const std::map<std::uint16_t, std::u16string>& texts = {})
        : TestLanguage(compile(layoutSource), texts)
    {
    }
    TestLanguage(const std::vector<PackageItem>& layoutItems, const std::map<std::uint16_t, std::u16string>& texts)
    {
        std::vector<PackageItem> textItems;
        for (const auto& [id, text] : texts) {
            std::vector<std::uint8_t> bytes;
            for (char16_t unit : text) {
                bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
                bytes.push_back(static_cast<std::uint8_t>(unit));
            }
            bytes.push_back(0);
            bytes.push_back(0);
            textItems.push_back({id, bytes});
        }
        const std::vector<PackageItem> file = {
            {LanguageResourcesC::kLayouts, package(layoutItems)},
            {LanguageResourcesC::kTexts, package(textItems)},
            {LanguageResourcesC::kFonts, package({})},
            {LanguageResourcesC::kInformation, package({{1, {'t', 'e', 's', 't'}}})},
        };
        bytes_ = package(file);
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
    }
    ~TestLanguage() { loadLanguageResources(nullptr, 0); }

    static std::vector<PackageItem> compile(const std::string& layoutSource)
    {
        std::vector<CompiledLayoutT> layouts;
        EXPECT_EQ(compileLayoutSource(layoutSource, "test.layout", layouts), "");
        std::vector<PackageItem> items;
        for (const auto& layout : layouts) {
            items.push_back({layout.dialogId, layout.bytes});
        }
        return items;
    }

    static std::vector<std::uint8_t> package(const std::vector<PackageItem>& items)
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(writePackage(items, 0x54455354, "TEST", bytes), "");
        return bytes;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// A field adapter that shows its UI text.
class TextFieldAdg : public LeafAdgC {
public:
    TextFieldAdg(std::int16_t id, const char* text, std::uint32_t kind = 6) : LeafAdgC(kind, id, 10)
    {
        setUIText(UIStringC(text));
    }
    const UIStringC* getText(LeafWdgC*) override { return &getUIText(); }
};

inline KeyEvtC key(std::uint32_t code, std::uint16_t character = 0) { return KeyEvtC(code, character); }

// The frame as text: one line per pixel row, '#' dark and '.' light.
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

} // namespace uitest
