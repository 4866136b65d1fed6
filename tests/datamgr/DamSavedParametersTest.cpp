// The settings saved for the time of a transfer come back whenever the data
// manager ends: by a return, a return to the bottom program or a shutdown;
// a program called over it leaves them as they are.
#include "DataManagerTestSupport.h"

using namespace datamgrtest;

namespace {

constexpr unsigned short kDistanceUnit = 41;

class SavedParameters : public DataManagerTest {
protected:
    // The data manager with the distance unit saved at 0 and then set to 2, as an ASCII definition does.
    DamApplC* changeDistanceUnit()
    {
        fake.statuses[kDistanceUnit] = 0;
        DamApplC* application = callDataManager();
        if (application == nullptr) {
            return nullptr;
        }
        SavedParameterT entry;
        initSavedParameter(entry);
        entry.group = SavedParameterT::kStatus;
        entry.parameterId = kDistanceUnit;
        entry.valueType = SavedParameterT::kNumber;
        EXPECT_EQ(application->getSavedParameters().save(entry, true), 1);
        fake.statuses[kDistanceUnit] = 2;
        return application;
    }
};

TEST_F(SavedParameters, ComeBackHoweverTheDataManagerEnds)
{
    ASSERT_NE(changeDistanceUnit(), nullptr);
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    EXPECT_EQ(fake.statuses[kDistanceUnit], 0) << "return";

    ASSERT_NE(changeDistanceUnit(), nullptr);
    root().returnToBottom();
    EXPECT_EQ(fake.statuses[kDistanceUnit], 0) << "return to the bottom program";

    DamApplC* application = changeDistanceUnit();
    ASSERT_NE(application, nullptr);
    // A program called over the data manager stops it without ending it.
    auto* over = new systemtest::HostApplC();
    ASSERT_EQ(root().callApplication(over), Orv12C::kDone);
    EXPECT_EQ(fake.statuses[kDistanceUnit], 2) << "the data manager is only stopped";
    EXPECT_EQ(application->getSavedParameters().size(), 1u);
    // The shutdown deletes the data manager below the program over it.
    appsvctest::shutDownRoot();
    EXPECT_EQ(fake.statuses[kDistanceUnit], 0) << "shutdown";
}

} // namespace
