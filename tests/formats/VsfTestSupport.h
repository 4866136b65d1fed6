#pragma once
// The format writers on the real services: a fresh instrument root with the
// default pools, the temporary pool cleared, a job database and the built
// English package. A writer case runs in both modes over a pool whose words
// hold a stale text first, and lists what each word holds afterwards, so that
// a word the writer must leave alone shows the stale text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "formats/vsf/VsfWords.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/CTeskInterface.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/PoolTestRoot.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"

namespace vsftest {

constexpr const char* kStale = "OLD";
constexpr const char* kJob = "JOB1";
// A second job, without station and measurements.
constexpr const char* kEmptyJob = "JOB2";
// The stamp of every hand-made record: 2008-03-04 05:06:07.
inline DateTimeC stamp() { return DateTimeC(2008, 3, 4, 5, 6, 7); }
constexpr double kGon = 3.14159265358979323846 / 200.0;

// What one pool word holds.
struct ExpectT {
    enum class KindT { kNumber, kText, kStale };
    KindT kind = KindT::kStale;
    std::string text;
    double value = 0.0;
    int unit = 0;
    int decimals = -1;
};

inline ExpectT numberIs(double value, int unit, int decimals = -1)
{
    return {ExpectT::KindT::kNumber, "", value, unit, decimals};
}
inline ExpectT textIs(const std::string& text) { return {ExpectT::KindT::kText, text, 0.0, 0, -1}; }
inline ExpectT stale() { return {}; }

// One word after the writer ran: for a user format and for a VSF line.
struct WordT {
    std::int16_t id;
    ExpectT user;
    ExpectT line;
};
using WordsT = std::vector<WordT>;

inline WordsT operator+(WordsT a, const WordsT& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "id (4/b)": unconverted for a user format; in a VSF line the no-value
// double goes in as 0 and an angle takes the decimals given.
inline WordT num(std::int16_t id, double value, int lineUnit, int lineDecimals = -1)
{
    return {id, numberIs(value, 4), numberIs(value == HUGE_VAL ? 0.0 : value, lineUnit, lineDecimals)};
}
// "id (3/3)" and "id (4/4)".
inline WordT plain(std::int16_t id, double value)
{
    return {id, numberIs(value, 3), numberIs(value == HUGE_VAL ? 0.0 : value, 3)};
}
inline WordT sys(std::int16_t id, double value)
{
    return {id, numberIs(value, 4), numberIs(value == HUGE_VAL ? 0.0 : value, 4)};
}
// A text as stored: the same in both modes, an empty one stored empty, so that
// the record shows no text of the record before.
inline WordT stored(std::int16_t id, const std::string& text) { return {id, textIs(text), textIs(text)}; }
// A text in the caller's mode: as it is for a user format, normalised in a VSF line.
inline WordT modeText(std::int16_t id, const std::string& text, const std::string& normalised)
{
    return {id, textIs(text), textIs(normalised)};
}
// Normalised in both modes.
inline WordT normalised(std::int16_t id, const std::string& text) { return {id, textIs(text), textIs(text)}; }
inline WordT untouched(std::int16_t id) { return {id, stale(), stale()}; }
inline WordT userOnly(WordT word)
{
    word.line = stale();
    return word;
}
inline WordT lineOnly(WordT word)
{
    word.user = stale();
    return word;
}
// The date words of stamp().
inline WordsT dateWords()
{
    return {plain(111, 7), plain(112, 6), plain(114, 5), plain(121, 4), plain(122, 3), plain(123, 8), plain(124, 2008)};
}

// A writer run on a hand-made record, in the mode given.
struct WriterCaseT {
    const char* name;
    std::function<short(int mode)> write;
    WordsT words;
    short status = 0;
};

// Each writer, given no record, stops with 10 in both modes.
template <class... Writers>
void expectMissingRecordsRefused(Writers... writers)
{
    for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
        const short results[] = {writers(nullptr, mode)...};
        for (std::size_t i = 0; i < sizeof...(writers); ++i) {
            EXPECT_EQ(results[i], kVsfMissing) << "writer " << i << " in mode " << mode;
        }
    }
}

inline std::string asciiText(int textId)
{
    char buffer[kVsfLanguageTextSize] = {};
    return UIStringC(textId).toAscii(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

class VsfPoolTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        restartPools(true);
        platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
        platform::FileSystem::createDirectory(L"\\Internal Memory\\Temp");
        FSStorageManagerC::getInstance();
        FSFieldbookItemC::resetPreviousSearch();
        for (const char* name : {kJob, kEmptyJob}) {
            FSJobC job;
            job.setName(name);
            ASSERT_TRUE(job.store());
        }
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        package_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(package_.empty()) << "english.lay is not built";
        loadLanguageResources(package_.data(), static_cast<unsigned long>(package_.size()));
        ASSERT_EQ(teskCleanTempPool(), 0);
    }
    void TearDown() override
    {
        loadLanguageResources(nullptr, 0);
        FSFieldbookItemC::resetPreviousSearch();
        FSStorageManagerC::destroy();
        KLVMgrC::destroyInstance();
        PoolRootTest::TearDown();
    }

    static void setStatus(std::uint16_t id, std::int16_t value)
    {
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(id, value), 0) << id;
    }
    static std::int16_t status(std::uint16_t id)
    {
        std::int16_t value = -999;
        CPLMgr::getInstance()->getStatus(id, value);
        return value;
    }

