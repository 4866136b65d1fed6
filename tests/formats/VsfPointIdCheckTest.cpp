// The point ids of one VSF export in their numeric form, over thousands of
// points: the check's answers and counts stay right while its table grows.
#include "formats/vsf/VsfPointIdCheckC.h"

#include <string>

#include "VsfTestSupport.h"
#include "formats/vsf/VsfWords.h"

namespace vsftest {
namespace {

class VsfPointIdCheckTest : public VsfPoolTest {
protected:
    bool admit(const std::string& id)
    {
        EXPECT_EQ(storeTempPoolValue(11, id.c_str(), kVsfLineMode), 0);
        return check.admitLastPointId();
    }
    VsfPointIdCheckC check;
};

TEST_F(VsfPointIdCheckTest, ManyIdsKeepTheirAnswersWhileTheTableGrows)
{
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(admit("P" + std::to_string(i)));
    }
    // An id written as stored may come again; an id changed into one of them may not.
    EXPECT_TRUE(admit("P4999"));
    EXPECT_FALSE(admit("0P17"));
    EXPECT_TRUE(admit("007"));
    EXPECT_FALSE(admit("0007"));
    EXPECT_TRUE(admit("007"));
    EXPECT_FALSE(admit("7"));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(admit("-Q" + std::to_string(i)));
    }
    EXPECT_FALSE(admit("Q2999"));
    EXPECT_TRUE(admit("-Q0"));
    EXPECT_EQ(check.getChangedCount(), 3001u);
    EXPECT_EQ(check.getLeftOutCount(), 4u);

    check.reset();
    EXPECT_TRUE(admit("7"));
    EXPECT_FALSE(admit("007"));
    EXPECT_EQ(check.getChangedCount(), 0u);
    EXPECT_EQ(check.getLeftOutCount(), 1u);
}

} // namespace
} // namespace vsftest
