#pragma once
// The instrument's one code list as the transfers see it: its name, its codes
// counted and walked, each code formatted as a VSF line or through the chosen
// user format, received lines turned back into code entries, and the list
// renamed or erased. Only code list number 1 exists. While the object lives
// the instrument stays in remote-transfer mode.
#include <cstddef>
#include <cstdint>

#include "formats/frt/CFormat.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSRecordKeyT.h"
#include "serialio/HandleRS232C.h"

class CodeListTransferC {
public:
    static constexpr std::uint16_t kCodeListNumber = 1;
    static constexpr int kMaxReceivedCodes = 200;

    CodeListTransferC();
    ~CodeListTransferC();
    CodeListTransferC(const CodeListTransferC&) = delete;
    CodeListTransferC& operator=(const CodeListTransferC&) = delete;

    static std::uint16_t getCodeListNumber() { return kCodeListNumber; }
    static bool isValidCodeListNumber(int number) { return number == kCodeListNumber; }
    bool getCodeListName(char* name, std::size_t size) const;
    // Stores a new name record; the former one is deleted once the new one stands.
    bool setCodeListName(const char* name, int number);
    void removeTransferRecord();
    // The codes of list 1 (0 for another number), kept as the shared count.
    int countCodes(int number);
    // Deletes every code list; once none is left the name goes and the coding
    // state is reset to an empty code. True when no code remains.
    bool eraseAllCodes();

    // The send walk of the code-list send dialogs and exports.
    bool prepareCodeSend();
    bool nextCodeRecord();
    // The next line: the user format's header or record-kind line while they
    // are due, else the code's line; raw tells a VSF line.
    void formatNextCodeLine(char* line, std::size_t size, bool& produced, bool& headerOrKindLine, bool& raw);
    void formatCodeListEnd(char* line, std::size_t size, bool& ok);
    // True while codes remain; the walk moves on to the next one.
    bool isCodeSendDone();

    // A received line: its words into the temporary pool; true when it carried a code.
    bool receiveCodeLine(const char* line);
    // A code entry from the words into the in-memory code-list table.
    bool storeReceivedCode();

    bool isVsfMode() const { return vsfMode_ != 0; }

private:
    void restrictTo(int itemType, bool unflaggedOnly);

    HandleRS232C transferMode_;
    std::uint8_t vsfMode_ = 0;
    std::uint8_t prepared_ = 0;
    std::uint8_t headerPending_ = 1;
    std::uint8_t endPending_ = 1;
    std::uint8_t kindLinePending_ = 0;
    std::uint8_t usesUserFormat_ = 1;
    std::uint8_t outputReady_ = 0;
    std::uint8_t acceptsInput_ = 0;
    std::uint8_t hasName_ = 0;
    std::int32_t recordKind_ = 0;
    std::uint16_t codeCounter_ = 1;
    double runningValues_[2] = {0.0, 0.0};
    FSRecordKeyT currentKey_;
    FSRecordKeyT nameKey_;
    FSItemIteratorC records_;
    FSCodelistNameC nameRecord_;
    FormatEntryT* foundEntry_ = nullptr;
    CFormat* format_ = nullptr;
};

// The shared object of the code-list commands, programs and dialogs (null when none).
CodeListTransferC* getCodeListTransfer();
void setCodeListTransfer(CodeListTransferC* transfer);

// The command object of the code-list commands: it creates the shared
// code-list transfer state and deletes it again.
struct CodeListCommandT {
    CodeListCommandT();
    ~CodeListCommandT();
    CodeListCommandT(const CodeListCommandT&) = delete;
    CodeListCommandT& operator=(const CodeListCommandT&) = delete;

    std::uint16_t number = 0;
    std::uint16_t codeCount = 0;
};

// CODE/CONF: "name,1,codes"; CODE/SET/word/n: renames list n (only 1);
// ERASE/CODE and CODE/ERASE/n: deletes the codes.
void codeListInfoCommand();
void setCodeListNameCommand();
void eraseCodeListCommand();
