#pragma once
// The code-list and format-file transfer dialogs in the formats other than
// Ulma: the instrument's code list sent code by code or received into the
// code-list table, and one format file sent line by line or received into a
// user format slot.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "formats/frt/FormatTable.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/HandleRS232C.h"
#include "serialio/TransferDlgC.h"

class CodeSndDlgC : public TransferDlgC {
public:
    static constexpr std::int16_t kDialogId = 8440;
    CodeSndDlgC();
    ~CodeSndDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;
    // 1 a code line went out, 0 no code is left, -1 a code could not be formatted.
    int sendNextCode();
    // The format's closing line, else the end line and the end.
    void sendLastLine(CommandC** command);

    CodeListTransferC* transfer_;
    std::int32_t remaining_ = 0;
    std::uint8_t codesLeft_ = 0;
};

class CodeRcvDlgC : public TransferDlgC {
public:
    static constexpr std::int16_t kDialogId = 8400;
    CodeRcvDlgC();
    ~CodeRcvDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;

    CodeListTransferC* transfer_;
    int received_ = 0;
};

// The received code-list table in place of the stored code list; false when a code could not be stored.
bool storeReceivedCodeList();

class FormSndDlgC : public TransferDlgC, public HandleRS232C {
public:
    static constexpr std::int16_t kDialogId = 8450;
    static constexpr std::size_t kLineChars = 999;
    explicit FormSndDlgC(int formatIndex);
    ~FormSndDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;

    FormatStateC state_;
    std::FILE* file_ = nullptr;
};

class FormRcvDlgC : public TransferDlgC {
public:
    static constexpr std::int16_t kDialogId = 8420;
    // After this many lines the received format's name is known.
    static constexpr int kNameLine = 10;
    FormRcvDlgC();
    ~FormRcvDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;
    void sendFormatInfo(int index);

    int formatIndex_ = 0;
    std::unique_ptr<ReceivedFormatC> received_;
    std::uint8_t stored_ = 0;
    std::uint8_t storeFailed_ = 0;
    std::uint8_t refused_ = 0;   // a line that belongs to no format ended the reception, answered
    std::uint8_t shortForm_ = 0; // SND/FORM/n: no info lines
};
