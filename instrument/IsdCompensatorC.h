#pragma once
// The instrument-setting pages pushed over the current dialog from the FNC
// menu, the measuring dialogs and the configuration pages: the compensator
// (off, one axis, two axes), the target height (system value 87) and the
// instrument height (system value 88); and the notice that confirms a
// compensator choice.
#include <cstdint>

#include "instrument/SystemMessageBoxes.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class IsdCompensatorC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2000;
    static constexpr std::int16_t kOneAxisId = 2001;
    static constexpr std::int16_t kTwoAxesId = 2002;
    static constexpr std::int16_t kOffId = 2003;
    static constexpr std::int16_t kBarId = 2004;
    static constexpr std::int16_t kOneAxisKey = 2005;
    static constexpr std::int16_t kTwoAxesKey = 2006;
    static constexpr std::int16_t kOffKey = 2007;
    static constexpr std::int16_t kLeaveKey = 2008;
    static constexpr std::int16_t kChosenText = 44;
    static constexpr std::int16_t kNotChosenText = 45;

    IsdCompensatorC();
    // The widgets go before the fields they are bound to.
    ~IsdCompensatorC() override;
    IsdCompensatorC(const IsdCompensatorC&) = delete;
    IsdCompensatorC& operator=(const IsdCompensatorC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    // The line of the current setting: 2001, 2002 or 2003.
    static std::int16_t currentLine();
    const UIStringC& lineText(int index) const { return lines_[index]; }

private:
    void popSelf(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC lines_[3];
    StringAdgC oneAxis_{kOneAxisId, &lines_[0], nullptr};
    StringAdgC twoAxes_{kTwoAxesId, &lines_[1], nullptr};
    StringAdgC off_{kOffId, &lines_[2], nullptr};
    SoftkeysAdgC softkeys_{kBarId};
};

// The chosen compensator setting, centred, for 800 ms.
class IsdCompMsgDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 2010;
    static constexpr std::int16_t kTextId = 2011;

    explicit IsdCompMsgDlgC(std::int16_t textId);
    ~IsdCompMsgDlgC() override { close(); }

private:
    StringAdgC field_{kTextId, &fieldText_, nullptr};
};

// A height page: the height read at construction, stored into its system
// value only by the store key; ESC always asks before the page is left.
class IsdHeightDlgC : public UserDialogAdgC {
public:
    ~IsdHeightDlgC() override;
    IsdHeightDlgC(const IsdHeightDlgC&) = delete;
    IsdHeightDlgC& operator=(const IsdHeightDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    double getHeight() const { return height_; }
    DistanceAdgC& getField() { return field_; }

protected:
    IsdHeightDlgC(std::int16_t dialogId, unsigned short valueId);

private:
    void popSelf(CommandC** command);

    unsigned short valueId_;
    UserCmdC prototype_{CommandC::User, 0};
    double height_ = 0.0;
    DistanceAdgC field_;
    SoftkeysAdgC softkeys_;
};

// The target height (system value 87): field 2061, bar 2062, keys 2063 (store) and 2064 (leave).
class IsdHrInputDlgC : public IsdHeightDlgC {
public:
    static constexpr std::int16_t kDialogId = 2060;
    IsdHrInputDlgC();
};

// The instrument height (system value 88): field 2071, bar 2072, keys 2073 (store) and 2074 (leave).
class IsdHiInputDlgC : public IsdHeightDlgC {
public:
    static constexpr std::int16_t kDialogId = 2070;
    IsdHiInputDlgC();
};
