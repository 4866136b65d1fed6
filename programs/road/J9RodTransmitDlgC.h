#pragma once
// The road file transfer of the road design program: send the job's road
// points, stake-out results or horizontal alignment as files into "\Road" of
// the removable memory, or receive "Road.FPT" or "Road.HLN" (by elements or by
// intersection points) into the job in place of its records of that kind.
#include <cstdint>

#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadFileTransferC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"

class J9RodTransmitDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 31142;
    enum IdT : std::int16_t {
        kDirectionList = 31143,
        kContentList = 31144,
        kHintField = 31145,
        kBar = 31146,
        kStartKey = 31147,
        kLeaveKey = 31148,
        kMediumList = 31361,
    };
    // The items of the lists.
    enum ItemT : std::int16_t {
        kSendHint = 13570,
        kReceiveHint = 13571,
        kReceive = 13572,
        kSend = 13573,
        kRoadPoints = 13574,
        kStakeResults = 13575,
        kHorizontal = 13577,
        kHorizontalByElements = 22541,
        kHorizontalByIntersections = 22542,
        kRemovableMemory = 7848,
    };
    // The leave key's step code; the program goes back to its main menu on it as on ESC.
    static constexpr std::uint32_t kLeave = 5;

    explicit J9RodTransmitDlgC(J9RoadApplC& program);
    ~J9RodTransmitDlgC() override { close(); }
    bool isValid() override;
    void handleCommand(CommandC** command) override;

    // The list items for the direction chosen, the first preselected, and the hint.
    void fillContentList();
    // The chosen direction and content; false when the medium is missing or cannot take the folder.
    bool runTransfer();
    void choose(std::int16_t direction, std::int16_t content);
    bool isRunning() const { return running_; }
    const UIStringC& getHint() const { return hint_; }
    SelectionListAdgC& getContentList() { return contentList_; }

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    bool send(std::int16_t content, const std::wstring& folder);
    bool receive(std::int16_t content, const std::wstring& folder);

    RoadFileTransferC transfer_;
    SelectionListAdgC directionList_{kDirectionList};
    SelectionListAdgC mediumList_{kMediumList};
    SelectionListAdgC contentList_{kContentList};
    UIStringC hint_;
    StringAdgC hintField_;
    bool running_ = false;
};
