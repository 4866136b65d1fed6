// The saved-parameter list over the scripted pools: the first value of a
// setting is the one kept, keys are checked, and restoring writes each kind
// back, the last saved first, and empties the list.
#include "formats/config/SavedParameterListC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/FakeTeskServices.h"

namespace {

// The pools, with a record of the order of the writes; a refused id answers an error.
class RecordingPools : public shelltest::FakeTeskServices {
public:
    // Ids in the order the setters were called, refused ones included, because each setter records
    // the id before it looks at refusedId.
    std::vector<unsigned short> writes;
    // The 0 refuses nothing in these tests, as the list takes no entry with id 0.
    unsigned short refusedId = 0;
    short setStatus(unsigned short id, short value) override
    {
        writes.push_back(id);
        // A refused write never reaches the base class, so the value held in the pool stays as it
        // was.
        return id == refusedId ? 5 : FakeTeskServices::setStatus(id, value);
    }
    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        writes.push_back(id);
        return id == refusedId ? 5 : FakeTeskServices::setSysValue(id, value, fromDisplay);
    }
    short setSysAscii(unsigned short id, const char* text) override
    {
        writes.push_back(id);
        return id == refusedId ? 5 : FakeTeskServices::setSysAscii(id, text);
    }
};

// Leaves the number unset: with true as its second argument, save() takes the value from the pool,
// so this entry serves as a key.
SavedParameterT status(std::uint16_t id)
{
    SavedParameterT entry;
    initSavedParameter(entry);
    entry.group = SavedParameterT::kStatus;
    entry.parameterId = id;
    entry.valueType = SavedParameterT::kNumber;
    return entry;
}

// The value counts only when the entry is saved with false. In restore(), contains() and remove()
// the entry is a mere key, which is why the tests pass 0.0 there.
SavedParameterT systemDouble(std::uint16_t id, double value)
{
    SavedParameterT entry;
    entry.group = SavedParameterT::kSystemValue;
    entry.parameterId = id;
    entry.valueType = SavedParameterT::kDouble;
    entry.value = value;
    return entry;
}

SavedParameterT systemText(std::uint16_t id, const char* text)
{
    SavedParameterT entry;
    entry.group = SavedParameterT::kSystemValue;
    entry.parameterId = id;
    entry.valueType = SavedParameterT::kText;
    std::strncpy(entry.text, text, sizeof entry.text - 1);
    return entry;
}

TEST(SavedParameterList, KeepsTheValueOfTheFirstSaveAndRestoresIt)
{
    RecordingPools pools;
    pools.statuses[41] = 0;
    SavedParameterListC list;
    EXPECT_EQ(list.save(status(41), true), 1);
    // Changed between the two saves, so that a second save that overwrote the first would show as
    // 2 below.
    pools.statuses[41] = 2;
    EXPECT_EQ(list.save(status(41), true), 0) << "a second save of the same setting";
    SavedParameterT found = status(41);
    // The 99 is planted to prove that find() fills in the saved number and does not just report a
    // match.
    found.number = 99;
    ASSERT_EQ(list.find(found), 1);
    EXPECT_EQ(found.number, 0);
    list.restoreAll();
    EXPECT_EQ(pools.statuses[41], 0);
    EXPECT_EQ(list.size(), 0u);
}

TEST(SavedParameterList, RefusesBadKeysAndStatusesThatCannotBeRead)
{
    RecordingPools pools;
    SavedParameterListC list;
    SavedParameterT numberOfASystemValue = systemDouble(20, 1.0);
    numberOfASystemValue.valueType = SavedParameterT::kNumber;
    SavedParameterT statusAsDouble = status(41);
    statusAsDouble.valueType = SavedParameterT::kDouble;
    SavedParameterT withoutGroup = status(41);
    withoutGroup.group = 0;
    // Each entry fails for one reason only. The last has a well-formed key, but there is no
    // current value in the pool to keep.
    const std::vector<std::pair<const char*, SavedParameterT>> refused = {
        {"a system value saved as a number", numberOfASystemValue},
        {"a status saved as a double", statusAsDouble},
        {"no group", withoutGroup},
        {"no id", status(0)},
        {"a status the pool does not hold", status(77)},
    };
    for (const auto& [what, entry] : refused) {
        EXPECT_EQ(list.save(entry, true), 0) << what;
    }
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.contains(status(77)), 0);
}

TEST(SavedParameterList, RestoresEveryKindLastSavedFirstAndGoesOnAfterARefusal)
{
    RecordingPools pools;
    pools.statuses[41] = 3;
    SavedParameterListC list;
    ASSERT_EQ(list.save(status(41), true), 1);
    // With false the entry's own value is kept, here 1.5, and the pool is not asked.
    ASSERT_EQ(list.save(systemDouble(20, 1.5), false), 1);
    ASSERT_EQ(list.save(systemText(13, "TS-1"), false), 1);
    pools.statuses[41] = 1;
    // The refused setting is the middle one, so the write of 41 after it shows that the loop goes
    // on.
    pools.refusedId = 20;
    list.restoreAll();
    // The reverse of the saving order 41, 20, 13. The refused 20 is listed because the attempt was
    // made.
    EXPECT_EQ(pools.writes, (std::vector<unsigned short>{13, 20, 41}));
    EXPECT_EQ(pools.sysTexts[13], "TS-1");
    EXPECT_EQ(pools.statuses[41], 3);
    // The entry whose write was refused is dropped as well, so a later restoreAll() does not try
    // it again.
    EXPECT_EQ(list.size(), 0u);

    pools.writes.clear();
    list.restoreAll();
    EXPECT_TRUE(pools.writes.empty()) << "an empty list writes nothing";
}

TEST(SavedParameterList, RestoringOneEntryForgetsItAndTellsWhetherTheWriteWorked)
{
    RecordingPools pools;
    SavedParameterListC list;
    ASSERT_EQ(list.save(systemDouble(20, 1.5), false), 1);
    ASSERT_EQ(list.save(systemDouble(21, 2.5), false), 1);
    pools.refusedId = 21;
    EXPECT_EQ(list.restore(systemDouble(21, 0.0)), 0);
    EXPECT_EQ(list.contains(systemDouble(21, 0.0)), 0) << "a refused write still forgets the entry";
    EXPECT_EQ(list.restore(systemDouble(20, 0.0)), 1);
    // The saved 1.5 is written, not the 0.0 of the entry passed in.
    EXPECT_EQ(pools.sysValues[20], 1.5);
    EXPECT_EQ(list.restore(systemDouble(20, 0.0)), 0) << "nothing left to restore";
    EXPECT_EQ(list.remove(systemDouble(20, 0.0)), 0);
}

// A setting of a group that has no writer stays where it is on a restore; restoring all still reaches the
// settings saved before it.
TEST(SavedParameterList, ASettingWithoutAWriterDoesNotHoldUpTheOthers)
{
    RecordingPools pools;
    pools.statuses[41] = 2;
    SavedParameterListC list;
    ASSERT_EQ(list.save(status(41), true), 1);
    SavedParameterT other = status(5);
    // No setter belongs to this group. Saved after status 41, the entry is the first one
    // restoreAll() meets, so it would block 41 if the loop stopped there.
    other.group = 7;
    ASSERT_EQ(list.save(other, false), 1);
    EXPECT_EQ(list.restore(other), 0);
    // Unlike a refused write, which forgets the entry, a missing writer keeps it on a single
    // restore(); only restoreAll() below drops it.
    EXPECT_EQ(list.contains(other), 1);
    pools.statuses[41] = 0;
    list.restoreAll();
    EXPECT_EQ(pools.statuses[41], 2);
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
