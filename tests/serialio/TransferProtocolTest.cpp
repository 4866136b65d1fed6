// The line protocol: replies and checksums in each mode, the retries, the
// acknowledged line against a scripted peer and the file output.
#include "serialio/TransferProtocol.h"

#include <cstring>

#include "SerialioTestSupport.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"

namespace serialiotest {
namespace {

class TransferProtocolTest : public SerialioTest {};

std::string withPlaceholders(std::string text)
{
    for (char& c : text) {
        if (c == '~') {
            c = kChecksumPlaceholder;
        }
    }
    return text;
}

TEST_F(TransferProtocolTest, RepliesOfEachModeWithTheirChecksums)
{
    const struct {
        void (*select)();
        int code;
        std::string reply;
    } cases[] = {
        {resetTransferProtocol, 0, "?"},
        {resetTransferProtocol, 1, "@W127"},
        {resetTransferProtocol, 2, "@E112"},
        {resetTransferProtocol, 3, "@E100"},
        {resetTransferProtocol, 4, "@E174"},
        // 0x06 + ',' is 50; plus 32 gives 'R'.
        {selectCommaChecksumProtocol, 0, "\x06,R,"},
        // 0x15 + ',' is 65, modulo 64 is 1; plus 32 gives '!'.
        {selectCommaChecksumProtocol, 3, "\x15,!,"},
        // The three placeholders take the XOR (6) as three digits.
        {selectEtxChecksumProtocol, 0, "\x06" "006\x03"},
        {selectEtxChecksumProtocol, 4, "\x15" "021\x03"},
    };
    for (const auto& c : cases) {
        c.select();
        char text[16] = {};
        ASSERT_NE(buildTransferReply(c.code, text, sizeof text), nullptr) << c.reply;
        EXPECT_EQ(std::string(text), c.reply);
        ASSERT_EQ(sendTransferReply(c.code), 0);
        EXPECT_EQ(peer.take(), std::vector<std::string>{c.reply});
        // What the instrument sends, the instrument takes back as right.
        EXPECT_TRUE(verifyLineChecksum(text)) << c.reply;
    }
    char text[16] = {};
    EXPECT_EQ(buildTransferReply(5, text, sizeof text), nullptr);
    EXPECT_EQ(sendTransferReply(-1), 2);
    EXPECT_TRUE(peer.take().empty());
}

TEST_F(TransferProtocolTest, LineChecksumsFillEachPlaceholderAndAreVerified)
{
    const struct {
        int mode;
        const char* line;
        const char* filled;
    } cases[] = {
        {kXorChecksum, "AB~~~", "AB003"},      // 0x41 XOR 0x42 = 3
        {kXorChecksum, "AB~", "AB0"},          // only the digits that fit the line
        {kXorChecksum, "A~~~\x03", "A065\x03"}, // the digits replace the placeholders
        {kSumChecksum, "AB~,", "AB#,"},        // (65 + 66) % 64 = 3; + 32 = '#'
        {kSumChecksum, "A~,B~,", "A!,BN,"},    // the sum restarts behind each checksum
        {kNoChecksum, "AB~", "AB~"},
        {1, "AB~", "AB~"},
    };
    for (const auto& c : cases) {
        setChecksumMode(c.mode);
        std::string line = withPlaceholders(c.line);
        applyLineChecksum(line.data());
        EXPECT_EQ(line, withPlaceholders(c.filled)) << c.line;
    }

    setChecksumMode(kSumChecksum);
    EXPECT_TRUE(verifyLineChecksum("AB#,"));
    EXPECT_TRUE(verifyLineChecksum("AB#,\n"));
    EXPECT_FALSE(verifyLineChecksum("AB$,"));
    EXPECT_FALSE(verifyLineChecksum("AB"));          // no checksum at all
    EXPECT_TRUE(verifyLineChecksum("A$,\nAB#,"));    // the last check counts
    EXPECT_FALSE(verifyLineChecksum("AB#,\nA$$,"));
    setChecksumMode(kXorChecksum);
    EXPECT_TRUE(verifyLineChecksum("AB003\x03"));
    EXPECT_FALSE(verifyLineChecksum("AB004\x03"));
    EXPECT_TRUE(verifyLineChecksum("\xC1" "193\x03")); // a high byte counts by its low byte
    setChecksumMode(kNoChecksum);
    EXPECT_TRUE(verifyLineChecksum("anything"));

    // The shared line goes out with its checksum.
    setChecksumMode(kXorChecksum);
    std::strcpy(getTransferLine(), withPlaceholders("AB~~~").c_str());
    ASSERT_EQ(sendTransferLine(), 0);
    EXPECT_EQ(peer.take(), std::vector<std::string>{"AB003"});
}

TEST_F(TransferProtocolTest, RetriesCountRefusalsAndAnAcknowledgementReloadsThem)
{
    selectCommaChecksumProtocol();
    EXPECT_EQ(getReplyMode(), kCommaFrames);
    EXPECT_EQ(getChecksumMode(), kSumChecksum);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(checkReplyLine("\x15,!,"));
    }
    EXPECT_EQ(getRetriesLeft(), 50);
    EXPECT_TRUE(checkReplyLine("\x06,R,"));
    EXPECT_EQ(getRetriesLeft(), 60);

