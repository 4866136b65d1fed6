#pragma once
// Dividing the reference line into segments: by a segment length, with the
// remainder placed at the end, at the start or spread into equal segments, or
// by a number of equal segments. Accepting keeps the definition in the model,
// from where the segment stake-out takes it.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineModelC;

class RLiLSegDefDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 12880;
    enum FieldT : std::int16_t {
        kLineLength = 12881,
        kSegmentLength = 12882,
        kSegmentCount = 12883,
        kRemainder = 12884,
        kModeChoice = 12885,
        kSoftkeys = 12886,
    };
    enum KeyT : std::int16_t { kBackKey = 12887, kAcceptKey = 12888 };
    // The mode choice's texts: remainder at the end, at the start, equal segments.
    static constexpr std::int16_t kModeTextIds[3] = {201, 202, 203};
    static constexpr std::int16_t kEqualSegmentsTextId = 203;

    explicit RLiLSegDefDlgC(RefLineModelC& model);
    ~RLiLSegDefDlgC() override { close(); }
    RLiLSegDefDlgC(const RLiLSegDefDlgC&) = delete;
    RLiLSegDefDlgC& operator=(const RLiLSegDefDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    double getLineLength() const { return lineLength_; }
    double getSegmentLength() const { return segmentLength_; }
    double getSegmentCount() const { return segmentCount_; }
    double getRemainder() const { return remainder_; }
    bool isModeChoiceActive() const { return modeChoiceActive_; }

private:
    void confirmSegmentLength();
    void confirmSegmentCount();
    void chooseMode();
    void accept(CommandC** command);
    void computeFromLength();
    void clearDefinition();
    void setModeChoiceActive(bool active);
    bool isEqualSegmentsChosen() const;

    double lineLength_;
    double segmentLength_;
    double segmentCount_;
    double remainder_;
    double lastAcceptedLength_;
    bool modeChoiceActive_ = true;
    // The mode choice as last taken, for a choice that is refused.
    std::uint16_t modeIndex_ = 0;
    UserCmdC prototype_{CommandC::User, 0};
    DistanceAdgC lineLengthField_;
    DistanceAdgC segmentLengthField_;
    NumericAdgC segmentCountField_;
    DistanceAdgC remainderField_;
    SelectionListAdgC modeChoice_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    RefLineModelC& model_;
};
