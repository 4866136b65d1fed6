#include "shell/CommandC.h"

#include "shell/ApplicationC.h"
#include "shell/Orv12C.h"

ApplCmdC::~ApplCmdC() { delete application_; }

CommandC* ApplCmdC::clone() const
{
    auto* copy = new ApplCmdC(getId());
    copy->setTarget(getTarget());
    copy->manager_ = manager_;
    copy->operation_ = operation_;
    return copy;
}

void ApplCmdC::setRequest(ApplicationC* application, std::uint32_t operation)
{
    if (application != application_) {
        delete application_;
    }
    application_ = application;
    operation_ = operation;
}

bool ApplCmdC::isValid() const
{
    if (getType() != Appl || manager_ == nullptr || operation_ == 0) {
        return false;
    }
    return application_ != nullptr || operation_ == Return || operation_ == ReturnToBottom;
}

bool ApplCmdC::execute()
{
    if (manager_ == nullptr) {
        return false;
    }
    switch (operation_) {
    case Replace:
    case Call: {
        if (application_ == nullptr) {
            return false;
        }
        ApplicationC* application = application_;
        const int result = operation_ == Replace ? manager_->replaceApplication(application)
                                                 : manager_->callApplication(application);
        // A refused application stays with this command; otherwise the root has it.
        if (result != Orv12C::kRefused) {
            application_ = nullptr;
        }
        return true;
    }
    case Return:
        manager_->returnApplication();
        return true;
    case ReturnToBottom:
        manager_->returnToBottom();
        return true;
    default:
        return false;
    }
}

DlgCmdC::~DlgCmdC() { delete dialog_; }

CommandC* DlgCmdC::clone() const
{
    auto* copy = new DlgCmdC(getId());
    copy->setTarget(getTarget());
    copy->application_ = application_;
    copy->operation_ = operation_;
    return copy;
}

void DlgCmdC::setRequest(DialogIC* dialog, std::uint32_t operation)
{
    if (dialog != dialog_) {
        delete dialog_;
    }
    dialog_ = dialog;
    operation_ = operation;
}

bool DlgCmdC::isValid() const
{
    if (getType() != Dlg || operation_ == 0) {
        return false;
    }
    return dialog_ != nullptr || operation_ == Pop;
}

bool DlgCmdC::execute()
{
    if (application_ == nullptr) {
        return false;
    }
    switch (operation_) {
    case Replace: {
        if (dialog_ == nullptr) {
            return false;
        }
        DialogIC* dialog = dialog_;
        // A dialog on the stack is the stack's, whatever becomes of the request; only the top may replace itself.
        const bool held = application_->holdsDialog(dialog);
        const bool refused = held && dialog != application_->topEntry();
        if (held) {
            dialog_ = nullptr;
        }
        DialogIC* popped = application_->replaceEntry(dialog);
        if (application_->topEntry() == dialog) {
            dialog_ = nullptr;
        }
        if (popped != nullptr && popped != application_->topEntry()) {
            delete popped;
        }
        return !refused;
    }
    case Push: {
        if (dialog_ == nullptr) {
            return false;
        }
        DialogIC* dialog = dialog_;
        if (application_->holdsDialog(dialog)) {
            dialog_ = nullptr;
        }
        const bool pushed = application_->pushDialog(dialog);
        // Any other refused dialog stays with this command and goes with it.
        if (pushed) {
            dialog_ = nullptr;
        }
        return pushed;
    }
    case Pop:
        delete application_->popEntry();
        return true;
    default:
        return false;
    }
}
