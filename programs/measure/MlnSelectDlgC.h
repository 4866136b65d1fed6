/*
 * Declares a dialog that offers two methods, each as a list line and as a soft key, and passes the
 * choice on through MlnDataC.
 */
#pragma once
// The method of the missing line: polygonal or radial, by line or soft key.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MlnDataC;

class MlnSelectDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4600;
    enum FieldT : std::int16_t {
        kPolygonalLine = 4601,
        kRadialLine = 4602,
        kSoftkeys = 4603,
        kPolygonalKey = 4604,
        kRadialKey = 4605,
    };

    explicit MlnSelectDlgC(MlnDataC* data);
    // Closing here happens while the member widgets still exist; they are destroyed only after
    // this body.
    ~MlnSelectDlgC() override { close(); }
    MlnSelectDlgC(const MlnSelectDlgC&) = delete;
    MlnSelectDlgC& operator=(const MlnSelectDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    // Held but not deleted by this dialog; the measuring dialog that follows goes on using it.
    MlnDataC* data_;
    // Declared before the widgets that take its address, so it is destroyed after them.
    UserCmdC prototype_{CommandC::User, 0};
    AutoNumTextAdgC polygonalLine_;
    AutoNumTextAdgC radialLine_;
    SoftkeysAdgC softkeys_;
};
