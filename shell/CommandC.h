#pragma once
// The commands of the handler chain: made by a handler in answer to an event,
// claimed on the way back, executed once by the loop and then deleted by it.
#include <cstdint>

#include "shell/DialogIC.h"

class ApplicationC;
class DialogAdgC;
class EventHandlerC;
class Orv12C;

class CommandC {
public:
    enum TypeT : std::uint16_t {
        Nop = 1,
        Appl = 2,
        Dlg = 3,
        Ed = 4,
        SKLevel = 5,
        User = 1000,
        UserDlg = 1009,
    };

    CommandC(std::uint16_t type, std::uint16_t id) : type_(type), id_(id) {}
    virtual ~CommandC() = default;
    virtual CommandC* clone() const = 0;
    virtual bool execute() = 0;
    virtual bool isValid() const { return type_ != 0; }

    std::uint16_t getType() const { return type_; }
    std::uint16_t getId() const { return id_; }
    EventHandlerC* getTarget() const { return target_; }
    void setTarget(EventHandlerC* target) { target_ = target; }

protected:
    CommandC(const CommandC&) = default;
    CommandC& operator=(const CommandC&) = default;

private:
    EventHandlerC* target_ = nullptr;
    std::uint16_t type_;
    std::uint16_t id_;
};

// The slot gets the replacement; the command it held is deleted first.
inline void replaceCommand(CommandC** command, CommandC* replacement)
{
    delete *command;
    *command = replacement;
}

// The same, with the replacement aimed at the target.
inline void replaceCommand(CommandC** command, CommandC* replacement, EventHandlerC* target)
{
    replacement->setTarget(target);
    replaceCommand(command, replacement);
}

class NopCmdC : public CommandC {
public:
    explicit NopCmdC(std::uint16_t id = 0) : CommandC(Nop, id) {}
    CommandC* clone() const override { return new NopCmdC(*this); }
    bool execute() override { return true; }
    bool isValid() const override { return getType() == Nop; }
};

// Replaces, calls or returns from an application; the root claims it as manager.
// The command owns its application until execution hands it to the root, so an
// application that was refused or never requested is deleted with the command.
class ApplCmdC : public CommandC {
public:
    enum OperationT : std::uint32_t { Replace = 1, Call = 2, Return = 3, ReturnToBottom = 4 };

    explicit ApplCmdC(std::uint16_t id = 0) : CommandC(Appl, id) {}
    ~ApplCmdC() override;
    ApplCmdC(const ApplCmdC&) = delete;
    ApplCmdC& operator=(const ApplCmdC&) = delete;
    // A copy of the request without the application, which only one command can own.
    CommandC* clone() const override;
    bool execute() override;
    bool isValid() const override;

    void setRequest(ApplicationC* application, std::uint32_t operation);
    void setManager(Orv12C* manager) { manager_ = manager; }
    Orv12C* getManager() const { return manager_; }
    std::uint32_t getOperation() const { return operation_; }
    ApplicationC* getApplication() const { return application_; }

private:
    Orv12C* manager_ = nullptr;
    std::uint32_t operation_ = 0;
    ApplicationC* application_ = nullptr;
};

// Replaces, pushes or pops a dialog; an application claims it as executor. Owns
// its dialog until the application takes it, as ApplCmdC owns its application.
class DlgCmdC : public CommandC {
public:
    enum OperationT : std::uint32_t { Replace = 1, Push = 2, Pop = 3 };

    explicit DlgCmdC(std::uint16_t id = 0) : CommandC(Dlg, id) {}
    ~DlgCmdC() override;
    DlgCmdC(const DlgCmdC&) = delete;
    DlgCmdC& operator=(const DlgCmdC&) = delete;
    // A copy of the request without the dialog.
    CommandC* clone() const override;
    bool execute() override;
    bool isValid() const override;

    void setRequest(DialogIC* dialog, std::uint32_t operation);
    void setApplication(ApplicationC* application) { application_ = application; }
    ApplicationC* getApplication() const { return application_; }
    DialogAdgC* getDialog() const { return dialog_ != nullptr ? dialog_->adapter() : nullptr; }
    std::uint32_t getOperation() const { return operation_; }

private:
    ApplicationC* application_ = nullptr;
    std::uint32_t operation_ = 0;
    DialogIC* dialog_ = nullptr;
};

class SKLevelCmdC : public CommandC {
public:
    SKLevelCmdC(std::uint16_t id, std::uint32_t level) : CommandC(SKLevel, id), level_(level) {}
    explicit SKLevelCmdC(std::uint32_t level) : SKLevelCmdC(0, level) {}
    CommandC* clone() const override { return new SKLevelCmdC(*this); }
    bool execute() override { return false; }
    bool isValid() const override { return getType() == SKLevel && level_ != 0; }
    std::uint32_t getLevel() const { return level_; }

private:
    std::uint32_t level_;
};

// A program's own command: executes nothing; the handler that claims it acts on its id.
class UserCmdC : public CommandC {
public:
    UserCmdC(std::uint16_t type, std::uint16_t id) : CommandC(type, id) {}
    CommandC* clone() const override { return new UserCmdC(*this); }
    bool execute() override { return true; }
};

// Carries a step code that the receiving application switches on.
class UserDlgCmdC : public UserCmdC {
public:
    UserDlgCmdC(std::uint16_t id, std::uint32_t value) : UserCmdC(UserDlg, id), value_(value) {}
    CommandC* clone() const override { return new UserDlgCmdC(*this); }
    std::uint32_t getValue() const { return value_; }
    void setValue(std::uint32_t value) { value_ = value; }

private:
    std::uint32_t value_;
};
