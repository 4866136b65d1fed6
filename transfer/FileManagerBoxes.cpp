#include "transfer/FileManagerBoxes.h"

#include "shell/TeskWrappers.h"

FileManagerDeleteDlgC::FileManagerDeleteDlgC(std::int16_t baseId, const wchar_t* name, const char* suffix)
    : SurveyMsgBoxC(baseId, static_cast<std::int16_t>(baseId + 1), static_cast<std::uint16_t>(baseId + 2),
                    static_cast<std::uint16_t>(baseId + 3), false, 0),
      name_(static_cast<std::int16_t>(baseId + 4), &fieldText_, nullptr)
{
    char narrow[UIStringC::kCapacity + 1] = {};
    teskWCharToAscii(name != nullptr ? name : L"", narrow, sizeof narrow);
    fieldText_ = UIStringC(narrow);
    fieldText_ += suffix;
    name_.setAlignment(StringAdgC::kCentred);
}
