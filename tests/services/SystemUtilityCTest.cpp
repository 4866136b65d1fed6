#include <gtest/gtest.h>

#include <cstring>

#include "services/SystemUtility/SystemUtilityC.h"

TEST(SystemUtility, Crc32MatchesStandardCheckValues)
{
    struct Case { const char* text; std::uint32_t crc; };
    const Case cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        std::uint32_t crc = 1;
        SystemUtilityC::crc32(c.text, std::strlen(c.text), crc);
        EXPECT_EQ(crc, c.crc) << c.text;
        EXPECT_TRUE(SystemUtilityC::checkCrc32(c.crc, c.text, std::strlen(c.text)));
        EXPECT_FALSE(SystemUtilityC::checkCrc32(c.crc ^ 1u, c.text, std::strlen(c.text)));
    }
}
