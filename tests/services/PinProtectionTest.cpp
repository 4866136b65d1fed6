// The PINs' protected form: forms stored by earlier code, the form against a
// value computed by an outside tool, the older plain form, and what the pool
// files on the flash hold of a PIN.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PoolTestRoot.h"
#include "services/CTeskInterface.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/PinProtection.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/SystemValueIds.h"

namespace {

// Forms that the instrument stored before its key derivation came from a library: the doubles' bytes as
// that code wrote them, and the text the pool files keep of each. Every one still opens its lock.
TEST(PinProtection, FormsStoredByEarlierCodeStillMatch)
{
    const struct {
        unsigned long pin;
        double serialNumber;
        std::uint64_t bytes;
        const char* poolText;
    } stored[] = {
        {4711, 1234567.0, 0x4332a2f3e793c72cu, "5245718026766124."},
        {0, 1234567.0, 0x433b39cb33ac2e7eu, "7663369279254142."},
        {999999, 1234567.0, 0x433a6b534fb835e9u, "7436354958407145."},
        {1, 0.0, 0x433575819d6c9a70u, "6040174063295088."},
        {123456, 99999999.0, 0x4330428099f34be5u, "4576719733476325."},
        {100000, 5.0, 0x433a758822f90d8du, "7447576957226381."},
        {42, 4294967296.0, 0x4338e4ec17aaa6b6u, "7007102101530294."},
    };
    for (const auto& c : stored) {
        const double form = std::bit_cast<double>(c.bytes);
        EXPECT_EQ(std::strtod(c.poolText, nullptr), form) << c.poolText;
        EXPECT_EQ(pin_protection::protect(c.pin, c.serialNumber), form) << c.pin << " on " << c.serialNumber;
        EXPECT_EQ(pin_protection::match(form, c.pin, c.serialNumber), pin_code::kRight) << c.pin;
        EXPECT_EQ(pin_protection::match(form, c.pin + 1, c.serialNumber), pin_code::kWrong) << c.pin;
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
