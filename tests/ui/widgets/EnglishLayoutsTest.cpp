// Every dialog that the code opens has its layout in the built English
// package, compiled from the current sources, and every field adapter id of
// that layout is registered by the dialog. A dialog added to the code is added
// to the table below with its layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "lang/builder/LayoutSource.h"
#include "root/RootNotices.h"
#include "shell/resources/LanguageResourcesC.h"
#include "system/TacApplC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/MsgBoxAdgC.h"
#include "ui/widgets/RegistryC.h"

using namespace uitest;

namespace {

// Builds each dialog of a table through its factory and holds it against two forms of its layout:
// the bytes that the loaded package gives for its id, and the result of compiling the layout
// folder during the test. The fixture loads the package before the test body runs and unloads it
// afterwards. The test joins the three by dialog id, then looks up the layout's field ids in the
// registry while the dialog is alive, and last opens and closes it.
struct OpenedDialogT {
    // Used only in failure messages, so it need not be unique: the root's notice boxes all share
    // one name.
    const char* name;
    // A factory and not an instance, so that a dialog is constructed only when the loop reaches
    // it, with the fixture's services and package already in place.
    std::function<std::unique_ptr<DialogAdgC>()> make;
};

// The dialogs the code opens.
const std::vector<OpenedDialogT>& openedDialogs()
{
    // Each lambda returns a pointer to its own class, which std::function converts, so a class
    // added here must derive from DialogAdgC.
    static const std::vector<OpenedDialogT> dialogs = {
        {"TacMainDlgC", [] { return std::make_unique<TacMainDlgC>(); }},
        {"TacQuickDlgC", [] { return std::make_unique<TacQuickDlgC>(nullptr); }},
        {"ErrNoDistDlgC", [] { return std::make_unique<ErrNoDistDlgC>(57); }},
        {"ErrDistTimeOutDlgC", [] { return std::make_unique<ErrDistTimeOutDlgC>(); }},
        {"ErrPtNoToBigDlgC", [] { return std::make_unique<ErrPtNoToBigDlgC>(); }},
        {"ErrCompensatorOutOfRangeDlgC", [] { return std::make_unique<ErrCompensatorOutOfRangeDlgC>(); }},
        {"ErrNoInsertInFldDlgC", [] { return std::make_unique<ErrNoInsertInFldDlgC>(); }},
        {"ErrSignalHighDlgC", [] { return std::make_unique<ErrSignalHighDlgC>(); }},
        {"ErrPtnCrdDlgC", [] { return std::make_unique<ErrPtnCrdDlgC>(); }},
        {"ErrMeasFailedDlgC", [] { return std::make_unique<ErrMeasFailedDlgC>(); }},
        {"ErrNoDistanceDlgC", [] { return std::make_unique<ErrNoDistanceDlgC>(); }},
        {"ErrPtnInvDlgC", [] { return std::make_unique<ErrPtnInvDlgC>(); }},
        {"ErrPtDataInvDlgC", [] { return std::make_unique<ErrPtDataInvDlgC>(); }},
        {"ErrPtNotFoundDlgC", [] { return std::make_unique<ErrPtNotFoundDlgC>(); }},
        {"ErrInvalidEntryDlgC", [] { return std::make_unique<ErrInvalidEntryDlgC>(); }},
        {"NegDistNotAllowedDlgC", [] { return std::make_unique<NegDistNotAllowedDlgC>(); }},
        {"ErrChangeFaceMsgC", [] { return std::make_unique<ErrChangeFaceMsgC>(0); }},
        {"ErrToleranceExceededMsgC", [] { return std::make_unique<ErrToleranceExceededMsgC>(true); }},
        {"ErrCheckDataMsgC", [] { return std::make_unique<ErrCheckDataMsgC>(false); }},
        {"DoublePointPointExistDlgC", [] { return std::make_unique<DoublePointPointExistDlgC>(); }},
        {"DoublePointFailedDlgC", [] { return std::make_unique<DoublePointFailedDlgC>(); }},
        {"ErrEdmDistRangeExceedDlgC", [] { return std::make_unique<ErrEdmDistRangeExceedDlgC>(); }},
        {"ErrEdmBoomerangDlgC", [] { return std::make_unique<ErrEdmBoomerangDlgC>(); }},
        {"ErrEdmTimeoutDlgC", [] { return std::make_unique<ErrEdmTimeoutDlgC>(); }},
        {"ErrEdmSignalWeakDlgC", [] { return std::make_unique<ErrEdmSignalWeakDlgC>(); }},
        {"ErrEdmMultiTargetDlgC", [] { return std::make_unique<ErrEdmMultiTargetDlgC>(); }},
        {"ErrEdmFluctuationDlgC", [] { return std::make_unique<ErrEdmFluctuationDlgC>(); }},
        {"ErrEdmNoiseTooStrongDlgC", [] { return std::make_unique<ErrEdmNoiseTooStrongDlgC>(); }},
        {"ErrEdmRatioSignalNoiseDlgC", [] { return std::make_unique<ErrEdmRatioSignalNoiseDlgC>(); }},
        {"ErrEdmSignalTooStrongDlgC", [] { return std::make_unique<ErrEdmSignalTooStrongDlgC>(); }},
        {"ErrAddPtFailedDlgC", [] { return std::make_unique<ErrAddPtFailedDlgC>(); }},
        {"CseConfirmMsgBoxC", [] { return std::make_unique<CseConfirmMsgBoxC>(); }},
        {"CseFixedAttributeMsgBoxC", [] { return std::make_unique<CseFixedAttributeMsgBoxC>(); }},
        {"CseNoCodelistMsgBoxC", [] { return std::make_unique<CseNoCodelistMsgBoxC>(); }},
        {"CseQCActiveMsgBoxC", [] { return std::make_unique<CseQCActiveMsgBoxC>(); }},
        {"CseQCInActiveMsgBoxC", [] { return std::make_unique<CseQCInActiveMsgBoxC>(); }},
        {"ConfirmRecRs232DlgC", [] { return std::make_unique<ConfirmRecRs232DlgC>(); }},
        {"InfoRS232ComErrDlgC", [] { return std::make_unique<InfoRS232ComErrDlgC>(); }},
        {"InfoRs232DlgC", [] { return std::make_unique<InfoRs232DlgC>(); }},
        {"QteSetIRDlgC", [] { return std::make_unique<QteSetIRDlgC>(); }},
    };
    static std::vector<OpenedDialogT> withNotices;
    // Filled on the first call only; without this check a second call would append the notice
    // boxes again.
    if (withNotices.empty()) {
        withNotices = dialogs;
        // The root's notice boxes: their bar is the dialog id + 1 (the root's own box class is private to it).
        for (int notice = 0; notice <= static_cast<int>(RootNoticeT::CompensatorOutOfRange); ++notice) {
            // The loop ends with CompensatorOutOfRange, so a notice placed after it in the enum is
            // not checked until this bound moves.
            const std::int16_t id = getRootNoticeDialogId(static_cast<RootNoticeT>(notice));
            if (id != 0) {
                // The id is captured by value because the factory runs long after this loop step
                // has ended.
                withNotices.push_back({"root notice box", [id] {
                                           return std::make_unique<UserMsgBoxC>(id, static_cast<std::int16_t>(id + 1), 3,
                                                                               5, nullptr);
                                       }});
            }
        }
    }
    return withNotices;
}

// Three steps up from tests/ui/widgets. A relative __FILE__ makes this path depend on the working
// directory.
std::filesystem::path sourceRoot() { return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".."; }

class EnglishLayouts : public ::testing::Test {
protected:
    EnglishLayouts()
    {
        // Binary mode keeps the bytes unchanged for the later comparison. If the file can't be
        // opened, bytes_ stays empty and the test body reports it.
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
    }
    // Members are destroyed after this body, so bytes_ still exists while the package is being
    // unloaded.
    ~EnglishLayouts() override { loadLanguageResources(nullptr, 0); }

