#pragma once
// The facade's own data-line and text work: one line of the instrument's
// serial data format (VSF) built from a word template and the temporary pool,
// one VSF data word read back into a value, text appended to the print file,
// wide texts shortened for narrow fields, and a file copied into a folder
// that may not exist yet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/SPLMgr/SPLTypes.h"

class DataLineC {
public:
    static constexpr const wchar_t* kPrintFile = L"\\Hard Disk\\data.tmp";
    static constexpr std::size_t kShortTextChars = 256;
    // Room a caller's text needs for VSFWordToSystem: 17 characters and the terminator.
    static constexpr std::size_t kWordTextChars = 18;

    // output receives "*", the words and CR LF; 26 when the template holds no setting item.
    static short scanPrintFormat(const char* wordTemplate, char* output);
    static short VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                                 SPL_UNIT& unit);
    static short printFormat(const char* text);
    static short printDefinedFormat();
    // The result lives in a buffer of the library until the next call.
    static wchar_t* ModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension);
    static short copyFile(const wchar_t* source, const wchar_t* target, bool failIfExists);

    // The template's setting digits and data word numbers, as scanPrintFormat reads them.
    struct Template {
        std::string settingDigits;
        std::vector<int> words;
    };
    static Template parseTemplate(const char* wordTemplate);
};
