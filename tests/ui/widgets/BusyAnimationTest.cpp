/*
 * Follows the busy animation from its BMP source to the display: synthetic 1-bit files go through
 * convertBmp into a store of page-ordered frames, a start count decides whether the animation
 * runs, and a thread flushes frames that WidgetServices records. The count tests start no thread.
 * The thread tests call startThread, then start, then advance a manual clock until enough frames
 * are flushed, and the real clock must be back before the thread is ended. The file tests work
 * under a temporary root.
 */
#include "ui/widgets/BusyAnimation.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "WidgetTestSupport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "services/CTeskInterface.h"

using namespace widgettest;

namespace {

// The defaults describe a file that converts: 14 frames of 48 by 48, stacked to 48 by 672. A
// refusal case changes one member and keeps the others good, so the refusal can be traced to it.
struct BmpShape {
    std::int32_t width = 48;
    std::int32_t height = 672;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 1;
    std::uint32_t infoBytes = 40;
    std::int64_t pixelOffsetShift = 0; // added to the true offset
    std::size_t cut = 0;               // bytes cut from the end
};

// Low byte first, as BMP fields are stored: 672 (0x2A0) in 4 bytes becomes A0 02 00 00. A negative
// number arrives cast to unsigned and keeps its two's complement bits.
void putLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A BMP whose image row r (from the top) has a dark pixel at x where dark(x, r).
std::string makeBmp(const BmpShape& shape, const std::function<bool(int, int)>& dark)
{
    // Rows are padded to a multiple of 4 bytes: 48 pixels need 6 bytes and take 8.
    const int stride = ((shape.width + 31) / 32) * 4;
    // 14 bytes of file header, 40 of info header and two palette entries of 4 bytes. infoBytes
    // changes only the size written into the header, so this offset holds for every shape.
    const std::uint32_t offset = 62;
    std::string out = "BM";
    putLittle(out, offset + static_cast<std::uint32_t>(stride * shape.height), 4);
    putLittle(out, 0, 4);
    putLittle(out, static_cast<std::uint32_t>(offset + shape.pixelOffsetShift), 4);
    putLittle(out, shape.infoBytes, 4);
    putLittle(out, static_cast<std::uint32_t>(shape.width), 4);
    putLittle(out, static_cast<std::uint32_t>(shape.height), 4);
    putLittle(out, shape.planes, 2);
    putLittle(out, shape.bitCount, 2);
    for (int i = 0; i < 6; ++i) {
        putLittle(out, 0, 4);
    }
    // Palette entry 0 is black and entry 1 white, so a dark pixel is a 0 bit in the file, while
    // the converted frames hold it as a 1 bit.
    putLittle(out, 0x000000, 4);
    putLittle(out, 0xFFFFFF, 4);
    for (int stored = 0; stored < shape.height; ++stored) {
        // BMP rows run from bottom to top: with a height of 672 the first stored row is image row
        // 671.
        const int row = shape.height - 1 - stored;
        std::string bytes(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < shape.width; ++x) {
            // A row starts all dark and gets a 1 bit for each light pixel, the leftmost in the top
            // bit: x = 5 sets 0x04 of byte 0. The padding bytes stay 0.
            if (!dark(x, row)) {
                bytes[static_cast<std::size_t>(x / 8)] =
                    static_cast<char>(bytes[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
            }
        }
        out += bytes;
    }
    out.resize(out.size() - shape.cut);
    return out;
}

bool convert(const std::string& file, std::uint8_t* frames)
{
    return BusyAnimationStateC::convertBmp(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(),
                                           BusyAnimationDescriptorT(), frames);
}

bool allZero(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

std::string frameText(const std::uint8_t* frames, int index)
{
    return pagesToText(frames + index * BusyAnimationStateC::kFrameBytes, 48, 0, 0, 48, 48);
}

} // namespace

TEST(BusyAnimationBmp, DarkPixelOfTheTopRowBecomesBitZeroOfTheFirstByte)
{
    std::uint8_t frames[BusyAnimationStateC::kStoreBytes];
    // A nonzero filling, so that the zeros expected below must come from the conversion.
    std::memset(frames, 0xAA, sizeof frames);
    ASSERT_TRUE(convert(makeBmp(BmpShape(), [](int x, int row) { return x == 0 && row == 0; }), frames));
    EXPECT_EQ(frames[0], 0x01);
    EXPECT_TRUE(allZero(frames + 1, sizeof frames - 1));
}

TEST(BusyAnimationBmp, RowsOfAFrameFillItsPagesBandAfterBand)
{
    std::uint8_t frames[BusyAnimationStateC::kStoreBytes] = {};
    // Frame 2, row 9 (page 1, bit 1), column 5.
    ASSERT_TRUE(convert(makeBmp(BmpShape(), [](int x, int row) { return x == 5 && row == 2 * 48 + 9; }), frames));
    // Two frames of 288 bytes, one page of 48 columns and 5 columns more give byte 629. Row 9 is
    // bit 9 % 8 = 1 of its page, hence the value 0x02.
    const std::size_t expected = 2 * 288 + 1 * 48 + 5;
    EXPECT_EQ(frames[expected], 0x02);
    frames[expected] = 0;
    EXPECT_TRUE(allZero(frames, sizeof frames));
}

TEST(BusyAnimationBmp, RefusesFilesThatDoNotFitTheAnimation)
{
    struct Case {
        const char* what;
        BmpShape shape;
    };
    std::vector<Case> cases;
    cases.push_back({"one row short", BmpShape{.height = 671}});
    cases.push_back({"two planes", BmpShape{.planes = 2}});
    // 64 pixels have the same 8-byte stride as 48, so this file is as long as a good one and only
    // its width sets it apart.
    cases.push_back({"wider frames", BmpShape{.width = 64}});
    cases.push_back({"top-down rows", BmpShape{.height = -672}});
    cases.push_back({"four bits a pixel", BmpShape{.bitCount = 4}});
    cases.push_back({"another info header", BmpShape{.infoBytes = 108}});
    cases.push_back({"pixels inside the header", BmpShape{.pixelOffsetShift = -20}});
    // The good file has 62 + 672 * 8 = 5438 bytes; pixels starting at byte 63 would need 5439.
    cases.push_back({"pixels behind the end", BmpShape{.pixelOffsetShift = 1}});
    cases.push_back({"cut short", BmpShape{.cut = 1}});
    // The shift and the true offset add up to 2^32, which the cast to 32 bits in makeBmp stores as
    // 0.
    cases.push_back({"offset wrapping round", BmpShape{.pixelOffsetShift = 0xFFFFFFFFll - 61}});
    for (const Case& c : cases) {
        std::uint8_t frames[BusyAnimationStateC::kStoreBytes] = {};
        // Every pixel is dark, so a conversion that stored rows before refusing would leave 1 bits
        // in frames.
        EXPECT_FALSE(convert(makeBmp(c.shape, [](int, int) { return true; }), frames)) << c.what;
        EXPECT_TRUE(allZero(frames, sizeof frames)) << c.what;
    }
    std::uint8_t frames[BusyAnimationStateC::kStoreBytes] = {};
    const std::string good = makeBmp(BmpShape(), [](int, int) { return true; });
    // Nothing at all, the signature alone, and one byte less than the 14 + 40 bytes of the two
    // headers.
    for (std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{53}}) {
        EXPECT_FALSE(convert(good.substr(0, size), frames)) << size;
    }
    std::string notBm = good;
    notBm[1] = 'A';
    EXPECT_FALSE(convert(notBm, frames));
    EXPECT_TRUE(allZero(frames, sizeof frames));
}

// A root of the test's own with an empty "\Application Data", removed afterwards.
class BusyAnimationFile : public ::testing::Test {
protected:
    // The old root is saved before the first assertion, because TearDown puts it back even when
    // SetUp fails part way.
    void SetUp() override
    {
        previousRoot_ = platform::FileSystem::root();
        char pattern[] = "/tmp/busyanimation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        platform::FileSystem::setRoot(root_);
        ASSERT_TRUE(platform::FileSystem::createDirectory(L"\\Application Data"));
    }
    void TearDown() override
    {
        // The root is set through a static call and outlives the fixture; left in place, it would
        // point later tests at a removed directory.
        platform::FileSystem::setRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};

TEST_F(BusyAnimationFile, MissingOrBadFileLeavesTheFramesBlank)
{
    BusyAnimationStateC state;
    EXPECT_FALSE(state.loadFile(L"\\Application Data\\no such animation.bmp"));
    EXPECT_TRUE(allZero(state.getFrames(), BusyAnimationStateC::kStoreBytes));
    const std::wstring bad = L"\\Application Data\\busy test short.bmp";
    ASSERT_TRUE(platform::FileSystem::writeFile(bad, makeBmp(BmpShape{.height = 671}, [](int, int) { return true; })));
    EXPECT_FALSE(state.loadFile(bad));
    EXPECT_TRUE(allZero(state.getFrames(), BusyAnimationStateC::kStoreBytes));
}

TEST_F(BusyAnimationFile, BuiltFileHoldsTheDrawnFrames)
{
    BusyAnimationStateC state;
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Application Data\\busy test built.bmp",
                                                readText(TEST_BUILD_DIR "/Quillaron_BusyAnim.bmp")));
    ASSERT_TRUE(state.loadFile(L"\\Application Data\\busy test built.bmp"));
    const std::string pictures = repositoryPath("lang/icons/busy_frames.txt");
    for (int i : {0, 7, 13}) {
        char name[32];
        std::snprintf(name, sizeof name, "busyFrame%02d", i);
        EXPECT_EQ(frameText(state.getFrames(), i), pictureFromFile(pictures, name)) << name;
    }
}

// start is expected to answer true when it raises the count from 0, and stop when the count is 0
// afterwards. With no thread started, isRunning has to follow from the count and the kind alone.
TEST(BusyAnimationCount, StartsNestAndTheLastStopHalts)
{
    resetScreen();
    BusyAnimationStateC state;
    EXPECT_TRUE(state.start(BusyAnimationStateC::kShowKind));
    EXPECT_TRUE(state.isRunning());
    EXPECT_FALSE(state.start(BusyAnimationStateC::kShowKind));
    EXPECT_EQ(state.getStartCount(), 2u);
    EXPECT_FALSE(state.stop());
    EXPECT_TRUE(state.isRunning());
    EXPECT_TRUE(state.stop());
    EXPECT_FALSE(state.isRunning());
    EXPECT_EQ(state.getStartCount(), 0u);
    EXPECT_TRUE(state.stop()) << "a stop without start stays at 0";
    EXPECT_EQ(state.getStartCount(), 0u);

    state.start(BusyAnimationStateC::kShowKind);
    state.start(BusyAnimationStateC::kShowKind);
    state.start(BusyAnimationStateC::kShowKind);
    state.forceStop();
    EXPECT_EQ(state.getStartCount(), 0u);
    EXPECT_FALSE(state.isRunning());

    EXPECT_TRUE(state.start(1)) << "another kind counts but shows nothing";
    EXPECT_FALSE(state.isRunning());
    EXPECT_EQ(state.getStartCount(), 1u);
}

class BusyAnimationThread : public BusyAnimationFile {
protected:
    void SetUp() override
    {
        BusyAnimationFile::SetUp();
        resetScreen();
        platform::Clock::useManualClock();
    }
    void TearDown() override
    {
        // A sleeping thread wakes only once the real clock is back.
        platform::Clock::useRealClock();
        // The state goes before the screen is reset and the root removed, so that its thread
        // cannot use either of them afterwards.
        state_.reset();
        resetScreen();
        BusyAnimationFile::TearDown();
    }
    // Advances the manual clock a frame period at a time until the thread has
    // flushed count frames in all.
    bool advanceUntilFrames(std::size_t count)
    {
        // The wait comes before the advance, so the clock moves only while frames are lacking. The
        // limit on the tries lets a thread that never draws fail the test where it would otherwise
        // hang.
        for (int tries = 0; tries < 400; ++tries) {
            if (services_.waitForFrames(count, 5)) {
                return true;
            }
            platform::Clock::advanceMs(BusyAnimationStateC::kFramePeriodMs);
        }
        return services_.waitForFrames(count, 0);
    }
    WidgetServices services_;
    std::unique_ptr<BusyAnimationStateC> state_ = std::make_unique<BusyAnimationStateC>();
};

TEST_F(BusyAnimationThread, DimsTheScreenAndFramesTheAnimationInItsMiddle)
{
    Orv12DcC::getInstance()->drawRect(PointC(0, 0), PointC(20, 10));
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Application Data\\busy test built.bmp",
                                                readText(TEST_BUILD_DIR "/Quillaron_BusyAnim.bmp")));
    ASSERT_TRUE(state_->loadFile(L"\\Application Data\\busy test built.bmp"));
    state_->startThread();
    state_->start(BusyAnimationStateC::kShowKind);
    ASSERT_TRUE(advanceUntilFrames(1));
    expectPicture("busy_animation_first_frame.txt", screenText(services_.frame(0).data()));
    // The UI's own frame buffer is left as it was drawn.
    int dark = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            dark += Orv12DcC::getInstance()->getPixel(x, y);
        }
    }
    // The outline of the 20 by 10 rectangle: two rows of 20 pixels and two columns of 8 more.
    // Dimming or animation pixels drawn into this buffer would change the sum.
    EXPECT_EQ(dark, 56);
}