    static ExpectT poolWord(std::int16_t id)
    {
        char* text = nullptr;
        double display = 0.0;
        ExpectT word;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char decimals = 0;
        EXPECT_EQ(TPLMgrC::getInstance()->getEntry(static_cast<std::uint16_t>(id), text, display, word.value, unit,
                                                   decimals),
                  0)
            << id;
        word.unit = static_cast<int>(unit);
        word.decimals = static_cast<signed char>(decimals);
        word.text = text != nullptr ? text : "";
        word.kind = unit == SPL_UNIT_TEXT ? ExpectT::KindT::kText : ExpectT::KindT::kNumber;
        if (word.kind == ExpectT::KindT::kText && word.text == kStale) {
            word.kind = ExpectT::KindT::kStale;
        }
        return word;
    }

    static void expectWord(std::int16_t id, const ExpectT& expected)
    {
        const ExpectT actual = poolWord(id);
        SCOPED_TRACE("word " + std::to_string(id));
        switch (expected.kind) {
        case ExpectT::KindT::kStale: EXPECT_EQ(actual.kind, ExpectT::KindT::kStale) << actual.text << actual.value; break;
        case ExpectT::KindT::kText:
            EXPECT_EQ(actual.kind, ExpectT::KindT::kText);
            EXPECT_EQ(actual.text, expected.text);
            break;
        case ExpectT::KindT::kNumber:
            EXPECT_EQ(actual.kind, ExpectT::KindT::kNumber);
            if (expected.value == HUGE_VAL) {
                EXPECT_EQ(actual.value, HUGE_VAL);
            } else {
                EXPECT_NEAR(actual.value, expected.value, 1e-7 * (1.0 + std::fabs(expected.value)));
            }
            EXPECT_EQ(actual.unit, expected.unit);
            EXPECT_EQ(actual.decimals, expected.decimals);
            break;
        }
    }

    // Each case in both modes, on a pool whose listed words hold the stale text.
    static void expectCases(const std::vector<WriterCaseT>& cases)
    {
        for (const WriterCaseT& c : cases) {
            for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
                SCOPED_TRACE(std::string(c.name) + (mode == kVsfLineMode ? ", VSF line" : ", user format"));
                ASSERT_EQ(teskCleanTempPool(), 0);
                for (const WordT& word : c.words) {
                    ASSERT_EQ(teskSetTempPoolData(static_cast<unsigned short>(word.id), kStale, 0.0, SPL_UNIT_TEXT,
                                                  -1, false),
                              0);
                }
                EXPECT_EQ(c.write(mode), c.status);
                for (const WordT& word : c.words) {
                    expectWord(word.id, mode == kVsfLineMode ? word.line : word.user);
                }
            }
        }
    }

    // The record stored in the test job, then loaded back as the writers get it.
    template <class RecordT>
    static RecordT storedRecord(RecordT record, const char* job = kJob)
    {
        record.setJobName(job);
        EXPECT_TRUE(record.store());
        RecordT loaded;
        EXPECT_TRUE(loaded.load(FSItemC::getLastInsertedKey()));
        return loaded;
    }

    // One VSF line from the pool with the services' encoder.
    static std::string vsfLine(const char* wordTemplate)
    {
        char line[2048] = {};
        std::string copy = wordTemplate;
        EXPECT_EQ(teskScanPrintFormat(copy.data(), sizeof line, line), 0);
        return line;
    }

private:
    std::vector<char> package_;
};

} // namespace vsftest
