#pragma once
// The boxes of the sets-of-angles program: the confirmations of leaving, the
// tolerance reports of the measuring dialog, the change of face, the refused
// set-up entries and the end of an export. Keys give 1 (first) and 0
// (second); ESC and the auto-close period give 0.
#include <cmath>
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"

class SoaModelC;

class TmsExitMsgBoxC : public SurveyBoxT<31309, 31310, 31311, 31312, false, 0> {};
class SoaExitMsgBoxC : public SurveyBoxT<31699, 31700, 31701, 31702, false, 0> {};
class SoaReadOutOfTolMsgBoxC : public SurveyBoxT<31658, kNone, kNone, kNone, true, 2000> {};
class SoaMisClOutOfTolMsgBoxC : public SurveyBoxT<31667, kNone, kNone, kNone, true, 2000> {};
class SoaRedoMsgBoxC : public SurveyBoxT<31675, 31676, 31677, kNone, true, 0> {};
class SoaAllCyclesFinishedMsgBoxC : public SurveyBoxT<31659, kNone, kNone, kNone, false, 800> {};

class TmsInvalidMsgBoxC : public SurveyBoxT<31276, 31277, 31278, kNone, true, 0> {};
class SoaNotSetTolMsgBoxC : public SurveyBoxT<31689, kNone, kNone, kNone, true, 1000> {};
class SoaNotSetStnMsgBoxC : public SurveyBoxT<31690, kNone, kNone, kNone, true, 1000> {};
class SoaNotSetTgMsgBoxC : public SurveyBoxT<31691, kNone, kNone, kNone, true, 1000> {};
class SoaNotSetHiMsgBoxC : public SurveyBoxT<31703, kNone, kNone, kNone, true, 1000> {};
class SoaPtRenameMsgBoxC : public SurveyBoxT<31704, kNone, kNone, kNone, true, 1000> {};
class SoaMaxTgNumMsgBoxC : public SurveyBoxT<31705, kNone, kNone, kNone, true, 1000> {};
class SoaMaxSetsMsgBoxC : public SurveyBoxT<31706, kNone, kNone, kNone, true, 1000> {};
class SoaOverWriteMsgBoxC : public SurveyBoxT<31650, 31651, 31652, 31653, false, 0> {};
class SoaDeleteMsgBoxC : public SurveyBoxT<31654, 31655, 31656, 31657, false, 0> {};
class TmsTsmMsgBoxC : public SurveyBoxT<31322, kNone, kNone, kNone, false, 800> {};
class SoaSendFailedMsgBoxC : public SurveyBoxT<31296, 31297, 31298, kNone, true, 0> {};
class SoaSendSuccessMsgBoxC : public SurveyBoxT<31299, 31300, 31301, kNone, false, 0> {};

// After face II of a cycle: whether the 2C and the index spread passed, and whether all did.
class SoaCheckTolMsgBoxC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 31661;
    SoaCheckTolMsgBoxC(bool twoCFailed, bool indexFailed, bool allWithin);
    ~SoaCheckTolMsgBoxC() override { close(); }

private:
    UIStringC twoCText_;
    UIStringC indexText_;
    UIStringC allText_;
    StringAdgC twoCField_{31662, &twoCText_, nullptr};
    StringAdgC indexField_{31663, &indexText_, nullptr};
    StringAdgC allField_{31666, &allText_, nullptr};
};

// The targets and cycles that failed the test of one kind over the cycles
// (0 horizontal, 1 vertical, 2 distance); keys 21 and 22 on the target field
// step through the pairs, wrapping at both ends.
class SoaOutOfTolForCyclesMsgBoxC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 31668;
    static constexpr int kMaxPairs = 80;
    SoaOutOfTolForCyclesMsgBoxC(const SoaModelC& model, int kind);
    ~SoaOutOfTolForCyclesMsgBoxC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;

    // Moves to the next (or previous) pair, after the last the first.
    void stepPair(bool forward);

private:
    void showPair();

    int targets_[kMaxPairs] = {};
    int cycles_[kMaxPairs] = {};
    int pairCount_ = 0;
    int current_ = 0;
    UIStringC targetText_;
    UIStringC kindText_;
    double targetNumber_ = 0.0;
    double cycle_ = HUGE_VAL;
    // Field 31671 shows how many pairs failed.
    double pairsShown_ = HUGE_VAL;
    UserCmdC itemCommand_{CommandC::User, 0};
    SelectionListAdgC targetField_{31669};
    NumericAdgC cycleField_{31670, &cycle_, nullptr};
    NumericAdgC countField_{31671, &pairsShown_, nullptr};
    StringAdgC kindField_{31674, &kindText_, nullptr};
};

// Waits until the telescope is in the expected face (0 face I, 1 face II);
// ESC is swallowed and the box has no keys and no auto-close.
class SoaChangeFaceMsgBoxC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 31660;
    explicit SoaChangeFaceMsgBoxC(int expectedFace);

    void handleEvent(EventC* event, CommandC** command) override;

private:
    int expectedFace_;
};
