#pragma once
// The send and receive programs of the transfer language: each works out
// what the command names (a job, the code list, a format, a road
// alignment) and in which exchange format, opens the one transfer dialog
// that does the work, and lives as long as that dialog.
#include <cstdint>
#include <memory>

#include "formats/frt/FormatTable.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/HandleRS232C.h"
#include "serialio/SerialIOApplicationC.h"

class DialogAdgC;

class TransferDialogProgramC : public SerialIOApplicationC {
public:
    // Works out the object, pushes the dialog and draws it at once.
    bool start() override;
    // The dialog goes with the program.
    bool stop() override;
    bool hasDialog() const { return dialogCount() > 0; }

protected:
    // False refuses the command; with reply set, "@W127" is answered.
    virtual bool prepare(bool& reply) = 0;
    // The dialog for the object; null when none can be made.
    virtual DialogAdgC* createDialog() = 0;
};

class AlnSndC : public TransferDialogProgramC, public HandleRS232C {
public:
    AlnSndC();

private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;

    char name_[17] = {};
};

class AlnRcvCrdC : public TransferDialogProgramC, public HandleRS232C {
public:
    AlnRcvCrdC();
    ~AlnRcvCrdC() override;

private:
    bool prepare(bool&) override { return true; }
    DialogAdgC* createDialog() override;
};

class JobSndMeaC : public TransferDialogProgramC, public HandleRS232C {
public:
    explicit JobSndMeaC(bool allJobs);
    bool stop() override;

private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;

    std::uint8_t allJobs_;
    int jobNumber_ = 0;
};

class JobSndCrdC : public TransferDialogProgramC, public HandleRS232C {
public:
    explicit JobSndCrdC(bool allJobs);

private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;

    std::uint8_t allJobs_;
    int jobNumber_ = 0;
};

class JobRcvCrdC : public TransferDialogProgramC, public HandleRS232C {
public:
    JobRcvCrdC();
    ~JobRcvCrdC() override;

private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;

    int jobNumber_ = 0;
};

class FormSndC : public TransferDialogProgramC {
public:
    explicit FormSndC(int formatIndex);

private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;

    std::uint16_t formatIndex_;
};

class FormRcvC : public TransferDialogProgramC, public HandleRS232C {
public:
    explicit FormRcvC(int formatIndex);
    ~FormRcvC() override;

private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;

    std::int16_t savedFormatIndex_;
    int formatIndex_;
    FormatStateC state_;
};

// The code-list programs own the shared code-list transfer state while they live.
class CodeTransferProgramC : public TransferDialogProgramC {
public:
    CodeTransferProgramC();
    ~CodeTransferProgramC() override;

protected:
    std::unique_ptr<CodeListTransferC> transfer_;
};

class CodeRcvC : public CodeTransferProgramC {
private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;
};

class CodeSndC : public CodeTransferProgramC {
private:
    bool prepare(bool& reply) override;
    DialogAdgC* createDialog() override;
};