TEST_F(BusyAnimationThread, FramesFollowInOrderAndWrapAfterTheLast)
{
    // Frame i carries a dark column at x = i.
    const std::string bmp = makeBmp(BmpShape(), [](int x, int row) { return x == row / 48; });
    // This writes straight into the store that the thread draws from, so it has to come before
    // startThread.
    ASSERT_TRUE(BusyAnimationStateC::convertBmp(reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size(),
                                                state_->getDescriptor(),
                                                const_cast<std::uint8_t*>(state_->getFrames())));
    state_->startThread();
    state_->start(BusyAnimationStateC::kShowKind);
    // Two flushes more than there are frames: flush 14 must show frame 0 again and flush 15 frame
    // 1.
    ASSERT_TRUE(advanceUntilFrames(16));
    for (std::size_t i = 0; i < 16; ++i) {
        const std::vector<std::uint8_t> frame = services_.frame(i);
        // The centred frame begins at x = (160 - 48) / 2 = 56 and y = (96 - 48) / 2 = 24.
        const std::string shown = pagesToText(frame.data(), 160, 56, 24, 48, 48);
        EXPECT_EQ(shown, frameText(state_->getFrames(), static_cast<int>(i % 14))) << "flush " << i;
    }
    state_->stop();
    // The thread may be asleep on the manual clock, which nothing advances any more, so the real
    // clock must return before endThread.
    platform::Clock::useRealClock();
    state_->endThread();
    const std::size_t flushed = services_.frameCount();
    EXPECT_LE(flushed, 17u) << "the thread ends after the frame in progress";
    state_->start(BusyAnimationStateC::kShowKind);
    EXPECT_EQ(services_.frameCount(), flushed) << "an ended thread draws nothing more";
}

