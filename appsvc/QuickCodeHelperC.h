#pragma once
// Quick coding: two digit keys choose the code-list entry with that code id
// (or at that position) as the current code, and a measure-and-record key is
// posted to the dialog.
#include <cstdint>

class CodingStateC;
class CommandC;
class EventC;

class QuickCodeHelperC {
public:
    static constexpr int kPointIdSize = 18;

    QuickCodeHelperC();
    virtual ~QuickCodeHelperC() = default;

    // Acts on the digit keys when no command was made yet.
    void handleKey(EventC* event, CommandC** command, char* pointIdText, int programId);
    // 0 code taken, 3 the coding program must ask for attribute values, 8 nothing found.
    int selectCode(int number, const char* pointIdText, int programId);

    bool isKeyPosted() const { return keyPosted_ != 0; }
    std::int16_t getFirstDigit() const { return firstDigit_; }

private:
    CodingStateC* state_;
    std::int16_t firstDigit_ = -1;
    std::int16_t codeId_ = -1;
    std::uint8_t keyPosted_ = 0;
    char pointIdText_[kPointIdSize] = {};
};

// Posts the measure-and-record key when a quick code needed the coding program; always clears that mark.
void postPendingQuickCodeKey();
bool isQuickCodePending();
// A coding dialog that is not passive starts without a pending quick code.
void clearQuickCodePending();

// The measure-and-record key; true when the internal queue took it, otherwise the alarm beep tells of it.
bool postMeasureAndRecordKey();
