// The PINs' protected form: the hash and key derivation under it against their
// published vectors, the form against a value computed by an outside tool,
// the older plain form, and what the pool files on the flash hold of a PIN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PoolTestRoot.h"
#include "services/CTeskInterface.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/PinProtection.h"
#include "services/SystemUtility/Sha256.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/SystemValueIds.h"

namespace {

std::string hex(const std::uint8_t* bytes, std::size_t size)
{
    std::string text;
    char pair[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

std::string hex(const sha256::DigestT& digest) { return hex(digest.data(), digest.size()); }

// FIPS 180-4's examples (as published with the standard) and the two messages of NIST's short tests.
TEST(Sha256, DigestsOfThePublishedExamples)
{
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmno"
         "ijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(sha256::digest(c.message.data(), c.message.size())), c.digest) << '"' << c.message << '"';
    }
    // A million "a" in slices that never meet a block's border.
    const std::string slice(997, 'a');
    sha256::HashC hash;
    std::size_t fed = 0;
    while (fed < 1000000) {
        const std::size_t size = std::min(slice.size(), 1000000 - fed);
        hash.update(slice.data(), size);
        fed += size;
    }
    EXPECT_EQ(hex(hash.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// HMAC-SHA256 of RFC 4231 (cases 1, 2 and 6: a key longer than a block) and PBKDF2-HMAC-SHA256 of RFC 7914.
TEST(Sha256, KeyedHashAndKeyDerivationOfThePublishedVectors)
{
    const std::string key1(20, '\x0b');
    const std::string key6(131, '\xaa');
    const struct {
        std::string key;
        std::string data;
        const char* mac;
    } macs[] = {
        {key1, "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {key6, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : macs) {
        EXPECT_EQ(hex(sha256::hmac(c.key.data(), c.key.size(), c.data.data(), c.data.size())), c.mac) << c.data;
    }

    const struct {
        const char* password;
        const char* salt;
        std::uint32_t iterations;
        const char* key;
    } derived[] = {
        {"passwd", "salt", 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    for (const auto& c : derived) {
        std::uint8_t key[64] = {};
        sha256::pbkdf2(c.password, std::strlen(c.password), c.salt, std::strlen(c.salt), c.iterations, key, sizeof key);
        EXPECT_EQ(hex(key, sizeof key), c.key) << c.password;
    }
}

// The form of PIN 4711 on instrument 1234567, computed with Python's hashlib:
// 2^52 + the first 52 bits of pbkdf2_hmac("sha256", b"4711", b"PIN lock/1234567", 1000, 8).
TEST(PinProtection, TheFormIsOfThePinAndOfTheInstrument)
{
    const double form = pin_protection::protect(4711, 1234567.0);
    EXPECT_EQ(form, 5245718026766124.0);
    EXPECT_EQ(pin_protection::protect(4711, 7654321.0), 7043879323067163.0) << "another instrument, another value";
    EXPECT_EQ(pin_protection::protect(0, 0.0), 8520490779956951.0);
    EXPECT_EQ(pin_protection::protect(999999, 1234567.0), 7436354958407145.0);
    EXPECT_TRUE(pin_protection::isProtected(form));
    EXPECT_FALSE(pin_protection::isProtected(999999.0));

    const double serial = 1234567.0;
    const struct {
        const char* what;
        double stored;
        unsigned long pin;
        short answer;
    } cases[] = {
        {"the right PIN", form, 4711, pin_code::kRight},
        {"a wrong PIN", form, 4712, pin_code::kWrong},
        {"another instrument's form", pin_protection::protect(4711, 7654321.0), 4711, pin_code::kWrong},
        {"the PIN in the older plain form", 4711.0, 4711, pin_code::kRightInPlainForm},
        {"PIN 0 in the plain form, the factory value", 0.0, 0, pin_code::kRightInPlainForm},
        {"another PIN in the plain form", 4711.0, 4712, pin_code::kWrong},
        {"a number with a fraction", 4711.5, 4711, pin_code::kWrong},
        {"a negative number", -4711.0, 4711, pin_code::kWrong},
        {"seven digits", 1000000.0, 1000000, pin_code::kWrong},
        {"no value", HUGE_VAL, 4711, pin_code::kWrong},
        {"not a number", std::nan(""), 4711, pin_code::kWrong},
        {"beyond the form", 2.0 * 4503599627370496.0, 4711, pin_code::kWrong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pin_protection::match(c.stored, c.pin, serial), c.answer) << c.what;
    }
}

class PinFiles : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        restartPools(true);
        // The serial number is the instrument's own, in its identification block on the data flash.
        ASSERT_TRUE(SystemUtilityC::getInstance()->writeInfoBlock("1234567", 7));
        ASSERT_EQ(value(systemValue::serialNumber), 1234567.0);
    }

    static double value(std::uint16_t id)
    {
        double display = 0.0;
        double system = -1.0;
        EXPECT_EQ(SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, system, kSplCallInternal), 0);
        return system;
    }

    // Whether the bytes hold the PIN as its digits or as the double of its number.
    static bool holdsPin(const std::string& bytes, const char* digits, double number)
    {
        char asDouble[sizeof number];
        std::memcpy(asDouble, &number, sizeof number);
        return bytes.find(digits) != std::string::npos ||
               bytes.find(std::string(asDouble, sizeof asDouble)) != std::string::npos;
    }
};

// PIN 4711 stored in both locks through the facade reaches the user copies, and a configuration export,
// only in its protected form, which the files give back whole across a restart; the export reads back.
TEST_F(PinFiles, ThePoolFilesHoldNoPinDigits)
{
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    double stored = 0.0;
    ASSERT_EQ(tesk->protectPinCode(4711, stored), 0);
    EXPECT_EQ(stored, 5245718026766124.0) << "salted with this instrument's serial number";
    EXPECT_EQ(tesk->protectPinCode(1000000, stored), 5);
    ASSERT_EQ(tesk->setSysValue(systemValue::systemLockPin, 5245718026766124.0, false), 0);
    ASSERT_EQ(tesk->setSysValue(systemValue::tolerancePin, 5245718026766124.0, false), 0);
    const wchar_t* backup = L"\\Internal Memory\\C_000001.conf";
    ASSERT_EQ(SPLMgrC::getInstance()->exportUserImage(backup), 0);
    ASSERT_EQ(SPLMgrC::getInstance()->save(), 0);

    const std::vector<std::wstring> files = {L"\\Internal Memory\\System\\SPLUSER1.conf",
                                             L"\\Internal Memory\\System\\SPLUSER2.conf", backup};
    for (const std::wstring& file : files) {
        const std::string bytes = readHostFile(file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes.find("5245718026766124") != std::string::npos) << "the form itself is there";
        EXPECT_FALSE(holdsPin(bytes, "4711", 4711.0)) << "the PIN's digits are not";
    }

    restartPools(true);
    for (const std::uint16_t id : {systemValue::systemLockPin, systemValue::tolerancePin}) {
        EXPECT_EQ(value(id), 5245718026766124.0) << id << ": every digit of the form comes back";
        EXPECT_EQ(tesk->matchPinCode(value(id), 4711), pin_code::kRight) << id;
        EXPECT_EQ(tesk->matchPinCode(value(id), 4712), pin_code::kWrong) << id;
    }
    // The configuration backup is read back whole; the lock's PINs stay the instrument's own.
    ASSERT_EQ(tesk->setSysValue(systemValue::tolerancePin, 135790.0, false), 0);
    EXPECT_EQ(SPLMgrC::getInstance()->importUserImage(backup, true), 0);
    EXPECT_EQ(value(systemValue::tolerancePin), 135790.0);
    EXPECT_EQ(value(systemValue::systemLockPin), 5245718026766124.0);
}

} // namespace
