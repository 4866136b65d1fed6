// The system boxes of the root as the surveyor meets them: each has its layout
// and text in the built English package, and runs modally until a soft key or
// ESC ends it.
#include "root/RootNotices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/FakeTeskServices.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"

using namespace shelltest;

namespace {

// The loop over the notices casts the integers from 0 up to this value, so a notice added after it
// is not covered until this constant moves.
constexpr RootNoticeT kLastNotice = RootNoticeT::CompensatorOutOfRange;

class RootNoticeBoxes : public ::testing::Test {
protected:
    RootNoticeBoxes()
    {
        // Binary mode keeps the package bytes unchanged. If the file can't be opened the vector
        // stays empty, which the first test reports.
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The resources receive a pointer into bytes_, so the vector is a member and is not
        // changed again until the destructor unloads the package.
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
        Orv12DcC::getInstance()->clear();
    }
    ~RootNoticeBoxes() override
    {
        EventQueueC::getInstance().clear();
        loadLanguageResources(nullptr, 0);
    }

    FakeTeskServices services;
    std::vector<char> bytes_;
};

} // namespace

TEST_F(RootNoticeBoxes, EveryNoticeHasItsLayoutAndTextInTheEnglishPackage)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    for (int notice = 0; notice <= static_cast<int>(kLastNotice); ++notice) {
        const std::int16_t id = getRootNoticeDialogId(static_cast<RootNoticeT>(notice));
        ASSERT_GT(id, 0) << notice;
        void* data = nullptr;
        unsigned long length = 0;
        // A result of 1 means that the entry was found.
        EXPECT_EQ(LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length), 1)
            << "no layout for box " << id;
        EXPECT_FALSE(UIStringC(static_cast<int>(id)).isEmpty()) << "no text for box " << id;
    }
    for (int key : {6290, 6291, 6292}) {
        EXPECT_FALSE(UIStringC(key).isEmpty()) << key;
    }
}

TEST_F(RootNoticeBoxes, QuestionsAreConfirmedWithTheFirstSoftKeyAndEveryBoxEndsWithEsc)
{
    struct Case {
        RootNoticeT notice;
        std::uint32_t key;
        int result;
    };
    const Case cases[] = {
        {RootNoticeT::CompensatorOutOfRange, 31, 1},
        {RootNoticeT::CompensatorOutOfRange, 32, 0},
        {RootNoticeT::CompensatorOutOfRange, 14, 0},
    };
    for (const Case& c : cases) {
        // The key must be queued before the box opens, since showRootNotice() returns only after
        // an event has ended the box. Key 31 gives 1; 32 and 14 give 0.
        ASSERT_TRUE(EventQueueC::getInstance().post(new KeyEvtC(c.key, KeyEvtC::kNoCharacter)));
        EXPECT_EQ(showRootNotice(c.notice), c.result) << getRootNoticeDialogId(c.notice) << " key " << c.key;
        EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
    }
}

TEST_F(RootNoticeBoxes, AHookSeesTheNoticeInsteadOfABox)
{
    std::vector<std::int64_t> numbers;
    // The lambda holds a reference to the local vector, so the hook has to be taken out before the
    // test returns.
    setRootNoticeHook([&numbers](RootNoticeT, std::int64_t number, double) {
        numbers.push_back(number);
        return 3;
    });
    EXPECT_EQ(showRootNotice(RootNoticeT::CompensatorOutOfRange, 5000), 3);
    EXPECT_EQ(reportRootNotice(RootNoticeT::CompensatorOutOfRange, 1), 3);
    setRootNoticeHook(nullptr);
    // The 1 given to reportRootNotice() is its fallback and not the notice's number: the hook sees
    // 0, and its answer 3 wins over the fallback.
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{5000, 0}));
}

TEST_F(RootNoticeBoxes, AReportedNoticeWithoutHookGivesTheFallbackWithoutABox)
{
    EXPECT_EQ(reportRootNotice(RootNoticeT::CompensatorOutOfRange, 1), 1);
    EXPECT_EQ(services.waits, 0) << "no box waited for an event";
}
