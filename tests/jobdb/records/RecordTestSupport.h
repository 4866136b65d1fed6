#pragma once
// Golden-byte tables for the record classes: each row fills a record, gives
// the bytes its stream must hold (built field by field from the layout, not
// from the record code) and where it is stored; one check runs every row
// through write, read and a real job database.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../JobDbTestSupport.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"

namespace recordtest {

inline constexpr const char* kJob = "Job12";
inline constexpr std::uint32_t kStamp = 0x5F5E1000;
inline constexpr std::uint8_t kApplicationId = 106;
inline constexpr std::uint8_t kApplicationSubId = 2;
inline const char* const kText16 = "ABCDEFGHIJKLMNOP";
inline const char* const kText20 = "ABCDEFGHIJKLMNOPQRST";

using Bytes = std::vector<std::uint8_t>;

// Little-endian layout built by hand.
class Golden {
public:
    Golden& u8(unsigned value)
    {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Golden& i8(int value) { return u8(static_cast<unsigned>(value) & 0xFF); }
    Golden& i16(int value) { return le(static_cast<std::uint64_t>(static_cast<std::uint16_t>(value)), 2); }
    Golden& i32(std::int64_t value) { return le(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), 4); }
    Golden& f64(double value) { return le(std::bit_cast<std::uint64_t>(value), 8); }
    Golden& text(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            u8(static_cast<unsigned char>(*c));
        }
        return u8(0);
    }
    // The fieldbook part of every survey record filled by stamp().
    Golden& fieldbook(int itemType) { return u8(itemType).i32(kStamp).u8(kApplicationId).u8(kApplicationSubId); }
    operator Bytes() const { return bytes_; }

private:
    Golden& le(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            u8(static_cast<unsigned>((value >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    Bytes bytes_;
};

inline void stamp(FSFieldbookItemC& record)
{
    record.setDateTime(DateTimeC(kStamp));
    record.setApplicationId(kApplicationId);
    record.setApplicationSubId(kApplicationSubId);
    record.setJobName(kJob);
}

inline Bytes bytesOf(const FSItemC& record)
{
    char buffer[FSItemC::kObjectBufferSize];
    FSOStrStreamC stream(buffer, sizeof buffer);
    if (!record.write(stream) || stream.isFailed()) {
        ADD_FAILURE() << "write failed";
        return {};
    }
    return Bytes(buffer, buffer + stream.getWrittenCount());
}

// read as a load runs it: true only when read succeeds and the stream did not fail.
inline bool readFrom(FSItemC& record, const Bytes& bytes)
{
    FSIStrStreamC stream(bytes.data(), bytes.size());
    return record.read(stream) && !stream.isFailed();
}

inline std::string hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

struct GoldenRowT {
    std::string name;
    std::function<std::unique_ptr<FSItemC>()> blank;
    std::function<void(FSItemC&)> fill; // the fields, the fieldbook part and the job name
    Bytes expected;
    std::string textId;                 // as stored in fs_textid (upper-cased)
    int contentType;                    // the database the record's store chooses
};

template <class Record>
GoldenRowT row(std::string name, std::function<void(Record&)> fill, Bytes expected, std::string textId = "",
               int contentType = FSStorageManagerC::kMeasurementData)
{
    return GoldenRowT{std::move(name), [] { return std::unique_ptr<FSItemC>(std::make_unique<Record>()); },
                      [fill](FSItemC& item) { fill(static_cast<Record&>(item)); }, std::move(expected),
                      std::move(textId), contentType};
}

inline std::string upper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Byte layout, read-back and the round trip through the job database for every row.
inline void checkGoldenTable(const std::vector<GoldenRowT>& rows)
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    for (const GoldenRowT& r : rows) {
        SCOPED_TRACE(r.name);
        auto record = r.blank();
        r.fill(*record);
        const Bytes written = bytesOf(*record);
        EXPECT_EQ(hex(written), hex(r.expected));

        auto back = r.blank();
        ASSERT_TRUE(readFrom(*back, r.expected));
        EXPECT_EQ(hex(bytesOf(*back)), hex(r.expected));
        Bytes shortened = r.expected;
        shortened.pop_back();
        auto cut = r.blank();
        EXPECT_FALSE(readFrom(*cut, shortened)) << "a record one byte short must not read";

        ASSERT_TRUE(record->store());
        const FSRecordKeyT key = record->getKey();
        EXPECT_TRUE(key.isValid());
        EXPECT_TRUE(record->isLoaded());
        EXPECT_EQ(FSItemC::getLastInsertedKey(), key);
        EXPECT_EQ(manager->getContentTypeOfKey(key), r.contentType);
        const auto textId = manager->getTextIdOfKey(key);
        ASSERT_NE(textId, nullptr);
        EXPECT_EQ(std::string(textId.get()), upper(r.textId));

        auto loaded = r.blank();
        ASSERT_TRUE(loaded->load(key));
        EXPECT_TRUE(loaded->isLoaded());
        EXPECT_EQ(hex(bytesOf(*loaded)), hex(r.expected));

        // Replace under the same key with the fields of a blank record.
        const auto jobName = manager->getJobNameOfKey(key);
        ASSERT_NE(jobName, nullptr);
        const char* job = jobName.get();
        auto blankRecord = r.blank();
        const Bytes blankBytes = bytesOf(*blankRecord);
        std::vector<std::uint8_t> stored;
        int itemType = 0;
        int flag = 0;
        ASSERT_TRUE(manager->updateRecord(job, r.contentType, record->getItemType(), "", blankBytes.data(),
                                          static_cast<int>(blankBytes.size()), key));
        ASSERT_TRUE(loaded->load(key));
        ASSERT_TRUE(loaded->FSItemC::replace(job, r.contentType));
        ASSERT_TRUE(manager->readRecord(key, itemType, flag, stored));
        EXPECT_EQ(hex(stored), hex(blankBytes));
        ASSERT_TRUE(record->FSItemC::replace(job, r.contentType));
        ASSERT_TRUE(loaded->load(key));
        EXPECT_EQ(hex(bytesOf(*loaded)), hex(r.expected));

        record->remove();
        EXPECT_FALSE(record->getKey().isValid());
        EXPECT_FALSE(loaded->load(key));
    }
}

} // namespace recordtest