TEST_F(BusyAnimationThread, StopsAndStartsAgainWithoutARace)
{
    state_->startThread();
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = services_.frameCount();
        state_->start(BusyAnimationStateC::kShowKind);
        ASSERT_TRUE(advanceUntilFrames(before + 2)) << round;
        state_->stop();
        // The thread notices the stop after the frame in progress.
        platform::Clock::advanceMs(BusyAnimationStateC::kFramePeriodMs);
        // The UI draws right after the stop, the moment at which a thread still busy with its last
        // frame could collide with it.
        Orv12DcC::getInstance()->drawLine(PointC(round, 0), PointC(round, 0));
    }
    platform::Clock::useRealClock();
    state_.reset();
    EXPECT_GE(services_.frameCount(), 6u);
}

TEST_F(BusyAnimationThread, NoFrameReachesTheDisplayOnceTheLastStopReturned)
{
    // A frame written after the stop would stay over what the UI draws next.
    state_->startThread();
    for (int round = 0; round < 20; ++round) {
        const std::size_t before = services_.frameCount();
        state_->start(BusyAnimationStateC::kShowKind);
        // Waiting for 1, 2 or 3 frames in turn makes the stop fall at different points of the
        // animation.
        ASSERT_TRUE(advanceUntilFrames(before + 1 + round % 3)) << round;
        ASSERT_TRUE(state_->stop());
        const std::size_t stopped = services_.frameCount();
        for (int period = 0; period < 3; ++period) {
            platform::Clock::advanceMs(BusyAnimationStateC::kFramePeriodMs);
            // The wait only gives a late thread time to flush, so its result is not needed; the
            // comparison after the loop decides.
            services_.waitForFrames(stopped + 1, 2);
        }
        EXPECT_EQ(services_.frameCount(), stopped) << round;
    }
}

