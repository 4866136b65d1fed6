#pragma once
// The road design program's menus: the main menu, the line menu of the
// definition work, the definition menu that chooses how the horizontal
// alignment is defined, and the stake-out type menu. Each leaves a selection
// for the program with step code 3; some keys act at once: deleting the
// horizontal or vertical definition after a question, and computing the road
// points.
#include "programs/road/J9RoadDlgBaseC.h"

class RoadMainMenuJ9 : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22090;
    enum KeyT : std::int16_t {
        kBar = 22091,
        kDefinitionKey = 22092,
        kStakeoutKey = 22093,
        kDeleteHorizontalKey = 22094,
        kDeleteVerticalKey = 22095,
        kTransferKey = 22096,
        kFirstLine = 22110,
    };
    explicit RoadMainMenuJ9(J9RoadApplC& program);
    ~RoadMainMenuJ9() override { close(); }
    void onOpened() override;

protected:
    // ESC is the program's.
    bool onKey(std::uint32_t, CommandC**) override { return false; }
    void onSoftKey(std::int16_t key, CommandC** command) override;
};

class J9RoadLineMenuDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22100;
    enum KeyT : std::int16_t {
        kBar = 22101,
        kDefineHorizontalKey = 22102,
        kBrowseHorizontalKey = 22103,
        kDefineVerticalKey = 22104,
        kEditVerticalKey = 22105,
        kComputeKey = 22106,
        kFirstLine = 22115,
    };
    explicit J9RoadLineMenuDlgC(J9RoadApplC& program);
    ~J9RoadLineMenuDlgC() override { close(); }
    void onOpened() override;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    void computeRoadPoints();
};

class J9RodDefLevelMenuDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22130;
    enum KeyT : std::int16_t { kBar = 22131, kByElementsKey = 22132, kByIntersectionsKey = 22133, kFirstLine = 22134 };
    explicit J9RodDefLevelMenuDlgC(J9RoadApplC& program);
    ~J9RodDefLevelMenuDlgC() override { close(); }

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;
};

class J9RodLayoutTypeDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22440;
    enum KeyT : std::int16_t { kBar = 22441, kRoadPointsKey = 22442, kChainageOffsetKey = 22443, kFirstLine = 22444 };
    explicit J9RodLayoutTypeDlgC(J9RoadApplC& program);
    ~J9RodLayoutTypeDlgC() override { close(); }

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;
};

// Whether the current job holds element or intersection-point records.
bool hasHorizontalDefinition();