    // Declared first, so it is there before the constructor body loads the package and outlives
    // the unloading.
    FakeServices services;
    std::vector<char> bytes_;
};

} // namespace

TEST_F(EnglishLayouts, EveryOpenedDialogHasItsCurrentLayoutAndRegistersItsFields)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    std::vector<CompiledLayoutT> sources;
    // The returned text must be empty; otherwise gtest prints it and the test ends before any
    // dialog is made.
    ASSERT_EQ(compileLayoutFolder((sourceRoot() / "lang" / "english" / "layouts").string(), sources), "");

    for (const OpenedDialogT& opened : openedDialogs()) {
        std::unique_ptr<DialogAdgC> dialog = opened.make();
        const std::int16_t id = dialog->getId();
        void* data = nullptr;
        unsigned long length = 0;
        // An ASSERT ends the whole test, so the dialogs after the first one without a layout are
        // not looked at.
        ASSERT_EQ(LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length), 1)
            << opened.name << " " << id << ": no layout in english.lay";
        const CompiledLayoutT* source = nullptr;
        for (const auto& layout : sources) {
            // Keeps the earlier match when the ids differ; if two sources had the same id, the
            // last would win.
            source = layout.dialogId == id ? &layout : source;
        }
        ASSERT_NE(source, nullptr) << opened.name << ": no layout source for " << id;
        // Copied into a vector so that a difference in length fails as well as one in content.
        EXPECT_EQ(std::vector<std::uint8_t>(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + length),
                  source->bytes)
            << opened.name << ": english.lay is older than its layout source";
        for (std::int16_t fieldId : source->fieldAdapterIds) {
            // The dialog is not open yet, so its adapters must be registered by construction. An
            // adapter that the layout doesn't name passes unnoticed.
            EXPECT_NE(RegistryC::getInstance().find(fieldId), nullptr)
                << opened.name << ": the layout names adapter " << fieldId << ", which the dialog does not register";
        }
        // The qualified name bypasses virtual dispatch, so an override of open in the dialog's own
        // class does not run.
        EXPECT_EQ(dialog->DialogAdgC::open(), 1) << opened.name;
        dialog->close();
    }
}