    selectEtxChecksumProtocol();
    for (int i = 0; i < 12; ++i) {
        checkReplyLine("?");
    }
    EXPECT_EQ(getRetriesLeft(), 0);
    EXPECT_FALSE(hasRetriesLeft());

    resetTransferProtocol();
    EXPECT_TRUE(checkReplyLine("?"));
    EXPECT_TRUE(checkReplyLine("?more"));
    EXPECT_FALSE(checkReplyLine("\x06"));
    EXPECT_FALSE(hasRetriesLeft());

    // The reply mode sets the retries and leaves the checksum.
    setChecksumMode(kXorChecksum);
    setReplyMode(kCommaFrames);
    EXPECT_EQ(getRetriesLeft(), 60);
    EXPECT_EQ(getChecksumMode(), kXorChecksum);
    setReplyMode(7);
    EXPECT_EQ(getReplyMode(), 7);
    EXPECT_EQ(getRetriesLeft(), 60);
}

TEST_F(TransferProtocolTest, HandshakeWaitsForTheRequestOfEachLine)
{
    VsfPrintfOutputHelperC::Instance()->SetOutputDevice(1);
    setLineHandshakeFlag(true);
    std::string longLine(200, 'x');
    std::strcpy(getTransferLine(), longLine.c_str());
    peer.answers = {"?"};
    EXPECT_EQ(writeTransferLine(), 0);
    // Cut to 127 characters, in the shared line too.
    EXPECT_EQ(peer.take(), std::vector<std::string>{std::string(127, 'x')});
    EXPECT_EQ(std::strlen(getTransferLine()), 127u);

    // Silence: the wait's time-out is latched and every later line refused.
    std::strcpy(getTransferLine(), "P1");
    EXPECT_EQ(writeTransferLine(), 20);
    EXPECT_EQ(getTransferError(), 20);
    EXPECT_EQ(peer.take(), std::vector<std::string>{"P1"});
    EXPECT_EQ(writeTransferLine(), 23);
    EXPECT_TRUE(peer.take().empty());

    // A wrong answer: "@W127" to the peer, error 23.
    setTransferError(0);
    peer.answers = {"?x"};
    EXPECT_EQ(writeTransferLine(), 23);
    EXPECT_EQ(peer.take(), (std::vector<std::string>{"P1", "@W127"}));
    EXPECT_EQ(getTransferError(), 23);

    // A failed send: "@W127", error 8.
    setTransferError(0);
    peer.sendResult = 6;
    EXPECT_EQ(writeTransferLine(), 8);
    EXPECT_EQ(getTransferError(), 8);
    peer.sendResult = 0;

    // The end of a stream is a line like any other, acknowledged by the peer.
    setTransferError(0);
    peer.take();
    std::strcpy(getTransferLine(), "\x1A");
    peer.answers = {"?"};
    EXPECT_EQ(writeTransferLine(), 0);
    EXPECT_EQ(peer.take(), std::vector<std::string>{"\x1A"});
    std::strcpy(getTransferLine(), "P1");

    // Without handshake the send's result, no wait.
    setTransferError(0);
    setLineHandshakeFlag(false);
    const int waits = peer.waits;
    peer.take();
    EXPECT_EQ(writeTransferLine(), 0);
    EXPECT_EQ(peer.waits, waits);
    EXPECT_EQ(peer.take(), std::vector<std::string>{"P1"});
    // The event wait is back to every source.
    std::uint8_t mask = 0;
    getEventSourceMask(mask);
    EXPECT_EQ(mask, 255);
}

TEST_F(TransferProtocolTest, FileOutputWritesLinesAndTheEndMarkerClosesTheFile)
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(2);
    output->SetFileName(L"\\Internal Memory\\out.txt");
    for (const char* line : {"first", "second"}) {
        std::strcpy(getTransferLine(), line);
        EXPECT_EQ(writeTransferLine(), 0);
    }
    std::strcpy(getTransferLine(), "\x1A");
    EXPECT_EQ(writeTransferLine(), 0);
    EXPECT_FALSE(output->IsFileOpen());
    EXPECT_EQ(readHostFile(L"\\Internal Memory\\out.txt"), "first\r\nsecond\r\n");
    EXPECT_TRUE(peer.take().empty());

    // A file that cannot be opened: error 26, and 4.
    output->SetFileName(L"\\No Such Folder\\out.txt");
    std::strcpy(getTransferLine(), "third");
    EXPECT_EQ(writeTransferLine(), 4);
    EXPECT_EQ(getTransferError(), 26);
    VsfPrintfOutputHelperC::CleanUp();
}

} // namespace
} // namespace serialiotest