TEST(BusyAnimationCount, TheLastStopHasTheUnchangedScreenWrittenAgain)
{
    // The UI flushed its screen before a wait, and the animation then drew
    // over the display: the same screen must reach the display once more.
    resetScreen();
    Orv12DcC* screen = Orv12DcC::getInstance();
    screen->drawRect(PointC(2, 2), PointC(30, 12));
    ASSERT_EQ(screen->flush(), 0);
    CTeskInterface* display = CTeskInterface::GetInstance();
    const auto displayed = [&] {
        std::string shown(Orv12DcC::kFrameBytes, '\0');
        EXPECT_EQ(display->GetDisplayMemory(shown.data(), static_cast<long>(shown.size())),
                  static_cast<long>(shown.size()));
        return shown;
    };
    const std::string drawn = displayed();
    const std::string animated(Orv12DcC::kFrameBytes, '\x55');
    // Plays the animation's part, as no thread runs here: the display changes while the screen's
    // own buffer still holds the rectangle it last flushed.
    ASSERT_EQ(display->WriteDisplay(animated.data()), 0);
    BusyAnimationStateC state;
    state.start(BusyAnimationStateC::kShowKind);
    ASSERT_TRUE(state.stop());
    // stop by itself leaves the display as it is. The rewrite comes with the next flush, although
    // nothing was drawn in between.
    ASSERT_NE(displayed(), drawn);
    ASSERT_EQ(screen->flush(), 0);
    EXPECT_EQ(displayed(), drawn);
    resetScreen();
}

TEST(BusyAnimationShared, CreatedOnceAndDestroyedAtShutdown)
{
    WidgetServices services;
    BusyAnimationStateC* first = getBusyAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getBusyAnimation(), first);
    EXPECT_TRUE(start(first, BusyAnimationStateC::kShowKind));
    forceStop(first);
    EXPECT_EQ(first->getStartCount(), 0u);
    destroyBusyAnimation();
    // A repeated call finds nothing left to destroy. The pointer in first is no longer valid here,
    // so the calls below pass null, which must be answered with false.
    destroyBusyAnimation();
    EXPECT_FALSE(start(nullptr, 4));
    EXPECT_FALSE(stop(nullptr));
    forceStop(nullptr);
}
